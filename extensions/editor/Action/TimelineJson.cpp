/*
 * Logs, without changing anything, when a member of a timeline's JSON has a type other than the
 * one its getter reads. A value that the getter quietly replaced by its default therefore still
 * leaves a trace in the log.
 */
#include "extensions/editor/Action/TimelineJson.h"

#include "engine/platform/CCCommon.h"
#include "extensions/editor/Json/JsonDocument.h"

namespace engine {
namespace extension {
namespace timelinejson {

namespace {

bool matches(const rapidjson::Value& value, Expect expected)
{
    // Number accepts whole and fractional values alike, while Int wants a value that fits an int.
    switch (expected) {
        case Expect::Int:
            return value.IsInt();
        case Expect::Number:
            return value.IsNumber();
        case Expect::Bool:
            return value.IsBool();
        case Expect::String:
            return value.IsString();
        case Expect::Array:
            return value.IsArray();
        case Expect::Object:
            return value.IsObject();
    }
    // Reached only by a value outside the enum's listed values.
    return false;
}

const char* nameOf(Expect expected)
{
    switch (expected) {
        case Expect::Int:
            return "a whole number";
        case Expect::Number:
            return "a number";
        case Expect::Bool:
            return "true or false";
        case Expect::String:
            return "a string";
        case Expect::Array:
            return "a list";
        case Expect::Object:
            return "an object";
    }
    return "?";
}

}  // namespace

void checkType(const rapidjson::Value& object, const char* key, Expect expected, const char* owner)
{
    // A holder that is not an object gets no message, as it has no members to check.
    if (!object.IsObject()) {
        return;
    }
    rapidjson::Value::ConstMemberIterator member = object.FindMember(key);
    // Missing and null members are taken as left out on purpose and get no message.
    if (member == object.MemberEnd() || member->value.IsNull() ||
        matches(member->value, expected)) {
        return;
    }
    CCLog("Layout timeline: \"%s\" of a %s is not %s; its default is used", key, owner,
          nameOf(expected));
}

}  // namespace timelinejson
}  // namespace extension
}  // namespace engine
