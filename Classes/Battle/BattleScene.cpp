// The battle layer: construction and destruction, the physics arena, the frame loop, the hit
// pause, the game events it applies and the one-shot effects. The state machine is in
// BattleStates.cpp.
//
// ---- construction
// ---- physics arena
// ---- frame loop and hit pause
// ---- events
// ---- one-shot effects

#include "Classes/Battle/BattleScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

#include "Classes/Battle/Ball.h"
#include "Classes/Battle/BattleRandom.h"
#include "Classes/Battle/BattleTables.h"
#include "Classes/Battle/CollisionListener.h"
#include "Classes/Battle/CorpsBall.h"
#include "Classes/Battle/DecelerationBall.h"
#include "Classes/Battle/EnemyBall.h"
#include "Classes/Battle/PhysicsAdapter.h"
#include "Classes/Battle/SkillImpact.h"
#include "Classes/Battle/SkillLogic.h"
#include "Classes/Battle/UI/UI_BehitNum.h"
#include "Classes/Battle/b2Sprite.h"
#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/CopySceneData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/GameSettingData.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/shell/StatisticsBridge.h"
#include "Classes/table/TableDefine.h"
#include "Public/DataConfigs.h"
#include "Public/GameConfig.h"
#include "Public/PublicFunc.h"
#include "base/TableSystem.h"
#include "base/Utility.h"
#include "engine/CCDirector.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/cocoa/CCArray.h"
#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "engine/touch_dispatcher/CCTouchDispatcher.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/Reader/SceneReader.h"

using battlephysics::kPointsPerMetre;

// Runs one battle layer from start to end. init fixes the order of setup: it seeds the battle
// random source, reads the stage row, preloads sound, registers armature files and builds the
// walled Box2D world. Each frame, update steps that world by a fixed step, or by zero during a hit
// pause, and runs the current battle state. It then updates the unit balls, the tracked skill and
// extra balls and the live skill impacts. HandlerEvent and the on* handlers change the shared HP,
// anger and guide state and spawn effects, which are found again later through child tags. onExit
// unloads every armature file that addArmatureInfo recorded.
int BattleScene::m_nAddHP = 0;
std::map<int, float> BattleScene::m_mAddNature;

namespace {

// Looks up one row of a data table by id; gives nullptr when the table system, the table or the
// row is absent, so callers must test the result.
const FIELD* battleTableRow(int table, int id)
{
    CTableSystem* tables = CTableSystem::GetInstancePtr();
    CDataTable* data = tables != nullptr ? tables->GetTableById(table) : nullptr;
    return data != nullptr ? data->GetlineById(id) : nullptr;
}

// Can be nullptr; every use in this file checks it before reading a setting.
GameConfig* config()
{
    return GameConfig::GetInstancePtr();
}

// The guide's steps that show the player how to launch the hero whose turn it is.
bool isHeroLaunchStep(int step)
{
    return step == 7 || step == 10 || step == 13 || step == 15;
}

}  // namespace

// ---- construction

BattleScene::BattleScene()
    : m_nHP(0),
      m_nMaxHP(0),
      m_nAnger(0),
      m_nNowStep(1),
      m_nTotalSteps(3),
      m_nStepKind(0),
      m_nStillFrames(0),
      m_nEnemyHitCount(0),
      m_nMaxHitDamage(0),
      m_nCopySceneId(-1),
      m_bWin(false),
      m_bEnemyTurn(false),
      m_bAutoFight(false),
      m_bActiveSkillChosen(false),
      m_bSuperAllLaunch(false),
      m_bSuperConnectAll(false),
      m_bSuperAffectOthers(false),
      m_nSuperSkillId(-1),
      m_nDropGold(0),
      m_nDropItemCount(0),
      m_nDropHeroCount(0),
      m_nDropRareHeroCount(0),
      m_bStoryShowing(false),
      m_bBattleGuiding(false),
      m_nGuideStep(0),
      m_pAutoCheckBox(nullptr),
      m_bAngerSelectShown(false),
      m_nTipsHeroTag(-1),
      m_fConnectTimer(0),
      m_pWorld(nullptr),
      m_pCollisionListener(nullptr),
      m_winSize(engine::CCDirector::sharedDirector()->getWinSize()),
      m_nNextSkillBallTag(100),
      m_nNextZoneTag(10021),
      m_nNextWallTag(10026),
      m_fLaunchAngle(0),
      m_nBossBattleHpPre(0),
      m_bBossWarningShown(false),
      m_bBossVibrateScheduled(false),
      m_nBossFlag(0),
      m_nBossTag(-1),
      m_eNowBattleState(BATTLE_STATE_NONE),
      m_nNowOperateHeroTag(-1),
      m_nBossRound(-1),
      m_fActiveAngle(0),
      m_pCopySceneRow(nullptr),
      m_nParticleCount(0),
      m_bPhysicsPaused(false),
      m_bHasSuperSkills(false),
      m_bAiming(false),
      m_bArrowSoundGap(false),
      m_pOperateArrow(nullptr),
      m_pHeroHeadPanel(nullptr),
      m_bReportSent(false),
      m_nCGIndex(0),
      m_nCGPages(0),
      m_bCGSkipped(false),
      m_bGuideStep16Pending(false),
      m_nRaisedHeadSlot(-1),
      m_nBattleSeed(0)
{
}

// Ends and releases the impacts still in the list, as update does with finished ones. The world is
// deleted before its contact listener, so no contact callback can reach a deleted listener.
BattleScene::~BattleScene()
{
    for (SkillImpact* impact : m_lSkillImpacts) {
        impact->end();
        impact->release();
    }
    m_lSkillImpacts.clear();
    deleteWorld();
    delete m_pCollisionListener;
    m_pCollisionListener = nullptr;
}

// The order matters. The seed is set before any setup that may draw random numbers. initBaseData
// fills m_nCopySceneId and m_pCopySceneRow, which the audio, armature and map steps read.
// m_bBattleGuiding must be known before initAudioData decides whether to start the music.
bool BattleScene::init()
{
    if (!engine::CCLayer::init()) {
        return false;
    }
    // These are reset here too, so a layer that runs init again starts the intro and guide from
    // the beginning.
    m_nGuideStep = 0;
    m_nCGIndex = 0;
    m_bCGSkipped = false;
    m_bBattleGuiding = isGuidedBattle();
    if (m_bBattleGuiding) {
        m_bGuideStep16Pending = false;
    }
    seedBattleRandom();
    initBaseData();
    initAudioData();
    initAllArmatureData();
    initPhysics();
    initUI();
    setTouchEnabled(false);
    scheduleUpdate();
    // Sixteen bytes hold any int in decimal, sign included, so the stage id is never cut short.
    char stage[16];
    std::snprintf(stage, sizeof(stage), "%d", m_nCopySceneId);
    StatisticsBridge::sharedStatisticsBridge()->StartBattle(stage);
    StatisticsBridge::sharedStatisticsBridge()->TriggerEvent("startbattle", stage);
    return true;
}

namespace {

// Set by setNextBattleSeed for the next battle only; 0 when every battle takes a fresh seed.
uint32_t g_nextBattleSeed = 0;

}  // namespace

// The seed is kept only until the next seedBattleRandom reads it; passing 0 asks for a fresh seed.
void BattleScene::setNextBattleSeed(uint32_t seed)
{
    g_nextBattleSeed = seed;
}

// Takes the pending seed once and clears it, so later battles go back to fresh seeds. When none is
// pending, it draws from std::random_device until the value is nonzero. The seed is logged, so
// that value can be handed to setNextBattleSeed to seed a later battle the same way.
void BattleScene::seedBattleRandom()
{
    m_nBattleSeed = g_nextBattleSeed;
    g_nextBattleSeed = 0;
    if (m_nBattleSeed == 0) {
        std::random_device fresh;
        // 0 would not say which seed the source took.
        do {
            m_nBattleSeed = fresh();
        } while (m_nBattleSeed == 0);
    }
    gBattleSrand(m_nBattleSeed);
    SDK_Log("battle: random seed %u", m_nBattleSeed);
}

// Without a data center or copy-scene data, it falls back to the current m_nCopySceneId, which is
// -1 before the first init.
int BattleScene::currentStageId()
{
    Game* game = Game::sharedGame();
    DataCenter* data = game != nullptr ? game->GetDataCenter() : nullptr;
    if (data == nullptr || data->getCopysceneData() == nullptr) {
        return m_nCopySceneId;
    }
    return data->getCopysceneData()->getCopysceneData().m_nStageId;
}

// False when the game, the data center or the beginner data is missing.
bool BattleScene::isGuidedBattle()
{
    Game* game = Game::sharedGame();
    DataCenter* data = game != nullptr ? game->GetDataCenter() : nullptr;
    return data != nullptr && data->getBeginnerData() != nullptr &&
           data->getBeginnerData()->isBattleGuiding();
}

// Column 17 of the stage row gives the wave count. It is raised to at least 1, so a missing row or
// a 0 gives one wave, and the last-wave test in onEnemyDead (m_nNowStep >= m_nTotalSteps) is still
// reached.
void BattleScene::initBaseData()
{
    m_nCopySceneId = currentStageId();
    const FIELD* row = battleTableRow(TABLE_COPYSCENEITEM, m_nCopySceneId);
    m_pCopySceneRow = row;
    m_nTotalSteps = std::max(1, row != nullptr ? row[17].iValue : 0);
    m_nMaxHitDamage = 0;
    Game* game = Game::sharedGame();
    DataCenter* data = game != nullptr ? game->GetDataCenter() : nullptr;
    // Without a super skill to spend it on, the anger gauge stays empty.
    m_bHasSuperSkills = data != nullptr && data->getPersonalBaseData() != nullptr &&
                        !data->getPersonalBaseData()->getSuperSkills().empty();
    engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
        "ui/other/arrow.plist");
}

// Returns before any preloading when the game settings are unavailable. Each enemy entry leads
// through column 3 of its enemy row to a hero row, whose column 99 names its voice. Only a voice
// equal to the one just before it is skipped, so voices A, A, B, A load A, B and A again.
void BattleScene::initAudioData()
{
    Game* game = Game::sharedGame();
    DataCenter* data = game != nullptr ? game->GetDataCenter() : nullptr;
    GameSettingData* sound = data != nullptr ? data->getGameSettingData() : nullptr;
    if (sound == nullptr) {
        return;
    }
    // The guided battle's music starts when its intro has played.
    if (!m_bBattleGuiding) {
        playStageMusic();
    }
    static const char* const kEffects[] = {
        "sound/fanu.wav",        "sound/pengzhuang.wav", "sound/yaohai.wav",
        "sound/guanchuan.wav",   "sound/jiaobu.wav",     "sound/baozha.wav",
        "sound/bossjinggao.wav", "sound/btnclick.wav",   "sound/eatitem.wav",
        "sound/guotuhuixue.wav", "sound/win.wav",        "sound/zhuangqiang.wav"};
    for (const char* effect : kEffects) {
        sound->preLoadEffect(effect);
    }
    const CopySceneEnemiesConfig::Enemies* enemies =
        CopySceneEnemiesConfig::getSingleton()->getCfg(m_nCopySceneId);
    if (enemies == nullptr) {
        return;
    }
    // Starts empty, so the first non-empty voice is always loaded.
    std::string previous;
    for (const auto& entry : *enemies) {
        const int unit = BattleRow(TABLE_COPYSCENEENEMY, entry.first).i(3);
        const std::string voice = BattleRow(TABLE_HERO, unit).s(99);
        // Enemies of one kind stand together in the table: their voice is loaded once.
        if (!voice.empty() && voice != previous) {
            sound->preLoadEffect(voice.c_str());
        }
        previous = voice;
    }
}

// Reads the music name from column 7 of the stage row; nothing plays when the stage row was not
// found.
void BattleScene::playStageMusic()
{
    if (m_pCopySceneRow != nullptr) {
        battlefx::playMusic(BattleRow(TABLE_COPYSCENEITEM, m_nCopySceneId).s(7), true);
    }
}

// Every file goes through addArmatureInfo, so onExit can remove exactly what was added here; the
// map armature name comes from column 5.
void BattleScene::initAllArmatureData()
{
    static const char* const kFiles[] = {"effects/anim_sill_hit_wall.ExportJson",
                                         "ui/anim_fight_interlude.ExportJson",
                                         "ui/anim_effect_selectnpc.ExportJson",
                                         "effects/skill_reflex_bhit01.ExportJson",
                                         "effects/skill_through_bhit01.ExportJson",
                                         "anim/anim_npc_enemy.ExportJson",
                                         "ui/anim_lose.ExportJson",
                                         "ui/anim_win.ExportJson",
                                         "ui/anim_itemdrop_item.ExportJson",
                                         "ui/anim_itemdrop.ExportJson",
                                         "anim/anim_npc_hitkey.ExportJson",
                                         "effects/keyhit_bhit01.ExportJson",
                                         "effects/skill_impact_1_bhit01.ExportJson",
                                         "ui/ui_juqing_1.ExportJson",
                                         "anim/anim_npc_story.ExportJson",
                                         "anim/anim_npc_mood.ExportJson",
                                         "ui/anim_sskill_speedline.ExportJson",
                                         "anim/anim_wingeff_01.ExportJson",
                                         "anim/anim_wingeff_02.ExportJson",
                                         "anim/anim_wingeff_03.ExportJson",
                                         "anim/anim_wingeff_04.ExportJson",
                                         "anim/anim_wingeff_05.ExportJson",
                                         "anim/anim_wingeff_06.ExportJson",
                                         "effects/eff_vs_bkz_s.ExportJson",
                                         "effects/eff_vs_kz_s.ExportJson"};
    // The stage's own map armature comes first.
    if (m_pCopySceneRow != nullptr) {
        addArmatureInfo(BattleRow(TABLE_COPYSCENEITEM, m_nCopySceneId).s(5));
    }
    for (const char* file : kFiles) {
        addArmatureInfo(file);
    }
}

// beginHandler here pairs with endHandler in onExit.
void BattleScene::onEnter()
{
    engine::CCLayer::onEnter();
    beginHandler();
}

// Scheduled selectors stop first, so update cannot run over children that are being removed. The
// armature data is removed only after the nodes that used it are gone.
void BattleScene::onExit()
{
    unscheduleAllSelectors();
    removeAllChildrenWithCleanup(true);
    endHandler();
    engine::CCLayer::onExit();
    for (const std::string& file : m_lArmatureFiles) {
        engine::extension::CCArmatureDataManager::sharedArmatureDataManager()
            ->removeArmatureFileInfo(file.c_str());
    }
    m_lArmatureFiles.clear();
}

void BattleScene::draw()
{
    engine::CCLayer::draw();
}

// Priority 1 with swallowing on: touches this layer claims are not passed on to lower delegates.
void BattleScene::registerWithTouchDispatcher()
{
    engine::CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 1, true);
}

// Data notifications are ignored by this layer.
void BattleScene::DataUpdate(DATA_SUBJECT_TYPE /*type*/, int /*code*/) {}

// Only tags from kTagFirstHero to 39 are searched; any other tag, or a child that is not a Ball,
// gives nullptr.
Ball* BattleScene::getBallByTag(int tag)
{
    if (tag < kTagFirstHero || tag > 39) {
        return nullptr;
    }
    return dynamic_cast<Ball*>(getChildByTag(tag));
}

// Each impact added here is ended and released exactly once, by update when it reports isEnd or by
// the destructor, so the caller hands over one reference.
void BattleScene::addSkillImpact(SkillImpact* impact)
{
    if (impact != nullptr) {
        m_lSkillImpacts.push_back(impact);
    }
}

// Names of zero or one character are ignored. A repeated name is recorded again, so it is also
// removed once more in onExit.
void BattleScene::addArmatureInfo(const char* file)
{
    if (file == nullptr || std::strlen(file) <= 1) {
        return;
    }
    m_lArmatureFiles.push_back(file);
    engine::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        file);
}

// Builds the map layer lazily and returns the existing one on later calls. Both the wrapping
// TouchGroup and the scene node inside it carry kTagMapBase, and the look-up on this layer finds
// the group. The scene file name comes from column 4 of the stage row.
engine::CCNode* BattleScene::getMapBaseLayer()
{
    if (getChildByTag(kTagMapBase) != nullptr || m_pCopySceneRow == nullptr) {
        return getChildByTag(kTagMapBase);
    }
    const char* file = BattleRow(TABLE_COPYSCENEITEM, m_nCopySceneId).s(4);
    engine::CCNode* map =
        file[0] != '\0'
            ? engine::extension::SceneReader::sharedSceneReader()->createNodeWithSceneFile(file)
            : nullptr;
    // Without its scene the battle plays on a bare field; no empty layer is left behind.
    if (map == nullptr) {
        SDK_Log("battle: stage %d has no readable map scene \"%s\"", m_nCopySceneId, file);
        return nullptr;
    }
    engine::ui::TouchGroup* group = engine::ui::TouchGroup::create();
    group->setPosition(engine::CCPoint(0, 0));
    group->addChild(map, 0, kTagMapBase);
    addChild(group, 0, kTagMapBase);
    return group;
}

// ---- physics arena

void BattleScene::deleteWorld()
{
    // Deleting a null world is a no-op, so initPhysics can call this on first use.
    if (m_pWorld == nullptr) {
        return;
    }
    // Sprites that outlive the world must not reach into it when they go.
    for (b2Body* body = m_pWorld->GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (b2Sprite* sprite = battlephysics::spriteOf(body)) {
            sprite->setBody(nullptr);
        }
    }
    // The world is deregistered from battlephysics before deletion, so no reference to it is used
    // after the delete.
    battlephysics::forgetWorld(m_pWorld);
    delete m_pWorld;
    m_pWorld = nullptr;
}

// Rebuilds the world from nothing on each call, with no gravity, sleeping allowed and continuous
// collision on. The old listener is deleted only after the old world is gone, and the new listener
// is attached to the new world.
void BattleScene::initPhysics()
{
    deleteWorld();
    m_pWorld = new b2World(b2Vec2(0, 0));
    m_pWorld->SetAllowSleeping(true);
    m_pWorld->SetContinuousPhysics(true);
    delete m_pCollisionListener;
    m_pCollisionListener = new CollisionListener(this);
    m_pWorld->SetContactListener(m_pCollisionListener);

    b2BodyDef def;
    b2Body* walls = m_pWorld->CreateBody(&def);
    // Wall ends are in metres. The side walls reach 29.6875, past the top wall at 29.21875, so the
    // top corners have no gap.
    const b2Vec2 ends[4][2] = {
        {b2Vec2(0.75f, 7.1875f), b2Vec2(19.25f, 7.1875f)},      // bottom
        {b2Vec2(0.75f, 29.21875f), b2Vec2(19.25f, 29.21875f)},  // top
        {b2Vec2(0.75f, 7.1875f), b2Vec2(0.75f, 29.6875f)},      // left
        {b2Vec2(19.25f, 7.1875f), b2Vec2(19.25f, 29.6875f)},    // right
    };
    for (const auto& end : ends) {
        b2EdgeShape edge;
        edge.SetTwoSided(end[0], end[1]);
        b2FixtureDef fixture;
        fixture.shape = &edge;
        // Zero density suits the walls' static body; each wall starts with friction 0.2.
        fixture.density = 0;
        fixture.friction = 0.2f;
        walls->CreateFixture(&fixture);
    }
    // The newest fixture comes first in the list: the right wall.
    walls->GetFixtureList()->SetFriction(config() != nullptr ? config()->m_fBFriction : 0.0f);
}

// ---- frame loop and hit pause

void BattleScene::update(float dt)
{
    // A paused world still gets a zero-length step, and the state and unit updates below still
    // run. A configured step above 0.0001 gives a fixed time step; otherwise the real frame time
    // is used. Without a config the step is 1/60 s.
    float step = 0;
    if (!m_bPhysicsPaused) {
        const float fixed = config() != nullptr ? config()->m_fPhysicsUpdate : 1.0f / 60;
        step = fixed > 0.0001f ? fixed : dt;
    }
    battlephysics::step(m_pWorld, step, 10, 10);
    if (m_pWorld != nullptr) {
        m_pWorld->ClearForces();
    }

    switch (m_eNowBattleState) {
        case BATTLE_STATE_CORPS_BATTLING:
            StateUpdate_CorpsBattling(dt);
            break;
        case BATTLE_STATE_CONNECT_ALL_CORPS:
            StateUpdate_ConnectAllCorps(dt);
            break;
        case BATTLE_STATE_NONE:
            // On the first frame, the state leaves NONE for the guided intro or for opening the
            // map, and it never returns to NONE in this file.
            setState(m_bBattleGuiding ? BATTLE_STATE_PLAY_BEGINNER_CG : BATTLE_STATE_OPEN_MAP);
            break;
        default:
            break;
    }

    updateUnits(dt);
    updateMovingChildren(m_lSkillBalls, dt);
    updateMovingChildren(m_lAdditionalBalls, dt);
    // A finished impact is ended, released and erased before any further update, so it never runs
    // again after reporting isEnd.
    for (auto it = m_lSkillImpacts.begin(); it != m_lSkillImpacts.end();) {
        SkillImpact* impact = *it;
        if (impact->isEnd()) {
            impact->end();
            impact->release();
            it = m_lSkillImpacts.erase(it);
        } else {
            impact->update(dt);
            ++it;
        }
    }
}

void BattleScene::updateUnits(float dt)
{
    // One pass over the children finds each tag's ball as a look-up by tag would (the first
    // child with the tag); an update that removes a later ball keeps that one from moving.
    constexpr int kUnitTags = kTagLastUnit - kTagFirstHero + 1;
    // Weak references turn null when a ball is destroyed during an earlier ball's update, so such
    // a ball is skipped instead of being used.
    std::array<engine::CCWeakRef<Ball>, kUnitTags> balls;
    std::array<bool, kUnitTags> found{};
    const engine::ccArray* children = m_pChildren != nullptr ? m_pChildren->storage : nullptr;
    const unsigned int count = children != nullptr ? children->elementCount : 0;
    for (unsigned int i = 0; i < count; ++i) {
        auto* child = static_cast<engine::CCNode*>(children->slots[i]);
        const int slot = child->getTag() - kTagFirstHero;
        if (slot >= 0 && slot < kUnitTags && !found[slot]) {
            found[slot] = true;
            balls[slot].reset(dynamic_cast<Ball*>(child));
        }
    }
    for (int slot = 0; slot < kUnitTags; ++slot) {
        const int tag = kTagFirstHero + slot;
        Ball* ball = balls[slot].get();
        // Tags between kTagLastHero and kTagFirstEnemy are unit slots that are not updated here.
        const bool moves = tag <= kTagLastHero || tag >= kTagFirstEnemy;
        // Parent and tag are checked again because an earlier update may have detached or retagged
        // this ball.
        if (moves && ball != nullptr && ball->getParent() == this && ball->getTag() == tag) {
            ball->update(dt);
        }
    }
}

// When the child is not a b2Sprite of the given type, the entry holds a null sprite, and
// updateMovingChildren drops it on its next pass.
BattleScene::MovingChild BattleScene::movingChild(int tag, BALL_TYPE type)
{
    auto* sprite = dynamic_cast<b2Sprite*>(getChildByTag(tag));
    return {tag, engine::CCWeakRef<b2Sprite>(
                     sprite != nullptr && sprite->getType() == type ? sprite : nullptr)};
}

// The sprite must not be null, since its tag is read at once.
BattleScene::MovingChild BattleScene::movingChild(b2Sprite* sprite)
{
    return {sprite->getTag(), engine::CCWeakRef<b2Sprite>(sprite)};
}

// Updates each tracked sprite that is still this layer's child under the tag it had when added.
// Entries whose sprite is gone, moved or retagged are erased, so the lists prune themselves.
void BattleScene::updateMovingChildren(std::list<MovingChild>& children, float dt)
{
    for (auto it = children.begin(); it != children.end();) {
        b2Sprite* sprite = it->sprite.get();
        if (sprite != nullptr && sprite->getParent() == this && sprite->getTag() == it->tag) {
            sprite->update(dt);
            ++it;
        } else {
            it = children.erase(it);
        }
    }
}

// Ignored while the super all-launch runs. Cancelling the pending resume makes the pause last the
// given time from the latest call: a 0.1 s pause at t=0 and another at t=0.05 resume at t=0.15.
void BattleScene::setPyciscPauseTime(float seconds)
{
    if (m_bSuperAllLaunch) {
        return;
    }
    m_bPhysicsPaused = true;
    unschedule(schedule_selector(BattleScene::onResumePycisc));
    scheduleOnce(schedule_selector(BattleScene::onResumePycisc), seconds);
}

void BattleScene::onResumePycisc(float /*dt*/)
{
    m_bPhysicsPaused = false;
}

// ---- events

void BattleScene::onAddAngerValue(int amount)
{
    // Negative amounts are dropped, and without super skills the gauge never fills.
    if (amount < 0 || !m_bHasSuperSkills) {
        return;
    }
    const int before = m_nAnger;
    m_nAnger += amount;
    // The full-gauge sound plays only on the crossing. A gain from kFullAnger-5 by 20 plays it,
    // and a later gain while full does not. The cap is applied after the test.
    if (before < kFullAnger && m_nAnger >= kFullAnger) {
        PlayUIEffect("sound/nuqiman.wav");
    }
    m_nAnger = std::min(m_nAnger, kMaxAnger);
    updateAngerUI();
}

void BattleScene::onAllCorpsDelActiveNum(int turns)
{
    // Tags kTagFirstHero to 24 are the hero slots, as in the damage event.
    for (int tag = kTagFirstHero; tag <= 24; ++tag) {
        if (CorpsBall* hero = dynamic_cast<CorpsBall*>(getChildByTag(tag))) {
            hero->onSubActiveSkillCountDown(turns);
        }
    }
}

void BattleScene::onPyciscCorpsHitEnemy(CorpsBall* hero, const b2Vec2& velocity)
{
    if (hero == nullptr) {
        return;
    }
    // Common skill type 1 picks the piercing flash and sound; every other type uses the rebound
    // ones.
    const bool piercing = hero->getCommonSkillType() == 1;
    // atan of the slope gives -90 to 90 degrees, so opposite directions share an angle: velocities
    // (2,2) and (-2,-2) both give 45, and the rotation becomes 90-45=45. A near-vertical velocity,
    // with |x| below 0.01, is treated as angle 0.
    const float angle = std::fabs(velocity.x) >= 0.01f
                            ? std::atan(velocity.y / velocity.x) * battlephysics::kDegreesPerRadian
                            : 0;
    const char* name = piercing ? "skill_through_bhit01" : "skill_reflex_bhit01";
    if (engine::extension::CCArmature* flash = battlefx::armature(name)) {
        flash->setPosition(hero->getPosition());
        flash->setRotation(90 - angle);
        flash->getAnimation()->playWithIndex(0, -1, -1, 0);
        flash->getAnimation()->setMovementEventCallFunc(
            this, movementEvent_selector(BattleScene::onOnceAnimMovement));
        // Effects go on the HUD when it exists, else on this layer, at z 11.
        engine::CCNode* hud = getChildByTag(kTagHud);
        (hud != nullptr ? hud : this)->addChild(flash, 11);
    }
    PlayUIEffect(piercing ? "sound/guanchuan.wav" : "sound/pengzhuang.wav");
    onAddParticleTimeLimit("effects/skill_reflex_bhit02.plist",
                           b2Vec2(hero->getPositionX(), hero->getPositionY()), 2.0f);
}

void BattleScene::onCorpsBallHitWall(CorpsBall* hero, const engine::CCPoint& point)
{
    if (hero == nullptr) {
        return;
    }
    if (engine::extension::CCArmature* hit = battlefx::armature("anim_sill_hit_wall")) {
        hit->setPosition(point);
        hit->getAnimation()->play("hit_wall", -1, -1, 0);
        hit->getAnimation()->setMovementEventCallFunc(
            this, movementEvent_selector(BattleScene::onOnceAnimMovement));
        addChild(hit, 11);
    }
    PlayUIEffect("sound/zhuangqiang.wav");
    // A hero with a wall-trigger skill casts it at the level of its first active skill, then stops
    // at its current position.
    if (hero->getActiveTriggerWallSkill() > 0) {
        hero->SendFriendSkill(hero->getActiveTriggerWallSkill(),
                              hero->getActiveSkillInfo(0).nSkillLevel);
        hero->onSpeedStop(hero->getPosition());
    }
}

void BattleScene::onEnemyBeHit(int tag, int damage)
{
    // The sound and boss hit display need an EnemyBall under the tag, but the hit count and the
    // largest damage are updated for any tag.
    if (EnemyBall* enemy = dynamic_cast<EnemyBall*>(getChildByTag(tag))) {
        PlayUIEffect("sound/pengzhuang.wav");
        showBossHit(enemy);
    }
    showHitCount();
    m_nMaxHitDamage = std::max(m_nMaxHitDamage, damage);
}

void BattleScene::onRecoverCorpsHP(int amount)
{
    if (amount < 1) {
        return;
    }
    // In 64 bits: a pool filled by server-given bonuses may stand at the top of the range.
    m_nHP = ClampToInt(std::min<long long>(m_nMaxHP, static_cast<long long>(m_nHP) + amount));
    PlayTimeline(hudLayout(), "hp");
    updateCorpsHPBar();
}

void BattleScene::onEnemyDead(int tag)
{
    EnemyBall* enemy = dynamic_cast<EnemyBall*>(getChildByTag(tag));
    if (enemy == nullptr) {
        return;
    }
    // Any boss flag of 1 or more takes the boss bar away; only flag 2 in the last wave also sets
    // the other living enemies' hp to 0.
    if (enemy->getBossFlag() >= 1) {
        removeBossBar();
    }
    if (enemy->getBossFlag() == 2 && m_nNowStep >= m_nTotalSteps) {
        // The last wave's boss takes its followers with it, which ends the stage.
        for (int other = kTagFirstEnemy; other <= kTagLastEnemy; ++other) {
            EnemyBall* follower = dynamic_cast<EnemyBall*>(getChildByTag(other));
            if (follower != nullptr && other != tag && follower->gethp() > 0) {
                follower->sethp(0);
            }
        }
    }
    // The enemy's slowing zone, if it has one, is destroyed with it.
    if (enemy->getDecelerationBallTag() > 0) {
        if (DecelerationBall* zone =
                dynamic_cast<DecelerationBall*>(getChildByTag(enemy->getDecelerationBallTag()))) {
            zone->toDestory();
        }
    }
    showEnemyDrop(enemy);
    // The enemy's damage number, tagged kTagHitNumberBase plus the enemy tag, removes itself after
    // 2 s.
    if (UI_BehitNum* number = dynamic_cast<UI_BehitNum*>(getChildByTag(kTagHitNumberBase + tag))) {
        number->SetSelfRemove(2.0f);
    }
}

void BattleScene::shakeWindow()
{
    // Seven moves of 0.05 s each shake the layer for 0.35 s. They are absolute positions, and the
    // last one puts the layer back at (0,0).
    const engine::CCPoint steps[7] = {engine::CCPoint(-10, -10), engine::CCPoint(6, -1),
                                      engine::CCPoint(-5, -6),   engine::CCPoint(5, 3),
                                      engine::CCPoint(0, -2),    engine::CCPoint(-5, 2),
                                      engine::CCPoint(0, 0)};
    engine::CCArray* moves = engine::CCArray::create();
    for (const engine::CCPoint& step : steps) {
        moves->addObject(engine::CCMoveTo::create(0.05f, step));
    }
    runAction(engine::CCSequence::create(moves));
}

// Applies one game event and always returns 1.
int BattleScene::HandlerEvent(EventDefine const& event)
{
    switch (event.index) {
        case EVENT_BATTLE_DAMAGE: {
            const int target = event.nParam1;
            // Damage to a hero slot takes HP down to no lower than 0 and gives 20 anger. Damage to
            // an enemy tag counts a hit instead, and any other target is ignored.
            if (target >= kTagFirstHero && target <= 24) {
                m_nHP = std::max(0, m_nHP - event.nParam2);
                onAddAngerValue(20);
                updateCorpsHPBar();
            } else if (target >= kTagFirstEnemy && target <= kTagLastEnemy) {
                m_nEnemyHitCount += 1;
                onEnemyBeHit(target, event.nParam2);
            }
            break;
        }
        case EVENT_BATTLE_BEHIT: {
            const int ballTag = event.nParam1;
            const bool follow = event.nParam3 > 0;
            // The number is kept on screen: x between 45 and 590, y between 250 and 880. For
            // example, fParam1 = 20 gives x = 45.
            const engine::CCPoint at(std::min(590.0f, std::max(45.0f, event.fParam1)),
                                     std::min(880.0f, std::max(250.0f, event.fParam2)));
            const int tag = kTagHitNumberBase + ballTag;
            UI_BehitNum* number = dynamic_cast<UI_BehitNum*>(getChildByTag(tag));
            // One number node is kept per ball tag and reused, reset with the new value; a node is
            // made only on that ball's first hit.
            if (number != nullptr) {
                number->setPosition(at);
                number->setVisible(true);
                number->SetHolderInfo(this, ballTag, follow);
                number->ReSetBehitNum(event.nParam2);
            } else if ((number = UI_BehitNum::create()) != nullptr) {
                number->setPosition(at);
                number->setVisible(true);
                number->SetHolderInfo(this, ballTag, follow);
                addChild(number, 16, tag);
                number->SetBehitNum(event.nParam2);
            }
            Ball* ball = getBallByTag(ballTag);
            // A number shown for an enemy that is already dead removes itself after 2 s.
            if (number != nullptr && ball != nullptr && ball->getType() == BALL_TYPE_ENEMY &&
                ball->isDead()) {
                number->SetSelfRemove(2.0f);
            }
            break;
        }
        case EVENT_GUIDE_STEP:
            onGuideStep(event.nParam1);
            break;
        case EVENT_GUIDE_SKIPPED:
            if (CorpsBall* hero = currentHero()) {
                hero->hideGuideAction(true);
            }
            break;
        default:
            break;
    }
    return 1;
}

void BattleScene::onGuideStep(int step)
{
    // A step that asks for the player's own hand takes the automatic battle away.
    if (step >= 1 && m_bAutoFight && BattleRow(TABLE_BEGINNERGUIDE, step).i(9) >= 1) {
        m_bAutoFight = false;
        if (m_pAutoCheckBox != nullptr) {
            m_pAutoCheckBox->setSelectedState(false);
        }
    }
    m_nGuideStep = step;
    if (isHeroLaunchStep(step)) {
        CorpsBall* hero = currentHero();
        BeginnerGuideLayer::AddGuideArrowForTarget(hero);
        // The arrow is added whatever the hero is, but the hero's guide action shows only when the
        // guide layer's own current step is also a launch step.
        if (hero != nullptr && isHeroLaunchStep(BeginnerGuideLayer::getCurStepId())) {
            hero->showGuideAction();
        }
    } else if (step == 12) {
        // At step 12, the guide stays while any hero's active skill countdown is 0; otherwise it
        // is removed.
        for (int tag = kTagFirstHero; tag <= 24; ++tag) {
            auto* hero = dynamic_cast<CorpsBall*>(getChildByTag(tag));
            if (hero != nullptr && hero->getActiveSkillCountDown() == 0) {
                return;  // a ready skill keeps the guide up to point at it
            }
        }
        BeginnerGuideLayer::RemoveBeginnerGuide();
    }
}

// ---- one-shot effects

void BattleScene::onAddParticleTimeLimit(const char* file, const b2Vec2& pos, float seconds,
                                         const char* caller, int line)
{
    engine::CCParticleSystemQuad* particle = battlefx::particle(file, caller, line);
    if (particle == nullptr) {
        return;
    }
    particle->setPosition(engine::CCPoint(pos.x, pos.y));
    // A negative duration, which in cocos2d means endless emission, is replaced by the time limit
    // so the system stops emitting.
    if (particle->getDuration() < 0) {
        particle->setDuration(seconds);
    }
    // Tags grow from kTagFirstParticle, and the counter goes back to 0 only once every tracked
    // particle is gone, so live tags stay distinct.
    const int tag = kTagFirstParticle + m_nParticleCount;
    addChild(particle, 11, tag);
    ++m_nParticleCount;
    m_lParticleTags.push_back(tag);
    // Each particle schedules a sweep after its time limit.
    scheduleOnce(schedule_selector(BattleScene::destoryParticalEffect), seconds);
}

// Drops tags whose particle is already gone and removes the particles that are no longer active.
// Still-emitting ones stay listed for a later sweep.
void BattleScene::destoryParticalEffect(float /*dt*/)
{
    for (auto it = m_lParticleTags.begin(); it != m_lParticleTags.end();) {
        engine::CCParticleSystem* particle =
            dynamic_cast<engine::CCParticleSystem*>(getChildByTag(*it));
        if (particle == nullptr) {
            it = m_lParticleTags.erase(it);
        } else if (!particle->isActive()) {
            particle->removeFromParentAndCleanup(true);
            it = m_lParticleTags.erase(it);
        } else {
            ++it;
        }
    }
    if (m_lParticleTags.empty()) {
        m_nParticleCount = 0;
    }
}

// A missing or empty armature name does nothing. Any given file is registered through
// addArmatureInfo, so it is unloaded in onExit.
void BattleScene::onAddArmatureOncePlay(const char* file, const char* armature, const b2Vec2& pos,
                                        const char* movement)
{
    if (armature == nullptr || armature[0] == '\0') {
        return;
    }
    if (file != nullptr && file[0] != '\0') {
        addArmatureInfo(file);
    }
    engine::extension::CCArmature* node = engine::extension::CCArmature::create(armature);
    if (node == nullptr) {
        SDK_Log("battle: armature %s is not loaded", armature);
        return;
    }
    // Movement events go to onOnceAnimMovement, as with the other one-shot effects in this file.
    node->getAnimation()->setMovementEventCallFunc(
        this, movementEvent_selector(BattleScene::onOnceAnimMovement));
    node->setPosition(engine::CCPoint(pos.x, pos.y));
    engine::CCNode* hud = getChildByTag(kTagHud);
    (hud != nullptr ? hud : this)->addChild(node, 11);
    // A named movement plays when given; otherwise the armature's first movement plays.
    if (movement != nullptr && movement[0] != '\0') {
        node->getAnimation()->play(movement, -1, -1, -1, 10000);
    } else {
        node->getAnimation()->playWithIndex(0);
    }
}
