#ifndef ENGINE_ACTIONS_CCACTION_H
#define ENGINE_ACTIONS_CCACTION_H

#include "engine/cocoa/CCObject.h"

namespace engine {

class CCNode;

enum {
    kCCActionTagInvalid = -1,
};

// Something that changes a node over time or at one instant. The action manager starts it on a
// node, steps it once per frame and stops it when it reports done; composite actions drive their
// inner actions through startWithTarget, update and stop instead. Neither target is retained: the
// action manager keeps the node alive while it has actions.
class CCAction : public CCObject {
public:
    CCAction();
    ~CCAction() override;

    static CCAction* create();

    CCObject* copyWithZone(CCZone* pZone) override;
    // Applies the progress time: 0 is the start and 1 the end of the action.
    void update(float time) override;
    virtual bool isDone();
    // Captures the start state from the node and resets the action's own progress.
    virtual void startWithTarget(CCNode* pTarget);
    virtual void stop();
    // Advances the action by dt seconds of frame time.
    virtual void step(float dt);

    CCNode* getTarget() { return m_pTarget; }
    void setTarget(CCNode* pTarget) { m_pTarget = pTarget; }
    // The node of the last start; it stays after stop, and the action manager finds the action's
    // entry through it.
    CCNode* getOriginalTarget() { return m_pOriginalTarget; }
    void setOriginalTarget(CCNode* pOriginalTarget) { m_pOriginalTarget = pOriginalTarget; }
    int getTag() { return m_nTag; }
    void setTag(int nTag) { m_nTag = nTag; }

protected:
    CCNode* m_pOriginalTarget;
    CCNode* m_pTarget;
    int m_nTag;
};

// An action with a duration in seconds, which may know how to play itself backwards.
class CCFiniteTimeAction : public CCAction {
public:
    CCFiniteTimeAction();
    ~CCFiniteTimeAction() override;

    float getDuration() { return m_fDuration; }
    void setDuration(float duration) { m_fDuration = duration; }

    // A new autoreleased action that plays this one backwards, or null when there is none.
    virtual CCFiniteTimeAction* reverse();

protected:
    float m_fDuration;
};

// Ownership helpers shared by the action classes.
namespace actionsupport {

// The object a copy is written into: the zone's copy target, or a new T owned by the caller.
template <typename T>
T* copyTargetFromZone(CCZone* pZone)
{
    if (pZone != nullptr && pZone->m_pCopyObject != nullptr) {
        return static_cast<T*>(pZone->m_pCopyObject);
    }
    return new T();
}

// A copy the caller does not own, for initialisers that retain what they are given.
template <typename T>
T* autoreleasedCopy(T* action)
{
    return static_cast<T*>(action->copy()->autorelease());
}

}  // namespace actionsupport

}  // namespace engine

#endif  // ENGINE_ACTIONS_CCACTION_H
