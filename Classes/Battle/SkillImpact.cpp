/*
 * Turns a skill row into a timed pattern of projectiles. create reads the row's code column and
 * picks one of six impact kinds. The logic that owns the skill adds the impact to the battle and
 * calls begin, which fills m_vDirections from the row's angle list and starts an engine timer.
 * Each timer tick runs the kind's setInterval, which fires a volley through fire or the battle's
 * bomb and track factories. Once the volleys are used up, it calls finish to stop the timer and
 * mark the impact ended. Each ball fired carries the owner's tag and the logic's serial, which
 * SkillTrigger uses to find the logic on contact.
 */
#include "Classes/Battle/SkillImpact.h"
#include "Classes/UI/ScreenFeedback.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "Classes/Battle/Ball.h"
#include "Classes/Battle/BattleRandom.h"
#include "Classes/Battle/BattleScene.h"
#include "Classes/Battle/BattleTables.h"
#include "Classes/Battle/EnemyBall.h"
#include "Classes/Battle/SkillBall.h"
#include "Classes/Battle/SkillLogic.h"
#include "Classes/data/GameSettingData.h"
#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
// Speeds of the balls, in metres per second.
constexpr float kBallSpeed = 15;
constexpr float kRaySpeed = 10;
constexpr float kRaySpeedUp = 10;
constexpr float kRevolveSeconds = 0.1f;
// Homing balls fly 700 points a second along the straight line and bow out 200 points.
constexpr float kTrackPointsPerSecond = 700;
constexpr float kTrackBow = 200;

// Columns of the skill row.
enum SkillColumn {
    kFile = 12,
    kBombDistance = 14,
    kBombSeconds = 15,
    kCode = 17,
    kAngles = 19,
    kRadius = 20,
    kVolleys = 22,
    kVolleySeconds = 23,
    kAngleStep = 26,
    kScaleSeconds = 27,
    kScale = 28,
};

// Sound effects of the volleys.
enum ImpactSound { kSoundRay = 15, kSoundScatter = 16, kSoundWave = 18, kSoundBomb = 19 };

BattleRow skillRow(int skillId)
{
    return BattleRow(TABLE_SKILLDATA, skillId);
}

}  // namespace

b2Vec3 SkillImpact::direction(float degrees, float speed)
{
    // Turns the up-zero, clockwise angle into counter-clockwise radians: 0 degrees gives (0,
    // speed), straight up, and 90 gives (speed, 0), to the right.
    const float r = (90 - degrees) * kPi / 180;
    return b2Vec3(speed * std::cos(r), speed * std::sin(r), degrees);
}

SkillImpact* SkillImpact::create(int skillId, int ownerTag, int serial, BattleScene* battle,
                                 const engine::CCPoint& start)
{
    // A skill row without a known code produces no impact.
    const std::string code = skillRow(skillId).s(kCode);
    if (code == "ssd") {
        return new ScatterImpact(skillId, ownerTag, serial, battle, start);
    }
    if (code == "xzd") {
        return new RevolveImpact(skillId, ownerTag, serial, battle, start);
    }
    if (code == "cjb") {
        return new ImpactWave(skillId, ownerTag, serial, battle, start);
    }
    if (code == "sxd") {
        return new SkillRay(skillId, ownerTag, serial, battle, start);
    }
    if (code == "bzd") {
        return new SkillBomb(skillId, ownerTag, serial, battle, start);
    }
    if (code == "zzd") {
        return new TrackImpact(skillId, ownerTag, serial, battle, start);
    }
    return nullptr;
}

SkillImpact::SkillImpact(int skillId, int ownerTag, int serial, BattleScene* battle,
                         const engine::CCPoint& start)
    : m_nSkillId(skillId),
      m_nOwnerTag(ownerTag),
      m_nSerial(serial),
      m_pBattle(battle),
      m_startPoint(start)
{
}

SkillImpact::~SkillImpact() = default;

void SkillImpact::end()
{
    stopTimer();
}

engine::CCNode* SkillImpact::owner()
{
    // Looked up by tag on every call, so an owner that has left the battle layer yields null
    // rather than a pointer kept from earlier.
    return m_pBattle != nullptr ? m_pBattle->getChildByTag(m_nOwnerTag) : nullptr;
}

std::vector<float> SkillImpact::angles() const
{
    std::vector<float> values;
    // Empty items are skipped and anything atof can't read becomes 0, so "0,,45" gives {0, 45}.
    std::stringstream list(skillRow(m_nSkillId).s(kAngles));
    std::string item;
    while (std::getline(list, item, ',')) {
        if (!item.empty()) {
            values.push_back(static_cast<float>(std::atof(item.c_str())));
        }
    }
    return values;
}

void SkillImpact::startTimer(float seconds)
{
    // Repeats every given number of seconds until stopTimer; each tick lands in the kind's
    // setInterval.
    engine::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(SkillImpact::setInterval), this, seconds, false);
}

void SkillImpact::stopTimer()
{
    engine::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(SkillImpact::setInterval), this);
}

void SkillImpact::finish()
{
    stopTimer();
    // Setting m_bEnd lets the battle release the impact on a later update.
    m_bEnd = true;
}

void SkillImpact::playSound(int index)
{
    PlayUIEffect(GameSettingData::AllSoundEffect[index]);
}

SkillBall* SkillImpact::fire(const b2Vec3& entry)
{
    // Balls start at the owner's current position, not m_startPoint, so volleys follow a moving
    // owner; with the owner gone nothing is fired.
    engine::CCNode* from = owner();
    if (from == nullptr) {
        return nullptr;
    }
    const BattleRow row = skillRow(m_nSkillId);
    SkillBall* ball =
        m_pBattle->createSkillBall(from->getPosition(), row.s(kFile), entry,
                                   static_cast<float>(row.i(kRadius)), m_nOwnerTag, m_nSerial);
    if (ball != nullptr) {
        // The kind is stored on the ball so the contact rule can tell rays, which fly on through
        // targets, from the rest.
        ball->setSkillImpactType(getType());
    }
    return ball;
}

// ---- scatter

void ScatterImpact::begin()
{
    const BattleRow row = skillRow(m_nSkillId);
    m_nVolleys = row.i(kVolleys);
    m_nFired = 0;
    for (float angle : angles()) {
        m_vDirections.push_back(direction(angle, kBallSpeed));
    }
    SkillImpact::begin();
    startTimer(row.f(kVolleySeconds));
}

void ScatterImpact::setInterval(float /*dt*/)
{
    // The count is checked before firing, so finish comes one tick after the last volley: with 3
    // volleys, ticks 1 to 3 fire and tick 4 finishes.
    if (m_nFired >= m_nVolleys) {
        finish();
        return;
    }
    m_nFired += 1;
    playSound(kSoundScatter);
    for (const b2Vec3& entry : m_vDirections) {
        // A null ball with the owner gone ends this volley early; a null ball with the owner
        // present just skips that direction.
        if (fire(entry) == nullptr && owner() == nullptr) {
            break;
        }
    }
}

// ---- revolve

void RevolveImpact::begin()
{
    m_nVolleys = skillRow(m_nSkillId).i(kVolleys);
    m_nFired = 0;
    for (float angle : angles()) {
        m_vDirections.push_back(direction(angle, kBallSpeed));
    }
    SkillImpact::begin();
    // A fixed 0.1-second tick rather than the row's volley interval.
    startTimer(kRevolveSeconds);
}

void RevolveImpact::setInterval(float /*dt*/)
{
    if (m_nFired == m_nVolleys) {
        finish();
        return;
    }
    playSound(kSoundScatter);
    // The fan turns by the row's angle step times the volleys fired so far: with a step of 15,
    // volleys 0, 1 and 2 turn by 0, 15 and 30 degrees.
    const float turn = m_nFired * skillRow(m_nSkillId).f(kAngleStep);
    for (const b2Vec3& entry : m_vDirections) {
        if (fire(direction(entry.z + turn, kBallSpeed)) == nullptr && owner() == nullptr) {
            break;
        }
    }
    m_nFired += 1;
}

// ---- wave

void ImpactWave::begin()
{
    const BattleRow row = skillRow(m_nSkillId);
    m_nVolleys = row.i(kVolleys);
    m_nFired = 0;
    // Only the count of the angle list is used; the ring starts at gBattleRand() % 360 and each
    // ball is one angle step further round, so 3 entries, a step of 120 and a start of 30 give 30,
    // 150 and 270.
    float angle = static_cast<float>(gBattleRand() % 360);
    for (size_t i = 0; i < angles().size(); ++i) {
        m_vDirections.push_back(direction(angle, kBallSpeed));
        angle += row.f(kAngleStep);
    }
    SkillImpact::begin();
    startTimer(row.f(kVolleySeconds));
}

void ImpactWave::setInterval(float /*dt*/)
{
    if (m_nFired >= m_nVolleys) {
        finish();
        return;
    }
    const BattleRow row = skillRow(m_nSkillId);
    playSound(kSoundWave);
    for (const b2Vec3& entry : m_vDirections) {
        if (SkillBall* ball = fire(entry)) {
            // Each ball grows to the row's scale over the row's scale time while it flies.
            ball->runAction(engine::CCScaleTo::create(row.f(kScaleSeconds), row.f(kScale)));
        }
    }
    m_nFired += 1;
}

// ---- ray

void SkillRay::begin()
{
    const BattleRow row = skillRow(m_nSkillId);
    m_nVolleys = row.i(kVolleys);
    m_nFired = 0;
    const std::vector<float> offsets = angles();
    const std::string list = row.s(kAngles);
    const std::string first = list.substr(0, list.find(','));
    float base = 0;
    // The first item of the angle list may choose the base: "-1" picks a random one, "-2" follows
    // the battle's active angle, and anything else leaves it at 0.
    if (first == "-1") {
        base = static_cast<float>(gBattleRand() % 360);
    } else if (first == "-2") {
        // The active angle is taken as counter-clockwise radians and turned into the up-zero
        // clockwise degrees of direction: 0 gives 90, pointing right, and pi/2 gives 0, pointing
        // up.
        base = m_pBattle->getActiveAngle() * -57.29578f + 90;
    }
    for (float offset : offsets) {
        m_vDirections.push_back(direction(base + offset, kRaySpeed));
    }
    playSound(kSoundRay);
    SkillImpact::begin();
    startTimer(row.f(kVolleySeconds));
}

void SkillRay::setInterval(float /*dt*/)
{
    if (m_nFired == m_nVolleys) {
        finish();
        return;
    }
    for (const b2Vec3& entry : m_vDirections) {
        SkillBall* ball = fire(entry);
        if (ball == nullptr) {
            if (owner() == nullptr) {
                break;
            }
            continue;
        }
        // The node stays where it was made while the body flies on; update then also skips the
        // window check for it.
        ball->setSpriteMoveWithBody(false);
        b2Body* body = ball->getBody();
        // The body speeds up tenfold, from 10 to 100 metres a second, which is 3200 points a
        // second.
        const b2Vec2 velocity = kRaySpeedUp * body->GetLinearVelocity();
        body->SetLinearVelocity(velocity);
        if (velocity.LengthSquared() > 0) {
            body->SetAwake(true);
        }
    }
    playSound(kSoundRay);
    m_nFired += 1;
}

// ---- bomb

void SkillBomb::begin()
{
    const BattleRow row = skillRow(m_nSkillId);
    const std::vector<float> list = angles();
    // One explosion per angle, so the volley count is the angle list's length.
    m_nVolleys = static_cast<int>(list.size());
    m_nFired = 0;
    const float distance = row.f(kBombDistance);
    for (float angle : list) {
        const float r = (90 - angle) * kPi / 180;
        // Here the entries hold offsets in points from the start point, not velocities: a distance
        // of 100 at angle 0 gives (0, 100), straight above it.
        m_vDirections.push_back(b2Vec3(distance * std::cos(r), distance * std::sin(r), angle));
    }
    m_nCursor = 0;
    SkillImpact::begin();
    startTimer(row.f(kBombSeconds));
}

void SkillBomb::setInterval(float /*dt*/)
{
    if (m_nFired == m_nVolleys) {
        finish();
        return;
    }
    // The battle's bomb factory plays the explosion's sound with it.
    const b2Vec3& offset = m_vDirections[m_nCursor];
    // Bombs are placed around m_startPoint, where the skill began, not around the owner's current
    // position.
    m_pBattle->createSkillBomb(m_startPoint + engine::CCPoint(offset.x, offset.y),
                               skillRow(m_nSkillId).s(kFile));
    m_nCursor += 1;
    m_nFired += 1;
}

// ---- homing

TrackImpact::TrackImpact(int skillId, int ownerTag, int serial, BattleScene* battle,
                         const engine::CCPoint& start)
    : SkillImpact(skillId, ownerTag, serial, battle, start),
      m_bTargetEnemies(ownerTag >= BattleScene::kTagFirstHero &&
                       ownerTag < BattleScene::kTagFirstEnemy)
{
}

void TrackImpact::begin()
{
    SkillImpact::begin();
    m_nVolleys = skillRow(m_nSkillId).i(kVolleys);
    // The first volley fires at once below, so it counts as fired before the timer starts. The
    // timer is needed only for a second volley, and not if the first volley already ended the
    // impact for want of a target or owner.
    m_nFired = 1;
    createSkillBall();
    if (m_nVolleys >= 2 && !m_bEnd) {
        startTimer(skillRow(m_nSkillId).f(kVolleySeconds));
    }
}

void TrackImpact::setInterval(float /*dt*/)
{
    // Running out of volleys only stops the timer; the impact stays alive for the balls still
    // flying and ends through onMoveEnd or finish.
    if (m_nFired >= m_nVolleys) {
        stopTimer();
        return;
    }
    m_nFired += 1;
    createSkillBall();
}

void TrackImpact::createSkillBall()
{
    playSound(kSoundScatter);
    // A new random target is picked for every volley; the flag set in the constructor makes an
    // impact whose owner has a hero tag aim at enemies.
    m_pTarget = m_pBattle->getRadomEenemy(m_bTargetEnemies);
    engine::CCNode* from = owner();
    if (m_pTarget == nullptr || from == nullptr) {
        finish();
        return;
    }
    const engine::CCPoint s = from->getPosition();
    const engine::CCPoint t = m_pTarget->getPosition();
    const float dx = t.x - s.x;
    const float dy = t.y - s.y;
    // atan gives -90 to 90 degrees, and the steps below move it into 0 to 360, using which side
    // the target lies on to pick the right half. For example, dx = -10 and dy = 10 give -45, then
    // 315, then 135 degrees.
    float a = std::atan(dy / dx);
    if (a > kTwoPi) {
        a -= kTwoPi;
    }
    if (a < 0) {
        a += kTwoPi;
    }
    if (t.y < s.y) {
        if (a < kPi) {
            a += kPi;
        }
    } else if (a > kPi) {
        a -= kPi;
    }
    const float degrees = a * 180 / kPi;
    const BattleRow row = skillRow(m_nSkillId);
    for (int i = 0; i < 2; ++i) {
        // The two balls leave at 120 and 240 degrees from the line to the target, so they swing
        // out on opposite sides before curving in.
        const float angle = degrees + 120 * (i + 1);
        TrackSkillBall* ball =
            m_pBattle->createSkillTrack(s, row.s(kFile), b2Vec3(0, 0, angle),
                                        static_cast<float>(row.i(kRadius)), m_nOwnerTag, m_nSerial);
        if (ball == nullptr) {
            continue;
        }
        // A ball in flight keeps the impact from counting as ended until it arrives.
        m_bEnd = false;
        ball->setTargetTag(m_pTarget->getTag());
        // For a target straight to the right, ball 0 gets control points toward 120 and 60 degrees
        // and ball 1 toward 240 and 300, each 200 points from the owner.
        const float bow = (angle + (i == 0 ? -60 : 60)) * kPi / 180;
        const float out = angle * kPi / 180;
        engine::ccBezierConfig curve;
        curve.endPosition = t;
        curve.controlPoint_1 = s + engine::CCPoint(std::cos(out), std::sin(out)) * kTrackBow;
        curve.controlPoint_2 = s + engine::CCPoint(std::cos(bow), std::sin(bow)) * kTrackBow;
        // Flight time is the straight distance over 700 points a second, so a target 350 points
        // away is reached in 0.5 seconds however far the curve bows.
        ball->runAction(engine::CCSequence::createWithTwoActions(
            engine::CCBezierTo::create(std::sqrt(dx * dx + dy * dy) / kTrackPointsPerSecond, curve),
            engine::CCCallFuncN::create(this, callfuncN_selector(TrackImpact::onMoveEnd))));
        // The tag is recorded so end can find and remove balls that haven't arrived.
        m_sFlying.insert(ball->getTag());
    }
}

void TrackImpact::onMoveEnd(engine::CCNode* node)
{
    // The hit is applied only on arrival, and only if the target ball still exists then; the ball
    // is removed either way.
    auto* ball = dynamic_cast<TrackSkillBall*>(node);
    if (ball != nullptr) {
        m_sFlying.erase(ball->getTag());
        Ball* target = m_pBattle->getBallByTag(ball->getTargetTag());
        if (target != nullptr) {
            SkillTrigger::SkillBallTrigger(ball, target);
        }
        ball->destoryself();
    }
    // Each arriving ball adds one, and the impact ends when the count reaches m_nVolleys.
    m_nArrived += 1;
    if (m_nArrived == m_nVolleys) {
        m_bEnd = true;
    }
}

void TrackImpact::end()
{
    SkillImpact::end();
    // Balls still on their way go with the impact: they must not call back into an impact the
    // battle let go of, nor hang where they stopped.
    for (int tag : m_sFlying) {
        if (auto* ball = dynamic_cast<TrackSkillBall*>(m_pBattle->getChildByTag(tag))) {
            ball->destoryself();
        }
    }
    m_sFlying.clear();
}
