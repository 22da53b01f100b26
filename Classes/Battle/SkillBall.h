#ifndef CLASSES_BATTLE_SKILLBALL_H
#define CLASSES_BATTLE_SKILLBALL_H

#include "Classes/Battle/b2Sprite.h"

// The projectile of a friend skill: a small sensor body with a picture, a particle effect or an
// armature on it. It carries the tag of the ball that cast the skill and the serial of the skill
// logic, and removes itself when it leaves the window by more than 20 points or when a contact
// asks it to.
class SkillBall : public b2Sprite {
public:
    // How far beyond the window a flying ball may go before it is removed, in points.
    static constexpr float kWindowMargin = 20.0f;

    static SkillBall* create(BattleScene* battle, const char* file, int radius,
                             const engine::CCPoint& position, float angle, int senderTag,
                             int serial, bool nodeStays);
    explicit SkillBall(BattleScene* battle);

    BALL_TYPE getType() override { return BALL_TYPE_SKILL; }
    void update(float dt) override;

    virtual bool InitSkillBall(const char* file, int radius, const engine::CCPoint& position,
                               float angle, bool nodeStays);
    virtual int getskillsendertag() const { return m_nSenderTag; }
    virtual void setskillsendertag(int tag) { m_nSenderTag = tag; }
    virtual int getskillserialid() const { return m_nSerial; }
    virtual void setskillserialid(int serial) { m_nSerial = serial; }
    float getradius() override { return m_fRadius; }

    void setSpriteMoveWithBody(bool follow) { m_bNodeFollowsBody = follow; }
    bool isSpriteMoveWithBody() const { return m_bNodeFollowsBody; }
    void toDestroy() { m_bDestroyRequested = true; }
    int getSkillImpactType() const { return m_nImpactType; }
    void setSkillImpactType(int type) { m_nImpactType = type; }

protected:
    // Shared by the kinds' create.
    static SkillBall* finish(SkillBall* ball, const char* file, int radius,
                             const engine::CCPoint& position, float angle, int senderTag,
                             int serial, bool nodeStays);

private:
    void addLook(const char* file, float angle);

    int m_nSenderTag = -1;
    int m_nSerial = -1;
    float m_fRadius = 0;
    bool m_bDestroyRequested = false;
    int m_nImpactType = 0;
    bool m_bNodeFollowsBody = true;
};

// A homing projectile: an action moves its node along a curve onto its target, and the impact
// that fired it applies the hit on arrival.
class TrackSkillBall : public SkillBall {
public:
    static TrackSkillBall* create(BattleScene* battle, const char* file, int radius,
                                  const engine::CCPoint& position, float angle, int senderTag,
                                  int serial, bool nodeStays);
    explicit TrackSkillBall(BattleScene* battle) : SkillBall(battle) {}

    int getTargetTag() const { return m_nTargetTag; }
    void setTargetTag(int tag) { m_nTargetTag = tag; }

private:
    int m_nTargetTag = -1;
};

#endif
