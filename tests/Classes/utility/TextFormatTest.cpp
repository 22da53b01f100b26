/*
 * Tests FormatText, which fills printf-style conversions from a list of FormatArg values and
 * otherwise returns the text as given. It also tests PeerText, which reads a fixed-width field
 * that may hold UTF-8 or GBK and returns UTF-8. The cases are table-driven, and SCOPED_TRACE or a
 * streamed name tells a failing row apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/utility/TextFormat.h"

namespace {

// Concatenates times copies of piece; a zero or negative count gives an empty string.
std::string Repeated(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

TEST(TextFormatTest, ValuesGoInWhenEveryConversionHasOneOfItsKind)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<FormatArg> args;
        std::string expected;
    };
    // Values past the last conversion are ignored once every conversion has matched. A kind
    // mismatch, too few values, %n, %p, a * width or the width 999999 return the whole text
    // untouched. 1.25 with %.1f gives 1.2 because the exact tie rounds to even.
    const std::vector<Case> cases = {
        {"matching number", "第%d天的奖励", {2}, "第2天的奖励"},
        {"matching kinds in order", "%s got %d x %.1f", {"Ann", 3, 1.25}, "Ann got 3 x 1.2"},
        {"width and flags", "[%05d|%-3s|%x]", {42, "a", 255}, "[00042|a  |ff]"},
        {"length modifier of the text", "%ld and %hhu", {7, 300}, "7 and 300"},
        {"too few values", "%d of %d", {1}, "%d of %d"},
        {"values and no conversion", "no numbers", {1}, "no numbers"},
        {"more values than conversions", "+%d energy", {5, 1}, "+5 energy"},
        {"extra values of any kind", "%s", {"Ann", 3, 1.5}, "Ann"},
        {"extra values after a mismatch", "%d", {"five", 1}, "%d"},
        {"number for a text", "%s", {5}, "%s"},
        {"text for a number", "%d", {"five"}, "%d"},
        {"real for a number", "%d", {1.5}, "%d"},
        {"writing conversion", "%d%n", {1, 2}, "%d%n"},
        {"pointer conversion", "%p", {1}, "%p"},
        {"width from the values", "%*d", {3, 4}, "%*d"},
        {"huge width", "%999999d", {1}, "%999999d"},
        {"cut off at the end", "100%", {}, "100%"},
        {"percent signs", "100%% of %d%%", {50}, "100% of 50%"},
        {"percent sign alone", "%%", {}, "%"},
        {"long text value", "<%s>", {std::string(2000, 'x')}, "<" + std::string(2000, 'x') + ">"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out;
        // FormatText takes a braced list, so the switch spreads up to three values into the call
        // by their count.
        switch (c.args.size()) {
            case 0:
                out = FormatText(c.text, {});
                break;
            case 1:
                out = FormatText(c.text, {c.args[0]});
                break;
            case 2:
                out = FormatText(c.text, {c.args[0], c.args[1]});
                break;
            default:
                out = FormatText(c.text, {c.args[0], c.args[1], c.args[2]});
                break;
        }
        EXPECT_EQ(out, c.expected);
    }
}

TEST(TextFormatTest, ARefusedTextIsLoggedWithTheReason)
{
    ::testing::internal::CaptureStdout();
    // %n is refused, so the text comes back as given and the log names both the conversion and the
    // word "unformatted".
    EXPECT_EQ(FormatText("%n", {1}), "%n");
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("%n"), std::string::npos) << log;
    EXPECT_NE(log.find("unformatted"), std::string::npos) << log;
}

TEST(TextFormatTest, PeerTextReadsTheFieldToItsWidthOrNulInEitherEncoding)
{
    struct Case {
        const char* name;
        std::string field;
        size_t width;
        std::string expected;
    };
    // The 10000-byte cases check long output: the euro run gives 30000 bytes, and the mixed run
    // gives 5000 × (3 + 1) = 20000 bytes, since each non-encoding byte becomes "?".
    const std::vector<Case> cases = {
        {"UTF-8 kept", "张三", 40, "张三"},
        {"GBK converted", "\xd5\xc5\xc8\xfd", 40, "张三"},
        {"stops at the first NUL", std::string("Ann\0Bob", 7), 40, "Ann"},
        {"full field without NUL", "abcdef", 4, "abcd"},
        {"neither encoding",
         "a\xff"
         "b",
         40, "a?b"},
        {"empty", "", 40, ""},
        // A lone 0x80 is the euro sign in GBK: three bytes of UTF-8 for each byte of the field.
        {"GBK euro signs", std::string(10000, '\x80'), 10000, Repeated("€", 10000)},
        {"euro signs among bytes of neither encoding", Repeated("\x80\xff", 5000), 10000,
         Repeated("€?", 5000)},
    };
    for (const Case& c : cases) {
        // The record's field is exactly its width: nothing past it may be read.
        std::vector<char> record(c.field.begin(), c.field.end());
        // Short fields are padded with NULs up to the width; a longer field such as "abcdef" at
        // width 4 keeps its extra bytes, and PeerText must stop at the width.
        record.resize(std::max(record.size(), c.width), '\0');
        EXPECT_EQ(PeerText(record.data(), c.width), c.expected) << c.name;
    }
    // A null field reads as an empty text.
    EXPECT_EQ(PeerText(nullptr, 40), "");
}

}  // namespace
