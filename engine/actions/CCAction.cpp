/*
 * Default behaviour for actions. Starting records the node as both the original and the current
 * target, and stopping clears only the current one. Update and step do nothing, and isDone reports
 * finished at once. Finite-time actions start with a zero duration and have no reverse.
 */
#include "engine/actions/CCAction.h"

namespace engine {

using namespace actionsupport;

CCAction::CCAction() : m_pOriginalTarget(nullptr), m_pTarget(nullptr), m_nTag(kCCActionTagInvalid)
{
}

CCAction::~CCAction() = default;

CCAction* CCAction::create()
{
    return autoreleasedIf(new CCAction(), true);
}

CCObject* CCAction::copyWithZone(CCZone* pZone)
{
    CCAction* pCopy = copyTargetFromZone<CCAction>(pZone);
    // The tag is the only field copied here; the targets are not copied.
    pCopy->m_nTag = m_nTag;
    return pCopy;
}

void CCAction::update(float /*time*/) {}

bool CCAction::isDone()
{
    return true;
}

void CCAction::startWithTarget(CCNode* pTarget)
{
    m_pOriginalTarget = pTarget;
    m_pTarget = pTarget;
}

void CCAction::stop()
{
    m_pTarget = nullptr;
}

void CCAction::step(float /*dt*/) {}

CCFiniteTimeAction::CCFiniteTimeAction() : m_fDuration(0) {}

CCFiniteTimeAction::~CCFiniteTimeAction() = default;

CCFiniteTimeAction* CCFiniteTimeAction::reverse()
{
    return nullptr;
}

}  // namespace engine
