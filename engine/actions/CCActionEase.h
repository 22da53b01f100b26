#ifndef ENGINE_ACTIONS_CCACTIONEASE_H
#define ENGINE_ACTIONS_CCACTIONEASE_H

#include "engine/actions/CCActionInterval.h"

namespace engine {

// Wraps a timed action and reshapes its progress: the ease runs for the inner action's duration,
// steps itself and passes f(t) to the inner action instead of its own progress t. The inner
// action is started, updated and stopped through the ease, never stepped. Springing and
// overshooting eases pass values outside 0 to 1.
class CCActionEase : public CCActionInterval {
public:
    CCActionEase();
    ~CCActionEase() override;

    static CCActionEase* create(CCActionInterval* pAction);

    bool initWithAction(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    CCActionInterval* reverse() override;
    virtual CCActionInterval* getInnerAction();

protected:
    CCActionInterval* m_pInner;
};

// The power eases: progress raised to the rate.
class CCEaseRateAction : public CCActionEase {
public:
    float getRate() { return m_fRate; }
    void setRate(float rate) { m_fRate = rate; }

protected:
    float m_fRate = 0;
};

// The springing eases; the period is in units of progress.
class CCEaseElastic : public CCActionEase {
public:
    float getPeriod() { return m_fPeriod; }
    void setPeriod(float fPeriod) { m_fPeriod = fPeriod; }

protected:
    float m_fPeriod = 0;
};

// The bouncing eases.
class CCEaseBounce : public CCActionEase {
public:
    // Four falling arcs, each a quarter of the height of the one before, landing at 1.
    float bounceTime(float time);
};

// t^rate: starts slowly.
class CCEaseIn : public CCEaseRateAction {
public:
    static CCEaseIn* create(CCActionInterval* pAction, float fRate);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

// t^(1/rate): ends slowly.
class CCEaseOut : public CCEaseRateAction {
public:
    static CCEaseOut* create(CCActionInterval* pAction, float fRate);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

// Slow at both ends, rate-th power on each half.
class CCEaseInOut : public CCEaseRateAction {
public:
    static CCEaseInOut* create(CCActionInterval* pAction, float fRate);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

// Exponential start; reaches 0.999, not 1, at the end.
class CCEaseExponentialIn : public CCActionEase {
public:
    static CCEaseExponentialIn* create(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

// Exponential finish.
class CCEaseExponentialOut : public CCActionEase {
public:
    static CCEaseExponentialOut* create(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

// Exponential at both ends.
class CCEaseExponentialInOut : public CCActionEase {
public:
    static CCEaseExponentialInOut* create(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

// Quarter sine wave start.
class CCEaseSineIn : public CCActionEase {
public:
    static CCEaseSineIn* create(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

// Quarter sine wave finish.
class CCEaseSineOut : public CCActionEase {
public:
    static CCEaseSineOut* create(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

// Half sine wave at both ends.
class CCEaseSineInOut : public CCActionEase {
public:
    static CCEaseSineInOut* create(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

// Springs below 0 before leaving.
class CCEaseElasticIn : public CCEaseElastic {
public:
    static CCEaseElasticIn* create(CCActionInterval* pAction);
    static CCEaseElasticIn* create(CCActionInterval* pAction, float fPeriod);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

// Springs beyond 1 before settling.
class CCEaseElasticOut : public CCEaseElastic {
public:
    static CCEaseElasticOut* create(CCActionInterval* pAction);
    static CCEaseElasticOut* create(CCActionInterval* pAction, float fPeriod);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

// Springs at both ends; a period of 0 becomes 0.45 at the first update inside the run.
class CCEaseElasticInOut : public CCEaseElastic {
public:
    static CCEaseElasticInOut* create(CCActionInterval* pAction);
    static CCEaseElasticInOut* create(CCActionInterval* pAction, float fPeriod);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

// Bounces before leaving.
class CCEaseBounceIn : public CCEaseBounce {
public:
    static CCEaseBounceIn* create(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

// Bounces on arrival.
class CCEaseBounceOut : public CCEaseBounce {
public:
    static CCEaseBounceOut* create(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

// Bounces at both ends.
class CCEaseBounceInOut : public CCEaseBounce {
public:
    static CCEaseBounceInOut* create(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

// Pulls back below 0 before leaving.
class CCEaseBackIn : public CCActionEase {
public:
    static CCEaseBackIn* create(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

// Overshoots beyond 1 before settling.
class CCEaseBackOut : public CCActionEase {
public:
    static CCEaseBackOut* create(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

// Pulls back and overshoots.
class CCEaseBackInOut : public CCActionEase {
public:
    static CCEaseBackInOut* create(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

}  // namespace engine

#endif  // ENGINE_ACTIONS_CCACTIONEASE_H
