/*
 * Implements CCString as a CCObject around a std::string. Its factories build one from a format, a
 * byte buffer or a file's contents, and its conversions turn the text into numbers or a boolean.
 * Each create result is autoreleased, while copyWithZone returns a new string the caller owns.
 * Integer conversion goes through ccParseDecimalInt, which clamps to the int range.
 */
#include "engine/cocoa/CCString.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/cocoa/CCDataVisitor.h"
#include "engine/platform/CCFileUtils.h"

namespace engine {

CCString::CCString() {}

CCString::CCString(const char* str) : text(str != nullptr ? str : "") {}

CCString::CCString(const std::string& str) : text(str) {}

CCString::CCString(const CCString& other) : CCObject(other), text(other.text) {}

CCString::~CCString()
{
    text.clear();
}

CCString* CCString::create(const std::string& str)
{
    CCString* string = new CCString(str);
    string->autorelease();
    return string;
}

CCString* CCString::createWithFormat(const char* format, ...)
{
    // Starts from an autoreleased empty string, so a caller still gets an object with empty text
    // if formatting cannot allocate its buffer.
    CCString* string = create("");
    va_list args;
    va_start(args, format);
    string->initWithFormatAndValist(format, args);
    va_end(args);
    return string;
}

CCString* CCString::createWithData(const unsigned char* data, unsigned long length)
{
    if (data == nullptr) {
        return nullptr;
    }
    // One extra byte holds the terminator that data may lack; the text stops at the first zero
    // byte inside data.
    char* terminated = static_cast<char*>(std::malloc(length + 1));
    if (terminated == nullptr) {
        return nullptr;
    }
    std::memcpy(terminated, data, length);
    terminated[length] = '\0';
    CCString* string = create(terminated);
    std::free(terminated);
    return string;
}

CCString* CCString::createWithContentsOfFile(const char* fileName)
{
    unsigned long size = 0;
    unsigned char* data = CCFileUtils::sharedFileUtils()->getFileData(fileName, "rb", &size);
    if (data == nullptr) {
        return nullptr;
    }
    CCString* string = createWithData(data, size);
    // createWithData has already copied the bytes, so the file buffer is freed here with delete[].
    delete[] data;
    return string;
}

bool CCString::initWithFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const bool formatted = initWithFormatAndValist(format, args);
    va_end(args);
    return formatted;
}

bool CCString::initWithFormatAndValist(const char* format, va_list args)
{
    const size_t bufferSize = kMaxFormattedLength + 1;
    char* buffer = static_cast<char*>(std::malloc(bufferSize));
    if (buffer == nullptr) {
        return false;
    }
    // Output longer than kMaxFormattedLength characters is cut at that length; vsnprintf always
    // terminates the buffer.
    std::vsnprintf(buffer, bufferSize, format, args);
    text = buffer;
    std::free(buffer);
    return true;
}

const char* CCString::getCString() const
{
    return text.c_str();
}

unsigned int CCString::length() const
{
    return static_cast<unsigned int>(text.length());
}

int CCString::intValue() const
{
    return ccParseDecimalInt(text.c_str());
}

float CCString::floatValue() const
{
    return static_cast<float>(doubleValue());
}

double CCString::doubleValue() const
{
    return text.empty() ? 0.0 : std::atof(text.c_str());
}

bool CCString::boolValue() const
{
    // Only empty text, "0" and "false" are false; "no" or "0.0" count as true.
    return !(text.empty() || text == "0" || text == "false");
}

bool CCString::isEqual(const CCObject* pObject)
{
    // dynamic_cast makes a non-string or null argument compare unequal instead of failing.
    const CCString* other = dynamic_cast<const CCString*>(pObject);
    return other != nullptr && other->text == text;
}

CCObject* CCString::copyWithZone(CCZone* /*pZone*/)
{
    return new CCString(getCString());
}

void CCString::acceptVisitor(CCDataVisitor& visitor)
{
    visitor.visit(this);
}

int ccParseDecimalInt(const char* text)
{
    const long long value = std::strtoll(text, nullptr, 10);  // saturates at the long long range
    // For example, "99999999999" gives 2147483647, "-3000000000" gives INT_MIN, and text that is
    // not a number gives 0.
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

}  // namespace engine
