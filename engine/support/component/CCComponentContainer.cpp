/*
 * Keeps a node's components in a dictionary keyed by component name. The dictionary is created on
 * the first add, which also schedules the owner's per-frame update; visit then passes each frame's
 * delta to every component, enabled or not. add sets the owner before calling onEnter, and detach
 * calls onExit before clearing the owner. removeAll empties the dictionary and unschedules the
 * owner's update, but the dictionary itself lasts until the container is destroyed.
 */
#include "engine/support/component/CCComponentContainer.h"

#include "engine/base_nodes/CCNode.h"
#include "engine/cocoa/CCDictionary.h"
#include "engine/support/component/CCComponent.h"

namespace engine {

CCComponentContainer::CCComponentContainer(CCNode* owner) : m_pComponents(nullptr), m_pOwner(owner)
{
}

CCComponentContainer::~CCComponentContainer()
{
    // Releasing the dictionary drops the references it holds to the remaining components.
    releaseIfSet(m_pComponents);
}

CCComponent* CCComponentContainer::get(const char* name) const
{
    if (!name || !m_pComponents) {
        return nullptr;
    }
    return dynamic_cast<CCComponent*>(m_pComponents->objectForKey(name));
}

bool CCComponentContainer::add(CCComponent* component)
{
    if (!component) {
        return false;
    }
    if (!m_pComponents) {
        m_pComponents = new CCDictionary();
        // Only the add that creates the dictionary schedules the owner's update.
        m_pOwner->scheduleUpdate();
    }
    // The first component under a name keeps it and the newcomer is refused, with neither owner
    // nor onEnter touched.
    if (m_pComponents->objectForKey(component->getName())) {
        return false;
    }
    component->setOwner(m_pOwner);
    m_pComponents->setObject(component, component->getName());
    component->onEnter();
    return true;
}

void CCComponentContainer::detach(CCComponent* component)
{
    component->onExit();
    component->setOwner(nullptr);
}

bool CCComponentContainer::remove(const char* name)
{
    CCComponent* component = get(name);
    if (!component) {
        return false;
    }
    // detach runs while the dictionary still holds the component, so the component stays alive
    // through onExit.
    detach(component);
    m_pComponents->removeObjectForKey(name);
    return true;
}

bool CCComponentContainer::remove(CCComponent* component)
{
    if (!m_pComponents) {
        return false;
    }
    // The search compares pointers, not names.
    for (CCDictElement* element = m_pComponents->elements; element; element = element->next()) {
        if (element->getObject() == component) {
            detach(component);
            m_pComponents->removeObjectForElememt(element);
            break;
        }
    }
    return true;
}

void CCComponentContainer::removeAll()
{
    if (!m_pComponents) {
        return;
    }
    // Each component stays alive through its onExit, then goes with its reference.
    while (CCDictElement* element = m_pComponents->elements) {
        auto* component = static_cast<CCComponent*>(element->getObject());
        component->retain();
        m_pComponents->removeObjectForElememt(element);
        detach(component);
        component->release();
    }
    // Runs only after every component has had its onExit.
    m_pOwner->unscheduleUpdate();
}

void CCComponentContainer::visit(float delta)
{
    if (!m_pComponents) {
        return;
    }
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(m_pComponents, element)
    {
        static_cast<CCComponent*>(element->getObject())->update(delta);
    }
}

bool CCComponentContainer::isEmpty() const
{
    // Empty both before the first add and after every component has been removed.
    return !m_pComponents || m_pComponents->count() == 0;
}

}  // namespace engine
