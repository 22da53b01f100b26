/*
 * Gives both trigger parts default behaviour: init succeeds and a condition's detect always
 * returns true, while serialize, done and removeAll do nothing. Subclasses override only what they
 * need.
 */
#include "extensions/editor/Trigger/TriggerBase.h"

namespace engine {
namespace extension {

bool BaseTriggerCondition::init()
{
    return true;
}

bool BaseTriggerCondition::detect()
{
    return true;
}

void BaseTriggerCondition::serialize(const rapidjson::Value&) {}

void BaseTriggerCondition::removeAll() {}

bool BaseTriggerAction::init()
{
    return true;
}

void BaseTriggerAction::done() {}

void BaseTriggerAction::serialize(const rapidjson::Value&) {}

void BaseTriggerAction::removeAll() {}

}  // namespace extension
}  // namespace engine
