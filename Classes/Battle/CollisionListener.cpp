// The contact rules: what two battle bodies touching each other do. Nothing here changes the
// world during its step: contacts are switched off, and velocities, stops and removals are
// stored for the bodies' next update.
//
// ---- dispatch
// ---- contact effects

#include "Classes/Battle/CollisionListener.h"
#include "Classes/UI/ScreenFeedback.h"

#include <cmath>

#include "Classes/Battle/AdditionalBall.h"
#include "Classes/Battle/BattleScene.h"
#include "Classes/Battle/BattleTables.h"
#include "Classes/Battle/CorpsBall.h"
#include "Classes/Battle/DecelerationBall.h"
#include "Classes/Battle/EnemyBall.h"
#include "Classes/Battle/PhysicsAdapter.h"
#include "Classes/Battle/SkillBall.h"
#include "Classes/Battle/SkillImpact.h"
#include "Classes/Battle/SkillLogic.h"
#include "Classes/Battle/SpecialWall.h"
#include "Classes/Battle/b2Sprite.h"
#include "Classes/Game/EventHandler.h"
#include "Classes/table/TableDefine.h"
#include "Public/GameConfig.h"
#include "Public/PublicFunc.h"

namespace {

GameConfig* config()
{
    // This is fetched anew at each use, and callers check it for null before reading speed or
    // damping settings.
    return GameConfig::GetInstancePtr();
}

// The sprite of the kind among the two, and the other one.
template <typename Kind>
bool pairOf(b2Sprite* a, b2Sprite* b, BALL_TYPE type, Kind*& found, b2Sprite*& other)
{
    // a is tested first, so when both sprites have the type, a becomes found. The static_cast
    // depends on getType agreeing with the sprite's dynamic class.
    if (a->getType() == type) {
        found = static_cast<Kind*>(a);
        other = b;
        return true;
    }
    if (b->getType() == type) {
        found = static_cast<Kind*>(b);
        other = a;
        return true;
    }
    return false;
}

void pauseFor(BattleScene* battle, float seconds)
{
    // Pauses of about a millisecond or less are ignored, including the 0 passed when the config is
    // missing.
    if (battle != nullptr && seconds > 0.001f) {
        battle->setPyciscPauseTime(seconds);
    }
}

// A hero's contacts with enemies stop being physical once it passes through them or rebounds by
// itself.
bool passesThroughEnemies(CorpsBall* hero)
{
    // PreSolve uses this result to switch off the physical response. BeginContact still runs
    // hitEnemy for the same contact, so the hero hits the enemy without bouncing off it.
    return hero->getCommonSkillType() == 1 || hero->getActiveTriggerSkillAftMove() >= 1 ||
           hero->getContinueStrikeCount() >= 1 || hero->isContinueStrikeUsedUp();
}

// Projectiles act on heroes and enemies only.
Ball* unitOf(b2Sprite* sprite)
{
    const BALL_TYPE type = sprite->getType();
    // Pickups, zones, walls and other projectiles yield null, and the projectile then triggers
    // nothing. The dynamic_cast also yields null for a unit-typed sprite that is not a Ball.
    return type == BALL_TYPE_CORPS || type == BALL_TYPE_ENEMY ? dynamic_cast<Ball*>(sprite)
                                                              : nullptr;
}

// A ray whose sender is a hero marks where it leaves an enemy.
bool isHeroRay(SkillBall* projectile)
{
    if (projectile->getSkillImpactType() != SKILL_IMPACT_RAY) {
        return false;
    }
    BattleScene* battle = projectile->getbattlegame();
    // The sender is looked up by tag when the contact happens. If the sender has already left the
    // battle, the ray does not count as a hero ray.
    Ball* sender =
        battle != nullptr ? battle->getBallByTag(projectile->getskillsendertag()) : nullptr;
    return sender != nullptr && sender->getType() == BALL_TYPE_CORPS;
}

}  // namespace

// ---- dispatch

bool CollisionListener::spritesOf(b2Contact* contact, b2Sprite*& a, b2Sprite*& b) const
{
    // Either side may be null for a body without a sprite; BeginContact treats that as a wall. The
    // result is false only when a sprite that is present is flagged destroyed.
    a = battlephysics::spriteOf(contact->GetFixtureA()->GetBody());
    b = battlephysics::spriteOf(contact->GetFixtureB()->GetBody());
    return !((a != nullptr && a->isDestroyed()) || (b != nullptr && b->isDestroyed()));
}

bool CollisionListener::battling() const
{
    return m_pBattle != nullptr && m_pBattle->getNowBattleState() == BATTLE_STATE_CORPS_BATTLING;
}

void CollisionListener::BeginContact(b2Contact* contact)
{
    b2Sprite* a = nullptr;
    b2Sprite* b = nullptr;
    const bool alive = spritesOf(contact, a, b);
    if (a == nullptr && b == nullptr) {
        return;
    }
    if (a == nullptr || b == nullptr) {
        // A contact with a single sprite is a wall hit. A live hero reports it at its position
        // plus the first world manifold point.
        CorpsBall* hero = dynamic_cast<CorpsBall*>(a != nullptr ? a : b);
        if (hero != nullptr && alive && m_pBattle != nullptr) {
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            m_pBattle->onCorpsBallHitWall(
                hero,
                hero->getPosition() + engine::CCPoint(manifold.points[0].x, manifold.points[0].y));
        }
        return;
    }
    // A contact involving a destroyed sprite is switched off, so that sprite neither pushes nor
    // triggers anything before it is removed.
    if (!alive) {
        contact->SetEnabled(false);
        return;
    }
    b2Sprite* other = nullptr;
    SkillBall* projectile = nullptr;
    AdditionalBall* pickup = nullptr;
    DecelerationBall* zone = nullptr;
    SpecialWall* wall = nullptr;
    // The order matters. Projectiles, pickups, slowing zones and special walls are handled before
    // the battle-state check, so they act in any state. Hero–enemy and hero–hero contacts need
    // BATTLE_STATE_CORPS_BATTLING.
    if (pairOf(a, b, BALL_TYPE_SKILL, projectile, other)) {
        if (Ball* unit = unitOf(other)) {
            SkillTrigger::SkillBallTrigger(projectile, unit);
        }
        return;
    }
    if (pairOf(a, b, BALL_TYPE_ADDITIONAL, pickup, other)) {
        if (CorpsBall* hero = dynamic_cast<CorpsBall*>(other)) {
            SkillTrigger::AdditionalBallTrigger(hero, pickup);
            // After a pickup the physics pauses for m_fSpeedMoment3; without a config there is no
            // pause.
            pauseFor(m_pBattle, config() != nullptr ? config()->m_fSpeedMoment3 : 0);
        }
        return;
    }
    if (pairOf(a, b, BALL_TYPE_DECELERATION, zone, other)) {
        CorpsBall* hero = dynamic_cast<CorpsBall*>(other);
        // A hero that is immune to slowing crosses the zone unaffected.
        if (hero != nullptr && !hero->isSlowingImmune()) {
            hero->onTriggerDecelerationBall(zone->getspeedrate());
        }
        return;
    }
    if (pairOf(a, b, BALL_TYPE_SPECIAL_WALL, wall, other)) {
        // other may not be a hero. In that case the dynamic_cast gives null and SpecialWallTrigger
        // returns at once.
        SkillTrigger::SpecialWallTrigger(dynamic_cast<CorpsBall*>(other), wall);
        return;
    }
    if (!battling()) {
        return;
    }
    CorpsBall* hero = nullptr;
    EnemyBall* enemy = nullptr;
    // enemy stays null when the hero touches anything other than an enemy, and control then falls
    // through to the two-hero check.
    if (pairOf(a, b, BALL_TYPE_CORPS, hero, other) && (enemy = dynamic_cast<EnemyBall*>(other))) {
        hitEnemy(hero, enemy);
    } else if (a->getType() == BALL_TYPE_CORPS && b->getType() == BALL_TYPE_CORPS) {
        shove(static_cast<CorpsBall*>(a), static_cast<CorpsBall*>(b));
    }
}

void CollisionListener::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/)
{
    b2Sprite* a = nullptr;
    b2Sprite* b = nullptr;
    if (!spritesOf(contact, a, b)) {
        contact->SetEnabled(false);
        return;
    }
    if (a == nullptr || b == nullptr || !battling()) {
        return;
    }
    CorpsBall* hero = nullptr;
    b2Sprite* other = nullptr;
    if (!pairOf(a, b, BALL_TYPE_CORPS, hero, other)) {
        return;
    }
    if (other->getType() == BALL_TYPE_CORPS) {
        contact->SetEnabled(false);  // heroes push each other by hand
    } else if (EnemyBall* enemy = dynamic_cast<EnemyBall*>(other)) {
        // A dead enemy never blocks a hero.
        if (passesThroughEnemies(hero) || enemy->isDead()) {
            contact->SetEnabled(false);
        }
    }
}

void CollisionListener::EndContact(b2Contact* contact)
{
    b2Sprite* a = nullptr;
    b2Sprite* b = nullptr;
    // Leaving a contact has no effect outside the battling state, or when either sprite is missing
    // or destroyed.
    if (!spritesOf(contact, a, b) || a == nullptr || b == nullptr || !battling()) {
        return;
    }
    b2Sprite* other = nullptr;
    SkillBall* projectile = nullptr;
    if (pairOf(a, b, BALL_TYPE_SKILL, projectile, other)) {
        // Only rays sent by a hero call checkKeyHarm as they leave an enemy, and the value it
        // returns is not used here.
        if (auto* enemy = dynamic_cast<EnemyBall*>(other);
            enemy != nullptr && isHeroRay(projectile)) {
            enemy->checkKeyHarm(projectile);
        }
        return;
    }
    CorpsBall* hero = nullptr;
    // A hero with common skill type 1 passes through enemies. Its key harm is therefore checked
    // when it leaves an enemy, as well as on entry in SkillTriggerContactEnemy.
    if (pairOf(a, b, BALL_TYPE_CORPS, hero, other) && hero->getCommonSkillType() == 1) {
        if (EnemyBall* enemy = dynamic_cast<EnemyBall*>(other)) {
            enemy->checkKeyHarm(hero);
        }
    }
}

void CollisionListener::PostSolve(b2Contact* /*contact*/, const b2ContactImpulse* /*impulse*/) {}

// ---- contact effects

void CollisionListener::hitEnemy(CorpsBall* hero, EnemyBall* enemy)
{
    // A dead enemy is skipped; PreSolve has already switched the contact off.
    if (enemy->isDead()) {
        return;
    }
    SkillTrigger::SkillTriggerContactEnemy(hero, enemy);
    // The velocity is read once, so the battle, the enemy and a continued strike all receive the
    // velocity at impact.
    const b2Vec2 velocity = hero->getBody()->GetLinearVelocity();
    m_pBattle->onPyciscCorpsHitEnemy(hero, velocity);
    enemy->onBeStrike(velocity);
    // Example: with a count of 2, a surviving enemy makes the hero continue its strike and lowers
    // the count to 1, and the early return below skips the stop and the pause. A kill instead
    // clears the count and stops the hero where it stands.
    if (hero->getContinueStrikeCount() > 0) {
        if (enemy->isDead()) {
            hero->clearContinueStrikeCount();
            hero->onSpeedStop(hero->getPosition());
        } else {
            hero->setContinueStrike(velocity);
            hero->reduceContinueStrikeCount();
        }
    }
    if (hero->getContinueStrikeCount() >= 1) {
        return;
    }
    // Heroes that rebound by themselves, or whose continue strikes are used up, stop. Every other
    // hero makes the physics pause, for the configured time that matches its skill type.
    if (hero->getActiveTriggerSkillAftMove() >= 1 || hero->isContinueStrikeUsedUp()) {
        hero->onSpeedStop(hero->getPosition());
    } else if (config() != nullptr) {
        pauseFor(m_pBattle, hero->getCommonSkillType() == 1 ? config()->m_fSpeedMoment2
                                                            : config()->m_fSpeedMoment1);
    }
}

b2Vec2 CollisionListener::shovePush(CorpsBall* mover, CorpsBall* touched)
{
    const b2Vec2 v = mover->getBody()->GetLinearVelocity();
    // With own-speed pushes, the touched hero moves at its own total speed (initial speed, bonus
    // and enhanced speed) along the mover's heading turned by 0.5235988 radians. Otherwise the
    // push is 0.3 times the mover's velocity.
    if (mover->getPushWithOwnSpeed()) {
        const float speed =
            touched->getInitSpeed() + touched->getSpeedBonus() + touched->getenhancedSpeed();
        const float angle = std::atan2(v.y, v.x) + 0.5235988f;
        return b2Vec2(speed * std::cos(angle), speed * std::sin(angle));
    }
    b2Vec2 push = 0.3f * v;
    const float length = push.Length();
    // Worked numbers: a velocity of length 200 gives a push of 60, which is scaled down to 30. A
    // velocity of length 10 gives 3, which is scaled up to 10. Lengths from 6 to 30 are kept as
    // they are, and a zero push stays zero, which avoids dividing by zero.
    if (length > 30) {
        push *= 30 / length;
    } else if (length < 6 && length > 0) {
        push *= 10 / length;
    }
    return push;
}

void CollisionListener::shove(CorpsBall* a, CorpsBall* b)
{
    const float speedA = a->getBody()->GetLinearVelocity().Length();
    const float speedB = b->getBody()->GetLinearVelocity().Length();
    CorpsBall* mover = a;
    CorpsBall* touched = b;
    bool pushed = true;
    // A push happens only when one hero is almost still (speed under 0.1) and the other is moving.
    // The thresholds are not symmetric: a pushes b only when a's speed is above 1, while b pushes
    // a already above 0.1.
    if (speedB < 0.1f && speedA > 1) {
        mover = a;
        touched = b;
    } else if (speedA < 0.1f && speedB > 0.1f) {
        mover = b;
        touched = a;
    } else {
        pushed = false;
    }
    if (pushed) {
        if (mover->getPushWithOwnSpeed()) {
            b2Body* body = touched->getBody();
            // For an own-speed push, the touched body becomes a bullet, so Box2D runs continuous
            // collision on its fast motion. It also takes the configured damping, or 0 without a
            // config.
            body->SetBullet(true);
            body->SetLinearDamping(config() != nullptr ? config()->m_fLineDamping : 0);
        }
        touched->onPycicsPushForward(shovePush(mover, touched));
    }
    // This runs even when nothing was pushed, in which case mover stays a and touched stays b. The
    // hero the player is steering never receives touch effects.
    if (touched->getTag() != m_pBattle->getNowOperateHeroTag()) {
        SkillTrigger::SkillTriggerContactCorps(mover, touched);
    }
}

void SkillTrigger::SkillTriggerContactCorps(CorpsBall* mover, CorpsBall* touched)
{
    BattleScene* battle = touched != nullptr ? touched->getbattlegame() : nullptr;
    if (mover == nullptr || battle == nullptr) {
        return;
    }
    // Friend effects fire only when the battle returns 1 for the touched hero's tag. The mover
    // then heals the touched hero by its heal-on-touch amount, and the touched hero sends each of
    // its three friend-skill slots whose id is above 0.
    if (battle->onCheckTriggerFriendSkill(touched->getTag()) == 1) {
        if (mover->getHealOnTouch() >= 1) {
            touched->onAddHP(mover->getHealOnTouch());
            touched->showAddHPEffect();
        }
        for (int slot = 0; slot < 3; ++slot) {
            const _Ball_Skill_Info_ skill = touched->getFriendSkillInfo(slot);
            if (skill.nSkillId > 0) {
                touched->SendFriendSkill(skill.nSkillId, skill.nSkillLevel);
            }
        }
    }
    // Invincibility does not depend on the friend check above.
    if (mover->getActiveTriggerFriendInvincibleStep() >= 1) {
        touched->onBeginInvincible(mover->getActiveTriggerFriendInvincibleStep());
    }
}

void SkillTrigger::SkillTriggerContactEnemy(CorpsBall* hero, EnemyBall* enemy)
{
    if (hero == nullptr || enemy == nullptr) {
        return;
    }
    // The result of the enemy's key-harm check for this hero is passed to the common skill as its
    // third argument.
    hero->SendCommonSkill(2, enemy, enemy->checkKeyHarm(hero));
    if (hero->getActiveTriggerTargetHaloStep() >= 1) {
        enemy->onBeginHalo(hero->getActiveTriggerTargetHaloStep());
    }
}

void SkillTrigger::AdditionalBallTrigger(CorpsBall* hero, AdditionalBall* pickup)
{
    if (hero == nullptr || pickup == nullptr) {
        return;
    }
    // The pickup is marked destroyed first, so later contacts with it see isDestroyed and are
    // switched off.
    pickup->setDestory();
    const BattleRow row(TABLE_ADDITIONAITEM, pickup->getAdditionalId());
    const BattleRow heroRow(TABLE_HERO, hero->getheroindex());
    // In 64 bits and clamped: the level and the bonuses are the server's, anywhere in 32 bits.
    const long long wholeHp = static_cast<long long>(hero->getmaxhp()) + hero->getenhancedHP();
    // Example: if column 7 holds 0.2 and the whole HP is 1000, the heal is 200. Column 11 scales
    // the hero's own attack in the same way; that attack is built from hero columns 25 and 26, the
    // level and the enhanced attack.
    const int heal = ClampToInt(static_cast<double>(row.f(7) * static_cast<float>(wholeHp)));
    const int ownAttack = ClampToInt(static_cast<double>(
        gGetHeroAttribValue(static_cast<float>(heroRow.i(25)), heroRow.f(26), hero->getlevel()) +
        hero->getenhancedATK()));
    const int attack = ClampToInt(static_cast<double>(row.f(11) * static_cast<float>(ownAttack)));
    if (BattleScene* battle = hero->getbattlegame()) {
        battle->showAdditionalItemTip(pickup->getAdditionalId(), pickup->getPosition());
    }
    // The pickup's text columns 14 and 13 are passed to the effect. A missing row or non-text
    // column reads as "".
    hero->onAddAdditinalEffect(row.s(14), row.s(13));
    PlayUIEffect("sound/eatitem.wav");
    // Each effect below applies only when its value is at least 1. Zero, negative and missing-row
    // values all skip it.
    if (heal >= 1) {
        hero->onAddHP(heal);
    }
    if (row.i(8) >= 1) {
        hero->onSubActiveSkillCountDown(row.i(8));
    }
    if (row.i(10) >= 1) {
        hero->onAddSpeedNow(row.i(10));
    }
    if (attack >= 1) {
        hero->onAddAttackOnce(attack);
    }
    if (row.i(9) >= 1 && hero->getbattlegame() != nullptr) {
        hero->getbattlegame()->onAllCorpsDelActiveNum(row.i(9));
    }
}

void SkillTrigger::SpecialWallTrigger(CorpsBall* hero, SpecialWall* wall)
{
    if (hero == nullptr || wall == nullptr) {
        return;
    }
    hero->onStrikeSpecialWall(wall->getWallId(), wall->getDamage(), hero->getPosition());
    // HP is lowered directly after the strike callback. The same damage is then queued as a battle
    // damage event carrying the hero's tag.
    hero->sethp(hero->gethp() - wall->getDamage());
    battlefx::queueEvent(EVENT_BATTLE_DAMAGE, hero->getTag(), wall->getDamage(), 0, 0, 0);
}
