#ifndef CLASSES_BATTLE_SKILLLOGIC_H
#define CLASSES_BATTLE_SKILLLOGIC_H

#include <set>

#include "engine/base_nodes/CCNode.h"

class AdditionalBall;
class Ball;
class BattleRow;
class CorpsBall;
class EnemyBall;
class SkillBall;
class SpecialWall;

// The effects of contacts, and the serial numbers that tie a skill's balls and impacts to the
// logic that owns them (they start at 10 and are never reset during a run). Each effect does
// nothing when one of its balls is missing.
class SkillTrigger {
public:
    static int GetSkillSerialID();
    // A skill projectile touched a unit: the logic that fired it deals the hit, and a
    // projectile that met an opposing unit goes, unless it is a ray.
    static void SkillBallTrigger(SkillBall* ball, Ball* target);
    // A moving hero touched a resting one: heal, friend skills once a turn, invincibility.
    static void SkillTriggerContactCorps(CorpsBall* mover, CorpsBall* touched);
    // A launched hero hit an enemy: its common hit, and its halo.
    static void SkillTriggerContactEnemy(CorpsBall* hero, EnemyBall* enemy);
    static void AdditionalBallTrigger(CorpsBall* hero, AdditionalBall* pickup);
    static void SpecialWallTrigger(CorpsBall* hero, SpecialWall* wall);
};

// The element wheel's answer for an attacking nature against a target's.
enum kNatureRestrictType {
    kNatureRestrictTypeRestrain = 0,
    kNatureRestrictTypeRestrained = 1,
    kNatureRestrictTypeNone = 2,
};

// One skill acting for a unit during one turn and dealing its hits. The unit keeps it under its
// serial until the turn ends. Damage is worked out in single precision with the conversions
// toward zero where the server, which settles the battle by the same rules, makes them.
class SkillLogic : public engine::CCNode {
public:
    // The skill the common and the super logics act as: its row gives a hero's ordinary hit
    // its effect and the affect-others skill its rate, whichever super skill was used, as the
    // server settles it.
    static constexpr int kOwnSkillId = 1;

    SkillLogic(int serial, int skillId, Ball* owner);
    ~SkillLogic() override = default;

    // 0 common, 1 friendship, 2 super bomb, 3 super affect-others.
    virtual int getType() const = 0;
    // Starts the skill from the given point.
    virtual void onBeginSkill(int skillId, const engine::CCPoint& from);
    // Deals this logic's damage to one target; the flag: the hit landed on a weak point.
    virtual void onCalcTarget(Ball* target, const engine::CCPoint& point, bool keyHarm);

    // Fire beats earth, earth water, water fire; light and dark each beat the other.
    static int IsNatureRestrict(int attacker, int target);
    // 1.2 for a restraining nature, 0.8 for a restrained one, else 1.
    static float natureFactor(int attacker, int target);
    // 1.2 when the attacker's kind is the one the target yields to, 0.8 the other way round.
    static float counterFactor(const BattleRow& attacker, const BattleRow& target);
    // trunc((a - a (1 - B)) - a (1 - C)) in single precision.
    static int factoredDamage(int attack, float nature, float counter);

    int getSerial() const { return m_nSerial; }
    int getSkillId() const { return m_nSkillId; }
    Ball* getOwner() const { return m_pOwner; }
    int getSkillLevel() const { return m_nSkillLevel; }
    void setSkillLevel(int level) { m_nSkillLevel = level; }
    bool hasBegun() const { return m_bBegun; }
    const engine::CCPoint& getBeginPoint() const { return m_beginPoint; }

protected:
    // Shows the hit, lowers the target's hit points and reports the damage to the battle.
    void applyDamage(Ball* target, int damage, const engine::CCPoint& point);
    // The owner's attack from its row, level and enhancement.
    int ownerAttack(const BattleRow& owner, bool withEnhancement) const;

    int m_nSerial;
    int m_nSkillId;
    Ball* m_pOwner;
    int m_nSkillLevel;
    bool m_bBegun;
    engine::CCPoint m_beginPoint;
};

// The hit of a hero ball on an enemy: the base damage.
class CommonSkillLogic : public SkillLogic {
public:
    using SkillLogic::SkillLogic;
    int getType() const override { return 0; }
};

// A friend skill of a unit: its visible effect and its own damage.
class FriendshipSkillLogic : public SkillLogic {
public:
    FriendshipSkillLogic(int serial, int skillId, Ball* owner);
    int getType() const override { return 1; }
    void onBeginSkill(int skillId, const engine::CCPoint& from) override;
    void onCalcTarget(Ball* target, const engine::CCPoint& point, bool keyHarm) override;
    virtual void onTriggerFriendSkill(Ball* /*target*/) {}
    void onQPGJSkillDuration(float dt);
    void onDQSkillDuration(float dt);
    // Where a wall skill's wall stands for a random number 0 .. 2^31 - 1.
    static engine::CCPoint wallPointFor(int random);
    const engine::CCPoint& getWallPoint() const { return m_wallPoint; }

protected:
    void bombAround(const engine::CCPoint& from, float radius, bool wakeFriends);

    int m_nWallGuideTag;
    engine::CCPoint m_wallPoint;
};

// The link-all super skill's blast: a fixed hit on every enemy between two heights.
class SuperBombSkillLogic : public SkillLogic {
public:
    SuperBombSkillLogic(int serial, int skillId, Ball* owner, const engine::CCPoint& upper,
                        const engine::CCPoint& lower);
    int getType() const override { return 2; }
    void onBeginSkill(int skillId, const engine::CCPoint& from) override;
    void onCalcTarget(Ball* target, const engine::CCPoint& point, bool keyHarm) override;

    static constexpr int kDamage = 2000;

protected:
    engine::CCPoint m_upper;
    engine::CCPoint m_lower;
};

// The affect-all-others super skill: a ring growing from its hero at 500 points a second that
// hits each enemy and strengthens each hero once, until it is 350 points wide.
class SuperAffactOtherSkillLogic : public SkillLogic {
public:
    using SkillLogic::SkillLogic;
    int getType() const override { return 3; }
    void onBeginSkill(int skillId, const engine::CCPoint& from) override;
    void onBeginCalc();
    void onUpdateCalc(float dt);
    float getElapsed() const { return m_fElapsed; }

protected:
    float m_fElapsed = 0;
    std::set<int> m_sTags;
};

#endif
