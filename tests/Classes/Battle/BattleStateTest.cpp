/*
 * Walks the battle's state machine through BattleHarness. The fixture's untilAiming runs frames
 * until the turn's hero may be launched, and launchAndRest ends aiming and then runs frames, at
 * most 3000, while the battle stays in the battling state. The tests check the recorded state
 * sequence of a whole stage, the lengths of the timed states, when a launch ends, the enemies'
 * skill turn, the order of hero turns, the win and loss check, and a story shown before the
 * enemies. StoryStateTest adds a story row for the first step of the stage.
 */
#include <gtest/gtest.h>

#include "tests/Classes/Battle/BattleHarness.h"

using namespace battletest;

class BattleStateTest : public BattleHarness {
protected:
    // Frames until the hero of the turn may be launched.
    void untilAiming() { runUntil(BATTLE_STATE_CORPS_CAN_OPERATE); }

    // Launches and lets the balls rest until the launch ends.
    void launchAndRest()
    {
        // Ends aiming by hand, as a launch would, which moves the battle into the battling state.
        battle->StateEnd_CorpsCanOperate();
        // The 3000-frame cap keeps a launch that never settles from hanging the test.
        for (int i = 0; i < 3000 && battle->getNowBattleState() == BATTLE_STATE_CORPS_BATTLING;
             ++i) {
            frame(kFrame);
        }
    }
};

TEST_F(BattleStateTest, AOneStepStageWithoutStoryRunsFromTheMapToTheResult)
{
    ASSERT_NE(startBattle(), nullptr);
    untilAiming();
    launchAndRest();
    untilAiming();
    battle->enemy(0)->sethp(0);
    launchAndRest();
    // battle->states lists every state entered, in order. The first launch returns to aiming, and
    // the second, after the enemy's hp is set to 0, leads on to the result with a win.
    EXPECT_EQ(battle->states, (std::vector<int>{3, 5, 4, 6, 7, 11, 6, 7, 11, 19}));
    EXPECT_TRUE(battle->m_bWin);
    // The corps and the enemies are each set up once over the whole run.
    EXPECT_EQ(battle->corpsSetups, 1);
    EXPECT_EQ(battle->enemySetups, 1);
}

TEST_F(BattleStateTest, TheTimedStatesLastTheirOwnTimes)
{
    ASSERT_NE(startBattle(), nullptr);
    frame(kFrame);
    ASSERT_EQ(battle->getNowBattleState(), BATTLE_STATE_OPEN_MAP);
    struct Case {
        const char* name;
        double seconds;
        BATTLE_STATE next;
    };
    // Each state must end after its own time, to within one and a half frames: 5 s, 1 s, 0.6 s and
    // 0.5 s.
    const std::vector<Case> cases = {
        {"map opening", 5.0, BATTLE_STATE_ENEMY_ENTER},
        {"enemies entering", 1.0, BATTLE_STATE_OPEN_MAP_BORDER},
        {"border", 0.6, BATTLE_STATE_CORPS_READY},
        {"ready", 0.5, BATTLE_STATE_CORPS_CAN_OPERATE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int frames = 0;
        // The 1000-frame cap keeps a stuck state from looping forever.
        while (frames < 1000 && battle->getNowBattleState() != c.next) {
            frame(kFrame);
            ++frames;
        }
        EXPECT_EQ(battle->getNowBattleState(), c.next);
        EXPECT_NEAR(frames * kFrame, c.seconds, 1.5 * kFrame);
    }
}

TEST_F(BattleStateTest, TheLaunchEndsInTheThirtyFirstStillFrameAndMovementRestartsTheCount)
{
    ASSERT_NE(startBattle(), nullptr);
    untilAiming();
    battle->StateEnd_CorpsCanOperate();
    ASSERT_EQ(battle->getNowBattleState(), BATTLE_STATE_CORPS_BATTLING);
    // 20 still frames pass, then one frame of movement resets m_nStillFrames to 0.
    for (int i = 0; i < 20; ++i) {
        frame(kFrame);
    }
    StubHero* hero = battle->hero(0);
    hero->getBody()->SetLinearVelocity(b2Vec2(0.5f, 0));
    frame(kFrame);
    EXPECT_EQ(battle->m_nStillFrames, 0);
    hero->getBody()->SetLinearVelocity(b2Vec2(0, 0));
    // 30 still frames after the reset keep the battle in the battling state, and the 31st ends it.
    for (int i = 0; i < 30; ++i) {
        frame(kFrame);
    }
    EXPECT_EQ(battle->getNowBattleState(), BATTLE_STATE_CORPS_BATTLING);
    frame(kFrame);
    EXPECT_NE(battle->getNowBattleState(), BATTLE_STATE_CORPS_BATTLING);
}

TEST_F(BattleStateTest, TheEnemiesFireTheirQueuedSkillsEveryPointThreeSecondsThenTheTurnGoesOn)
{
    ASSERT_NE(startBattle(), nullptr);
    untilAiming();
    StubEnemy* enemy = battle->enemy(0);
    ASSERT_NE(enemy, nullptr);
    // The skills are set before the launch. Clearing them after ENEMY_READY shows that the battle
    // already holds its own copy to fire.
    enemy->skills = {7, 8, 9};
    launchAndRest();
    ASSERT_EQ(battle->getNowBattleState(), BATTLE_STATE_ENEMY_READY);
    enemy->skills.clear();
    run(1.0);
    ASSERT_EQ(battle->getNowBattleState(), BATTLE_STATE_ENEMY_BATTLING);
    EXPECT_TRUE(battle->m_bEnemyTurn);
    // The times add up from the start of enemy battling: nothing fires by 0.25 s, then one skill
    // at 0.35 s, two at 0.65 s and three at 0.95 s, each 0.3 s apart.
    const std::vector<std::pair<double, size_t>> fired = {{0.25, 0}, {0.1, 1}, {0.3, 2}, {0.3, 3}};
    for (const auto& step : fired) {
        run(step.first);
        EXPECT_EQ(enemy->fired.size(), step.second);
    }
    EXPECT_EQ(enemy->fired, (std::vector<int>{7, 8, 9}));
    // The turn lasts about 3.4 s: the battle is still in enemy battling at 3.3 s and back in
    // CORPS_READY by 3.45 s.
    run(3.4 - 0.95 - 0.1);
    EXPECT_EQ(battle->getNowBattleState(), BATTLE_STATE_ENEMY_BATTLING);
    run(0.15);
    EXPECT_EQ(battle->getNowBattleState(), BATTLE_STATE_CORPS_READY);
}

TEST_F(BattleStateTest, AnEnemyGoneBeforeItsTurnIsDroppedWithItsSkills)
{
    ASSERT_NE(startBattle(), nullptr);
    frame(kFrame);
    battle->m_mEnemySkills[31] = {5, 6};
    battle->m_mEnemySkills[33] = {};
    battle->enemyHp[1] = {10, 10};
    battle->m_mEnemySkills[30] = {4};
    run(5.1);  // the enemies enter: tags 30 and 31
    // The map is replaced wholesale. Tag 32 has no enemy and tag 31 has no skills, so the two
    // sends fire only tag 30's skill 4, drop the other entries, and leave the map empty.
    battle->m_mEnemySkills = {{30, {4}}, {32, {5, 6}}, {31, {}}};
    battle->EnemySendSkill(0);
    battle->EnemySendSkill(0);
    EXPECT_EQ(battle->enemy(0)->fired, (std::vector<int>{4}));
    EXPECT_TRUE(battle->m_mEnemySkills.empty());
}

TEST_F(BattleStateTest, HeroesTakeTurnsInTagOrderSkippingEmptySlots)
{
    struct Case {
        const char* name;
        std::map<int, int> slots;
        std::vector<int> turns;
    };
    // Each slot gives tag 20 plus the slot, so slots 0, 1 and 3 give 20, 21 and 23. Turns wrap
    // back to the first hero after the last, and a single hero keeps every turn.
    const std::vector<Case> cases = {
        {"three heroes", {{0, 1001}, {1, 1001}, {3, 1001}}, {20, 21, 23, 20, 21}},
        {"one hero at 23", {{3, 1001}}, {23, 23, 23}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBattle* fight = TestBattle::create(kStage);
        ASSERT_NE(fight, nullptr);
        fight->heroSlots = c.slots;
        fight->setState(BATTLE_STATE_OPEN_MAP);
        std::vector<int> turns;
        for (size_t i = 0; i < c.turns.size(); ++i) {
            fight->goNextOperateHeroTag();
            turns.push_back(fight->getNowOperateHeroTag());
        }
        EXPECT_EQ(turns, c.turns);
        fight->removeAllChildrenWithCleanup(true);
    }
    TestBattle* empty = TestBattle::create(kStage);
    empty->goNextOperateHeroTag();
    // With no heroes, the tag is -1.
    EXPECT_EQ(empty->getNowOperateHeroTag(), -1);
}

TEST_F(BattleStateTest, AnEmptyTeamPoolLosesEvenWhenEveryEnemyIsDead)
{
    ASSERT_NE(startBattle(), nullptr);
    untilAiming();
    struct Case {
        const char* name;
        int hp;
        int enemyHp;
        int steps;
        int outcome;
        bool win;
    };
    // An empty pool gives outcome 1 and no win, whether or not the enemies live. With a live pool,
    // a living enemy gives 0, a cleared step with more to come gives 2, and a cleared last step
    // gives 3 with a win.
    const std::vector<Case> cases = {
        {"pool empty, enemies dead", 0, 0, 1, 1, false},
        {"pool empty, enemy alive", 0, 10, 1, 1, false},
        {"enemy alive", 50, 10, 1, 0, false},
        {"step cleared, more follow", 50, 0, 2, 2, false},
        {"last step cleared", 50, 0, 1, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // m_bWin is reset for each case, since only the last case sets it.
        battle->m_bWin = false;
        battle->m_nHP = c.hp;
        battle->enemy(0)->sethp(c.enemyHp);
        battle->m_nTotalSteps = c.steps;
        EXPECT_EQ(battle->checkOneStepFinish(), c.outcome);
        EXPECT_EQ(battle->m_bWin, c.win);
    }
}

TEST_F(BattleStateTest, AClearedStepLeadsThroughTheBorderAndRecoveryToTheNextEnemies)
{
    ASSERT_NE(startBattle(), nullptr);
    // Step 2's enemy gets 80 hp.
    battle->enemyHp[2] = {80};
    untilAiming();
    battle->m_nTotalSteps = 2;
    battle->m_nHP = 100;
    battle->enemy(0)->sethp(0);
    launchAndRest();
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE);
    // After the cleared step, the recorded states pass through three states that a one-step stage
    // never reaches, then repeat the opening sequence up to aiming.
    EXPECT_EQ(battle->states, (std::vector<int>{3, 5, 4, 6, 7, 11, 16, 17, 18, 5, 4, 6, 7}));
    EXPECT_EQ(battle->m_nNowStep, 2);
    EXPECT_EQ(battle->m_nHP, 350);  // half the maximum back
    EXPECT_EQ(battle->enemy(0)->gethp(), 80);
}

class StoryStateTest : public BattleStateTest {
protected:
    void Customise(tablefixture::TableTree& tree) override
    {
        // A story row for this stage's first step.
        tree.Table(TABLE_STORY).Row({{0, "1"}, {1, std::to_string(kStage)}, {2, "1"}, {3, "1"}});
    }
};

TEST_F(StoryStateTest, AStoryOfTheFirstStepShowsBeforeTheEnemiesAndItsCloseLetsThemIn)
{
    ASSERT_NE(startBattle(), nullptr);
    // Up to 400 frames are allowed for reaching the story state.
    runUntil(BATTLE_STATE_STORY, 400);
    ASSERT_EQ(battle->getNowBattleState(), BATTLE_STATE_STORY);
    frame(kFrame);
    ASSERT_EQ(recorder.count(EVENT_SHOW_STORY), 1);
    for (const EventDefine& event : recorder.events) {
        if (event.index == EVENT_SHOW_STORY) {
            EXPECT_EQ(event.nParam1, kStage);
            EXPECT_EQ(event.nParam2, 1);
        }
    }
    EXPECT_TRUE(battle->m_bStoryShowing);
    // Ten seconds later the story still holds the state, so only closing it moves on.
    run(10);
    EXPECT_EQ(battle->getNowBattleState(), BATTLE_STATE_STORY);
    battle->storyUIClose(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(battle->getNowBattleState(), BATTLE_STATE_STORY) << "only a touch's beginning";
    battle->storyUIClose(nullptr, engine::ui::TOUCH_EVENT_BEGAN);
    EXPECT_FALSE(battle->m_bStoryShowing);
    EXPECT_EQ(battle->getNowBattleState(), BATTLE_STATE_ENEMY_ENTER);
}
