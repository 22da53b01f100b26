/*
 * Checks the table-backed config singletons for stories, achievements, rewards and stage enemies,
 * plus a few row lookups and small global helpers. SetUp writes the tables and each test loads
 * them, then runs every init through InitAll before reading the maps. Stories are grouped by stage
 * and moment, enemies by stage, and rewards by id. Later tests cover repeated keys, a second init,
 * and tables that are unloaded before init.
 */
#include "Public/DataConfigs.h"
#include "Public/Packets/HeroDynamicData.h"
#include "Public/TableLookups.h"
#include "engine/cocoa/CCAutoreleasePool.h"
#include "tests/Public/rules/RulesFixture.h"

using rulestest::MakeHero;
using rulestest::RulesTest;

namespace {

int Cell(const void* row, int column)
{
    // Reads the given column of a table row as an integer, treating the row as an array of FIELD
    // cells.
    return static_cast<const FIELD*>(row)[column].iValue;
}

class DataConfigsTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        // story: id, column 1, column 2, column 3
        Table(TABLE_STORY)
            .Row({{0, "1"}, {1, "3"}, {2, "7"}, {3, "2"}})
            .Row({{0, "2"}, {1, "3"}, {2, "7"}, {3, "1"}})
            .Row({{0, "3"}, {1, "4"}, {2, "7"}, {3, "2"}});
        // The reward ids are 10 and 11, so 12 finds no row.
        Table(TABLE_REWARDS).Row({{0, "10"}}).Row({{0, "11"}});
        // One achievement row is enough for its init to report success.
        Table(TABLE_ACHIEVEMENTS).Row({{0, "1"}});
        // stage enemies: row id, stage id
        Table(TABLE_COPYSCENEENEMY)
            .Row({{0, "9"}, {1, "100"}})
            .Row({{0, "3"}, {1, "200"}})
            .Row({{0, "5"}, {1, "100"}});
    }

    void InitAll()
    {
        // Each init must report true here; with tables unloaded they report false instead.
        EXPECT_TRUE(StoryConfig::getSingleton()->init());
        EXPECT_TRUE(AchievementsConfig::getSingleton()->init());
        EXPECT_TRUE(RewardsConfig::getSingleton()->init());
        EXPECT_TRUE(CopySceneEnemiesConfig::getSingleton()->init());
    }
};

TEST_F(DataConfigsTest, StoriesByStageAndMoment)
{
    Load();
    InitAll();
    // Rows 1 and 2 share stage 3 and moment 7, so they form one group, and row 3 belongs to stage
    // 4.
    const StoryConfig::Dialogs* dialogs = StoryConfig::getSingleton()->getCfg(3, 7);
    ASSERT_NE(nullptr, dialogs);
    ASSERT_EQ(2u, dialogs->size());
    // Inside a group rows are keyed by column 3: row 2 has 1 there and row 1 has 2, so at(1) is
    // row 2.
    EXPECT_EQ(2, Cell(dialogs->at(1), 0));
    EXPECT_EQ(1, Cell(dialogs->at(2), 0));
    // The same stage with moment 8 has no group, so the answer is null rather than an empty list.
    EXPECT_EQ(nullptr, StoryConfig::getSingleton()->getCfg(3, 8));
    ASSERT_NE(nullptr, StoryConfig::getSingleton()->getCfg(4, 7));
}

TEST_F(DataConfigsTest, EnemiesByStageInRowOrder)
{
    Load();
    InitAll();
    const CopySceneEnemiesConfig::Enemies* enemies =
        CopySceneEnemiesConfig::getSingleton()->getCfg(100);
    ASSERT_NE(nullptr, enemies);
    std::vector<int> ids;
    for (const auto& entry : *enemies) {
        // The second member of each entry is the row. Rows 9 and 5 are both for stage 100, and
        // they come out as 5 then 9, ascending by row id rather than in file order.
        ids.push_back(Cell(entry.second, 0));
    }
    EXPECT_EQ((std::vector<int>{5, 9}), ids);
    EXPECT_EQ(nullptr, CopySceneEnemiesConfig::getSingleton()->getCfg(300));
}

TEST_F(DataConfigsTest, RewardsById)
{
    Load();
    InitAll();
    ASSERT_NE(nullptr, RewardsConfig::getSingleton()->getCfgById(11));
    EXPECT_EQ(11, Cell(RewardsConfig::getSingleton()->getCfgById(11), 0));
    EXPECT_EQ(nullptr, RewardsConfig::getSingleton()->getCfgById(12));
}

TEST_F(DataConfigsTest, RepeatedKeysKeepTheLaterRow)
{
    // Two rewards rows with id 10 (the table's own index refuses them, the config keeps the
    // later row) and two stories for the same stage and moment.
    m_tree.SetTable(TABLE_REWARDS, tablefixture::TableFile("public/t_Rewards.txt", {"int", "int"}));
    Table(TABLE_REWARDS).Row({{0, "10"}, {1, "1"}}).Row({{0, "10"}, {1, "2"}});
    Table(TABLE_STORY).Row({{0, "4"}, {1, "3"}, {2, "7"}, {3, "2"}});
    Load();
    InitAll();
    // The extra story row 4 has the same stage, moment and column 3 value as row 1, and it
    // replaces row 1 at key 2.
    EXPECT_EQ(4, Cell(StoryConfig::getSingleton()->getCfg(3, 7)->at(2), 0));
    const _DBC_T_REWARDS* reward = RewardsConfig::getSingleton()->getCfgById(10);
    ASSERT_NE(nullptr, reward);
    // Both rewards rows have id 10; the config answers with the later one, whose second cell is 2.
    EXPECT_EQ(2, Cell(reward, 1));
}

TEST_F(DataConfigsTest, InitTwiceGivesTheSameMaps)
{
    Load();
    InitAll();
    InitAll();
    // Running every init twice leaves two stories and two enemies, so init rebuilds its maps
    // rather than adding to them.
    EXPECT_EQ(2u, StoryConfig::getSingleton()->getCfg(3, 7)->size());
    EXPECT_EQ(2u, CopySceneEnemiesConfig::getSingleton()->getCfg(100)->size());
}

TEST_F(DataConfigsTest, MissingTablesEmptyTheMaps)
{
    Load();
    InitAll();
    // Once the tables are gone, each init reports false and every earlier map entry is dropped.
    gUnloadAllTables();
    EXPECT_FALSE(StoryConfig::getSingleton()->init());
    EXPECT_FALSE(AchievementsConfig::getSingleton()->init());
    EXPECT_FALSE(RewardsConfig::getSingleton()->init());
    EXPECT_FALSE(CopySceneEnemiesConfig::getSingleton()->init());
    EXPECT_EQ(nullptr, StoryConfig::getSingleton()->getCfg(3, 7));
    EXPECT_EQ(nullptr, RewardsConfig::getSingleton()->getCfgById(10));
    EXPECT_EQ(nullptr, CopySceneEnemiesConfig::getSingleton()->getCfg(100));
}

TEST_F(DataConfigsTest, NoticeAndRandomNameRows)
{
    Table(TABLE_NOTICE).Row({{0, "4"}});
    Table(TABLE_RANDOMNAME).Row({{0, "8"}});
    Load();
    // Notices and random names are looked up by their own table's id, so each id finds only a row
    // of its own table.
    ASSERT_NE(nullptr, GetNotices(4));
    EXPECT_EQ(nullptr, GetNotices(5));
    ASSERT_NE(nullptr, GetRandomName(8));
    EXPECT_EQ(nullptr, GetRandomName(4));
}

TEST_F(DataConfigsTest, HeroNamesCarryTheAwakeningLevel)
{
    AddHero(20001, {{1, "张飞"}});
    Load();
    // The name calls run between a push and a pop of the pool manager.
    engine::CCPoolManager::sharedPoolManager()->push();
    const _DBC_T_HERO* row = GetHeroStaticData(20001);
    HeroDynamicData hero = MakeHero(1, 20001, 1);
    EXPECT_STREQ("张飞", gGetHeroName(&hero, row));
    EXPECT_STREQ("张飞", gGetHeroName(nullptr, row));
    hero.m_nAwakeLevel = 2;
    // An awakening level of 2 or more adds " +level" after the name. MakeHero's hero and a null
    // hero give the bare name.
    EXPECT_STREQ("张飞 +2", gGetHeroName(&hero, row));
    hero.m_nAwakeLevel = 12;
    EXPECT_STREQ("张飞 +12", gGetHeroName(&hero, row));
    // Without a table row the name is an empty string, not null.
    EXPECT_STREQ("", gGetHeroName(&hero, nullptr));
    engine::CCPoolManager::sharedPoolManager()->pop();
}

TEST(BallScaleTest, ScalesGrowWithQuality)
{
    struct Case {
        int quality;
        float ball;
        float effect;
    };
    // Qualities up to 2 (including -1) give ball scale 0.5. Quality 3 gives 0.58, and 4 or more
    // gives 0.66. The effect scale is always twice the ball scale.
    const Case cases[] = {{-1, 0.5f, 1.0f},  {0, 0.5f, 1.0f},   {2, 0.5f, 1.0f},
                          {3, 0.58f, 1.16f}, {4, 0.66f, 1.32f}, {7, 0.66f, 1.32f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.ball, gGetBallScaleForQuality(c.quality)) << c.quality;
        EXPECT_FLOAT_EQ(c.effect, gGetBallEffectScaleForQuality(c.quality)) << c.quality;
    }
}

TEST(SendUrlTest, KeepsTheLastValue)
{
    gSetSendUrl("http://127.0.0.1:8080");
    EXPECT_EQ("http://127.0.0.1:8080", gGetSendUrl());
    // Setting an empty URL replaces the earlier one, so the getter keeps only the last value set.
    gSetSendUrl("");
    EXPECT_EQ("", gGetSendUrl());
}

}  // namespace
