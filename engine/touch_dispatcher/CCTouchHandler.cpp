/*
 * Builds the dispatcher's registration records. Each handler takes one reference on its delegate,
 * through the delegate's CCObject side, when it is initialised, and gives it back in its
 * destructor. The targeted kind also owns a set for the touches its delegate claims. The static
 * handlerWithDelegate factories construct and initialise a handler and return it only when
 * initialisation succeeded.
 */
#include "engine/touch_dispatcher/CCTouchHandler.h"

#include "engine/cocoa/CCSet.h"

namespace engine {

CCObject* CCTouchHandler::objectOf(CCTouchDelegate* delegate)
{
    // dynamic_cast gives null both for a null delegate and for one whose dynamic type has no
    // CCObject base, and initWithDelegate refuses both on that result.
    return dynamic_cast<CCObject*>(delegate);
}

CCTouchHandler::~CCTouchHandler()
{
    // Balances the retain in initWithDelegate; after a failed init the delegate is still null, so
    // nothing is released.
    releaseIfSet(objectOf(m_pDelegate));
}

bool CCTouchHandler::initWithDelegate(CCTouchDelegate* delegate, int priority)
{
    CCObject* object = objectOf(delegate);
    if (!object) {
        return false;
    }
    object->retain();
    m_pDelegate = delegate;
    m_nPriority = priority;
    m_nEnabledSelectors = 0;
    return true;
}

CCStandardTouchHandler* CCStandardTouchHandler::handlerWithDelegate(CCTouchDelegate* delegate,
                                                                    int priority)
{
    auto* handler = new CCStandardTouchHandler();
    return autoreleasedIf(handler, handler->initWithDelegate(delegate, priority));
}

CCTargetedTouchHandler::~CCTargetedTouchHandler()
{
    releaseIfSet(m_pClaimedTouches);
}

CCTargetedTouchHandler* CCTargetedTouchHandler::handlerWithDelegate(CCTouchDelegate* delegate,
                                                                    int priority,
                                                                    bool swallowsTouches)
{
    auto* handler = new CCTargetedTouchHandler();
    return autoreleasedIf(handler, handler->initWithDelegate(delegate, priority, swallowsTouches));
}

bool CCTargetedTouchHandler::initWithDelegate(CCTouchDelegate* delegate, int priority,
                                              bool swallowsTouches)
{
    // The base init runs first, so a refused delegate leaves no claimed-touch set allocated.
    if (!CCTouchHandler::initWithDelegate(delegate, priority)) {
        return false;
    }
    m_pClaimedTouches = new CCSet();
    m_bSwallowsTouches = swallowsTouches;
    return true;
}

}  // namespace engine
