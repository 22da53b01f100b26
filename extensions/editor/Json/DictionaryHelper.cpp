/*
 * Reads values out of a parsed JSON tree without calling an accessor on a value of the wrong type.
 * Three helpers in the anonymous namespace find an object member or an array element, and answer
 * one shared static null value when they cannot. The typed getters pass that result to the
 * intOr-style converters, which return the caller's default for any value not of their type.
 * Because a failed lookup yields a null value instead of failing, lookups chain:
 * elementOf(memberOf(root, key), index) yields null at whichever step is missing, and the default
 * comes out at the end.
 */
#include "extensions/editor/Json/DictionaryHelper.h"

#include "extensions/editor/Json/JsonDocument.h"

namespace engine {
namespace extension {

namespace {

const rapidjson::Value& memberOf(const rapidjson::Value& root, const char* key)
{
    // A null key or a root that is no object answers the null value before FindMember is reached.
    if (key == nullptr || !root.IsObject()) {
        return DictionaryHelper::nullValue();
    }
    rapidjson::Value::ConstMemberIterator member = root.FindMember(key);
    return member == root.MemberEnd() ? DictionaryHelper::nullValue() : member->value;
}

bool holdsIndex(const rapidjson::Value& array, int index)
{
    // The negative test comes first so that the cast to the unsigned size type cannot turn, say,
    // -1 into a huge index that passes the bound check; a value that is no array answers false for
    // any index.
    return array.IsArray() && index >= 0 && static_cast<rapidjson::SizeType>(index) < array.Size();
}

const rapidjson::Value& elementOf(const rapidjson::Value& array, int index)
{
    return holdsIndex(array, index) ? array[static_cast<rapidjson::SizeType>(index)]
                                    : DictionaryHelper::nullValue();
}

}  // namespace

const rapidjson::Value& DictionaryHelper::nullValue()
{
    // A null value never changes, so one serves every lookup.
    static const rapidjson::Value value;
    return value;
}

int DictionaryHelper::intOr(const rapidjson::Value& value, int def)
{
    // IsInt is false for a number with a fraction or one outside the int range, so 3.5 or
    // 3000000000 read as def, as does true or a numeric string.
    return value.IsInt() ? value.GetInt() : def;
}

float DictionaryHelper::floatOr(const rapidjson::Value& value, float def)
{
    // IsNumber accepts integers and doubles alike, so 3 and 3.5 both read, through double, as 3.0f
    // and 3.5f.
    return value.IsNumber() ? static_cast<float>(value.GetDouble()) : def;
}

bool DictionaryHelper::boolOr(const rapidjson::Value& value, bool def)
{
    return value.IsBool() ? value.GetBool() : def;
}

const char* DictionaryHelper::stringOr(const rapidjson::Value& value, const char* def)
{
    return value.IsString() ? value.GetString() : def;
}

DictionaryHelper* DictionaryHelper::shareHelper()
{
    // Created once on first use and never deleted; the object has no fields, so every caller gets
    // the same results from it.
    static DictionaryHelper* const helper = new DictionaryHelper();
    return helper;
}

const rapidjson::Value& DictionaryHelper::getSubDictionary_json(const rapidjson::Value& root,
                                                                const char* key)
{
    return memberOf(root, key);
}

const rapidjson::Value& DictionaryHelper::getSubDictionary_json(const rapidjson::Value& root,
                                                                const char* key, int index)
{
    // A missing key, a member that is no array and an index out of range all end in the null
    // value.
    return elementOf(memberOf(root, key), index);
}

const rapidjson::Value& DictionaryHelper::getSubDictionary_json(const rapidjson::Value& root,
                                                                int index)
{
    return elementOf(root, index);
}

int DictionaryHelper::getIntValue_json(const rapidjson::Value& root, const char* key, int def)
{
    return intOr(memberOf(root, key), def);
}

float DictionaryHelper::getFloatValue_json(const rapidjson::Value& root, const char* key, float def)
{
    return floatOr(memberOf(root, key), def);
}

bool DictionaryHelper::getBooleanValue_json(const rapidjson::Value& root, const char* key, bool def)
{
    return boolOr(memberOf(root, key), def);
}

const char* DictionaryHelper::getStringValue_json(const rapidjson::Value& root, const char* key,
                                                  const char* def)
{
    return stringOr(memberOf(root, key), def);
}

int DictionaryHelper::getArrayCount_json(const rapidjson::Value& root, const char* key, int def)
{
    const rapidjson::Value& value = memberOf(root, key);
    // A member that exists but is no array reads as def, the same as a missing one.
    return value.IsArray() ? static_cast<int>(value.Size()) : def;
}

float DictionaryHelper::getFloatValueFromArray_json(const rapidjson::Value& root,
                                                    const char* arrayKey, int index, float def)
{
    return floatOr(elementOf(memberOf(root, arrayKey), index), def);
}

const char* DictionaryHelper::getStringValueFromArray_json(const rapidjson::Value& root,
                                                           const char* arrayKey, int index,
                                                           const char* def)
{
    return stringOr(elementOf(memberOf(root, arrayKey), index), def);
}

const rapidjson::Value& DictionaryHelper::getDictionaryFromArray_json(const rapidjson::Value& root,
                                                                      const char* key, int index)
{
    return elementOf(memberOf(root, key), index);
}

bool DictionaryHelper::checkObjectExist_json(const rapidjson::Value& root)
{
    // Only a null value counts as absent, so the null value of every failed lookup reads as not
    // existing, and so does a member that holds JSON null.
    return !root.IsNull();
}

bool DictionaryHelper::checkObjectExist_json(const rapidjson::Value& root, const char* key)
{
    // Tests presence itself, so a member holding null exists here although memberOf answers a null
    // value for it.
    return key != nullptr && root.IsObject() && root.FindMember(key) != root.MemberEnd();
}

bool DictionaryHelper::checkObjectExist_json(const rapidjson::Value& root, int index)
{
    return holdsIndex(root, index);
}

}  // namespace extension
}  // namespace engine
