/*
 * Routes each touch phase to registered delegates: targeted handlers first, offered one touch at a
 * time in ascending priority value, then standard handlers, which get the touches nobody
 * swallowed. Handlers live in two arrays kept sorted by forceAddHandler, with at most one entry
 * per delegate in each. While touches runs, m_bLocked is set and register or unregister calls are
 * queued instead of editing the arrays being walked; applyQueuedChanges then applies removals,
 * additions, and a pending remove-all, in that order. init creates every container and must run
 * before any other call.
 */
#include "engine/touch_dispatcher/CCTouchDispatcher.h"

#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCSet.h"
#include "engine/touch_dispatcher/CCTouch.h"
#include "engine/touch_dispatcher/CCTouchHandler.h"

namespace engine {

namespace {

CCArray* newArray(unsigned int capacity)
{
    auto* array = new CCArray();
    array->initWithCapacity(capacity);
    return array;
}

CCTouchHandler* handlerAt(CCArray* list, unsigned int index)
{
    return static_cast<CCTouchHandler*>(list->objectAtIndex(index));
}

void removeFirstHandlerOf(CCTouchDispatcher* dispatcher, CCArray* list, CCTouchDelegate* delegate)
{
    if (CCTouchHandler* handler = dispatcher->findHandler(list, delegate)) {
        list->removeObject(handler);
    }
}

}  // namespace

CCTouchDispatcher::~CCTouchDispatcher()
{
    // init creates all four containers together, so the targeted array being set stands for the
    // rest; the pending-removal list is a C array with its own free call.
    if (m_pTargetedHandlers) {
        releaseIfSet(m_pTargetedHandlers);
        releaseIfSet(m_pStandardHandlers);
        releaseIfSet(m_pHandlersToAdd);
        ccCArrayFree(m_pHandlersToRemove);
    }
}

bool CCTouchDispatcher::init()
{
    m_bDispatchEvents = true;
    m_pTargetedHandlers = newArray(8);
    m_pStandardHandlers = newArray(4);
    m_pHandlersToAdd = newArray(8);
    m_pHandlersToRemove = ccCArrayNew(8);
    m_bToRemove = false;
    m_bToAdd = false;
    m_bToQuit = false;
    m_bLocked = false;
    for (unsigned int phase = 0; phase < ccTouchMax; ++phase) {
        // Each phase maps to its own value, which the touchesX entry points pass to touches.
        m_sHandlerHelperData[phase] = phase;
    }
    return true;
}

// Inserts at the count of existing handlers with a smaller priority value, keeping the list
// ascending and putting a newcomer ahead of equal priorities: adding priority 5 to [0, 5, 5, 10]
// counts only 0, giving index 1. A delegate already present leaves the list unchanged, even if the
// new priority or swallow flag differs.
void CCTouchDispatcher::forceAddHandler(CCTouchHandler* handler, CCArray* list)
{
    unsigned int index = 0;
    for (unsigned int i = 0; i < list->count(); ++i) {
        CCTouchHandler* existing = handlerAt(list, i);
        if (existing->getDelegate() == handler->getDelegate()) {
            return;
        }
        if (existing->getPriority() < handler->getPriority()) {
            ++index;
        }
    }
    list->insertObject(handler, index);
}

void CCTouchDispatcher::addHandler(CCTouchHandler* handler, CCArray* list)
{
    if (!handler) {
        return;
    }
    // Outside a dispatch the handler goes straight into its sorted list; inside one it waits for
    // applyQueuedChanges.
    if (!m_bLocked) {
        forceAddHandler(handler, list);
        return;
    }
    void* delegate = handler->getDelegate();
    if (ccCArrayContainsValue(m_pHandlersToRemove, delegate)) {
        // Re-adding undoes the pending removal; the existing registration stays as it was.
        ccCArrayRemoveValue(m_pHandlersToRemove, delegate);
        return;
    }
    m_pHandlersToAdd->addObject(handler);
    m_bToAdd = true;
}

void CCTouchDispatcher::addStandardDelegate(CCTouchDelegate* delegate, int priority)
{
    addHandler(CCStandardTouchHandler::handlerWithDelegate(delegate, priority),
               m_pStandardHandlers);
}

void CCTouchDispatcher::addTargetedDelegate(CCTouchDelegate* delegate, int priority,
                                            bool swallowsTouches)
{
    addHandler(CCTargetedTouchHandler::handlerWithDelegate(delegate, priority, swallowsTouches),
               m_pTargetedHandlers);
}

void CCTouchDispatcher::forceRemoveDelegate(CCTouchDelegate* delegate)
{
    removeFirstHandlerOf(this, m_pStandardHandlers, delegate);
    removeFirstHandlerOf(this, m_pTargetedHandlers, delegate);
}

void CCTouchDispatcher::removeDelegate(CCTouchDelegate* delegate)
{
    if (!delegate) {
        return;
    }
    if (!m_bLocked) {
        forceRemoveDelegate(delegate);
        return;
    }
    if (CCTouchHandler* queued = findHandler(m_pHandlersToAdd, delegate)) {
        // Only the registration queued in this dispatch is undone.
        m_pHandlersToAdd->removeObject(queued);
        return;
    }
    // The delegate pointer itself is queued; applyQueuedChanges removes its handler from both
    // lists.
    ccCArrayAppendValue(m_pHandlersToRemove, delegate);
    m_bToRemove = true;
}

void CCTouchDispatcher::forceRemoveAllDelegates()
{
    m_pStandardHandlers->removeAllObjects();
    m_pTargetedHandlers->removeAllObjects();
}

void CCTouchDispatcher::removeAllDelegates()
{
    // During a dispatch only a flag is set; applyQueuedChanges honours it last, so handlers queued
    // for addition in the same dispatch are cleared too.
    if (m_bLocked) {
        m_bToQuit = true;
    } else {
        forceRemoveAllDelegates();
    }
}

// Linear scan returning the first handler whose delegate matches, or null when none does.
CCTouchHandler* CCTouchDispatcher::findHandler(CCArray* list, CCTouchDelegate* delegate)
{
    for (unsigned int i = 0; i < list->count(); ++i) {
        CCTouchHandler* handler = handlerAt(list, i);
        if (handler->getDelegate() == delegate) {
            return handler;
        }
    }
    return nullptr;
}

void CCTouchDispatcher::offerToTargetedHandlers(CCSet* touches, CCSet* remaining, CCEvent* event,
                                                unsigned int phase)
{
    // Taking the count once holds because registration changes are queued while m_bLocked is set.
    const unsigned int count = m_pTargetedHandlers->count();
    for (CCObject* object : *touches->members) {
        auto* touch = static_cast<CCTouch*>(object);
        for (unsigned int i = 0; i < count; ++i) {
            auto* handler = static_cast<CCTargetedTouchHandler*>(handlerAt(m_pTargetedHandlers, i));
            CCTouchDelegate* delegate = handler->getDelegate();
            CCSet* claimed = handler->getClaimedTouches();
            bool holds = false;
            // In the began phase a handler holds the touch only if its delegate returns true,
            // which records it as claimed; later phases reach only handlers that claimed that
            // touch, and ended or cancelled release the claim.
            if (phase == CCTOUCHBEGAN) {
                holds = delegate->ccTouchBegan(touch, event);
                if (holds) {
                    claimed->addObject(touch);
                }
            } else if (claimed->containsObject(touch)) {
                holds = true;
                if (phase == CCTOUCHMOVED) {
                    delegate->ccTouchMoved(touch, event);
                } else if (phase == CCTOUCHENDED) {
                    delegate->ccTouchEnded(touch, event);
                    claimed->removeObject(touch);
                } else {
                    delegate->ccTouchCancelled(touch, event);
                    claimed->removeObject(touch);
                }
            }
            // A swallowing handler that holds the touch keeps it from lower-priority targeted
            // handlers and from standard ones. remaining is the caller's set only when no standard
            // handlers exist; nothing reads it then, and removing from the set being iterated is
            // avoided.
            if (holds && handler->isSwallowsTouches()) {
                if (remaining != touches) {
                    remaining->removeObject(touch);
                }
                break;
            }
        }
    }
}

void CCTouchDispatcher::offerToStandardHandlers(CCSet* touches, CCEvent* event, unsigned int phase)
{
    const unsigned int count = m_pStandardHandlers->count();
    // Each standard handler receives the whole set once; any phase other than began, moved or
    // ended is delivered as cancelled.
    for (unsigned int i = 0; i < count; ++i) {
        CCTouchDelegate* delegate = handlerAt(m_pStandardHandlers, i)->getDelegate();
        switch (phase) {
            case CCTOUCHBEGAN:
                delegate->ccTouchesBegan(touches, event);
                break;
            case CCTOUCHMOVED:
                delegate->ccTouchesMoved(touches, event);
                break;
            case CCTOUCHENDED:
                delegate->ccTouchesEnded(touches, event);
                break;
            default:
                delegate->ccTouchesCancelled(touches, event);
                break;
        }
    }
}

void CCTouchDispatcher::touches(CCSet* touches, CCEvent* event, unsigned int phase)
{
    // Locking first makes registration calls made by delegates during this dispatch queue up.
    m_bLocked = true;
    const unsigned int targetedCount = m_pTargetedHandlers->count();
    const unsigned int standardCount = m_pStandardHandlers->count();
    // A copy is needed only when swallowed touches must be withheld from standard handlers: if a
    // targeted handler swallows touch 1 of {1, 2}, standard handlers get {2} while the caller's
    // set keeps both.
    const bool needsCopy = targetedCount > 0 && standardCount > 0;
    CCSet* remaining = needsCopy ? touches->mutableCopy() : touches;

    if (targetedCount > 0) {
        offerToTargetedHandlers(touches, remaining, event, phase);
    }
    if (standardCount > 0 && remaining->count() > 0) {
        offerToStandardHandlers(remaining, event, phase);
    }
    if (needsCopy) {
        remaining->release();
    }
    m_bLocked = false;
    applyQueuedChanges();
}

void CCTouchDispatcher::applyQueuedChanges()
{
    // A delegate is never in both queues, since each queueing call cancels the other's pending
    // entry, so running removals first changes no outcome.
    if (m_bToRemove) {
        m_bToRemove = false;
        for (unsigned int i = 0; i < m_pHandlersToRemove->elementCount; ++i) {
            forceRemoveDelegate(static_cast<CCTouchDelegate*>(m_pHandlersToRemove->slots[i]));
        }
        ccCArrayRemoveAllValues(m_pHandlersToRemove);
    }
    if (m_bToAdd) {
        m_bToAdd = false;
        for (unsigned int i = 0; i < m_pHandlersToAdd->count(); ++i) {
            CCTouchHandler* handler = handlerAt(m_pHandlersToAdd, i);
            // The handler's dynamic type picks its list; forceAddHandler skips delegates already
            // registered there, so duplicates queued in one dispatch collapse to the first.
            const bool targeted = dynamic_cast<CCTargetedTouchHandler*>(handler) != nullptr;
            forceAddHandler(handler, targeted ? m_pTargetedHandlers : m_pStandardHandlers);
        }
        m_pHandlersToAdd->removeAllObjects();
    }
    if (m_bToQuit) {
        m_bToQuit = false;
        forceRemoveAllDelegates();
    }
}

void CCTouchDispatcher::touchesBegan(CCSet* touches, CCEvent* event)
{
    // With m_bDispatchEvents false the set reaches no delegate, and claimed touches stay claimed.
    if (m_bDispatchEvents) {
        this->touches(touches, event, m_sHandlerHelperData[CCTOUCHBEGAN]);
    }
}

void CCTouchDispatcher::touchesMoved(CCSet* touches, CCEvent* event)
{
    if (m_bDispatchEvents) {
        this->touches(touches, event, m_sHandlerHelperData[CCTOUCHMOVED]);
    }
}

void CCTouchDispatcher::touchesEnded(CCSet* touches, CCEvent* event)
{
    if (m_bDispatchEvents) {
        this->touches(touches, event, m_sHandlerHelperData[CCTOUCHENDED]);
    }
}

void CCTouchDispatcher::touchesCancelled(CCSet* touches, CCEvent* event)
{
    if (m_bDispatchEvents) {
        this->touches(touches, event, m_sHandlerHelperData[CCTOUCHCANCELLED]);
    }
}

}  // namespace engine
