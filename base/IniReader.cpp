/*
 * Keeps a copy of an INI text and answers key lookups within a named section. A lookup first finds
 * the section's header by scanning line starts case-insensitively, then stores the name with the
 * bounds of its content. Later lookups of the same section reuse those bounds, and keys are
 * searched only inside them. LoadFromMemory must come first, and it clears the cached section so
 * bounds never outlive their text.
 */
#include "base/IniReader.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "base/Utility.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsBreak(char c)
{
    return c == '\n' || c == '\r';
}

}  // namespace

IniReader::IniReader()
    : m_nSourceState(0),
      m_nLength(0),
      m_szText(),
      m_szSection(),
      m_nContentStart(0),
      m_nContentEnd(0)
{
}

IniReader::~IniReader()
{
    IniCloseFile();
}

int IniReader::LoadFromMemory(const char* text, int length)
{
    // Every field is reset before the checks, so a refused load leaves the reader unloaded, with
    // no text and no cached section.
    m_nSourceState = 0;
    m_nLength = 0;
    m_szSection[0] = '\0';
    m_nContentStart = 0;
    m_nContentEnd = 0;
    if (length > kTextSize) {
        return LOAD_TOO_LONG;
    }
    if (length < 0 || (text == nullptr && length > 0)) {
        return LOAD_BAD_ARGUMENT;
    }
    if (length > 0) {
        std::memcpy(m_szText, text, length);
    }
    // The text ends at its first NUL, as a value does.
    m_nLength = static_cast<int>(strnlen(m_szText, length));
    m_nSourceState = 1;
    return LOAD_OK;
}

// The scanning helpers here stop at end and return end when the text runs out first.
int IniReader::SkipBlanksAndBreaks(int position, int end) const
{
    while (position < end && (IsBlank(m_szText[position]) || IsBreak(m_szText[position]))) {
        ++position;
    }
    return position;
}

int IniReader::SkipBlanks(int position, int end) const
{
    while (position < end && IsBlank(m_szText[position])) {
        ++position;
    }
    return position;
}

int IniReader::LineEnd(int position, int end) const
{
    while (position < end && !IsBreak(m_szText[position])) {
        ++position;
    }
    return position;
}

// The position of the "]" of a header at position that names the section, or -1.
int IniReader::MatchHeader(int position, const char* section) const
{
    // Blanks may follow the opening bracket and precede the closing one: section audio matches "[
    // Audio ]" but not "[AudioX]", where X stands where ']' is expected.
    int nameStart = SkipBlanks(position + 1, m_nLength);
    int nameLength = static_cast<int>(std::strlen(section));
    // The length check keeps the comparison inside the text.
    if (nameLength > m_nLength - nameStart ||
        strncasecmp(m_szText + nameStart, section, nameLength) != 0) {
        return -1;
    }
    int close = SkipBlanks(nameStart + nameLength, m_nLength);
    return close < m_nLength && m_szText[close] == ']' ? close : -1;
}

bool IniReader::MatchesCachedSection(const char* section) const
{
    return m_szSection[0] != '\0' && strcasecmp(m_szSection, section) == 0;
}

int IniReader::IniSearchSection(const char* section)
{
    if (!IsLoaded() || section == nullptr || section[0] == '\0') {
        return 0;
    }
    if (MatchesCachedSection(section)) {
        return 1;
    }
    int position = 0;
    // Only a '[' that is the first non-blank character of a line starts a header; any other line
    // is skipped whole.
    while ((position = SkipBlanksAndBreaks(position, m_nLength)) < m_nLength) {
        if (m_szText[position] == '[') {
            int close = MatchHeader(position, section);
            if (close >= 0) {
                // Names too long for the cache are searched again each time.
                bool cacheable = std::strlen(section) < sizeof(m_szSection);
                // An empty name makes the next cache check fail, while the content bounds set
                // below still serve this lookup.
                std::strcpy(m_szSection, cacheable ? section : "");
                m_nContentStart = IniSearchContentStart(close);
                m_nContentEnd = IniSearchContentEnd(m_nContentStart);
                return 1;
            }
        }
        position = LineEnd(position, m_nLength);
    }
    return 0;
}

int IniReader::IniSearchContentStart(long headerEnd)
{
    if (headerEnd < 0 || headerEnd > m_nLength) {
        return m_nLength;
    }
    int position = LineEnd(static_cast<int>(headerEnd), m_nLength);
    // A CRLF pair counts as one break; a header on the text's last line gives empty content.
    if (position + 1 < m_nLength && m_szText[position] == '\r' && m_szText[position + 1] == '\n') {
        return position + 2;
    }
    return position < m_nLength ? position + 1 : position;
}

int IniReader::IniSearchContentEnd(long contentStart)
{
    if (contentStart < 0 || contentStart > m_nLength) {
        return m_nLength;
    }
    int start = static_cast<int>(contentStart);
    // The content ends before the next header line or at the text's end, with trailing blanks and
    // breaks trimmed; an empty section has start equal to end, which IniGetString refuses.
    int nextHeader = m_nLength;
    int position = start;
    while ((position = SkipBlanksAndBreaks(position, m_nLength)) < m_nLength) {
        if (m_szText[position] == '[') {
            nextHeader = position;
            break;
        }
        position = LineEnd(position, m_nLength);
    }
    int end = nextHeader;
    while (end > start && (IsBreak(m_szText[end - 1]) || IsBlank(m_szText[end - 1]))) {
        --end;
    }
    return end;
}

bool IniReader::FindValue(const char* key, int& valueStart, int& valueEnd) const
{
    int keyLength = static_cast<int>(std::strlen(key));
    int end = m_nContentEnd;
    int position = m_nContentStart;
    while ((position = SkipBlanksAndBreaks(position, end)) < end) {
        // Lines starting with '#' are skipped, and the key must be followed, after blanks, by '=':
        // key vol does not match volume=3.
        if (m_szText[position] != '#' && keyLength <= end - position &&
            strncasecmp(m_szText + position, key, keyLength) == 0) {
            int equals = SkipBlanks(position + keyLength, end);
            if (equals < end && m_szText[equals] == '=') {
                // The value is trimmed of blanks on both sides and ends with its line: "  Rate =
                // 80  " gives 80.
                valueStart = SkipBlanks(equals + 1, end);
                valueEnd = LineEnd(valueStart, end);
                while (valueEnd > valueStart && IsBlank(m_szText[valueEnd - 1])) {
                    --valueEnd;
                }
                return true;
            }
        }
        position = LineEnd(position, end);
    }
    return false;
}

int IniReader::IniGetString(const char* section, const char* key, char* out, int outSize)
{
    if (key == nullptr || key[0] == '\0' || out == nullptr || outSize <= 0) {
        return 0;
    }
    if (!IniSearchSection(section) || m_nContentStart >= m_nContentEnd) {
        return 0;
    }
    int valueStart = 0;
    int valueEnd = 0;
    if (!FindValue(key, valueStart, valueEnd)) {
        return 0;
    }
    int length = valueEnd - valueStart;
    // A value longer than the buffer is cut to fit and still counts as found.
    if (length > outSize - 1) {
        length = outSize - 1;
    }
    std::memcpy(out, m_szText + valueStart, length);
    out[length] = '\0';
    return 1;
}

int IniReader::IniGetInteger(const char* section, const char* key, int defaultValue)
{
    char value[kNumberSize];
    // A missing key gives the default; a found one is read from at most kNumberSize - 1
    // characters.
    if (!IniGetString(section, key, value, sizeof(value))) {
        return defaultValue;
    }
    return ParseInteger(value);
}

double IniReader::IniGetDouble(const char* section, const char* key, double defaultValue)
{
    char value[kNumberSize];
    if (!IniGetString(section, key, value, sizeof(value))) {
        return defaultValue;
    }
    // strtod reads only the leading number, so a value that does not start with one gives 0.0
    // rather than the default.
    return std::strtod(value, nullptr);
}

int IniReader::IniCloseFile()
{
    // Nothing is held open, so closing only reports success; the destructor calls it.
    return 1;
}
