/*
 * Enciphers and deciphers the shipped data files in place with Block TEA. transformFile packs the
 * bytes into little-endian words, runs btea, whose sign of the word count picks encipherWords or
 * decipherWords, and writes the words back. Every call fetches the key afresh through
 * tableCipherKey, which prefers the environment variable to the build's default.
 */
#include "Public/TableFunc.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "base/Utility.h"

const char* const kTableCipherKeyVariable = "RAVLIN_TABLE_KEY";

namespace {

// The key the shipped files are enciphered with: a build setting (RAVLIN_TABLE_KEY).
#ifndef RAVLIN_TABLE_KEY_DEFAULT
#error "RAVLIN_TABLE_KEY_DEFAULT must name the data-file key (set by the build)"
#endif
const char* const kDefaultKeyHex = RAVLIN_TABLE_KEY_DEFAULT;

// Added to sum once per round; deciphering starts from rounds times it and subtracts it round by
// round.
const uint32_t kDelta = 0x9E3779B9u;

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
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

// Both directions pick the key word by (p & 3) ^ e, so each must reach a word with the same p and
// e as the other.
uint32_t mix(uint32_t sum, uint32_t y, uint32_t z, int p, uint32_t e, const uint32_t* key)
{
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

void encipherWords(uint32_t* v, int n, const uint32_t* key)
{
    // Fewer words get more rounds: 2 words take 32, 4 words take 19, 53 or more take 6.
    int rounds = 6 + 52 / n;
    uint32_t sum = 0;
    uint32_t z = v[n - 1];
    while (rounds-- > 0) {
        sum += kDelta;
        const uint32_t e = (sum >> 2) & 3;
        int p = 0;
        for (; p < n - 1; ++p) {
            const uint32_t y = v[p + 1];
            z = v[p] += mix(sum, y, z, p, e, key);
        }
        const uint32_t y = v[0];
        z = v[n - 1] += mix(sum, y, z, p, e, key);
    }
}

void decipherWords(uint32_t* v, int n, const uint32_t* key)
{
    int rounds = 6 + 52 / n;
    // The sum the last enciphering round ended on, modulo 2^32.
    uint32_t sum = static_cast<uint32_t>(rounds) * kDelta;
    uint32_t y = v[0];
    while (rounds-- > 0) {
        const uint32_t e = (sum >> 2) & 3;
        int p = n - 1;
        // Undoes the words in reverse order, v[n-1] down to v[1], then v[0].
        for (; p > 0; --p) {
            const uint32_t z = v[p - 1];
            y = v[p] -= mix(sum, y, z, p, e, key);
        }
        const uint32_t z = v[n - 1];
        y = v[0] -= mix(sum, y, z, p, e, key);
        sum -= kDelta;
    }
}

// The files are little-endian words; the routine works on host words.
void transformFile(unsigned char* data, unsigned long length, bool encipher)
{
    const unsigned long words = length / 4;
    // Two words is btea's minimum, and the count must fit its signed int. Trailing bytes stay as
    // stored: 11 bytes give 2 words and 3 untouched bytes.
    if (data == nullptr || words < 2 ||
        words > static_cast<unsigned long>(std::numeric_limits<int>::max())) {
        return;
    }
    std::vector<uint32_t> block(words);
    for (unsigned long i = 0; i < words; ++i) {
        const unsigned char* b = data + 4 * i;
        block[i] = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    }
    const TableCipherKey key = tableCipherKey();
    const int n = static_cast<int>(words);
    btea(block.data(), encipher ? n : -n, key.data());
    for (unsigned long i = 0; i < words; ++i) {
        for (int byte = 0; byte < 4; ++byte) {
            data[4 * i + byte] = static_cast<unsigned char>(block[i] >> (8 * byte));
        }
    }
}

}  // namespace

bool parseTableCipherKey(const char* hex, TableCipherKey& key)
{
    if (hex == nullptr || std::strlen(hex) != 32) {
        return false;
    }
    TableCipherKey parsed = {};
    for (int i = 0; i < 16; ++i) {
        const int high = hexDigit(hex[2 * i]);
        const int low = hexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        // Digit pair i is byte i, placed little-endian: pair 5 lands in word 1, bits 8 to 15.
        parsed[i / 4] |= static_cast<uint32_t>(high * 16 + low) << (8 * (i % 4));
    }
    // Only a fully valid string changes the caller's key.
    key = parsed;
    return true;
}

TableCipherKey tableCipherKey()
{
    TableCipherKey key = {};
    const char* overridden = std::getenv(kTableCipherKeyVariable);
    if (overridden != nullptr) {
        if (parseTableCipherKey(overridden, key)) {
            return key;
        }
        SDK_Log("%s is not 32 hexadecimal digits; the built-in key is used",
                kTableCipherKeyVariable);
    }
    // Also reached when the override is malformed, so a bad variable falls back to the build's key
    // after one log line.
    if (!parseTableCipherKey(kDefaultKeyHex, key)) {
        SDK_Log("the built-in table key is not 32 hexadecimal digits");
    }
    return key;
}

int btea(uint32_t* words, int n, const uint32_t* key)
{
    if (n > 1) {
        encipherWords(words, n, key);
    } else if (n < -1) {
        decipherWords(words, -n, key);
    }
    return 0;
}

void decipherDataFile(unsigned char* data, unsigned long length)
{
    transformFile(data, length, false);
}

void encipherDataFile(unsigned char* data, unsigned long length)
{
    transformFile(data, length, true);
}
