/*
 * Checks that the data buffer copies the bytes it is given, so later changes to the source do not
 * show. It also checks that the buffer keeps embedded zero bytes by storing a size, and that it
 * accepts an input of zero length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extensions/buffer/CCData.h"

using engine::extension::CCData;

namespace {

std::string contents(const CCData& data)
{
    return std::string(reinterpret_cast<const char*>(data.getBytes()), data.getSize());
}

TEST(CCData, KeepsItsOwnCopyOfTheBytes)
{
    std::vector<unsigned char> source = {'l', 'a', 'y', 0, 'o', 'u', 't'};
    auto* data = new CCData(source.data(), source.size());
    // The source is overwritten after construction, yet the buffer must still hold the original
    // bytes, including the zero at index 3.
    source.assign(source.size(), 'x');

    EXPECT_EQ(data->getSize(), 7u);
    EXPECT_EQ(contents(*data), std::string("lay\0out", 7));
    EXPECT_EQ(data->retainCount(), 1u);
    data->release();
}

TEST(CCData, AnEmptyBufferHasSizeZero)
{
    const unsigned char none[1] = {0};
    auto* data = new CCData(none, 0);
    EXPECT_EQ(data->getSize(), 0u);
    // Even with zero bytes, the buffer does not point at the caller's array.
    EXPECT_NE(data->getBytes(), none);
    data->release();
}

}  // namespace
