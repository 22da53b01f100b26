#ifndef PUBLIC_TABLEFUNC_H
#define PUBLIC_TABLEFUNC_H

#include <array>
#include <cstdint>

// The 128-bit key of the shipped "public/" data files, as four 32-bit words.
typedef std::array<uint32_t, 4> TableCipherKey;

// Environment variable that overrides the key at run time: 32 hexadecimal digits, the key's
// 16 bytes in file order (each word is read little-endian from its four bytes).
extern const char* const kTableCipherKeyVariable;

// The key of the shipped data files: the environment variable when it is set and well formed,
// else the build's default. Never logged.
TableCipherKey tableCipherKey();

// Parses 32 hexadecimal digits into a key; false (key untouched) for anything else.
bool parseTableCipherKey(const char* hex, TableCipherKey& key);

// Corrected Block TEA over n 32-bit words: n > 1 enciphers n words, n < -1 deciphers -n words,
// -1 to 1 changes nothing. Returns 0.
int btea(uint32_t* words, int n, const uint32_t* key);

// Deciphers a shipped file in place with the table key: its whole 32-bit words, leaving 1 to 3
// trailing bytes, and files shorter than two words, as stored.
void decipherDataFile(unsigned char* data, unsigned long length);
// The inverse of decipherDataFile, for the tools that write such files.
void encipherDataFile(unsigned char* data, unsigned long length);

#endif
