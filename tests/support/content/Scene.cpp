/*
 * Turns a tree of SceneObject values into the pretty-printed JSON text of a scene file and can
 * store it in a content folder. SceneJson sets up a RapidJSON PrettyWriter with a two-space indent
 * and hands the root to Object. Object writes the node's fixed fields, then its components through
 * Component, then its children recursively. Only the root is given the trigger list, which Trigger
 * and ClassList write as the "Triggers" array.
 */
#include "tests/support/content/Scene.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

namespace contentkit {

namespace {

typedef rapidjson::PrettyWriter<rapidjson::StringBuffer> Writer;

// Passes the length with the pointer, so the whole std::string is written by its size and not cut
// at a terminator.
void String(Writer& out, const char* key, const std::string& value)
{
    out.Key(key);
    out.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

void Component(Writer& out, const SceneComponent& component)
{
    out.StartObject();
    String(out, "classname", component.classname);
    // An empty name falls back to the class name, so a component with classname "CCSprite" and no
    // name is written as name "CCSprite".
    String(out, "name", component.name.empty() ? component.classname : component.name);
    // fileData always carries path, plistFile and resourceType, even when they are empty or zero.
    out.Key("fileData");
    out.StartObject();
    String(out, "path", component.path);
    String(out, "plistFile", component.plistFile);
    out.Key("resourceType");
    out.Int(component.resourceType);
    out.EndObject();
    out.Key("loop");
    out.Int(component.loop ? 1 : 0);
    // With no action the key is left out entirely rather than written as an empty string.
    if (!component.action.empty()) {
        String(out, "selectedactionname", component.action);
    }
    out.EndObject();
}

// Each name becomes a one-key object, so {"A", "B"} is written as
// [{"classname":"A"},{"classname":"B"}], and an empty list as [].
void ClassList(Writer& out, const char* key, const std::vector<std::string>& classes)
{
    out.Key(key);
    out.StartArray();
    for (const std::string& name : classes) {
        out.StartObject();
        String(out, "classname", name);
        out.EndObject();
    }
    out.EndArray();
}

void Trigger(Writer& out, const SceneTrigger& trigger)
{
    out.StartObject();
    out.Key("id");
    out.Int(trigger.id);
    ClassList(out, "conditions", trigger.conditions);
    ClassList(out, "actions", trigger.actions);
    out.Key("events");
    out.StartArray();
    for (int event : trigger.events) {
        out.StartObject();
        out.Key("id");
        out.Int(event);
        out.EndObject();
    }
    out.EndArray();
    out.EndObject();
}

void Object(Writer& out, const SceneObject& object, const std::vector<SceneTrigger>* triggers)
{
    out.StartObject();
    // Every object is written as a visible, unscaled, unrotated CCNode. Only its name, position,
    // tag, z order, components and children come from the SceneObject.
    String(out, "classname", "CCNode");
    String(out, "name", object.name);
    out.Key("x");
    out.Double(object.x);
    out.Key("y");
    out.Double(object.y);
    out.Key("visible");
    out.Int(1);
    out.Key("objecttag");
    out.Int(object.tag);
    out.Key("zorder");
    out.Int(object.zorder);
    out.Key("scalex");
    out.Double(1);
    out.Key("scaley");
    out.Double(1);
    out.Key("rotation");
    out.Double(0);
    out.Key("components");
    out.StartArray();
    for (const SceneComponent& component : object.components) {
        Component(out, component);
    }
    out.EndArray();
    out.Key("gameobjects");
    out.StartArray();
    for (const SceneObject& child : object.children) {
        // Children get null, so the Triggers key appears only on the root.
        Object(out, child, nullptr);
    }
    out.EndArray();
    // The root always gets a non-null pointer, so an empty trigger list still writes an empty
    // "Triggers" array there.
    if (triggers != nullptr) {
        out.Key("Triggers");
        out.StartArray();
        for (const SceneTrigger& trigger : *triggers) {
            Trigger(out, trigger);
        }
        out.EndArray();
    }
    out.EndObject();
}

}  // namespace

std::string SceneJson(const SceneObject& root, const std::vector<SceneTrigger>& triggers)
{
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    out.SetIndent(' ', 2);
    Object(out, root, &triggers);
    // The buffer is copied by its size and a trailing newline is added.
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

bool WriteScene(ContentFolder& folder, const std::string& path, const SceneObject& root,
                const std::vector<SceneTrigger>& triggers)
{
    // The result is whatever the folder's Write reports.
    return folder.Write(path, SceneJson(root, triggers));
}

}  // namespace contentkit
