/*
 * Drives BabelShowSim, which matches four heroes against four enemies slot by slot, through the
 * call order its battles need: beginFirstBattle, firstBattleTick until it returns true,
 * endFirstBattle, then, only when hasSecondBattle holds, recover, secondBattleTick until true and
 * endSecondBattle, with runToEnd playing the whole show in one call. Each test fixes the scores
 * and checks the tick counts, the totals RT, RE, ST and SE, and the fractions each side ends with.
 * The later tests feed zero scores, short or long enemy lists, and scores and fractions at the
 * ends of their ranges, and require the show to finish with figures in bounds.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "Classes/UI/Babel/BabelShowSim.h"

namespace {

using Fighter = BabelShowSim::Fighter;

// Each score becomes a Fighter {id, score, 1.0f} at full fraction, with ids counting up from
// firstId, so Side({...four scores...}, 11) yields ids 11 to 14, the ids the survivor lists below
// are checked against.
std::vector<Fighter> Side(std::vector<int> scores, int firstId)
{
    std::vector<Fighter> side;
    for (int score : scores) {
        side.push_back({firstId++, score, 1.0f});
    }
    return side;
}

TEST(BabelShowSimTest, StrongHeroesWinEveryDuelAtTheTickLimit)
{
    BabelShowSim sim(Side({1024, 1024, 1024, 1024}, 1), Side({512, 512, 512, 512}, 11));
    sim.beginFirstBattle();
    EXPECT_EQ(sim.biggestDuel(), 256);
    EXPECT_EQ(sim.firstStep(), 6);
    // The empty loop ticks until firstBattleTick reports the battle over; firstTicks then gives
    // the count, 40 here.
    while (!sim.firstBattleTick()) {
    }
    EXPECT_EQ(sim.firstTicks(), 40);
    // Each enemy is left with 32 of its 512 when the tick limit ends the battle, so its fraction
    // is 32 / 512 = 0.0625.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(sim.enemy(i).fraction, 32.0f / 512) << "32 left at the limit";
    }
    sim.endFirstBattle();
    EXPECT_FALSE(sim.hasSecondBattle());
    EXPECT_TRUE(sim.won());
    EXPECT_EQ(sim.RT(), 3008);
    for (float fraction : sim.heroResultFractions()) {
        EXPECT_FLOAT_EQ(fraction, 0.734375f);
    }
    EXPECT_EQ(sim.enemyFractions(), std::vector<float>(4, 0.0f));
}

TEST(BabelShowSimTest, TheSurvivorsRecoverAndWinTheSecondBattle)
{
    // The heroes are stronger in slots 0 and 1 and the enemies in slots 2 and 3, so each side
    // keeps two survivors: heroes 1 and 2 and enemies 13 and 14.
    BabelShowSim sim(Side({1024, 1024, 256, 256}, 1), Side({256, 256, 1024, 1024}, 11));
    sim.beginFirstBattle();
    while (!sim.firstBattleTick()) {
    }
    sim.endFirstBattle();
    EXPECT_EQ(sim.RT(), 1916);
    EXPECT_EQ(sim.RE(), 1936);
    ASSERT_TRUE(sim.hasSecondBattle());
    EXPECT_EQ(sim.heroSurvivors(), (std::vector<int>{1, 2}));
    EXPECT_EQ(sim.enemySurvivors(), (std::vector<int>{13, 14}));
    // recover is only called once endFirstBattle has run and hasSecondBattle holds; here it lifts
    // RT from 1916 to 2106 before the second battle.
    sim.recover();
    EXPECT_EQ(sim.RT(), 2106);
    EXPECT_EQ(sim.secondStep(), 101);
    while (!sim.secondBattleTick()) {
    }
    EXPECT_EQ(sim.secondTicks(), 20);
    sim.endSecondBattle();
    EXPECT_EQ(sim.RT(), 170);
    EXPECT_EQ(sim.RE(), 0);
    EXPECT_EQ(sim.wonBarPercent(), 8);
    EXPECT_TRUE(sim.won());
    for (float fraction : sim.heroResultFractions()) {
        EXPECT_FLOAT_EQ(fraction, 0.06640625f);
    }
}

TEST(BabelShowSimTest, ALostSecondBattleSharesTheEnemiesLossAmongThoseStanding)
{
    // The same heroes as the test before, but with enemies of 2048 in slots 2 and 3; runToEnd
    // plays both battles, and only the two enemies still standing get a non-zero fraction.
    BabelShowSim sim(Side({1024, 1024, 256, 256}, 1), Side({256, 256, 2048, 2048}, 11));
    sim.runToEnd();
    EXPECT_FALSE(sim.won());
    const std::vector<float> expected = {0.0f, 0.0f, 0.7353515625f, 0.7353515625f};
    ASSERT_EQ(sim.enemyFractions().size(), 4u);
    for (int j = 0; j < 4; ++j) {
        EXPECT_FLOAT_EQ(sim.enemyFractions()[j], expected[j]) << j;
    }
    EXPECT_EQ(sim.heroResultFractions(), std::vector<float>(4, 0.0f));
}

TEST(BabelShowSimTest, EvenDuelsFallTogetherAndLose)
{
    BabelShowSim sim(Side({512, 512, 512, 512}, 1), Side({512, 512, 512, 512}, 11));
    sim.beginFirstBattle();
    EXPECT_EQ(sim.biggestDuel(), 512);
    EXPECT_EQ(sim.firstStep(), 13);
    // The ticks are counted here so that the falls can be pinned to tick 39 and not 38, with the
    // first battle ending on tick 40.
    int ticks = 0;
    bool over = false;
    while (!over) {
        over = sim.firstBattleTick();
        ++ticks;
        if (ticks == 38) {
            EXPECT_FALSE(sim.heroFellLastTick(0));
        }
        if (ticks == 39) {
            EXPECT_TRUE(sim.heroFellLastTick(0));
            EXPECT_TRUE(sim.enemyFellLastTick(0));
            EXPECT_FLOAT_EQ(sim.hero(0).fraction, 5.0f / 512);
        }
    }
    EXPECT_EQ(ticks, 40);
    sim.endFirstBattle();
    EXPECT_EQ(sim.RT(), 0);
    EXPECT_EQ(sim.RE(), 0);
    EXPECT_FALSE(sim.hasSecondBattle());
    EXPECT_FALSE(sim.won());
}

TEST(BabelShowSimTest, ASecondBattleTiedAtZeroGoesToTheTowerSideByTen)
{
    // Duels decided before the first tick leave one survivor a side of one score, each with 900
    // once the tower hero has recovered.
    BabelShowSim sim({{1, 819, 1.0f}, {2, 819, 0.0f}, {3, 1, 0.0f}, {4, 1, 0.0f}},
                     {{11, 1, 0.0f}, {12, 819, 1.1f}, {13, 1, 0.0f}, {14, 1, 0.0f}});
    sim.beginFirstBattle();
    // One tick is enough to end the first battle here, so the first call already returns true.
    EXPECT_TRUE(sim.firstBattleTick());
    sim.endFirstBattle();
    ASSERT_TRUE(sim.hasSecondBattle());
    sim.recover();
    EXPECT_EQ(sim.RT(), 900);
    EXPECT_EQ(sim.RE(), 900);
    // Equal ST and SE make the second battle a tie; the win and the ten-point gap between RT and
    // RE are checked once it ends.
    EXPECT_EQ(sim.ST(), sim.SE());
    while (!sim.secondBattleTick()) {
    }
    sim.endSecondBattle();
    EXPECT_TRUE(sim.won());
    EXPECT_EQ(sim.RT() - sim.RE(), 10);
}

TEST(BabelShowSimTest, ZeroScoresAndShortFloorsRunToTheEnd)
{
    // Two checks in one test: zero scores facing each other in two slots, and enemy lists of three
    // and five, which still give enemyFractions four entries.
    BabelShowSim zero(Side({0, 100, 100, 100}, 1), Side({100, 0, 100, 100}, 11));
    zero.runToEnd();
    BabelShowSim three(Side({100, 100, 100, 100}, 1), Side({100, 100, 100}, 11));
    three.runToEnd();
    EXPECT_EQ(three.enemy(3).fraction, 0.0f) << "the missing enemy stands in as fallen";
    EXPECT_EQ(three.enemyFractions().size(), 4u);
    BabelShowSim five(Side({100, 100, 100, 100}, 1), Side({100, 100, 100, 100, 100}, 11));
    five.runToEnd();
    EXPECT_EQ(five.enemyFractions().size(), 4u);
}

// Scores at either end of int's range and fractions the server sends past any sense (huge,
// infinite, not a number) play the whole show in a bounded number of ticks, its figures within
// int's range and its results numbers.
TEST(BabelShowSimTest, FiguresAtTheEndsOfTheRangePlayTheShowToItsEnd)
{
    const float huge = 1e30f;
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<Fighter> heroes;
        std::vector<Fighter> enemies;
    };
    const Case cases[] = {
        {"scores at INT_MAX", Side({INT_MAX, INT_MAX, INT_MAX, INT_MAX}, 1),
         Side({INT_MAX, INT_MAX, INT_MAX, INT_MAX}, 11)},
        {"scores at INT_MIN", Side({INT_MIN, INT_MIN, INT_MIN, INT_MIN}, 1),
         Side({INT_MIN, INT_MIN, INT_MIN, INT_MIN}, 11)},
        {"survivors of both sides at INT_MAX",
         {{1, INT_MAX, 1.0f}, {2, INT_MAX, 1.0f}, {3, 100, 0.001f}, {4, 100, 0.001f}},
         {{11, 100, 0.001f}, {12, 100, 0.001f}, {13, INT_MAX, 1.0f}, {14, INT_MAX, 1.0f}}},
        {"heroes' fractions past sense",
         {{1, 100, huge}, {2, 100, inf}, {3, 100, nan}, {4, 100, -huge}},
         Side({100, 200, 300, 400}, 11)},
        {"enemies' fractions past sense",
         Side({100, 200, 300, 400}, 1),
         {{11, 100, huge}, {12, 100, -inf}, {13, 100, nan}, {14, INT_MAX, huge}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BabelShowSim sim(c.heroes, c.enemies);
        sim.runToEnd();
        // Whatever the input, the first battle stays within kFirstBattleTicks, the second within
        // 100 ticks, every total is at least zero and no result fraction is NaN.
        EXPECT_LE(sim.firstTicks(), BabelShowSim::kFirstBattleTicks);
        EXPECT_LE(sim.secondTicks(), 100);
        EXPECT_GE(sim.RT(), 0);
        EXPECT_GE(sim.RE(), 0);
        EXPECT_GE(sim.ST(), 0);
        EXPECT_GE(sim.SE(), 0);
        for (float fraction : sim.heroResultFractions()) {
            EXPECT_FALSE(std::isnan(fraction));
        }
        for (float fraction : sim.enemyFractions()) {
            EXPECT_FALSE(std::isnan(fraction));
        }
    }
}

}  // namespace
