#ifndef CLASSES_BATTLE_ENEMYBALL_H
#define CLASSES_BATTLE_ENEMYBALL_H

#include <list>
#include <map>
#include <string>
#include <vector>

#include "Classes/Battle/Ball.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"

namespace engine {
namespace extension {
class CCArmature;
}
}  // namespace engine

// An enemy of the current step: a static body shaped by the shape cache, with up to six skills
// counting down to the enemies' phase, anger, a weak point, a stun halo and the boss flags.
class EnemyBall : public Ball {
public:
    static constexpr int kTagGroup = 10;
    static constexpr int kTagArmature = 11;
    static constexpr int kTagWeakPoint = 12;
    static constexpr int kTagFirstCountdown = 200;
    static constexpr int kTagHpBar = 10100;
    static constexpr int kTagBossBackground = 10101;
    static constexpr int kTagElement = 10102;
    static constexpr int kTagShadow = 10103;
    static constexpr int kTagHalo = 10104;
    static constexpr int kTagRestrain = 10105;
    static constexpr int kTagRestrained = 10106;

    struct enemySkillControl {
        int nCooldown;
        int nCountdown;
        int nWidgetTag;
        float fOffsetX;
        float fOffsetY;
    };

    EnemyBall(BattleScene* battle, int heroIndex, int level, const engine::CCPoint& bornPosition);
    static EnemyBall* create(BattleScene* battle, int heroIndex, int level,
                             const engine::CCPoint& bornPosition, float scale,
                             const std::string& shapeFile);

    BALL_TYPE getType() override { return BALL_TYPE_ENEMY; }
    virtual int getenemyserialnum() { return m_nSerial; }
    virtual void setenemyserialnum(int serial) { m_nSerial = serial; }
    virtual bool initBall(float scale, const std::string& shapeFile);
    using Ball::initBall;

    void clear() override;
    void OnBattleStateEnd(bool hold) override;
    void onUpdatehp() override;
    void onDead() override;
    void onBeHit(int skillId, int damage, const engine::CCPoint& point) override;
    engine::CCPoint getAttackPostion(int skillId) override;
    void draw() override;

    void setBossFlag(int flag);
    int getBossFlag() const { return m_nBossFlag; }
    // Appends the skills ready to fire in the coming enemies' phase, in ascending id.
    virtual void getCanUseSkills(std::list<int>& skills);
    virtual void SendEnemyActiveSkill(int skillId);
    void updateAllSkillNums();
    const std::map<int, enemySkillControl>& getSkills() const { return m_mSkills; }
    void onAnger();
    bool getAngry() const { return m_bAngry; }
    void onFlee();
    // The weak point, active while key harm is set.
    virtual bool hasKeyHarm() { return m_bKeyHarm; }
    virtual void showKeyHarm();
    void setKeyHarm(bool keyHarm);
    bool checkKeyHarm(b2Sprite* hitter);
    void onBeginHalo(int steps);
    int getHaloSteps() const { return m_nHaloSteps; }
    void showState(bool show, const _DBC_T_HERO* heroRow);
    void onBeStrike(const b2Vec2& push);
    // The length the figure is nudged by for a push of the given length.
    static float pushLength(int heroIndex, float length);
    // A random point of the outline, where the weak point goes.
    b2Vec2 placeOnOutline();
    void setDecelerationBallTag(int tag) { m_nZoneTag = tag; }
    int getDecelerationBallTag() const { return m_nZoneTag; }
    int getBodyRadius() const { return m_nBodyRadius; }
    int getDamageThisTurn() const { return m_nDamageThisTurn; }
    const std::vector<b2Vec2>& getOutline() const { return m_vOutline; }
    const engine::CCSize& getDisplaySize() const { return m_displaySize; }
    // The figures that play the "_1" movements and cast no shadow.
    static bool isLargeFigure(int heroIndex);

protected:
    void onEnemyAnimCallback(engine::extension::CCArmature* armature,
                             engine::extension::MovementEventType type, const char* movement);
    void onPlayWaitAnimAfterRandomTime(float dt);
    void scheduleWait();
    void onActiveSkillEnter1(float dt);
    void removeStatusOnDead(float dt);
    engine::extension::CCArmature* figure();
    // The movement's name, with "_1" for the large figures.
    std::string movement(const char* name) const;
    void playFigure(const char* name, int loop);
    void addOutline();

    int m_nSerial;
    std::vector<b2Vec2> m_vOutline;
    int m_nBodyRadius;
    std::vector<int> m_vQueuedSkills;
    std::map<int, enemySkillControl> m_mSkills;
    int m_nDamageThisTurn;
    int m_nBossFlag;
    bool m_bAngry;
    bool m_bKeyHarm;
    engine::extension::CCArmature* m_pWeakPoint;
    engine::CCSize m_displaySize;
    int m_nZoneTag;
    int m_nHaloSteps;
};

#endif
