/*
 * Checks the hero formulas and table lookups against hand-worked numbers. These cover battle
 * score, level and skill costs, feeding one hero with others, destiny chains, hero-list and
 * daily-quest sort orders, and the integer helpers that clamp or test figures at the ends of int's
 * range. The fixture adds hero, level and awakening rows before each test loads the tables, then
 * calls the global functions and compares their results with sums traced in the comments. Several
 * tests also change fields of the GameConfig singleton to see how they weigh the score.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "Public/Packets/PlayerInfo.h"
#include "tests/Public/rules/RulesFixture.h"

using rulestest::MakeHero;
using rulestest::RulesTest;

namespace {

// Hero ids used below: 2xxxx targets, 3xxxx and 4xxxx materials.
const int kTarget = 20001;
// Has the same nature (column 13 = 1) as the target, so feeding counts it one and a half times.
const int kSameNature = 30001;
// A different nature (2), so feeding counts its worth once.
const int kOtherNature = 40001;

class HeroFormulasTest : public RulesTest {
protected:
    // Hero levels 1 to 5: 100 experience to the next level (column 1), star-rank-3 heroes need
    // 100 per level (column 3), star-rank-1 heroes 50 (column 1 again), skills cost level x 7.
    void AddLevels()
    {
        // Every level needs 100 experience, so the experience gathered up to level n is 100×(n-1).
        // A level-2 material is therefore worth 100 plus its column 79.
        for (int level = 1; level <= 5; ++level) {
            Table(TABLE_HEROLEVELCONFIG)
                .Row({{0, std::to_string(level)},
                      {1, "100"},
                      {3, "100"},
                      {15, std::to_string(level * 7)}});
        }
    }

    // Target: star rank 3, nature 1, maximum level 5, growth cap 50, awakening group 7 whose
    // level-0 row caps HP at 1000, attack at 1000 and speed at 10.
    void AddFeedingHeroes()
    {
        AddLevels();
        // Column 9 is the growth cap, 11 the star rank, 13 the nature, 18 the maximum level and
        // 101 the awakening group.
        AddHero(kTarget, {{9, "50"}, {11, "3"}, {13, "1"}, {18, "5"}, {101, "7"}});
        AddHero(kSameNature, {{13, "1"}, {79, "10"}});
        AddHero(kOtherNature, {{13, "2"}, {79, "10"}});
        AddHero(kOtherNature + 1, {{13, "2"}, {77, "1"}});  // gives bonuses, not growth
        AddHero(kOtherNature + 2, {{13, "2"}, {78, "1"}});  // gives growth, not bonuses
        AddHero(kTarget + 1, {{13, "2"}});                  // the target's kind
        AddHero(kTarget + 5, {{13, "2"}});
        // The awakening key 70 is group 7 × 10 + level 0, the row a target at awakening level 0
        // uses for its caps.
        Table(TABLE_AWAKE).Row({{0, "70"}, {4, "1000"}, {5, "1000"}, {6, "10"}});
    }
};

TEST_F(HeroFormulasTest, GoldBuyingFollowsTheLinearRule)
{
    // Both values follow from the player level and the day's purchase number passed in.
    EXPECT_EQ(8286, gGetHandOfMidas(1, 1));
    EXPECT_EQ(10813, gGetHandOfMidas(10, 3));
}

TEST_F(HeroFormulasTest, WorkedBattleScoreExample)
{
    AddHero(kTarget, {{23, "100"}, {24, "10"}, {25, "20"}, {26, "2"}, {27, "5"}, {28, "0.5"}});
    Load();
    // HP 100 + 10×1 + 0.0001, attack 20 + 2 + 0.0001 and speed 5 + 0.5 + 0.0001 add up to
    // 137.5003, which rounds to 138.
    EXPECT_EQ(138, gGetHeroBattleScore(MakeHero(1, kTarget, 1)));
}

TEST_F(HeroFormulasTest, BattleScoreWeighsBonusesSkillsAndRates)
{
    AddHero(kTarget, {{23, "100"}, {24, "10"}, {25, "20"}, {26, "2"}, {27, "5"}, {28, "0.5"}});
    Table(TABLE_SKILLDATA).Row({{0, "7"}, {5, "3"}});
    Table(TABLE_ACTIVESKILLDATA).Row({{0, "9"}, {5, "2"}});
    Load();
    GameConfig& config = *GameConfig::GetInstancePtr();
    // The friend skill weight is set to 0.5 so that the friend skill term below is 3×2×40×0.5.
    config.m_fScoreFriendSkillRate = 0.5f;
    config.m_fScoreSpeedRate = 100.0f;  // the score weighs speed with the physics speed rate

    HeroDynamicData hero = MakeHero(1, kTarget, 1);
    hero.m_nHpBonus = 10;
    // 110.0001 + 10 + 22.0001 + 5.5001 = 147.5003
    EXPECT_EQ(148, gGetHeroBattleScore(hero));

    hero.m_anSkillId[0] = 7;  // friend skill: quality 3 x level 2 x 40 x 0.5 = 120
    hero.m_aucSkillLevel[0] = 2;
    hero.m_anSkillId[3] = 9;  // active skill: level 1 x 40 x (2 x 0.25 + 0.75) = 50
    hero.m_aucSkillLevel[3] = 1;
    hero.m_anSkillId[6] = 9;  // slots 6 and 7 do not count
    hero.m_aucSkillLevel[6] = 5;
    hero.m_anSkillId[1] = 404;  // a skill without a row adds nothing
    hero.m_aucSkillLevel[1] = 5;
    // 147.5003 plus 120 for the friend skill and 50 for the active skill is 317.5003, which rounds
    // to 318. The skills in slots 6 and 1 add nothing.
    EXPECT_EQ(318, gGetHeroBattleScore(hero));

    config.m_fSpeedRate = 3.0f;  // speed 5.5001 x 3
    // Raising the speed rate from the value in effect to 3 adds 11, which is 5.5001 × 2 more
    // speed, giving 329.
    EXPECT_EQ(329, gGetHeroBattleScore(hero));
}

// A friend skill's quality is the table's, anywhere in 32 bits: its points past int's range
// raise the score to its top instead of wrapping.
TEST_F(HeroFormulasTest, BattleScoreOfASkillQualityPastIntsRangeReadsAsTheTop)
{
    AddHero(kTarget, {{23, "100"}, {24, "10"}, {25, "20"}, {26, "2"}, {27, "5"}, {28, "0.5"}});
    Table(TABLE_SKILLDATA).Row({{0, "7"}, {5, std::to_string(INT_MAX)}});
    Load();
    HeroDynamicData hero = MakeHero(1, kTarget, 1);
    hero.m_anSkillId[0] = 7;
    hero.m_aucSkillLevel[0] = 255;
    // Quality INT_MAX × level 255 × 40 lies far past int's range, so the score comes out as
    // INT_MAX.
    EXPECT_EQ(gGetHeroBattleScore(hero), INT_MAX);
}

TEST_F(HeroFormulasTest, BattleScoreOfAHeroWithoutRowIsZero)
{
    Load();
    // Hero 777 has no row, so the score is 0 whatever its level.
    EXPECT_EQ(0, gGetHeroBattleScore(MakeHero(1, 777, 10)));
}

TEST_F(HeroFormulasTest, ExperienceNeedsAndSkillCostsComeFromTheLevelTable)
{
    AddLevels();
    Load();
    // Level 2 with column 3 answers the 100 written for star-rank-3 heroes.
    EXPECT_EQ(100, GetHeroLevelupNeedExp(2, 3));
    EXPECT_EQ(kUnknownCost, GetHeroLevelupNeedExp(6, 3));   // no level 6
    // A column outside the row, either 99 or -1, gives kUnknownCost in the same way as a level
    // without a row.
    EXPECT_EQ(kUnknownCost, GetHeroLevelupNeedExp(2, 99));  // no such column
    EXPECT_EQ(kUnknownCost, GetHeroLevelupNeedExp(2, -1));

    HeroDynamicData hero = MakeHero(1, kTarget, 1);
    hero.m_aucSkillLevel[4] = 3;
    // Skill level 3 reads column 15 of level row 3: 3×7 = 21.
    EXPECT_EQ(21, gGetHeroSkillLvupCostGold(hero, 4));
    hero.m_aucSkillLevel[4] = 9;
    EXPECT_EQ(kUnknownCost, gGetHeroSkillLvupCostGold(hero, 4));
    // There are no level rows past 5, so skill level 9 costs kUnknownCost, and so does slot 8,
    // which lies past the slots the cost reads.
    EXPECT_EQ(kUnknownCost, gGetHeroSkillLvupCostGold(hero, 8));
}

TEST_F(HeroFormulasTest, CumulativeExperienceFollowsTheLevelRowsInFileOrder)
{
    Table(TABLE_HEROLEVELCONFIG)
        .Row({{0, "1"}, {1, "10"}})
        .Row({{0, "2"}, {1, "25"}})
        .Row({{0, "3"}, {1, "40"}});
    Load();
    // Each entry is the sum of column 1 over the rows before it: 0, then 10, then 10+25 = 35. The
    // last row's 40 starts no further entry.
    EXPECT_EQ((std::vector<int32_t>{0, 10, 35}), g_arrHeroLvExp);
}

TEST_F(HeroFormulasTest, CumulativeExperienceIsEmptyWithoutTheLevelTable)
{
    m_tree.RemoveFile("public/t_HeroLevelConfig.txt");
    Load();
    // Without the level table the cumulative list is left empty rather than holding stale entries.
    EXPECT_TRUE(g_arrHeroLvExp.empty());
}

TEST_F(HeroFormulasTest, AttributeValueAddsTheRoundingNudgeInFloat)
{
    // base + growth × level + 0.0001; the 0.0001 nudge is what the battle score worked numbers
    // carry.
    EXPECT_FLOAT_EQ(110.0001f, gGetHeroAttribValue(100.0f, 10.0f, 1));
    // Compared exactly against the same float expression, so the nudge is added in float
    // arithmetic.
    EXPECT_EQ(5.0f + 0.5f * 3.0f + 0.0001f, gGetHeroAttribValue(5.0f, 0.5f, 3));
}

TEST_F(HeroFormulasTest, SkillImagesAndTablesFollowTheSlot)
{
    Table(TABLE_SKILLDATA).Row({{0, "7"}, {5, "3"}});
    Table(TABLE_ACTIVESKILLDATA).Row({{0, "7"}, {5, "4"}});
    Load();
    // Slots 0 to 2 show the friend skill image and slot 3 the other one.
    EXPECT_STREQ("ui_all/ui_skill_w_f_1.png", gGetSkillTypeImg(0));
    EXPECT_STREQ("ui_all/ui_skill_w_f_1.png", gGetSkillTypeImg(2));
    EXPECT_STREQ("ui_all/ui_skill_w_f_2.png", gGetSkillTypeImg(3));
    EXPECT_EQ(3, gGetSkillBaseCfg(7, 2)[5].iValue);
    // The same skill id 7 reads the skill data table for slot 2 and the active skill table for
    // slot 3, which have 3 and 4 in column 5.
    EXPECT_EQ(4, gGetSkillBaseCfg(7, 3)[5].iValue);

    HeroDynamicData hero = MakeHero(1, kTarget, 1);
    hero.m_anSkillId[5] = 7;
    // Slot 5 holds skill 7 and is read from the active skill table.
    EXPECT_EQ(4, gGetSkillBaseCfg(hero, 5)[5].iValue);
    EXPECT_EQ(nullptr, gGetSkillBaseCfg(hero, 0));  // slot 0 holds no skill 0 row
    // Slot 8 lies past the hero's slots and finds nothing.
    EXPECT_EQ(nullptr, gGetSkillBaseCfg(hero, 8));
}

TEST_F(HeroFormulasTest, RowLookupsUseTheirKeys)
{
    Table(TABLE_AWAKE).Row({{0, "123"}, {4, "9"}});
    Table(TABLE_FATE).Row({{0, "5"}, {2, "10301,10402"}});
    Load();
    // Awakening rows are keyed by group × 10 + level, so group 12 at level 3 is row 123 and level
    // 4 has none.
    EXPECT_EQ(9, GetHeroAwakeCfg(12, 3)[4].iValue);
    EXPECT_EQ(nullptr, GetHeroAwakeCfg(12, 4));
    EXPECT_NE(nullptr, GetDestinyChainCfg(5));
    EXPECT_EQ(nullptr, GetDestinyChainCfg(6));
    // No hero rows were added, so even the target id finds nothing.
    EXPECT_EQ(nullptr, GetHeroStaticData(kTarget));
}

TEST_F(HeroFormulasTest, RowLookupsAnswerNoneWithoutTables)
{
    EXPECT_EQ(nullptr, GetHeroStaticData(1001));
    EXPECT_EQ(nullptr, GetActivityCfg(1));
    EXPECT_EQ(kUnknownCost, GetHeroLevelupNeedExp(1, 1));
    // With no tables loaded, cost lookups answer kUnknownCost and the battle score is 0.
    EXPECT_EQ(0, gGetHeroBattleScore(MakeHero(1, 1001, 1)));
}

TEST_F(HeroFormulasTest, ItemDropRule)
{
    Table(TABLE_TREASURE)
        .Row({{0, "1"}, {8, "-1"}})
        .Row({{0, "2"}, {8, "0"}, {9, "1"}, {10, "1"}})
        .Row({{0, "3"}, {8, "0"}, {9, "1"}, {10, "0"}})
        .Row({{0, "4"}, {8, "5"}, {9, "0"}, {10, "2"}});
    Load();
    // The rows test columns 8, 9 and 10. Column 8 of -1 allows the drop. Column 8 of 0 allows it
    // only when column 10 is also 1. Column 8 of 5 and an id without a row both refuse it.
    EXPECT_TRUE(gCanItemDropFromSceneOrSynthesized(1));
    EXPECT_TRUE(gCanItemDropFromSceneOrSynthesized(2));
    EXPECT_FALSE(gCanItemDropFromSceneOrSynthesized(3));
    EXPECT_FALSE(gCanItemDropFromSceneOrSynthesized(4));
    EXPECT_FALSE(gCanItemDropFromSceneOrSynthesized(5));
}

// ---- feeding ----

TEST_F(HeroFormulasTest, FeedingCountsSameNatureOneAndAHalfTimes)
{
    AddFeedingHeroes();
    Load();
    struct Case {
        int material;
        int materialLevel;
        int gained;  // worth = cumulative experience of its level + column 79
    };
    // The same-nature hero at level 1 has gathered 0 experience, so it is worth only its column
    // 79: 10 × 1.5 = 15.
    const Case cases[] = {
        {kSameNature, 2, 165},  // (100 + 10) x 1.5
        {kOtherNature, 2, 110},
        {kSameNature, 1, 15},  // (0 + 10) x 1.5
    };
    for (const Case& c : cases) {
        HeroDynamicData hero = MakeHero(1, kTarget, 1);
        int gained = -1;
        int gold = -1;
        EXPECT_TRUE(
            gLevelupHero(hero, {MakeHero(2, c.material, c.materialLevel)}, gained, gold, 1.0f));
        EXPECT_EQ(c.gained, gained) << c.material << " at level " << c.materialLevel;
    }
}

TEST_F(HeroFormulasTest, FeedingRaisesLevelsAndCostsGold)
{
    AddFeedingHeroes();
    Load();
    HeroDynamicData hero = MakeHero(1, kTarget, 1);
    int gained = 0;
    int gold = 0;
    // 165 experience on a level-1 target: 100 takes it to level 2 (star rank 3 needs 100 per
    // level), and 65 is left.
    ASSERT_TRUE(gLevelupHero(hero, {MakeHero(2, kSameNature, 2)}, gained, gold, 1.0f));
    EXPECT_EQ(165, gained);
    EXPECT_EQ(2, hero.m_nLevel);
    EXPECT_EQ(65, hero.m_nExp);
    EXPECT_EQ(78, gold);  // level 1 x 30 x (3 x 0.2 + 2) x 1 material

    hero = MakeHero(1, kTarget, 2);
    hero.m_nExp = 90;
    // 90 + 110 + 10 = 210 at level 2 goes through two levels of 100, to level 4 with 10 left. Gold
    // uses the start level 2 and the two materials.
    ASSERT_TRUE(gLevelupHero(hero, {MakeHero(2, kOtherNature, 2), MakeHero(3, kOtherNature, 1)},
                             gained, gold, 1.0f));
    EXPECT_EQ(120, gained);
    EXPECT_EQ(4, hero.m_nLevel);  // 210: two levels of 100, 10 left
    EXPECT_EQ(10, hero.m_nExp);
    EXPECT_EQ(312, gold);  // 2 x 30 x 2.6 x 2
}

TEST_F(HeroFormulasTest, FeedingTruncatesTheRatedExperience)
{
    AddFeedingHeroes();
    Load();
    HeroDynamicData hero = MakeHero(1, kTarget, 1);
    int gained = 0;
    int gold = 0;
    gLevelupHero(hero, {MakeHero(2, kSameNature, 2)}, gained, gold, 1.5f);
    // 165 × 1.5 is 247.5, and the fractional half is dropped.
    EXPECT_EQ(247, gained);  // 165 x 1.5 = 247.5
}

TEST_F(HeroFormulasTest, FeedingStopsAtTheMaximumLevelWithNoExperienceLeft)
{
    AddFeedingHeroes();
    Load();
    HeroDynamicData hero = MakeHero(1, kTarget, 4);
    int gained = 0;
    int gold = 0;
    std::vector<HeroDynamicData> materials(5, MakeHero(2, kSameNature, 5));
    ASSERT_TRUE(gLevelupHero(hero, materials, gained, gold, 1.0f));
    // Each level-5 material has gathered 400 experience: (400 + 10) × 1.5 = 615. The gain is still
    // reported in full.
    EXPECT_EQ(5 * 615, gained);  // (400 + 10) x 1.5 each
    EXPECT_EQ(5, hero.m_nLevel);
    // The maximum level 5 is reached and the experience left over is dropped, not kept past the
    // top.
    EXPECT_EQ(0, hero.m_nExp);
}

TEST_F(HeroFormulasTest, FeedingPassesBonusesByKindOrByFlag)
{
    AddFeedingHeroes();
    Load();
    struct Case {
        int material;
        int hpBonus;
        int attackBonus;
        float speedBonus;
        int growth;
    };
    // Ids in the same thousand as the target count as the same kind; other ids pass bonuses only
    // with column 77 and growth only with column 78.
    const Case cases[] = {
        {kOtherNature, 5, 6, 1.0f, 10},        // another kind without flags: experience only
        {kTarget + 1, 25, 26, 3.0f, 30},       // the same kind (same thousand): everything
        {kOtherNature + 1, 25, 26, 3.0f, 10},  // column 77: bonuses only
        {kOtherNature + 2, 5, 6, 1.0f, 30},    // column 78: growth only
    };
    for (const Case& c : cases) {
        HeroDynamicData hero = MakeHero(1, kTarget, 1);
        hero.m_nHpBonus = 5;
        hero.m_nAttackBonus = 6;
        hero.m_fSpeedBonus = 1.0f;
        hero.m_nGrowth = 10;
        HeroDynamicData material = MakeHero(2, c.material, 1);
        material.m_nHpBonus = 20;
        material.m_nAttackBonus = 20;
        material.m_fSpeedBonus = 2.0f;
        material.m_nGrowth = 20;
        int gained = 0;
        int gold = 0;
        // Target values 5, 6, 1.0 and 10 plus the material's 20, 20, 2.0 and 20 give 25, 26, 3.0
        // and 30 wherever they pass.
        gLevelupHero(hero, {material}, gained, gold, 1.0f);
        EXPECT_EQ(c.hpBonus, hero.m_nHpBonus) << c.material;
        EXPECT_EQ(c.attackBonus, hero.m_nAttackBonus) << c.material;
        EXPECT_FLOAT_EQ(c.speedBonus, hero.m_fSpeedBonus) << c.material;
        EXPECT_EQ(c.growth, hero.m_nGrowth) << c.material;
    }
}

TEST_F(HeroFormulasTest, FeedingCapsBonusesByAwakeningAndGrowthByTheHeroRow)
{
    AddFeedingHeroes();
    // Row 71 is group 7 at awakening level 1, with caps of 30 HP, 40 attack and 2.5 speed.
    Table(TABLE_AWAKE).Row({{0, "71"}, {4, "30"}, {5, "40"}, {6, "2.5"}});
    Load();
    HeroDynamicData hero = MakeHero(1, kTarget, 1);
    hero.m_nAwakeLevel = 1;
    hero.m_nGrowth = 45;
    HeroDynamicData material = MakeHero(2, kTarget + 5, 1);
    material.m_nHpBonus = 100;
    material.m_nAttackBonus = 10;
    material.m_fSpeedBonus = 7.0f;
    material.m_nGrowth = 20;
    int gained = 0;
    int gold = 0;
    gLevelupHero(hero, {material}, gained, gold, 1.0f);
    // 0 + 100 HP is cut to 30, attack 10 stays under 40, speed 7 is cut to 2.5, and growth 45 + 20
    // = 65 is cut to the row's 50.
    EXPECT_EQ(30, hero.m_nHpBonus);
    EXPECT_EQ(10, hero.m_nAttackBonus);
    EXPECT_FLOAT_EQ(2.5f, hero.m_fSpeedBonus);
    EXPECT_EQ(50, hero.m_nGrowth);

    hero.m_nAwakeLevel = 2;  // no awakening row: every cap is 0
    // Awakening level 2 has no row, so every bonus cap is 0 and the bonuses already held drop to
    // 0.
    gLevelupHero(hero, {material}, gained, gold, 1.0f);
    EXPECT_EQ(0, hero.m_nHpBonus);
    EXPECT_EQ(0, hero.m_nAttackBonus);
    EXPECT_FLOAT_EQ(0.0f, hero.m_fSpeedBonus);
}

TEST_F(HeroFormulasTest, FeedingWithoutRowsOrMaterials)
{
    AddFeedingHeroes();
    AddHero(kTarget + 10, {{11, "0"}, {18, "5"}});  // star rank 0: no gold rule
    Load();
    int gained = -1;
    int gold = -1;

    HeroDynamicData unknown = MakeHero(1, 777, 1);
    // An unknown target is refused before anything is written, so gained stays -1 and the level
    // stays 1.
    EXPECT_FALSE(gLevelupHero(unknown, {MakeHero(2, kSameNature, 2)}, gained, gold, 1.0f));
    EXPECT_EQ(-1, gained);
    EXPECT_EQ(1, unknown.m_nLevel);

    HeroDynamicData hero = MakeHero(1, kTarget, 1);
    // No materials: false, with both outputs set to 0.
    EXPECT_FALSE(gLevelupHero(hero, {}, gained, gold, 1.0f));
    EXPECT_EQ(0, gained);
    EXPECT_EQ(0, gold);

    // A material without a row is skipped.
    EXPECT_TRUE(gLevelupHero(hero, {MakeHero(2, 777, 3), MakeHero(3, kOtherNature, 1)}, gained,
                             gold, 1.0f));
    // Only the level-1 other-nature material counts, worth 10.
    EXPECT_EQ(10, gained);
    // Gold is 1 × 30 × 2.6 × 2: the cost counts both materials, including the one without a row.
    EXPECT_EQ(156, gold);  // 1 x 30 x 2.6 x 2: the skipped material still counts

    // The start level has no level row: the hero is fed, the cost is unknown.
    hero = MakeHero(1, kTarget, 0);
    // Level 0 has no level row: the 110 experience is still added, but the call returns false and
    // gold is kUnknownCost.
    EXPECT_FALSE(gLevelupHero(hero, {MakeHero(2, kOtherNature, 2)}, gained, gold, 1.0f));
    EXPECT_EQ(kUnknownCost, gold);
    EXPECT_EQ(110, hero.m_nExp);

    HeroDynamicData noStar = MakeHero(1, kTarget + 10, 1);
    // Star rank 0 gives no gold rule, so the cost is kUnknownCost and the call returns false.
    EXPECT_FALSE(gLevelupHero(noStar, {MakeHero(2, kOtherNature, 2)}, gained, gold, 1.0f));
    EXPECT_EQ(kUnknownCost, gold);
}

// ---- destiny chains ----

TEST_F(HeroFormulasTest, SplittingReadsTheLeadingIntegerOfEachPiece)
{
    std::vector<int> out = {42};
    // The earlier 42 stays in front, so the results are appended to the vector rather than
    // replacing it.
    EXPECT_TRUE(_SplitStringToIntVector("3, -4,,x7,12ab", ",", out));
    EXPECT_EQ((std::vector<int>{42, 3, -4, 0, 12}), out);
    out.clear();
    // The separator may be longer than one character.
    _SplitStringToIntVector("1::2", "::", out);
    EXPECT_EQ((std::vector<int>{1, 2}), out);
}

TEST_F(HeroFormulasTest, DestinyChainsOfAHeroAndMembersOfAChain)
{
    AddHero(kTarget, {{100, "5,6"}});
    AddHero(kTarget + 1, {});
    Table(TABLE_FATE).Row({{0, "5"}, {2, "10301,10402"}});
    Load();
    std::vector<int> ids = {99};
    gGetDestinyChainsOfHero(GetHeroStaticData(kTarget), ids);
    // The hero's column 100 lists the chain ids, and the 99 already in the vector is replaced.
    EXPECT_EQ((std::vector<int>{5, 6}), ids);
    gGetDestinyChainsOfHero(GetHeroStaticData(kTarget + 1), ids);
    // A hero with no chain column leaves the vector empty.
    EXPECT_TRUE(ids.empty());
    gGetHeroTblIdInDestinyChain(GetDestinyChainCfg(5), ids);
    EXPECT_EQ((std::vector<int>{10301, 10402}), ids);
}

TEST_F(HeroFormulasTest, HeroMembershipIgnoresTheLastTwoDigits)
{
    // Ids are compared after dropping their last two digits, so 1203 and 1299 both fall under 12.
    EXPECT_TRUE(gIsHeroOneOfThem(1203, {1299}));
    EXPECT_FALSE(gIsHeroOneOfThem(1203, {1303}));
    EXPECT_FALSE(gIsHeroOneOfThem(1203, {}));
    // 1250 and 1201 both match 1203; the first match in list order is returned.
    EXPECT_EQ(1250, gIsHeroOneOfThemGetId(1203, {1303, 1250, 1201}));
    // With no match the answer is -1.
    EXPECT_EQ(-1, gIsHeroOneOfThemGetId(1203, {1303, 1100}));
}

// ---- sort orders ----

class HeroSortTest : public HeroFormulasTest {
protected:
    void SetUp() override
    {
        HeroFormulasTest::SetUp();
        // id: nature, star rank, base HP / attack / speed, quality
        AddHero(50001, {{11, "3"}, {13, "2"}, {23, "100"}, {25, "30"}, {27, "5"}, {101, "2"}});
        AddHero(50002, {{11, "1"}, {13, "1"}, {23, "300"}, {25, "10"}, {27, "4"}, {101, "3"}});
        AddHero(50003, {{11, "2"}, {13, "3"}, {23, "200"}, {25, "20"}, {27, "6"}, {101, "1"}});
        Load();
        // Guid serials 11 to 14 differ from the list order, so the guid order cannot pass by
        // leaving the list as it is.
        m_list = {{HeroGuid(1, 14), MakeHero(14, 777, 1)},  // no row
                  {HeroGuid(1, 11), MakeHero(11, 50001, 1)},
                  {HeroGuid(1, 12), MakeHero(12, 50002, 1)},
                  {HeroGuid(1, 13), MakeHero(13, 50003, 1)}};
    }

    std::vector<int> SortedIds(bool (*order)(const HeroListEntry&, const HeroListEntry&))
    {
        // Sorts a copy, so each order starts from the same list.
        std::vector<HeroListEntry> list = m_list;
        std::sort(list.begin(), list.end(), order);
        std::vector<int> ids;
        for (const HeroListEntry& entry : list) {
            ids.push_back(entry.second.m_nHeroId);
        }
        return ids;
    }

    std::vector<HeroListEntry> m_list;
};

TEST_F(HeroSortTest, EachOrderPutsHeroesWithoutRowsLast)
{
    struct Case {
        const char* name;
        bool (*order)(const HeroListEntry&, const HeroListEntry&);
        std::vector<int> ids;
    };
    // Natures 1, 2, 3 and star ranks 1, 2, 3 sort ascending. HP 300/200/100, attack 30/20/10 and
    // speed 6/5/4 sort descending. Scores 314, 226 and 135 sort descending. Guid serials sort
    // descending, so the rowless 777 with serial 14 comes first in that order only.
    const Case cases[] = {
        {"nature", compareForNatureProperty, {50002, 50001, 50003, 777}},
        {"hp", compareForHP, {50002, 50003, 50001, 777}},
        {"attack", compareForAttack, {50001, 50003, 50002, 777}},
        {"speed", compareForSpeed, {50003, 50001, 50002, 777}},
        {"star", compareForStarLv, {50002, 50003, 50001, 777}},
        {"quality", compareForQuality, {50003, 50001, 50002, 777}},
        {"score", compareForHeroBattleScore, {50002, 50003, 50001, 777}},
        {"guid", compareForHeroGuid, {777, 50003, 50002, 50001}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.ids, SortedIds(c.order)) << c.name;
    }
}

TEST_F(HeroSortTest, BonusesCountInTheAttributeOrders)
{
    // Hero 50001 reaches 100 + 250 = 350 HP and moves ahead of 50002's 300.
    m_list[1].second.m_nHpBonus = 250;       // 350 beats 300
    // Hero 50003's speed drops from 6 to 4.5, still above 50002's 4 but now below 50001's 5.
    m_list[3].second.m_fSpeedBonus = -1.5f;  // 4.5 stays above 4
    EXPECT_EQ((std::vector<int>{50001, 50002, 50003, 777}), SortedIds(compareForHP));
    EXPECT_EQ((std::vector<int>{50001, 50003, 50002, 777}), SortedIds(compareForSpeed));
}

TEST_F(HeroSortTest, GuidOrderComparesSerialsUnsigned)
{
    // Read unsigned, serial -5 is 4294967291, above every other serial, so the descending guid
    // order puts it first.
    m_list[1].first = HeroGuid(1, -5);  // 0xFFFFFFFB: the largest serial
    EXPECT_EQ(50001, SortedIds(compareForHeroGuid).front());
}

TEST_F(HeroFormulasTest, DailyQuestsSortByStateThenOrderColumn)
{
    Table(TABLE_DAILYQUESTS)
        .Row({{0, "1"}, {12, "5"}})
        .Row({{0, "2"}, {12, "9"}})
        .Row({{0, "3"}, {12, "1"}});
    Load();
    auto quest = [](int id, int state) {
        DailyQuestItem item;
        item.m_sId = static_cast<int16_t>(id);
        item.m_sState = static_cast<int16_t>(state);
        return item;
    };
    // The list mixes states 0, 2 and -1, an id with no row (404), and id 1 under three different
    // states.
    std::vector<DailyQuestItem> quests = {quest(3, 0), quest(1, 2),  quest(404, 0),
                                          quest(2, 0), quest(1, -1), quest(1, 0)};
    std::sort(quests.begin(), quests.end(), dailyQuestsSort);
    std::vector<std::pair<int, int>> order;
    for (const DailyQuestItem& item : quests) {
        order.emplace_back(item.m_sId, item.m_sState);
    }
    // State -1 reads as 65535: last. Among state 0: column 12 descending, no row last.
    const std::vector<std::pair<int, int>> expected = {{2, 0},   {1, 0}, {3, 0},
                                                       {404, 0}, {1, 2}, {1, -1}};
    // Lower states come first, and -1 is read as 65535, so it is last. Within state 0, column 12
    // sorts 9, 5, 1, and 404 with no row comes last.
    EXPECT_EQ(expected, order);
}

// ---- figures at the ends of the range ----

// The hero's experience, bonuses and growth are the server's, anywhere in 32 bits: feeding adds
// to them without wrapping, and what it gains or costs reads past either end as that end.
TEST_F(HeroFormulasTest, FeedingAHeroWithFiguresAtEitherEndOfTheRangeSaturates)
{
    AddFeedingHeroes();
    // A level-1 material of the other nature is worth its column 79 alone, two billion.
    AddHero(kOtherNature + 3, {{13, "2"}, {79, "2000000000"}});  // worth 2e9 to the target
    Load();
    struct Case {
        const char* name;
        int exp;
        int bonus;   // the target's and the material's HP and attack bonus and growth
        int worthy;  // materials worth 2e9 each (else one ordinary material)
        float rate;
        int level, expGained, hpBonus, growth;
    };
    // A gain of INT_MAX - 10 + 165 stops at INT_MAX and leaves the hero at the maximum level 5.
    // From INT_MIN, 165 is not enough for a level. Bonuses at INT_MAX stop there and are then cut
    // to the 1000 and 50 caps; at INT_MIN they stay at INT_MIN. Two billion × 1.5, or two of them
    // added, reads as INT_MAX.
    const Case cases[] = {
        {"experience near the top", INT_MAX - 10, 0, 0, 1.0f, 5, 165, 0, 0},
        {"experience at the bottom", INT_MIN, 0, 0, 1.0f, 1, 165, 0, 0},
        {"bonuses and growth at the top", 0, INT_MAX, 0, 1.0f, 2, 165, 1000, 50},
        {"bonuses and growth at the bottom", 0, INT_MIN, 0, 1.0f, 2, 165, INT_MIN, INT_MIN},
        {"gained past the top by its rate", 0, 0, 1, 1.5f, 5, INT_MAX, 0, 0},
        {"gained past the top by two materials", 0, 0, 2, 1.0f, 5, INT_MAX, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeroDynamicData hero = MakeHero(1, kTarget, 1);
        hero.m_nExp = c.exp;
        hero.m_nHpBonus = hero.m_nAttackBonus = hero.m_nGrowth = c.bonus;
        // The same kind as the target, so that bonuses and growth pass.
        HeroDynamicData material = MakeHero(2, kTarget + 1, 1);
        material.m_nHpBonus = material.m_nAttackBonus = material.m_nGrowth = c.bonus;
        std::vector<HeroDynamicData> materials(c.worthy, MakeHero(3, kOtherNature + 3, 1));
        if (c.worthy == 0) {
            // The ordinary case: a same-nature level-2 material worth 165. The same-kind material
            // is added only when bonuses are being tested, and being level 1 without column 79 it
            // adds no experience.
            materials = {MakeHero(3, kSameNature, 2)};
            if (c.bonus != 0) {
                materials.push_back(material);
            }
        }
        int gained = 0;
        int gold = 0;
        gLevelupHero(hero, materials, gained, gold, c.rate);
        EXPECT_EQ(gained, c.expGained);
        EXPECT_EQ(hero.m_nLevel, c.level);
        EXPECT_EQ(hero.m_nHpBonus, c.hpBonus);
        EXPECT_EQ(hero.m_nAttackBonus, c.hpBonus);
        EXPECT_EQ(hero.m_nGrowth, c.growth);
    }
}

TEST_F(HeroFormulasTest, ABattleScoreOfFiguresAtEitherEndOfTheRangeIsThatEnd)
{
    AddHero(kTarget, {{23, "100"}, {25, "20"}, {27, "5"}});
    Load();
    for (int bonus : {INT_MAX, INT_MIN}) {
        SCOPED_TRACE(bonus);
        HeroDynamicData hero = MakeHero(1, kTarget, 1);
        hero.m_nHpBonus = bonus;
        hero.m_nAttackBonus = bonus;
        // Each term reaches past int's range, so the score is INT_MAX for INT_MAX bonuses and
        // INT_MIN for INT_MIN bonuses.
        EXPECT_EQ(gGetHeroBattleScore(hero), bonus);
    }
}

// The player's level and the day's purchases are the server's counts.
TEST_F(HeroFormulasTest, GoldBuyingAndPricesAtEitherEndOfTheRange)
{
    Table(TABLE_PRICELADDER).Row({{0, "1"}, {3, "10"}, {4, "120"}});
    Load();
    EXPECT_EQ(gGetHandOfMidas(INT_MAX, INT_MAX), INT_MAX);
    // The player level and the purchase number pass through to the ends of the range rather than
    // wrapping.
    EXPECT_EQ(gGetHandOfMidas(INT_MIN, INT_MIN), INT_MIN);
    for (int purchases : {INT_MAX, INT_MIN}) {
        SCOPED_TRACE(purchases);
        int price = -1;
        int amount = -1;
        // Purchase INT_MAX has no next number to form the row key, and INT_MIN + 1 has no row.
        // Both answer false with price 0.
        EXPECT_FALSE(GetShopItemPriceAndCount(0, purchases, price, amount));
        EXPECT_EQ(price, 0);
    }
}

TEST_F(HeroFormulasTest, AnAwakeningLevelAtEitherEndOfTheRangeHasNoRow)
{
    Table(TABLE_AWAKE).Row({{0, "70"}, {4, "1000"}});
    Load();
    // Group 7 at level 0 is row 70, so the lookup works for ordinary levels.
    ASSERT_NE(GetHeroAwakeCfg(7, 0), nullptr);
    for (int level : {INT_MAX, INT_MIN}) {
        SCOPED_TRACE(level);
        // Level INT_MAX or INT_MIN cannot form a key inside int's range with group 7 or -7, so
        // there is no row.
        EXPECT_EQ(GetHeroAwakeCfg(7, level), nullptr);
        EXPECT_EQ(GetHeroAwakeCfg(-7, level), nullptr);
    }
}

TEST(ClampToIntTest, ResultsPastEitherEndReadAsThatEnd)
{
    struct Case {
        const char* name;
        long long wide;
        int expected;
    };
    const std::vector<Case> cases = {
        {"inside", -12345, -12345},
        {"past the top", static_cast<long long>(INT_MAX) + 1, INT_MAX},
        {"past the bottom", static_cast<long long>(INT_MIN) * 2, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClampToInt(c.wide), c.expected);
        // The double version gives the same answers as the long long one.
        EXPECT_EQ(ClampToInt(static_cast<double>(c.wide)), c.expected);
    }
    // NaN gives 0 and 1e30 gives INT_MAX.
    EXPECT_EQ(ClampToInt(std::nan("")), 0);
    EXPECT_EQ(ClampToInt(1e30), INT_MAX);
}

// A hero's figures are floats (base + growth x level); a server's level takes them anywhere.
TEST(ClampToIntTest, FloatFiguresTruncateTowardZeroInsideTheRangeAndReadAsTheNearerEndPastIt)
{
    struct Case {
        const char* name;
        float figure;
        int expected;
    };
    const float infinity = std::numeric_limits<float>::infinity();
    // Inside the range values are truncated toward zero. Float values at or beyond 2^31, and below
    // -2^31, read as the nearer end; 2147483520 is still inside and kept. Infinities read as their
    // end and NaN as 0.
    const std::vector<Case> cases = {
        {"a positive fraction", 2.9f, 2},
        {"a negative fraction", -2.9f, -2},
        {"a fraction under one", 0.9999f, 0},
        {"a negative fraction under one", -0.9999f, 0},
        {"a hero's figure at level 1", gGetHeroAttribValue(100.0f, 10.0f, 1), 110},
        {"the largest float below 2^31", 2147483520.0f, 2147483520},
        {"2^31, one past the top", 2147483648.0f, INT_MAX},
        {"-2^31, the bottom itself", -2147483648.0f, INT_MIN},
        {"the float below -2^31", -2147483904.0f, INT_MIN},
        {"growth 50.5 at level 300000000", 1.515e10f, INT_MAX},
        {"growth -50.5 at level 300000000", -1.515e10f, INT_MIN},
        {"a growth at level INT_MAX", gGetHeroAttribValue(5.0f, 2.5f, INT_MAX), INT_MAX},
        {"a growth at level INT_MIN", gGetHeroAttribValue(5.0f, 2.5f, INT_MIN), INT_MIN},
        {"the largest float", std::numeric_limits<float>::max(), INT_MAX},
        {"the lowest float", std::numeric_limits<float>::lowest(), INT_MIN},
        {"infinity", infinity, INT_MAX},
        {"minus infinity", -infinity, INT_MIN},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClampToInt(c.figure), c.expected);
    }
}

// The whole figure the screens show: the level is the server's and the growth the tables', so the
// figure may lie past int's range either way or not be a number at all.
TEST(HeroWholeAttribValueTest, AFigureAtAnyLevelIsTruncatedWithinIntsRange)
{
    struct Case {
        const char* name;
        float base;
        float growth;
        int level;
        int expected;
    };
    const float infinity = std::numeric_limits<float>::infinity();
    // -5 + 0.5 × -1 + 0.0001 = -5.4999 truncates toward zero to -5. An infinite growth at level 0
    // multiplies to NaN, which reads as 0.
    const std::vector<Case> cases = {
        {"level 1, the nudge cut off", 100.0f, 10.0f, 1, 110},
        {"a negative figure, toward zero", -5.0f, 0.5f, -1, -5},
        {"level INT_MAX", 5.0f, 2.5f, INT_MAX, INT_MAX},
        {"level INT_MIN", 5.0f, 2.5f, INT_MIN, INT_MIN},
        {"a negative growth at level INT_MAX", 5.0f, -2.5f, INT_MAX, INT_MIN},
        {"growth 50.5 at level 300000000", 100.0f, 50.5f, 300000000, INT_MAX},
        {"a growth that is not a number", 100.0f, std::numeric_limits<float>::quiet_NaN(), 1, 0},
        {"an infinite growth at level 0", 100.0f, infinity, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gGetHeroWholeAttribValue(c.base, c.growth, c.level), c.expected);
    }
}

TEST(FitsInIntTest, OnlyValuesFromTheBottomToTheTopOfTheRangeFit)
{
    struct Case {
        const char* name;
        long long wide;
        bool fits;
    };
    // Both INT_MIN and INT_MAX fit; one past either end does not.
    const std::vector<Case> cases = {
        {"ordinary", 42, true},
        {"the bottom", INT_MIN, true},
        {"the top", INT_MAX, true},
        {"one below the bottom", static_cast<long long>(INT_MIN) - 1, false},
        {"one past the top", static_cast<long long>(INT_MAX) + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitsInInt(c.wide), c.fits);
    }
}

TEST(IntAfterTest, EveryNumberButTheTopHasOneAfterIt)
{
    for (int value : {INT_MIN, -1, 0, 41, INT_MAX - 1}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(IntAfter(value), static_cast<long long>(value) + 1);
    }
    // INT_MAX has no successor in int, so the answer is empty instead of a wrapped INT_MIN.
    EXPECT_EQ(IntAfter(INT_MAX), std::nullopt);
}

}  // namespace
