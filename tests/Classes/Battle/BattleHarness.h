#ifndef TESTS_CLASSES_BATTLE_BATTLEHARNESS_H
#define TESTS_CLASSES_BATTLE_BATTLEHARNESS_H

// A battle on a fresh director: the off-screen GL context, stepped time at 1/60 s, a started
// game reading generated tables and configuration, and a battle layer whose team and enemy
// setup puts stub balls where a test asks. Every queued game event is recorded.
//
//     BattleHarness::SetUp builds the content; a test adds rows with Customise, calls
//     startBattle(stage) and steps frames with frame() or run(seconds).

#include <gtest/gtest.h>

#include <cstdlib>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "Classes/Battle/BattleScene.h"
#include "Classes/Battle/CorpsBall.h"
#include "Classes/Battle/EnemyBall.h"
#include "Classes/Battle/PhysicsAdapter.h"
#include "Classes/Game/EventHandler.h"
#include "Classes/Game/Game.h"
#include "Classes/table/TableDefine.h"
#include "Public/DataConfigs.h"
#include "engine/CCScheduler.h"
#include "engine/cocoa/CCSet.h"
#include "engine/layers_scenes_transitions_nodes/CCScene.h"
#include "engine/platform/linux/CCSettingsStore.h"
#include "engine/support/user_default/CCUserDefault.h"
#include "engine/touch_dispatcher/CCTouch.h"
#include "engine/touch_dispatcher/CCTouchDispatcher.h"
#include "tests/engine/base_nodes/EngineTestSupport.h"
#include "tests/support/tables/TreeFolder.h"

namespace battletest {

// A hero with a round dynamic body of the given radius in points.
class StubHero : public CorpsBall {
public:
    StubHero(BattleScene* battle, int heroIndex, const engine::CCPoint& at)
        : CorpsBall(battle, nullptr, heroIndex, 1, at)
    {
    }

    // Plain bodies: no damping by speed, so a test sets the speeds it means.
    void update(float dt) override { Ball::update(dt); }

    bool initBall() override
    {
        if (!Ball::initBall()) {
            return false;
        }
        b2CircleShape circle;
        circle.m_radius = 40.0f / battlephysics::kPointsPerMetre;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1;
        fixture.restitution = 0.7f;
        m_pBody->CreateFixture(&fixture);
        battlephysics::setSprite(m_pBody, this);
        return true;
    }

    void onCanOperate() override { ++turns; }
    int getActiveTriggerSkillAftMove() override { return triggerAfterMove; }

    int turns = 0;
    int triggerAfterMove = 0;
};

// An enemy with a static body that fires the skills a test gives it.
class StubEnemy : public EnemyBall {
public:
    StubEnemy(BattleScene* battle, int heroIndex, const engine::CCPoint& at, int hp)
        : EnemyBall(battle, heroIndex, 1, at)
    {
        setmaxhp(hp);
        m_nHp = hp;
    }

    bool initBall() override
    {
        if (!Ball::initBall()) {
            return false;
        }
        b2CircleShape circle;
        circle.m_radius = 40.0f / battlephysics::kPointsPerMetre;
        m_pBody->CreateFixture(&circle, 0);
        battlephysics::setSprite(m_pBody, this);
        return true;
    }

    void getCanUseSkills(std::list<int>& out) override { out = skills; }
    void SendEnemyActiveSkill(int skillId) override { fired.push_back(skillId); }

    std::list<int> skills;
    std::vector<int> fired;
};

// The battle layer with stub heroes and enemies in place of the team and enemy setup.
class TestBattle : public BattleScene {
public:
    static TestBattle* create(int stageId)
    {
        TestBattle* battle = new TestBattle(stageId);
        return engine::autoreleasedIf(battle, battle->init());
    }

    explicit TestBattle(int stageId) : m_nStage(stageId) {}

    // A test sets the count of launches since the boss came.
    using BattleScene::m_nBossRound;

    // Team slots with their hero ids, set before the map opens.
    std::map<int, int> heroSlots = {{0, 1001}};
    // Enemies of each step (from 1): hit points by index in the step.
    std::map<int, std::vector<int>> enemyHp = {{1, {100}}};
    int corpsSetups = 0;
    int enemySetups = 0;
    // The HP pool the team setup gives.
    int teamHp = 500;

    StubHero* hero(int slot) { return dynamic_cast<StubHero*>(getChildByTag(20 + slot)); }
    StubEnemy* enemy(int index) { return dynamic_cast<StubEnemy*>(getChildByTag(30 + index)); }

    void setState(BATTLE_STATE state) { BattleScene::setState(state); }

    void onStateStart() override
    {
        states.push_back(getNowBattleState());
        BattleScene::onStateStart();
    }

    // Every state entered, in order.
    std::vector<int> states;
    // The battle's own team and enemy setup in place of the stubs.
    bool realSetup = false;

protected:
    int currentStageId() override { return m_nStage; }
    bool isGuidedBattle() override { return guided; }

public:
    bool guided = false;

protected:
    void initCorps() override
    {
        ++corpsSetups;
        if (realSetup) {
            BattleScene::initCorps();
            return;
        }
        for (const auto& slot : heroSlots) {
            StubHero* ball =
                new StubHero(this, slot.second, engine::CCPoint(120.0f + 100 * slot.first, 300));
            if (ball->initBall()) {
                addChild(ball, 9, 20 + slot.first);
            }
            ball->release();
        }
        m_nMaxHP = teamHp;
        m_nHP = teamHp;
    }

    void initEnemys() override
    {
        ++enemySetups;
        if (realSetup) {
            BattleScene::initEnemys();
            return;
        }
        for (int index = 0; index < 9; ++index) {
            removeChildByTag(30 + index, true);
        }
        const auto& step = enemyHp[m_nNowStep];
        for (size_t index = 0; index < step.size(); ++index) {
            StubEnemy* ball =
                new StubEnemy(this, 1001, engine::CCPoint(100.0f + 60 * index, 700), step[index]);
            if (ball->initBall()) {
                addChild(ball, 5, 30 + static_cast<int>(index));
            }
            ball->release();
        }
    }

private:
    int m_nStage;
};

// Records every game event delivered, in order.
class EventRecorder : public EventHandler {
public:
    int HandlerEvent(EventDefine const& event) override
    {
        events.push_back(event);
        return 1;
    }
    int count(EVENT_INDEX_DEFINE index) const
    {
        int n = 0;
        for (const EventDefine& event : events) {
            n += event.index == index ? 1 : 0;
        }
        return n;
    }
    std::vector<EventDefine> events;
};

// Delivers the queued game events once per frame, as the game's update does, without the
// game's states, which would put their own scenes on screen.
class EventPump : public engine::CCObject {
public:
    void update(float dt) override { Game::sharedGame()->GetEventManager()->Update(dt); }
};

class BattleHarness : public engine_test::DirectorTest {
protected:
    static constexpr double kFrame = 1.0 / 60;
    static constexpr int kStage = 10101;

    void SetUp() override
    {
        ::setenv("HOME", (folder / "home").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        DirectorTest::SetUp();
        ASSERT_NE(testing_support::OffscreenGL::shared(), nullptr);
        ASSERT_TRUE(attachView(640, 960));
        tablefixture::TableTree tree = tablefixture::TableTree::Standard();
        // The columns the battle reads, typed as it reads them.
        tree.SetTable(TABLE_HERO, tablefixture::TableFile(
                                      tree.Table(TABLE_HERO).Path(),
                                      tablefixture::Columns{tree.Table(TABLE_HERO).ColumnCount(),
                                                            {1, 2, 3, 4, 5, 45, 99, 100},
                                                            {7, 19, 24, 26, 27, 28, 31}}
                                          .Words()));
        tree.Table(TABLE_HERO)
            .Row({{0, "1001"},
                  {1, "hero"},
                  {11, "3"},
                  {18, "60"},
                  {27, "10"},
                  {28, "0.5"},
                  {31, "2"},
                  {101, "2"}});
        tree.SetTable(
            TABLE_SKILLDATA,
            tablefixture::TableFile(tree.Table(TABLE_SKILLDATA).Path(),
                                    tablefixture::Columns{tree.Table(TABLE_SKILLDATA).ColumnCount(),
                                                          {1, 2, 3, 12, 13, 17, 19},
                                                          {30, 31, 32}}
                                        .Words()));
        tree.Table(TABLE_COPYSCENEITEM).Row({{0, std::to_string(kStage)}, {17, "1"}});
        tree.Config().Set("physics", "bFriction", "0.35");
        Customise(tree);
        folder.Write(tree);
        game = Game::sharedGame();
        ::testing::internal::CaptureStdout();
        game->Instance();
        ::testing::internal::GetCapturedStdout();
        director->getScheduler()->scheduleUpdateForTarget(&pump, 0, false);
        recorder.beginHandler();
        BattleScene::setNextBattleSeed(1);
    }

    void TearDown() override
    {
        recorder.endHandler();
        if (battle != nullptr && battle->getParent() != nullptr) {
            battle->removeFromParentAndCleanup(true);
        }
        if (scene != nullptr) {
            scene->release();
            scene = nullptr;
        }
        director->getScheduler()->unscheduleUpdateForTarget(&pump);
        director->getTouchDispatcher()->removeAllDelegates();
        game->shutdown();
        gUnloadAllTables();
        engine::CCUserDefault::purgeSharedUserDefault();
        engine::CCSettingsStore::purgeSharedStore();
        DirectorTest::TearDown();
    }

    // Lets a test add rows or settings before the game starts.
    virtual void Customise(tablefixture::TableTree& /*tree*/) {}
    // Lets a test shape the battle before its first frame.
    virtual void Prepare(TestBattle& /*battle*/) {}

    TestBattle* startBattle(int stageId = kStage)
    {
        battle = TestBattle::create(stageId);
        if (battle == nullptr) {
            return nullptr;
        }
        Prepare(*battle);
        scene = engine::CCScene::create();
        scene->retain();
        scene->addChild(battle);
        director->runWithScene(scene);
        frame(kFrame);  // the scene goes on screen; the battle's first frame is the next one
        return battle;
    }

    // Frames of 1/60 s until the given time has passed.
    void run(double seconds)
    {
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) {
            frame(kFrame);
        }
    }

    // Frames until the battle reaches the state, at most the given number; the states seen on
    // the way, each once, in order.
    std::vector<int> runUntil(BATTLE_STATE state, int maxFrames = 3000)
    {
        std::vector<int> seen;
        seen.push_back(battle->getNowBattleState());
        for (int i = 0; i < maxFrames && battle->getNowBattleState() != state; ++i) {
            frame(kFrame);
            if (battle->getNowBattleState() != seen.back()) {
                seen.push_back(battle->getNowBattleState());
            }
        }
        return seen;
    }

    // One finger through the director's touch dispatcher, in the scene's points (y upwards).
    void down(float x, float y) { touch(x, y, &engine::CCTouchDispatcher::touchesBegan); }
    void moveTo(float x, float y) { touch(x, y, &engine::CCTouchDispatcher::touchesMoved); }
    void up(float x, float y) { touch(x, y, &engine::CCTouchDispatcher::touchesEnded); }

    void touch(float x, float y,
               void (engine::CCTouchDispatcher::*phase)(engine::CCSet*, engine::CCEvent*))
    {
        finger.setTouchInfo(0, x, director->getWinSize().height - y);
        engine::CCSet touches;
        touches.addObject(&finger);
        (director->getTouchDispatcher()->*phase)(&touches, nullptr);
        touches.removeAllObjects();
    }

    tablefixture::TreeFolder folder;
    engine::CCTouch finger;
    Game* game = nullptr;
    engine::CCScene* scene = nullptr;
    TestBattle* battle = nullptr;
    EventRecorder recorder;
    EventPump pump;
};

}  // namespace battletest

#endif
