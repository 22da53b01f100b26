#ifndef EXTENSIONS_EDITOR_COMPONENTS_SCENEFILES_H
#define EXTENSIONS_EDITOR_COMPONENTS_SCENEFILES_H

// The two ways a scene file and its components reach other files: a file name the scene gives,
// found through the search paths, and a whole JSON file read and parsed.

#include <string>

#include "extensions/editor/Json/JsonDocument.h"

namespace engine {

class CCComponent;

namespace extension {
namespace scenefiles {

// The common start of a component's serialize, given the component object or null: null when
// there is no object, it has no "classname" or no "fileData"; otherwise the "fileData" object,
// with the component named after "name" (the class name when absent) and the class name in
// `className`.
const rapidjson::Value* fileDataOf(CCComponent* component, void* r, const char*& className);

// The file name under `key` of the file data, resolved as contentPath does; empty when absent.
std::string pathOf(const rapidjson::Value& fileData, const char* key, const char* user);

// The full path of a file name a scene file gives, found through the search paths. Empty for a
// null or empty name, and for a name that is absolute or climbs out of the search folders with
// "..", which is refused with a log line naming `user`.
std::string contentPath(const char* name, const char* user);

// Reads the file (found through the search paths) and parses it into the document. False for a
// null name, an unreadable file, one whose first byte is zero, and a parse error.
bool readJson(const char* fileName, rapidjson::Document& document);

}  // namespace scenefiles
}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_COMPONENTS_SCENEFILES_H
