/*
 * Converts UTF-8 text to 16-bit strings in two passes. cc_utf8_strlen counts characters, taking
 * each sequence's length from its lead byte alone. cc_utf8_to_utf16 then allocates that many
 * values plus a terminator and decodes sequence by sequence with the same length rule, so both
 * passes step over the same bytes. The remaining functions measure, trim, search and copy 16-bit
 * strings.
 */
#include "engine/support/ccUTF8.h"

#include <cstddef>

namespace engine {

namespace {

const unsigned short kUndecodable = 0xFFFF;

// Sequence length of a lead byte; bytes that cannot lead a sequence count as one byte.
int sequenceLength(unsigned char lead)
{
    // Continuation bytes 0x80..0xBF and the bytes 0xFE and 0xFF each step a single byte. Example:
    // 0xE4 gives 3.
    if (lead < 0xC0 || lead >= 0xFE) {
        return 1;
    }
    if (lead < 0xE0) {
        return 2;
    }
    if (lead < 0xF0) {
        return 3;
    }
    if (lead < 0xF8) {
        return 4;
    }
    if (lead < 0xFC) {
        return 5;
    }
    return 6;
}

// Payload bits of a lead byte of a multi-byte sequence.
unsigned int leadPayloadMask(int length)
{
    // Example: length 3 gives 0xFF >> 4 = 0x0F, the four payload bits of a 1110xxxx lead byte.
    return 0xFFu >> (length + 1);
}

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

bool decodesToNothing(unsigned char lead)
{
    return (lead >= 0x80 && lead < 0xC0) || lead >= 0xFE;
}

// Decodes the character whose lead byte is at text; the terminating zero is never passed
// because it is not a continuation byte.
unsigned short decodeOne(const unsigned char* text)
{
    const unsigned char lead = text[0];
    if (lead < 0x80) {
        return lead;
    }
    if (decodesToNothing(lead)) {
        return kUndecodable;
    }
    const int length = sequenceLength(lead);
    // Example: E4 B8 AD starts with 0x4, becomes 0x4 << 6 | 0x38 = 0x138, and then 0x138 << 6 |
    // 0x2D = 0x4E2D.
    unsigned int value = lead & leadPayloadMask(length);
    for (int k = 1; k < length; ++k) {
        if (!isContinuation(text[k])) {
            return kUndecodable;
        }
        value = (value << 6) | (text[k] & 0x3Fu);
    }
    // Sequences of four or more bytes keep only the low 16 bits: F0 9F 98 80 builds 0x1F600 and
    // stores 0xF600.
    return static_cast<unsigned short>(value & 0xFFFF);
}

// Whether the zero byte ends the text inside the sequence starting at text.
bool cutByTerminator(const unsigned char* text, int length)
{
    for (int k = 1; k < length; ++k) {
        if (text[k] == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

int cc_wcslen(const unsigned short* str)
{
    int length = 0;
    while (str[length] != 0) {
        ++length;
    }
    return length;
}

long cc_utf8_strlen(const char* p, int max)
{
    if (p == nullptr) {
        return 0;
    }
    const unsigned char* text = reinterpret_cast<const unsigned char*>(p);
    // A limit of 0 counts nothing; a negative one reads until the terminator.
    const bool limited = max >= 0;
    const size_t limit = limited ? static_cast<size_t>(max) : 0;
    long count = 0;
    size_t pos = 0;
    while ((!limited || pos < limit) && text[pos] != 0) {
        const int length = sequenceLength(text[pos]);
        // A sequence that would run past the limit is not counted. Example: limit 4 over 'a' E4 B8
        // AD E4 counts 'a' and the three-byte character, which ends exactly at byte 4, giving 2.
        if (limited && pos + length > limit) {
            break;
        }
        ++count;
        // A sequence cut short by the terminator still counts as one character and ends the count.
        // The decoder then meets the zero as a non-continuation byte and stores 0xFFFF without
        // reading past it.
        if (cutByTerminator(text + pos, length)) {
            break;
        }
        pos += length;
    }
    return count;
}

unsigned short* cc_utf8_to_utf16(const char* str_old, int length, int* rUtf16Size)
{
    // A null string gives a count of 0 and a result holding only the terminator; text is never
    // dereferenced.
    const long count = cc_utf8_strlen(str_old, length);
    unsigned short* result = new unsigned short[count + 1];
    const unsigned char* text = reinterpret_cast<const unsigned char*>(str_old);
    size_t pos = 0;
    for (long i = 0; i < count; ++i) {
        result[i] = decodeOne(text + pos);
        // The same step that cc_utf8_strlen took, so pos stays in line with the counted
        // characters.
        pos += sequenceLength(text[pos]);
    }
    result[count] = 0;
    if (rUtf16Size != nullptr) {
        *rUtf16Size = static_cast<int>(count);
    }
    return result;
}

bool isspace_unicode(unsigned short ch)
{
    // The code points of Unicode's White_Space property, all of which fit in 16 bits.
    return (ch >= 0x0009 && ch <= 0x000D) || ch == 0x0020 || ch == 0x0085 || ch == 0x00A0 ||
           ch == 0x1680 || (ch >= 0x2000 && ch <= 0x200A) || ch == 0x2028 || ch == 0x2029 ||
           ch == 0x202F || ch == 0x205F || ch == 0x3000;
}

void cc_utf8_trim_ws(std::vector<unsigned short>* str)
{
    while (!str->empty() && isspace_unicode(str->back())) {
        str->pop_back();
    }
}

// The vector is taken by value, so every call copies it.
int cc_utf8_find_last_not_char(std::vector<unsigned short> str, unsigned short c)
{
    for (int i = static_cast<int>(str.size()) - 1; i >= 0; --i) {
        if (str[i] != c) {
            return i;
        }
    }
    return -1;
}

std::vector<unsigned short> cc_utf16_vec_from_utf16_str(const unsigned short* str)
{
    return std::vector<unsigned short>(str, str + cc_wcslen(str));
}

}  // namespace engine
