/*
 * Checks how CCString reads text as bool, int, float and double, how its printf-style creators
 * format and cut their output, how it reads raw bytes, and how equality and copy behave. The
 * ValueTest fixture pushes an autorelease pool for each test, and that pool frees the autoreleased
 * strings from create and createWithFormat when the test ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "ValueFixture.h"
#include "engine/cocoa/CCString.h"

using namespace engine;

namespace {

class String : public ValueTest {};

struct NumberCase {
    const char* text;
    bool boolValue;
    int intValue;
    float floatValue;
};

// Each row holds a text and its expected bool, int and float. Only "", "0" and the exact lowercase
// "false" read as false, so "FALSE", "0.0" and "00" read as true. Numbers take only the leading
// numeric prefix, so "1e3x" gives int 1 but float 1000, and "-0.5e2" gives int 0 but float -50.
const NumberCase kNumberCases[] = {
    {"", false, 0, 0},        {"0", false, 0, 0},        {"false", false, 0, 0},
    {"FALSE", true, 0, 0},    {"False", true, 0, 0},     {"0.0", true, 0, 0},
    {"no", true, 0, 0},       {" 0", true, 0, 0},        {"00", true, 0, 0},
    {"1", true, 1, 1},        {"true", true, 0, 0},      {"12abc", true, 12, 12},
    {"abc", true, 0, 0},      {"  -42", true, -42, -42}, {"3.75", true, 3, 3.75f},
    {"-0.5e2", true, 0, -50}, {"1e3x", true, 1, 1000},
};

class StringNumbers : public String, public testing::WithParamInterface<NumberCase> {};

TEST_P(StringNumbers, ReadLikeTheCLibraryWithEmptyAsZero)
{
    const NumberCase& c = GetParam();
    const CCString text(c.text);
    EXPECT_EQ(text.boolValue(), c.boolValue) << '"' << c.text << '"';
    EXPECT_EQ(text.intValue(), c.intValue) << '"' << c.text << '"';
    EXPECT_FLOAT_EQ(text.floatValue(), c.floatValue) << '"' << c.text << '"';
    // The double is checked against the float column widened to double, so each value in that
    // column must be exact in float; 3.75, -50 and 1000 all are.
    EXPECT_DOUBLE_EQ(text.doubleValue(), static_cast<double>(c.floatValue));
}

INSTANTIATE_TEST_SUITE_P(Cases, StringNumbers, testing::ValuesIn(kNumberCases));

// Content files give these numbers; past the int range they clamp rather than wrap
// ("4294967297" would read as 1).
TEST_F(String, IntValueClampsBeyondTheIntRange)
{
    // Beyond the int range the result clamps to 2147483647 or to -2147483647 - 1, which is written
    // that way because 2147483648 is not an int literal; text after the digits is still ignored.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"4294967297", 2147483647},           {"2147483648", 2147483647},
        {"99999999999999999999", 2147483647}, {"-4294967297", -2147483647 - 1},
        {"-2147483649x", -2147483647 - 1},    {"2147483647", 2147483647},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CCString(c.text).intValue(), c.value) << c.text;
    }
}

TEST_F(String, FormatCutsAtTheWorkBufferLength)
{
    // 200000 characters is well past the limit, and the next assertions pin that limit at 102399
    // characters. An argument of exactly 102399 characters fits, but a single added prefix
    // character pushes the last one off.
    const std::string huge(200000, 'y');
    CCString* cut = CCString::createWithFormat("%s", huge.c_str());
    ASSERT_EQ(cut->length(), CCString::kMaxFormattedLength);
    EXPECT_EQ(cut->length(), 102399u);
    EXPECT_EQ(cut->text, huge.substr(0, 102399));

    const std::string fits(102399, 'z');
    EXPECT_EQ(CCString::createWithFormat("%s", fits.c_str())->text, fits);
    EXPECT_EQ(CCString::createWithFormat("x%s", fits.c_str())->length(), 102399u);
}

TEST_F(String, FormatsLikePrintf)
{
    EXPECT_EQ(CCString::createWithFormat("%d/%d %s %.2f", 3, 10, "heroes", 1.5)->text,
              "3/10 heroes 1.50");
    CCString text("old");
    EXPECT_TRUE(text.initWithFormat("%05d", 42));
    EXPECT_EQ(text.text, "00042");
}

TEST_F(String, DataEndsAtTheFirstZeroByte)
{
    // The zero byte ends the text before the given length does. Without a zero byte, the length
    // alone ends the text, and a null pointer gives no string.
    const unsigned char bytes[] = {'a', 'b', 0, 'c', 'd'};
    CCString* text = CCString::createWithData(bytes, sizeof(bytes));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "ab");
    const unsigned char unterminated[] = {'x', 'y', 'z'};
    EXPECT_EQ(CCString::createWithData(unterminated, 2)->text, "xy");
    EXPECT_EQ(CCString::createWithData(nullptr, 4), nullptr);
}

TEST_F(String, EqualityComparesBytesOfStringsOnly)
{
    CCString* first = CCString::create("same");
    CCString* second = CCString::create("same");
    CCString* other = CCString::create("Same");
    EXPECT_TRUE(first->isEqual(second));
    EXPECT_FALSE(first->isEqual(other));
    EXPECT_FALSE(first->isEqual(nullptr));
    CCObject plain;
    EXPECT_FALSE(first->isEqual(&plain));
}

TEST_F(String, CopyIsANewOwnedString)
{
    CCString* source = CCString::create("copy me");
    // Unlike create, copy leaves its single reference with the caller, so the test releases it by
    // hand; changing the copy's text does not touch the source.
    CCString* copied = static_cast<CCString*>(source->copy());
    ASSERT_NE(copied, source);
    EXPECT_EQ(copied->retainCount(), 1u);
    EXPECT_EQ(copied->text, "copy me");
    copied->text = "changed";
    EXPECT_EQ(source->text, "copy me");
    copied->release();
}

}  // namespace
