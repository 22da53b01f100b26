/*
 * Base component whose hooks do nothing and whose init and serialize report success, so a subclass
 * overrides only what it needs. The name and the owner, which is not retained, are plain fields
 * that the container sets.
 */
#include "engine/support/component/CCComponent.h"

namespace engine {

CCComponent::CCComponent() : m_pOwner(nullptr), m_bEnabled(true) {}

CCComponent::~CCComponent() = default;

CCComponent* CCComponent::create()
{
    auto* component = new CCComponent();
    return autoreleasedIf(component, component->init());
}

void CCComponent::update(float) {}

bool CCComponent::init()
{
    return true;
}

void CCComponent::onEnter() {}

void CCComponent::onExit() {}

bool CCComponent::serialize(void*)
{
    return true;
}

bool CCComponent::isEnabled() const
{
    return m_bEnabled;
}

void CCComponent::setEnabled(bool enabled)
{
    m_bEnabled = enabled;
}

const char* CCComponent::getName() const
{
    return m_strName.c_str();
}

void CCComponent::setName(const char* name)
{
    // A null name is stored as the empty string, so getName never returns null and unnamed
    // components all share that key.
    m_strName = name ? name : "";
}

CCNode* CCComponent::getOwner() const
{
    return m_pOwner;
}

void CCComponent::setOwner(CCNode* owner)
{
    m_pOwner = owner;
}

}  // namespace engine
