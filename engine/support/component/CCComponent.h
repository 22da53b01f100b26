#ifndef ENGINE_SUPPORT_COMPONENT_CCCOMPONENT_H
#define ENGINE_SUPPORT_COMPONENT_CCCOMPONENT_H

#include <string>

#include "engine/cocoa/CCObject.h"

namespace engine {

class CCNode;

// A behaviour object attached to a node by name and stepped with the node's per-frame update.
class CCComponent : public CCObject {
public:
    CCComponent();
    ~CCComponent() override;

    static CCComponent* create();

    void update(float delta) override;
    virtual bool init();
    virtual void onEnter();
    virtual void onExit();
    virtual bool serialize(void* r);
    virtual bool isEnabled() const;
    virtual void setEnabled(bool enabled);

    const char* getName() const;
    void setName(const char* name);

    CCNode* getOwner() const;
    void setOwner(CCNode* owner);

protected:
    // The node this component is attached to; not retained.
    CCNode* m_pOwner;
    std::string m_strName;
    // Read by component subclasses only; the container steps disabled components too.
    bool m_bEnabled;
};

}  // namespace engine

#endif  // ENGINE_SUPPORT_COMPONENT_CCCOMPONENT_H
