#ifndef EXTENSIONS_EDITOR_ARMATURE_ANIMATION_CCPROCESSBASE_H
#define EXTENSIONS_EDITOR_ARMATURE_ANIMATION_CCPROCESSBASE_H

#include "engine/cocoa/CCObject.h"
#include "extensions/editor/Armature/utils/CCTweenFunction.h"

namespace engine {
namespace extension {

enum AnimationType {
    // A movement of duration 0, or a bone track with one key frame.
    LOOP_SINGLE_FRAME = -4,
    // Non-looping, blending in over the durationTo frames.
    LOOP_ONCE_BLEND = -3,
    // Looping, blending in over the durationTo frames.
    LOOP_REPEAT_BLEND = -2,
    LOOP_REPEAT = 0,
    // Before the first play; steps like LOOP_REPEAT.
    LOOP_INITIAL = 1,
    // Non-looping, past the blend-in; completes at its end.
    LOOP_ONCE = 2,
};

// A frame clock: counts frames at 60 a second times the process scale and reports progress as a
// fraction of a target frame count (first the blend-in, then one pass of the movement). Each step
// ends in updateHandler, where the subclasses turn progress into poses and events.
class CCProcessBase : public CCObject {
public:
    // Frames of armature data always last 1/60 s, whatever the display runs at.
    static constexpr float kFrameInterval = 1.0f / 60;

    CCProcessBase();
    ~CCProcessBase() override = default;

    virtual void play(int durationTo, int durationTween, int loop, int tweenEasing);
    virtual void pause();
    virtual void resume();
    virtual void stop();
    virtual int getCurrentFrameIndex();
    // Jumps inside the current pass and ends any blend-in.
    virtual void gotoFrame(int frameIndex);
    virtual void updateHandler() {}

    // A step is skipped when it is longer than a second (a stall is not caught up) or is not a
    // number at all.
    void update(float dt) override;

    virtual float getProcessScale() { return m_fProcessScale; }
    virtual void setProcessScale(float scale) { m_fProcessScale = scale; }
    virtual bool getIsPause() { return m_bIsPause; }
    virtual void setIsPause(bool pause) { m_bIsPause = pause; }
    virtual bool getIsComplete() { return m_bIsComplete; }
    virtual void setIsComplete(bool complete) { m_bIsComplete = complete; }
    virtual bool getIsPlaying() { return m_bIsPlaying; }
    virtual void setIsPlaying(bool playing) { m_bIsPlaying = playing; }
    virtual float getCurrentPercent() { return m_fCurrentPercent; }
    virtual void setCurrentPercent(float percent) { m_fCurrentPercent = percent; }
    virtual int getRawDuration() { return m_iRawDuration; }
    virtual void setRawDuration(int duration) { m_iRawDuration = duration; }
    virtual AnimationType getLoopType() { return m_eLoopType; }
    virtual void setLoopType(AnimationType type) { m_eLoopType = type; }
    virtual CCTweenType getTweenEasing() { return m_eTweenEasing; }
    virtual void setTweenEasing(CCTweenType easing) { m_eTweenEasing = easing; }

    float getCurrentFrame() const { return m_fCurrentFrame; }
    int getNextFrameIndex() const { return m_iNextFrameIndex; }
    int getDurationTween() const { return m_iDurationTween; }

protected:
    float m_fProcessScale = 1;
    bool m_bIsPause = true;
    bool m_bIsComplete = true;
    bool m_bIsPlaying = false;
    float m_fCurrentPercent = 0;
    int m_iRawDuration = 0;
    AnimationType m_eLoopType = LOOP_INITIAL;
    CCTweenType m_eTweenEasing = TWEEN_LINEAR;
    int m_iDurationTween = 0;
    float m_fCurrentFrame = 0;
    int m_iCurFrameIndex = 0;
    // The target frame count: the blend-in length at first, then the pass length.
    int m_iNextFrameIndex = 0;
    float m_fAnimationInternal = kFrameInterval;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_ARMATURE_ANIMATION_CCPROCESSBASE_H
