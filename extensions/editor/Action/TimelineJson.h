#ifndef EXTENSIONS_EDITOR_ACTION_TIMELINEJSON_H
#define EXTENSIONS_EDITOR_ACTION_TIMELINEJSON_H

#include <rapidjson/fwd.h>

namespace engine {
namespace extension {
namespace timelinejson {

enum class Expect { Int, Number, Bool, String, Array, Object };

// The typed getters quietly give their default for a value of the wrong type; this says so, in
// one log line, when the member is there, is not null and is not of the expected type. `owner`
// names the object that holds the member ("timeline", "track", "frame").
void checkType(const rapidjson::Value& object, const char* key, Expect expected, const char* owner);

}  // namespace timelinejson
}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_ACTION_TIMELINEJSON_H
