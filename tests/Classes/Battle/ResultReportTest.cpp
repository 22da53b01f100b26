/*
 * Checks how a finished battle reports its result to the server. The fixture adds a stage with one
 * weak enemy, replaces the game's network manager with one over an in-memory connection, and
 * stores stage data whose battle key report() repeats. Each test drives a battle to its result and
 * compares what sent() drains against packet 28 as built by report(). The tests check that a win
 * reports only after a wait, a loss at a touch and a give-up at once, each a single time, and that
 * a given seed replays to the same bytes.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Classes/data/CopySceneData.h"
#include "Classes/network/NetWorkManager.h"
#include "base/PacketFactoryManager.h"
#include "tests/Classes/Battle/RealBattle.h"
#include "tests/peer/MemoryConnection.h"
#include "tests/peer/PeerFrames.h"

using namespace battletest;

class ResultReportTest : public RealBattleTest {
protected:
    static constexpr int kOneEnemyStage = 10105;

    // Row 3004 is written whole rather than through the base fixture's hero defaults, and enemy
    // row 90 has no boss or zone columns.
    void CustomiseMore(tablefixture::TableTree& tree) override
    {
        tree.Table(TABLE_COPYSCENEITEM).Row({{0, std::to_string(kOneEnemyStage)}, {17, "1"}});
        tree.Table(TABLE_HERO)
            .Row({{0, "3004"},
                  {1, "weak"},
                  {7, "100"},
                  {13, "3"},
                  {23, "60"},
                  {24, "0"},
                  {101, "1"}});
        tree.Table(TABLE_COPYSCENEENEMY)
            .Row({{0, "90"},
                  {1, std::to_string(kOneEnemyStage)},
                  {2, "0"},
                  {3, "3004"},
                  {4, "1"},
                  {6, "320"},
                  {7, "600"},
                  {8, "1"},
                  {9, "shapes/enemy.plist"}});
    }

    void Prepare(TestBattle& battle) override
    {
        // Base Prepare runs first so the team is stored before the auto-fight flag and the network
        // are set.
        RealBattleTest::Prepare(battle);
        battle.m_bAutoFight = autoFight;
        // A network of the test's own in place of the game's socket, which nothing connected.
        auto* network = new NetWorkManager();
        connection = new testpeer::MemoryConnection(PacketFactoryManager::GetInstancePtr());
        network->Instance(connection, director->getScheduler());
        game->AdoptNetworkManager(network);
        COPYSCENE_DATA stage;
        stage.m_nStageId = kOneEnemyStage;
        // Must match the string report() appends, or every byte comparison fails.
        std::strcpy(stage.m_szBattleKey, "key-77");
        game->GetDataCenter()->getCopysceneData()->setCopysceneData(stage);
    }

    // What the game has written to the server so far.
    std::string sent()
    {
        // Flushes queued packets before reading, then clears them, so each call returns only the
        // bytes written since the previous call and an empty string means nothing new.
        connection->ProcessOutput();
        std::string bytes = connection->sent;
        connection->sent.clear();
        return bytes;
    }

    static std::string report(int result, int step, int bossRounds)
    {
        using testpeer::Int32Bytes;
        // For example, report(1, 1, -1) packs 1, 1, -1, -1 and 0 as five 32-bit numbers followed
        // by the key, all framed as packet 28.
        return testpeer::RawFrame(28, Int32Bytes(result) + Int32Bytes(step) +
                                          Int32Bytes(bossRounds) + Int32Bytes(-1) + Int32Bytes(0) +
                                          testpeer::StringBytes("key-77"));
    }

    testpeer::MemoryConnection* connection = nullptr;
    bool autoFight = true;
};

TEST_F(ResultReportTest, AnAutomaticBattleWonIsReportedOnceAfterItsShows)
{
    ASSERT_NE(startBattle(kOneEnemyStage), nullptr);
    const std::vector<int> seen = runUntil(BATTLE_STATE_CALC_RESULE, 6000);
    ASSERT_EQ(battle->getNowBattleState(), BATTLE_STATE_CALC_RESULE);
    EXPECT_TRUE(battle->m_bWin);
    EXPECT_EQ(game->GetDataCenter()->getCopysceneData()->getBattleResult(), BATTLE_RESULT_WIN);
    EXPECT_EQ(sent(), "");  // the victory shows first
    // The report appears only after this full 20.1-second wait.
    run(6.0 + 14.0 + 0.1);
    EXPECT_EQ(sent(), report(1, 1, -1));
    down(320, 600);  // a touch on the emptied layer changes nothing
    run(1.0);
    EXPECT_EQ(sent(), "");
    EXPECT_EQ(battle->getChildrenCount(), 0u);
}

TEST_F(ResultReportTest, ABattleReplayedFromItsSeedPlaysAndReportsTheSameToTheByte)
{
    // What an automatic battle from a seed does: the states it passes, where the team stands
    // and what it has left when the result comes, and the report it sends.
    auto play = [this](uint32_t seed) {
        // Tears down the previous battle first so startBattle builds a fresh one.
        if (battle != nullptr) {
            battle->removeFromParentAndCleanup(true);
            scene->release();
            scene = nullptr;
        }
        BattleScene::setNextBattleSeed(seed);
        std::string trace;
        if (startBattle(kOneEnemyStage) == nullptr) {
            return trace;
        }
        EXPECT_EQ(battle->getBattleSeed(), seed);
        for (int state : runUntil(BATTLE_STATE_CALC_RESULE, 6000)) {
            trace += std::to_string(state) + " ";
        }
        for (int slot = 0; slot < 3; ++slot) {
            // std::to_string prints six decimals, so positions must agree to that precision for
            // the traces to match.
            const b2Vec2 at = hero(slot)->getBody()->GetPosition();
            trace += std::to_string(at.x) + "," + std::to_string(at.y) + " ";
        }
        trace += std::to_string(battle->m_nHP) + " ";
        run(6.0 + 14.0 + 0.1);
        return trace + sent();
    };
    const std::string first = play(20240607);
    ASSERT_NE(first.find(report(1, 1, -1)), std::string::npos) << first;
    // The same seed twice must give the same states, positions, HP and sent bytes.
    EXPECT_EQ(play(20240607), first);

    // Without a seed given, every battle takes a fresh one.
    battle->removeFromParentAndCleanup(true);
    scene->release();
    scene = nullptr;
    // These two battles get no seed from setNextBattleSeed, and the test expects each to draw a
    // different one.
    ASSERT_NE(startBattle(kOneEnemyStage), nullptr);
    const uint32_t fresh = battle->getBattleSeed();
    battle->removeFromParentAndCleanup(true);
    scene->release();
    scene = nullptr;
    ASSERT_NE(startBattle(kOneEnemyStage), nullptr);
    EXPECT_NE(battle->getBattleSeed(), fresh);
}

TEST_F(ResultReportTest, ALostBattleEndsAtATouchAndIsReportedOnce)
{
    autoFight = false;
    ASSERT_NE(startBattle(kOneEnemyStage), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE);
    // Zero HP followed by the check forces the lost state without any fighting.
    battle->m_nHP = 0;
    battle->CheckStateWhenRemoveEnemy();
    ASSERT_EQ(battle->getNowBattleState(), BATTLE_STATE_CALC_RESULE);
    EXPECT_FALSE(battle->m_bWin);
    run(1.0);
    EXPECT_EQ(sent(), "");
    down(320, 600);
    // A loss reports with result 2 at the first touch rather than after a delay.
    EXPECT_EQ(sent(), report(2, 1, -1));
    down(320, 600);
    run(61.0);  // the defeat's time-out was cancelled with the layer
    EXPECT_EQ(sent(), "");
}

TEST_F(ResultReportTest, GivingUpReportsAtOnceWithTheStepThisBattleReached)
{
    autoFight = false;
    ASSERT_NE(startBattle(kOneEnemyStage), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE);
    // A battle settled before left its step in the stage data.
    game->GetDataCenter()->getCopysceneData()->setBattleResult(BATTLE_RESULT_WIN, 3);
    battle->onGiveUpBattle();
    // The step reported is 1, from this battle, not the 3 planted in the stage data.
    EXPECT_EQ(sent(), report(3, 1, -1));
    battle->onGiveUpBattle();
    EXPECT_EQ(sent(), "");
}
