/*
 * Drives one bone through one movement's track and writes the resulting pose into the bone's tween
 * data. play loads the track and sets up a blend from the current pose to the first key frame; the
 * inherited clock then advances progress, and updateHandler first finishes the blend-in, then
 * hands each pass to updateFrameData. updateFrameData finds the two key frames around the played
 * time, raises their frame events through the armature's animation and eases between them. m_pFrom
 * holds the start pose and m_pBetween the difference to the end pose; tweenNodeTo adds a fraction
 * of that difference.
 */
#include "extensions/editor/Armature/animation/CCTween.h"

#include <cmath>

#include "engine/cocoa/CCArray.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/CCBone.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/Armature/datas/CCDatas.h"
#include "extensions/editor/Armature/display/CCDisplayManager.h"

namespace engine {
namespace extension {

namespace {

const float kHalfPi = 1.5707963267948966f;

}  // namespace

CCTween* CCTween::create(CCBone* bone)
{
    auto* tween = new CCTween();
    return autoreleasedIf(tween, tween->init(bone));
}

CCTween::CCTween() = default;

CCTween::~CCTween()
{
    releaseIfSet(m_pFrom);
    releaseIfSet(m_pBetween);
}

bool CCTween::init(CCBone* bone)
{
    // init can run again, so the old frame buffers are released before new ones are made.
    releaseIfSet(m_pFrom);
    releaseIfSet(m_pBetween);
    m_pFrom = new CCFrameData();
    m_pBetween = new CCFrameData();
    m_pBone = bone;
    m_pTweenData = bone->getTweenData();
    // A negative display index counts as no display, so setBetween takes the other side's pose
    // instead.
    m_pTweenData->displayIndex = -1;
    // Without an armature there is no animation, and frame events are not raised.
    m_pAnimation = bone->getArmature() != nullptr ? bone->getArmature()->getAnimation() : nullptr;
    return true;
}

void CCTween::play(CCMovementBoneData* movementBoneData, int durationTo, int durationTween,
                   int loop, int tweenEasing)
{
    CCProcessBase::play(durationTo, durationTween, loop, tweenEasing);
    // Every play starts in a blend state; updateHandler switches to LOOP_REPEAT or LOOP_ONCE once
    // the blend-in ends.
    m_eLoopType = loop != 0 ? LOOP_REPEAT_BLEND : LOOP_ONCE_BLEND;
    m_iBetweenDuration = 0;
    m_iTotalDuration = 0;
    m_iFromIndex = 0;
    m_iToIndex = 0;

    // Taken before the pointer is overwritten, so replaying the same track does not blend from the
    // current pose.
    const bool differentMovement = movementBoneData != m_pMovementBoneData;
    m_pMovementBoneData = movementBoneData;
    m_iRawDuration = static_cast<int>(m_pMovementBoneData->duration);

    CCFrameData* nextKeyFrame = m_pMovementBoneData->getFrameData(0);
    m_pTweenData->displayIndex = nextKeyFrame->displayIndex;

    // The tween data holds the pose relative to the bone's rest transform whatever the data
    // version: the bone adds its rest transform when it places itself, without writing it back,
    // so there is nothing to take out here.
    const unsigned int frames = m_pMovementBoneData->frameList->count();
    // A single frame snaps to it when durationTo is 0 and otherwise blends from the current pose;
    // LOOP_SINGLE_FRAME completes once the blend-in reaches 1.
    if (m_iRawDuration == 0 || frames == 1) {
        m_eLoopType = LOOP_SINGLE_FRAME;
        if (durationTo == 0) {
            setBetween(nextKeyFrame, nextKeyFrame);
        } else {
            setBetween(m_pTweenData, nextKeyFrame);
        }
        m_eFrameTweenEasing = TWEEN_LINEAR;
    } else {
        // Example: durationTween 30 with track scale 0.5 gives a pass of 15 frames.
        m_iDurationTween = static_cast<int>(durationTween * m_pMovementBoneData->scale);
        // A looping track with a delay blends toward its pose at 1 - delay of the pass, computed
        // into the m_pBetween buffer first.
        if (loop != 0 && m_pMovementBoneData->delay != 0) {
            setBetween(m_pTweenData,
                       tweenNodeTo(updateFrameData(1 - m_pMovementBoneData->delay), m_pBetween));
        } else if (differentMovement && durationTo != 0) {
            setBetween(m_pTweenData, nextKeyFrame);
        } else {
            setBetween(nextKeyFrame, nextKeyFrame);
        }
    }
    // Writes the pose at percent 0, so the blend start is in place before the first step.
    tweenNodeTo(0);
}

void CCTween::gotoAndPlay(int frameIndex)
{
    // gotoFrame makes the pass length the target; resetting the segment fields below forces
    // updateFrameData to search anew.
    CCProcessBase::gotoFrame(frameIndex);
    m_iBetweenDuration = 0;
    m_iTotalDuration = 0;
    m_iFromIndex = 0;
    m_iToIndex = 0;
    m_bIsPlaying = true;
    m_bIsComplete = false;
    m_bIsPause = false;
    // A track of one frame has nowhere to go.
    m_fCurrentPercent =
        m_iRawDuration > 1 ? static_cast<float>(m_iCurFrameIndex) / (m_iRawDuration - 1) : 0;
    // Example: frame 5 of raw duration 11 gives percent 0.5, and with a pass of 20 the clock
    // stands at frame 10.
    m_fCurrentFrame = m_fCurrentPercent * m_iNextFrameIndex;
}

void CCTween::gotoAndPause(int frameIndex)
{
    gotoAndPlay(frameIndex);
    pause();
}

void CCTween::updateHandler()
{
    if (m_fCurrentPercent >= 1) {
        bool completes = false;
        switch (m_eLoopType) {
            case LOOP_ONCE_BLEND:
                m_eLoopType = LOOP_ONCE;
                if (m_iDurationTween < 1) {
                    completes = true;
                    break;
                }
                // The overshoot past the blend-in carries into the pass: target 10, percent 1.2
                // and pass 20 give 10 * 0.2 / 20 = 0.1.
                m_fCurrentPercent = m_iNextFrameIndex * (m_fCurrentPercent - 1) / m_iDurationTween;
                if (m_fCurrentPercent >= 1) {
                    completes = true;
                    break;
                }
                m_iNextFrameIndex = m_iDurationTween;
                m_fCurrentFrame = m_fCurrentPercent * m_iNextFrameIndex;
                m_iTotalDuration = 0;
                m_iBetweenDuration = 0;
                m_iFromIndex = m_iToIndex = 0;
                break;
            case LOOP_ONCE:
            case LOOP_SINGLE_FRAME:
                completes = true;
                break;
            case LOOP_REPEAT_BLEND:
                m_eLoopType = LOOP_REPEAT;
                // At least one frame, so the division by the target stays defined.
                m_iNextFrameIndex = m_iDurationTween > 0 ? m_iDurationTween : 1;
                if (m_pMovementBoneData->delay != 0) {
                    // Example: delay 0.25 with a pass of 40 starts at frame 30, percent 0.75.
                    m_fCurrentFrame = (1 - m_pMovementBoneData->delay) * m_iNextFrameIndex;
                    m_fCurrentPercent = m_fCurrentFrame / m_iNextFrameIndex;
                } else {
                    m_fCurrentPercent = 0;
                    m_fCurrentFrame = 0;
                }
                m_iTotalDuration = 0;
                m_iBetweenDuration = 0;
                m_iFromIndex = m_iToIndex = 0;
                break;
            default:
                // Repeating types wrap the frame and clear the segment, so the next lookup
                // searches again.
                m_fCurrentFrame = std::fmod(m_fCurrentFrame, static_cast<float>(m_iNextFrameIndex));
                m_iTotalDuration = 0;
                m_iBetweenDuration = 0;
                break;
        }
        if (completes) {
            m_fCurrentPercent = 1;
            m_bIsComplete = true;
            m_bIsPlaying = false;
        }
    }

    float percent = m_fCurrentPercent;
    // Negative types (blend-in, single frame) move straight from m_pFrom; the others look up key
    // frames.
    if (m_eLoopType < 0) {
        if (percent < 1) {
            // The blend-in eases out.
            m_fCurrentPercent = std::sin(percent * kHalfPi);
            percent = m_fCurrentPercent;
        }
    } else {
        percent = updateFrameData(percent);
    }
    // A frame easing of TWEEN_EASING_MAX holds the pose set by setBetween.
    if (m_eFrameTweenEasing != TWEEN_EASING_MAX) {
        tweenNodeTo(percent);
    }
}

float CCTween::updateFrameData(float currentPercent)
{
    // The delay shift can push the percent past 1; it is wrapped back into one pass.
    if (currentPercent > 1 && m_pMovementBoneData->delay != 0) {
        currentPercent = std::fmod(currentPercent, 1.0f);
    }
    // Example: raw duration 11 at percent 0.5 gives played time 5.
    const float playedTime = (m_iRawDuration - 1) * currentPercent;

    // The current segment is kept while the played time stays inside it; otherwise the key frames
    // are searched.
    if (playedTime < m_iTotalDuration || playedTime >= m_iTotalDuration + m_iBetweenDuration) {
        CCArray* frames = m_pMovementBoneData->frameList;
        const int length = static_cast<int>(frames->count());
        auto frameAt = [frames](int index) {
            return static_cast<CCFrameData*>(frames->objectAtIndex(static_cast<unsigned>(index)));
        };

        // Before the first key frame the pose holds there and the clock's percent is returned
        // unchanged.
        if (playedTime < frameAt(0)->frameID) {
            setBetween(frameAt(0), frameAt(0));
            return m_fCurrentPercent;
        }
        // Reaching the last key frame searches once with m_bPassLastFrame set, so its event fires
        // once; later steps just hold it.
        if (playedTime >= frameAt(length - 1)->frameID) {
            if (m_bPassLastFrame) {
                setBetween(frameAt(length - 1), frameAt(length - 1));
                return m_fCurrentPercent;
            }
            m_bPassLastFrame = true;
        } else {
            m_bPassLastFrame = false;
        }

        CCFrameData* from = nullptr;
        CCFrameData* to = nullptr;
        // Frames in time order always hold the played time between two of them within one lap;
        // frames out of order, or a time that is not a number, must not spin for ever.
        for (int walked = 0; walked <= length; ++walked) {
            // The walk continues from the previous segment and wraps to 0, so key frames skipped
            // in one step still raise their events in order.
            m_iFromIndex = m_iToIndex < length ? m_iToIndex : 0;
            from = frameAt(m_iFromIndex);
            m_iTotalDuration = from->frameID;
            m_iToIndex = m_iFromIndex + 1 < length ? m_iFromIndex + 1 : 0;
            to = frameAt(m_iToIndex);
            if (!from->strEvent.empty() && m_pAnimation != nullptr &&
                !m_pAnimation->isIgnoreFrameEvent()) {
                m_pAnimation->frameEvent(m_pBone, from->strEvent.c_str(), from->frameID,
                                         static_cast<int>(playedTime));
            }
            if (playedTime == from->frameID || (m_bPassLastFrame && m_iFromIndex == length - 1)) {
                break;
            }
            if (from->frameID <= playedTime && playedTime < to->frameID) {
                break;
            }
        }
        m_iBetweenDuration = to->frameID - from->frameID;
        m_eFrameTweenEasing = static_cast<CCTweenType>(from->tweenEasing);
        setBetween(from, to, false);
    }

    // Example: played time 5 in a segment starting at 4 and lasting 4 gives 0.25.
    currentPercent =
        m_iBetweenDuration == 0 ? 0 : (playedTime - m_iTotalDuration) / m_iBetweenDuration;

    // The key frame's own easing wins unless it is linear, then the movement's easing applies.
    const CCTweenType easing =
        m_eFrameTweenEasing != TWEEN_LINEAR ? m_eFrameTweenEasing : m_eTweenEasing;
    if (easing == TWEEN_LINEAR || easing == TWEEN_EASING_MAX || m_bPassLastFrame) {
        return currentPercent;
    }
    // The easing parameters come from m_pFrom, copied from the segment's start frame.
    return CCTweenFunction::tweenTo(currentPercent, easing, m_pFrom->easingParams.data(),
                                    static_cast<int>(m_pFrom->easingParams.size()));
}

void CCTween::setBetween(CCFrameData* from, CCFrameData* to, bool limit)
{
    // When one side has no display, the pose of the other side is held: the difference is to minus
    // to, which is zero.
    if (from->displayIndex < 0 && to->displayIndex >= 0) {
        m_pFrom->copy(to);
        m_pBetween->subtract(to, to, limit);
    } else if (to->displayIndex < 0 && from->displayIndex >= 0) {
        m_pFrom->copy(from);
        m_pBetween->subtract(to, to, limit);
    } else {
        m_pFrom->copy(from);
        m_pBetween->subtract(from, to, limit);
    }
    // A key frame not marked as tweening is copied whole into the tween data.
    if (!from->isTween) {
        m_pTweenData->copy(from);
        m_pTweenData->isTween = true;
    }
    arriveKeyFrame(from);
}

void CCTween::arriveKeyFrame(CCFrameData* keyFrameData)
{
    CCDisplayManager* displayManager = m_pBone->getDisplayManager();
    // A display forced on the bone is left alone.
    if (!displayManager->getForceChangeDisplay()) {
        displayManager->changeDisplayWithIndex(keyFrameData->displayIndex, false);
    }
    m_pTweenData->zOrder = keyFrameData->zOrder;
    m_pBone->updateZOrder();
    m_pBone->setBlendFunc(keyFrameData->blendFunc);

    CCArmature* childArmature = m_pBone->getChildArmature();
    if (childArmature != nullptr && !keyFrameData->strMovement.empty()) {
        // A key frame naming a movement starts it on the child armature with that movement's own
        // settings.
        childArmature->getAnimation()->play(keyFrameData->strMovement.c_str(), -1, -1, -1,
                                            TWEEN_EASING_MAX);
    }
}

CCFrameData* CCTween::tweenNodeTo(float percent, CCFrameData* node)
{
    if (node == nullptr) {
        node = m_pTweenData;
    }
    // A start frame that does not tween holds its pose whatever the percent.
    if (!m_pFrom->isTween) {
        percent = 0;
    }
    node->x = m_pFrom->x + percent * m_pBetween->x;
    node->y = m_pFrom->y + percent * m_pBetween->y;
    node->scaleX = m_pFrom->scaleX + percent * m_pBetween->scaleX;
    node->scaleY = m_pFrom->scaleY + percent * m_pBetween->scaleY;
    node->skewX = m_pFrom->skewX + percent * m_pBetween->skewX;
    node->skewY = m_pFrom->skewY + percent * m_pBetween->skewY;
    m_pBone->setTransformDirty(true);
    if (m_pBetween->isUseColorInfo) {
        tweenColorTo(percent, node);
    }
    return node;
}

void CCTween::tweenColorTo(float percent, CCFrameData* node)
{
    // Colour channels are cut to whole numbers.
    node->a = static_cast<int>(m_pFrom->a + m_pBetween->a * percent);
    node->r = static_cast<int>(m_pFrom->r + m_pBetween->r * percent);
    node->g = static_cast<int>(m_pFrom->g + m_pBetween->g * percent);
    node->b = static_cast<int>(m_pFrom->b + m_pBetween->b * percent);
    m_pBone->updateColor();
}

}  // namespace extension
}  // namespace engine
