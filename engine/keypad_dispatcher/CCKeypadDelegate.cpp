/*
 * Ties a keypad delegate to a retained object: init finds the delegate's CCObject by dynamic cast
 * and retains it, the destructor releases it, and a failed cast fails creation.
 */
#include "engine/keypad_dispatcher/CCKeypadDelegate.h"

namespace engine {

CCKeypadHandler::~CCKeypadHandler()
{
    releaseIfSet(dynamic_cast<CCObject*>(m_pDelegate));
}

bool CCKeypadHandler::initWithDelegate(CCKeypadDelegate* delegate)
{
    auto* object = dynamic_cast<CCObject*>(delegate);
    if (!object) {
        return false;
    }
    object->retain();
    m_pDelegate = delegate;
    return true;
}

CCKeypadHandler* CCKeypadHandler::handlerWithDelegate(CCKeypadDelegate* delegate)
{
    auto* handler = new CCKeypadHandler();
    return autoreleasedIf(handler, handler->initWithDelegate(delegate));
}

}  // namespace engine
