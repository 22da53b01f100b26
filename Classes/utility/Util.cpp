/*
 * Small shared helpers: splitting strings, converting between character sets through iconv,
 * formatting durations and attribute bonuses as display text, and loading a hero's sprite sheet
 * into the frame cache. FromGBKToUTF8 is a checked front to code_convert, which opens, runs and
 * closes a fresh converter on every call. The helpers that return const char* point into strings
 * made by createWithFormat, not into storage of their own.
 */
#include "Classes/utility/Util.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/Utility.h"
#include "engine/cocoa/CCString.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"

int SplitString(const std::string& text, const std::string& separator,
                std::vector<std::string>& pieces, bool keepEmpty)
{
    if (text.empty() || separator.empty()) {
        return 0;
    }
    int found = 0;
    std::string::size_type start = 0;
    for (std::string::size_type at = text.find(separator); at != std::string::npos;
         at = text.find(separator, start)) {
        if (keepEmpty || at > start) {
            pieces.push_back(text.substr(start, at - start));
        }
        // Each search starts after the previous separator, so matches never overlap. For example,
        // "aaa" split by "aa" finds one separator and leaves "a", preceded by "" when keepEmpty is
        // set.
        start = at + separator.size();
        ++found;
    }
    // This adds the part after the last separator, or the whole text when none was found. For
    // example, "a,,b" split by "," gives a and b, or a, "" and b with keepEmpty, and returns 2
    // either way.
    if (keepEmpty || start < text.size()) {
        pieces.push_back(text.substr(start));
    }
    return found;
}

const char* code_convert(const char* from, const char* to, const char* source,
                         unsigned long sourceLength, char* output, unsigned long outputLength)
{
    // iconv wants writable input.
    std::vector<char> input(source, source + sourceLength);
    // The appended zero is not counted in inLeft, so it is never converted.
    input.push_back('\0');
    // Zeroing output first leaves the converted bytes terminated whenever they do not fill the
    // whole buffer.
    std::memset(output, 0, outputLength);
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        std::perror("iconv_open");
        return nullptr;
    }
    char* in = input.data();
    size_t inLeft = sourceLength;
    char* out = output;
    size_t outLeft = outputLength;
    const size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    // errno is saved before iconv_close, which may overwrite it.
    const int error = errno;
    iconv_close(converter);
    if (result == static_cast<size_t>(-1)) {
        std::fprintf(stderr, "iconv: %s\n", std::strerror(error));
        return nullptr;
    }
    return out;
}

const char* FromGBKToUTF8(const char* source, int sourceLength, char* output, int outputLength)
{
    // Negative lengths are refused before the casts below would turn them into huge unsigned
    // counts.
    if (source == nullptr || sourceLength < 0 || outputLength < 0) {
        return nullptr;
    }
    return code_convert("GBK", "utf-8", source, static_cast<unsigned long>(sourceLength), output,
                        static_cast<unsigned long>(outputLength));
}

engine::CCString* createQvTimeStringFromSecond(int seconds)
{
    // Hours and minutes are counted within the day and within the hour. For example, 3661 gives 1
    // hour, 1 minute and 1 second and prints "1H 1M"; once a duration reaches an hour, its seconds
    // are dropped.
    const int hours = seconds % 86400 / 3600;
    const int minutes = seconds % 86400 % 3600 / 60;
    const int rest = seconds % 60;
    if (seconds < 60) {
        return engine::CCString::createWithFormat("%dS", rest);
    }
    if (seconds < 3600) {
        return rest != 0 ? engine::CCString::createWithFormat("%dM %dS", minutes, rest)
                         : engine::CCString::createWithFormat("%dM", minutes);
    }
    if (seconds < 86400) {
        return minutes != 0 ? engine::CCString::createWithFormat("%dH %dM", hours, minutes)
                            : engine::CCString::createWithFormat("%dH", hours);
    }
    // From one day up, only days and hours show: 90061 prints "1d 1H".
    return engine::CCString::createWithFormat("%dd %dH", seconds / 86400, hours);
}

const char* toEnhancedAttribStr(int value)
{
    if (value == 0) {
        return "";
    }
    return engine::CCString::createWithFormat("+%d", value)->getCString();
}

const char* toEnhancedAttribStr(float value)
{
    // Zero, every negative value and every value below 0.0001 give "".
    if (static_cast<double>(value) < 0.0001) {
        return "";
    }
    return engine::CCString::createWithFormat("+%.2f", value)->getCString();
}

void LoadHeroAssets(const char* name, const char* folder)
{
    if (name == nullptr) {
        SDK_Log("LoadHeroAssets: no sheet name, nothing loaded");
        return;
    }
    std::string stem(name);
    // Drops the last four characters, so "h_1001.png" becomes "h_1001". A null folder adds nothing
    // to the path.
    if (stem.find('.') != std::string::npos) {
        // A name shorter than its supposed extension keeps nothing rather than reading before it.
        stem.erase(stem.size() >= 4 ? stem.size() - 4 : 0);
    }
    const std::string plist =
        std::string("hero_ios/") + (folder != nullptr ? folder : "") + stem + ".plist";
    engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(plist.c_str());
}
