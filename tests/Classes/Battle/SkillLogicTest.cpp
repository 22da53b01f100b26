/*
 * Checks how skill logics turn attacks into damage, against values worked out by hand, plus the
 * element wheel. CustomiseMore adds attacker rows 4001 to 4009, target rows 5001 to 5012 and three
 * skill rows; unit and heroUnit build an enemy or a hero from those rows on the running battle.
 * damageDealt measures one hit as the HP lost across onCalcTarget. BattleScene::m_mAddNature is
 * static, so each case clears it before setting a bonus and TearDown clears it again, keeping one
 * test's bonus out of the next.
 */
#include <gtest/gtest.h>

#include <climits>

#include "Classes/Battle/SkillLogic.h"
#include "tests/Classes/Battle/RealBattle.h"

using namespace battletest;

namespace {

// A unit row for the damage table: nature, attack base and growth, the kind it yields to
// (column 14), its own kind (column 17) and its anger chance.
std::map<int, std::string> unitRow(int id, int nature, const char* base, const char* growth,
                                   int yieldsTo, int kind, int anger = 0)
{
    // Units built from these rows start with 100000 HP, the figure the overflow cases and the ring
    // test compare against. An anger chance of 100 makes the first hit turn an enemy angry.
    return {{0, std::to_string(id)},
            {1, "unit"},
            {7, "100"},
            {13, std::to_string(nature)},
            {14, std::to_string(yieldsTo)},
            {17, std::to_string(kind)},
            {22, std::to_string(anger)},
            {23, "100000"},
            {25, base},
            {26, growth},
            {19, "1"},
            {21, "40"},
            {101, "3"}};
}

}  // namespace

class SkillLogicTest : public RealBattleTest {
protected:
    void CustomiseMore(tablefixture::TableTree& tree) override
    {
        // The kind columns drive the counter cases: a target yielding to kind 2 is countered by
        // these attackers, and a target of kind 1 counters them.
        tablefixture::TableFile& heroes = tree.Table(TABLE_HERO);
        // Attackers: kind 2, yielding to kind 1.
        heroes.Row(unitRow(4001, 1, "100", "0", 1, 2))
            .Row(unitRow(4002, 4, "100", "0", 1, 2))
            .Row(unitRow(4003, 5, "100", "0", 1, 2))
            .Row(unitRow(4004, 1, "37", "3.3", 1, 2))
            .Row(unitRow(4005, 1, "93", "1.7", 1, 2))
            .Row(unitRow(4006, 0, "100", "0", 1, 2, 100))
            .Row(unitRow(4007, 1, "47", "2.9", 1, 2, 100))
            .Row(unitRow(4008, 1, "1", "0", 1, 2))
            .Row(unitRow(4009, 0, "60", "4.5", 1, 2));
        // Targets: kind 8 yielding to kind 7 is no match for the attackers.
        heroes.Row(unitRow(5001, 3, "0", "0", 7, 8))
            .Row(unitRow(5002, 2, "0", "0", 7, 8))
            .Row(unitRow(5003, 0, "0", "0", 2, 8))
            .Row(unitRow(5004, 0, "0", "0", 7, 1))
            .Row(unitRow(5005, 0, "0", "0", 2, 1))
            .Row(unitRow(5006, 0, "0", "0", 7, 8))
            .Row(unitRow(5007, 2, "0", "0", 7, 1))
            .Row(unitRow(5008, 3, "0", "0", 2, 8))
            .Row(unitRow(5009, 5, "0", "0", 7, 8))
            .Row(unitRow(5010, 4, "0", "0", 7, 8))
            .Row(unitRow(5011, 3, "0", "0", 7, 1))
            .Row(unitRow(5012, 2, "0", "0", 2, 8));
        // Skill 801 has a flat power of 50; 802 and 803 grow with level as described at the
        // friend-skill test.
        tree.Table(TABLE_SKILLDATA)
            .Row({{0, "801"}, {29, "1"}, {30, "50"}, {31, "0"}, {32, "0"}})
            .Row({{0, "802"}, {29, "1"}, {30, "20"}, {31, "2.5"}, {32, "0.5"}})
            .Row({{0, "803"}, {29, "2"}, {30, "10"}, {31, "1.5"}, {32, "0.75"}});
    }

    void TearDown() override
    {
        // Cleared before the base TearDown so the static bonus table is empty whatever happened in
        // the test.
        BattleScene::m_mAddNature.clear();
        RealBattleTest::TearDown();
    }

    EnemyBall* unit(int id, int level = 1)
    {
        // Every unit made here gets tag 36, the same for each call.
        EnemyBall* ball = EnemyBall::create(battle, id, level, engine::CCPoint(320, 600), 1,
                                            "shapes/enemy.plist");
        if (ball != nullptr) {
            ball->setTag(36);
        }
        return ball;
    }

    CorpsBall* heroUnit(int id, int level)
    {
        HeroDynamicData record = heroRecord(id, level, 9);
        return CorpsBall::create(battle, &record, id, level, engine::CCPoint(320, 400));
    }

    static int damageDealt(SkillLogic& logic, Ball* target, bool keyHarm)
    {
        // The hit point passed is the target's own position; keyHarm selects the weak-point path.
        const int before = target->gethp();
        logic.onCalcTarget(target, target->getPosition(), keyHarm);
        return before - target->gethp();
    }
};

// Expected damages worked out by hand from the rules, each float step rounded to single
// precision, each conversion toward zero.
TEST_F(SkillLogicTest, TheBaseDamageFollowsTheGoldenTable)
{
    ASSERT_NE(startBattle(), nullptr);
    frame(kFrame);
    struct Case {
        const char* name;
        int attacker;
        bool heroAttacker;
        int level;
        int enhancedAttack;
        float natureBonus;  // 0: no bonus table
        int attackBonus;
        bool keyHarm;
        int target;
        int expected;
    };
    // The two adjustments add rather than multiply: 100 × (1 + 0.2 + 0.2) = 140 and 100 × (1 − 0.2
    // − 0.2) = 60. Growth example: 37 + 3.3 × 7 + 5 comes to 65, and 65 × 1.2 = 78, or 65 × 0.6 =
    // 39 with both factors down. Below one: 1 × 0.6 falls to 0.
    const std::vector<Case> cases = {
        {"fire on earth", 4001, true, 1, 0, 0, 0, false, 5001, 120},
        {"fire on water", 4001, true, 1, 0, 0, 0, false, 5002, 80},
        {"counter up", 4001, true, 1, 0, 0, 0, false, 5003, 120},
        {"counter down", 4001, true, 1, 0, 0, 0, false, 5004, 80},
        {"both counters: the first wins", 4001, true, 1, 0, 0, 0, false, 5005, 120},
        {"restrained and countered", 4001, true, 1, 0, 0, 0, false, 5007, 60},
        {"restraining and countering", 4001, true, 1, 0, 0, 0, false, 5008, 140},
        {"light on dark", 4002, true, 1, 0, 0, 0, false, 5009, 120},
        {"dark on light", 4003, true, 1, 0, 0, 0, false, 5010, 120},
        {"growth and enhancement", 4004, true, 7, 5, 0, 0, false, 5001, 78},
        {"growth, both factors down", 4004, true, 7, 5, 0, 0, false, 5007, 39},
        {"weak point after the bonuses", 4001, true, 1, 0, 10.5f, 7, true, 5006, 175},
        {"weak point with both factors", 4005, true, 9, 3, 2.25f, 4, true, 5011, 175},
        {"angry enemy", 4006, false, 1, 0, 0, 0, false, 5006, 120},
        {"angry enemy, odd attack", 4007, false, 3, 0, 0, 0, false, 5012, 66},
        {"below one is nothing", 4008, true, 1, 0, 0, 0, false, 5007, 0},
        // The enhancement is the server's and may lie anywhere in 32 bits: the hit stops at the
        // nearer end rather than turning into its opposite; the highest takes all 100000 HP.
        {"the lowest enhancement", 4001, true, 1, INT_MIN, 0, 0, false, 5001, 0},
        {"the highest enhancement", 4001, true, 1, INT_MAX, 0, 0, false, 5001, 100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleScene::m_mAddNature.clear();
        if (c.natureBonus != 0) {
            // Keyed by 1, the nature of attackers 4001 and 4005, the only ones given a bonus.
            BattleScene::m_mAddNature[1] = c.natureBonus;
        }
        Ball* attacker = nullptr;
        if (c.heroAttacker) {
            CorpsBall* hero = heroUnit(c.attacker, c.level);
            ASSERT_NE(hero, nullptr);
            hero->setenhancedATK(c.enhancedAttack);
            // The attack bonus is applied once, before the hit is measured.
            hero->onAddAttackOnce(c.attackBonus);
            attacker = hero;
        } else {
            EnemyBall* enemy = unit(c.attacker, c.level);
            ASSERT_NE(enemy, nullptr);
            // Angry enemies hit 1.2 times as hard: 100 becomes 120 against the neutral target
            // 5006.
            enemy->onBeHit(0, 0, enemy->getPosition());  // anger chance 100
            ASSERT_TRUE(enemy->getAngry());
            attacker = enemy;
        }
        EnemyBall* target = unit(c.target);
        ASSERT_NE(target, nullptr);
        // A fresh serial for each case, so no two logics share one.
        CommonSkillLogic logic(SkillTrigger::GetSkillSerialID(), 1, attacker);
        EXPECT_EQ(damageDealt(logic, target, c.keyHarm), c.expected);
    }
}

TEST_F(SkillLogicTest, FriendSkillDamageUsesTheSkillsNatureAndPower)
{
    ASSERT_NE(startBattle(), nullptr);
    frame(kFrame);
    CorpsBall* hero = heroUnit(4001, 1);
    ASSERT_NE(hero, nullptr);
    EnemyBall* enemy = unit(4009, 4);
    ASSERT_NE(enemy, nullptr);
    // The case list below expects the same damage whether or not this enhancement is set.
    enemy->setenhancedATK(99);  // an enemy's friend skill ignores enhancement
    struct Case {
        const char* name;
        Ball* owner;
        int skill;
        int level;
        float natureBonus;
        int target;
        int expected;
    };
    // The levels are the server's: a power of 20 + 2.5 x level (10 + 1.5 x level for the enemy)
    // past int's range reads as the nearer end, so the hit takes all or nothing.
    EnemyBall* topEnemy = unit(4009, INT_MAX);
    ASSERT_NE(topEnemy, nullptr);
    const std::vector<Case> cases = {
        {"power only", hero, 801, 1, 0, 5009, 50},
        {"hero with level 3 and a nature bonus", hero, 802, 3, 10, 5001, 93},
        {"enemy at its own level", enemy, 803, 1, 0, 5001, 62},
        {"a hero's skill at the top level of the range", hero, 802, INT_MAX, 0, 5001, 100000},
        {"a hero's skill at the bottom level of the range", hero, 802, INT_MIN, 0, 5001, 0},
        {"an enemy at the top level of the range", topEnemy, 803, 1, 0, 5001, 100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleScene::m_mAddNature.clear();
        if (c.natureBonus != 0) {
            BattleScene::m_mAddNature[1] = c.natureBonus;
        }
        // The skill's level is set after construction and decides the power.
        FriendshipSkillLogic logic(SkillTrigger::GetSkillSerialID(), c.skill, c.owner);
        logic.setSkillLevel(c.level);
        EXPECT_EQ(damageDealt(logic, unit(c.target), false), c.expected);
    }
    FriendshipSkillLogic logic(SkillTrigger::GetSkillSerialID(), 801, enemy);
    CorpsBall* shielded = heroUnit(2001, 1);
    shielded->onBeginInvincible(1);
    // An invincible hero loses nothing even from a skill with a flat power of 50.
    EXPECT_EQ(damageDealt(logic, shielded, false), 0);
}

// A super skill adds half the hero's attack (37 + 3.3 x level, the level the server's) for the
// turn: past int's range the attack reads as the nearer end, and so does the half of it.
TEST_F(SkillLogicTest, ASuperSkillsAttackBuffAtLevelsPastIntsRangeStopsAtHalfTheNearerEnd)
{
    ASSERT_NE(startBattle(), nullptr);
    frame(kFrame);
    struct Case {
        const char* name;
        int level;
        float bonus;
    };
    // 37 + 3.3 × INT_MAX is pinned at INT_MAX, and half of it is 1073741824 as a float; INT_MIN
    // halves to exactly -1073741824.
    const std::vector<Case> cases = {
        {"the top level of the range", INT_MAX, 1073741824.0f},
        {"the bottom level of the range", INT_MIN, -1073741824.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CorpsBall* hero = heroUnit(4004, c.level);
        ASSERT_NE(hero, nullptr);
        hero->onAddSuperAttackSkillBuff(0.5f);
        EXPECT_FLOAT_EQ(hero->getAttackBonus(), c.bonus);
    }
}

TEST_F(SkillLogicTest, AHeroHitReportsItsDamageToTheBattleThroughTheEventQueue)
{
    ASSERT_NE(startBattle(), nullptr);
    untilEnemiesStand();
    // One common skill against enemy 0 leaves one logic, of type 0.
    hero(0)->SendCommonSkill(2, enemy(0), false);
    ASSERT_EQ(hero(0)->getSkillLogics().size(), 1u);
    EXPECT_EQ(hero(0)->getSkillLogics().begin()->second->getType(), 0);
    frame(kFrame);
    int reported = -1;
    // The last damage event naming tag 30 is kept, and it must equal the HP the enemy lost from
    // its starting 500.
    for (const EventDefine& event : recorder.events) {
        if (event.index == EVENT_BATTLE_DAMAGE && event.nParam1 == 30) {
            reported = event.nParam2;
        }
    }
    EXPECT_EQ(reported, 500 - enemy(0)->gethp());
    EXPECT_GT(reported, 0);
    EXPECT_EQ(battle->m_nEnemyHitCount, 1);
    // Ending the battle state clears every skill logic the hero held.
    hero(0)->OnBattleStateEnd(false);
    EXPECT_TRUE(hero(0)->getSkillLogics().empty());
}

TEST_F(SkillLogicTest, TheSuperBombHitsOnlyBetweenItsLinesAndTheRingHitsEachOnceUpTo350)
{
    ASSERT_NE(startBattle(), nullptr);
    untilEnemiesStand();
    // The first bomb's band runs from 600 to 700 and the enemy stands exactly on its upper line.
    hero(0)->SendSuperBombSkill(0, engine::CCPoint(0, 700), engine::CCPoint(0, 600));
    EXPECT_EQ(enemy(0)->gethp(), 500);  // exactly on the upper line
    // A band from 699 to 701 puts both enemies strictly inside it.
    hero(1)->SendSuperBombSkill(0, engine::CCPoint(0, 701), engine::CCPoint(0, 699));
    EXPECT_EQ(enemy(0)->gethp(), 0);
    EXPECT_EQ(enemy(1)->gethp(), 0);

    // A fresh step: enemy 0 at 200 points from the hero, another beyond 350.
    CorpsBall* caster = hero(2);
    // The caster is 200 points from the near enemy and 380 from the far one.
    caster->setPosition(engine::CCPoint(320, 500));
    EnemyBall* near = unit(5006);
    near->setPosition(engine::CCPoint(320, 700));
    battle->addChild(near, 5, 37);
    EnemyBall* far = unit(5006);
    far->setPosition(engine::CCPoint(320, 880));
    battle->addChild(far, 5, 38);
    caster->SendSuperAffactOtherSkill(0);
    auto* ring = dynamic_cast<SuperAffactOtherSkillLogic*>(
        caster->getSkilllogicBySerial(caster->getnowSuperSkillSerial()));
    ASSERT_NE(ring, nullptr);
    // The ring is started by hand after the skill is sent.
    ring->onBeginCalc();
    const int nearBefore = near->gethp();
    run(2.0);
    EXPECT_LT(near->gethp(), nearBefore);
    const int nearAfter = near->gethp();
    EXPECT_EQ(far->gethp(), 100000);
    // The ring stops itself once it passes 350 points, so elapsed time stops growing well before
    // the 2 s run ends.
    EXPECT_LE(ring->getElapsed(), 0.72f);  // stopped once the ring passed 350 points
    run(0.5);
    // No second hit: a unit already struck is not struck again.
    EXPECT_EQ(near->gethp(), nearAfter);
}

TEST_F(SkillLogicTest, AWallSkillsPointRunsAlongThreeSidesOfTheField)
{
    struct Case {
        const char* name;
        int random;
        engine::CCPoint expected;
    };
    // Zero lands at (24, 900) and 2147483647 at (616, 400); the middle cases pin one point on the
    // top and one on the right side.
    const std::vector<Case> cases = {
        {"zero", 0, {24, 900}},
        {"along the top", 858993459, {150, 930}},
        {"down the right side", 1431655750, {616, 900}},
        {"the largest", 2147483647, {616, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::CCPoint at = FriendshipSkillLogic::wallPointFor(c.random);
        EXPECT_NEAR(at.x, c.expected.x, 0.01);
        EXPECT_NEAR(at.y, c.expected.y, 0.01);
    }
}

TEST(ElementWheelTest, EachNatureRestrainsOneAndIsRestrainedByOneExceptLightAndDark)
{
    // Rows: attacker 0..6; columns: target 0..6; 0 restrains, 1 restrained, 2 none.
    const int expected[7][7] = {
        {2, 2, 2, 2, 2, 2, 2}, {2, 2, 1, 0, 2, 2, 2}, {2, 0, 2, 1, 2, 2, 2}, {2, 1, 0, 2, 2, 2, 2},
        {2, 2, 2, 2, 2, 0, 2}, {2, 2, 2, 2, 0, 2, 2}, {2, 2, 2, 2, 2, 2, 2},
    };
    for (int a = 0; a < 7; ++a) {
        for (int b = 0; b < 7; ++b) {
            SCOPED_TRACE(std::to_string(a) + " on " + std::to_string(b));
            EXPECT_EQ(SkillLogic::IsNatureRestrict(a, b), expected[a][b]);
        }
    }
}
