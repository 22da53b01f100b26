/*
 * Holds the helpers that scene components share for turning scene-given file names into full paths
 * and for reading JSON files. contentPath is the single gate for names, and pathOf feeds it one
 * string from the file data. A refused or absent name becomes an empty string, which callers treat
 * as no file. fileDataOf reads the class name and the component name before it looks for
 * "fileData".
 */
#include "extensions/editor/Components/SceneFiles.h"

#include <memory>

#include "engine/platform/CCCommon.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/support/component/CCComponent.h"
#include "extensions/editor/Json/DictionaryHelper.h"

namespace engine {
namespace extension {
namespace scenefiles {

std::string contentPath(const char* name, const char* user)
{
    if (name == nullptr || name[0] == '\0') {
        return std::string();
    }
    // The folder check runs before the search-path lookup, so a refused name is never resolved.
    // The log falls back to "a component" when no user is given.
    if (!CCFileUtils::isNameInsideFolder(name)) {
        CCLog(
            "scene file: refused the file name \"%s\" of %s: only names inside the search "
            "folders are read",
            name, user != nullptr ? user : "a component");
        return std::string();
    }
    // The returned path is whatever the search paths resolve the name to.
    return CCFileUtils::sharedFileUtils()->fullPathForFilename(name);
}

const rapidjson::Value* fileDataOf(CCComponent* component, void* r, const char*& className)
{
    if (r == nullptr) {
        return nullptr;
    }
    DictionaryHelper* typed = DictionaryHelper::shareHelper();
    const rapidjson::Value& object = *static_cast<const rapidjson::Value*>(r);
    className = typed->getStringValue_json(object, "classname");
    if (className == nullptr) {
        return nullptr;
    }
    const char* name = typed->getStringValue_json(object, "name");
    // Naming happens before the "fileData" check, so a component is renamed even when the call
    // then returns null.
    component->setName(name != nullptr ? name : className);
    const rapidjson::Value& fileData = typed->getSubDictionary_json(object, "fileData");
    // Fails both when the key is absent and when it is present as JSON null.
    if (!typed->checkObjectExist_json(object, "fileData") || fileData.IsNull()) {
        return nullptr;
    }
    return &fileData;
}

std::string pathOf(const rapidjson::Value& fileData, const char* key, const char* user)
{
    return contentPath(DictionaryHelper::shareHelper()->getStringValue_json(fileData, key), user);
}

bool readJson(const char* fileName, rapidjson::Document& document)
{
    if (fileName == nullptr) {
        return false;
    }
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    const std::string fullPath = files->fullPathForFilename(fileName);
    unsigned long size = 0;
    // The buffer is owned here and freed on every return path below.
    std::unique_ptr<unsigned char[]> bytes(files->getFileData(fullPath.c_str(), "r", &size));
    // An empty file, and one starting with a zero byte, both count as unreadable before any parse
    // is tried.
    if (bytes == nullptr || size == 0 || bytes[0] == 0) {
        return false;
    }
    // The copy uses the reported size, so the read bytes need no terminating zero.
    const std::string text(reinterpret_cast<const char*>(bytes.get()), size);
    // Iterative parsing: the nesting depth of a file cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    // On a parse error the document may hold partial state, and callers only get false.
    return !document.HasParseError();
}

}  // namespace scenefiles
}  // namespace extension
}  // namespace engine
