/*
 * Holds keypad registrations as an array of handlers, each keeping its delegate retained, and
 * hands back and menu keys to them. The plain add and remove calls go straight to the force forms,
 * which change the array at once, while dispatch walks a copy of it.
 */
#include "engine/keypad_dispatcher/CCKeypadDispatcher.h"

#include "engine/cocoa/CCArray.h"

namespace engine {

CCKeypadDispatcher::CCKeypadDispatcher() : m_pDelegates(new CCArray())
{
    m_pDelegates->init();
}

CCKeypadDispatcher::~CCKeypadDispatcher()
{
    releaseIfSet(m_pDelegates);
}

void CCKeypadDispatcher::addDelegate(CCKeypadDelegate* delegate)
{
    forceAddDelegate(delegate);
}

void CCKeypadDispatcher::removeDelegate(CCKeypadDelegate* delegate)
{
    forceRemoveDelegate(delegate);
}

void CCKeypadDispatcher::forceAddDelegate(CCKeypadDelegate* delegate)
{
    // handlerWithDelegate gives null for a null delegate or one that is not a CCObject, so nothing
    // is added.
    if (CCKeypadHandler* handler = CCKeypadHandler::handlerWithDelegate(delegate)) {
        m_pDelegates->addObject(handler);
    }
}

void CCKeypadDispatcher::forceRemoveDelegate(CCKeypadDelegate* delegate)
{
    if (!delegate) {
        return;
    }
    // Searches from the front and stops at the first match, so a delegate added twice loses only
    // its earliest registration per call.
    for (unsigned int i = 0; i < m_pDelegates->count(); ++i) {
        auto* handler = static_cast<CCKeypadHandler*>(m_pDelegates->objectAtIndex(i));
        if (handler->getDelegate() == delegate) {
            m_pDelegates->removeObjectAtIndex(i);
            return;
        }
    }
}

bool CCKeypadDispatcher::dispatchKeypadMSG(ccKeypadMSGType message)
{
    // A delegate may add or remove delegates, itself included, while it handles the key: walk a
    // snapshot that keeps every handler alive, and skip those removed meanwhile.
    CCArray* snapshot = new CCArray();
    snapshot->initWithCapacity(m_pDelegates->count());
    for (unsigned int i = 0; i < m_pDelegates->count(); ++i) {
        snapshot->addObject(m_pDelegates->objectAtIndex(i));
    }
    bool delivered = false;
    for (unsigned int i = 0; i < snapshot->count(); ++i) {
        auto* handler = static_cast<CCKeypadHandler*>(snapshot->objectAtIndex(i));
        // Compares handlers, not delegates: a delegate removed and added again during this
        // dispatch has a new handler and is skipped for this key.
        if (!m_pDelegates->containsObject(handler)) {
            continue;
        }
        delivered = true;
        if (message == kTypeBackClicked) {
            handler->getDelegate()->keyBackClicked();
        } else {
            handler->getDelegate()->keyMenuClicked();
        }
    }
    snapshot->release();
    return delivered;
}

unsigned int CCKeypadDispatcher::getDelegateCount() const
{
    return m_pDelegates->count();
}

}  // namespace engine
