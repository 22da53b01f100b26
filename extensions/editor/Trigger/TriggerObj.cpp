/*
 * Builds a trigger from one entry of a scene's "Triggers" array and runs it. serialize reads the
 * id, makes each condition and action by class name through ObjectFactory, and keeps the event
 * ids; detect asks the conditions and done runs the actions. init must run before serialize,
 * because the lists are only filled into arrays that already exist. create calls init right after
 * construction.
 */
#include "extensions/editor/Trigger/TriggerObj.h"

#include <string>

#include "engine/cocoa/CCArray.h"
#include "engine/platform/CCCommon.h"
#include "extensions/editor/Json/DictionaryHelper.h"
#include "extensions/editor/Json/JsonDocument.h"
#include "extensions/editor/Reader/ObjectFactory.h"
#include "extensions/editor/Trigger/TriggerBase.h"

namespace engine {
namespace extension {

namespace {

// The shared DictionaryHelper through which every typed lookup in a scene entry goes.
DictionaryHelper* typed()
{
    return DictionaryHelper::shareHelper();
}

// Makes the objects of one list ("conditions" or "actions") of a trigger entry and appends them
// to `into`; Kind is the base class the list's objects must have.
template <typename Kind>
void readList(const rapidjson::Value& entry, const char* key, CCArray* into)
{
    // A null array means init has not run or failed, and the list is then left unread.
    if (into == nullptr) {
        return;
    }
    const int count = typed()->getArrayCount_json(entry, key);
    for (int i = 0; i < count; ++i) {
        const rapidjson::Value& element = typed()->getSubDictionary_json(entry, key, i);
        const char* className = typed()->getStringValue_json(element, "classname");
        // An element without a "classname" string is skipped with no log line.
        if (className == nullptr) {
            continue;
        }
        // Whatever the registry makes that is not of the list's kind is autoreleased like
        // everything it makes, and goes with the pool.
        auto* made = dynamic_cast<Kind*>(ObjectFactory::getInstance()->createObject(className));
        if (made == nullptr) {
            CCLog("scene trigger: skipped an element of \"%s\": \"%s\" names no class of that kind",
                  key, className);
            continue;
        }
        // Each object reads its own element before its init runs, and objects are appended in file
        // order.
        made->serialize(element);
        made->init();
        into->addObject(made);
    }
}

}  // namespace

// The id starts as the largest unsigned value until serialize reads one, and serialize passes 0 as
// the default for an entry with no "id".
TriggerObj::TriggerObj()
    : m_pConditions(nullptr),
      m_pActions(nullptr),
      m_uId(static_cast<unsigned int>(-1)),
      m_bEnabled(true)
{
}

TriggerObj::~TriggerObj()
{
    releaseIfSet(m_pConditions);
    releaseIfSet(m_pActions);
}

TriggerObj* TriggerObj::create()
{
    auto* trigger = new TriggerObj();
    return autoreleasedIf(trigger, trigger->init());
}

bool TriggerObj::init()
{
    // Both fields get arrays from CCArray::create, and the result is false when either is null.
    assignRetained(m_pConditions, CCArray::create());
    assignRetained(m_pActions, CCArray::create());
    return m_pConditions != nullptr && m_pActions != nullptr;
}

bool TriggerObj::detect()
{
    if (!m_bEnabled || m_pConditions == nullptr || m_pConditions->count() == 0) {
        return true;
    }
    for (unsigned int i = 0; i < m_pConditions->count(); ++i) {
        auto* condition = static_cast<BaseTriggerCondition*>(m_pConditions->objectAtIndex(i));
        if (condition->detect()) {
            return true;
        }
    }
    return false;
}

void TriggerObj::done()
{
    if (!m_bEnabled || m_pActions == nullptr) {
        return;
    }
    for (unsigned int i = 0; i < m_pActions->count(); ++i) {
        static_cast<BaseTriggerAction*>(m_pActions->objectAtIndex(i))->done();
    }
}

// Each condition and action gets its own removeAll before the arrays are emptied, and the arrays
// themselves stay, so a later serialize appends into them.
void TriggerObj::removeAll()
{
    if (m_pConditions != nullptr) {
        for (unsigned int i = 0; i < m_pConditions->count(); ++i) {
            static_cast<BaseTriggerCondition*>(m_pConditions->objectAtIndex(i))->removeAll();
        }
        m_pConditions->removeAllObjects();
    }
    if (m_pActions != nullptr) {
        for (unsigned int i = 0; i < m_pActions->count(); ++i) {
            static_cast<BaseTriggerAction*>(m_pActions->objectAtIndex(i))->removeAll();
        }
        m_pActions->removeAllObjects();
    }
}

void TriggerObj::serialize(const rapidjson::Value& value)
{
    m_uId = static_cast<unsigned int>(typed()->getIntValue_json(value, "id", 0));
    readList<BaseTriggerCondition>(value, "conditions", m_pConditions);
    readList<BaseTriggerAction>(value, "actions", m_pActions);
    const int count = typed()->getArrayCount_json(value, "events");
    for (int i = 0; i < count; ++i) {
        const rapidjson::Value& event = typed()->getSubDictionary_json(value, "events", i);
        const int id = typed()->getIntValue_json(event, "id", 0);
        // Event ids below zero are dropped, and an event with no id is read as 0 and kept.
        // Example: events with ids 3, -1 and 3 give [3, 3].
        if (id >= 0) {
            m_events.push_back(id);
        }
    }
}

}  // namespace extension
}  // namespace engine
