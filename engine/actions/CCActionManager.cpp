#include "engine/actions/CCActionManager.h"

#include <uthash.h>

#include <cassert>
#include <cstdlib>

#include "engine/actions/CCAction.h"
#include "engine/base_nodes/CCNode.h"
#include "engine/support/data_support/ccCArray.h"

namespace engine {

// The actions of one target.
struct _hashElement {
    // In order of addition; holds one reference to each action.
    ccArray* actions;
    // Retained for as long as the entry exists.
    CCObject* target;
    // Meaningful only during the entry's turn in update.
    unsigned int actionIndex;
    CCAction* currentAction;
    // The current action was removed during its own step and holds one extra reference.
    bool currentActionSalvaged;
    bool paused;
    UT_hash_handle hh;
};

namespace {

const unsigned int kActionsInitialCapacity = 4;

_hashElement* findElement(_hashElement* table, const CCObject* target)
{
    _hashElement* element = nullptr;
    HASH_FIND_PTR(table, &target, element);
    return element;
}

// Keeps the action being stepped alive past its removal, until its step returns.
void salvageCurrentAction(_hashElement* element)
{
    if (!element->currentActionSalvaged) {
        element->currentAction->retain();
        element->currentActionSalvaged = true;
    }
}

}  // namespace

CCActionManager::CCActionManager()
    : m_pTargets(nullptr), m_pCurrentTarget(nullptr), m_bCurrentTargetSalvaged(false)
{
}

CCActionManager::~CCActionManager()
{
    removeAllActions();
}

void CCActionManager::actionAllocWithHashElement(_hashElement* pElement)
{
    if (pElement->actions == nullptr) {
        pElement->actions = ccArrayNew(kActionsInitialCapacity);
    } else if (pElement->actions->elementCount == pElement->actions->slotCount) {
        ccArrayDoubleCapacity(pElement->actions);
    }
}

void CCActionManager::deleteHashElement(_hashElement* pElement)
{
    // Unlinked first: releasing the actions may run destructors that call back into the manager.
    HASH_DEL(m_pTargets, pElement);
    ccArrayFree(pElement->actions);
    pElement->target->release();
    free(pElement);
}

void CCActionManager::addAction(CCAction* pAction, CCNode* pTarget, bool paused)
{
    assert(pAction != nullptr && pTarget != nullptr);
    _hashElement* element = findElement(m_pTargets, pTarget);
    if (element == nullptr) {
        element = static_cast<_hashElement*>(calloc(1, sizeof(_hashElement)));
        if (element == nullptr) {
            exit(-1);
        }
        element->paused = paused;
        element->target = pTarget;
        pTarget->retain();
        HASH_ADD_PTR(m_pTargets, target, element);
    }
    actionAllocWithHashElement(element);
    // Running one action object twice at once corrupts its progress; release builds let it be.
    assert(!ccArrayContainsObject(element->actions, pAction) && "action added twice");
    ccArrayAppendObject(element->actions, pAction);
    pAction->startWithTarget(pTarget);
}

void CCActionManager::removeActionAtIndex(unsigned int uIndex, _hashElement* pElement)
{
    CCObject* action = pElement->actions->slots[uIndex];
    if (action == pElement->currentAction) {
        salvageCurrentAction(pElement);
    }
    ccArrayRemoveObjectAtIndex(pElement->actions, uIndex, true);
    // The stepping loop increments after each step; stepping back here makes it land on the
    // action that moved into the freed slot. Wrapping below 0 is undone by that increment.
    if (pElement->actionIndex >= uIndex) {
        pElement->actionIndex--;
    }
    if (pElement->actions->elementCount == 0) {
        if (m_pCurrentTarget == pElement) {
            m_bCurrentTargetSalvaged = true;
        } else {
            deleteHashElement(pElement);
        }
    }
}

void CCActionManager::removeAction(CCAction* pAction)
{
    if (pAction == nullptr || m_pTargets == nullptr) {
        return;
    }
    _hashElement* element = findElement(m_pTargets, pAction->getOriginalTarget());
    if (element == nullptr) {
        return;
    }
    unsigned int index = ccArrayGetIndexOfObject(element->actions, pAction);
    if (index != kCCInvalidIndex) {
        removeActionAtIndex(index, element);
    }
}

void CCActionManager::removeAllActionsFromTarget(CCObject* pTarget)
{
    if (pTarget == nullptr) {
        return;
    }
    _hashElement* element = findElement(m_pTargets, pTarget);
    if (element == nullptr) {
        return;
    }
    if (element->currentAction != nullptr &&
        ccArrayContainsObject(element->actions, element->currentAction)) {
        salvageCurrentAction(element);
    }
    // The action index stays: the stepping loop goes on against the new, smaller count.
    ccArrayRemoveAllObjects(element->actions);
    if (m_pCurrentTarget == element) {
        m_bCurrentTargetSalvaged = true;
    } else {
        deleteHashElement(element);
    }
}

void CCActionManager::removeAllActions()
{
    for (_hashElement* element = m_pTargets; element != nullptr;) {
        _hashElement* next = static_cast<_hashElement*>(element->hh.next);
        removeAllActionsFromTarget(element->target);
        element = next;
    }
}

void CCActionManager::pauseTarget(CCObject* pTarget)
{
    _hashElement* element = findElement(m_pTargets, pTarget);
    if (element != nullptr) {
        element->paused = true;
    }
}

void CCActionManager::resumeTarget(CCObject* pTarget)
{
    _hashElement* element = findElement(m_pTargets, pTarget);
    if (element != nullptr) {
        element->paused = false;
    }
}

void CCActionManager::update(float dt)
{
    for (_hashElement* element = m_pTargets; element != nullptr;) {
        m_pCurrentTarget = element;
        m_bCurrentTargetSalvaged = false;
        if (!element->paused) {
            // The count is read afresh on every pass: steps may add and remove actions.
            for (element->actionIndex = 0; element->actionIndex < element->actions->elementCount;
                 element->actionIndex++) {
                element->currentAction =
                    static_cast<CCAction*>(element->actions->slots[element->actionIndex]);
                if (element->currentAction == nullptr) {
                    continue;
                }
                element->currentActionSalvaged = false;
                element->currentAction->step(dt);
                if (element->currentActionSalvaged) {
                    // Removed during its own step: neither isDone nor stop.
                    element->currentAction->release();
                } else if (element->currentAction->isDone()) {
                    element->currentAction->stop();
                    CCAction* finished = element->currentAction;
                    // Cleared first, so that its removal does not salvage it.
                    element->currentAction = nullptr;
                    removeAction(finished);
                }
                element->currentAction = nullptr;
            }
        }
        // Only now: the turn may have deleted other entries, and the table relinks around them.
        _hashElement* next = static_cast<_hashElement*>(element->hh.next);
        if (m_bCurrentTargetSalvaged && element->actions->elementCount == 0) {
            deleteHashElement(element);
        }
        element = next;
    }
    m_pCurrentTarget = nullptr;
}

}  // namespace engine
