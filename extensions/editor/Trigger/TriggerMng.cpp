/*
 * Keeps the scene's triggers in two maps: one by event id, each entry an array of triggers, and
 * one by trigger id. parse builds both from a scene file's Triggers array, registering each
 * trigger under every event it lists through add. removeAll empties only the event map, after
 * telling each listed trigger to let go. The id map lasts until the manager is destroyed, and one
 * shared instance comes from getInstance until destroyInstance.
 */
#include "extensions/editor/Trigger/TriggerMng.h"

#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCDictionary.h"
#include "extensions/editor/Json/DictionaryHelper.h"
#include "extensions/editor/Json/JsonDocument.h"
#include "extensions/editor/Trigger/TriggerObj.h"

namespace engine {
namespace extension {

TriggerMng* TriggerMng::_sharedTriggerMng = nullptr;

// The id map is made here and the event map lazily in add; get and removeAll treat a null event
// map as empty.
TriggerMng::TriggerMng() : m_pEventTriggers(nullptr), m_pTriggerObjs(new CCDictionary()) {}

TriggerMng::~TriggerMng()
{
    // Triggers are told to let go while the event map still lists them; only then are both maps
    // released.
    removeAll();
    releaseIfSet(m_pEventTriggers);
    releaseIfSet(m_pTriggerObjs);
    // Each pass erases the first entry by its armature, until no dispatcher is left.
    while (!m_movementDispatchers.empty()) {
        removeArmatureAllMovementCallBack(m_movementDispatchers.begin()->first);
    }
}

TriggerMng* TriggerMng::getInstance()
{
    if (_sharedTriggerMng == nullptr) {
        _sharedTriggerMng = new TriggerMng();
    }
    return _sharedTriggerMng;
}

void TriggerMng::destroyInstance()
{
    // Deleting runs the destructor's cleanup; resetting the pointer lets a later getInstance build
    // a fresh manager.
    delete _sharedTriggerMng;
    _sharedTriggerMng = nullptr;
}

void TriggerMng::parse(const rapidjson::Value& root)
{
    DictionaryHelper* typed = DictionaryHelper::shareHelper();
    const int count = typed->getArrayCount_json(root, "Triggers");
    for (int i = 0; i < count; ++i) {
        // A trigger that fails to create is skipped, and the loop still reads every remaining
        // entry.
        TriggerObj* trigger = TriggerObj::create();
        if (trigger == nullptr) {
            continue;
        }
        trigger->serialize(typed->getSubDictionary_json(root, "Triggers", i));
        // A trigger that lists several events is added under each of them, and all of those
        // entries share the same trigger object.
        for (int eventId : *trigger->getEvents()) {
            add(static_cast<unsigned int>(eventId), trigger);
        }
        // The trigger is also stored by its own id, after its events are registered.
        m_pTriggerObjs->setObject(trigger, static_cast<long>(trigger->getId()));
    }
}

bool TriggerMng::add(unsigned int eventId, TriggerObj* trigger)
{
    // A null trigger is accepted without any change; the method returns true on every path.
    if (trigger == nullptr) {
        return true;
    }
    if (m_pEventTriggers == nullptr) {
        m_pEventTriggers = new CCDictionary();
    }
    auto* triggers =
        dynamic_cast<CCArray*>(m_pEventTriggers->objectForKey(static_cast<long>(eventId)));
    if (triggers == nullptr) {
        // A new array is stored in the map only once a trigger is added to it below.
        triggers = CCArray::create();
    }
    // Each trigger is listed once per event, so events [3, 3] give one entry under 3.
    if (!triggers->containsObject(trigger)) {
        triggers->addObject(trigger);
        m_pEventTriggers->setObject(triggers, static_cast<long>(eventId));
    }
    return true;
}

void TriggerMng::removeAll()
{
    if (m_pEventTriggers == nullptr) {
        return;
    }
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(m_pEventTriggers, element)
    {
        auto* triggers = dynamic_cast<CCArray*>(element->getObject());
        // A trigger listed under several events has removeAll called once per listing.
        for (unsigned int i = 0; triggers != nullptr && i < triggers->count(); ++i) {
            static_cast<TriggerObj*>(triggers->objectAtIndex(i))->removeAll();
        }
    }
    // Only the event map is emptied; getTriggerObj still finds triggers by id afterwards.
    m_pEventTriggers->removeAllObjects();
}

void TriggerMng::removeArmatureAllMovementCallBack(CCArmature* armature)
{
    if (armature == nullptr) {
        return;
    }
    // A null armature is ignored, and erasing an armature that has no entry changes nothing.
    m_movementDispatchers.erase(armature);
}

CCArray* TriggerMng::get(unsigned int eventId) const
{
    if (m_pEventTriggers == nullptr) {
        return nullptr;
    }
    // Returns null when no event map exists yet or no trigger listens to this event.
    return dynamic_cast<CCArray*>(m_pEventTriggers->objectForKey(static_cast<long>(eventId)));
}

TriggerObj* TriggerMng::getTriggerObj(unsigned int id) const
{
    return dynamic_cast<TriggerObj*>(m_pTriggerObjs->objectForKey(static_cast<long>(id)));
}

}  // namespace extension
}  // namespace engine
