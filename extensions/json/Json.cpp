/*
 * Parses JSON text into a tree of calloc'd Json nodes by recursive descent. parseValue picks the
 * parser from the first character, parseArray and parseObject call it again one level deeper, and
 * parseString decodes escapes into UTF-8. Each node is linked into the tree before its contents
 * are parsed, so Json_create can free a half-built tree with one Json_dispose. Numbers are built
 * as floats, and decimal exponents are capped so the integer counters stay in range.
 */
#include "extensions/json/Json.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace extension {

namespace {

// Exponents and fraction lengths beyond this already make every float 0 or infinite; holding
// them here keeps the integer arithmetic from overflowing.
const int kMaxDecimalPower = 100000;

// calloc zeroes the node, so every link, string and number starts as null or 0, and a node that
// fails before being filled can still be disposed of.
Json* newNode()
{
    return static_cast<Json*>(std::calloc(1, sizeof(Json)));
}

// White space is every byte from 1 to 32.
const char* skipWhiteSpace(const char* text)
{
    while (*text != '\0' && static_cast<unsigned char>(*text) <= 32) {
        ++text;
    }
    return text;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Returns the value of a hex digit, or -1 for any other character, which stops readHex4.
int hexValue(char c)
{
    if (isDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reads up to four hex digits, never past a non-hex character (the end of the text and the
// closing quote among them); returns how many it read.
int readHex4(const char* text, unsigned int* value)
{
    *value = 0;
    int count = 0;
    for (; count < 4 && hexValue(text[count]) >= 0; ++count) {
        *value = *value * 16 + static_cast<unsigned int>(hexValue(text[count]));
    }
    return count;
}

// Writes the code point as one to four UTF-8 bytes and returns the position after them.
// Continuation bytes are written from the last one backward, each taking the lowest six bits still
// left, and the first byte takes the remaining bits with its length marker. Example: 0xE9 is below
// 0x800, so two bytes are written.
char* writeUtf8(char* out, unsigned int codePoint)
{
    if (codePoint < 0x80) {
        *out++ = static_cast<char>(codePoint);
        return out;
    }
    int length = codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
    static const unsigned char kFirstByteMark[] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};
    for (int i = length - 1; i > 0; --i) {
        out[i] = static_cast<char>((codePoint | 0x80) & 0xBF);
        codePoint >>= 6;
    }
    out[0] = static_cast<char>(codePoint | kFirstByteMark[length]);
    return out + length;
}

bool isHighSurrogate(unsigned int unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(unsigned int unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Decodes the escape whose four hex digits start at text; returns where decoding goes on. An
// escape with fewer than four digits yields nothing and decoding goes on after its digits.
const char* decodeUnicodeEscape(const char* text, char** out)
{
    unsigned int unit;
    int digits = readHex4(text, &unit);
    text += digits;
    // A NUL unit, or a low surrogate with no high one before it, yields nothing, so the decoded
    // text never holds a NUL byte.
    if (digits < 4 || unit == 0 || isLowSurrogate(unit)) {
        return text;
    }
    if (!isHighSurrogate(unit)) {
        *out = writeUtf8(*out, unit);
        return text;
    }
    if (text[0] != '\\' || text[1] != 'u') {
        return text;  // a lone high surrogate; a backslash here starts the next escape
    }
    unsigned int low;
    digits = readHex4(text + 2, &low);
    text += 2 + digits;
    if (digits == 4 && isLowSurrogate(low)) {
        *out = writeUtf8(*out, 0x10000 + (((unit & 0x3FF) << 10) | (low & 0x3FF)));
    }
    return text;
}

char escapedControl(char c)
{
    switch (c) {
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        default:
            return c;
    }
}

// Example: 3e9 gives INT_MAX, -3e9 gives INT_MIN, 2.7 gives 2 and -2.7 gives -2. Both bounds are
// powers of two, so they are exact in float.
int truncateToInt(float value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483648.0f) {
        return INT_MAX;
    }
    if (value < -2147483648.0f) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// Each parse function fills the node and returns the position after what it used, or null when
// the text is not accepted. Nodes are linked into the tree as soon as they exist, so that
// disposing of the root frees everything made before a failure.
const char* parseValue(Json* node, const char* text, int depth);

const char* parseString(Json* node, const char* text)
{
    if (*text != '"') {
        return nullptr;
    }
    ++text;
    size_t length = 0;
    for (const char* at = text; *at != '\0' && *at != '"'; ++at, ++length) {
        if (*at == '\\' && at[1] != '\0') {
            ++at;
        }
    }
    char* buffer = static_cast<char*>(std::malloc(length + 1));
    if (!buffer) {
        return nullptr;
    }
    node->stringValue = buffer;
    node->kind = kJsonKindString;

    char* out = buffer;
    while (*text != '\0' && *text != '"') {
        if (*text != '\\') {
            *out++ = *text++;
        } else if (text[1] == '\0') {
            ++text;  // a backslash ending the text yields nothing
        } else if (text[1] == 'u') {
            text = decodeUnicodeEscape(text + 2, &out);
        } else {
            *out++ = escapedControl(text[1]);
            text += 2;
        }
    }
    *out = '\0';
    // A string with no closing quote ends at the end of the text and is still accepted.
    return *text == '"' ? text + 1 : text;
}

const char* parseNumber(Json* node, const char* text)
{
    float sign = 1;
    if (*text == '-') {
        sign = -1;
        ++text;
    }
    // Example: "-1.5e2" gives sign -1, digits 15 and scale -1, then exponent 2, so the value is
    // -15 * 10^1 = -150.
    if (*text == '0') {
        ++text;
    }
    float digits = 0;
    int scale = 0;
    if (*text >= '1' && *text <= '9') {
        for (; isDigit(*text); ++text) {
            digits = digits * 10 + static_cast<float>(*text - '0');
        }
    }
    bool exponentAllowed = true;
    if (*text == '.') {
        if (isDigit(text[1])) {
            for (++text; isDigit(*text); ++text) {
                digits = digits * 10 + static_cast<float>(*text - '0');
                // Every fraction digit still goes into digits; only the count in scale stops at
                // the cap.
                scale -= scale > -kMaxDecimalPower ? 1 : 0;
            }
        } else {
            // A dot with no digit after it ends the number at the dot and rules out the exponent,
            // so "1.e5" gives 1 and stops at the dot.
            exponentAllowed = false;
        }
    }
    int exponent = 0;
    if (exponentAllowed && (*text == 'e' || *text == 'E')) {
        ++text;
        int exponentSign = 1;
        if (*text == '+' || *text == '-') {
            exponentSign = *text == '-' ? -1 : 1;
            ++text;
        }
        for (; isDigit(*text); ++text) {
            // Digits past the cap are consumed but no longer added, so exponent cannot overflow
            // int.
            if (exponent < kMaxDecimalPower) {
                exponent = exponent * 10 + (*text - '0');
            }
        }
        exponent *= exponentSign;
    }
    const float value = (sign * digits) * static_cast<float>(std::pow(10.0, scale + exponent));
    node->floatNumber = value;
    node->intNumber = truncateToInt(value);
    node->kind = kJsonKindNumber;
    return text;
}

const char* parseArray(Json* node, const char* text, int depth)
{
    node->kind = kJsonKindArray;
    // The root is at depth 0 and each nested container is one deeper, so the container at depth
    // 512, the 513th level, fails.
    if (depth >= kJsonMaxDepth) {
        return nullptr;
    }
    text = skipWhiteSpace(text + 1);
    if (*text == ']') {
        return text + 1;
    }
    Json* element = newNode();
    if (!element) {
        return nullptr;
    }
    node->firstChild = element;
    for (;;) {
        text = parseValue(element, text, depth + 1);
        if (!text) {
            return nullptr;
        }
        text = skipWhiteSpace(text);
        if (*text == ']') {
            return text + 1;
        }
        if (*text != ',') {
            return nullptr;
        }
        Json* next = newNode();
        if (!next) {
            return nullptr;
        }
        element->nextSibling = next;
        next->prevSibling = element;
        element = next;
        text = skipWhiteSpace(text + 1);
    }
}

const char* parseObject(Json* node, const char* text, int depth)
{
    node->kind = kJsonKindObject;
    if (depth >= kJsonMaxDepth) {
        return nullptr;
    }
    text = skipWhiteSpace(text + 1);
    if (*text == '}') {
        return text + 1;
    }
    Json* member = newNode();
    if (!member) {
        return nullptr;
    }
    node->firstChild = member;
    for (;;) {
        text = parseString(member, text);
        if (!text) {
            return nullptr;
        }
        // The name is parsed as a string and moved to key, which leaves stringValue free for a
        // string value of the member.
        member->key = member->stringValue;
        member->stringValue = nullptr;
        text = skipWhiteSpace(text);
        if (*text != ':') {
            return nullptr;
        }
        text = parseValue(member, skipWhiteSpace(text + 1), depth + 1);
        if (!text) {
            return nullptr;
        }
        text = skipWhiteSpace(text);
        if (*text == '}') {
            return text + 1;
        }
        if (*text != ',') {
            return nullptr;
        }
        Json* next = newNode();
        if (!next) {
            return nullptr;
        }
        member->nextSibling = next;
        next->prevSibling = member;
        member = next;
        text = skipWhiteSpace(text + 1);
    }
}

// The words are matched as prefixes: a word followed by more letters still counts.
const char* parseValue(Json* node, const char* text, int depth)
{
    if (std::strncmp(text, "null", 4) == 0) {
        node->kind = kJsonKindNull;
        return text + 4;
    }
    if (std::strncmp(text, "false", 5) == 0) {
        node->kind = kJsonKindFalse;
        return text + 5;
    }
    if (std::strncmp(text, "true", 4) == 0) {
        node->kind = kJsonKindTrue;
        node->intNumber = 1;
        return text + 4;
    }
    switch (*text) {
        case '"':
            return parseString(node, text);
        case '[':
            return parseArray(node, text, depth);
        case '{':
            return parseObject(node, text, depth);
        default:
            // Anything else is not accepted, the end of the text included.
            return *text == '-' || isDigit(*text) ? parseNumber(node, text) : nullptr;
    }
}

}  // namespace

Json* Json_create(const char* text)
{
    if (!text) {
        return nullptr;
    }
    // Empty or all-white-space text reaches parseValue at the terminating NUL and is refused
    // there.
    Json* root = newNode();
    if (!root) {
        return nullptr;
    }
    if (!parseValue(root, skipWhiteSpace(text), 0)) {
        Json_dispose(root);
        return nullptr;
    }
    return root;
}

void Json_dispose(Json* node)
{
    // Siblings are freed in a loop and children by recursion, so the recursion goes only as deep
    // as the nesting, which parsing holds to kJsonMaxDepth.
    while (node) {
        Json* next = node->nextSibling;
        Json_dispose(node->firstChild);
        std::free(node->stringValue);
        std::free(node->key);
        std::free(node);
        node = next;
    }
}

}  // namespace extension
}  // namespace engine
