// Sections, in order; each starts at a "// ---- " line:
//   Text helpers
//   Reading the XML form
//   Writing the XML form
//   Conversion to engine objects
//   CCPropertyListValue
//   Public functions: parse, write, convert

#include "engine/platform/linux/CCPropertyList.h"

#include <tinyxml2.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>

#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCDictionary.h"
#include "engine/cocoa/CCString.h"

namespace engine {

// ---- Text helpers

namespace {

// The XML declaration, document type and opening <plist> line written before every tree; kFooter
// closes it.
const char kHeader[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";
const char kFooter[] = "</plist>\n";

// Strips spaces, tabs, CRs and LFs from both ends, and text made only of those gives "". For
// example, "  12\n" becomes "12".
std::string trimmed(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const std::string::size_type first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Integers may be written in decimal or, with "0x", in hexadecimal; they are kept in decimal.
// Values from the most negative signed to the largest unsigned 64-bit number are accepted.
bool normaliseInteger(const std::string& written, std::string* decimal)
{
    // Traced: " -0x1F " trims to "-0x1F", which is negative, uses base 16 from index 3 and has
    // magnitude 31, so the result is "-31". "-0" gives "0", since the sign is dropped for zero.
    const std::string text = trimmed(written);
    size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        at = 1;
    }
    int base = 10;
    if (text.compare(at, 2, "0x") == 0 || text.compare(at, 2, "0X") == 0) {
        base = 16;
        at += 2;
    }
    // A digit must come straight after the sign and prefix. Otherwise strtoull would itself accept
    // blanks or a second sign, as in "--5", and negate the result.
    if (at >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[at]))) {
        return false;
    }
    // strtoull sets errno only on overflow, so a stale ERANGE must be cleared first.
    errno = 0;
    char* end = nullptr;
    const unsigned long long magnitude = std::strtoull(text.c_str() + at, &end, base);
    // Rejects trailing text such as "12abc". Hex letters in base 10 also end here: "1f" stops at
    // f.
    if (errno == ERANGE || *end != '\0') {
        return false;
    }
    // 2^63, the magnitude of the most negative long long: "-9223372036854775808" passes and one
    // more fails.
    const unsigned long long negativeLimit =
        static_cast<unsigned long long>(std::numeric_limits<long long>::max()) + 1;
    if (negative && magnitude > negativeLimit) {
        return false;
    }
    *decimal = (negative && magnitude != 0 ? "-" : "") + std::to_string(magnitude);
    return true;
}

// Accepts any text strtod consumes whole, which includes exponents such as "1e3" as well as "inf"
// and "nan". Empty text is refused first, because strtod would stop at the terminator and the text
// would look consumed.
bool isReal(const std::string& text)
{
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return *end == '\0';
}

// ---- Reading the XML form

class Reader {
public:
    // Maps one element to a value by its name, recursing through dictionaries and arrays. On
    // false, error() says why and *value may be partly filled.
    bool readValue(const tinyxml2::XMLElement* element, CCPropertyListValue* value)
    {
        const std::string name = element->Name();
        if (name == "dict") {
            return readDictionary(element, value);
        }
        if (name == "array") {
            return readArray(element, value);
        }
        if (name == "true" || name == "false") {
            value->kind = CCPropertyListValue::kBoolean;
            value->flag = name == "true";
            return expectEmpty(element);
        }
        std::string text;
        if (!readText(element, &text)) {
            return false;
        }
        // Strings keep their text exactly, blanks included, since the document preserves
        // whitespace; integers and reals are trimmed before checking.
        if (name == "string") {
            *value = CCPropertyListValue::string(text);
            return true;
        }
        if (name == "integer") {
            value->kind = CCPropertyListValue::kInteger;
            // The kind is set before checking. The `|| fail` form records the message and still
            // yields false.
            return normaliseInteger(text, &value->text) || fail("bad integer \"" + text + "\"");
        }
        if (name == "real") {
            value->kind = CCPropertyListValue::kReal;
            value->text = trimmed(text);
            return isReal(value->text) || fail("bad real \"" + text + "\"");
        }
        // Dates and data are kept as written, without any check of their format.
        if (name == "date" || name == "data") {
            value->kind = name == "date" ? CCPropertyListValue::kDate : CCPropertyListValue::kData;
            value->text = text;
            return true;
        }
        return fail("unknown element <" + name + ">");
    }

    // Returns false so callers can write `ok || fail(...)`. Callers higher up pass false on
    // without calling fail, so error() gives the innermost failure's message.
    bool fail(const std::string& why)
    {
        m_error = why;
        return false;
    }

    const std::string& error() const { return m_error; }

private:
    // Walks the children as key/value pairs: each <key>'s next sibling element is its value, and
    // setting key to entry makes the loop step land on the next key. Non-element nodes such as
    // comments are skipped, and a repeated key is kept twice.
    bool readDictionary(const tinyxml2::XMLElement* element, CCPropertyListValue* value)
    {
        *value = CCPropertyListValue::dictionary();
        for (const tinyxml2::XMLElement* key = element->FirstChildElement(); key != nullptr;
             key = key->NextSiblingElement()) {
            std::string keyText;
            // Fails when a value stands where a key should be, or when a key holds an element.
            if (std::string(key->Name()) != "key" || !readText(key, &keyText)) {
                return fail("a dictionary entry does not start with <key>");
            }
            const tinyxml2::XMLElement* entry = key->NextSiblingElement();
            if (entry == nullptr) {
                return fail("the key \"" + keyText + "\" has no value");
            }
            CCPropertyListValue entryValue;
            if (!readValue(entry, &entryValue)) {
                return false;
            }
            value->addEntry(keyText, entryValue);
            key = entry;
        }
        return true;
    }

    // Items keep document order; an array with no children is valid and empty.
    bool readArray(const tinyxml2::XMLElement* element, CCPropertyListValue* value)
    {
        *value = CCPropertyListValue::array();
        for (const tinyxml2::XMLElement* item = element->FirstChildElement(); item != nullptr;
             item = item->NextSiblingElement()) {
            CCPropertyListValue itemValue;
            if (!readValue(item, &itemValue)) {
                return false;
            }
            value->values.push_back(itemValue);
        }
        return true;
    }

    // The text of a leaf element; an element inside a leaf makes the file malformed.
    bool readText(const tinyxml2::XMLElement* element, std::string* text)
    {
        text->clear();
        // Joins all text children, including CDATA, which tinyxml2 models as text. Comments are
        // neither element nor text and are dropped, so "a<!--x-->b" reads as "ab".
        for (const tinyxml2::XMLNode* child = element->FirstChild(); child != nullptr;
             child = child->NextSibling()) {
            if (child->ToElement() != nullptr) {
                return fail(std::string("unexpected element inside <") + element->Name() + ">");
            }
            if (child->ToText() != nullptr) {
                *text += child->Value();
            }
        }
        return true;
    }

    // Lets a true or false element hold whitespace, but no other text and no element.
    bool expectEmpty(const tinyxml2::XMLElement* element)
    {
        std::string text;
        return readText(element, &text) &&
               (trimmed(text).empty() || fail(std::string("<") + element->Name() + "> has text"));
    }

    std::string m_error;
};

// ---- Writing the XML form

// Escapes what XML cannot hold literally. Carriage returns and other control characters are
// written as character references so that they survive the reader's line-end handling.
void appendEscaped(const std::string& text, std::string* out)
{
    // Only element text is written, never attributes, so quotes stay literal. Bytes at 0x80 and
    // above pass through unchanged, keeping UTF-8 intact; a CR becomes "&#13;".
    for (const char c : text) {
        switch (c) {
            case '&':
                *out += "&amp;";
                break;
            case '<':
                *out += "&lt;";
                break;
            case '>':
                *out += "&gt;";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') {
                    *out += "&#" + std::to_string(static_cast<int>(c)) + ";";
                } else {
                    *out += c;
                }
        }
    }
}

// Writes one element on its own line at the given indent, with its text escaped.
void appendElement(const char* name, const std::string& text, const std::string& indent,
                   std::string* out)
{
    *out += indent + "<" + name + ">";
    appendEscaped(text, out);
    *out += std::string("</") + name + ">\n";
}

// Each nesting level adds one tab. Dictionaries write keys[i] before values[i], so both vectors
// must be the same length.
void appendValue(const CCPropertyListValue& value, const std::string& indent, std::string* out)
{
    switch (value.kind) {
        case CCPropertyListValue::kDictionary:
        case CCPropertyListValue::kArray: {
            const bool isDictionary = value.kind == CCPropertyListValue::kDictionary;
            const char* name = isDictionary ? "dict" : "array";
            // An empty container becomes a self-closing tag such as <dict/>, which the reader
            // takes as an element with no children.
            if (value.values.empty()) {
                *out += indent + "<" + name + "/>\n";
                return;
            }
            *out += indent + "<" + name + ">\n";
            for (size_t i = 0; i < value.values.size(); ++i) {
                if (isDictionary) {
                    appendElement("key", value.keys[i], indent + "\t", out);
                }
                appendValue(value.values[i], indent + "\t", out);
            }
            *out += indent + "</" + name + ">\n";
            return;
        }
        // Booleans are written as empty elements, which expectEmpty accepts when reading.
        case CCPropertyListValue::kBoolean:
            *out += indent + (value.flag ? "<true/>\n" : "<false/>\n");
            return;
        case CCPropertyListValue::kString:
            appendElement("string", value.text, indent, out);
            return;
        case CCPropertyListValue::kInteger:
            appendElement("integer", value.text, indent, out);
            return;
        case CCPropertyListValue::kReal:
            appendElement("real", value.text, indent, out);
            return;
        case CCPropertyListValue::kDate:
            appendElement("date", value.text, indent, out);
            return;
        case CCPropertyListValue::kData:
            appendElement("data", value.text, indent, out);
            return;
    }
}

// ---- Conversion to engine objects

CCObject* createDictionary(const CCPropertyListValue& value)
{
    // Entries that convert to null, dates and data, are left out. Each created entry is released
    // after setObject, dropping the reference that ccCreateObjectFromPropertyList handed to this
    // function.
    CCDictionary* dictionary = new CCDictionary();
    for (size_t i = 0; i < value.values.size(); ++i) {
        CCObject* entry = ccCreateObjectFromPropertyList(value.values[i]);
        if (entry != nullptr) {
            dictionary->setObject(entry, value.keys[i]);
            entry->release();
        }
    }
    return dictionary;
}

CCObject* createArray(const CCPropertyListValue& value)
{
    // Works like createDictionary but appends items in order, without keys.
    CCArray* array = new CCArray();
    for (const CCPropertyListValue& item : value.values) {
        CCObject* object = ccCreateObjectFromPropertyList(item);
        if (object != nullptr) {
            array->addObject(object);
            object->release();
        }
    }
    return array;
}

}  // namespace

// ---- CCPropertyListValue

CCPropertyListValue CCPropertyListValue::dictionary()
{
    CCPropertyListValue value;
    value.kind = kDictionary;
    return value;
}

CCPropertyListValue CCPropertyListValue::array()
{
    CCPropertyListValue value;
    value.kind = kArray;
    return value;
}

CCPropertyListValue CCPropertyListValue::string(const std::string& text)
{
    CCPropertyListValue value;
    value.kind = kString;
    value.text = text;
    return value;
}

CCPropertyListValue CCPropertyListValue::integer(long long number)
{
    CCPropertyListValue value;
    value.kind = kInteger;
    // Stored as decimal text, the same form normaliseInteger produces, so -5 becomes "-5" whether
    // it is built here or parsed from a file.
    value.text = std::to_string(number);
    return value;
}

CCPropertyListValue CCPropertyListValue::boolean(bool truth)
{
    CCPropertyListValue value;
    value.kind = kBoolean;
    value.flag = truth;
    return value;
}

void CCPropertyListValue::addEntry(const std::string& key, const CCPropertyListValue& value)
{
    // keys and values grow together, which keeps index i paired across the two.
    keys.push_back(key);
    values.push_back(value);
}

// ---- Public functions: parse, write, convert

bool ccParsePropertyList(const char* bytes, size_t length, CCPropertyListValue* root,
                         std::string* error)
{
    // The first argument turns on entity processing, so &amp; and &#13; decode back to their
    // characters; PRESERVE_WHITESPACE keeps string text as written.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    // The length is passed, so the buffer need not end with a terminator.
    if (bytes == nullptr || document.Parse(bytes, length) != tinyxml2::XML_SUCCESS) {
        *error = bytes == nullptr ? "no data" : document.ErrorStr();
        return false;
    }
    const tinyxml2::XMLElement* top = document.RootElement();
    // The <plist> wrapper is optional; without it, the root element itself is read as the value.
    if (top != nullptr && std::string(top->Name()) == "plist") {
        top = top->FirstChildElement();
        // Zero elements inside <plist>, or two or more, fail; text and comments there are not
        // counted.
        if (top == nullptr || top->NextSiblingElement() != nullptr) {
            *error = "<plist> must hold exactly one value";
            return false;
        }
    }
    Reader reader;
    if (top == nullptr || !reader.readValue(top, root)) {
        *error = top == nullptr ? "no root element" : reader.error();
        return false;
    }
    return true;
}

std::string ccWritePropertyList(const CCPropertyListValue& root)
{
    // The top value is written without indent, directly after the header.
    std::string out = kHeader;
    appendValue(root, "", &out);
    out += kFooter;
    return out;
}

CCObject* ccCreateObjectFromPropertyList(const CCPropertyListValue& value)
{
    switch (value.kind) {
        case CCPropertyListValue::kDictionary:
            return createDictionary(value);
        case CCPropertyListValue::kArray:
            return createArray(value);
        case CCPropertyListValue::kBoolean:
            // Booleans become "1" or "0", the same text CCSettingsStore::getString gives for them.
            return new CCString(value.flag ? "1" : "0");
        case CCPropertyListValue::kString:
        case CCPropertyListValue::kInteger:
        case CCPropertyListValue::kReal:
            // Numbers keep their text, so the integer "-31" becomes the string "-31".
            return new CCString(value.text);
        case CCPropertyListValue::kDate:
        case CCPropertyListValue::kData:
            break;
    }
    return nullptr;
}

bool ccPropertyListFromObject(CCObject* object, CCPropertyListValue* value)
{
    // CCString is tried first. Every converted leaf becomes a kString, so numbers read from a file
    // and converted back are written as <string>.
    if (CCString* text = dynamic_cast<CCString*>(object)) {
        *value = CCPropertyListValue::string(text->getCString());
        return true;
    }
    if (CCArray* array = dynamic_cast<CCArray*>(object)) {
        *value = CCPropertyListValue::array();
        // Items with no form are dropped; the array itself still converts.
        for (unsigned int i = 0; i < array->count(); ++i) {
            CCPropertyListValue item;
            if (ccPropertyListFromObject(array->objectAtIndex(i), &item)) {
                value->values.push_back(item);
            }
        }
        return true;
    }
    if (CCDictionary* dictionary = dynamic_cast<CCDictionary*>(object)) {
        *value = CCPropertyListValue::dictionary();
        // Integer-keyed dictionaries get decimal text keys, so key 7 becomes "7".
        const bool integerKeys = dictionary->keyKind == kCCDictKeyInteger;
        CCDictElement* element = nullptr;
        CCDICT_FOREACH(dictionary, element)
        {
            CCPropertyListValue entry;
            if (ccPropertyListFromObject(element->getObject(), &entry)) {
                value->addEntry(
                    integerKeys ? std::to_string(element->getIntKey()) : element->getStrKey(),
                    entry);
            }
        }
        return true;
    }
    return false;
}

}  // namespace engine
