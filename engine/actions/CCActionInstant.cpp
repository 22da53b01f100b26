/*
 * Implements actions that finish in one step, and the callback actions built on them. An instant
 * action's step sends update(1) once and isDone is always true, so the action does its whole work
 * on that single call. CCCallFunc turns that update into a member call on a retained object, and
 * CCCallFuncN also passes the node running the action. A copy shares the callee and the selector,
 * and each action retains the callee itself.
 */
#include "engine/actions/CCActionInstant.h"

namespace engine {

using namespace actionsupport;

CCActionInstant::CCActionInstant() = default;

CCActionInstant::~CCActionInstant() = default;

CCObject* CCActionInstant::copyWithZone(CCZone* pZone)
{
    CCActionInstant* pCopy = copyTargetFromZone<CCActionInstant>(pZone);
    CCZone zone(pCopy);
    CCFiniteTimeAction::copyWithZone(&zone);
    return pCopy;
}

void CCActionInstant::update(float /*time*/) {}

bool CCActionInstant::isDone()
{
    return true;
}

void CCActionInstant::step(float /*dt*/)
{
    // Progress is 1 at once: whatever dt the frame carries, the whole effect happens now.
    update(1);
}

CCFiniteTimeAction* CCActionInstant::reverse()
{
    // An instant action has no direction, so an autoreleased copy of it serves as its reverse.
    return static_cast<CCFiniteTimeAction*>(copy()->autorelease());
}

CCCallFunc::CCCallFunc() : m_pSelectorTarget(nullptr), m_nScriptHandler(0), m_selector{nullptr} {}

CCCallFunc::~CCCallFunc()
{
    releaseIfSet(m_pSelectorTarget);
}

CCCallFunc* CCCallFunc::create(CCObject* pSelectorTarget, SEL_CallFunc selector)
{
    CCCallFunc* pAction = new CCCallFunc();
    bool initialised = pAction->initWithTarget(pSelectorTarget);
    pAction->m_selector.m_pCallFunc = selector;
    return autoreleasedIf(pAction, initialised);
}

bool CCCallFunc::initWithTarget(CCObject* pSelectorTarget)
{
    assignRetained(m_pSelectorTarget, pSelectorTarget);
    return true;
}

CCObject* CCCallFunc::copyWithZone(CCZone* pZone)
{
    CCCallFunc* pCopy = copyTargetFromZone<CCCallFunc>(pZone);
    CCZone zone(pCopy);
    CCActionInstant::copyWithZone(&zone);
    // Calling init on the copy retains the same callee for the copy, so either action can be
    // released first.
    pCopy->initWithTarget(m_pSelectorTarget);
    pCopy->m_selector = m_selector;
    return pCopy;
}

void CCCallFunc::update(float /*time*/)
{
    execute();
}

void CCCallFunc::execute()
{
    // A selector without an object to call it on is a caller's mistake; calling nothing beats
    // calling through null.
    SEL_CallFunc selector = m_selector.m_pCallFunc;
    CCObject* target = m_pSelectorTarget;
    if (selector != nullptr && target != nullptr) {
        (target->*selector)();
    }
}

CCCallFuncN::CCCallFuncN()
{
    m_selector.m_pCallFuncN = nullptr;
}

CCCallFuncN::~CCCallFuncN() = default;

CCCallFuncN* CCCallFuncN::create(CCObject* pSelectorTarget, SEL_CallFuncN selector)
{
    CCCallFuncN* pAction = new CCCallFuncN();
    return autoreleasedIf(pAction, pAction->initWithTarget(pSelectorTarget, selector));
}

bool CCCallFuncN::initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncN selector)
{
    CCCallFunc::initWithTarget(pSelectorTarget);
    m_selector.m_pCallFuncN = selector;
    return true;
}

CCObject* CCCallFuncN::copyWithZone(CCZone* pZone)
{
    CCCallFuncN* pCopy = copyTargetFromZone<CCCallFuncN>(pZone);
    CCZone zone(pCopy);
    CCCallFunc::copyWithZone(&zone);
    pCopy->initWithTarget(m_pSelectorTarget, m_selector.m_pCallFuncN);
    return pCopy;
}

void CCCallFuncN::execute()
{
    SEL_CallFuncN selector = m_selector.m_pCallFuncN;
    CCObject* target = m_pSelectorTarget;
    // m_pTarget is the node this action was started on; a sequence or spawn starts its parts on
    // its own node, so that node is the one passed.
    CCNode* node = m_pTarget;
    if (selector != nullptr && target != nullptr) {
        (target->*selector)(node);
    }
}

unsigned int CCCallFuncN::getClassTypeInfo()
{
    // The id of the base class, as the callback action has always answered.
    return classTypeId<CCCallFunc>();
}

}  // namespace engine
