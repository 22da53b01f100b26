/*
 * Small helpers shared by the base code: a formatted one-line log through the engine, a bounded
 * random integer, splitting a string on a separator, and integer parsing that picks hexadecimal or
 * decimal by prefix.
 */
#include "base/Utility.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "engine/cocoa/CCString.h"
#include "engine/platform/CCCommon.h"

namespace {

const int kSdkLogBufferSize = 1024;

}  // namespace

void SDK_Log(const char* format, ...)
{
    // vsnprintf cuts a longer message to 1023 bytes plus the NUL.
    char buffer[kSdkLogBufferSize] = {};
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    engine::ccLogLine(buffer);
}

int RangeRandom(int low, int high)
{
    // Masking to 15 bits gives 0 to 32767 whatever RAND_MAX is, so the fraction stays below 1:
    // with low 0 and high 10 the largest result is 9.
    double fraction = (std::rand() & 0x7FFF) / 32768.0;
    // The span is taken in double precision so that extreme bounds cannot overflow.
    double span = static_cast<double>(high) - static_cast<double>(low);
    return static_cast<int>(low + static_cast<long long>(span * fraction));
}

int StringToSubStrings(const std::string& text, const std::string& separator,
                       std::vector<std::string>& pieces)
{
    // An empty separator is found at every position and would never move the search on, so the
    // whole text becomes one piece.
    if (separator.empty()) {
        if (!text.empty()) {
            pieces.push_back(text);
        }
        return 1;
    }
    std::string::size_type start = 0;
    std::string::size_type found;
    while ((found = text.find(separator, start)) != std::string::npos) {
        pieces.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    if (start < text.size()) {
        pieces.push_back(text.substr(start));
    }
    return 1;
}

int ParseDecimalInt(const char* text)
{
    return engine::ccParseDecimalInt(text);
}

int ParseHexInt(const char* text)
{
    unsigned long long value = std::strtoull(text, nullptr, 16);
    // Only the low 32 bits are kept: "0x1FFFFFFFF" gives 0xFFFFFFFF, which becomes -1 as an int.
    return static_cast<int>(static_cast<unsigned int>(value & 0xFFFFFFFFull));
}

int ParseInteger(const char* text)
{
    const bool hex = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    return hex ? ParseHexInt(text) : ParseDecimalInt(text);
}
