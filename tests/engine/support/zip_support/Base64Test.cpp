/*
 * Tests the engine's base64 decoder through two entry points. base64Decode allocates its output,
 * which the caller releases with free(), and returns the length. _base64Decode writes into a
 * buffer the caller supplies, reports the byte count through a pointer and returns an error count.
 * The cases pin down padding, skipped non-digit bytes, dropped partial tails, and a large input
 * whose buffer size must not come out short.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/support/base64.h"

namespace {

struct DecodeCase {
    const char* name;
    std::string text;
    std::string expected;
    bool fails;
};

// Turns the allocated output into a string, or "<null>" when no buffer came back, so a failure can
// be told apart from an empty success.
std::string decoded(const std::string& text, int* length)
{
    unsigned char* out = nullptr;
    *length = engine::base64Decode(reinterpret_cast<const unsigned char*>(text.data()),
                                   static_cast<unsigned int>(text.size()), &out);
    std::string result = out ? std::string(reinterpret_cast<char*>(out), *length) : "<null>";
    std::free(out);
    return result;
}

TEST(Base64Decode, DecodesPaddingAndSkipsNonDigits)
{
    // A single digit before '=' fails outright, but an unpadded three-digit tail just yields
    // nothing. Whitespace and zero bytes are skipped, and decoding stops at the first padding.
    const DecodeCase cases[] = {
        {"full group", "TWFu", "Man", false},
        {"one padding", "TWE=", "Ma", false},
        {"two paddings", "TQ==", "M", false},
        {"lone digit before padding", "T=", "<null>", true},
        {"unpadded tail dropped", "TWE", "", false},
        {"line break inside", "TW\nFu", "Man", false},
        {"spaces and zero bytes", std::string(" T\0W F\tu ", 9), "Man", false},
        {"text after padding ignored", "TQ==TWFu", "M", false},
        {"two groups", "TWFuTWFu", "ManMan", false},
        {"all digit values", "+/+/", "\xfb\xff\xbf", false},
        {"empty", "", "", false},
    };
    for (const DecodeCase& c : cases) {
        int length = -1;
        const std::string result = decoded(c.text, &length);
        EXPECT_EQ(result, c.expected) << c.name;
        if (c.fails) {
            EXPECT_EQ(length, 0) << c.name;
        } else {
            EXPECT_EQ(length, static_cast<int>(c.expected.size())) << c.name;
        }
    }
}

TEST(Base64Decode, CountsErrorsAndWrittenBytes)
{
    struct Case {
        std::string text;
        unsigned int written;
        int errors;
    };
    // "TWFuT=" writes the first group's 3 bytes and counts one error for the lone digit. "TWFuTW"
    // also writes 3 bytes, with no error, because the unpadded tail is dropped.
    const Case cases[] = {{"TWFuT=", 3, 1}, {"TWFuTQ==", 4, 0}, {"TWFuTW", 3, 0}};
    for (const Case& c : cases) {
        // Sized at 3 bytes per 4 digits plus one spare, e.g. 6 digits give 5 bytes.
        std::vector<unsigned char> area(c.text.size() * 3 / 4 + 1);
        // Starts at 99 so the test also proves the decoder sets the count.
        unsigned int written = 99;
        const int errors =
            engine::_base64Decode(reinterpret_cast<const unsigned char*>(c.text.data()),
                                  static_cast<unsigned int>(c.text.size()), area.data(), &written);
        EXPECT_EQ(errors, c.errors) << c.text;
        EXPECT_EQ(written, c.written) << c.text;
    }
}

// 2^26 + 4 digits: a single-precision size computation rounds the length down to 2^26 and the
// buffer comes out two bytes short, which the address sanitizer reports.
TEST(Base64Decode, LargeInputFitsItsBuffer)
{
    // 2^26 + 4 digits decode to (2^24 + 1) * 3 bytes.
    const size_t length = (size_t{1} << 26) + 4;
    std::string text(length, 'A');
    // The 'A' digits decode to zero bytes, so only the final group carries the text checked at the
    // end.
    text.replace(length - 4, 4, "TWFu");
    int decodedLength = 0;
    unsigned char* out = nullptr;
    decodedLength = engine::base64Decode(reinterpret_cast<const unsigned char*>(text.data()),
                                         static_cast<unsigned int>(text.size()), &out);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(decodedLength, static_cast<int>(length / 4 * 3));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out) + decodedLength - 3, 3), "Man");
    std::free(out);
}

}  // namespace
