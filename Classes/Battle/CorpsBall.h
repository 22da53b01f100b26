/*
 * Declares the player's hero ball: a Ball subclass that holds a copy of the hero record, the
 * hero's friend and active skill lists, and the values an active skill grants for one turn. Its
 * child nodes (effects, rings, arrows, particles) are looked up by the fixed tags listed at the
 * top, so code that adds or removes them must use the same constants. Several of the inline
 * members only store values for other methods to read later. onTriggerDecelerationBall keeps a
 * pending slow rate, onAddAttackOnce adds to the attack bonus, and the invincible flag is read
 * from a step counter. The continue-strike methods pair a counter with a used-up flag that callers
 * must clear.
 */
#ifndef CLASSES_BATTLE_CORPSBALL_H
#define CLASSES_BATTLE_CORPSBALL_H

#include <string>
#include <vector>

#include "Classes/Battle/Ball.h"
#include "Public/Packets/HeroDynamicData.h"

#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"

namespace engine {
// Forward declarations: the header only holds or passes pointers to these node, armature and UI
// types, so it does not need their headers.
class CCNodeRGBA;
namespace extension {
class CCArmature;
class CCBone;
}  // namespace extension
namespace ui {
class TouchGroup;
}
}  // namespace engine

// One skill of a hero: an id below 1 means none.
struct _Ball_Skill_Info_ {
    // Skill table id. The struct comment says any value below 1 means the slot is empty, so 0 and
    // negatives are treated alike.
    int nSkillId;
    // Level of that skill; it is only meaningful when nSkillId is 1 or more.
    int nSkillLevel;
};

// A hero of the player's team: a round dynamic body the player launches, carrying the hero's
// friend and active skills for the battle and the values its active skill grants for one turn.
// It never dies: the damage it takes goes to the team's shared pool.
class CorpsBall : public Ball {
public:
    // Child tags of the ball.
    static constexpr int kTagGroup = 10;
    static constexpr int kTagStar = 11;
    static constexpr int kTagSelect = 12;
    static constexpr int kTagQualityRing = 13;
    static constexpr int kTagHeroArmature = 14;
    static constexpr int kTagSkillStrip = 15;
    // The active skill and the super skill each have two particle tags, so each of the two effects
    // can be found or removed by tag on its own.
    static constexpr int kTagActiveSkillParticle1 = 16;
    static constexpr int kTagActiveSkillParticle2 = 17;
    static constexpr int kTagSuperSkillParticle1 = 18;
    static constexpr int kTagSuperSkillParticle2 = 19;
    static constexpr int kTagPickupIcon = 20;
    static constexpr int kTagHealParticle = 22;
    static constexpr int kTagSuperHit = 23;
    static constexpr int kTagSuperBuff = 24;
    static constexpr int kTagGuideArrow = 25;
    static constexpr int kTagSlowEffect = 26;
    static constexpr int kTagWing = 27;
    static constexpr int kTagInvincible = 28;
    static constexpr int kTagActiveSkillHeal = 29;
    // The pending slow rate when none is pending.
    static constexpr float kNoSlow = -10.0f;

    // The hero record is copied; null gives the empty record.
    CorpsBall(BattleScene* battle, const HeroDynamicData* hero, int heroIndex, int level,
              const engine::CCPoint& bornPosition);
    static CorpsBall* create(BattleScene* battle, HeroDynamicData* hero, int heroIndex, int level,
                             const engine::CCPoint& bornPosition);

    // The type tag is fixed, so code that holds a plain Ball can tell heroes apart from other
    // balls.
    BALL_TYPE getType() override { return BALL_TYPE_CORPS; }
    bool isDead() override { return false; }
    bool initBall() override;
    void update(float dt) override;
    void draw() override;
    void OnBattleStateEnd(bool enemyPhaseEnded) override;
    // Forwards to Ball unchanged, so the hero adds no hp display of its own here.
    void onUpdatehp() override { Ball::onUpdatehp(); }
    void onBeHit(int skillId, int damage, const engine::CCPoint& point) override;

    // Returns the stored m_fRadius member, not a value read from the physics body.
    float getradius() override { return m_fRadius; }
    virtual int getnowSuperSkillSerial() { return m_nNowSuperSkillSerial; }
    virtual void setnowSuperSkillSerial(int serial) { m_nNowSuperSkillSerial = serial; }

    // The reference points at the ball's own copy of the record, so it stays valid only while the
    // ball exists.
    const HeroDynamicData& getDynamicData() const { return m_heroData; }
    void initSkillData(const HeroDynamicData& hero);

    _Ball_Skill_Info_ getFriendSkillInfo(int index) const;
    _Ball_Skill_Info_ getActiveSkillInfo(int index) const;
    int getActiveSkillID() const;
    int getActiveSkillCountDown() const { return m_nActiveSkillCountDown; }
    void onSubActiveSkillCountDown(int turns);
    void resetActiveSkillNum();

    void onSelectActiveSkill();
    void OnUnSelectActiveSkill();
    bool isActiveSkillSelected() const { return m_bActiveSkillSelected; }
    void onActiveSkillAffact();

    void OnSuperSkillBegin(int superSkillId);
    virtual void OnUnSuperSkillEnd();
    void SendFriendSkill(int skillId, int level);
    // The hero's hit on an enemy (the first argument is not used).
    void SendCommonSkill(int unused, Ball* target, bool keyHarm);
    void SendSuperBombSkill(int skillId, const engine::CCPoint& from, const engine::CCPoint& to);
    void SendSuperAffactOtherSkill(int skillId);
    void onAffectOthersBegin(int skillId);
    void onAffectOthersEnd();
    // Life an active skill drains from the enemies this hero hits; no skill grants it yet.
    int getActiveTriggerTargetForSelfHP() const { return -1; }

    void onAddSuperAttackSkillBuff(float rate);
    // Adds to the bonus instead of replacing it, so several grants in one turn stack; the int is
    // widened to float.
    void onAddAttackOnce(int attack) { m_fAttackBonus += attack; }
    void onAddHP(int hp);
    virtual void showAddHPEffect();
    void onShowGetHPFromActiveSkillEffect();
    void onAddAdditinalEffect(const char* icon, const char* particle);
    void destoryAdditionalEffect(float dt);
    void onAddSpeedNow(int speed);
    // Only stores the rate; nothing is slowed here. While no slow is pending the field holds
    // kNoSlow.
    void onTriggerDecelerationBall(float rate) { m_fPendingSlowRate = rate; }
    void playDecelerationEffect();
    void onDeceleraionEffectEnd(float dt);

    void setContinueStrike(const b2Vec2& velocity);
    int getContinueStrikeCount() const { return m_nContinueStrikeCount; }
    void reduceContinueStrikeCount();
    // Resets only the counter; the used-up flag has its own clear method below, and the caller
    // must reset both when a new strike begins.
    void clearContinueStrikeCount() { m_nContinueStrikeCount = 0; }
    bool isContinueStrikeUsedUp() const { return m_bContinueStrikeUsedUp; }
    void clearContinueStrikeUsedUp() { m_bContinueStrikeUsedUp = false; }
    void onSpeedStop(const engine::CCPoint& point);
    void onStrikeSpecialWall(int wallId, int damage, const engine::CCPoint& point);
    void onBeginInvincible(int steps);
    // Any step count of zero or below reads as not invincible.
    bool getInvincibleFlag() const { return m_nInvincibleSteps > 0; }

    void showAndHideSkill(bool show);
    // The hero's turn begins, the player starts dragging, the drag ends (launched or not).
    virtual void onCanOperate();
    void onSelectBegin();
    void onSelectEnd(bool launched);
    void onBattleEnd(int result);
    // Clears the values granted for the turn that ended.
    virtual void onOperateEnd();
    void showGuideAction();
    void hideGuideAction(bool remove);
    void checkPhycicsWhenEnemyEnter();

    float getSpeedBonus() const { return m_fSpeedBonus; }
    float getAttackBonus() const { return m_fAttackBonus; }
    int getHealOnTouch() const { return m_nHealOnTouch; }
    bool getPushWithOwnSpeed() const { return m_bPushWithOwnSpeed; }
    bool isSlowingImmune() const { return m_bSlowingImmune; }
    int getCommonSkillType() const { return m_nCommonSkillType; }
    int getDamageThisTurn() const { return m_nDamageThisTurn; }
    // These two trigger getters are virtual, unlike their neighbours, so a subclass can override
    // which skill fires after a move or without one.
    virtual int getActiveTriggerSkillAftMove() { return m_nTriggerSkillAfterMove; }
    virtual int getActiveTriggerSkillNoMove() { return m_nTriggerSkillNoMove; }
    int getActiveTriggerWallSkill() const { return m_nTriggerWallSkill; }
    int getActiveTriggerFriendInvincibleStep() const { return m_nFriendInvincibleSteps; }
    int getActiveTriggerTargetHaloStep() const { return m_nTargetHaloSteps; }
    const engine::CCSize& getDisplaySize() const { return m_displaySize; }

protected:
    void onSelectAnimCallback(engine::extension::CCArmature* armature,
                              engine::extension::MovementEventType type, const char* movement);
    void onCorpsAnimCallback(engine::extension::CCArmature* armature,
                             engine::extension::MovementEventType type, const char* movement);
    void onCorpsFrameEventCallback(engine::extension::CCBone* bone, const char* event, int from,
                                   int now);
    void onShakeAnimEnd();
    void onBeginPlayWingAnim(float dt);
    void onSpeedBack(float dt);
    // Gives the body a speed of 60 turned half round from the direction given.
    void turnAround(const b2Vec2& from);
    void addStarParticle();
    void queueBehit(int special);
    engine::ui::TouchGroup* group();
    engine::extension::CCArmature* groupArmature(int tag);
    void playHero(const char* movement, int loop);
    float configDamping() const;

    // The value getradius returns.
    float m_fRadius;
    int m_nNowSuperSkillSerial;
    // Owned copy of the hero record taken in the constructor; it is the empty record when the
    // constructor got null.
    HeroDynamicData m_heroData;
    std::string m_strPortrait;
    engine::CCSize m_displaySize;
    // Slot lists that getFriendSkillInfo and getActiveSkillInfo index into.
    std::vector<_Ball_Skill_Info_> m_vFriendSkills;
    std::vector<_Ball_Skill_Info_> m_vActiveSkills;
    bool m_bActiveSkillSelected;
    int m_nActiveSkillCountDown;
    float m_fSpeedBonus;
    float m_fAttackBonus;
    // Either kNoSlow or the last rate handed to onTriggerDecelerationBall.
    float m_fPendingSlowRate;
    bool m_bSlowingImmune;
    bool m_bPushWithOwnSpeed;
    int m_nTriggerSkillAfterMove;
    int m_nTriggerSkillNoMove;
    int m_nTriggerWallSkill;
    int m_nFriendInvincibleSteps;
    int m_nTargetHaloSteps;
    int m_nHealOnTouch;
    int m_nCommonSkillType;
    int m_nDamageThisTurn;
    bool m_bSkillShown;
    engine::CCNodeRGBA* m_pSkillStrip;
    // Point recorded for a stop, together with the flag below that marks it as not yet handled.
    engine::CCPoint m_stopPoint;
    bool m_bStopPending;
    int m_nContinueStrikeCount;
    // A rebound is marked as pending and its velocity is kept until the flag is acted on.
    bool m_bReboundPending;
    b2Vec2 m_reboundVelocity;
    bool m_bContinueStrikeUsedUp;
    // Counted in steps; getInvincibleFlag tests it for being above zero.
    int m_nInvincibleSteps;
    // Held as a plain engine object pointer, which hideGuideAction(remove) is declared to deal
    // with.
    engine::CCObject* m_pGuideAction;
    std::string m_strQualityFile;
    std::string m_strQualityArmature;
};

#endif
