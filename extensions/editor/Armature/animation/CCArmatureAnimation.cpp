/*
 * Drives the movements of one armature. Play looks a movement up by name, fills in the caller's
 * -1, 0 and TWEEN_EASING_MAX defaults from the movement's own values, and gives each bone's track
 * to that bone's tween; only tweens that got a track go into the tween list. Each update advances
 * the base process, then each listed tween, then delivers the frame and movement events queued
 * during the step. Once the process percent reaches 1, updateHandler moves the loop type from its
 * blending phase to its steady phase, queues START, COMPLETE or LOOP_COMPLETE, and on completion
 * plays the next name of a movement list. Pause, resume and stop reach the listed tweens before
 * the base process.
 */
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"

#include <cmath>

#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCDictionary.h"
#include "engine/cocoa/CCInteger.h"
#include "engine/cocoa/CCString.h"
#include "engine/platform/CCCommon.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/CCBone.h"
#include "extensions/editor/Armature/animation/CCTween.h"
#include "extensions/editor/Armature/datas/CCDatas.h"
#include "extensions/editor/Armature/display/CCDisplayManager.h"

namespace engine {
namespace extension {

// ---- creation and scale

CCArmatureAnimation* CCArmatureAnimation::create(CCArmature* armature)
{
    auto* animation = new CCArmatureAnimation();
    return autoreleasedIf(animation, animation->init(armature));
}

CCArmatureAnimation::CCArmatureAnimation() = default;

CCArmatureAnimation::~CCArmatureAnimation()
{
    releaseIfSet(m_pTweenList);
    releaseIfSet(m_pAnimationData);
    releaseIfSet(m_pUserObject);
}

bool CCArmatureAnimation::init(CCArmature* armature)
{
    m_pArmature = armature;
    releaseIfSet(m_pTweenList);
    // Pause, resume, stop, play and update all read the tween list without a null check, so init
    // must have run first.
    m_pTweenList = new CCArray();
    return true;
}

void CCArmatureAnimation::setSpeedScale(float speedScale)
{
    if (speedScale == m_fSpeedScale) {
        return;
    }
    m_fSpeedScale = speedScale;
    // The process scale is the speed scale times the current movement's own scale, or the speed
    // scale alone before any play; e.g. speed 2 on a movement of scale 0.5 gives 1.
    m_fProcessScale = m_pMovementData != nullptr ? speedScale * m_pMovementData->scale : speedScale;
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(m_pArmature->getBoneDic(), element)
    {
        auto* bone = static_cast<CCBone*>(element->getObject());
        bone->getTween()->setProcessScale(m_fProcessScale);
        if (bone->getChildArmature() != nullptr) {
            // A child armature is given the finished process scale, not a speed scale, so its own
            // movement's scale is not multiplied in here.
            bone->getChildArmature()->getAnimation()->setProcessScale(m_fProcessScale);
        }
    }
}

void CCArmatureAnimation::setUserObject(CCObject* userObject)
{
    assignRetained(m_pUserObject, userObject);
}

void CCArmatureAnimation::setAnimationData(CCAnimationData* data)
{
    assignRetained(m_pAnimationData, data);
}

int CCArmatureAnimation::getMovementCount() const
{
    // Zero without animation data, so every index is then rejected.
    return m_pAnimationData != nullptr ? m_pAnimationData->getMovementCount() : 0;
}

// ---- playing

void CCArmatureAnimation::pause()
{
    for (unsigned int i = 0; i < m_pTweenList->count(); ++i) {
        static_cast<CCTween*>(m_pTweenList->objectAtIndex(i))->pause();
    }
    CCProcessBase::pause();
}

void CCArmatureAnimation::resume()
{
    for (unsigned int i = 0; i < m_pTweenList->count(); ++i) {
        static_cast<CCTween*>(m_pTweenList->objectAtIndex(i))->resume();
    }
    CCProcessBase::resume();
}

void CCArmatureAnimation::stop()
{
    for (unsigned int i = 0; i < m_pTweenList->count(); ++i) {
        static_cast<CCTween*>(m_pTweenList->objectAtIndex(i))->stop();
    }
    // After stop the list is empty, so pause, resume and update reach no tween until the next
    // play.
    m_pTweenList->removeAllObjects();
    CCProcessBase::stop();
}

void CCArmatureAnimation::play(const char* animationName, int durationTo, int durationTween,
                               int loop, int tweenEasing)
{
    CCMovementData* movement = m_pAnimationData != nullptr && animationName != nullptr
                                   ? m_pAnimationData->getMovement(animationName)
                                   : nullptr;
    // An unknown name changes no state: whatever was playing goes on.
    if (movement == nullptr || m_pArmature == nullptr) {
        CCLog("armature \"%s\" has no movement \"%s\": not played",
              m_pArmature != nullptr ? m_pArmature->getName().c_str() : "",
              animationName != nullptr ? animationName : "(null)");
        return;
    }
    m_pMovementData = movement;
    m_iRawDuration = movement->duration;
    m_strMovementID = animationName;
    m_fProcessScale = m_fSpeedScale * movement->scale;

    // Example: durations -1, -1 and loop -1 on a movement with durationTo 5, durationTween 0,
    // duration 20 and loop set give durationTo 5, durationTween 20 and loop 1.
    durationTo = durationTo == -1 ? movement->durationTo : durationTo;
    durationTween = durationTween == -1 ? movement->durationTween : durationTween;
    durationTween = durationTween == 0 ? movement->duration : durationTween;
    tweenEasing = tweenEasing == TWEEN_EASING_MAX ? movement->tweenEasing : tweenEasing;
    loop = loop < 0 ? (movement->loop ? 1 : 0) : loop;

    // A direct play ends any movement list; updateMovementList sets the flag back after calling
    // play.
    m_bOnMovementList = false;
    CCProcessBase::play(durationTo, durationTween, loop, tweenEasing);

    // A movement of no duration stays on its single frame, and m_iDurationTween keeps its earlier
    // value.
    if (m_iRawDuration == 0) {
        m_eLoopType = LOOP_SINGLE_FRAME;
    } else {
        m_eLoopType = loop != 0 ? LOOP_REPEAT_BLEND : LOOP_ONCE_BLEND;
        m_iDurationTween = durationTween;
    }

    m_pTweenList->removeAllObjects();
    CCDictElement* element = nullptr;
    // Bones that set ignoreMovementBoneData and have no track keep their tween and display as they
    // were, but their tween is left out of the list.
    CCDICT_FOREACH(m_pArmature->getBoneDic(), element)
    {
        auto* bone = static_cast<CCBone*>(element->getObject());
        CCMovementBoneData* track = movement->getMovementBoneData(bone->getName().c_str());
        CCTween* tween = bone->getTween();
        if (track != nullptr && track->frameList->count() > 0) {
            m_pTweenList->addObject(tween);
            // This writes the movement's duration into the shared track data itself.
            track->duration = static_cast<float>(movement->duration);
            tween->play(track, durationTo, durationTween, loop, tweenEasing);
            tween->setProcessScale(m_fProcessScale);
            if (bone->getChildArmature() != nullptr) {
                bone->getChildArmature()->getAnimation()->setProcessScale(m_fProcessScale);
            }
        } else if (!bone->getIgnoreMovementBoneData()) {
            bone->getDisplayManager()->changeDisplayWithIndex(-1, false);
            tween->stop();
        }
    }
    // Poses the armature at once, so the new movement shows before the next step.
    m_pArmature->update(0);
}

void CCArmatureAnimation::playByIndex(int animationIndex, int durationTo, int durationTween,
                                      int loop, int tweenEasing)
{
    playWithIndex(animationIndex, durationTo, durationTween, loop, tweenEasing);
}

void CCArmatureAnimation::playWithIndex(int animationIndex, int durationTo, int durationTween,
                                        int loop, int tweenEasing)
{
    if (animationIndex < 0 || animationIndex >= getMovementCount()) {
        CCLog("armature \"%s\" has no movement at index %d (it has %d): not played",
              m_pArmature != nullptr ? m_pArmature->getName().c_str() : "", animationIndex,
              getMovementCount());
        return;
    }
    play(m_pAnimationData->movementNames[animationIndex].c_str(), durationTo, durationTween, loop,
         tweenEasing);
}

void CCArmatureAnimation::playWithNames(const std::vector<std::string>& movementNames,
                                        int durationTo, bool loop)
{
    // The first name plays at once; later ones play as each completes.
    m_movementList = movementNames;
    m_bMovementListLoop = loop;
    m_iMovementListDurationTo = durationTo;
    m_bOnMovementList = true;
    m_uMovementIndex = 0;
    updateMovementList();
}

void CCArmatureAnimation::playWithIndexes(const std::vector<int>& movementIndexes, int durationTo,
                                          bool loop)
{
    std::vector<std::string> names;
    for (int index : movementIndexes) {
        // One bad index rejects the whole list: nothing plays and the previous list stays.
        if (index < 0 || index >= getMovementCount()) {
            CCLog("armature \"%s\" has no movement at index %d (it has %d): list not played",
                  m_pArmature != nullptr ? m_pArmature->getName().c_str() : "", index,
                  getMovementCount());
            return;
        }
        names.push_back(m_pAnimationData->movementNames[index]);
    }
    playWithNames(names, durationTo, loop);
}

void CCArmatureAnimation::playWithArray(CCArray* movementNames, int durationTo, bool loop)
{
    std::vector<std::string> names;
    for (unsigned int i = 0; movementNames != nullptr && i < movementNames->count(); ++i) {
        // Entries of another type are skipped; if none remain, the list is replaced by an empty
        // one and nothing plays.
        if (auto* name = dynamic_cast<CCString*>(movementNames->objectAtIndex(i))) {
            names.push_back(name->getCString());
        }
    }
    playWithNames(names, durationTo, loop);
}

void CCArmatureAnimation::playWithIndexArray(CCArray* movementIndexes, int durationTo, bool loop)
{
    std::vector<int> indexes;
    for (unsigned int i = 0; movementIndexes != nullptr && i < movementIndexes->count(); ++i) {
        if (auto* index = dynamic_cast<CCInteger*>(movementIndexes->objectAtIndex(i))) {
            indexes.push_back(index->getValue());
        }
    }
    playWithIndexes(indexes, durationTo, loop);
}

void CCArmatureAnimation::updateMovementList()
{
    if (!m_bOnMovementList) {
        return;
    }
    if (m_bMovementListLoop) {
        if (m_movementList.empty()) {
            return;
        }
        if (m_uMovementIndex >= m_movementList.size()) {
            m_uMovementIndex = 0;
        }
        const std::string name = m_movementList[m_uMovementIndex];
        // Each entry plays once, with its movement's own tween duration and easing; the list
        // supplies the repeating. With three names the order is 0, 1, 2, 0, and so on.
        play(name.c_str(), m_iMovementListDurationTo, -1, 0, TWEEN_EASING_MAX);
        ++m_uMovementIndex;
        if (m_uMovementIndex >= m_movementList.size()) {
            m_uMovementIndex = 0;
        }
    } else if (m_uMovementIndex < m_movementList.size()) {
        const std::string name = m_movementList[m_uMovementIndex];
        play(name.c_str(), m_iMovementListDurationTo, -1, 0, TWEEN_EASING_MAX);
        ++m_uMovementIndex;
    }
    // Set again because play cleared it.
    m_bOnMovementList = true;
}

void CCArmatureAnimation::gotoAndPlay(int frameIndex)
{
    if (m_pMovementData == nullptr || m_pArmature == nullptr || frameIndex < 0 ||
        frameIndex >= m_pMovementData->duration) {
        return;
    }
    // Frame events are ignored during the seek, including the armature update, and the earlier
    // setting is restored, so a seek made inside a frame listener leaves the flag as it was.
    const bool ignoreFrameEvent = m_bIgnoreFrameEvent;
    m_bIgnoreFrameEvent = true;
    m_bIsPlaying = true;
    m_bIsPause = false;
    m_bIsComplete = false;
    CCProcessBase::gotoFrame(frameIndex);
    // A movement of one frame has nowhere to go.
    m_fCurrentPercent = m_pMovementData->duration > 1
                            ? static_cast<float>(m_iCurFrameIndex) / (m_pMovementData->duration - 1)
                            : 0;
    m_fCurrentFrame = m_fCurrentPercent * m_iNextFrameIndex;
    for (unsigned int i = 0; i < m_pTweenList->count(); ++i) {
        static_cast<CCTween*>(m_pTweenList->objectAtIndex(i))->gotoAndPlay(frameIndex);
    }
    m_pArmature->update(0);
    m_bIgnoreFrameEvent = ignoreFrameEvent;
}

void CCArmatureAnimation::gotoAndPause(int frameIndex)
{
    // The tweens are posed on the frame and then paused, so the armature shows that frame still.
    gotoAndPlay(frameIndex);
    pause();
}

std::string CCArmatureAnimation::getCurrentMovementID()
{
    // Empty once the movement has completed, though the ID is kept for a later replay.
    return m_bIsComplete ? std::string() : m_strMovementID;
}

// ---- the step and its events

void CCArmatureAnimation::update(float dt)
{
    if (m_pArmature == nullptr) {
        return;
    }
    // A listener may let go of the armature, which owns this animation.
    m_pArmature->retain();
    CCProcessBase::update(dt);
    for (unsigned int i = 0; i < m_pTweenList->count(); ++i) {
        static_cast<CCTween*>(m_pTweenList->objectAtIndex(i))->update(dt);
    }
    // Delivery comes after every tween has stepped, so listeners see the step's final pose.
    deliverEvents();
    m_pArmature->release();
}

void CCArmatureAnimation::deliverEvents()
{
    // Each record leaves the queue before its listener runs: a listener that plays a movement
    // drains the queue again from within, and must not see the record twice.
    while (!m_frameEventQueue.empty()) {
        // Copied out, as the pop destroys the queued record.
        const CCFrameEvent event = m_frameEventQueue.front();
        m_frameEventQueue.pop_front();
        if (m_sFrameEventTarget == nullptr || m_sFrameEventCallFunc == nullptr) {
            continue;
        }
        // Frame events raised while the listener runs, by a play or seek it makes, are ignored.
        m_bIgnoreFrameEvent = true;
        (m_sFrameEventTarget->*m_sFrameEventCallFunc)(event.bone, event.frameEventName.c_str(),
                                                      event.originFrameIndex,
                                                      event.currentFrameIndex);
        m_bIgnoreFrameEvent = false;
    }
    // All of a step's frame events reach their listener before any of its movement events.
    while (!m_movementEventQueue.empty()) {
        const CCMovementEvent event = m_movementEventQueue.front();
        m_movementEventQueue.pop_front();
        if (m_sMovementEventTarget == nullptr || m_sMovementEventCallFunc == nullptr) {
            continue;
        }
        (m_sMovementEventTarget->*m_sMovementEventCallFunc)(event.armature, event.movementType,
                                                            event.movementID.c_str());
    }
}

void CCArmatureAnimation::updateHandler()
{
    // Nothing happens until the current pass has reached its end.
    if (m_fCurrentPercent < 1) {
        return;
    }
    switch (m_eLoopType) {
        case LOOP_ONCE_BLEND:
            m_eLoopType = LOOP_ONCE;
            // The blend into the movement has ended and its overshoot carries into the tween pass.
            // Example: next frame index 5 and percent 1.2 give frame 1; with durationTween 20 the
            // percent becomes 0.05 and START is queued. If the overshoot covers the whole pass, no
            // START is queued and the next call completes the movement.
            m_fCurrentFrame = (m_fCurrentPercent - 1) * m_iNextFrameIndex;
            m_fCurrentPercent = m_iDurationTween > 0 ? m_fCurrentFrame / m_iDurationTween : 1;
            if (m_fCurrentPercent >= 1) {
                break;
            }
            m_iNextFrameIndex = m_iDurationTween;
            movementEvent(m_pArmature, START, m_strMovementID.c_str());
            break;
        case LOOP_ONCE:
        case LOOP_SINGLE_FRAME:
            m_fCurrentPercent = 1;
            // COMPLETE is queued before the list moves on, so a listener gets it after the next
            // movement has already started playing.
            m_bIsComplete = true;
            m_bIsPlaying = false;
            movementEvent(m_pArmature, COMPLETE, m_strMovementID.c_str());
            updateMovementList();
            break;
        case LOOP_REPEAT_BLEND:
            m_eLoopType = LOOP_REPEAT;
            // Only the fraction past the end is kept, e.g. 1.3 becomes 0.3; a zero tween duration
            // gives a pass of one frame.
            m_fCurrentPercent = std::fmod(m_fCurrentPercent, 1.0f);
            m_fCurrentFrame =
                m_iNextFrameIndex != 0
                    ? std::fmod(m_fCurrentFrame, static_cast<float>(m_iNextFrameIndex))
                    : 0;
            m_iNextFrameIndex = m_iDurationTween > 0 ? m_iDurationTween : 1;
            movementEvent(m_pArmature, START, m_strMovementID.c_str());
            break;
        default:
            // In the steady repeat only the frame wraps here, and one LOOP_COMPLETE is queued per
            // pass.
            m_fCurrentFrame = std::fmod(m_fCurrentFrame, static_cast<float>(m_iNextFrameIndex));
            movementEvent(m_pArmature, LOOP_COMPLETE, m_strMovementID.c_str());
            break;
    }
}

void CCArmatureAnimation::setMovementEventCallFunc(CCObject* target,
                                                   SEL_MovementEventCallFunc callFunc)
{
    // A null target or function stops delivery; records already queued are then dropped as they
    // are read.
    m_sMovementEventTarget = target;
    m_sMovementEventCallFunc = callFunc;
}

void CCArmatureAnimation::setFrameEventCallFunc(CCObject* target, SEL_FrameEventCallFunc callFunc)
{
    m_sFrameEventTarget = target;
    m_sFrameEventCallFunc = callFunc;
}

void CCArmatureAnimation::frameEvent(CCBone* bone, const char* frameEventName, int originFrameIndex,
                                     int currentFrameIndex)
{
    if (m_sFrameEventTarget != nullptr && m_sFrameEventCallFunc != nullptr) {
        // Events are queued only while a listener is set; the name is copied into the record, so
        // the caller's string need not outlive the step.
        m_frameEventQueue.push_back({bone, frameEventName, originFrameIndex, currentFrameIndex});
    }
}

void CCArmatureAnimation::movementEvent(CCArmature* armature, MovementEventType movementType,
                                        const char* movementID)
{
    if (m_sMovementEventTarget != nullptr && m_sMovementEventCallFunc != nullptr) {
        m_movementEventQueue.push_back({armature, movementType, movementID});
    }
}

}  // namespace extension
}  // namespace engine
