#ifndef CLASSES_BATTLE_SKILLIMPACT_H
#define CLASSES_BATTLE_SKILLIMPACT_H

// The visible, timed part of a friend skill: volleys of skill balls fired by an engine timer
// through the battle's factories. The battle updates every impact once per frame and releases
// the ended ones; an impact that ends stops its timer and lets go of its pending arrivals, so
// nothing calls it after that.

#include <box2d/box2d.h>

#include <set>
#include <vector>

#include "engine/cocoa/CCGeometry.h"
#include "engine/cocoa/CCObject.h"

class Ball;
class BattleScene;
namespace engine {
class CCNode;
}

enum SKILL_IMPACT_TYPE {
    SKILL_IMPACT_SCATTER = 0,
    SKILL_IMPACT_REVOLVE = 1,
    SKILL_IMPACT_WAVE = 2,
    SKILL_IMPACT_RAY = 3,
    SKILL_IMPACT_BOMB = 4,
    SKILL_IMPACT_TRACK = 5,
};

class SkillImpact : public engine::CCObject {
public:
    // A direction entry: (velocity x, velocity y, angle in degrees) from an angle where 0
    // points up and angles grow clockwise, at the given speed in metres per second.
    static b2Vec3 direction(float degrees, float speed);
    // The impact of a skill row's code ("ssd", "xzd", "cjb", "sxd", "bzd", "zzd"), not begun;
    // null for any other code. The caller owns the one reference.
    static SkillImpact* create(int skillId, int ownerTag, int serial, BattleScene* battle,
                               const engine::CCPoint& start);

    SkillImpact(int skillId, int ownerTag, int serial, BattleScene* battle,
                const engine::CCPoint& start);
    ~SkillImpact() override;

    void update(float /*dt*/) override {}
    virtual int getType() const = 0;
    virtual void begin() { m_bEnd = false; }
    // Called by the battle just before it lets the impact go.
    virtual void end();
    virtual bool isEnd() { return m_bEnd; }

    int getOwnerTag() const { return m_nOwnerTag; }
    int getSerial() const { return m_nSerial; }
    const std::vector<b2Vec3>& getDirections() const { return m_vDirections; }

protected:
    // The node of the owner on the battle layer, or null once it has gone.
    engine::CCNode* owner();
    // The skill row's angle list (column 19), split on ",".
    std::vector<float> angles() const;
    void startTimer(float seconds);
    void stopTimer();
    void finish();
    void playSound(int index);
    // One skill ball of a volley from the owner's position, of this impact's kind.
    class SkillBall* fire(const b2Vec3& entry);

    int m_nSkillId;
    int m_nOwnerTag;
    int m_nSerial;
    BattleScene* m_pBattle;
    engine::CCPoint m_startPoint;
    std::vector<b2Vec3> m_vDirections;
    size_t m_nCursor = 0;
    bool m_bEnd = true;
    int m_nVolleys = 0;
    int m_nFired = 0;

private:
    virtual void setInterval(float dt) = 0;
};

// A fan of balls fired in volleys.
class ScatterImpact : public SkillImpact {
public:
    using SkillImpact::SkillImpact;
    int getType() const override { return SKILL_IMPACT_SCATTER; }
    void begin() override;
    void setInterval(float dt) override;
};

// A fan that turns by a fixed angle at every volley, ten volleys a second.
class RevolveImpact : public SkillImpact {
public:
    using SkillImpact::SkillImpact;
    int getType() const override { return SKILL_IMPACT_REVOLVE; }
    void begin() override;
    void setInterval(float dt) override;
};

// A ring of balls at a random orientation that grow as they fly.
class ImpactWave : public SkillImpact {
public:
    using SkillImpact::SkillImpact;
    int getType() const override { return SKILL_IMPACT_WAVE; }
    void begin() override;
    void setInterval(float dt) override;
};

// Rays whose pictures stay where they were made while their bodies race through the field.
class SkillRay : public SkillImpact {
public:
    using SkillImpact::SkillImpact;
    int getType() const override { return SKILL_IMPACT_RAY; }
    void begin() override;
    void setInterval(float dt) override;
};

// A chain of explosions, one per tick, around the start point.
class SkillBomb : public SkillImpact {
public:
    using SkillImpact::SkillImpact;
    int getType() const override { return SKILL_IMPACT_BOMB; }
    void begin() override;
    void setInterval(float dt) override;
};

// Pairs of homing balls that curve onto a random target.
class TrackImpact : public SkillImpact {
public:
    TrackImpact(int skillId, int ownerTag, int serial, BattleScene* battle,
                const engine::CCPoint& start);
    int getType() const override { return SKILL_IMPACT_TRACK; }
    void begin() override;
    void end() override;
    void setInterval(float dt) override;
    void createSkillBall();
    void onMoveEnd(engine::CCNode* node);

private:
    bool m_bTargetEnemies;
    // Tags of the balls still on their way.
    std::set<int> m_sFlying;
    Ball* m_pTarget = nullptr;
    int m_nArrived = 0;
};

#endif
