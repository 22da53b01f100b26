#include <climits>

#include "Public/Packets/PersonalBaseInfo.h"
#include "tests/Public/rules/RulesFixture.h"

using rulestest::MakeHero;
using rulestest::RulesTest;

namespace {

// Heroes of level 1 with no growth: A = base HP, B = base attack, C = base speed. Hero 10301 has
// base values 100 / 20 / 5 and so scores 126 on its own; 10401 scores 26 (10 / 10 / 5.5).
class TeamScoreTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        m_base.m_nActiveTeam = 0;
    }

    void AddHeroes(const std::string& chainsOf10301)
    {
        AddHero(10301, {{23, "100"}, {25, "20"}, {27, "5"}, {100, chainsOf10301}});
        AddHero(10401, {{23, "10"}, {25, "10"}, {27, "5.5"}});
        AddHero(10501, {{23, "1"}, {25, "1"}, {27, "1"}});
    }

    // Places a hero in the active team (position) or in a destiny-chain slot.
    void PutInTeam(int position, const HeroDynamicData& hero)
    {
        m_base.m_mapHeroes[hero.m_Guid] = hero;
        m_base.m_mapTeamSlots[position] = hero.m_Guid;
    }
    void PutInChainSlot(int slot, const HeroDynamicData& hero)
    {
        m_base.m_mapHeroes[hero.m_Guid] = hero;
        m_base.m_mapDestinySlots[slot] = hero.m_Guid;
    }

    PersonalBaseInfo m_base;
};

TEST_F(TeamScoreTest, TeamWithoutChainsScoresItsHeroesAndSuperSkills)
{
    AddHeroes("-1");
    Table(TABLE_SUPERITEMBAG).Row({{0, "2"}, {2, "1"}});
    Load();
    PutInTeam(0, MakeHero(1, 10301, 1));
    PutInTeam(2, MakeHero(2, 10401, 1));
    PutInTeam(7, MakeHero(3, 10501, 1));  // position of another team
    EXPECT_EQ(126 + 26, gGetBattleScore(&m_base));

    m_base.m_aSuperItems[2].m_nItemLevel = 3;  // skill 1 at level 3
    GameConfig::GetInstancePtr()->m_fScoreSuperSkill1Rate = 0.5f;
    EXPECT_EQ(126 + 26 + 1, gGetBattleScore(&m_base));  // trunc(152 + 1.5)
}

TEST_F(TeamScoreTest, ChainBonusTruncatesAfterEachAttribute)
{
    // Chain 5 names 10401's hundred; rates 0.006 make each attribute's bonus 0.6-ish.
    AddHeroes("5");
    Table(TABLE_FATE).Row({{0, "5"}, {2, "10499"}, {3, "0.006"}, {4, "0.03"}, {5, "0.12"}});
    Load();
    PutInTeam(0, MakeHero(1, 10301, 1));
    PutInTeam(1, MakeHero(2, 10401, 1));
    // 100.0001 x 0.006, 20.0001 x 0.03, 5.0001 x 0.12: each about 0.6, each lost to truncation.
    EXPECT_EQ(126 + 26, gGetBattleScore(&m_base));

    GameConfig::GetInstancePtr()->m_fScoreMyslHpRate = 2.0f;  // 1.2: one point survives
    EXPECT_EQ(126 + 26 + 1, gGetBattleScore(&m_base));
}

TEST_F(TeamScoreTest, ChainBonusCountsEveryMatchingBonusHeroOncePerChain)
{
    // Chain 5 lists two members of 10401's hundred and one of 10301's own.
    AddHeroes("5");
    Table(TABLE_FATE).Row({{0, "5"}, {2, "10301,10499,10450"}, {3, "0.5"}, {4, "0"}, {5, "0"}});
    Load();
    PutInTeam(0, MakeHero(1, 10301, 1));
    PutInTeam(1, MakeHero(2, 10401, 1));
    // One bonus hero matching two members adds once: 100.0001 x 0.5 = 50.00005.
    EXPECT_EQ(126 + 26 + 50, gGetBattleScore(&m_base));

    // A second matching hero in a chain slot adds again: 100.0001.
    PutInChainSlot(3, MakeHero(4, 10402, 1));
    // A chain slot naming an unknown hero adds nothing.
    m_base.m_mapDestinySlots[4] = HeroGuid(1, 99);
    EXPECT_EQ(126 + 26 + 100, gGetBattleScore(&m_base));
}

TEST_F(TeamScoreTest, ChainNamingOnlyTheHeroItselfAddsNothing)
{
    AddHeroes("5,6,404");
    Table(TABLE_FATE)
        .Row({{0, "5"}, {2, "10301"}, {3, "1"}, {4, "1"}, {5, "1"}})
        .Row({{0, "6"}, {2, ""}, {3, "1"}, {4, "1"}, {5, "1"}});  // no members
    Load();
    PutInTeam(0, MakeHero(1, 10301, 1));
    PutInTeam(1, MakeHero(2, 10501, 1));
    EXPECT_EQ(126 + 4, gGetBattleScore(&m_base));

    // Another hero of 10301's hundred does match chain 5.
    PutInTeam(2, MakeHero(3, 10302, 1));
    AddHero(10302, {{23, "1"}, {25, "1"}, {27, "1"}});
    Load();
    EXPECT_EQ(126 + 4 + 4 + 100 + 20 + 5, gGetBattleScore(&m_base));
}

TEST_F(TeamScoreTest, HeroesWithoutRowsScoreNothing)
{
    AddHeroes("-1");
    Load();
    PutInTeam(0, MakeHero(1, 777, 10));
    PutInTeam(1, MakeHero(2, 10401, 1));
    EXPECT_EQ(26, gGetBattleScore(&m_base));
    EXPECT_EQ(0, gGetBattleScore(nullptr));
}

TEST_F(TeamScoreTest, SuperSkillsComeFromLeveledItemsWithRows)
{
    Table(TABLE_SUPERITEMBAG)
        .Row({{0, "0"}, {2, "3"}})
        .Row({{0, "1"}, {2, "2"}})
        .Row({{0, "2"}, {2, "1"}})
        .Row({{0, "3"}, {2, "2"}});
    Load();
    m_base.m_aSuperItems[0].m_nItemLevel = 0;  // not leveled
    m_base.m_aSuperItems[1].m_nItemLevel = 4;
    m_base.m_aSuperItems[2].m_nItemLevel = 3;
    m_base.m_aSuperItems[3].m_nItemLevel = 6;  // same skill as item 1: the later one wins
    m_base.m_aSuperItems[4].m_nItemLevel = 9;  // no row
    EXPECT_EQ((std::map<int, int>{{1, 3}, {2, 6}}), gGetSuperSkills(&m_base));
    EXPECT_TRUE(gGetSuperSkills(nullptr).empty());
}

TEST_F(TeamScoreTest, SuperSkillBonusesTruncateOneByOne)
{
    Table(TABLE_SUPERITEMBAG)
        .Row({{0, "0"}, {2, "1"}})
        .Row({{0, "1"}, {2, "2"}})
        .Row({{0, "2"}, {2, "3"}})
        .Row({{0, "3"}, {2, "4"}});  // skill 4 has no weight
    Load();
    for (int item = 0; item < 4; ++item) {
        m_base.m_aSuperItems[item].m_nItemLevel = 1;
    }
    GameConfig& config = *GameConfig::GetInstancePtr();
    config.m_fScoreSuperSkill1Rate = 0.7f;
    config.m_fScoreSuperSkill2Rate = 0.7f;
    config.m_fScoreSuperSkill3Rate = 0.7f;
    EXPECT_EQ(0, gGetBattleScore(&m_base));  // 2.1 in one step would give 2
    config.m_fScoreSuperSkill2Rate = 1.5f;
    EXPECT_EQ(1, gGetBattleScore(&m_base));
}

// ---- figures at the ends of the range ----

// Levels, bonuses and super-skill levels are the server's, anywhere in 32 bits: a team's score,
// its chain bonus and its super skills read past either end as that end.
TEST_F(TeamScoreTest, FiguresAtEitherEndOfTheRangeGiveThatEndOfTheScore)
{
    AddHeroes("-1");
    // 10601 grows by one HP and one attack a level; chain 5 names 10401's hundred.
    AddHero(10601, {{23, "100"}, {24, "1"}, {25, "20"}, {26, "1"}, {27, "5"}, {100, "5"}});
    Table(TABLE_FATE).Row({{0, "5"}, {2, "10499"}, {3, "1"}, {4, "1"}, {5, "1"}});
    Table(TABLE_SUPERITEMBAG).Row({{0, "0"}, {2, "1"}});
    Load();
    struct Case {
        const char* name;
        int bonus;       // HP and attack bonus of both team heroes
        int level;       // level of the chained hero
        int skillLevel;  // level of super skill 1
        int expected;
    };
    const Case cases[] = {
        {"bonuses at the top", INT_MAX, 1, 0, INT_MAX},
        {"bonuses at the bottom", INT_MIN, 1, 0, INT_MIN},
        {"a chained hero at the top level", 0, INT_MAX, 0, INT_MAX},
        {"a chained hero at the bottom level", 0, INT_MIN, 0, INT_MIN},
        {"a super skill at the top level", 0, 1, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeroDynamicData chained = MakeHero(1, 10601, c.level);
        HeroDynamicData other = MakeHero(2, 10401, 1);
        for (HeroDynamicData* hero : {&chained, &other}) {
            hero->m_nHpBonus = c.bonus;
            hero->m_nAttackBonus = c.bonus;
        }
        PutInTeam(0, chained);
        PutInTeam(1, other);
        m_base.m_aSuperItems[0].m_nItemLevel = c.skillLevel;
        EXPECT_EQ(gGetBattleScore(&m_base), c.expected);
    }
    for (int end : {INT_MAX, INT_MIN}) {
        SCOPED_TRACE(end);
        EXPECT_EQ(gAddSuperSkillBonus(end, {{1, end}}), end);
    }
}

TEST_F(TeamScoreTest, AnActiveTeamAtEitherEndOfTheRangeHasNoHeroes)
{
    AddHeroes("-1");
    Load();
    PutInTeam(0, MakeHero(1, 10301, 1));
    for (int team : {INT_MAX, INT_MIN}) {
        SCOPED_TRACE(team);
        m_base.m_nActiveTeam = team;
        EXPECT_TRUE(m_base.getCurHeroTeamData().empty());
        EXPECT_EQ(gGetBattleScore(&m_base), 0);
    }
}

// ---- tower floors ----

TEST_F(TeamScoreTest, TowerFloorListsComeFromPercentSeparatedColumns)
{
    Table(TABLE_BABEL)
        .Row({{0, "7"},
              {2, "1%2%3"},
              {3, "11%12"},
              {4, "-1%5"},
              {5, "40%41"},
              {6, "50%51"},
              {7, "60"},
              {8, "第七层"},
              {9, "1%-1%2"},
              {10, "100%101%102"},
              {11, "5%6%7"},
              {12, "3"},
              {13, "300"},
              {14, "9"}});
    Load();
    _Babel_Info_ info;
    GetBabelInfo(7, info);
    EXPECT_EQ(7, info.m_nFloor);

    ASSERT_EQ(3u, info.m_vecTargetHeroes.size());
    EXPECT_EQ(1, info.m_vecTargetHeroes[0].m_nFirst);
    EXPECT_EQ(11, info.m_vecTargetHeroes[0].m_nSecond);
    EXPECT_EQ(3, info.m_vecTargetHeroes[2].m_nFirst);
    EXPECT_EQ(0, info.m_vecTargetHeroes[2].m_nSecond);  // beyond the shorter list

    ASSERT_EQ(1u, info.m_vecDropItems.size());  // -1 skips index 0
    const int drop[4] = {5, 41, 51, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(drop[i], info.m_vecDropItems[0].m_anValue[i]) << i;
    }

    ASSERT_EQ(2u, info.m_vecRewardsA.size());
    EXPECT_EQ(1, info.m_vecRewardsA[0].m_nKind);
    EXPECT_EQ(100, info.m_vecRewardsA[0].m_nId);
    EXPECT_EQ(5, info.m_vecRewardsA[0].m_nCount);
    EXPECT_EQ(2, info.m_vecRewardsA[1].m_nKind);
    EXPECT_EQ(102, info.m_vecRewardsA[1].m_nId);
    EXPECT_EQ(7, info.m_vecRewardsA[1].m_nCount);
    ASSERT_EQ(1u, info.m_vecRewardsB.size());
    EXPECT_EQ(3, info.m_vecRewardsB[0].m_nKind);
    EXPECT_EQ(300, info.m_vecRewardsB[0].m_nId);
    EXPECT_EQ(9, info.m_vecRewardsB[0].m_nCount);

    EXPECT_EQ(tablefixture::Gbk("第七层"), info.m_strText);  // kept as stored
}

TEST_F(TeamScoreTest, UnknownTowerFloorOnlySetsItsNumber)
{
    Load();
    _Babel_Info_ info;
    GetBabelInfo(99, info);
    EXPECT_EQ(99, info.m_nFloor);
    EXPECT_TRUE(info.m_vecTargetHeroes.empty());
    EXPECT_TRUE(info.m_vecDropItems.empty());
    EXPECT_TRUE(info.m_vecRewardsA.empty());
    EXPECT_TRUE(info.m_vecRewardsB.empty());
    EXPECT_EQ("", info.m_strText);
}

}  // namespace
