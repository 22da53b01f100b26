// Sections, in order; each starts at a "// ---- " line:
//   CCActionEase, CCEaseIn, CCEaseOut, CCEaseInOut, CCEaseExponentialIn, CCEaseExponentialOut,
//   CCEaseExponentialInOut, CCEaseSineIn, CCEaseSineOut, CCEaseSineInOut, CCEaseElasticIn,
//   CCEaseElasticOut, CCEaseElasticInOut, CCEaseBounceIn, CCEaseBounceOut, CCEaseBounceInOut,
//   CCEaseBackIn, CCEaseBackOut, CCEaseBackInOut

#include "engine/actions/CCActionEase.h"

#include <cmath>

namespace engine {

using namespace actionsupport;

namespace {

const float kHalfPi = 1.5707964f;
const float kPi = 3.1415927f;
const float kTwoPi = kPi * 2;
// The spring period the elastic eases use when create is given none.
const float kDefaultPeriod = 0.3f;
const float kBackOvershoot = 1.70158f;
// Works out to about 2.5949 and is used only by CCEaseBackInOut.
const float kBackInOutOvershoot = kBackOvershoot * 1.525f;

template <typename T>
T* makeEase(CCActionInterval* pInner)
{
    T* pEase = new T();
    // initWithAction always returns true; each create then sets its shaping parameter, such as
    // rate or period, on the returned ease.
    return autoreleasedIf(pEase, pEase->initWithAction(pInner));
}

// The ease classes copy their inner action and shaping parameter only.
template <typename T>
T* copyEase(CCZone* pZone, CCActionInterval* pInner)
{
    T* pCopy = copyTargetFromZone<T>(pZone);
    // initWithAction gives the copy both the retained inner copy and, from it, the copy's
    // duration; each caller copies the shaping parameter.
    pCopy->initWithAction(autoreleasedCopy(pInner));
    return pCopy;
}

float elasticWave(float time, float period)
{
    // A sine of the given period moved back by a quarter period, so it is -1 at time 0:
    // sin(-(p/4)(2pi/p)) = sin(-pi/2). The elastic eases scale it by a growing or decaying power
    // of two.
    return sinf((time - period / 4) * kTwoPi / period);
}

}  // namespace

// ---- CCActionEase

CCActionEase::CCActionEase() : m_pInner(nullptr) {}

CCActionEase::~CCActionEase()
{
    releaseIfSet(m_pInner);
}

CCActionEase* CCActionEase::create(CCActionInterval* pAction)
{
    return makeEase<CCActionEase>(pAction);
}

bool CCActionEase::initWithAction(CCActionInterval* pAction)
{
    // Because the ease takes the inner's duration, its own progress covers the same span the inner
    // would have run; the inner only sees the reshaped value.
    initWithDuration(pAction->getDuration());
    assignRetained(m_pInner, pAction);
    return true;
}

CCObject* CCActionEase::copyWithZone(CCZone* pZone)
{
    CCActionEase* pCopy = copyTargetFromZone<CCActionEase>(pZone);
    CCZone zone(pCopy);
    // The base fields go into pCopy through a zone that names it, before initWithAction gives
    // pCopy its own copy of the inner action.
    CCActionInterval::copyWithZone(&zone);
    pCopy->initWithAction(autoreleasedCopy(m_pInner));
    return pCopy;
}

void CCActionEase::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    // Must follow the base start, which sets m_pTarget; the inner then captures its start state
    // from the same node.
    m_pInner->startWithTarget(m_pTarget);
}

void CCActionEase::stop()
{
    // The inner is stopped first, while the ease's own target is still set.
    m_pInner->stop();
    CCActionInterval::stop();
}

void CCActionEase::update(float time)
{
    // The plain ease passes its progress through unchanged.
    m_pInner->update(time);
}

CCActionInterval* CCActionEase::reverse()
{
    // Reversing wraps the inner's reverse in another plain ease; the reversed inner supplies the
    // new duration.
    return create(m_pInner->reverse());
}

CCActionInterval* CCActionEase::getInnerAction()
{
    return m_pInner;
}

// 7.5625 is 2.75 squared, so every arc has the same curvature. The first rises from 0 to 1 at t =
// 1/2.75. The later arcs are centred at 1.5, 2.25 and 2.625 over 2.75; each starts at 1, dips to
// 0.75, 0.9375 or 0.984375 and returns to 1. The last gives 7.5625 * (0.125/2.75)^2 + 0.984375 = 1
// at t = 1.
float CCEaseBounce::bounceTime(float time)
{
    // The thresholds are compared in double precision.
    if (time < 1 / 2.75) {
        return 7.5625f * time * time;
    }
    if (time < 2 / 2.75) {
        time -= 1.5f / 2.75f;
        return 7.5625f * time * time + 0.75f;
    }
    if (time < 2.5 / 2.75) {
        time -= 2.25f / 2.75f;
        return 7.5625f * time * time + 0.9375f;
    }
    time -= 2.625f / 2.75f;
    return 7.5625f * time * time + 0.984375f;
}

// ---- CCEaseIn

CCEaseIn* CCEaseIn::create(CCActionInterval* pAction, float fRate)
{
    CCEaseIn* pEase = makeEase<CCEaseIn>(pAction);
    pEase->m_fRate = fRate;
    return pEase;
}

CCObject* CCEaseIn::copyWithZone(CCZone* pZone)
{
    CCEaseIn* pCopy = copyEase<CCEaseIn>(pZone, m_pInner);
    pCopy->m_fRate = m_fRate;
    return pCopy;
}

void CCEaseIn::update(float time)
{
    // With rate 2, t = 0.5 passes 0.25; rate 1 leaves progress unchanged.
    m_pInner->update(powf(time, m_fRate));
}

CCActionInterval* CCEaseIn::reverse()
{
    // The reverse keeps the ease-in form but uses 1/rate: rate 2 becomes 0.5, so t = 0.25 then
    // passes 0.5.
    return CCEaseIn::create(m_pInner->reverse(), 1 / m_fRate);
}

// ---- CCEaseOut

CCEaseOut* CCEaseOut::create(CCActionInterval* pAction, float fRate)
{
    CCEaseOut* pEase = makeEase<CCEaseOut>(pAction);
    pEase->m_fRate = fRate;
    return pEase;
}

CCObject* CCEaseOut::copyWithZone(CCZone* pZone)
{
    CCEaseOut* pCopy = copyEase<CCEaseOut>(pZone, m_pInner);
    pCopy->m_fRate = m_fRate;
    return pCopy;
}

void CCEaseOut::update(float time)
{
    // With rate 2, t = 0.25 passes 0.25^(1/2) = 0.5.
    m_pInner->update(powf(time, 1 / m_fRate));
}

CCActionInterval* CCEaseOut::reverse()
{
    return CCEaseOut::create(m_pInner->reverse(), 1 / m_fRate);
}

// ---- CCEaseInOut

CCEaseInOut* CCEaseInOut::create(CCActionInterval* pAction, float fRate)
{
    CCEaseInOut* pEase = makeEase<CCEaseInOut>(pAction);
    pEase->m_fRate = fRate;
    return pEase;
}

CCObject* CCEaseInOut::copyWithZone(CCZone* pZone)
{
    CCEaseInOut* pCopy = copyEase<CCEaseInOut>(pZone, m_pInner);
    pCopy->m_fRate = m_fRate;
    return pCopy;
}

void CCEaseInOut::update(float time)
{
    // Doubling time lets each half run its own 0 to 1 curve. With rate 2, t = 0.25 passes 0.5 *
    // 0.5^2 = 0.125 and t = 0.75 passes 1 - 0.5 * 0.5^2 = 0.875, and the halves meet at 0.5.
    time *= 2;
    if (time < 1) {
        m_pInner->update(0.5f * powf(time, m_fRate));
    } else {
        m_pInner->update(1.0f - 0.5f * powf(2 - time, m_fRate));
    }
}

CCActionInterval* CCEaseInOut::reverse()
{
    // Unlike the in and out forms, the reverse keeps the same rate.
    return CCEaseInOut::create(m_pInner->reverse(), m_fRate);
}

// ---- CCEaseExponentialIn

CCEaseExponentialIn* CCEaseExponentialIn::create(CCActionInterval* pAction)
{
    return makeEase<CCEaseExponentialIn>(pAction);
}

CCObject* CCEaseExponentialIn::copyWithZone(CCZone* pZone)
{
    return copyEase<CCEaseExponentialIn>(pZone, m_pInner);
}

void CCEaseExponentialIn::update(float time)
{
    // Time 0 is passed as exactly 0 because the formula gives 2^-10 - 0.001, about -0.000023,
    // there; at t = 1 it gives 0.999.
    m_pInner->update(time == 0 ? 0 : exp2f(10 * (time - 1)) - 0.001f);
}

CCActionInterval* CCEaseExponentialIn::reverse()
{
    // The reverse of an exponential start is an exponential finish on the reversed inner action;
    // the sine, elastic, bounce and back eases swap in and out the same way.
    return CCEaseExponentialOut::create(m_pInner->reverse());
}

// ---- CCEaseExponentialOut

CCEaseExponentialOut* CCEaseExponentialOut::create(CCActionInterval* pAction)
{
    return makeEase<CCEaseExponentialOut>(pAction);
}

CCObject* CCEaseExponentialOut::copyWithZone(CCZone* pZone)
{
    return copyEase<CCEaseExponentialOut>(pZone, m_pInner);
}

void CCEaseExponentialOut::update(float time)
{
    // At t = 1 the formula gives 1 - 2^-10, about 0.99902, so exactly 1 is passed instead.
    m_pInner->update(time == 1 ? 1 : 1 - exp2f(-10 * time));
}

CCActionInterval* CCEaseExponentialOut::reverse()
{
    return CCEaseExponentialIn::create(m_pInner->reverse());
}

// ---- CCEaseExponentialInOut

CCEaseExponentialInOut* CCEaseExponentialInOut::create(CCActionInterval* pAction)
{
    return makeEase<CCEaseExponentialInOut>(pAction);
}

CCObject* CCEaseExponentialInOut::copyWithZone(CCZone* pZone)
{
    return copyEase<CCEaseExponentialInOut>(pZone, m_pInner);
}

void CCEaseExponentialInOut::update(float time)
{
    // Time 1 here is t = 0.5, where the second branch gives 0.5. The ends are not special-cased: t
    // = 0 passes 0.5 * 2^-10, about 0.00049, and t = 1 passes about 0.99951.
    time *= 2;
    if (time < 1) {
        m_pInner->update(0.5f * exp2f(10 * (time - 1)));
    } else {
        m_pInner->update(0.5f * (2 - exp2f(-10 * (time - 1))));
    }
}

CCActionInterval* CCEaseExponentialInOut::reverse()
{
    return CCEaseExponentialInOut::create(m_pInner->reverse());
}

// ---- CCEaseSineIn

CCEaseSineIn* CCEaseSineIn::create(CCActionInterval* pAction)
{
    return makeEase<CCEaseSineIn>(pAction);
}

CCObject* CCEaseSineIn::copyWithZone(CCZone* pZone)
{
    return copyEase<CCEaseSineIn>(pZone, m_pInner);
}

void CCEaseSineIn::update(float time)
{
    // t = 0.5 passes 1 - cos(pi/4), about 0.293.
    m_pInner->update(1 - cosf(time * kHalfPi));
}

CCActionInterval* CCEaseSineIn::reverse()
{
    return CCEaseSineOut::create(m_pInner->reverse());
}

// ---- CCEaseSineOut

CCEaseSineOut* CCEaseSineOut::create(CCActionInterval* pAction)
{
    return makeEase<CCEaseSineOut>(pAction);
}

CCObject* CCEaseSineOut::copyWithZone(CCZone* pZone)
{
    return copyEase<CCEaseSineOut>(pZone, m_pInner);
}

void CCEaseSineOut::update(float time)
{
    // t = 0.5 passes sin(pi/4), about 0.707.
    m_pInner->update(sinf(time * kHalfPi));
}

CCActionInterval* CCEaseSineOut::reverse()
{
    return CCEaseSineIn::create(m_pInner->reverse());
}

// ---- CCEaseSineInOut

CCEaseSineInOut* CCEaseSineInOut::create(CCActionInterval* pAction)
{
    return makeEase<CCEaseSineInOut>(pAction);
}

CCObject* CCEaseSineInOut::copyWithZone(CCZone* pZone)
{
    return copyEase<CCEaseSineInOut>(pZone, m_pInner);
}

void CCEaseSineInOut::update(float time)
{
    // Equal to (1 - cos(pi t)) / 2: 0 at t = 0, 0.5 at t = 0.5 and 1 at t = 1.
    m_pInner->update(-0.5f * (cosf(kPi * time) - 1));
}

CCActionInterval* CCEaseSineInOut::reverse()
{
    return CCEaseSineInOut::create(m_pInner->reverse());
}

// ---- CCEaseElasticIn

CCEaseElasticIn* CCEaseElasticIn::create(CCActionInterval* pAction)
{
    return create(pAction, kDefaultPeriod);
}

CCEaseElasticIn* CCEaseElasticIn::create(CCActionInterval* pAction, float fPeriod)
{
    CCEaseElasticIn* pEase = makeEase<CCEaseElasticIn>(pAction);
    pEase->m_fPeriod = fPeriod;
    return pEase;
}

CCObject* CCEaseElasticIn::copyWithZone(CCZone* pZone)
{
    CCEaseElasticIn* pCopy = copyEase<CCEaseElasticIn>(pZone, m_pInner);
    pCopy->m_fPeriod = m_fPeriod;
    return pCopy;
}

void CCEaseElasticIn::update(float time)
{
    // Both ends are passed through unchanged, so the action starts and lands exactly; in between
    // the value may leave the range 0 to 1.
    if (time == 0 || time == 1) {
        m_pInner->update(time);
        return;
    }
    // Shifted time runs from -1 to 0, so the spring grows as 2^(10 time) from 2^-10 to 1; near the
    // end elasticWave is -1 and the value nears 1.
    time -= 1;
    m_pInner->update(-exp2f(10 * time) * elasticWave(time, m_fPeriod));
}

CCActionInterval* CCEaseElasticIn::reverse()
{
    return CCEaseElasticOut::create(m_pInner->reverse(), m_fPeriod);
}

// ---- CCEaseElasticOut

CCEaseElasticOut* CCEaseElasticOut::create(CCActionInterval* pAction)
{
    return create(pAction, kDefaultPeriod);
}

CCEaseElasticOut* CCEaseElasticOut::create(CCActionInterval* pAction, float fPeriod)
{
    CCEaseElasticOut* pEase = makeEase<CCEaseElasticOut>(pAction);
    pEase->m_fPeriod = fPeriod;
    return pEase;
}

CCObject* CCEaseElasticOut::copyWithZone(CCZone* pZone)
{
    CCEaseElasticOut* pCopy = copyEase<CCEaseElasticOut>(pZone, m_pInner);
    pCopy->m_fPeriod = m_fPeriod;
    return pCopy;
}

void CCEaseElasticOut::update(float time)
{
    if (time == 0 || time == 1) {
        m_pInner->update(time);
        return;
    }
    // The spring decays as 2^(-10t) around 1: just after t = 0 the value is close to 1 * (-1) + 1
    // = 0.
    m_pInner->update(exp2f(-10 * time) * elasticWave(time, m_fPeriod) + 1);
}

CCActionInterval* CCEaseElasticOut::reverse()
{
    return CCEaseElasticIn::create(m_pInner->reverse(), m_fPeriod);
}

// ---- CCEaseElasticInOut

CCEaseElasticInOut* CCEaseElasticInOut::create(CCActionInterval* pAction)
{
    return create(pAction, kDefaultPeriod);
}

CCEaseElasticInOut* CCEaseElasticInOut::create(CCActionInterval* pAction, float fPeriod)
{
    CCEaseElasticInOut* pEase = makeEase<CCEaseElasticInOut>(pAction);
    pEase->m_fPeriod = fPeriod;
    return pEase;
}

CCObject* CCEaseElasticInOut::copyWithZone(CCZone* pZone)
{
    CCEaseElasticInOut* pCopy = copyEase<CCEaseElasticInOut>(pZone, m_pInner);
    pCopy->m_fPeriod = m_fPeriod;
    return pCopy;
}

void CCEaseElasticInOut::update(float time)
{
    if (time == 0 || time == 1) {
        m_pInner->update(time);
        return;
    }
    if (m_fPeriod == 0) {
        m_fPeriod = 0.3f * 1.5f;
    }
    // Time now runs from -1 to 1. The first half is the in spring scaled by 0.5, and the second is
    // the out spring scaled by 0.5 around 1. Both give 0.5 at time 0.
    time = time * 2 - 1;
    if (time < 0) {
        m_pInner->update(-0.5f * exp2f(10 * time) * elasticWave(time, m_fPeriod));
    } else {
        m_pInner->update(exp2f(-10 * time) * elasticWave(time, m_fPeriod) * 0.5f + 1);
    }
}

CCActionInterval* CCEaseElasticInOut::reverse()
{
    return CCEaseElasticInOut::create(m_pInner->reverse(), m_fPeriod);
}

// ---- CCEaseBounceIn

CCEaseBounceIn* CCEaseBounceIn::create(CCActionInterval* pAction)
{
    return makeEase<CCEaseBounceIn>(pAction);
}

CCObject* CCEaseBounceIn::copyWithZone(CCZone* pZone)
{
    return copyEase<CCEaseBounceIn>(pZone, m_pInner);
}

void CCEaseBounceIn::update(float time)
{
    // Mirrors the bounce in both time and value: t = 0 passes 1 - bounceTime(1) = 0 and t = 1
    // passes 1 - bounceTime(0) = 1.
    m_pInner->update(1 - bounceTime(1 - time));
}

CCActionInterval* CCEaseBounceIn::reverse()
{
    return CCEaseBounceOut::create(m_pInner->reverse());
}

// ---- CCEaseBounceOut

CCEaseBounceOut* CCEaseBounceOut::create(CCActionInterval* pAction)
{
    return makeEase<CCEaseBounceOut>(pAction);
}

CCObject* CCEaseBounceOut::copyWithZone(CCZone* pZone)
{
    return copyEase<CCEaseBounceOut>(pZone, m_pInner);
}

void CCEaseBounceOut::update(float time)
{
    m_pInner->update(bounceTime(time));
}

CCActionInterval* CCEaseBounceOut::reverse()
{
    return CCEaseBounceIn::create(m_pInner->reverse());
}

// ---- CCEaseBounceInOut

CCEaseBounceInOut* CCEaseBounceInOut::create(CCActionInterval* pAction)
{
    return makeEase<CCEaseBounceInOut>(pAction);
}

CCObject* CCEaseBounceInOut::copyWithZone(CCZone* pZone)
{
    return copyEase<CCEaseBounceInOut>(pZone, m_pInner);
}

void CCEaseBounceInOut::update(float time)
{
    // Each half is a bounce curve squeezed into half the time and scaled by 0.5; t = 0.5 takes the
    // second branch and passes 0.5 * bounceTime(0) + 0.5 = 0.5.
    if (time < 0.5f) {
        m_pInner->update(0.5f * (1 - bounceTime(1 - time * 2)));
    } else {
        m_pInner->update(0.5f * bounceTime(time * 2 - 1) + 0.5f);
    }
}

CCActionInterval* CCEaseBounceInOut::reverse()
{
    return CCEaseBounceInOut::create(m_pInner->reverse());
}

// ---- CCEaseBackIn

CCEaseBackIn* CCEaseBackIn::create(CCActionInterval* pAction)
{
    return makeEase<CCEaseBackIn>(pAction);
}

CCObject* CCEaseBackIn::copyWithZone(CCZone* pZone)
{
    return copyEase<CCEaseBackIn>(pZone, m_pInner);
}

void CCEaseBackIn::update(float time)
{
    // t = 0.5 passes 0.25 * (2.70158 * 0.5 - 1.70158), about -0.0877, pulling back below 0; t = 1
    // passes exactly 1.
    m_pInner->update(time * time * ((kBackOvershoot + 1) * time - kBackOvershoot));
}

CCActionInterval* CCEaseBackIn::reverse()
{
    return CCEaseBackOut::create(m_pInner->reverse());
}

// ---- CCEaseBackOut

CCEaseBackOut* CCEaseBackOut::create(CCActionInterval* pAction)
{
    return makeEase<CCEaseBackOut>(pAction);
}

CCObject* CCEaseBackOut::copyWithZone(CCZone* pZone)
{
    return copyEase<CCEaseBackOut>(pZone, m_pInner);
}

void CCEaseBackOut::update(float time)
{
    // After the shift, time runs from -1 to 0; t = 0.5 passes 0.25 * (-1.35079 + 1.70158) + 1,
    // about 1.0877, mirroring CCEaseBackIn.
    time -= 1;
    m_pInner->update(time * time * ((kBackOvershoot + 1) * time + kBackOvershoot) + 1);
}

CCActionInterval* CCEaseBackOut::reverse()
{
    return CCEaseBackIn::create(m_pInner->reverse());
}

// ---- CCEaseBackInOut

CCEaseBackInOut* CCEaseBackInOut::create(CCActionInterval* pAction)
{
    return makeEase<CCEaseBackInOut>(pAction);
}

CCObject* CCEaseBackInOut::copyWithZone(CCZone* pZone)
{
    return copyEase<CCEaseBackInOut>(pZone, m_pInner);
}

void CCEaseBackInOut::update(float time)
{
    // Doubling time runs the back curve in half the time on each half, scaled by 0.5. t = 0.25
    // passes 0.5 * 0.25 * (3.5949 * 0.5 - 2.5949), about -0.0997, and t = 0.5 passes 0.5.
    time *= 2;
    const float o = kBackInOutOvershoot;
    if (time < 1) {
        m_pInner->update(0.5f * time * time * ((o + 1) * time - o));
    } else {
        time -= 2;
        m_pInner->update(0.5f * time * time * ((o + 1) * time + o) + 1);
    }
}

CCActionInterval* CCEaseBackInOut::reverse()
{
    return CCEaseBackInOut::create(m_pInner->reverse());
}

}  // namespace engine
