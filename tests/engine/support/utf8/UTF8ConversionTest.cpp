/*
 * Checks the engine's UTF-8 helpers. convert() wraps cc_utf8_to_utf16 into a vector that keeps the
 * trailing zero and the reported count. A parameterized suite compares that result with the
 * expected 16-bit values and also checks that cc_utf8_strlen counts the same characters. Separate
 * tests cover null input, counting under a byte limit, and the UTF-16 helpers for length,
 * whitespace, trimming and searching from the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/support/ccUTF8.h"

namespace {

using Utf16 = std::vector<unsigned short>;

struct Converted {
    Utf16 values;  // including the terminating 0
    // Starts at -1 so that a conversion which never writes it makes count + 1 zero, leaving values
    // empty and failing the comparison.
    int count = -1;
};

Converted convert(const std::string& bytes)
{
    Converted result;
    // Length -1 lets the converter measure the input up to its terminator; the unique_ptr owns the
    // returned array and releases it with delete[].
    std::unique_ptr<unsigned short[]> array(
        engine::cc_utf8_to_utf16(bytes.c_str(), -1, &result.count));
    // Copies count + 1 values so the terminator is compared too; "hello" gives count 5 and six
    // values, the last being 0.
    result.values.assign(array.get(), array.get() + result.count + 1);
    return result;
}

struct ConversionCase {
    const char* name;
    std::string bytes;
    Utf16 expected;  // without the terminating 0
};

class Utf8ToUtf16 : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Utf8ToUtf16, DecodesEachCharacterToOneValue)
{
    const ConversionCase& c = GetParam();
    const Converted result = convert(c.bytes);
    Utf16 expected = c.expected;
    // The expected lists carry no terminator, so one is appended to line up with values.
    expected.push_back(0);
    EXPECT_EQ(result.values, expected);
    EXPECT_EQ(result.count, static_cast<int>(c.expected.size()));
    // strlen must agree with the converter's count, so each invalid sequence also counts as
    // exactly one character.
    EXPECT_EQ(engine::cc_utf8_strlen(c.bytes.c_str(), -1), static_cast<long>(c.expected.size()));
}

// The lambda names each test after its case. The lists show that stray or unknown lead bytes
// become 0xFFFF, that a lead announcing n bytes swallows n bytes even if the rest are not
// continuations (E2 41 42 43 gives 0xFFFF then 0x43), and that longer sequences keep only their
// low 16 bits.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf8ToUtf16,
    ::testing::Values(
        ConversionCase{"ascii", "hello", {0x68, 0x65, 0x6C, 0x6C, 0x6F}},
        ConversionCase{"twoByte", "\x68\xC3\xA9\x6C\x6C\x6F", {0x68, 0xE9, 0x6C, 0x6C, 0x6F}},
        ConversionCase{"threeByte", "\xE2\x82\xAC", {0x20AC}},
        ConversionCase{"chinese", "\xE4\xB8\xAD\xE6\x96\x87", {0x4E2D, 0x6587}},
        ConversionCase{"fourByteKeepsLow16Bits", "\xF0\x9F\x98\x80", {0xF600}},
        ConversionCase{"overlongZeroAccepted", std::string("\xC0\x80", 2) + "A", {0x0000, 0x41}},
        ConversionCase{"strayContinuation",
                       "\x80"
                       "A",
                       {0xFFFF, 0x41}},
        ConversionCase{"leadFE",
                       "\xFE"
                       "A",
                       {0xFFFF, 0x41}},
        ConversionCase{"brokenSequenceConsumesItsLength", "\xE2\x41\x42\x43", {0xFFFF, 0x43}},
        ConversionCase{"cutByTerminator", "\xE4\xB8", {0xFFFF}},
        ConversionCase{"fiveByte", "\xF8\x80\x80\x81\x81", {0x0041}},
        ConversionCase{"sixByte", "\xFC\x80\x80\x80\x81\x82", {0x0042}},
        ConversionCase{"empty", "", {}}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

TEST(Utf8Length, NullTextHasNoCharacters)
{
    // A null pointer counts as zero characters and still converts to an array that holds only the
    // terminator.
    EXPECT_EQ(engine::cc_utf8_strlen(nullptr, -1), 0);
    int count = -1;
    std::unique_ptr<unsigned short[]> array(engine::cc_utf8_to_utf16(nullptr, -1, &count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(array[0], 0);
}

TEST(Utf8Length, PositiveLimitCountsOnlyWholeSequencesInsideIt)
{
    const char* text =
        "a\xE4\xB8\xAD"
        "b";
    struct {
        int limit;
        long expected;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 3}, {50, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(engine::cc_utf8_strlen(text, c.limit), c.expected) << "limit " << c.limit;
    }
}

TEST(Utf16Helpers, LengthStopsAtTheFirstZero)
{
    // The values after the first zero are ignored by both cc_wcslen and the vector helper.
    const unsigned short text[] = {0x61, 0x4E2D, 0, 0x62, 0};
    EXPECT_EQ(engine::cc_wcslen(text), 2);
    EXPECT_EQ(engine::cc_utf16_vec_from_utf16_str(text), (Utf16{0x61, 0x4E2D}));
}

TEST(Utf16Helpers, WhitespaceSetHasExactlyTheListedValues)
{
    for (unsigned short ch : {0x09, 0x0D, 0x20, 0x85, 0xA0, 0x1680, 0x2000, 0x200A, 0x2028, 0x2029,
                              0x202F, 0x205F, 0x3000}) {
        EXPECT_TRUE(engine::isspace_unicode(ch)) << std::hex << ch;
    }
    // These are close to listed values but fall outside them: 0x08 sits just below tab, 0x21 just
    // after space, and 0x200B just past the 0x2000–0x200A run.
    for (unsigned short ch : {0x08, 0x0E, 0x1F, 0x21, 0x200B, 0xFEFF, 0x3001, 0x61}) {
        EXPECT_FALSE(engine::isspace_unicode(ch)) << std::hex << ch;
    }
}

TEST(Utf16Helpers, TrimRemovesOnlyTheTrailingWhitespaceRun)
{
    struct {
        Utf16 input;
        Utf16 expected;
    } cases[] = {{{0x61, 0x20, 0x3000}, {0x61}},
                 {{0x20, 0x61}, {0x20, 0x61}},
                 {{0x20, 0x20}, {}},
                 {{}, {}},
                 {{0x61, 0x20, 0x62, 0x0A}, {0x61, 0x20, 0x62}}};
    for (auto& c : cases) {
        Utf16 value = c.input;
        engine::cc_utf8_trim_ws(&value);
        EXPECT_EQ(value, c.expected);
    }
}

TEST(Utf16Helpers, FindLastNotChar)
{
    // Gives the index of the last value that differs from the given one. It gives -1 when there is
    // none, so empty and all-matching inputs both yield -1.
    EXPECT_EQ(engine::cc_utf8_find_last_not_char({0x61, 0x20, 0x20}, 0x20), 0);
    EXPECT_EQ(engine::cc_utf8_find_last_not_char({0x20}, 0x20), -1);
    EXPECT_EQ(engine::cc_utf8_find_last_not_char({}, 0x20), -1);
    EXPECT_EQ(engine::cc_utf8_find_last_not_char({0x20, 0x61, 0x20, 0x62}, 0x20), 3);
}

}  // namespace
