#ifndef EXTENSIONS_EDITOR_JSON_DICTIONARYHELPER_H
#define EXTENSIONS_EDITOR_JSON_DICTIONARYHELPER_H

#include <rapidjson/fwd.h>

namespace engine {
namespace extension {

// The one way the editor-file readers take values out of a parsed JSON document. A missing
// member, a null one and one of the wrong type all read as the getter's default, and so does
// any lookup in a value that is not an object or an index past an array's end: editor files
// come from outside, and the JSON library would stop the program on a wrong-typed access.
// Returned strings and values belong to the document and live as long as it.
class DictionaryHelper {
public:
    static DictionaryHelper* shareHelper();

    // root[key], or a null value when root is no object or has no such member.
    const rapidjson::Value& getSubDictionary_json(const rapidjson::Value& root, const char* key);
    // root[key][index], or a null value when that element does not exist.
    const rapidjson::Value& getSubDictionary_json(const rapidjson::Value& root, const char* key,
                                                  int index);
    // root[index], or a null value when root is no array or too short.
    const rapidjson::Value& getSubDictionary_json(const rapidjson::Value& root, int index);

    int getIntValue_json(const rapidjson::Value& root, const char* key, int def = 0);
    float getFloatValue_json(const rapidjson::Value& root, const char* key, float def = 0.0f);
    bool getBooleanValue_json(const rapidjson::Value& root, const char* key, bool def = false);
    // An empty string is a value like any other: it is returned, not replaced by the default.
    const char* getStringValue_json(const rapidjson::Value& root, const char* key,
                                    const char* def = nullptr);
    int getArrayCount_json(const rapidjson::Value& root, const char* key, int def = 0);

    float getFloatValueFromArray_json(const rapidjson::Value& root, const char* arrayKey, int index,
                                      float def = 0.0f);
    const char* getStringValueFromArray_json(const rapidjson::Value& root, const char* arrayKey,
                                             int index, const char* def = nullptr);
    const rapidjson::Value& getDictionaryFromArray_json(const rapidjson::Value& root,
                                                        const char* key, int index);

    // The rules every getter above applies to a value it found: its own value when it is of the
    // getter's type, else the default. For readers that find their values another way.
    static int intOr(const rapidjson::Value& value, int def);
    static float floatOr(const rapidjson::Value& value, float def);
    static bool boolOr(const rapidjson::Value& value, bool def);
    static const char* stringOr(const rapidjson::Value& value, const char* def);
    // The null value every failed lookup answers.
    static const rapidjson::Value& nullValue();

    bool checkObjectExist_json(const rapidjson::Value& root);
    // A member present with the value null exists.
    bool checkObjectExist_json(const rapidjson::Value& root, const char* key);
    bool checkObjectExist_json(const rapidjson::Value& root, int index);

private:
    DictionaryHelper() = default;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_JSON_DICTIONARYHELPER_H
