#ifndef CLASSES_BATTLE_SKILLLOGIC_H
#define CLASSES_BATTLE_SKILLLOGIC_H

#include "engine/base_nodes/CCNode.h"

class Ball;
class SkillBall;

// Hands out the serial numbers that tie a skill's balls and impacts to the logic that owns
// them. They start at 10 and are never reset during a run.
class SkillTrigger {
public:
    static int GetSkillSerialID();
    // A skill projectile touched a unit: the logic that fired it deals the hit, and a
    // projectile that met an opposing unit goes, unless it is a ray.
    static void SkillBallTrigger(SkillBall* ball, Ball* target);
};

// The element wheel's answer for an attacking nature against a target's.
enum kNatureRestrictType {
    kNatureRestrictTypeRestrain = 0,
    kNatureRestrictTypeRestrained = 1,
    kNatureRestrictTypeNone = 2,
};

// One skill acting for a unit during one turn. The unit keeps it under its serial and as a
// child node, and deletes it when the turn ends.
class SkillLogic : public engine::CCNode {
public:
    SkillLogic(int serial, int skillId, Ball* owner);
    // Fire beats earth, earth water, water fire; light and dark each beat the other.
    static int IsNatureRestrict(int attacker, int target);
    ~SkillLogic() override = default;

    int getSerial() const { return m_nSerial; }
    int getSkillId() const { return m_nSkillId; }
    Ball* getOwner() const { return m_pOwner; }
    int getSkillLevel() const { return m_nSkillLevel; }
    void setSkillLevel(int level) { m_nSkillLevel = level; }

    // Starts the skill from the given point.
    virtual void onBeginSkill(int skillId, const engine::CCPoint& from);
    bool hasBegun() const { return m_bBegun; }
    // Deals the skill's hit on a target at the point; the weak point was struck when `key`.
    virtual void onCalcTarget(Ball* /*target*/, const engine::CCPoint& /*point*/, bool /*key*/) {}
    const engine::CCPoint& getBeginPoint() const { return m_beginPoint; }

protected:
    int m_nSerial;
    int m_nSkillId;
    Ball* m_pOwner;
    int m_nSkillLevel;
    bool m_bBegun;
    engine::CCPoint m_beginPoint;
};

// A friend skill of a hero, started at most once per launch.
class FriendshipSkillLogic : public SkillLogic {
public:
    FriendshipSkillLogic(int serial, int skillId, Ball* owner) : SkillLogic(serial, skillId, owner)
    {
    }
};

#endif
