#ifndef EXTENSIONS_EDITOR_TRIGGER_TRIGGERMNG_H
#define EXTENSIONS_EDITOR_TRIGGER_TRIGGERMNG_H

#include <rapidjson/fwd.h>

#include <map>
#include <memory>

namespace engine {

class CCArray;
class CCDictionary;

namespace extension {

class CCArmature;
class TriggerObj;

// What would pass an armature's movement events on to the triggers; no trigger of this program
// listens to them yet, so it holds nothing.
class ArmatureMovementDispatcher {};

// Keeps the triggers of every scene file loaded, by trigger id and by the event ids that fire
// them. Triggers of successive loads accumulate.
class TriggerMng {
public:
    virtual ~TriggerMng();

    // The manager, made on first use.
    static TriggerMng* getInstance();
    // Deletes the manager with everything it keeps; the next use makes a fresh one.
    static void destroyInstance();

    // Reads the "Triggers" array of a scene's root object.
    void parse(const rapidjson::Value& root);
    // Files the trigger under the event id, once however often it is filed; always true.
    bool add(unsigned int eventId, TriggerObj* trigger);
    // Empties every trigger filed under an event and drops the event lists; the triggers by id
    // stay.
    void removeAll();
    void removeArmatureAllMovementCallBack(CCArmature* armature);

    // The triggers filed under the event id, null when there are none.
    CCArray* get(unsigned int eventId) const;
    // The last trigger read with the id, or null.
    TriggerObj* getTriggerObj(unsigned int id) const;

private:
    TriggerMng();
    TriggerMng(const TriggerMng&) = delete;
    TriggerMng& operator=(const TriggerMng&) = delete;

    // Event id to a CCArray of triggers; null until the first add.
    CCDictionary* m_pEventTriggers;
    // Trigger id to trigger.
    CCDictionary* m_pTriggerObjs;
    std::map<CCArmature*, std::unique_ptr<ArmatureMovementDispatcher>> m_movementDispatchers;

    static TriggerMng* _sharedTriggerMng;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_TRIGGER_TRIGGERMNG_H
