/*
 * Decodes base64 using a 256-entry digit table built on first use from the standard alphabet. The
 * decoder gathers six bits per digit and writes three bytes for every four digits. It skips bytes
 * outside the alphabet and stops at the first '='. base64Decode allocates a buffer large enough
 * for the worst case and frees it again when the decoder counted an error.
 */
#include "engine/support/base64.h"

#include <cstddef>
#include <cstdlib>

namespace engine {

// Defined outside the anonymous namespace because the header declares it extern.
const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

namespace {

constexpr int kNotADigit = -1;

struct DigitTable {
    int values[256];

    DigitTable()
    {
        for (int& value : values) {
            // Every byte starts as not a digit, so the decoder skips all bytes outside the
            // alphabet; '=' is caught before any lookup.
            value = kNotADigit;
        }
        for (int digit = 0; digit < 64; ++digit) {
            values[static_cast<unsigned char>(alphabet[digit])] = digit;
        }
    }
};

int digitValue(unsigned char byte)
{
    // A function-local static, so the table is built once, on the first call.
    static const DigitTable table;
    return table.values[byte];
}

}  // namespace

int _base64Decode(const unsigned char* input, unsigned int inputLength, unsigned char* output,
                  unsigned int* outputLength)
{
    unsigned int written = 0;
    unsigned int pending = 0;
    unsigned int digits = 0;
    int errors = 0;
    for (unsigned int i = 0; i < inputLength; ++i) {
        if (input[i] == '=') {
            // Two pending digits carry one byte, three carry two; one alone is malformed.
            if (digits == 1) {
                ++errors;
            } else if (digits == 2) {
                // Two digits hold 12 bits, and the top 8 form the byte. Example: two digits of
                // value 16 give pending 16 << 6 | 16 = 1040, and 1040 >> 4 = 65.
                output[written++] = static_cast<unsigned char>(pending >> 4);
            } else if (digits == 3) {
                // Three digits hold 18 bits; the two bytes are bits 17..10 and 9..2, and the
                // lowest two bits are dropped.
                output[written++] = static_cast<unsigned char>(pending >> 10);
                output[written++] = static_cast<unsigned char>(pending >> 2);
            }
            // Whatever follows the first '=' is ignored, digits included.
            break;
        }
        const int value = digitValue(input[i]);
        if (value == kNotADigit) {
            continue;
        }
        pending = (pending << 6) | static_cast<unsigned int>(value);
        if (++digits == 4) {
            output[written++] = static_cast<unsigned char>(pending >> 16);
            output[written++] = static_cast<unsigned char>(pending >> 8);
            output[written++] = static_cast<unsigned char>(pending);
            pending = 0;
            digits = 0;
        }
    }
    *outputLength = written;
    return errors;
}

// The buffer holds inLength * 3 / 4 + 1 bytes, for example 4 bytes for 5 input bytes. A result of
// 0 comes from a failed allocation, a decoding error, or input with no complete group; only in the
// last case is *out still set and left for the caller to free.
int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char** out)
{
    // Integer arithmetic: a float loses low digits of large lengths and under-allocates.
    const size_t capacity = static_cast<size_t>(inLength) * 3 / 4 + 1;
    *out = static_cast<unsigned char*>(std::malloc(capacity));
    if (!*out) {
        return 0;
    }
    unsigned int outLength = 0;
    if (_base64Decode(in, inLength, *out, &outLength) > 0) {
        std::free(*out);
        *out = nullptr;
        return 0;
    }
    return static_cast<int>(outLength);
}

}  // namespace engine
