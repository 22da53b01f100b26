// The streams take most reads and writes through a shortcut that skips the
// full checks; these tests drive long random mixes of operations through small
// ring buffers (so that positions wrap, bodies end mid-buffer and the buffer
// grows) and compare every result with a plain queue of bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "base/PacketStream.h"

namespace {

// What the input stream promises, kept as simply as possible.
struct StreamModel {
    std::deque<unsigned char> bytes;
    int limit = -1;  // bytes a body may still consume, or -1 outside a body
    int bodyStart = 0;
    bool readError = false;

    int Readable() const
    {
        const int buffered = static_cast<int>(bytes.size());
        return limit >= 0 ? std::min(limit, buffered) : buffered;
    }
    bool CanRead(int len) const { return len >= 1 && len <= Readable(); }
    std::vector<unsigned char> Take(int len)
    {
        std::vector<unsigned char> taken(bytes.begin(), bytes.begin() + len);
        bytes.erase(bytes.begin(), bytes.begin() + len);
        if (limit >= 0) {
            limit -= len;
        }
        return taken;
    }
    uint64_t TakeLittleEndian(int width)
    {
        const std::vector<unsigned char> taken = Take(width);
        uint64_t value = 0;
        for (int i = width - 1; i >= 0; --i) {
            value = value << 8 | taken[i];
        }
        return value;
    }
};

std::string RandomBytes(std::mt19937& random, int count)
{
    std::string text(count, '\0');
    for (char& c : text) {
        // Some NULs, so that kept texts end early now and then.
        c = static_cast<char>(random() % 5 == 0 ? 0 : random() % 256);
    }
    return text;
}

// Reads one value of the given width through the stream's typed reader.
bool ReadTyped(InputPacketStream& stream, int width, uint64_t& value)
{
    value = 0x5a5a5a5a5a5a5a5aULL;
    switch (width) {
        case 1: {
            uint8_t v = 0x5a;
            const bool ok = stream.ReadUInt8(v);
            value = ok ? v : value;
            return ok;
        }
        case 2: {
            int16_t v = 0x5a5a;
            const bool ok = stream.ReadInt16(v);
            value = ok ? static_cast<uint16_t>(v) : value;
            return ok;
        }
        case 4: {
            uint32_t v = 0x5a5a5a5a;
            const bool ok = stream.ReadUInt32(v);
            value = ok ? v : value;
            return ok;
        }
        default: {
            int64_t v = 0x5a5a5a5a5a5a5a5aLL;
            const bool ok = stream.ReadInt64(v);
            value = ok ? static_cast<uint64_t>(v) : value;
            return ok;
        }
    }
}

class InputStreamModelTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(InputStreamModelTest, EveryReadAgreesWithAPlainQueue)
{
    std::mt19937 random(GetParam());
    InputPacketStream stream(16, 256);
    stream.Init(nullptr);
    StreamModel model;
    const int widths[] = {1, 2, 4, 8};

    for (int step = 0; step < 20000; ++step) {
        SCOPED_TRACE(::testing::Message() << "step " << step);
        // Alternate filling and draining, so that the buffer grows and positions wrap.
        const bool filling = (step / 300) % 2 == 0;
        const int len = static_cast<int>(random() % 12) - 1;
        switch (filling && random() % 2 ? 0 : random() % 11) {
            case 0:
            case 1: {
                const std::string bytes = RandomBytes(random, std::max(len, 1));
                if (stream.Write(bytes.data(), static_cast<int>(bytes.size()))) {
                    model.bytes.insert(model.bytes.end(), bytes.begin(), bytes.end());
                }
                break;
            }
            case 2:
            case 3: {
                const int width = widths[random() % 4];
                uint64_t value;
                const bool expected = model.CanRead(width);
                ASSERT_EQ(ReadTyped(stream, width, value), expected);
                if (expected) {
                    EXPECT_EQ(value, model.TakeLittleEndian(width));
                } else {
                    EXPECT_EQ(value, 0x5a5a5a5a5a5a5a5aULL);
                    model.readError = true;
                }
                break;
            }
            case 4: {
                char out[16];
                std::memset(out, '-', sizeof out);
                const bool expected = len == 0 || model.CanRead(len);
                ASSERT_EQ(stream.ReadBytes(out, len), expected);
                if (expected && len > 0) {
                    const std::vector<unsigned char> taken = model.Take(len);
                    EXPECT_EQ(0, std::memcmp(out, taken.data(), len));
                } else if (!expected) {
                    model.readError = true;
                }
                EXPECT_EQ(out[std::max(len, 0)], '-');
                break;
            }
            case 5: {
                const bool expected = len >= 0 && len <= model.Readable();
                ASSERT_EQ(stream.Skip(len), expected);
                if (expected) {
                    model.Take(len);
                } else {
                    model.readError = true;
                }
                break;
            }
            case 6: {
                char out[16] = {};
                const bool expected = len >= 1 && len <= static_cast<int>(model.bytes.size());
                ASSERT_EQ(stream.Peek(out, len), expected);
                for (int i = 0; expected && i < len; ++i) {
                    EXPECT_EQ(static_cast<unsigned char>(out[i]), model.bytes[i]);
                }
                break;
            }
            case 7: {
                const uint32_t count = static_cast<uint32_t>(random() % 8);
                const uint32_t keep = static_cast<uint32_t>(random() % 8);
                std::string text = "unchanged";
                const bool expected = static_cast<int>(count) <= model.Readable();
                ASSERT_EQ(stream.ReadStringBytes(count, text, keep), expected);
                if (expected) {
                    const std::vector<unsigned char> taken = model.Take(static_cast<int>(count));
                    std::string kept(taken.begin(), taken.begin() + std::min(count, keep));
                    EXPECT_EQ(text, kept.substr(0, kept.find('\0')));
                } else {
                    EXPECT_EQ(text, "unchanged");
                    model.readError = true;
                }
                break;
            }
            case 8:
                if (model.limit < 0) {
                    const int length = static_cast<int>(random() % 24) - 2;
                    stream.BeginBody(length);
                    model.limit = model.bodyStart = std::max(length, 0);
                    model.readError = false;
                } else {
                    EXPECT_EQ(stream.EndBody(), model.bodyStart - model.limit);
                    model.limit = -1;
                }
                break;
            case 9: {
                // A group of fields behind one check: a number first when it fits, then bytes.
                char scratch[16];
                PacketFieldView view;
                const bool expected = model.CanRead(len);
                ASSERT_EQ(stream.TakeGroup(len, scratch, view), expected);
                if (!expected) {
                    model.readError = true;
                    break;
                }
                int rest = len;
                if (len >= 4) {
                    uint32_t value = 0;
                    view.Read(value);
                    EXPECT_EQ(value, model.TakeLittleEndian(4));
                    rest -= 4;
                }
                unsigned char out[16];
                view.ReadBytes(out, rest);
                EXPECT_EQ(std::vector<unsigned char>(out, out + rest), model.Take(rest));
                break;
            }
            default:
                if (random() % 20 == 0) {
                    stream.Cleanup();
                    model.bytes.clear();
                }
                break;
        }
        ASSERT_EQ(stream.GetLength(), static_cast<int>(model.bytes.size()));
        ASSERT_EQ(stream.GetReadableLength(), model.Readable());
        if (model.limit >= 0) {
            ASSERT_EQ(stream.HasReadError(), model.readError);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, InputStreamModelTest, ::testing::Values(1u, 2u, 3u, 4u));

TEST(OutputStreamModelTest, TypedWritesLandAsLittleEndianBytesInOrder)
{
    std::mt19937 random(7);
    OutputPacketStream stream(16, 1024);
    stream.Init(nullptr);
    std::deque<unsigned char> model;

    for (int step = 0; step < 20000; ++step) {
        SCOPED_TRACE(::testing::Message() << "step " << step);
        const bool filling = (step / 300) % 2 == 0;
        if (random() % 4 < (filling ? 3u : 1u)) {
            const uint64_t value = (static_cast<uint64_t>(random()) << 32) | random();
            const int width = 1 << (random() % 4);
            bool written = false;
            switch (width) {
                case 1:
                    written = stream.WriteInt8(static_cast<int8_t>(value));
                    break;
                case 2:
                    written = stream.WriteUInt16(static_cast<uint16_t>(value));
                    break;
                case 4:
                    written = stream.WriteInt32(static_cast<int32_t>(value));
                    break;
                default:
                    written = stream.WriteInt64(static_cast<int64_t>(value));
                    break;
            }
            const bool fits = static_cast<int>(model.size()) + width < stream.GetMaxBufferLength();
            if (fits) {
                ASSERT_TRUE(written);
            }
            for (int i = 0; written && i < width; ++i) {
                model.push_back(static_cast<unsigned char>(value >> (8 * i)));
            }
        } else {
            const int len = 1 + static_cast<int>(random() % 12);
            char out[12];
            const bool expected = len <= static_cast<int>(model.size());
            ASSERT_EQ(stream.Read(out, len), expected);
            for (int i = 0; expected && i < len; ++i) {
                ASSERT_EQ(static_cast<unsigned char>(out[i]), model.front());
                model.pop_front();
            }
        }
        ASSERT_EQ(stream.GetLength(), static_cast<int>(model.size()));
    }
}

TEST(OutputStreamModelTest, FloatsTravelAsTheirBitPatterns)
{
    OutputPacketStream output(16, 64);
    output.Init(nullptr);
    ASSERT_TRUE(output.WriteFloat(-1.5f));
    unsigned char bytes[4];
    ASSERT_TRUE(output.Read(bytes, 4));
    uint32_t expected;
    const float value = -1.5f;
    std::memcpy(&expected, &value, 4);
    EXPECT_EQ(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24,
              expected);

    InputPacketStream input(16, 64);
    input.Init(nullptr);
    input.Write(bytes, 4);
    float read = 0.0f;
    ASSERT_TRUE(input.ReadFloat(read));
    EXPECT_EQ(read, -1.5f);
}

}  // namespace
