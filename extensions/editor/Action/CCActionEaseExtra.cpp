/*
 * Holds the curves of the extra eases: each maps raw progress t in 0 to 1 to the progress handed
 * to the inner action, and the Bezier ease blends four control values in place of a fixed formula.
 */
#include "extensions/editor/Action/CCActionEaseExtra.h"

#include <cmath>

namespace engine {
namespace extension {

// ---- CCEaseBezierAction

CCEaseBezierAction* CCEaseBezierAction::create(CCActionInterval* pAction)
{
    if (pAction == nullptr) {
        return nullptr;
    }
    CCEaseBezierAction* pEase = new CCEaseBezierAction();
    return autoreleasedIf(pEase, pEase->initWithAction(pAction));
}

CCObject* CCEaseBezierAction::copyWithZone(CCZone* pZone)
{
    CCEaseBezierAction* pCopy = actionsupport::copyTargetFromZone<CCEaseBezierAction>(pZone);
    // The copy wraps a copy of the inner action, not the same one, and takes over the control
    // values.
    pCopy->initWithAction(actionsupport::autoreleasedCopy(m_pInner));
    pCopy->setBezierParamer(m_p0, m_p1, m_p2, m_p3);
    return pCopy;
}

void CCEaseBezierAction::update(float time)
{
    const float rest = 1 - time;
    // These are cubic Bernstein weights. With control values 0, 0, 1, 1 at t 0.5, rest is 0.5 and
    // the sum is 0 + 0 + 3·1·0.25·0.5 + 0.125 = 0.5.
    m_pInner->update(m_p0 * powf(rest, 3) + 3 * m_p1 * time * powf(rest, 2) +
                     3 * m_p2 * powf(time, 2) * rest + m_p3 * powf(time, 3));
}

CCActionInterval* CCEaseBezierAction::reverse()
{
    CCEaseBezierAction* pReversed = create(m_pInner->reverse());
    if (pReversed != nullptr) {
        // Null when the inner action gave no reverse; the swapped order makes the curve run from
        // p3 back to p0.
        pReversed->setBezierParamer(m_p3, m_p2, m_p1, m_p0);
    }
    return pReversed;
}

void CCEaseBezierAction::setBezierParamer(float p0, float p1, float p2, float p3)
{
    m_p0 = p0;
    m_p1 = p1;
    m_p2 = p2;
    m_p3 = p3;
}

// ---- the polynomial and circular curves

float CCEaseQuadraticActionIn::curve(float time)
{
    return time * time;
}

float CCEaseQuadraticActionOut::curve(float time)
{
    return -time * (time - 2);
}

float CCEaseQuadraticActionInOut::curve(float time)
{
    // The in-out curves run the first half on doubled time and the second on doubled time shifted
    // back. At t 0.75, doubled is 1.5 and the result is -0.5·((0.5)(-1.5) - 1) = 0.875.
    float doubled = time * 2;
    if (doubled < 1) {
        return 0.5f * doubled * doubled;
    }
    return -0.5f * ((doubled - 1) * (doubled - 3) - 1);
}

float CCEaseCubicActionIn::curve(float time)
{
    return powf(time, 3);
}

float CCEaseCubicActionOut::curve(float time)
{
    // Each Out curve mirrors its In curve: at t 0.5 this gives (-0.5)³ + 1 = 0.875.
    return powf(time - 1, 3) + 1;
}

float CCEaseCubicActionInOut::curve(float time)
{
    return time;
}

float CCEaseQuarticActionIn::curve(float time)
{
    return powf(time, 4);
}

float CCEaseQuarticActionOut::curve(float time)
{
    return 1 - powf(time - 1, 4);
}

float CCEaseQuarticActionInOut::curve(float time)
{
    float doubled = time * 2;
    if (doubled < 1) {
        return 0.5f * powf(doubled, 4);
    }
    return 1 - 0.5f * powf(doubled - 2, 4);
}

float CCEaseQuinticActionIn::curve(float time)
{
    return powf(time, 5);
}

float CCEaseQuinticActionOut::curve(float time)
{
    return powf(time - 1, 5) + 1;
}

float CCEaseQuinticActionInOut::curve(float time)
{
    float doubled = time * 2;
    if (doubled < 1) {
        return 0.5f * powf(doubled, 5);
    }
    // Both halves meet at doubled 1, where 0.5·1 and 0.5·(-1) + 1 both give 0.5.
    return 0.5f * powf(doubled - 2, 5) + 1;
}

float CCEaseCircleActionIn::curve(float time)
{
    // Computed in double before narrowing; at t 1 the root is 0 and the curve reaches 1.
    return 1 - static_cast<float>(std::sqrt(1.0 - time * time));
}

float CCEaseCircleActionOut::curve(float time)
{
    return sqrtf(1 - (time - 1) * (time - 1));
}

float CCEaseCircleActionInOut::curve(float time)
{
    return time;
}

}  // namespace extension
}  // namespace engine
