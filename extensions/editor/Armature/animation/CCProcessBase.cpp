/*
 * Moves a frame clock through play, pause, resume and stop by setting its state flags, and in
 * update turns elapsed seconds into frames, divides them by the target count in m_iNextFrameIndex
 * and hands over to updateHandler.
 */
#include "extensions/editor/Armature/animation/CCProcessBase.h"

#include <cmath>

namespace engine {
namespace extension {

CCProcessBase::CCProcessBase() = default;

void CCProcessBase::play(int durationTo, int /*durationTween*/, int /*loop*/, int tweenEasing)
{
    m_bIsComplete = false;
    m_bIsPause = false;
    m_bIsPlaying = true;
    m_fCurrentFrame = 0;
    // The blend-in length is the first target; durationTween and loop are left to subclasses.
    m_iNextFrameIndex = durationTo;
    m_eTweenEasing = static_cast<CCTweenType>(tweenEasing);
}

void CCProcessBase::pause()
{
    m_bIsPause = true;
    m_bIsPlaying = false;
}

void CCProcessBase::resume()
{
    m_bIsPause = false;
    m_bIsPlaying = true;
}

void CCProcessBase::stop()
{
    m_bIsComplete = true;
    m_bIsPlaying = false;
}

void CCProcessBase::update(float dt)
{
    if (m_bIsComplete || m_bIsPause || m_iRawDuration < 1 || !(dt <= 1)) {
        return;
    }
    if (m_iNextFrameIndex <= 0) {
        m_fCurrentPercent = 1;
        m_fCurrentFrame = 0;
    } else {
        // Example: scale 1, dt 1/60, target 10 adds one frame for percent 0.1; percent can pass 1
        // while the frame wraps.
        m_fCurrentFrame += m_fProcessScale * (dt / m_fAnimationInternal);
        m_fCurrentPercent = m_fCurrentFrame / m_iNextFrameIndex;
        m_fCurrentFrame = std::fmod(m_fCurrentFrame, static_cast<float>(m_iNextFrameIndex));
    }
    updateHandler();
}

void CCProcessBase::gotoFrame(int frameIndex)
{
    if (m_eLoopType == LOOP_REPEAT_BLEND) {
        m_eLoopType = LOOP_REPEAT;
    } else if (m_eLoopType == LOOP_ONCE_BLEND) {
        m_eLoopType = LOOP_ONCE;
    }
    m_iCurFrameIndex = frameIndex;
    m_iNextFrameIndex = m_iDurationTween;
}

int CCProcessBase::getCurrentFrameIndex()
{
    // Percent 0.5 with raw duration 11 gives index 5.
    m_iCurFrameIndex = static_cast<int>(m_fCurrentPercent * (m_iRawDuration - 1));
    return m_iCurFrameIndex;
}

}  // namespace extension
}  // namespace engine
