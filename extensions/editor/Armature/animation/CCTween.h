#ifndef EXTENSIONS_EDITOR_ARMATURE_ANIMATION_CCTWEEN_H
#define EXTENSIONS_EDITOR_ARMATURE_ANIMATION_CCTWEEN_H

#include "extensions/editor/Armature/animation/CCProcessBase.h"

namespace engine {
namespace extension {

class CCArmatureAnimation;
class CCBone;
class CCFrameData;
class CCMovementBoneData;

// The clock of one bone in the current movement: finds the pair of key frames around the played
// time, eases between them and writes the pose into the bone's tween data, switching the bone's
// display, z order and blend function as key frames are reached.
class CCTween : public CCProcessBase {
public:
    static CCTween* create(CCBone* bone);
    CCTween();
    ~CCTween() override;

    virtual bool init(CCBone* bone);
    virtual void play(CCMovementBoneData* movementBoneData, int durationTo, int durationTween,
                      int loop, int tweenEasing);
    using CCProcessBase::play;
    virtual void gotoAndPlay(int frameIndex);
    virtual void gotoAndPause(int frameIndex);

    virtual CCMovementBoneData* getMovementBoneData() { return m_pMovementBoneData; }
    virtual void setMovementBoneData(CCMovementBoneData* data) { m_pMovementBoneData = data; }

    // Set by the bone when it joins an armature.
    void setAnimation(CCArmatureAnimation* animation) { m_pAnimation = animation; }
    CCArmatureAnimation* getAnimation() const { return m_pAnimation; }

protected:
    void updateHandler() override;
    // The local progress between the key frames around the played time (percent of the pass).
    virtual float updateFrameData(float currentPercent);
    virtual void setBetween(CCFrameData* from, CCFrameData* to, bool limit = true);
    // Writes from + percent x between into the node (the tween data when null) and returns it.
    virtual CCFrameData* tweenNodeTo(float percent, CCFrameData* node = nullptr);
    virtual void tweenColorTo(float percent, CCFrameData* node);
    virtual void arriveKeyFrame(CCFrameData* keyFrameData);

    CCMovementBoneData* m_pMovementBoneData = nullptr;
    // The bone's, written every step.
    CCFrameData* m_pTweenData = nullptr;
    CCFrameData* m_pFrom = nullptr;
    CCFrameData* m_pBetween = nullptr;
    CCBone* m_pBone = nullptr;
    CCTweenType m_eFrameTweenEasing = TWEEN_LINEAR;
    int m_iBetweenDuration = 0;
    // The frame id of the key frame tweened from.
    int m_iTotalDuration = 0;
    int m_iFromIndex = 0;
    int m_iToIndex = 0;
    CCArmatureAnimation* m_pAnimation = nullptr;
    bool m_bPassLastFrame = false;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_ARMATURE_ANIMATION_CCTWEEN_H
