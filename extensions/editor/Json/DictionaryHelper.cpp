#include "extensions/editor/Json/DictionaryHelper.h"

#include "extensions/editor/Json/JsonDocument.h"

namespace engine {
namespace extension {

namespace {

// What every failed lookup answers; a null value never changes.
const rapidjson::Value& nullValue()
{
    static const rapidjson::Value value;
    return value;
}

const rapidjson::Value& memberOf(const rapidjson::Value& root, const char* key)
{
    if (key == nullptr || !root.IsObject()) {
        return nullValue();
    }
    rapidjson::Value::ConstMemberIterator member = root.FindMember(key);
    return member == root.MemberEnd() ? nullValue() : member->value;
}

bool holdsIndex(const rapidjson::Value& array, int index)
{
    return array.IsArray() && index >= 0 && static_cast<rapidjson::SizeType>(index) < array.Size();
}

const rapidjson::Value& elementOf(const rapidjson::Value& array, int index)
{
    return holdsIndex(array, index) ? array[static_cast<rapidjson::SizeType>(index)] : nullValue();
}

float floatOr(const rapidjson::Value& value, float def)
{
    return value.IsNumber() ? static_cast<float>(value.GetDouble()) : def;
}

const char* stringOr(const rapidjson::Value& value, const char* def)
{
    return value.IsString() ? value.GetString() : def;
}

}  // namespace

DictionaryHelper* DictionaryHelper::shareHelper()
{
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
    return elementOf(memberOf(root, key), index);
}

const rapidjson::Value& DictionaryHelper::getSubDictionary_json(const rapidjson::Value& root,
                                                                int index)
{
    return elementOf(root, index);
}

int DictionaryHelper::getIntValue_json(const rapidjson::Value& root, const char* key, int def)
{
    const rapidjson::Value& value = memberOf(root, key);
    return value.IsInt() ? value.GetInt() : def;
}

float DictionaryHelper::getFloatValue_json(const rapidjson::Value& root, const char* key, float def)
{
    return floatOr(memberOf(root, key), def);
}

bool DictionaryHelper::getBooleanValue_json(const rapidjson::Value& root, const char* key, bool def)
{
    const rapidjson::Value& value = memberOf(root, key);
    return value.IsBool() ? value.GetBool() : def;
}

const char* DictionaryHelper::getStringValue_json(const rapidjson::Value& root, const char* key,
                                                  const char* def)
{
    return stringOr(memberOf(root, key), def);
}

int DictionaryHelper::getArrayCount_json(const rapidjson::Value& root, const char* key, int def)
{
    const rapidjson::Value& value = memberOf(root, key);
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
    return !root.IsNull();
}

bool DictionaryHelper::checkObjectExist_json(const rapidjson::Value& root, const char* key)
{
    return key != nullptr && root.IsObject() && root.FindMember(key) != root.MemberEnd();
}

bool DictionaryHelper::checkObjectExist_json(const rapidjson::Value& root, int index)
{
    return holdsIndex(root, index);
}

}  // namespace extension
}  // namespace engine
