// Sections, in order; each starts at a "// ---- " line:
//   CCActionInterval
//   ExtraAction
//   CCSequence
//   CCSpawn
//   CCRepeatForever
//   CCDelayTime
//   CCReverseTime
//   CCRotateTo
//   CCRotateBy
//   CCMoveBy
//   CCMoveTo
//   CCBezierBy
//   CCBezierTo
//   CCScaleTo
//   CCFadeIn, CCFadeOut
//   CCFadeTo
//   CCTintTo

#include "engine/actions/CCActionInterval.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "engine/base_nodes/CCNode.h"
#include "engine/cocoa/CCArray.h"

namespace engine {

using namespace actionsupport;

namespace {

// A zero duration becomes the smallest float step, so elapsed / duration never divides by zero. A
// zero-length action then reaches progress 1 on the first counted frame after its start.
float nonZeroDuration(float d)
{
    return d == 0 ? FLT_EPSILON : d;
}

// The left fold of the actions into nested pairs; a single action is paired with an ExtraAction.
template <typename Pair>
Pair* foldIntoPairs(const std::vector<CCFiniteTimeAction*>& actions)
{
    // With no actions the result is null, and the create functions return it as is.
    if (actions.empty()) {
        return nullptr;
    }
    if (actions.size() == 1) {
        // A lone action is padded with a filler that does nothing, because each pair holds exactly
        // two parts.
        return Pair::createWithTwoActions(actions[0], ExtraAction::create());
    }
    CCFiniteTimeAction* result = actions[0];
    for (size_t i = 1; i < actions.size(); ++i) {
        // For actions A, B and C this builds Pair(Pair(A, B), C): each step wraps what came
        // before, so earlier actions sit deeper.
        result = Pair::createWithTwoActions(result, actions[i]);
    }
    return static_cast<Pair*>(result);
}

std::vector<CCFiniteTimeAction*> actionsIn(CCArray* arrayOfActions)
{
    std::vector<CCFiniteTimeAction*> actions;
    // A null array counts as empty, so create(null) returns null.
    unsigned int count = arrayOfActions != nullptr ? arrayOfActions->count() : 0;
    for (unsigned int i = 0; i < count; ++i) {
        actions.push_back(static_cast<CCFiniteTimeAction*>(arrayOfActions->objectAtIndex(i)));
    }
    return actions;
}

// The float truncated toward zero, of which the low 8 bits are kept: progress beyond 0 and 1
// from springing eases wraps rather than clamps.
unsigned char truncatedByte(float value)
{
    // Going through a 64-bit integer keeps the cast defined for values outside 0 to 255: 256.7
    // gives 256, whose low byte is 0, and -1.5 gives -1, which becomes 255.
    return static_cast<unsigned char>(static_cast<long long>(value));
}

float lerp(float from, float to, float t)
{
    return from + (to - from) * t;
}

// The colour-and-opacity interface of the node, or null when it has none.
CCRGBAProtocol* rgbaOf(CCNode* node)
{
    // Because of the dynamic_cast, the colour actions do nothing on nodes that have no colour:
    // they read and write nothing.
    return dynamic_cast<CCRGBAProtocol*>(node);
}

void setOpacityOf(CCNode* node, float opacity)
{
    if (CCRGBAProtocol* rgba = rgbaOf(node)) {
        rgba->setOpacity(truncatedByte(opacity));
    }
}

// The angle turned to reach destination from start the short way; exactly 180 stays as it is.
float shortestTurn(float start, float destination)
{
    float difference = destination - start;
    // From 350 to 10 the raw difference of -340 is below -180 and becomes 20, a turn of 20 degrees
    // forward rather than 340 back. From 10 to 350 the raw 340 becomes -20.
    if (difference > 180) {
        difference -= 360;
    }
    if (difference < -180) {
        difference += 360;
    }
    return difference;
}

float bezierAt(float a, float b, float c, float d, float t)
{
    // This is the cubic Bernstein form: at t 0 it gives a, at t 1 it gives d, and b and c pull the
    // curve between them.
    return powf(1 - t, 3) * a + 3 * t * powf(1 - t, 2) * b + 3 * powf(t, 2) * (1 - t) * c +
           powf(t, 3) * d;
}

ccBezierConfig offsetConfig(const ccBezierConfig& config, const CCPoint& offset)
{
    // All three points move by the same offset; the curve's start is implied and not stored.
    return ccBezierConfig{config.endPosition + offset, config.controlPoint_1 + offset,
                          config.controlPoint_2 + offset};
}

// Moves the node by what the action adds up to now, on top of whatever moved it since the
// action's previous update.
void moveAdditively(CCNode* node, CCPoint& startPosition, CCPoint& previousPosition,
                    const CCPoint& offset)
{
    // Moves made by others since the last update are folded into the start, so two additive movers
    // on one node add up. If another action moved the node 5 to the right, the start shifts 5
    // right and this action's offset lands on top of that.
    startPosition = startPosition + (node->getPosition() - previousPosition);
    CCPoint newPosition = startPosition + offset;
    node->setPosition(newPosition);
    // Remembered so that the next call can tell the other movers' share apart from this action's
    // own.
    previousPosition = newPosition;
}

}  // namespace

// ---- CCActionInterval

CCActionInterval::CCActionInterval() : m_elapsed(0), m_bFirstTick(true) {}

CCActionInterval::~CCActionInterval() = default;

CCActionInterval* CCActionInterval::create(float d)
{
    CCActionInterval* pAction = new CCActionInterval();
    return autoreleasedIf(pAction, pAction->initWithDuration(d));
}

bool CCActionInterval::initWithDuration(float d)
{
    m_fDuration = nonZeroDuration(d);
    m_elapsed = 0;
    m_bFirstTick = true;
    return true;
}

CCObject* CCActionInterval::copyWithZone(CCZone* pZone)
{
    CCActionInterval* pCopy = copyTargetFromZone<CCActionInterval>(pZone);
    CCZone zone(pCopy);
    CCFiniteTimeAction::copyWithZone(&zone);
    pCopy->initWithDuration(m_fDuration);
    return pCopy;
}

bool CCActionInterval::isDone()
{
    // Elapsed time is compared with the stored duration, which init never leaves at zero.
    return m_elapsed >= m_fDuration;
}

void CCActionInterval::startWithTarget(CCNode* pTarget)
{
    CCFiniteTimeAction::startWithTarget(pTarget);
    // Restarting resets the clock, so one action object can be run again.
    m_elapsed = 0;
    m_bFirstTick = true;
}

void CCActionInterval::step(float dt)
{
    // The frame that starts an action is not counted.
    if (m_bFirstTick) {
        m_bFirstTick = false;
        m_elapsed = 0;
    } else {
        m_elapsed += dt;
    }
    // The max guards against a duration set to zero outside init. Progress is clamped because
    // elapsed can pass the duration by up to a frame: with duration 1 and elapsed 1.02, progress
    // 1.02 becomes 1.
    float progress = m_elapsed / std::max(m_fDuration, FLT_EPSILON);
    update(std::max(0.0f, std::min(1.0f, progress)));
}

CCActionInterval* CCActionInterval::reverse()
{
    // The base has no inverse, so callers get null.
    return nullptr;
}

// ---- ExtraAction

ExtraAction* ExtraAction::create()
{
    return autoreleasedIf(new ExtraAction(), true);
}

CCObject* ExtraAction::copyWithZone(CCZone* /*pZone*/)
{
    // The zone is ignored: a filler has no state to copy.
    return new ExtraAction();
}

void ExtraAction::update(float /*time*/) {}

// Neither step nor update does anything, so a filler has no effect whatever a sequence or spawn
// sends it.
void ExtraAction::step(float /*dt*/) {}

ExtraAction* ExtraAction::reverse()
{
    return ExtraAction::create();
}

// ---- CCSequence

CCSequence::CCSequence() : m_pActions{nullptr, nullptr}, m_split(0), m_last(-1) {}

CCSequence::~CCSequence()
{
    // Each half was retained in init, so the pair owns one reference to each.
    releaseIfSet(m_pActions[0]);
    releaseIfSet(m_pActions[1]);
}

CCSequence* CCSequence::createWithTwoActions(CCFiniteTimeAction* pActionOne,
                                             CCFiniteTimeAction* pActionTwo)
{
    CCSequence* pSequence = new CCSequence();
    return autoreleasedIf(pSequence, pSequence->initWithTwoActions(pActionOne, pActionTwo));
}

CCSequence* CCSequence::create(CCFiniteTimeAction* pAction1, ...)
{
    va_list args;
    va_start(args, pAction1);
    CCSequence* pSequence = createWithVariableList(pAction1, args);
    va_end(args);
    return pSequence;
}

CCSequence* CCSequence::createWithVariableList(CCFiniteTimeAction* pAction1, va_list args)
{
    if (pAction1 == nullptr) {
        return nullptr;
    }
    std::vector<CCFiniteTimeAction*> actions{pAction1};
    // The variadic list ends at the first null pointer, so callers must close it with one.
    while (CCFiniteTimeAction* next = va_arg(args, CCFiniteTimeAction*)) {
        actions.push_back(next);
    }
    return foldIntoPairs<CCSequence>(actions);
}

CCSequence* CCSequence::create(CCArray* arrayOfActions)
{
    return foldIntoPairs<CCSequence>(actionsIn(arrayOfActions));
}

bool CCSequence::initWithTwoActions(CCFiniteTimeAction* pActionOne, CCFiniteTimeAction* pActionTwo)
{
    // Both halves are read before anything is checked, so neither may be null. The duration is
    // their sum.
    initWithDuration(pActionOne->getDuration() + pActionTwo->getDuration());
    assignRetained(m_pActions[0], pActionOne);
    assignRetained(m_pActions[1], pActionTwo);
    return true;
}

CCObject* CCSequence::copyWithZone(CCZone* pZone)
{
    CCSequence* pCopy = copyTargetFromZone<CCSequence>(pZone);
    CCZone zone(pCopy);
    CCActionInterval::copyWithZone(&zone);
    // Each half is copied, so the copy can run on another node while the original runs.
    pCopy->initWithTwoActions(autoreleasedCopy(m_pActions[0]), autoreleasedCopy(m_pActions[1]));
    return pCopy;
}

void CCSequence::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    // m_split is the share of overall progress given to the first half: halves of 1 and 3 seconds
    // give 0.25.
    m_split = m_pActions[0]->getDuration() / m_fDuration;
    // -1 means no half has been updated yet in this run.
    m_last = -1;
}

void CCSequence::stop()
{
    if (m_last != -1) {
        // Only the half updated last may still be running, so only that half is stopped.
        m_pActions[m_last]->stop();
    }
    CCActionInterval::stop();
}

void CCSequence::update(float t)
{
    int found = 0;
    float newT = 0;
    if (t < m_split) {
        // This is the first half's own progress: with split 0.25, overall progress 0.1 becomes
        // 0.4.
        newT = m_split != 0 ? t / m_split : 1;
        if (m_last == 1) {
            // Gone backwards across the boundary: rewind the second half and end it.
            m_pActions[1]->update(0);
            m_pActions[1]->stop();
        }
    } else {
        found = 1;
        // The rest of the range maps onto the second half: with split 0.25, overall 0.625 becomes
        // 0.5. A split of 1 leaves the second half no length, so it gets 1.
        newT = m_split == 1 ? 1 : (t - m_split) / (1 - m_split);
        if (m_last == -1) {
            // The very first update lies beyond the boundary: the first half still runs.
            m_pActions[0]->startWithTarget(m_pTarget);
            m_pActions[0]->update(1);
            m_pActions[0]->stop();
        } else if (m_last == 0) {
            // Crossing forwards out of the first half, it is finished at progress 1. That way it
            // lands on its end state even when the frame jumped past the boundary.
            m_pActions[0]->update(1);
            m_pActions[0]->stop();
        }
    }
    // An instant action or a filler is updated once per run through.
    if (found == m_last && m_pActions[found]->isDone()) {
        return;
    }
    if (found != m_last) {
        // On entering a new half, that half is started on the sequence's own node before its first
        // update.
        m_pActions[found]->startWithTarget(m_pTarget);
    }
    m_pActions[found]->update(newT);
    m_last = found;
}

CCActionInterval* CCSequence::reverse()
{
    // The halves swap places and each is reversed: the reverse of A then B is reverse-B then
    // reverse-A.
    return createWithTwoActions(m_pActions[1]->reverse(), m_pActions[0]->reverse());
}

// ---- CCSpawn

CCSpawn::CCSpawn() : m_pOne(nullptr), m_pTwo(nullptr) {}

CCSpawn::~CCSpawn()
{
    releaseIfSet(m_pOne);
    releaseIfSet(m_pTwo);
}

CCSpawn* CCSpawn::createWithTwoActions(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2)
{
    CCSpawn* pSpawn = new CCSpawn();
    return autoreleasedIf(pSpawn, pSpawn->initWithTwoActions(pAction1, pAction2));
}

CCSpawn* CCSpawn::create(CCArray* arrayOfActions)
{
    return foldIntoPairs<CCSpawn>(actionsIn(arrayOfActions));
}

bool CCSpawn::initWithTwoActions(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2)
{
    float d1 = pAction1->getDuration();
    float d2 = pAction2->getDuration();
    // The spawn lasts as long as its longer part.
    initWithDuration(std::max(d1, d2));
    if (d1 > d2) {
        // The shorter part is padded with a delay, so both parts share one duration and one
        // progress value. With parts of 2 and 3 seconds, the 2-second part becomes a sequence of
        // itself and a 1-second delay.
        pAction2 = CCSequence::createWithTwoActions(pAction2, CCDelayTime::create(d1 - d2));
    } else if (d1 < d2) {
        pAction1 = CCSequence::createWithTwoActions(pAction1, CCDelayTime::create(d2 - d1));
    }
    assignRetained(m_pOne, pAction1);
    assignRetained(m_pTwo, pAction2);
    return true;
}

CCObject* CCSpawn::copyWithZone(CCZone* pZone)
{
    CCSpawn* pCopy = copyTargetFromZone<CCSpawn>(pZone);
    CCZone zone(pCopy);
    CCActionInterval::copyWithZone(&zone);
    pCopy->initWithTwoActions(autoreleasedCopy(m_pOne), autoreleasedCopy(m_pTwo));
    return pCopy;
}

void CCSpawn::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_pOne->startWithTarget(pTarget);
    m_pTwo->startWithTarget(pTarget);
}

void CCSpawn::stop()
{
    // Both parts were started together and are stopped together.
    m_pOne->stop();
    m_pTwo->stop();
    CCActionInterval::stop();
}

void CCSpawn::update(float time)
{
    if (m_pOne != nullptr) {
        // Both parts get the same progress, which fits because init made their durations equal.
        m_pOne->update(time);
    }
    if (m_pTwo != nullptr) {
        m_pTwo->update(time);
    }
}

CCActionInterval* CCSpawn::reverse()
{
    return createWithTwoActions(m_pOne->reverse(), m_pTwo->reverse());
}

// ---- CCRepeatForever

CCRepeatForever::CCRepeatForever() : m_pInnerAction(nullptr) {}

CCRepeatForever::~CCRepeatForever()
{
    releaseIfSet(m_pInnerAction);
}

CCRepeatForever* CCRepeatForever::create(CCActionInterval* pAction)
{
    CCRepeatForever* pRepeat = new CCRepeatForever();
    return autoreleasedIf(pRepeat, pRepeat->initWithAction(pAction));
}

bool CCRepeatForever::initWithAction(CCActionInterval* pAction)
{
    assignRetained(m_pInnerAction, pAction);
    return true;
}

CCObject* CCRepeatForever::copyWithZone(CCZone* pZone)
{
    CCRepeatForever* pCopy = copyTargetFromZone<CCRepeatForever>(pZone);
    CCZone zone(pCopy);
    CCActionInterval::copyWithZone(&zone);
    pCopy->initWithAction(autoreleasedCopy(m_pInnerAction));
    return pCopy;
}

bool CCRepeatForever::isDone()
{
    // It is never done, so it runs until it is stopped from outside.
    return false;
}

void CCRepeatForever::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_pInnerAction->startWithTarget(pTarget);
}

void CCRepeatForever::step(float dt)
{
    // The inner action keeps its own clock; this wrapper's elapsed time is never advanced.
    m_pInnerAction->step(dt);
    if (m_pInnerAction->isDone()) {
        // This is how far past its end the inner run went: duration 1 and elapsed 1.25 leave 0.25
        // to carry into the next run.
        float excess = m_pInnerAction->getElapsed() - m_pInnerAction->getDuration();
        m_pInnerAction->startWithTarget(m_pTarget);
        // The restart's own first tick, then the overshoot of the run that just ended.
        m_pInnerAction->step(0);
        m_pInnerAction->step(excess);
    }
}

CCActionInterval* CCRepeatForever::reverse()
{
    return create(m_pInnerAction->reverse());
}

// ---- CCDelayTime

CCDelayTime* CCDelayTime::create(float d)
{
    CCDelayTime* pDelay = new CCDelayTime();
    return autoreleasedIf(pDelay, pDelay->initWithDuration(d));
}

CCObject* CCDelayTime::copyWithZone(CCZone* pZone)
{
    CCDelayTime* pCopy = copyTargetFromZone<CCDelayTime>(pZone);
    CCZone zone(pCopy);
    CCActionInterval::copyWithZone(&zone);
    return pCopy;
}

void CCDelayTime::update(float /*time*/) {}

CCActionInterval* CCDelayTime::reverse()
{
    // A reversed delay is a new delay of the same length.
    return create(m_fDuration);
}

// ---- CCReverseTime

CCReverseTime::CCReverseTime() : m_pOther(nullptr) {}

CCReverseTime::~CCReverseTime()
{
    releaseIfSet(m_pOther);
}

CCReverseTime* CCReverseTime::create(CCFiniteTimeAction* pAction)
{
    CCReverseTime* pReverse = new CCReverseTime();
    return autoreleasedIf(pReverse, pReverse->initWithAction(pAction));
}

bool CCReverseTime::initWithAction(CCFiniteTimeAction* pAction)
{
    initWithDuration(pAction->getDuration());
    assignRetained(m_pOther, pAction);
    return true;
}

CCObject* CCReverseTime::copyWithZone(CCZone* pZone)
{
    CCReverseTime* pCopy = copyTargetFromZone<CCReverseTime>(pZone);
    CCZone zone(pCopy);
    CCActionInterval::copyWithZone(&zone);
    pCopy->initWithAction(autoreleasedCopy(m_pOther));
    return pCopy;
}

void CCReverseTime::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    // The wrapped action is started on the same node and then driven with mirrored progress.
    m_pOther->startWithTarget(pTarget);
}

void CCReverseTime::stop()
{
    m_pOther->stop();
    CCActionInterval::stop();
}

void CCReverseTime::update(float time)
{
    if (m_pOther != nullptr) {
        // At 0.25 of this action, the wrapped action is updated at 0.75.
        m_pOther->update(1 - time);
    }
}

CCActionInterval* CCReverseTime::reverse()
{
    // Reversing a reversal gives back a copy of the wrapped action, which plays forwards.
    CCFiniteTimeAction* forwards = autoreleasedCopy(m_pOther);
    if (auto* interval = dynamic_cast<CCActionInterval*>(forwards)) {
        return interval;
    }
    // An instant action played forwards again still has to be handed back as a timed action.
    return CCSequence::createWithTwoActions(forwards, ExtraAction::create());
}

// ---- CCRotateTo

CCRotateTo::CCRotateTo()
    : m_fDstAngleX(0),
      m_fStartAngleX(0),
      m_fDiffAngleX(0),
      m_fDstAngleY(0),
      m_fStartAngleY(0),
      m_fDiffAngleY(0)
{
}

CCRotateTo* CCRotateTo::create(float fDuration, float fDeltaAngle)
{
    CCRotateTo* pRotate = new CCRotateTo();
    return autoreleasedIf(pRotate, pRotate->initWithDuration(fDuration, fDeltaAngle, fDeltaAngle));
}

bool CCRotateTo::initWithDuration(float fDuration, float fDeltaAngleX, float fDeltaAngleY)
{
    CCActionInterval::initWithDuration(fDuration);
    // The values are stored as destination angles in degrees; create passes the same value for
    // both axes.
    m_fDstAngleX = fDeltaAngleX;
    m_fDstAngleY = fDeltaAngleY;
    return true;
}

CCObject* CCRotateTo::copyWithZone(CCZone* pZone)
{
    CCRotateTo* pCopy = copyTargetFromZone<CCRotateTo>(pZone);
    CCZone zone(pCopy);
    CCActionInterval::copyWithZone(&zone);
    pCopy->initWithDuration(m_fDuration, m_fDstAngleX, m_fDstAngleY);
    return pCopy;
}

void CCRotateTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    // Reduced into (-360, 360), keeping the sign, before the short way is chosen.
    m_fStartAngleX = fmodf(pTarget->getRotationX(), 360.0f);
    // A node at 370 degrees starts at 10; heading for 350 it turns -20, not 340.
    m_fDiffAngleX = shortestTurn(m_fStartAngleX, m_fDstAngleX);
    m_fStartAngleY = fmodf(pTarget->getRotationY(), 360.0f);
    m_fDiffAngleY = shortestTurn(m_fStartAngleY, m_fDstAngleY);
}

void CCRotateTo::update(float time)
{
    if (m_pTarget != nullptr) {
        // The angle is not reduced after the turn: starting at 10 and turning -20 leaves a
        // rotation of -10 at the end, not 350.
        m_pTarget->setRotationX(m_fStartAngleX + m_fDiffAngleX * time);
        m_pTarget->setRotationY(m_fStartAngleY + m_fDiffAngleY * time);
    }
}

// ---- CCRotateBy

CCRotateBy::CCRotateBy() : m_fAngleX(0), m_fStartAngleX(0), m_fAngleY(0), m_fStartAngleY(0) {}

CCRotateBy* CCRotateBy::create(float fDuration, float fDeltaAngle)
{
    return create(fDuration, fDeltaAngle, fDeltaAngle);
}

CCRotateBy* CCRotateBy::create(float fDuration, float fDeltaAngleX, float fDeltaAngleY)
{
    CCRotateBy* pRotate = new CCRotateBy();
    return autoreleasedIf(pRotate,
                          pRotate->initWithDuration(fDuration, fDeltaAngleX, fDeltaAngleY));
}

bool CCRotateBy::initWithDuration(float fDuration, float fDeltaAngleX, float fDeltaAngleY)
{
    CCActionInterval::initWithDuration(fDuration);
    m_fAngleX = fDeltaAngleX;
    m_fAngleY = fDeltaAngleY;
    return true;
}

CCObject* CCRotateBy::copyWithZone(CCZone* pZone)
{
    CCRotateBy* pCopy = copyTargetFromZone<CCRotateBy>(pZone);
    CCZone zone(pCopy);
    CCActionInterval::copyWithZone(&zone);
    pCopy->initWithDuration(m_fDuration, m_fAngleX, m_fAngleY);
    return pCopy;
}

void CCRotateBy::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    // Unlike CCRotateTo, the start is taken as it is, with no reduction, because only a relative
    // turn is added to it.
    m_fStartAngleX = pTarget->getRotationX();
    m_fStartAngleY = pTarget->getRotationY();
}

void CCRotateBy::update(float time)
{
    if (m_pTarget != nullptr) {
        // Progress scales the whole turn: a 90-degree turn at progress 0.5 has turned 45 degrees.
        m_pTarget->setRotationX(m_fStartAngleX + m_fAngleX * time);
        m_pTarget->setRotationY(m_fStartAngleY + m_fAngleY * time);
    }
}

CCActionInterval* CCRotateBy::reverse()
{
    return create(m_fDuration, -m_fAngleX, -m_fAngleY);
}

// ---- CCMoveBy

CCMoveBy::CCMoveBy() = default;

CCMoveBy* CCMoveBy::create(float duration, const CCPoint& deltaPosition)
{
    CCMoveBy* pMove = new CCMoveBy();
    return autoreleasedIf(pMove, pMove->initWithDuration(duration, deltaPosition));
}

bool CCMoveBy::initWithDuration(float duration, const CCPoint& deltaPosition)
{
    CCActionInterval::initWithDuration(duration);
    m_positionDelta = deltaPosition;
    return true;
}

CCObject* CCMoveBy::copyWithZone(CCZone* pZone)
{
    CCMoveBy* pCopy = copyTargetFromZone<CCMoveBy>(pZone);
    CCZone zone(pCopy);
    CCActionInterval::copyWithZone(&zone);
    // Calling CCMoveBy's init by name makes it set the delta even when the copy is a CCMoveTo,
    // whose init with the same parameters stores an end position instead.
    pCopy->CCMoveBy::initWithDuration(m_fDuration, m_positionDelta);
    return pCopy;
}

void CCMoveBy::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    // Start and previous both begin at the node's position, so the first additive step sees no
    // outside movement.
    m_previousPosition = m_startPosition = pTarget->getPosition();
}

void CCMoveBy::update(float time)
{
    if (m_pTarget != nullptr) {
        // The offset grows in line with progress: a delta of (100, 0) at progress 0.3 puts the
        // node 30 to the right of its start.
        moveAdditively(m_pTarget, m_startPosition, m_previousPosition, m_positionDelta * time);
    }
}

CCActionInterval* CCMoveBy::reverse()
{
    return CCMoveBy::create(m_fDuration, -m_positionDelta);
}

// ---- CCMoveTo

CCMoveTo* CCMoveTo::create(float duration, const CCPoint& position)
{
    CCMoveTo* pMove = new CCMoveTo();
    return autoreleasedIf(pMove, pMove->initWithDuration(duration, position));
}

bool CCMoveTo::initWithDuration(float duration, const CCPoint& position)
{
    CCActionInterval::initWithDuration(duration);
    m_endPosition = position;
    return true;
}

CCObject* CCMoveTo::copyWithZone(CCZone* pZone)
{
    CCMoveTo* pCopy = copyTargetFromZone<CCMoveTo>(pZone);
    CCZone zone(pCopy);
    // CCMoveBy's copy sets a delta, which is computed again when the copy is started.
    CCMoveBy::copyWithZone(&zone);
    pCopy->initWithDuration(m_fDuration, m_endPosition);
    return pCopy;
}

void CCMoveTo::startWithTarget(CCNode* pTarget)
{
    CCMoveBy::startWithTarget(pTarget);
    // The delta is measured from where the node stands when started: a node at (10, 10) moving to
    // (40, 50) gets a delta of (30, 40).
    m_positionDelta = m_endPosition - pTarget->getPosition();
}

// ---- CCBezierBy

CCBezierBy::CCBezierBy() : m_sConfig{} {}

CCBezierBy* CCBezierBy::create(float t, const ccBezierConfig& c)
{
    CCBezierBy* pBezier = new CCBezierBy();
    return autoreleasedIf(pBezier, pBezier->initWithDuration(t, c));
}

bool CCBezierBy::initWithDuration(float t, const ccBezierConfig& c)
{
    CCActionInterval::initWithDuration(t);
    m_sConfig = c;
    return true;
}

CCObject* CCBezierBy::copyWithZone(CCZone* pZone)
{
    CCBezierBy* pCopy = copyTargetFromZone<CCBezierBy>(pZone);
    CCZone zone(pCopy);
    CCActionInterval::copyWithZone(&zone);
    // Naming CCBezierBy's init keeps the relative config in m_sConfig, even when the copy is a
    // CCBezierTo.
    pCopy->CCBezierBy::initWithDuration(m_fDuration, m_sConfig);
    return pCopy;
}

void CCBezierBy::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_previousPosition = m_startPosition = pTarget->getPosition();
}

void CCBezierBy::update(float time)
{
    if (m_pTarget == nullptr) {
        return;
    }
    const ccBezierConfig& c = m_sConfig;
    // The curve starts at offset 0 and ends at the end position, both relative to the node's
    // start. With end (100, 0) and both controls at (50, 100), progress 0.5 gives (50, 75).
    float x = bezierAt(0, c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, time);
    float y = bezierAt(0, c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, time);
    moveAdditively(m_pTarget, m_startPosition, m_previousPosition, CCPoint(x, y));
}

CCActionInterval* CCBezierBy::reverse()
{
    const ccBezierConfig& c = m_sConfig;
    // The reverse runs the same path back. Measured from the end point, the old start lies at
    // minus the end, and the two controls swap order.
    ccBezierConfig back{-c.endPosition, c.controlPoint_2 - c.endPosition,
                        c.controlPoint_1 - c.endPosition};
    return CCBezierBy::create(m_fDuration, back);
}

// ---- CCBezierTo

CCBezierTo::CCBezierTo() : m_sToConfig{} {}

CCBezierTo* CCBezierTo::create(float t, const ccBezierConfig& c)
{
    CCBezierTo* pBezier = new CCBezierTo();
    return autoreleasedIf(pBezier, pBezier->initWithDuration(t, c));
}

bool CCBezierTo::initWithDuration(float t, const ccBezierConfig& c)
{
    CCActionInterval::initWithDuration(t);
    m_sToConfig = c;
    return true;
}

CCObject* CCBezierTo::copyWithZone(CCZone* pZone)
{
    CCBezierTo* pCopy = copyTargetFromZone<CCBezierTo>(pZone);
    CCZone zone(pCopy);
    CCBezierBy::copyWithZone(&zone);
    pCopy->initWithDuration(m_fDuration, m_sToConfig);
    return pCopy;
}

void CCBezierTo::startWithTarget(CCNode* pTarget)
{
    CCBezierBy::startWithTarget(pTarget);
    const CCPoint& start = pTarget->getPosition();
    // The absolute points become offsets from where the node stands: a target end of (200, 50)
    // seen from (50, 50) becomes (150, 0).
    m_sConfig = offsetConfig(m_sToConfig, -start);
}

// ---- CCScaleTo

CCScaleTo::CCScaleTo()
    : m_fStartScaleX(0),
      m_fStartScaleY(0),
      m_fEndScaleX(0),
      m_fEndScaleY(0),
      m_fDeltaX(0),
      m_fDeltaY(0)
{
}

CCScaleTo* CCScaleTo::create(float duration, float s)
{
    return create(duration, s, s);
}

CCScaleTo* CCScaleTo::create(float duration, float sx, float sy)
{
    CCScaleTo* pScale = new CCScaleTo();
    return autoreleasedIf(pScale, pScale->initWithDuration(duration, sx, sy));
}

bool CCScaleTo::initWithDuration(float duration, float sx, float sy)
{
    CCActionInterval::initWithDuration(duration);
    m_fEndScaleX = sx;
    m_fEndScaleY = sy;
    return true;
}

CCObject* CCScaleTo::copyWithZone(CCZone* pZone)
{
    CCScaleTo* pCopy = copyTargetFromZone<CCScaleTo>(pZone);
    CCZone zone(pCopy);
    CCActionInterval::copyWithZone(&zone);
    pCopy->initWithDuration(m_fDuration, m_fEndScaleX, m_fEndScaleY);
    return pCopy;
}

void CCScaleTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_fStartScaleX = pTarget->getScaleX();
    m_fStartScaleY = pTarget->getScaleY();
    // The deltas are taken at start, so the scale moves on from whatever the node had then: going
    // from 1 to 2, progress 0.5 gives 1.5.
    m_fDeltaX = m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fEndScaleY - m_fStartScaleY;
}

void CCScaleTo::update(float time)
{
    if (m_pTarget != nullptr) {
        m_pTarget->setScaleX(m_fStartScaleX + m_fDeltaX * time);
        m_pTarget->setScaleY(m_fStartScaleY + m_fDeltaY * time);
    }
}

// ---- CCFadeIn, CCFadeOut

CCFadeIn* CCFadeIn::create(float d)
{
    CCFadeIn* pFade = new CCFadeIn();
    return autoreleasedIf(pFade, pFade->initWithDuration(d));
}

CCObject* CCFadeIn::copyWithZone(CCZone* pZone)
{
    CCFadeIn* pCopy = copyTargetFromZone<CCFadeIn>(pZone);
    CCZone zone(pCopy);
    CCActionInterval::copyWithZone(&zone);
    return pCopy;
}

void CCFadeIn::update(float time)
{
    // Opacity runs from 0 to 255 whatever the node showed before: at progress 0.5 it is 127,
    // truncated from 127.5.
    setOpacityOf(m_pTarget, 255 * time);
}

CCActionInterval* CCFadeIn::reverse()
{
    return CCFadeOut::create(m_fDuration);
}

CCFadeOut* CCFadeOut::create(float d)
{
    CCFadeOut* pFade = new CCFadeOut();
    return autoreleasedIf(pFade, pFade->initWithDuration(d));
}

CCObject* CCFadeOut::copyWithZone(CCZone* pZone)
{
    CCFadeOut* pCopy = copyTargetFromZone<CCFadeOut>(pZone);
    CCZone zone(pCopy);
    CCActionInterval::copyWithZone(&zone);
    return pCopy;
}

void CCFadeOut::update(float time)
{
    // This mirrors the fade-in: 255 at progress 0 down to 0 at progress 1.
    setOpacityOf(m_pTarget, 255 * (1 - time));
}

CCActionInterval* CCFadeOut::reverse()
{
    return CCFadeIn::create(m_fDuration);
}

// ---- CCFadeTo

CCFadeTo::CCFadeTo() : m_toOpacity(0), m_fromOpacity(0) {}

CCFadeTo* CCFadeTo::create(float duration, unsigned char opacity)
{
    CCFadeTo* pFade = new CCFadeTo();
    return autoreleasedIf(pFade, pFade->initWithDuration(duration, opacity));
}

bool CCFadeTo::initWithDuration(float duration, unsigned char opacity)
{
    CCActionInterval::initWithDuration(duration);
    m_toOpacity = opacity;
    return true;
}

CCObject* CCFadeTo::copyWithZone(CCZone* pZone)
{
    CCFadeTo* pCopy = copyTargetFromZone<CCFadeTo>(pZone);
    CCZone zone(pCopy);
    CCActionInterval::copyWithZone(&zone);
    pCopy->initWithDuration(m_fDuration, m_toOpacity);
    return pCopy;
}

void CCFadeTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    if (CCRGBAProtocol* rgba = rgbaOf(pTarget)) {
        // A node without colour keeps the earlier start value, and update then sets nothing on it
        // either.
        m_fromOpacity = rgba->getOpacity();
    }
}

void CCFadeTo::update(float time)
{
    // Going from 200 to 100, progress 0.3 sets 170.
    setOpacityOf(m_pTarget, lerp(m_fromOpacity, m_toOpacity, time));
}

// ---- CCTintTo

CCTintTo::CCTintTo() : m_to{0, 0, 0}, m_from{0, 0, 0} {}

CCTintTo* CCTintTo::create(float duration, unsigned char red, unsigned char green,
                           unsigned char blue)
{
    CCTintTo* pTint = new CCTintTo();
    return autoreleasedIf(pTint, pTint->initWithDuration(duration, red, green, blue));
}

bool CCTintTo::initWithDuration(float duration, unsigned char red, unsigned char green,
                                unsigned char blue)
{
    CCActionInterval::initWithDuration(duration);
    m_to = ccc3(red, green, blue);
    return true;
}

CCObject* CCTintTo::copyWithZone(CCZone* pZone)
{
    CCTintTo* pCopy = copyTargetFromZone<CCTintTo>(pZone);
    CCZone zone(pCopy);
    CCActionInterval::copyWithZone(&zone);
    pCopy->initWithDuration(m_fDuration, m_to.r, m_to.g, m_to.b);
    return pCopy;
}

void CCTintTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    if (CCRGBAProtocol* rgba = rgbaOf(pTarget)) {
        // The colour is read once at start, so changes made by others later are overwritten on the
        // next update.
        m_from = rgba->getColor();
    }
}

void CCTintTo::update(float time)
{
    if (CCRGBAProtocol* rgba = rgbaOf(m_pTarget)) {
        // Each channel is interpolated on its own: red going from 0 to 255 gives 127 at progress
        // 0.5.
        rgba->setColor(ccc3(truncatedByte(lerp(m_from.r, m_to.r, time)),
                            truncatedByte(lerp(m_from.g, m_to.g, time)),
                            truncatedByte(lerp(m_from.b, m_to.b, time))));
    }
}

}  // namespace engine
