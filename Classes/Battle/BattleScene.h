#ifndef CLASSES_BATTLE_BATTLESCENE_H
#define CLASSES_BATTLE_BATTLESCENE_H

// The layer on which one stage battle runs: the physics arena with its four walls, every ball
// and skill object as a child found by its tag, the per-frame loop and the battle's state
// machine with its turn loop.

#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Classes/Battle/b2Sprite.h"
#include "Classes/Game/EventHandler.h"
#include "Classes/data/DataSubject.h"
#include "Classes/table/TableDefine.h"
#include "Public/Packets/CampaignPackets.h"
#include "engine/cocoa/CCWeakRef.h"
#include "engine/layers_scenes_transitions_nodes/CCLayer.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/GUI/CheckBox.h"
#include "extensions/editor/GUI/Widget.h"

class AdditionalBall;
class Ball;
class CollisionListener;
class CorpsBall;
class EnemyBall;
class SpecialWall;
struct HeroDynamicData;
class SkillImpact;
class SkillBall;
class TrackSkillBall;
namespace engine {
class CCParticleSystemQuad;
class CCSpriteBatchNode;
class CCTouch;
class CCEvent;
namespace extension {
class CCArmature;
}
namespace ui {
class CheckBox;
class Widget;
}  // namespace ui
}  // namespace engine

enum BATTLE_STATE {
    BATTLE_STATE_NONE = 0,
    BATTLE_STATE_PLAY_BEGINNER_CG = 1,
    BATTLE_STATE_STORY = 2,
    BATTLE_STATE_OPEN_MAP = 3,
    BATTLE_STATE_OPEN_MAP_BORDER = 4,
    BATTLE_STATE_ENEMY_ENTER = 5,
    BATTLE_STATE_CORPS_READY = 6,
    BATTLE_STATE_CORPS_CAN_OPERATE = 7,
    BATTLE_STATE_ACTIVE_SKILL_PLAYING = 8,
    BATTLE_STATE_ACTIVE_SKILL = 9,
    BATTLE_STATE_SUPER_SKILL_PLAYING = 10,
    BATTLE_STATE_CORPS_BATTLING = 11,
    BATTLE_STATE_CONNECT_ALL_CORPS = 12,
    BATTLE_STATE_AFFECT_ALL_OTHERS = 13,
    BATTLE_STATE_ENEMY_READY = 14,
    BATTLE_STATE_ENEMY_BATTLING = 15,
    BATTLE_STATE_CLOSE_MAP_BORDER = 16,
    BATTLE_STATE_ENTER_NEXT_STEP = 17,
    BATTLE_STATE_CORPS_HP_RECOVER = 18,
    BATTLE_STATE_CALC_RESULE = 19,
};

class BattleScene : public engine::CCLayer, public DataObserver, public EventHandler {
public:
    // Node tags of the battle's objects.
    static constexpr int kTagMapBase = 1;
    static constexpr int kTagBorder = 2;
    static constexpr int kTagHud = 3;
    static constexpr int kTagBanner = 12;
    static constexpr int kTagBossWarning = 18;
    static constexpr int kTagFirstHero = 20;
    static constexpr int kTagLastHero = 25;
    static constexpr int kTagFirstEnemy = 30;
    static constexpr int kTagLastEnemy = 38;
    // Heroes and enemies are found by tags up to this one.
    static constexpr int kTagLastUnit = 39;
    static constexpr int kTagFirstPickup = 10010;
    static constexpr int kTagLastPickup = 10019;
    static constexpr int kTagFirstZone = 10021;
    static constexpr int kTagLastZone = 10025;
    static constexpr int kTagFirstWall = 10026;
    static constexpr int kTagLastWall = 10030;
    static constexpr int kTagFirstParticle = 11001;
    static constexpr int kTagHitNumberBase = 21001;
    static constexpr int kTagMoveLine = 21104;
    static constexpr int kTagGuidedIntro = 21102;
    static constexpr int kTagArrow = 17;
    static constexpr int kTagTouchEffect = 16;
    static constexpr int kTagBossBar = 13;
    // In the arrow batch: the arrows of the two common-skill kinds.
    static constexpr int kTagRedArrow = 10;
    static constexpr int kTagBlueArrow = 11;
    // The anger gauge's cap, and where it counts as full.
    static constexpr int kMaxAnger = 1100;
    static constexpr int kFullAnger = 1000;

    static int m_nAddHP;
    static std::map<int, float> m_mAddNature;

    BattleScene();
    ~BattleScene() override;

    bool init() override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void draw() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::CCTouch* touch, engine::CCEvent* event) override;
    void ccTouchMoved(engine::CCTouch* touch, engine::CCEvent* event) override;
    void ccTouchEnded(engine::CCTouch* touch, engine::CCEvent* event) override;
    void ccTouchCancelled(engine::CCTouch* touch, engine::CCEvent* event) override;

    void DataUpdate(DATA_SUBJECT_TYPE type, int code) override;
    int HandlerEvent(EventDefine const& event) override;
    // The beginner guide's step as the overlay shows it: the hero's arrow and guide action, the
    // automatic battle switched off where the player must act, the overlay taken away at 12.
    void onGuideStep(int step);

    virtual b2World* getWorld() { return m_pWorld; }
    virtual void setWorld(b2World* world) { m_pWorld = world; }

    BATTLE_STATE getNowBattleState() const { return m_eNowBattleState; }
    int getNowOperateHeroTag() const { return m_nNowOperateHeroTag; }
    float getActiveAngle() const { return m_fActiveAngle; }
    void setActiveAngle(float angle) { m_fActiveAngle = angle; }

    // The child with the tag for tags 20 to 39, else null.
    Ball* getBallByTag(int tag);
    // Takes over the impact (it is released once it has ended).
    void addSkillImpact(SkillImpact* impact);
    // Skill projectiles: a direction entry is (velocity x, velocity y, angle in degrees).
    SkillBall* createSkillBall(const engine::CCPoint& point, const char* file, const b2Vec3& entry,
                               float radius, int ownerTag, int serial);
    TrackSkillBall* createSkillTrack(const engine::CCPoint& point, const char* file,
                                     const b2Vec3& entry, float radius, int ownerTag, int serial);
    void addSkillBall(SkillBall* ball);
    // Stops and removes an armature once a pass of its movement has completed.
    void onOnceAnimMovement(engine::extension::CCArmature* armature,
                            engine::extension::MovementEventType type, const char* movement);
    void addArmatureInfo(const char* file);
    engine::CCNode* getMapBaseLayer();

    // Suspends the physics step (not the nodes, states or actions) for the given time.
    void setPyciscPauseTime(float seconds);
    void onResumePycisc(float dt);
    bool isPhysicsPaused() const { return m_bPhysicsPaused; }

    // A file that cannot be made is reported as missing, asked by the caller's place.
    void onAddParticleTimeLimit(const char* file, const b2Vec2& pos, float seconds,
                                const char* caller = __builtin_FILE(), int line = __builtin_LINE());
    void onAddArmatureOncePlay(const char* file, const char* armature, const b2Vec2& pos,
                               const char* movement);
    void destoryParticalEffect(float dt);

    void onAddAngerValue(int amount);
    void onEnemyBeHit(int tag, int damage);
    // Heals the team's pool; an amount below 1 does nothing.
    void onRecoverCorpsHP(int amount);
    // Heals the team by the life a hero's active skill drains; the hero is not used.
    void onGetHPFromTarget(CorpsBall* /*hero*/, int amount) { onRecoverCorpsHP(amount); }
    void setBossBattleHpPre(int overflow) { m_nBossBattleHpPre = overflow; }
    int getBossBattleHpPre() const { return m_nBossBattleHpPre; }
    void onEnemyDead(int tag);
    // The stage's drop of a dying enemy, counted and shown flying into the display.
    void showEnemyDrop(EnemyBall* enemy);
    void onDropDone(engine::CCNode* node);
    void onItemDropOver(float dt);
    void shakeWindow();
    void clearAllSpecialWall();
    // 1, and the hero noted, when its friend skills have not fired yet this turn; else 0.
    int onCheckTriggerFriendSkill(int tag)
    {
        return m_sFriendSkillHeroes.insert(tag).second ? 1 : 0;
    }
    void onAllCorpsDelActiveNum(int turns);
    void onPyciscCorpsHitEnemy(CorpsBall* hero, const b2Vec2& velocity);
    void onCorpsBallHitWall(CorpsBall* hero, const engine::CCPoint& point);
    void onAdditionalBallDisplay();
    void onBossFlee(EnemyBall* boss);
    // The boss-round count and the stars it still allows.
    void showBossBeHitCalc();
    void showBossVibrate(float dt);
    void showBossBar(EnemyBall* boss);
    void showBossWarning();
    void playBossWarning(const char* name);
    void stopHudVibrating();
    void removeBossBar();
    // The boss bar's number of the bar on top: one for each step still to come, up to four.
    int bossBarOnTop(int bossFlag) const;
    void showBossHit(EnemyBall* boss);
    void showAndHideCorpsSkill(bool show);

    // ---- heads-up display
    static constexpr int kTagHudLayout = 4;
    static constexpr int kTagPauseMenu = 5;
    static constexpr int kTagContinue = 6;
    static constexpr int kTagGiveUp = 7;
    static constexpr int kTagHitsGroup = 14;
    static constexpr int kTagHitsPanel = 15;
    static constexpr int kTagFirstHeadButton = 40;
    static constexpr int kTagMenuButton = 46;
    static constexpr int kTagAngerButton = 47;
    static constexpr int kTagItemTip = 51;
    static constexpr int kTagSuperSkillPicker = 52;
    static constexpr int kTagSpeedLine = 53;
    static constexpr int kTagAngerFire = 54;
    static constexpr int kTagAngerFireOver = 55;
    static constexpr int kTagHeroTips = 21100;
    void initUI();
    void updateCorpsHPBar();
    void updateAngerUI();
    void UpdateAllProgress();
    void updateDropInfo();
    void selectedAutoStateEvent(engine::CCObject* sender, engine::ui::CheckBoxEventType type);
    void buttonTouchedInHeroHead(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonTouchedInAnger(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonTouchedInAngerSkill(engine::CCObject* sender, engine::ui::TouchEventType type);
    void showAngerSelectUI(bool open);
    void onMenuUIEnterAnimEnd();
    void showHeroTips(float dt);
    void onShowActiveOkAnim(float dt);
    void updateCorpsActiveSkillNums();
    void onShowTopBehitNum(float dt);
    void onHideBehitNumUI(float dt);
    // The running count of the launch's hits on the hits panel, hidden a while after the last.
    void showHitCount();
    void showAdditionalItemTip(int itemId, const engine::CCPoint& point);
    void onRemoveAddtionalTip(float dt);
    // The anger gauge's shown percent and the bar's percent for an anger value.
    static int angerShownPercent(int anger);
    static int angerBarPercent(int anger);
    // The player's super skills, id to level.
    std::map<int, int> ownedSuperSkills();
    // A super skill's row key and the tag of its picker button: skill x 100 + level.
    static int superSkillCode(int skill, int level);
    void onRemoveSuperSkillSpeedLineEffect(float dt);

    // ---- skill shows
    void StateStart_ActiveSkillPlaying();
    void onShowActiveSkillAnim(float dt);
    void StateStart_ActiveSkill();
    void onBeginSuperSkill(int code);
    void StateStart_SuperSkillPlaying();
    void StateStart_ConnectAllCorps();
    void StateUpdate_ConnectAllCorps(float dt);
    void onSuperSkillConnectLineStart(float dt);
    void onSuperSkillConnectLineMid(float dt);
    void onSuperSkillConnectLineEnd(float dt);
    void onSuperSkillConnectCalc(float dt);
    void StateStart_AffectAllOthers();
    // Refreshes the heads' countdowns; with `announce`, plays the ready heads one by one.
    void checkCorpsActiveSkillNums(bool announce);

    // ---- team and enemy setup
    void updateCorpsActiveInfo(int slot, const char* name, bool show);
    void onBossEnter(EnemyBall* boss);
    AdditionalBall* createAdditionalBall(int itemId);
    SpecialWall* createSpecialWall(int wallId, const engine::CCPoint& position, int guideTag);
    engine::CCParticleSystemQuad* createSpecialWallGuide(const char* file,
                                                         const engine::CCPoint& position);
    engine::CCParticleSystemQuad* createSkillBomb(const engine::CCPoint& position,
                                                  const char* file);
    void getAllCorpsList(std::list<CorpsBall*>& heroes, bool withoutCurrent);
    void getAllEnemyList(std::list<EnemyBall*>& enemies);
    bool haveAliveEnemy();
    // The weakest enemy (true) or hero (false); on equal hit points the lower tag.
    Ball* getRadomEenemy(bool enemy);
    engine::CCPoint getNearEenemy(engine::CCPoint point);
    void getBallsByPos(const engine::CCPoint& point, float radius, bool enemies,
                       std::vector<Ball*>& out);
    void getTopAndBottomCorpsPosition(engine::CCPoint& top, engine::CCPoint& bottom);
    int getAdditionalBallSize();
    // The team's shared pool from the members' hit points and the bonus of the team choice.
    void initCorpsHP(const std::map<int, HeroDynamicData>& team);
    const std::vector<engine::ui::Widget*>& getHeroHeads() const { return m_vHeroHeads; }

    // ---- result and report
    void StateStart_CalcResule();
    void StateEnd_CalcResule(float dt = 0);
    void onBeginPlayWinLoopAnim(float dt);
    void showResultWin(float dt);
    void onShowLastPartical(float dt);
    void onShowLastParticalOver(float dt);
    void onDisplayCopysceneFail(float dt);
    void buttonTouchedInFailExitUI(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    void BackToHome(float dt);
    // The player gave up: the battle is reported at once as given up.
    void onGiveUpBattle();
    bool isReportSent() const { return m_bReportSent; }
    // Launches since the stage boss entered; -1 before.
    int getBossRound() const { return m_nBossRound; }

    // ---- aiming and launch
    void StateStart_CorpsCanOperate();
    void StateEnd_CorpsCanOperate(float dt = 0);
    void StateStart_CorpsBattling();
    float GetInDecelerationBallSpeedRate(CorpsBall* hero);
    void CheckCorpsBallsPostions(float dt = 0);
    void showOperateArrow(float scaleY, float rotation);
    void hideOperateArrow();
    void onOperateArrowSoundGap(float dt);
    void onRemoveTouchEffect(float dt);
    bool isAiming() const { return m_bAiming; }
    float getLaunchAngle() const { return m_fLaunchAngle; }
    engine::CCSpriteBatchNode* getOperateArrow() const { return m_pOperateArrow; }

    // Registers the child with the tag, a skill projectile or pickup, for the frame loop.
    void addSkillBallTag(int tag) { m_lSkillBalls.push_back(movingChild(tag, BALL_TYPE_SKILL)); }
    void addAdditionalBallTag(int tag)
    {
        m_lAdditionalBalls.push_back(movingChild(tag, BALL_TYPE_ADDITIONAL));
    }
    size_t getSkillBallTagCount() const { return m_lSkillBalls.size(); }

    // ---- state machine and turn loop
    virtual void onStateStart();
    void goNextOperateHeroTag();
    int checkOneStepFinish();
    void onOneBattleStep();
    void CheckNextStateAfterBattle();
    void CheckStateWhenRemoveEnemy();
    void StateUpdate_CorpsBattling(float dt);
    void EnemySendSkill(float dt);
    void onEnterNextStep();
    void onBossLayerEnterAnimEnd(float dt);
    void onPlayFightStart(float dt);
    // The guided battle's intro cartoon: its next page, and the player's skip.
    void onTimerPlayBeginnerCGAnimation();
    void onBeginnerCGSkip(engine::CCObject* sender, engine::ui::TouchEventType type);
    // The story of the current step has been told, or there was none to tell: the battle goes
    // on. Acts on a touch's beginning, as the dialogue's own controls report it.
    void storyUIClose(engine::CCObject* sender, engine::ui::TouchEventType type);

    // The seed of the battle's random source, taken when the battle starts.
    uint32_t getBattleSeed() const { return m_nBattleSeed; }
    // The next battle starts from this seed instead of a fresh one (once), so that it replays a
    // battle fought from the same seed with the same launches.
    static void setNextBattleSeed(uint32_t seed);

    // Whether the team owns a super skill, which lets the anger gauge fill.
    void setHasSuperSkills(bool has) { m_bHasSuperSkills = has; }

    // Read by the rules of the other battle parts and by tests.
    int m_nHP;
    int m_nMaxHP;
    int m_nAnger;
    int m_nNowStep;
    int m_nTotalSteps;
    int m_nStepKind;
    int m_nStillFrames;
    int m_nEnemyHitCount;
    int m_nMaxHitDamage;
    int m_nCopySceneId;
    bool m_bWin;
    bool m_bEnemyTurn;
    bool m_bAutoFight;
    bool m_bActiveSkillChosen;
    bool m_bSuperAllLaunch;
    bool m_bSuperConnectAll;
    bool m_bSuperAffectOthers;
    int m_nSuperSkillId;
    // The battle's gains from drops.
    int m_nDropGold;
    int m_nDropItemCount;
    int m_nDropHeroCount;
    int m_nDropRareHeroCount;
    bool m_bStoryShowing;
    bool m_bBattleGuiding;
    int m_nGuideStep;
    std::map<int, std::list<int>> m_mEnemySkills;
    std::set<int> m_sFriendSkillHeroes;
    engine::ui::CheckBox* m_pAutoCheckBox;
    bool m_bAngerSelectShown;
    int m_nTipsHeroTag;
    std::list<int> m_lActiveReadyTags;
    float m_fConnectTimer;
    std::list<engine::CCNode*> m_lConnectTags;

protected:
    // The stage being fought; -1 when none is known.
    virtual int currentStageId();
    // This is the guided first battle.
    virtual bool isGuidedBattle();
    // Team and enemy setup of a step, and the aim arrow.
    virtual void initCorps();
    virtual void initEnemys();
    virtual void initOperateArrow();
    // The team that fights: the guided battle's fixed team or the player's active team.
    void collectTeam(std::map<int, HeroDynamicData>& team);
    // The hero of the current turn, or null.
    CorpsBall* currentHero();
    const _DBC_T_HERO* currentHeroRow();
    void showEnemyStates(bool show);
    void launchHero(CorpsBall* hero, float speed);
    void addHeroHead(int slot, CorpsBall* hero);
    // The last stage of its chapter, won for the first time on this server, outside the guide.
    bool chapterShowDue();
    void fillChapterShow(engine::ui::Widget* show);
    // Stops the heads, every timer and child of the layer and the audio.
    void tearDownLayer();
    void flyDrop(const engine::CCPoint& from, const engine::CCPoint& to, const std::string& icon,
                 bool gold);
    void sendReport(BATTLE_RESULT result, int step);
    virtual bool hasStory(int stageId, int step);
    // Heads-up display parts.
    engine::ui::Widget* hudLayout();
    engine::ui::Widget* hitsPanel();
    engine::ui::Widget* buildAngerPicker();
    void showAngerFire(bool full, bool over);
    void onHeadReleased(int slot);
    void openPauseMenu();
    void closePauseMenu();
    void onPauseMenuQuitEnd(engine::CCNode* menu);
    void showGuideStep(int step);
    void cancelSuperSkill();
    void forEachHero(const std::function<void(CorpsBall*)>& call);
    // A super skill's end: the gauge empties and the turn goes on.
    void spendSuperSkill();
    // The automatic battle's aim at the nearest enemy, launched half a second later.
    void aimAtNearestEnemyAndLaunch();

    void setState(BATTLE_STATE state);
    void StateStart_PlayBeginnerCG();
    void StateStart_CorpsReady();
    // The guide's prompts at a hero's turn.
    void showCorpsReadyGuide(int slot);
    // The field border (made on first use from the stage row) and the banner between phases.
    void playBorder(const char* movement);
    void playBanner(const char* movement);
    // The head widget of a team slot, or null.
    engine::ui::Widget* heroHead(int slot) const;
    void playStageMusic();
    // Automatic battle's turn: the hero's head or the super skill pressed as a tap would, then
    // the aim at the nearest enemy.
    void playAutoFightTurn();
    void seedBattleRandom();

    void initBaseData();
    void initAudioData();
    void initAllArmatureData();
    void initPhysics();
    void deleteWorld();

    // A projectile or pickup that the frame loop moves: its tag and its sprite, held without
    // keeping it alive, so that the loop needs no search of the children.
    struct MovingChild {
        int tag;
        engine::CCWeakRef<b2Sprite> sprite;
    };
    // The child with the tag when it is of the kind, else an entry the next frame forgets.
    MovingChild movingChild(int tag, BALL_TYPE type);
    static MovingChild movingChild(b2Sprite* sprite);
    // Moves the heroes (tags 20 to 25) and enemies (30 to 39) after the step, in tag order.
    void updateUnits(float dt);
    // Moves the listed sprites after the step; forgets those that left the battle.
    void updateMovingChildren(std::list<MovingChild>& children, float dt);

    // Timed exits of the states.
    void StateEnd_PlayBeginnerCG(float dt);
    void StateEnd_OpenMap(float dt);
    void StateEnd_OpenMapBorder(float dt);
    void StateEnd_EnemyEnter(float dt);
    void StateEnd_CorpsReady(float dt);
    void StateEnd_ActiveSkillPlaying(float dt);
    void StateEnd_ActiveSkill(float dt);
    void StateEnd_SuperSkillPlaying(float dt);
    void StateEnd_CorpsBattling();
    void StateEnd_ConnectAllCorps(float dt);
    void StateEnd_AffectAllOthers(float dt);
    void StateEnd_EnemyReady(float dt);
    void StateEnd_EnemyBattling(float dt);
    void StateEnd_CloseMapBorder(float dt);
    void StateEnd_EnterNextStep(float dt);
    void StateEnd_CorpsHpRecover(float dt);
    // Where the map opening and a step change lead.
    void leaveOpenMap();

    b2World* m_pWorld;
    CollisionListener* m_pCollisionListener;
    engine::CCSize m_winSize;
    std::list<std::string> m_lArmatureFiles;
    std::list<MovingChild> m_lSkillBalls;
    std::list<MovingChild> m_lAdditionalBalls;
    std::list<SkillImpact*> m_lSkillImpacts;
    int m_nNextSkillBallTag;
    int m_nNextZoneTag;
    int m_nNextWallTag;
    float m_fLaunchAngle;
    int m_nBossBattleHpPre;
    bool m_bBossWarningShown;
    bool m_bBossVibrateScheduled;
    int m_nBossFlag;
    int m_nBossTag;
    BATTLE_STATE m_eNowBattleState;
    int m_nNowOperateHeroTag;
    int m_nBossRound;
    float m_fActiveAngle;
    const void* m_pCopySceneRow;
    int m_nParticleCount;
    std::list<int> m_lParticleTags;
    bool m_bPhysicsPaused;
    bool m_bHasSuperSkills;
    engine::CCPoint m_touchBeganPoint;
    bool m_bAiming;
    bool m_bArrowSoundGap;
    engine::CCSpriteBatchNode* m_pOperateArrow;
    std::vector<engine::ui::Widget*> m_vHeroHeads;
    engine::ui::Widget* m_pHeroHeadPanel;
    bool m_bReportSent;
    int m_nCGIndex;
    int m_nCGPages;
    bool m_bCGSkipped;
    bool m_bGuideStep16Pending;
    // The head raised at its hero's turn, lowered again at the turn's end; -1 none.
    int m_nRaisedHeadSlot;
    uint32_t m_nBattleSeed;
};

#endif
