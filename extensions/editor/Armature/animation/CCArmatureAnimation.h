#ifndef EXTENSIONS_EDITOR_ARMATURE_ANIMATION_CCARMATUREANIMATION_H
#define EXTENSIONS_EDITOR_ARMATURE_ANIMATION_CCARMATUREANIMATION_H

#include <deque>
#include <string>
#include <vector>

#include "extensions/editor/Armature/animation/CCProcessBase.h"

namespace engine {

class CCArray;

namespace extension {

class CCAnimationData;
class CCArmature;
class CCBone;
class CCMovementData;

enum MovementEventType {
    START = 0,
    COMPLETE = 1,
    LOOP_COMPLETE = 2,
};

typedef void (CCObject::*SEL_MovementEventCallFunc)(CCArmature*, MovementEventType, const char*);
typedef void (CCObject::*SEL_FrameEventCallFunc)(CCBone*, const char*, int, int);

#define movementEvent_selector(_SELECTOR) \
    static_cast<engine::extension::SEL_MovementEventCallFunc>(&_SELECTOR)
#define frameEvent_selector(_SELECTOR) \
    static_cast<engine::extension::SEL_FrameEventCallFunc>(&_SELECTOR)

struct CCFrameEvent {
    CCBone* bone;
    std::string frameEventName;
    int originFrameIndex;
    int currentFrameIndex;
};

struct CCMovementEvent {
    CCArmature* armature;
    MovementEventType movementType;
    // A copy: the movement may change before the event is delivered.
    std::string movementID;
};

// The clock of an armature: plays one movement (or a list of them, one after another) by
// starting a tween per bone that has frames in it, and hands frame and movement events to one
// listener of each kind after the step that raised them, frame events first.
class CCArmatureAnimation : public CCProcessBase {
public:
    static CCArmatureAnimation* create(CCArmature* armature);
    CCArmatureAnimation();
    ~CCArmatureAnimation() override;

    virtual bool init(CCArmature* armature);

    virtual void setAnimationScale(float scale) { setSpeedScale(scale); }
    virtual float getAnimationScale() { return getSpeedScale(); }
    virtual void setSpeedScale(float speedScale);
    virtual float getSpeedScale() { return m_fSpeedScale; }
    // Armature frames always last 1/60 s.
    virtual void setAnimationInternal(float /*interval*/) {}

    // -1 for durationTo, durationTween or loop, and 10000 for tweenEasing, take the movement's
    // own values. A name the animation does not have is refused with a log line.
    virtual void play(const char* animationName, int durationTo = -1, int durationTween = -1,
                      int loop = -1, int tweenEasing = TWEEN_EASING_MAX);
    using CCProcessBase::play;
    virtual void playByIndex(int animationIndex, int durationTo = -1, int durationTween = -1,
                             int loop = -1, int tweenEasing = TWEEN_EASING_MAX);
    virtual void playWithIndex(int animationIndex, int durationTo = -1, int durationTween = -1,
                               int loop = -1, int tweenEasing = TWEEN_EASING_MAX);
    // Each movement of the list plays once; with loop the list starts over after its last.
    virtual void playWithNames(const std::vector<std::string>& movementNames, int durationTo = -1,
                               bool loop = true);
    virtual void playWithIndexes(const std::vector<int>& movementIndexes, int durationTo = -1,
                                 bool loop = true);
    virtual void playWithArray(CCArray* movementNames, int durationTo = -1, bool loop = true);
    virtual void playWithIndexArray(CCArray* movementIndexes, int durationTo = -1,
                                    bool loop = true);
    // Jumps inside the current movement without raising the frame events passed over.
    virtual void gotoAndPlay(int frameIndex);
    virtual void gotoAndPause(int frameIndex);

    void pause() override;
    void resume() override;
    void stop() override;
    void update(float dt) override;

    virtual CCObject* getUserObject() { return m_pUserObject; }
    virtual void setUserObject(CCObject* userObject);
    virtual CCAnimationData* getAnimationData() { return m_pAnimationData; }
    virtual void setAnimationData(CCAnimationData* data);

    // "" while nothing plays.
    std::string getCurrentMovementID();
    CCMovementData* getCurrentMovementData() const { return m_pMovementData; }
    int getMovementCount() const;
    bool isIgnoreFrameEvent() const { return m_bIgnoreFrameEvent; }
    CCArray* getTweenList() const { return m_pTweenList; }

    // A null target or selector turns the listener off. Targets are not retained.
    void setMovementEventCallFunc(CCObject* target, SEL_MovementEventCallFunc callFunc);
    void setFrameEventCallFunc(CCObject* target, SEL_FrameEventCallFunc callFunc);

    // Queue an event for the end of the step; nothing without a listener.
    void frameEvent(CCBone* bone, const char* frameEventName, int originFrameIndex,
                    int currentFrameIndex);
    void movementEvent(CCArmature* armature, MovementEventType movementType,
                       const char* movementID);

protected:
    void updateHandler() override;
    void updateMovementList();
    void deliverEvents();

    CCAnimationData* m_pAnimationData = nullptr;
    float m_fSpeedScale = 1;
    CCMovementData* m_pMovementData = nullptr;
    CCArmature* m_pArmature = nullptr;
    std::string m_strMovementID;
    CCArray* m_pTweenList = nullptr;
    bool m_bIgnoreFrameEvent = false;
    std::deque<CCFrameEvent> m_frameEventQueue;
    std::deque<CCMovementEvent> m_movementEventQueue;
    std::vector<std::string> m_movementList;
    bool m_bOnMovementList = false;
    bool m_bMovementListLoop = false;
    unsigned int m_uMovementIndex = 0;
    int m_iMovementListDurationTo = -1;
    CCObject* m_pUserObject = nullptr;
    SEL_MovementEventCallFunc m_sMovementEventCallFunc = nullptr;
    CCObject* m_sMovementEventTarget = nullptr;
    SEL_FrameEventCallFunc m_sFrameEventCallFunc = nullptr;
    CCObject* m_sFrameEventTarget = nullptr;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_ARMATURE_ANIMATION_CCARMATUREANIMATION_H
