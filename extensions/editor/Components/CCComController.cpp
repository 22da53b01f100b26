/*
 * Provides a scene component whose lifecycle hooks and init do nothing, built through
 * createInstance under its registered class name, with the enabled flag read and written directly.
 */
#include "extensions/editor/Components/CCComController.h"

namespace engine {
namespace extension {

// Pairs the class name with createInstance in the object factory's table.
ObjectFactory::TInfo CCComController::Type("CCComController", &CCComController::createInstance);

CCComController::CCComController()
{
    m_strName = "CCComController";
}

CCComController::~CCComController() = default;

CCObject* CCComController::createInstance()
{
    auto* component = new CCComController();
    // init always returns true here, so what comes back depends only on autoreleasedIf.
    return autoreleasedIf(component, component->init());
}

bool CCComController::init()
{
    return true;
}

void CCComController::onEnter() {}

void CCComController::onExit() {}

void CCComController::update(float) {}

bool CCComController::isEnabled() const
{
    return m_bEnabled;
}

void CCComController::setEnabled(bool enabled)
{
    m_bEnabled = enabled;
}

}  // namespace extension
}  // namespace engine
