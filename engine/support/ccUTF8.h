#ifndef ENGINE_SUPPORT_CCUTF8_H
#define ENGINE_SUPPORT_CCUTF8_H

#include <vector>

namespace engine {

// 16-bit strings hold one unsigned 16-bit value per character, without surrogate pairs: code
// points above 0xFFFF keep only their low 16 bits. Decoding never fails: what cannot be decoded
// becomes 0xFFFF.

// The number of values before the first 0.
int cc_wcslen(const unsigned short* str);

// The number of characters of a UTF-8 text. A negative limit reads to the terminating zero; a
// positive one counts only the characters whose bytes all lie within the first limit bytes.
long cc_utf8_strlen(const char* p, int max);

// A new zero-terminated 16-bit string, freed by the caller with delete[]; the character count
// goes to rUtf16Size when that is not null.
unsigned short* cc_utf8_to_utf16(const char* str_old, int length = -1, int* rUtf16Size = nullptr);

bool isspace_unicode(unsigned short ch);

// Removes the trailing run of whitespace, if any.
void cc_utf8_trim_ws(std::vector<unsigned short>* str);

// The index of the last value other than c, or -1.
int cc_utf8_find_last_not_char(std::vector<unsigned short> str, unsigned short c);

std::vector<unsigned short> cc_utf16_vec_from_utf16_str(const unsigned short* str);

}  // namespace engine

#endif  // ENGINE_SUPPORT_CCUTF8_H
