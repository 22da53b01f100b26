#ifndef EXTENSIONS_EDITOR_TRIGGER_TRIGGERBASE_H
#define EXTENSIONS_EDITOR_TRIGGER_TRIGGERBASE_H

#include <rapidjson/fwd.h>

#include "engine/cocoa/CCObject.h"

namespace engine {
namespace extension {

// The kinds a scene trigger's conditions and actions are made of. A class of either kind
// registers with ObjectFactory under the name scene files give it; like every creator of the
// registry, its creator returns an autoreleased object, so that an object made under a name
// that turns out to be of another kind goes away with the pool.
class BaseTriggerCondition : public CCObject {
public:
    BaseTriggerCondition() = default;
    ~BaseTriggerCondition() override = default;

    virtual bool init();
    // Whether the condition holds now.
    virtual bool detect();
    // Reads the condition's own keys from its object in the scene file.
    virtual void serialize(const rapidjson::Value& value);
    // Lets go of whatever the condition holds.
    virtual void removeAll();
};

class BaseTriggerAction : public CCObject {
public:
    BaseTriggerAction() = default;
    ~BaseTriggerAction() override = default;

    virtual bool init();
    // Carries the action out.
    virtual void done();
    virtual void serialize(const rapidjson::Value& value);
    virtual void removeAll();
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_TRIGGER_TRIGGERBASE_H
