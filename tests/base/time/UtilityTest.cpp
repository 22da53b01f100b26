/*
 * Tests helpers from base/Utility.h: RangeRandom's half-open range, StringToSubStrings splitting
 * on a whole separator, and the decimal, hex and prefix-choosing integer parsers with their
 * overflow rules.
 */
#include "base/Utility.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// With equal bounds the half-open range would be empty, yet RangeRandom returns the bound, even at
// INT_MIN and INT_MAX.
TEST(RangeRandom, EqualBoundsGiveTheBound)
{
    for (int value : {5, 0, -7, INT_MAX, INT_MIN}) {
        EXPECT_EQ(value, RangeRandom(value, value));
    }
}

// The high bound is excluded. With 2000 draws over at most ten values, every value is expected to
// turn up.
TEST(RangeRandom, StaysFromLowUpToButNotIncludingHigh)
{
    struct {
        int low;
        int high;
    } ranges[] = {{0, 10}, {-3, 3}, {100, 102}};
    std::srand(12345);
    for (const auto& range : ranges) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int value = RangeRandom(range.low, range.high);
            ASSERT_GE(value, range.low);
            ASSERT_LT(value, range.high);
            seen.insert(value);
        }
        // Every value of a small range turns up in 2000 draws.
        EXPECT_EQ(static_cast<size_t>(range.high - range.low), seen.size()) << range.low;
    }
}

// The span from INT_MIN to INT_MAX does not fit in an int. The test checks only that each result
// stays below the high bound.
TEST(RangeRandom, ExtremeBoundsDoNotOverflow)
{
    std::srand(7);
    for (int i = 0; i < 200; ++i) {
        int value = RangeRandom(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
    }
}

// The separator must match whole. A trailing separator adds no empty piece, but a leading or
// doubled one does, and empty text adds nothing. The call returns 1 in every case.
TEST(StringToSubStrings, SplitsAtEveryWholeSeparator)
{
    using Pieces = std::vector<std::string>;
    struct {
        const char* text;
        const char* separator;
        Pieces want;
    } cases[] = {
        {"a;b;;c", ";", {"a", "b", "", "c"}},
        {"a;b;", ";", {"a", "b"}},
        {"x::y", "::", {"x", "y"}},
        {"x:y", "::", {"x:y"}},
        {";a", ";", {"", "a"}},
        {"abc", ";", {"abc"}},
        {"", ";", {}},
        {"1,2,3", ",", {"1", "2", "3"}},
    };
    for (const auto& c : cases) {
        Pieces pieces;
        EXPECT_EQ(1, StringToSubStrings(c.text, c.separator, pieces));
        EXPECT_EQ(c.want, pieces) << c.text << " / " << c.separator;
    }
}

TEST(StringToSubStrings, AppendsToWhatTheListHolds)
{
    std::vector<std::string> pieces{"kept"};
    StringToSubStrings("a,b", ",", pieces);
    EXPECT_EQ((std::vector<std::string>{"kept", "a", "b"}), pieces);
}

// ParseDecimalInt skips leading blanks, takes a sign, stops at the first non-digit, and clamps
// overflow to INT_MAX or INT_MIN. ParseHexInt takes an optional 0x or 0X and digits of either
// case, and keeps only the low 32 bits. So "0x123456789" gives 0x23456789 and "0xFFFFFFFF" gives
// -1.
TEST(NumberParsing, ReadsAsFarAsTheDigitsGo)
{
    struct {
        const char* text;
        int decimal;
    } decimals[] = {
        {"12", 12},
        {"12abc", 12},
        {"  -7", -7},
        {"+3", 3},
        {"abc", 0},
        {"", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"2147483647", INT_MAX},
    };
    for (const auto& c : decimals) {
        EXPECT_EQ(c.decimal, ParseDecimalInt(c.text)) << c.text;
    }
    struct {
        const char* text;
        int hex;
    } hexes[] = {
        {"0x1F", 31},
        {"0X1f", 31},
        {"1a", 26},
        {"0x", 0},
        {"0xFFFFFFFF", -1},
        {"0x7fffffffz", INT_MAX},
        {"0x123456789", 0x23456789},
        {"zz", 0},
    };
    for (const auto& c : hexes) {
        EXPECT_EQ(c.hex, ParseHexInt(c.text)) << c.text;
    }
}

// Hex is chosen only when the text starts exactly with 0x or 0X; anything else is read as decimal.
// So " 0x1F" reads the 0 and stops at the x, and "010" is ten.
TEST(NumberParsing, APrefixChoosesHexadecimal)
{
    EXPECT_EQ(31, ParseInteger("0x1F"));
    EXPECT_EQ(31, ParseInteger("0X1f"));
    EXPECT_EQ(0, ParseInteger("0x"));
    EXPECT_EQ(10, ParseInteger("010")) << "a leading zero alone stays decimal";
    EXPECT_EQ(-12, ParseInteger("-12"));
    EXPECT_EQ(0, ParseInteger(" 0x1F")) << "a blank before the prefix makes it decimal";
    EXPECT_EQ(0, ParseInteger(""));
}

}  // namespace
