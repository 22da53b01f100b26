#ifndef ENGINE_COCOA_CCSTRING_H
#define ENGINE_COCOA_CCSTRING_H

#include <cstdarg>
#include <string>

#include "engine/cocoa/CCObject.h"

namespace engine {

// A reference-counted byte string, normally UTF-8.
class CCString : public CCObject {
public:
    CCString();
    CCString(const char* str);
    CCString(const std::string& str);
    CCString(const CCString& other);
    ~CCString() override;

    static CCString* create(const std::string& str);
    // Formatted text is cut at kMaxFormattedLength characters. The format must be a literal:
    // the compiler checks it against the arguments.
    static CCString* createWithFormat(const char* format, ...)
        __attribute__((format(printf, 1, 2)));
    // The text ends at the first zero byte; null for null bytes.
    static CCString* createWithData(const unsigned char* data, unsigned long length);
    // The whole file through the search paths; null when it cannot be read.
    static CCString* createWithContentsOfFile(const char* fileName);

    bool initWithFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // False, with the text unchanged, when the work buffer cannot be allocated.
    bool initWithFormatAndValist(const char* format, va_list args)
        __attribute__((format(printf, 2, 0)));

    const char* getCString() const;
    unsigned int length() const;

    // The number readers treat text that is not a number as 0 and ignore trailing characters;
    // intValue clamps to the int range (ccParseDecimalInt).
    int intValue() const;
    float floatValue() const;
    double doubleValue() const;
    // False only for the empty text, "0" and "false".
    bool boolValue() const;

    bool isEqual(const CCObject* pObject) override;
    CCObject* copyWithZone(CCZone* pZone) override;
    void acceptVisitor(CCDataVisitor& visitor) override;

    static constexpr unsigned int kMaxFormattedLength = 102399;

    std::string text;
};

// The leading decimal integer of the text (after blanks and a sign) as the C library reads it,
// but clamped to the int range instead of wrapping; 0 when there are no digits. Every number read
// from content goes through it, so that "4294967297" cannot turn into 1.
int ccParseDecimalInt(const char* text);

}  // namespace engine

#endif
