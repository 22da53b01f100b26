#ifndef CLASSES_BATTLE_BALL_H
#define CLASSES_BATTLE_BALL_H

#include <box2d/box2d.h>

#include <list>
#include <map>
#include <utility>

#include "Classes/Battle/b2Sprite.h"

class SkillLogic;
struct _DBC_T_HERO;

// A fighting unit: hit points, the hero row it is made from with its level and growth values,
// the skill logics acting for it during a turn, friend skills waiting to start and a velocity
// waiting for the next frame. Heroes and enemies derive from it.
class Ball : public b2Sprite {
public:
    Ball(BattleScene* battle, int heroIndex, int level, const engine::CCPoint& bornPosition);
    ~Ball() override;

    // Looks up the hero row, computes the launch speed and makes the body (dynamic for a hero,
    // static otherwise) at the born position. The derived class adds the fixture. False, with
    // a log line, when the hero row is missing; then no body is made.
    virtual bool initBall();
    virtual void clear() {}
    // Ends the turn's skill logics.
    virtual void OnBattleStateEnd(bool enemyPhaseEnded);

    virtual int getheroindex() { return m_nHeroIndex; }
    virtual void setheroindex(int index) { m_nHeroIndex = index; }
    virtual int getlevel() { return m_nLevel; }
    virtual void setlevel(int level) { m_nLevel = level; }
    virtual int getexp() { return m_nExp; }
    virtual void setexp(int exp) { m_nExp = exp; }
    virtual int getluckvalue() { return m_nLuck; }
    virtual void setluckvalue(int luck) { m_nLuck = luck; }
    virtual int getenhancedHP() { return m_nEnhancedHP; }
    virtual void setenhancedHP(int value) { m_nEnhancedHP = value; }
    virtual int getenhancedATK() { return m_nEnhancedATK; }
    virtual void setenhancedATK(int value) { m_nEnhancedATK = value; }
    virtual float getenhancedSpeed() { return m_fEnhancedSpeed; }
    virtual void setenhancedSpeed(float value) { m_fEnhancedSpeed = value; }
    virtual bool isDead() { return m_nHp < 1; }
    virtual void onUpdatehp();
    virtual void onDead() {}
    // Shows the hit effect of the skill at the point; the damage is the derived class's.
    virtual void onBeHit(int skillId, int damage, const engine::CCPoint& point);
    // The velocity the body gets in the next frame; a later push replaces an earlier one.
    virtual void onPycicsPushForward(const b2Vec2& velocity);
    virtual engine::CCPoint getAttackPostion(int skillId);

    void reset() override;
    void update(float dt) override;

    SkillLogic* getSkilllogicBySerial(int serial);
    // Clamped to 0 .. maxhp, then onUpdatehp.
    void sethp(int hp);
    int gethp() const { return m_nHp; }
    void setmaxhp(int maxhp) { m_nMaxHp = maxhp; }
    int getmaxhp() const { return m_nMaxHp; }
    float getInitSpeed() const { return m_fInitSpeed; }
    const _DBC_T_HERO* getHeroRow() const { return m_pHeroRow; }

    // Queued by the hero's friend skills; started by the next update.
    void addPendingFriendSkill(int skillId, int level);
    bool getFriendSkillsStarted() const { return m_bFriendSkillsStarted; }
    void setFriendSkillsStarted(bool started) { m_bFriendSkillsStarted = started; }
    const std::map<int, SkillLogic*>& getSkillLogics() const { return m_mSkillLogics; }
    // Keeps the logic under its serial until the turn ends.
    void storeSkillLogic(SkillLogic* logic);

protected:
    void startPendingFriendSkills();

    bool m_bFriendSkillsStarted;
    int m_nHeroIndex;
    int m_nLevel;
    int m_nExp;
    int m_nLuck;
    int m_nEnhancedHP;
    int m_nEnhancedATK;
    float m_fEnhancedSpeed;
    std::map<int, SkillLogic*> m_mSkillLogics;
    std::list<std::pair<int, int>> m_lPendingFriendSkills;
    engine::CCPoint m_bornPosition;
    int m_nHp;
    int m_nMaxHp;
    float m_fInitSpeed;
    b2Vec2 m_pushVelocity;
    bool m_bPushPending;
    const _DBC_T_HERO* m_pHeroRow;
};

#endif
