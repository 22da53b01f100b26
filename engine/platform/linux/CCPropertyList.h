#ifndef ENGINE_PLATFORM_LINUX_CCPROPERTYLIST_H
#define ENGINE_PLATFORM_LINUX_CCPROPERTYLIST_H

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class CCObject;

// One value of an XML property list, as read from or written to a file, before it becomes an
// engine object. Numbers keep their text; the settings store keeps its typed values this way.
struct CCPropertyListValue {
    enum Kind { kDictionary, kArray, kString, kInteger, kReal, kBoolean, kDate, kData };

    static CCPropertyListValue dictionary();
    static CCPropertyListValue array();
    static CCPropertyListValue string(const std::string& text);
    static CCPropertyListValue integer(long long value);
    static CCPropertyListValue boolean(bool value);

    // Appends an entry to a dictionary; a key given twice is written twice.
    void addEntry(const std::string& key, const CCPropertyListValue& value);

    Kind kind = kString;
    // A string's text; an integer in decimal; a real, a date or base64 data as written.
    std::string text;
    bool flag = false;
    // Dictionary keys in document order; values holds the matching values, or an array's items.
    std::vector<std::string> keys;
    std::vector<CCPropertyListValue> values;
};

// Parses an XML property list held in memory. On failure returns false and says why in error;
// the result is then unspecified.
bool ccParsePropertyList(const char* bytes, size_t length, CCPropertyListValue* root,
                         std::string* error);

// The XML text of a property list whose top value is root.
std::string ccWritePropertyList(const CCPropertyListValue& root);

// Converts a parsed value into a new engine object owned by the caller: dictionaries and arrays
// become CCDictionary and CCArray, strings and numbers CCString, booleans "1" or "0". Dates and
// data have no engine form: null, and their entries are left out of the containers that hold
// them.
CCObject* ccCreateObjectFromPropertyList(const CCPropertyListValue& value);

// Converts an engine object into a property-list value: CCDictionary, CCArray and CCString have a
// form; anything else (null included) has none and gives false, and such entries are left out of
// the containers that hold them.
bool ccPropertyListFromObject(CCObject* object, CCPropertyListValue* value);

}  // namespace engine

#endif  // ENGINE_PLATFORM_LINUX_CCPROPERTYLIST_H
