#ifndef EXTENSIONS_EDITOR_READER_OPTIONVALUES_H
#define EXTENSIONS_EDITOR_READER_OPTIONVALUES_H

// Small readers of a node's "options" shared by the property readers of both layout formats.
// Every value goes through DictionaryHelper, so a missing, null or wrong-typed member reads as
// its default; what these add is the checks a file from outside needs before a value reaches a
// widget: enumeration values inside their range, and file names that stay inside the layout's
// folder.

#include <rapidjson/fwd.h>

#include <functional>
#include <string>

#include "engine/ccTypes.h"
#include "extensions/editor/GUI/Widget.h"

namespace engine {
namespace extension {
namespace options {

bool has(const rapidjson::Value& options, const char* key);
int intOf(const rapidjson::Value& options, const char* key, int def = 0);
float floatOf(const rapidjson::Value& options, const char* key, float def = 0.0f);
bool boolOf(const rapidjson::Value& options, const char* key, bool def = false);
// The empty string for a missing or null member: a setter never receives no string.
std::string stringOf(const rapidjson::Value& options, const char* key);
// True and the text in `text` when the member holds a string (the empty one included).
bool stringIf(const rapidjson::Value& options, const char* key, std::string& text);
// The low 8 bits of an integer member, as the colour setters take them.
unsigned char byteOf(const rapidjson::Value& options, const char* key, int def);

// True and the value in `value` when the member holds a number from `lowest` to `highest`.
// A value outside gives false and a log line naming the key; the caller then leaves the
// widget's own setting as it is.
bool rangedOf(const rapidjson::Value& options, const char* key, int def, int lowest, int highest,
              int& value);

// The layout folder followed by a file name the file gives. Empty for no name, and for a name
// that is absolute or climbs out of the folder with "..", which is refused with a log line.
std::string fileInFolder(const std::string& folder, const std::string& name);

typedef std::function<void(const char* name, ui::TextureResType type)> ImageLoader;

// Loads an image dictionary ({"resourceType", "path"}): a file beside the layout for type 0, a
// sprite-frame name for type 1, nothing for any other type or a missing or empty path.
void loadImage(const rapidjson::Value& options, const char* key, const std::string& folder,
               const ImageLoader& loader);

}  // namespace options
}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_READER_OPTIONVALUES_H
