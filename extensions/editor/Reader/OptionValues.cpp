#include "extensions/editor/Reader/OptionValues.h"

#include "engine/platform/CCCommon.h"
#include "engine/platform/CCFileUtils.h"
#include "extensions/editor/Json/DictionaryHelper.h"
#include "extensions/editor/Json/JsonDocument.h"

namespace engine {
namespace extension {
namespace options {

namespace {

DictionaryHelper* typed()
{
    return DictionaryHelper::shareHelper();
}

}  // namespace

bool has(const rapidjson::Value& options, const char* key)
{
    return typed()->checkObjectExist_json(options, key);
}

int intOf(const rapidjson::Value& options, const char* key, int def)
{
    return typed()->getIntValue_json(options, key, def);
}

float floatOf(const rapidjson::Value& options, const char* key, float def)
{
    return typed()->getFloatValue_json(options, key, def);
}

bool boolOf(const rapidjson::Value& options, const char* key, bool def)
{
    return typed()->getBooleanValue_json(options, key, def);
}

std::string stringOf(const rapidjson::Value& options, const char* key)
{
    const char* text = typed()->getStringValue_json(options, key);
    return text != nullptr ? text : "";
}

bool stringIf(const rapidjson::Value& options, const char* key, std::string& text)
{
    const char* value = typed()->getStringValue_json(options, key);
    if (value == nullptr) {
        return false;
    }
    text = value;
    return true;
}

unsigned char byteOf(const rapidjson::Value& options, const char* key, int def)
{
    return static_cast<unsigned char>(static_cast<unsigned int>(intOf(options, key, def)) & 0xFFu);
}

bool rangedOf(const rapidjson::Value& options, const char* key, int def, int lowest, int highest,
              int& value)
{
    // Read as a number so that a direction written as 1.0 is truncated like an integer.
    const float number = floatOf(options, key, static_cast<float>(def));
    if (!(number >= static_cast<float>(lowest) && number < static_cast<float>(highest) + 1.0f)) {
        CCLog("layout option \"%s\" = %g ignored: out of the range %d to %d", key, number, lowest, highest);
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

std::string fileInFolder(const std::string& folder, const std::string& name)
{
    if (name.empty()) {
        return std::string();
    }
    // Refuses absolute names and names that climb out of the folder, with a log line.
    return CCFileUtils::sharedFileUtils()->fullPathFromRelativeFile(name.c_str(), folder.c_str());
}

void loadImage(const rapidjson::Value& options, const char* key, const std::string& folder,
               const ImageLoader& loader)
{
    const rapidjson::Value& image = typed()->getSubDictionary_json(options, key);
    const int resourceType = intOf(image, "resourceType", 0);
    const std::string path = stringOf(image, "path");
    switch (resourceType) {
        case ui::UI_TEX_TYPE_LOCAL: {
            const std::string file = fileInFolder(folder, path);
            if (!file.empty()) {
                loader(file.c_str(), ui::UI_TEX_TYPE_LOCAL);
            }
            break;
        }
        case ui::UI_TEX_TYPE_PLIST:
            if (!path.empty()) {
                loader(path.c_str(), ui::UI_TEX_TYPE_PLIST);
            }
            break;
        default:
            break;
    }
}

}  // namespace options
}  // namespace extension
}  // namespace engine
