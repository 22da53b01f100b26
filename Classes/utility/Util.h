#ifndef CLASSES_UTILITY_UTIL_H
#define CLASSES_UTILITY_UTIL_H

#include <string>
#include <vector>

namespace engine {
class CCString;
}

// Appends the pieces of text between the (non-overlapping) occurrences of separator, dropping
// empty ones unless keepEmpty; a text without the separator is one piece. Returns the number of
// separators found (0 for an empty text or separator, which append nothing).
int SplitString(const std::string& text, const std::string& separator,
                std::vector<std::string>& pieces, bool keepEmpty);

// Converts sourceLength bytes from the character set `from` to `to` into output, which is zeroed
// first. Returns the position after the last byte written, or null when the converter cannot be
// opened or the conversion stops (invalid input or a full buffer); what was converted up to that
// point stays in output.
const char* code_convert(const char* from, const char* to, const char* source,
                         unsigned long sourceLength, char* output, unsigned long outputLength);

// GBK to UTF-8 through code_convert; null for a null source.
const char* FromGBKToUTF8(const char* source, int sourceLength, char* output, int outputLength);

// A short duration: "59S", "1M 1S", "2M", "1H 1M", "2H", "1d 0H"; autoreleased.
engine::CCString* createQvTimeStringFromSecond(int seconds);

// "+5" for 5, "" for 0; the text lives until the end of the frame.
const char* toEnhancedAttribStr(int value);
// "+1.50" for 1.5, "" below 0.0001; the text lives until the end of the frame.
const char* toEnhancedAttribStr(float value);

// Adds the frames of the hero sheet "hero_ios/" + folder + name + ".plist" to the sprite-frame
// cache. A name with a dot in it is taken to end in a three-letter extension, which is dropped
// ("h_1001.png" in "role/" loads hero_ios/role/h_1001.plist). A missing sheet is reported by the
// cache and leaves it as it was.
void LoadHeroAssets(const char* name, const char* folder);

#endif
