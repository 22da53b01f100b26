#ifndef ENGINE_ACTIONS_CCACTIONINTERVAL_H
#define ENGINE_ACTIONS_CCACTIONINTERVAL_H

#include <cstdarg>

#include "engine/actions/CCAction.h"
#include "engine/ccTypes.h"
#include "engine/cocoa/CCGeometry.h"

namespace engine {

class CCArray;

// Turns elapsed frame time into a progress from 0 to 1 over its duration. The first step after a
// start always updates with 0, whatever its frame time. A duration of 0 is kept as FLT_EPSILON so
// that the progress never divides by zero.
class CCActionInterval : public CCFiniteTimeAction {
public:
    CCActionInterval();
    ~CCActionInterval() override;

    static CCActionInterval* create(float d);

    bool initWithDuration(float d);
    float getElapsed() { return m_elapsed; }

    CCObject* copyWithZone(CCZone* pZone) override;
    bool isDone() override;
    void startWithTarget(CCNode* pTarget) override;
    void step(float dt) override;
    CCActionInterval* reverse() override;

protected:
    float m_elapsed;
    bool m_bFirstTick;
};

// Fills the empty place of a sequence or spawn made from a single action: no time, no effect.
class ExtraAction : public CCFiniteTimeAction {
public:
    static ExtraAction* create();

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    void step(float dt) override;
    ExtraAction* reverse() override;
};

// One action after the other. No inner action is ever skipped: a frame that jumps over the
// boundary still gives the first half its final update and its stop before the second starts.
// Longer chains nest to the left: a, b, c is ((a, b), c).
class CCSequence : public CCActionInterval {
public:
    CCSequence();
    ~CCSequence() override;

    static CCSequence* createWithTwoActions(CCFiniteTimeAction* pActionOne,
                                            CCFiniteTimeAction* pActionTwo);
    // The actions, ended by a null.
    static CCSequence* create(CCFiniteTimeAction* pAction1, ...);
    static CCSequence* createWithVariableList(CCFiniteTimeAction* pAction1, va_list args);
    static CCSequence* create(CCArray* arrayOfActions);

    bool initWithTwoActions(CCFiniteTimeAction* pActionOne, CCFiniteTimeAction* pActionTwo);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float t) override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    CCActionInterval* reverse() override;

protected:
    CCFiniteTimeAction* m_pActions[2];
    // The first action's share of the whole duration.
    float m_split;
    // The half that received the latest update: -1 none yet, 0 or 1.
    int m_last;
};

// Two actions at once. The shorter one is stored followed by a delay, so that both last as long
// as the spawn.
class CCSpawn : public CCActionInterval {
public:
    CCSpawn();
    ~CCSpawn() override;

    static CCSpawn* createWithTwoActions(CCFiniteTimeAction* pAction1,
                                         CCFiniteTimeAction* pAction2);
    static CCSpawn* create(CCArray* arrayOfActions);

    bool initWithTwoActions(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    CCActionInterval* reverse() override;

protected:
    CCFiniteTimeAction* m_pOne;
    CCFiniteTimeAction* m_pTwo;
};

// Restarts its inner action whenever it finishes, carrying the time that overshot the finished
// run into the new one. Never done; stopping it leaves the inner action alone.
class CCRepeatForever : public CCActionInterval {
public:
    CCRepeatForever();
    ~CCRepeatForever() override;

    static CCRepeatForever* create(CCActionInterval* pAction);

    bool initWithAction(CCActionInterval* pAction);
    CCActionInterval* getInnerAction() { return m_pInnerAction; }

    CCObject* copyWithZone(CCZone* pZone) override;
    bool isDone() override;
    void startWithTarget(CCNode* pTarget) override;
    void step(float dt) override;
    CCActionInterval* reverse() override;

protected:
    CCActionInterval* m_pInnerAction;
};

// Waits for its duration.
class CCDelayTime : public CCActionInterval {
public:
    static CCDelayTime* create(float d);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

// Plays another action backwards: progress t becomes 1 - t.
class CCReverseTime : public CCActionInterval {
public:
    CCReverseTime();
    ~CCReverseTime() override;

    static CCReverseTime* create(CCFiniteTimeAction* pAction);

    bool initWithAction(CCFiniteTimeAction* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    CCActionInterval* reverse() override;

protected:
    CCFiniteTimeAction* m_pOther;
};

// Turns to an absolute angle the short way round.
class CCRotateTo : public CCActionInterval {
public:
    CCRotateTo();

    static CCRotateTo* create(float fDuration, float fDeltaAngle);

    using CCActionInterval::initWithDuration;
    virtual bool initWithDuration(float fDuration, float fDeltaAngleX, float fDeltaAngleY);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    void startWithTarget(CCNode* pTarget) override;

protected:
    float m_fDstAngleX;
    float m_fStartAngleX;
    float m_fDiffAngleX;
    float m_fDstAngleY;
    float m_fStartAngleY;
    float m_fDiffAngleY;
};

// Turns by an angle from wherever the node stands at the start.
class CCRotateBy : public CCActionInterval {
public:
    CCRotateBy();

    static CCRotateBy* create(float fDuration, float fDeltaAngle);
    static CCRotateBy* create(float fDuration, float fDeltaAngleX, float fDeltaAngleY);

    using CCActionInterval::initWithDuration;
    bool initWithDuration(float fDuration, float fDeltaAngleX, float fDeltaAngleY);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    void startWithTarget(CCNode* pTarget) override;
    CCActionInterval* reverse() override;

protected:
    float m_fAngleX;
    float m_fStartAngleX;
    float m_fAngleY;
    float m_fStartAngleY;
};

// Moves by a delta. Additive: every update first takes over whatever moved the node since the
// action's own last update, so moves running together add up and game code may push the node.
class CCMoveBy : public CCActionInterval {
public:
    CCMoveBy();

    static CCMoveBy* create(float duration, const CCPoint& deltaPosition);

    using CCActionInterval::initWithDuration;
    bool initWithDuration(float duration, const CCPoint& deltaPosition);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    void startWithTarget(CCNode* pTarget) override;
    CCActionInterval* reverse() override;

protected:
    CCPoint m_positionDelta;
    CCPoint m_startPosition;
    CCPoint m_previousPosition;
};

// Moves to a position: a move by the distance measured at the start.
class CCMoveTo : public CCMoveBy {
public:
    static CCMoveTo* create(float duration, const CCPoint& position);

    using CCActionInterval::initWithDuration;
    bool initWithDuration(float duration, const CCPoint& position);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;

protected:
    CCPoint m_endPosition;
};

// Moves along a cubic curve given relative to the start. Additive like CCMoveBy.
class CCBezierBy : public CCActionInterval {
public:
    CCBezierBy();

    static CCBezierBy* create(float t, const ccBezierConfig& c);

    using CCActionInterval::initWithDuration;
    bool initWithDuration(float t, const ccBezierConfig& c);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    void startWithTarget(CCNode* pTarget) override;
    CCActionInterval* reverse() override;

protected:
    ccBezierConfig m_sConfig;
    CCPoint m_startPosition;
    CCPoint m_previousPosition;
};

// Moves along a cubic curve given in the parent's coordinates.
class CCBezierTo : public CCBezierBy {
public:
    CCBezierTo();

    static CCBezierTo* create(float t, const ccBezierConfig& c);

    using CCActionInterval::initWithDuration;
    bool initWithDuration(float t, const ccBezierConfig& c);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;

protected:
    ccBezierConfig m_sToConfig;
};

// Scales to absolute factors.
class CCScaleTo : public CCActionInterval {
public:
    CCScaleTo();

    static CCScaleTo* create(float duration, float s);
    static CCScaleTo* create(float duration, float sx, float sy);

    using CCActionInterval::initWithDuration;
    bool initWithDuration(float duration, float sx, float sy);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    void startWithTarget(CCNode* pTarget) override;

protected:
    float m_fStartScaleX;
    float m_fStartScaleY;
    float m_fEndScaleX;
    float m_fEndScaleY;
    float m_fDeltaX;
    float m_fDeltaY;
};

// Opacity from 0 to 255, whatever it was before. Fades and tints change only nodes with the
// colour-and-opacity interface and run their time out doing nothing on others.
class CCFadeIn : public CCActionInterval {
public:
    static CCFadeIn* create(float d);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

// Opacity from 255 to 0, whatever it was before.
class CCFadeOut : public CCActionInterval {
public:
    static CCFadeOut* create(float d);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

// Opacity from its value at the start to a given one.
class CCFadeTo : public CCActionInterval {
public:
    CCFadeTo();

    static CCFadeTo* create(float duration, unsigned char opacity);

    using CCActionInterval::initWithDuration;
    bool initWithDuration(float duration, unsigned char opacity);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    void startWithTarget(CCNode* pTarget) override;

protected:
    unsigned char m_toOpacity;
    unsigned char m_fromOpacity;
};

// Colour from its value at the start to a given one.
class CCTintTo : public CCActionInterval {
public:
    CCTintTo();

    static CCTintTo* create(float duration, unsigned char red, unsigned char green,
                            unsigned char blue);

    using CCActionInterval::initWithDuration;
    bool initWithDuration(float duration, unsigned char red, unsigned char green,
                          unsigned char blue);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    void startWithTarget(CCNode* pTarget) override;

protected:
    ccColor3B m_to;
    ccColor3B m_from;
};

}  // namespace engine

#endif  // ENGINE_ACTIONS_CCACTIONINTERVAL_H
