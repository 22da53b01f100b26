/*
 * Battles are started from the fixture's tables through RealBattleTest, advanced with frame, run
 * and runUntil, and then checked for how heroes, enemies, slowing zones, pickups and the team's HP
 * pool are set up. Heroes and enemies are reached through hero(slot) and enemy(i); zones and
 * pickups are reached by child tags, with zones starting at 10021 and pickups at 10010.
 * ManyZonesTest and TwoWavesTest override CustomiseMore to add their own stage, and their tests
 * pass that stage's id to startBattle. Other tests also call the scene's query methods directly
 * and check the balls they return.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "Classes/Battle/AdditionalBall.h"
#include "Classes/Battle/DecelerationBall.h"
#include "Classes/Battle/SpecialWall.h"
#include "tests/Classes/Battle/RealBattle.h"

using namespace battletest;

class TeamSetupTest : public RealBattleTest {};

TEST_F(TeamSetupTest, TheStagesTeamAndFirstStepStandOnTheFieldFromTheTables)
{
    // Must be set before startBattle; it is the extra 100 in the pool, so the total is 3 × 1025 +
    // 100 = 3175.
    addHP = 100;
    ASSERT_NE(startBattle(), nullptr);
    untilEnemiesStand();
    // The heroes start 120 apart along x, and y must fall in [300, 380).
    const float startX[3] = {140, 260, 380};
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        CorpsBall* ball = hero(slot);
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->getheroindex(), team[slot]);
        EXPECT_EQ(ball->getlevel(), 2);
        EXPECT_EQ(ball->getenhancedHP(), 5);
        EXPECT_FLOAT_EQ(ball->getenhancedSpeed(), 10);
        EXPECT_FLOAT_EQ(ball->getPositionX(), startX[slot]);
        EXPECT_GE(ball->getPositionY(), 300);
        EXPECT_LT(ball->getPositionY(), 380);
        EXPECT_EQ(ball->getActiveSkillID(), 601);
    }
    // The team has only three members, so the fourth slot is empty.
    EXPECT_EQ(hero(3), nullptr);
    // Each member: trunc(1000 + 10 x 2 + 0.0001 + 5); the team choice adds 100.
    EXPECT_EQ(battle->m_nMaxHP, 3 * 1025 + 100);
    EXPECT_EQ(battle->m_nHP, battle->m_nMaxHP);

    // Rows in ascending id: row 12 first.
    ASSERT_NE(enemy(0), nullptr);
    ASSERT_NE(enemy(1), nullptr);
    EXPECT_EQ(enemy(0)->getenemyserialnum(), 12);
    EXPECT_EQ(enemy(0)->getheroindex(), 3001);
    EXPECT_EQ(enemy(1)->getenemyserialnum(), 57);
    EXPECT_EQ(enemy(0)->gethp(), 500);
    EXPECT_FLOAT_EQ(enemy(0)->getPositionX(), 200);
    EXPECT_EQ(enemy(2), nullptr);
    // Row 12 carries the slowing zone, bound both ways.
    auto* zone = dynamic_cast<DecelerationBall*>(battle->getChildByTag(10021));
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->getbindenemytag(), 30);
    EXPECT_EQ(enemy(0)->getDecelerationBallTag(), 10021);
    EXPECT_EQ(enemy(1)->getDecelerationBallTag(), -1);
    EXPECT_FLOAT_EQ(zone->getradius(), 135);
    EXPECT_FLOAT_EQ(zone->getspeedrate(), 0.5f);
    // The zone's fixture is a Box2D sensor, so balls pass through it and only report contact.
    EXPECT_TRUE(zone->getBody()->GetFixtureList()->IsSensor());
}

// A hero's HP bonus is the server's and may lie anywhere in 32 bits: the team's pool stops at the
// nearer end rather than wrapping round to the other sign.
TEST_F(TeamSetupTest, HpBonusesAtTheEndsOfTheirRangeFillThePoolToTheNearerEnd)
{
    struct Case {
        const char* name;
        int bonus;
        int pool;
    };
    const std::vector<Case> cases = {
        {"the lowest bonuses", INT_MIN, INT_MIN},
        {"the highest bonuses", INT_MAX, INT_MAX},
    };
    // One battle serves both cases: initCorpsHP is called again on it for each case, and each call
    // must replace the pool with that case's value.
    ASSERT_NE(startBattle(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<int, HeroDynamicData> members;
        for (size_t slot = 0; slot < team.size(); ++slot) {
            HeroDynamicData record = heroRecord(team[slot], 2, static_cast<int>(slot));
            // Every member gets the same extreme bonus, so the sum would overflow 32 bits. Three
            // bonuses of INT_MAX must give INT_MAX, and three of INT_MIN must give INT_MIN.
            record.m_nHpBonus = c.bonus;
            members[static_cast<int>(slot)] = record;
        }
        battle->initCorpsHP(members);
        EXPECT_EQ(battle->m_nMaxHP, c.pool);
        EXPECT_EQ(battle->m_nHP, c.pool);
    }
}

TEST_F(TeamSetupTest, AnEnemyDyingTakesItsSlowingZoneWithIt)
{
    ASSERT_NE(startBattle(), nullptr);
    untilEnemiesStand();
    ASSERT_NE(battle->getChildByTag(10021), nullptr);
    // One frame after the HP reaches 0, the zone must already be gone, while the enemy itself is
    // expected to stay for up to 1.1 s.
    enemy(0)->sethp(0);
    frame(kFrame);
    EXPECT_EQ(battle->getChildByTag(10021), nullptr);
    run(1.1);
    EXPECT_EQ(enemy(0), nullptr);
    // enemy(1) still finds the survivor after the first enemy is removed, so the second slot is
    // not shifted down.
    EXPECT_NE(enemy(1), nullptr);
}

TEST_F(TeamSetupTest, ABossEnteringTakesTheCarriedDamageButKeepsAtLeastOneHitPoint)
{
    ASSERT_NE(startBattle(), nullptr);
    frame(kFrame);
    struct Case {
        const char* name;
        int carried;
        int hp;
    };
    const std::vector<Case> cases = {{"all but one", 499, 1},
                                     {"all but two", 498, 2},
                                     {"more than all", 900, 1},
                                     {"nothing carried", 0, 500}};
    // Each case adds a new boss under its own tag, starting at 35, so bosses from earlier cases do
    // not share a tag.
    int tag = 35;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyBall* boss =
            EnemyBall::create(battle, 3001, 1, engine::CCPoint(300, 700), 1, "shapes/enemy.plist");
        ASSERT_NE(boss, nullptr);
        battle->addChild(boss, 5, tag++);
        boss->setBossFlag(2);
        battle->setBossBattleHpPre(c.carried);
        // Carried damage is subtracted from the boss's 500 HP and floored at 1: 500 − 499 = 1, 500
        // − 498 = 2, 500 − 900 gives 1, and 0 leaves 500. The carried value must be reset to 0
        // after each boss enters.
        battle->onBossEnter(boss);
        EXPECT_EQ(boss->gethp(), c.hp);
        EXPECT_EQ(battle->getBossBattleHpPre(), 0);
    }
}

class ManyZonesTest : public RealBattleTest {
protected:
    static constexpr int kCrowdedStage = 10103;
    // The six enemies stand 90 apart, from x 80 to x 530, and every row sets the field at index 19
    // to 1. Under the test below, each of them ends up with a zone tag.
    void CustomiseMore(tablefixture::TableTree& tree) override
    {
        tree.Table(TABLE_COPYSCENEITEM).Row({{0, std::to_string(kCrowdedStage)}, {17, "1"}});
        for (int i = 0; i < 6; ++i) {
            tree.Table(TABLE_COPYSCENEENEMY)
                .Row({{0, std::to_string(100 + i)},
                      {1, std::to_string(kCrowdedStage)},
                      {2, "0"},
                      {3, "3001"},
                      {4, "1"},
                      {6, std::to_string(80 + 90 * i)},
                      {7, "800"},
                      {8, "1"},
                      {9, "shapes/enemy.plist"},
                      {19, "1"}});
        }
    }
};

TEST_F(ManyZonesTest, TheSixthSlowingZoneTakesTheFirstZoneTagAgain)
{
    ASSERT_NE(startBattle(kCrowdedStage), nullptr);
    untilEnemiesStand();
    // Only five zone tags, 10021 to 10025, are used in turn; the sixth enemy gets 10021 again.
    const int expected[6] = {10021, 10022, 10023, 10024, 10025, 10021};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(enemy(i), nullptr);
        EXPECT_EQ(enemy(i)->getDecelerationBallTag(), expected[i]);
    }
}

class TwoWavesTest : public RealBattleTest {
protected:
    static constexpr int kTwoStepStage = 10104;
    // Step 0 holds one enemy and step 1 holds two, so clearing the single first-wave enemy should
    // bring in both second-wave enemies.
    void CustomiseMore(tablefixture::TableTree& tree) override
    {
        tree.Table(TABLE_COPYSCENEITEM).Row({{0, std::to_string(kTwoStepStage)}, {17, "2"}});
        const struct {
            int row, step, unit, x;
        } rows[] = {{80, 0, 3001, 320}, {81, 1, 3002, 150}, {82, 1, 3001, 450}};
        for (const auto& row : rows) {
            tree.Table(TABLE_COPYSCENEENEMY)
                .Row({{0, std::to_string(row.row)},
                      {1, std::to_string(kTwoStepStage)},
                      {2, std::to_string(row.step)},
                      {3, std::to_string(row.unit)},
                      {4, "1"},
                      {6, std::to_string(row.x)},
                      {7, "750"},
                      {8, "1"},
                      {9, "shapes/enemy.plist"}});
        }
    }
};

TEST_F(TwoWavesTest, ClearingTheFirstWaveBringsTheSecondWavesEnemiesOnTheField)
{
    ASSERT_NE(startBattle(kTwoStepStage), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE);
    ASSERT_NE(enemy(0), nullptr);
    EXPECT_EQ(enemy(0)->getenemyserialnum(), 80);
    EXPECT_EQ(enemy(1), nullptr);
    enemy(0)->sethp(0);
    // runUntil returns the states it passed, and the whole sequence must match exactly between the
    // kill and the next ready state.
    const std::vector<int> seen = runUntil(BATTLE_STATE_CORPS_READY);
    EXPECT_EQ(seen, (std::vector<int>{7, 16, 17, 18, 5, 4, 6}));
    EXPECT_EQ(battle->m_nNowStep, 2);
    ASSERT_NE(enemy(0), nullptr);
    ASSERT_NE(enemy(1), nullptr);
    EXPECT_EQ(enemy(0)->getenemyserialnum(), 81);
    EXPECT_EQ(enemy(1)->getenemyserialnum(), 82);
    EXPECT_NE(hero(0), nullptr);  // the team stays for the whole battle
}

TEST_F(TeamSetupTest, TheQueriesFindTheWeakestTheNearestAndTheOnesInReach)
{
    ASSERT_NE(startBattle(), nullptr);
    untilEnemiesStand();
    // Both enemies get equal HP first, so the lowest-HP pick falls to the lower tag. Lowering the
    // second enemy to 200 then makes it the pick.
    enemy(0)->sethp(300);
    enemy(1)->sethp(300);
    EXPECT_EQ(battle->getRadomEenemy(true), enemy(0));  // equal hit points: the lower tag
    enemy(1)->sethp(200);
    EXPECT_EQ(battle->getRadomEenemy(true), enemy(1));
    EXPECT_TRUE(battle->haveAliveEnemy());

    // Nearest to a point by the second enemy, unless a boss stands anywhere.
    EXPECT_FLOAT_EQ(battle->getNearEenemy(engine::CCPoint(440, 650)).x, 450);
    enemy(0)->setBossFlag(1);
    EXPECT_FLOAT_EQ(battle->getNearEenemy(engine::CCPoint(440, 650)).x, 200);

    std::vector<Ball*> inReach;
    // The radius of 100 around (200, 600) takes in only the first enemy.
    battle->getBallsByPos(engine::CCPoint(200, 600), 100, true, inReach);
    ASSERT_EQ(inReach.size(), 1u);
    EXPECT_EQ(inReach[0], enemy(0));

    hero(0)->setPosition(engine::CCPoint(100, 800));
    hero(1)->setPosition(engine::CCPoint(300, 250));
    hero(2)->setPosition(engine::CCPoint(500, 500));
    // Both points start at (7, 7), so the checks prove each one is overwritten: top takes the hero
    // with the greatest y, 800, and bottom the one with the least, 250.
    engine::CCPoint top(7, 7);
    engine::CCPoint bottom(7, 7);
    battle->getTopAndBottomCorpsPosition(top, bottom);
    EXPECT_FLOAT_EQ(top.x, 100);
    EXPECT_FLOAT_EQ(top.y, 800);
    EXPECT_FLOAT_EQ(bottom.x, 300);
    EXPECT_FLOAT_EQ(bottom.y, 250);

    std::list<CorpsBall*> heroes;
    battle->getAllCorpsList(heroes, false);
    EXPECT_EQ(heroes.size(), 3u);

    enemy(0)->sethp(0);
    enemy(1)->sethp(0);
    EXPECT_FALSE(battle->haveAliveEnemy());
}

TEST_F(TeamSetupTest, WithoutEnemiesTheAutomaticAimGoesToARandomPointNearTheOrigin)
{
    ASSERT_NE(startBattle(), nullptr);
    frame(kFrame);
    for (int i = 0; i < 20; ++i) {
        const engine::CCPoint aim = battle->getNearEenemy(engine::CCPoint(300, 300));
        // With no enemies on the field, the aim is a random point on the diagonal, with both
        // coordinates equal and lying in [-50, 50). It is sampled 20 times.
        EXPECT_FLOAT_EQ(aim.x, aim.y);
        EXPECT_GE(aim.x, -50);
        EXPECT_LT(aim.x, 50);
    }
}

TEST_F(TeamSetupTest, PickupsTakeTheFirstFreeTagAndTheFirstAgainWhenAllAreTaken)
{
    ASSERT_NE(startBattle(), nullptr);
    frame(kFrame);
    // Ten pickups take tags 10010 to 10019 in order.
    for (int i = 0; i < 10; ++i) {
        AdditionalBall* pickup = battle->createAdditionalBall(701);
        ASSERT_NE(pickup, nullptr);
        EXPECT_EQ(pickup->getTag(), 10010 + i);
    }
    EXPECT_EQ(battle->getAdditionalBallSize(), 10);
    battle->getChildByTag(10013)->removeFromParentAndCleanup(true);
    // The freed tag 10013 is reused first. With all ten taken again, the next pickup gets 10010,
    // so two pickups then share that tag.
    EXPECT_EQ(battle->createAdditionalBall(701)->getTag(), 10013);
    EXPECT_EQ(battle->createAdditionalBall(701)->getTag(), 10010);
}
