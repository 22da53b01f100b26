// The skill logics.
//
// ---- serials and the element wheel
// ---- the base damage
// ---- friend skills
// ---- super skills

#include "Classes/Battle/SkillLogic.h"

#include <cstdlib>
#include <list>
#include <string>
#include <vector>

#include "Classes/Battle/BattleRandom.h"
#include "Classes/Battle/BattleScene.h"
#include "Classes/Battle/BattleTables.h"
#include "Classes/Battle/CorpsBall.h"
#include "Classes/Battle/EnemyBall.h"
#include "Classes/Battle/SkillImpact.h"
#include "Classes/Game/EventHandler.h"
#include "Classes/table/TableDefine.h"
#include "Public/PublicFunc.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/particle_nodes/CCParticleSystemQuad.h"

namespace {

// getType is not const, hence the cast; a null ball is neither a hero nor an enemy.
bool isHero(const Ball* ball)
{
    return ball != nullptr && const_cast<Ball*>(ball)->getType() == BALL_TYPE_CORPS;
}

bool isEnemy(const Ball* ball)
{
    return ball != nullptr && const_cast<Ball*>(ball)->getType() == BALL_TYPE_ENEMY;
}

}  // namespace

// ---- serials and the element wheel

int SkillTrigger::GetSkillSerialID()
{
    // One counter shared by every logic, starting at 10: successive calls return 10, 11, 12 and so
    // on.
    static int next = 10;
    return next++;
}

// Logics start at skill level 1 and not yet begun.
SkillLogic::SkillLogic(int serial, int skillId, Ball* owner)
    : m_nSerial(serial), m_nSkillId(skillId), m_pOwner(owner), m_nSkillLevel(1), m_bBegun(false)
{
}

void SkillLogic::onBeginSkill(int skillId, const engine::CCPoint& from)
{
    m_nSkillId = skillId;
    m_beginPoint = from;
    m_bBegun = true;
}

int SkillLogic::IsNatureRestrict(int attacker, int target)
{
    // Elements 1, 2 and 3 form a wheel where 1 beats 3, 3 beats 2 and 2 beats 1. Elements 4 and 5
    // beat each other with no restrained side, and any other pair, including equal elements, is
    // neutral; attacker 1 on target 2 is restrained.
    switch (attacker) {
        case 1:
            return target == 3   ? kNatureRestrictTypeRestrain
                   : target == 2 ? kNatureRestrictTypeRestrained
                                 : kNatureRestrictTypeNone;
        case 2:
            return target == 1   ? kNatureRestrictTypeRestrain
                   : target == 3 ? kNatureRestrictTypeRestrained
                                 : kNatureRestrictTypeNone;
        case 3:
            return target == 2   ? kNatureRestrictTypeRestrain
                   : target == 1 ? kNatureRestrictTypeRestrained
                                 : kNatureRestrictTypeNone;
        case 4:
            return target == 5 ? kNatureRestrictTypeRestrain : kNatureRestrictTypeNone;
        case 5:
            return target == 4 ? kNatureRestrictTypeRestrain : kNatureRestrictTypeNone;
        default:
            return kNatureRestrictTypeNone;
    }
}

float SkillLogic::natureFactor(int attacker, int target)
{
    switch (IsNatureRestrict(attacker, target)) {
        case kNatureRestrictTypeRestrain:
            return 1.2f;
        case kNatureRestrictTypeRestrained:
            return 0.8f;
        default:
            return 1.0f;
    }
}

float SkillLogic::counterFactor(const BattleRow& attacker, const BattleRow& target)
{
    // Checked first, so when both rows name each other the attacker's 1.2 wins.
    if (attacker.i(17) == target.i(14)) {
        return 1.2f;
    }
    if (target.i(17) == attacker.i(14)) {
        return 0.8f;
    }
    return 1.0f;
}

// volatile forces every step to be stored as a float, so no wider intermediate precision changes
// the result. Attack 100 with nature 1.2 and counter 0.8 gives losses of -20 and 20, 120 after
// nature, and damage 100.
int SkillLogic::factoredDamage(int attack, float nature, float counter)
{
    // Each step rounded to single precision, as the server works it out.
    const volatile float a = static_cast<float>(attack);
    const volatile float natureLoss = a * (1.0f - nature);
    const volatile float counterLoss = a * (1.0f - counter);
    const volatile float afterNature = a - natureLoss;
    const volatile float damage = afterNature - counterLoss;
    return ClampToInt(static_cast<double>(damage));
}

// ---- the base damage

int SkillLogic::ownerAttack(const BattleRow& owner, bool withEnhancement) const
{
    // The base comes from the hero row's columns 25 and 26 and the owner's level.
    const float base =
        gGetHeroAttribValue(static_cast<float>(owner.i(25)), owner.f(26), m_pOwner->getlevel());
    // Clamped: the level and the enhancement are the server's, anywhere in 32 bits.
    return ClampToInt(static_cast<double>(
        withEnhancement ? base + static_cast<float>(m_pOwner->getenhancedATK()) : base));
}

void SkillLogic::applyDamage(Ball* target, int damage, const engine::CCPoint& point)
{
    target->onBeHit(m_nSkillId, damage, point);
    // The subtraction is done in 64 bits and clamped, so hp can go below zero but doesn't wrap: hp
    // 50 hit for 80 becomes -30.
    target->sethp(ClampToInt(static_cast<long long>(target->gethp()) - damage));
    // The event goes out after onBeHit and the hp change, with the damage actually applied.
    battlefx::queueEvent(EVENT_BATTLE_DAMAGE, target->getTag(), damage, 0, 0, 0);
}

void SkillLogic::onCalcTarget(Ball* target, const engine::CCPoint& point, bool keyHarm)
{
    if (target == nullptr || target->isDead() || m_pOwner == nullptr) {
        return;
    }
    // Both balls are looked up in the hero table by hero index; a missing row for either means no
    // damage.
    const BattleRow owner(TABLE_HERO, m_pOwner->getheroindex());
    const BattleRow targetRow(TABLE_HERO, target->getheroindex());
    if (!owner || !targetRow) {
        return;
    }
    int attack = ownerAttack(owner, true);
    if (CorpsBall* hero = dynamic_cast<CorpsBall*>(m_pOwner)) {
        if (!BattleScene::m_mAddNature.empty()) {
            // The battle-wide bonus for the owner's element, column 13, is added only when some
            // bonus is set.
            attack = ClampToInt(static_cast<double>(static_cast<float>(attack) +
                                                    BattleScene::m_mAddNature[owner.i(13)]));
        }
        attack =
            ClampToInt(static_cast<double>(static_cast<float>(attack) + hero->getAttackBonus()));
        if (keyHarm) {
            // The key-hit bonus comes after every additive bonus, so 120 becomes 180.
            attack = ClampToInt(static_cast<double>(attack) * 1.5);
        }
    } else if (EnemyBall* enemy = dynamic_cast<EnemyBall*>(m_pOwner)) {
        if (enemy->getAngry()) {
            // An angry enemy hits 20 percent harder, with no element bonus or key hit.
            attack = ClampToInt(static_cast<double>(attack) * 1.2);
        }
    }
    int damage = factoredDamage(attack, natureFactor(owner.i(13), targetRow.i(13)),
                                counterFactor(owner, targetRow));
    // Anything under 1, a negative result included, becomes 0, and the hit still lands with 0
    // damage.
    damage = damage < 1 ? 0 : damage;
    applyDamage(target, damage, point);
    CorpsBall* hero = dynamic_cast<CorpsBall*>(m_pOwner);
    // A hero owner with a trigger value of at least 1 that hits an enemy heals from the hit
    // through the battle; the effect is shown even when the hero has no battle.
    if (hero != nullptr && isEnemy(target) && hero->getActiveTriggerTargetForSelfHP() >= 1) {
        if (BattleScene* battle = hero->getbattlegame()) {
            battle->onGetHPFromTarget(hero, hero->getActiveTriggerTargetForSelfHP());
        }
        hero->onShowGetHPFromActiveSkillEffect();
    }
}

// ---- friend skills

FriendshipSkillLogic::FriendshipSkillLogic(int serial, int skillId, Ball* owner)
    : SkillLogic(serial, skillId, owner), m_nWallGuideTag(-1)
{
}

void FriendshipSkillLogic::onCalcTarget(Ball* target, const engine::CCPoint& point,
                                        bool /*keyHarm*/)
{
    if (target == nullptr || target->isDead() || m_pOwner == nullptr) {
        return;
    }
    // An invincible hero takes nothing, not even a zero hit.
    CorpsBall* targetHero = dynamic_cast<CorpsBall*>(target);
    if (targetHero != nullptr && targetHero->getInvincibleFlag()) {
        return;
    }
    const BattleRow skill(TABLE_SKILLDATA, m_nSkillId);
    const BattleRow owner(TABLE_HERO, m_pOwner->getheroindex());
    const BattleRow targetRow(TABLE_HERO, target->getheroindex());
    if (!skill || !owner || !targetRow) {
        return;
    }
    const float counter = counterFactor(owner, targetRow);
    int attack = 0;
    int power = 0;
    // Power is column 30 plus column 31 per level: the skill level for heroes and the owner's
    // level for enemies. An owner of neither kind gets 0 attack and 0 power, and enemies also
    // leave their enhancement out of the attack.
    if (isHero(m_pOwner)) {
        attack = ownerAttack(owner, true);
        power = ClampToInt(skill.f(30) + skill.f(31) * static_cast<float>(m_nSkillLevel));
    } else if (isEnemy(m_pOwner)) {
        attack = ownerAttack(owner, false);
        power = ClampToInt(skill.f(30) + skill.f(31) * static_cast<float>(m_pOwner->getlevel()));
    }
    // The element here is the skill's own, column 29, against the target's; the key-hit flag is
    // not used.
    const float nature = natureFactor(skill.i(29), targetRow.i(13));
    int base = factoredDamage(attack, nature, counter);
    if (isHero(m_pOwner) && !BattleScene::m_mAddNature.empty()) {
        // The element bonus is scaled by the same nature factor, so a restrained skill gets 0.8 of
        // it.
        base = ClampToInt(static_cast<double>(static_cast<float>(base) +
                                              nature * BattleScene::m_mAddNature[owner.i(13)]));
    }
    const volatile float scaled = static_cast<float>(base) * skill.f(32);
    // Base 100 with column 32 at 1.5 and power 20 gives 150 + 20 = 170.
    int damage = ClampToInt(static_cast<double>(static_cast<float>(power) + scaled));
    damage = damage < 1 ? 0 : damage;
    applyDamage(target, damage, point);
}

engine::CCPoint FriendshipSkillLogic::wallPointFor(int random)
{
    // Spread over the left, top and right sides of the field: 1500 points of border.
    const float h = static_cast<float>(static_cast<double>(random) / 1431655.75);
    if (h < 500) {
        return engine::CCPoint(24, 900 - h);
    }
    if (h < 1000) {
        return engine::CCPoint(h - 500 + 50, 930);
    }
    return engine::CCPoint(616, 900 - (h - 1000));
}

void FriendshipSkillLogic::bombAround(const engine::CCPoint& from, float radius, bool wakeFriends)
{
    BattleScene* battle = m_pOwner->getbattlegame();
    if (battle == nullptr) {
        return;
    }
    const bool heroOwner = isHero(m_pOwner);
    std::vector<Ball*> covered;
    // The heroOwner flag is passed through to the battle's query, and each ball it returns takes
    // the friend-skill damage at its own position.
    battle->getBallsByPos(from, radius, heroOwner, covered);
    for (Ball* ball : covered) {
        onCalcTarget(ball, ball->getPosition(), false);
    }
    // Only a hero owner whose skill row asks for it wakes friends.
    if (!heroOwner || !wakeFriends) {
        return;
    }
    std::vector<Ball*> heroes;
    // The second query passes false; balls that aren't heroes, or whose friend skills have already
    // started, are skipped.
    battle->getBallsByPos(from, radius, false, heroes);
    for (Ball* ball : heroes) {
        CorpsBall* hero = dynamic_cast<CorpsBall*>(ball);
        if (hero == nullptr || hero->getFriendSkillsStarted()) {
            continue;
        }
        // Each of the three slots holding a skill id of 1 or more is sent at its own level.
        for (int slot = 0; slot < 3; ++slot) {
            const _Ball_Skill_Info_ friendSkill = hero->getFriendSkillInfo(slot);
            if (friendSkill.nSkillId >= 1) {
                hero->SendFriendSkill(friendSkill.nSkillId, friendSkill.nSkillLevel);
            }
        }
    }
}

void FriendshipSkillLogic::onBeginSkill(int skillId, const engine::CCPoint& from)
{
    SkillLogic::onBeginSkill(skillId, from);
    const BattleRow skill(TABLE_SKILLDATA, skillId);
    BattleScene* battle = m_pOwner != nullptr ? m_pOwner->getbattlegame() : nullptr;
    if (!skill || battle == nullptr) {
        return;
    }
    const std::string code = skill.s(17);
    if (code == "bzd") {
        // The blast radius is column 25 and column 42 turns on waking friends; this damage lands
        // at once, before the impact below plays the explosions.
        bombAround(from, skill.f(25), skill.i(42) != 0);
    } else if (code == "qpgj") {
        const std::string file = skill.s(12);
        // The armature plays once at (320, 560); the hit on every opposing ball comes 0.5 seconds
        // later in onQPGJSkillDuration.
        battle->onAddArmatureOncePlay(file.c_str(), battlefx::armatureNameOf(file.c_str()).c_str(),
                                      b2Vec2(320, 560), "");
        scheduleOnce(schedule_selector(FriendshipSkillLogic::onQPGJSkillDuration), 0.5f);
    } else if (code == "dq") {
        // The guide flies to a random border point in 0.6 seconds, and the wall is made at that
        // point once the same 0.6 seconds have passed.
        m_wallPoint = wallPointFor(gBattleRand());
        if (engine::CCNode* guide =
                battle->createSpecialWallGuide(skill.s(12), m_pOwner->getPosition())) {
            // If no guide was made, the tag stays at -1 and is still passed to createSpecialWall.
            m_nWallGuideTag = guide->getTag();
            guide->runAction(engine::CCMoveTo::create(0.6f, m_wallPoint));
        }
        scheduleOnce(schedule_selector(FriendshipSkillLogic::onDQSkillDuration), 0.6f);
    }
    // The moving effects ("ssd", "sxd", "xzd", "cjb", "zzd" and the blasts of "bzd") are skill
    // impacts, which the battle runs and which find this logic by its serial.
    if (SkillImpact* impact =
            SkillImpact::create(skillId, m_pOwner->getTag(), m_nSerial, battle, from)) {
        // The battle holds the impact before begin runs, since begin can fire a volley at once.
        battle->addSkillImpact(impact);
        impact->begin();
    }
}

void FriendshipSkillLogic::onQPGJSkillDuration(float /*dt*/)
{
    BattleScene* battle = m_pOwner != nullptr ? m_pOwner->getbattlegame() : nullptr;
    if (battle == nullptr) {
        return;
    }
    std::vector<Ball*> targets;
    if (isHero(m_pOwner)) {
        std::list<EnemyBall*> enemies;
        // A hero's logic hits all enemies and an enemy's logic hits all heroes; the virtual
        // onCalcTarget applies each hit.
        battle->getAllEnemyList(enemies);
        targets.assign(enemies.begin(), enemies.end());
    } else if (isEnemy(m_pOwner)) {
        std::list<CorpsBall*> heroes;
        battle->getAllCorpsList(heroes, false);
        targets.assign(heroes.begin(), heroes.end());
    }
    for (Ball* target : targets) {
        onCalcTarget(target, target->getPosition(), false);
    }
}

void FriendshipSkillLogic::onDQSkillDuration(float /*dt*/)
{
    BattleScene* battle = m_pOwner != nullptr ? m_pOwner->getbattlegame() : nullptr;
    if (battle != nullptr) {
        // Column 46 of the skill row goes to the wall along with the point chosen in onBeginSkill.
        battle->createSpecialWall(BattleRow(TABLE_SKILLDATA, m_nSkillId).i(46), m_wallPoint,
                                  m_nWallGuideTag);
    }
}

// ---- super skills

SuperBombSkillLogic::SuperBombSkillLogic(int serial, int skillId, Ball* owner,
                                         const engine::CCPoint& upper, const engine::CCPoint& lower)
    : SkillLogic(serial, skillId, owner), m_upper(upper), m_lower(lower)
{
}

void SuperBombSkillLogic::onBeginSkill(int skillId, const engine::CCPoint& from)
{
    SkillLogic::onBeginSkill(skillId, from);
    BattleScene* battle = m_pOwner != nullptr ? m_pOwner->getbattlegame() : nullptr;
    if (battle == nullptr) {
        return;
    }
    std::list<EnemyBall*> enemies;
    battle->getAllEnemyList(enemies);
    for (EnemyBall* enemy : enemies) {
        const float y = enemy->getPositionY();
        // Only enemies strictly between the two y values are hit; x does not matter.
        if (y > m_lower.y && y < m_upper.y) {
            onCalcTarget(enemy, enemy->getPosition(), false);
        }
    }
}

void SuperBombSkillLogic::onCalcTarget(Ball* target, const engine::CCPoint& point, bool /*keyHarm*/)
{
    if (target != nullptr) {
        // Every hit deals the fixed kDamage, whatever the owner's or target's stats.
        applyDamage(target, kDamage, point);
    }
}

void SuperAffactOtherSkillLogic::onBeginSkill(int skillId, const engine::CCPoint& from)
{
    SkillLogic::onBeginSkill(skillId, from);
    // Clearing the tags lets a new use affect every ball again.
    m_fElapsed = 0;
    m_sTags.clear();
}

void SuperAffactOtherSkillLogic::onBeginCalc()
{
    // Nothing happens until onBeginCalc; after that onUpdateCalc runs every frame until it
    // unschedules itself.
    schedule(schedule_selector(SuperAffactOtherSkillLogic::onUpdateCalc));
}

void SuperAffactOtherSkillLogic::onUpdateCalc(float dt)
{
    CorpsBall* owner = dynamic_cast<CorpsBall*>(m_pOwner);
    BattleScene* battle = owner != nullptr ? owner->getbattlegame() : nullptr;
    if (battle == nullptr) {
        return;
    }
    m_fElapsed += dt;
    // The reach grows 500 points a second, and the last frame is the first one past 350, about 0.7
    // seconds in; at 60 frames a second the first frame reaches about 8 points.
    const float reach = m_fElapsed * 500;
    const BattleRow superSkill(TABLE_SUPERSKILL, m_nSkillId);
    const float rate = superSkill ? superSkill.f(8) : 0;
    const int attack = ownerAttack(BattleRow(TABLE_HERO, owner->getheroindex()), true);
    // The owner gets a one-off attack bonus of rate times attack on every frame, not once per use.
    owner->onAddAttackOnce(ClampToInt(static_cast<double>(rate * static_cast<float>(attack))));
    std::list<EnemyBall*> enemies;
    battle->getAllEnemyList(enemies);
    for (EnemyBall* enemy : enemies) {
        if (engine::ccpDistance(enemy->getPosition(), owner->getPosition()) < reach &&
            m_sTags.insert(enemy->getTag()).second) {
            SkillLogic::onCalcTarget(enemy, enemy->getPosition(), false);
        }
    }
    std::list<CorpsBall*> heroes;
    battle->getAllCorpsList(heroes, true);
    // The owner is added by hand so it gets the buff too; the tag set keeps it from being buffed
    // twice if the list already held it.
    heroes.push_back(owner);
    for (CorpsBall* hero : heroes) {
        if (engine::ccpDistance(hero->getPosition(), owner->getPosition()) < reach &&
            m_sTags.insert(hero->getTag()).second) {
            hero->onAddSuperAttackSkillBuff(rate);
        }
    }
    if (reach > 350) {
        // Unscheduling ends the effect, so balls first reached after this are left alone.
        unscheduleAllSelectors();
    }
}
