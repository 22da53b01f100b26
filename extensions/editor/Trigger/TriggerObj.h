#ifndef EXTENSIONS_EDITOR_TRIGGER_TRIGGEROBJ_H
#define EXTENSIONS_EDITOR_TRIGGER_TRIGGEROBJ_H

#include <rapidjson/fwd.h>

#include <vector>

#include "engine/cocoa/CCObject.h"

namespace engine {

class CCArray;

namespace extension {

// One rule of a scene file: when one of its events happens and one of its conditions holds, its
// actions run. Conditions and actions are made by class name through ObjectFactory.
class TriggerObj : public CCObject {
public:
    TriggerObj();
    ~TriggerObj() override;

    // Autoreleased, with no conditions, actions or events; null when it cannot be made.
    static TriggerObj* create();

    virtual bool init();
    // True when the trigger is disabled or has no conditions; otherwise whether any condition
    // holds, asking them in order until one does.
    virtual bool detect();
    // Runs every action in order, when enabled.
    virtual void done();
    virtual void removeAll();
    // Reads one entry of a scene's "Triggers" array. Conditions and actions whose class is not
    // named, not registered or not of their kind are left out with a log line.
    virtual void serialize(const rapidjson::Value& value);

    unsigned int getId() const { return m_uId; }
    std::vector<int>* getEvents() { return &m_events; }
    // The conditions and actions read, in file order.
    CCArray* getConditions() const { return m_pConditions; }
    CCArray* getActions() const { return m_pActions; }

private:
    TriggerObj(const TriggerObj&) = delete;
    TriggerObj& operator=(const TriggerObj&) = delete;

    CCArray* m_pConditions;
    CCArray* m_pActions;
    unsigned int m_uId;
    bool m_bEnabled;
    // Event ids in file order; a repeated id stays repeated.
    std::vector<int> m_events;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_TRIGGER_TRIGGEROBJ_H
