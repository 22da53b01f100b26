/*
 * Tests the JSON parser: Json_create turns a text into a tree whose nodes link to their first
 * child and to both siblings, or gives null when it refuses the text, and Json_dispose frees the
 * tree. Accepted texts are rendered by describe into a compact string and compared with the
 * expected tree; refused texts must give null. Separate tests cover a null text and the depth
 * limit kJsonMaxDepth, for arrays and objects alike.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "extensions/json/Json.h"

using engine::extension::Json;
using engine::extension::Json_create;
using engine::extension::Json_dispose;
using engine::extension::kJsonMaxDepth;

namespace {

using Tree = std::unique_ptr<Json, void (*)(Json*)>;

// The unique_ptr uses Json_dispose as its deleter, so every tree is freed. A refused text gives an
// empty pointer, which compares equal to nullptr.
Tree parse(const char* text)
{
    return Tree(Json_create(text), Json_dispose);
}

// Keeps printable ASCII other than the backslash, so a quote stays as it is. Every other byte
// becomes \x and two hex digits; for example, the UTF-8 for é (c3 a9) shows as \xc3\xa9 and a
// backslash as \x5c.
std::string quoted(const char* bytes)
{
    std::string out = "\"";
    for (const char* at = bytes; *at != '\0'; ++at) {
        const auto byte = static_cast<unsigned char>(*at);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            out += *at;
        } else {
            // "\x", two hex digits and the terminator need 5 bytes, which fits in 8.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        }
    }
    return out + "\"";
}

// A compact text of a tree: numbers as int|float, strings quoted with other bytes in hex,
// members as key:value. It also checks the sibling links both ways.
std::string describe(const Json* node)
{
    char number[64];
    switch (node->kind) {
        case engine::extension::kJsonKindFalse:
            return "false";
        case engine::extension::kJsonKindTrue:
            return "true";
        case engine::extension::kJsonKindNull:
            return "null";
        case engine::extension::kJsonKindNumber:
            // Shows both stored forms. %.9g prints enough digits to expose float rounding, so 7.9
            // prints as 7.9000001.
            std::snprintf(number, sizeof number, "%d|%.9g", node->intNumber,
                          static_cast<double>(node->floatNumber));
            return number;
        case engine::extension::kJsonKindString:
            return quoted(node->stringValue);
        default:
            break;
    }
    const bool isObject = node->kind == engine::extension::kJsonKindObject;
    std::string out = isObject ? "{" : "[";
    const Json* previous = nullptr;
    for (const Json* child = node->firstChild; child; child = child->nextSibling) {
        // Each child's back link must point at the child before it; the first child's must be
        // null.
        if (child->prevSibling != previous) {
            return "<broken sibling links>";
        }
        if (previous) {
            out += ",";
        }
        if (isObject) {
            out += quoted(child->key) + ":";
        }
        out += describe(child);
        previous = child;
    }
    return out + (isObject ? "}" : "]");
}

struct Accepted {
    const char* text;
    const char* tree;
};

class JsonAccepts : public ::testing::TestWithParam<Accepted> {};

TEST_P(JsonAccepts, BuildsTheTree)
{
    Tree tree = parse(GetParam().text);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(describe(tree.get()), GetParam().tree);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, JsonAccepts,
    ::testing::Values(Accepted{"[1, 2.5, -3e2]", "[1|1,2|2.5,-300|-300]"},
                      Accepted{"-0.5e1", "-5|-5"}, Accepted{"1.5E+2", "150|150"},
                      Accepted{"2e-1", "0|0.200000003"}, Accepted{"7.9", "7|7.9000001"},
                      Accepted{"-7.9", "-7|-7.9000001"},
                      // One leading zero is passed over; a second one ends the number.
                      Accepted{"0123", "123|123"}, Accepted{"00", "0|0"},
                      // A point without a digit after it ends the number, exponent unread.
                      Accepted{"1.e5", "1|1"},
                      // Digits gather in a float, so large integers come out rounded.
                      Accepted{"16777217", "16777216|16777216"},
                      // Out of the int range, the int holds at its end.
                      Accepted{"1e400", "2147483647|inf"}, Accepted{"-1e400", "-2147483648|-inf"},
                      Accepted{"3e9", "2147483647|3e+09"}, Accepted{"1e-400", "0|0"},
                      Accepted{"1e99999999999999999999", "2147483647|inf"}));

// A word is matched by its prefix, and text after a complete top-level value is ignored. That is
// why "truex" and a trailing word are accepted here.
INSTANTIATE_TEST_SUITE_P(Words, JsonAccepts,
                         ::testing::Values(Accepted{"true", "true"}, Accepted{"false", "false"},
                                           Accepted{"null", "null"}, Accepted{"truex", "true"},
                                           Accepted{"nullify", "null"},
                                           Accepted{" \t\r\n [ ] trailing", "[]"}));

INSTANTIATE_TEST_SUITE_P(
    Strings, JsonAccepts,
    ::testing::Values(
        Accepted{R"("caf\u00e9")", R"("caf\xc3\xa9")"},
        Accepted{R"("\ud83d\ude00")", R"("\xf0\x9f\x98\x80")"},
        Accepted{R"("\u4e2d\u6587")", R"("\xe4\xb8\xad\xe6\x96\x87")"},
        Accepted{R"("\b\f\n\r\t\"\\\/x")", R"("\x08\x0c\x0a\x0d\x09"\x5c/x")"},
        Accepted{R"("a\u0000b")", R"("ab")"},
        // Surrogates that do not pair up yield nothing.
        Accepted{R"("\udc00x")", R"("x")"}, Accepted{R"("\ud83dx")", R"("x")"},
        Accepted{R"("\ud83d\n")", R"("\x0a")"}, Accepted{R"("\ud83d\u0041!")", R"("!")"},
        // A top-level string may run to the end of the text.
        Accepted{R"("abc)", R"("abc")"},
        // Escapes cut short by the closing quote or the end of the text yield nothing more.
        Accepted{R"("\u12")", R"("")"}, Accepted{R"("ab\u12)", R"("ab")"},
        Accepted{R"("abc\)", R"("abc")"}, Accepted{R"("\ud83d\ude)", R"("")"},
        Accepted{"\"raw \xe4\xb8\xad\"", R"("raw \xe4\xb8\xad")"}));

INSTANTIATE_TEST_SUITE_P(
    Containers, JsonAccepts,
    ::testing::Values(Accepted{R"({"a": {}, "b": []})", R"({"a":{},"b":[]})"},
                      Accepted{R"([[1,[2]],{"k":[true,false,null]}])",
                               R"([[1|1,[2|2]],{"k":[true,false,null]}])"},
                      Accepted{R"({"a":1,"a":2})", R"({"a":1|1,"a":2|2})"},
                      Accepted{R"({ "name" : "s1" , "ip" : "10.0.0.1" , "port" : 9000 })",
                               R"({"name":"s1","ip":"10.0.0.1","port":9000|9000})"}));

class JsonRefuses : public ::testing::TestWithParam<const char*> {};

TEST_P(JsonRefuses, GivesNoTree)
{
    EXPECT_EQ(parse(GetParam()), nullptr);
}

// Inside a container, what follows a value must be a comma or the closing bracket, so "00" and
// "truex" are refused in an array though accepted at top level.
INSTANTIATE_TEST_SUITE_P(Malformed, JsonRefuses,
                         ::testing::Values("", "   \n", "x", "+1", ".5", "[1 2]", "[00]",
                                           "[0123 4]", "[1,]", "[,1]", "[truex]", "[", "{",
                                           R"({"a" 1})", "{a:1}", R"({"a":1,})", R"({"a":})",
                                           R"(["abc)", R"({"a":"b)", R"({"abc)", R"([1}")",
                                           R"({"a":1])"));

TEST(Json, ANullTextGivesNoTree)
{
    // Json_dispose is called with null as well; the test passes only if that call returns.
    EXPECT_EQ(Json_create(nullptr), nullptr);
    Json_dispose(nullptr);
}

// Exactly kJsonMaxDepth levels parse, and one more is refused. 200000 unclosed brackets are also
// refused without the parser running out of stack.
TEST(Json, NestingIsBoundedWithoutExhaustingTheStack)
{
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_NE(parse(nested(kJsonMaxDepth).c_str()), nullptr);
    EXPECT_EQ(parse(nested(kJsonMaxDepth + 1).c_str()), nullptr);
    EXPECT_EQ(parse(std::string(200000, '[').c_str()), nullptr);

    std::string objects;
    // i runs from 0 to kJsonMaxDepth inclusive, giving kJsonMaxDepth + 1 nested objects, one past
    // the limit.
    for (int i = 0; i <= kJsonMaxDepth; ++i) {
        objects += "{\"k\":";
    }
    EXPECT_EQ(parse((objects + "1" + std::string(kJsonMaxDepth + 1, '}')).c_str()), nullptr);
}

}  // namespace
