/*
 * Tests the word-block cipher btea, the data-file wrappers around it and the way the table key is
 * chosen. btea enciphers a run of 32-bit words when given a positive count and deciphers them when
 * given the negated count. encipherDataFile and decipherDataFile apply it to a file's whole words
 * under tableCipherKey. That key comes from the variable named by kTableCipherKeyVariable when the
 * variable holds a well-formed key, and from the built-in key otherwise. KeyVariable sets or
 * clears that variable for a scope, so each test sees a known key and leaves the environment as it
 * was.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Public/TableFunc.h"

namespace {

// Packs hex byte pairs into words least significant byte first, so aabbccdd becomes 0xddccbbaa;
// the TableKey test shows that tableCipherKey reads its variable in the same order.
std::vector<uint32_t> wordsFromHex(const std::string& hex)
{
    std::vector<uint32_t> words(hex.size() / 8, 0);
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        const uint32_t byte = std::stoul(hex.substr(2 * i, 2), nullptr, 16);
        words[i / 4] |= byte << (8 * (i % 4));
    }
    return words;
}

// Sets the key variable for the scope and restores what was there.
class KeyVariable {
public:
    explicit KeyVariable(const char* value)
    {
        // The old value is copied into a string because the setenv that follows can overwrite the
        // string getenv points to.
        const char* old = std::getenv(kTableCipherKeyVariable);
        m_hadOld = old != nullptr;
        m_old = m_hadOld ? old : "";
        if (value != nullptr) {
            setenv(kTableCipherKeyVariable, value, 1);
        } else {
            unsetenv(kTableCipherKeyVariable);
        }
    }
    // Restores the saved value, or removes the variable if it was not set before.
    ~KeyVariable()
    {
        if (m_hadOld) {
            setenv(kTableCipherKeyVariable, m_old.c_str(), 1);
        } else {
            unsetenv(kTableCipherKeyVariable);
        }
    }

private:
    bool m_hadOld;
    std::string m_old;
};

struct Vector {
    const char* key;
    const char* plain;
    const char* cipher;
};

// Published test vectors of the corrected block cipher, as bytes in stored order.
const Vector kPublishedVectors[] = {
    {"00000000000000000000000000000000", "0000000000000000", "ab043705808c5d57"},
    {"0102040810204080fffefcf8f0e0c080", "0000000000000000", "d1e78be2c746728a"},
    {"9e3779b99b9773e9b979379e6b695156", "ffffffffffffffff", "67ed0ea8e8973fc5"},
    {"0102040810204080fffefcf8f0e0c080", "fffefcf8f0e0c080", "8c3707c01c7fccc4"},
};

}  // namespace

TEST(Xxtea, MatchesThePublishedVectorsBothWays)
{
    for (const Vector& vector : kPublishedVectors) {
        SCOPED_TRACE(vector.plain);
        const std::vector<uint32_t> key = wordsFromHex(vector.key);
        std::vector<uint32_t> words = wordsFromHex(vector.plain);
        // A count of 2 enciphers the two-word block in place, and -2 deciphers it.
        btea(words.data(), 2, key.data());
        EXPECT_EQ(wordsFromHex(vector.cipher), words);
        btea(words.data(), -2, key.data());
        EXPECT_EQ(wordsFromHex(vector.plain), words);
    }
}

TEST(Xxtea, DecipheringUndoesEncipheringForEveryBlockLength)
{
    // A fixed seed keeps the key and data the same on every run.
    std::mt19937 random(7);
    uint32_t key[4];
    for (uint32_t& word : key) {
        word = static_cast<uint32_t>(random());
    }
    for (int n : {2, 3, 5, 13, 52, 53, 1000}) {
        std::vector<uint32_t> original(n);
        for (uint32_t& word : original) {
            word = static_cast<uint32_t>(random());
        }
        std::vector<uint32_t> words = original;
        btea(words.data(), n, key);
        // Enciphering must change the words, so a btea that did nothing would fail here instead of
        // passing the round trip.
        EXPECT_NE(original, words) << n;
        btea(words.data(), -n, key);
        EXPECT_EQ(original, words) << n;
    }
}

TEST(Xxtea, BlocksOfFewerThanTwoWordsAreLeftAsTheyAre)
{
    const uint32_t key[4] = {1, 2, 3, 4};
    // Counts of -1, 0 and 1 leave the words untouched in either direction.
    for (int n : {-1, 0, 1}) {
        uint32_t words[2] = {0x11111111, 0x22222222};
        btea(words, n, key);
        EXPECT_EQ(0x11111111u, words[0]) << n;
        EXPECT_EQ(0x22222222u, words[1]) << n;
    }
}

TEST(DataFileCipher, WholeWordsAreDecipheredAndTrailingBytesLeftAsStored)
{
    KeyVariable key(nullptr);
    const std::string plain = "0123456789";  // two words and two trailing bytes
    std::string stored = plain;
    encipherDataFile(reinterpret_cast<unsigned char*>(&stored[0]), stored.size());
    EXPECT_NE(plain.substr(0, 8), stored.substr(0, 8));
    // Ten bytes hold two whole words, which are enciphered as one block, and the last two bytes
    // stay as they were.
    EXPECT_EQ("89", stored.substr(8));

    const TableCipherKey fileKey = tableCipherKey();
    uint32_t block[2];
    std::memcpy(block, plain.data(), 8);
    // Enciphering the first 8 bytes directly with the current key must give the bytes in the file,
    // so the file holds one two-word block under tableCipherKey.
    btea(block, 2, fileKey.data());
    EXPECT_EQ(0, std::memcmp(block, stored.data(), 8)) << "the file holds the block";

    decipherDataFile(reinterpret_cast<unsigned char*>(&stored[0]), stored.size());
    EXPECT_EQ(plain, stored);
}

TEST(DataFileCipher, FilesShorterThanTwoWordsAreLeftAsStored)
{
    // Under 8 bytes there are fewer than two whole words, so both directions leave the bytes
    // unchanged.
    for (const std::string plain : {"", "abc", "abcd", "abcdef", "abcdefg"}) {
        std::string bytes = plain;
        decipherDataFile(reinterpret_cast<unsigned char*>(&bytes[0]), bytes.size());
        EXPECT_EQ(plain, bytes);
        encipherDataFile(reinterpret_cast<unsigned char*>(&bytes[0]), bytes.size());
        EXPECT_EQ(plain, bytes);
    }
}

TEST(TableKey, TheVariableOverridesTheBuiltInKeyAndAMalformedOneIsIgnored)
{
    TableCipherKey builtIn;
    {
        KeyVariable unset(nullptr);
        // With the variable unset, tableCipherKey gives the built-in key.
        builtIn = tableCipherKey();
    }
    {
        KeyVariable key("000102030405060708090a0b0c0d0e0f");
        // Each group of 8 hex digits becomes one word, least significant byte first.
        EXPECT_EQ((TableCipherKey{0x03020100u, 0x07060504u, 0x0b0a0908u, 0x0f0e0d0cu}),
                  tableCipherKey());
    }
    // Values with no digits, too few or too many digits, or a non-hex digit all fall back to the
    // built-in key.
    for (const char* malformed : {"", "0001020304050607", "000102030405060708090a0b0c0d0e0g",
                                  "000102030405060708090a0b0c0d0e0f00"}) {
        KeyVariable key(malformed);
        EXPECT_EQ(builtIn, tableCipherKey()) << malformed;
    }
}

TEST(TableKey, TheKeyDecidesWhatAFileDeciphersTo)
{
    // These 21 bytes are five whole words, which are enciphered, and one trailing byte, which is
    // left as stored.
    const std::string plain = "int\tstring\r\nid\tname\r\n";
    std::string stored = plain;
    {
        KeyVariable key("00112233445566778899aabbccddeeff");
        encipherDataFile(reinterpret_cast<unsigned char*>(&stored[0]), stored.size());
    }
    std::string withOtherKey = stored;
    {
        KeyVariable key("ffeeddccbbaa99887766554433221100");
        decipherDataFile(reinterpret_cast<unsigned char*>(&withOtherKey[0]), withOtherKey.size());
    }
    // Each call reads the variable at that moment, so deciphering under a different key does not
    // give the text back.
    EXPECT_NE(plain, withOtherKey);
    {
        KeyVariable key("00112233445566778899aabbccddeeff");
        decipherDataFile(reinterpret_cast<unsigned char*>(&stored[0]), stored.size());
    }
    EXPECT_EQ(plain, stored);
}
