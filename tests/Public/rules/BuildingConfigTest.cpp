/*
 * Checks BuildingConfig, a singleton that indexes base building rows by type and building level
 * rows by type and level. The fixture writes the tables each test reads. Level rows of one type
 * are numbered from 1 in table order, even when rows of another type lie between them. Because the
 * singleton lives across tests, each test loads the tables and usually calls init before asking.
 * Further tests show what init leaves behind when either table is missing.
 */
#include "Public/BuildingConfig.h"
#include "tests/Public/rules/RulesFixture.h"

using rulestest::RulesTest;

namespace {

// Building level rows: id, type (column 1), then the upgrade cost and requirement columns.
class BuildingConfigTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        // Two base rows, for types 1 and 2. The level rows interleave the types: type 1's levels
        // are rows 101, 102 and 103, and type 2's are 201 and 202.
        Table(TABLE_BASEBUILDINGS).Row({{0, "1"}}).Row({{0, "2"}});
        Table(TABLE_BUILDINGLEVELCFG)
            .Row({{0, "101"}, {1, "1"}, {5, "100"}, {6, "1"}})
            .Row({{0, "201"}, {1, "2"}, {5, "500"}, {6, "3"}})
            .Row({{0, "102"}, {1, "1"}, {5, "250"}, {6, "4"}})
            .Row({{0, "103"}, {1, "1"}, {5, "900"}, {6, "8"}})
            .Row({{0, "202"}, {1, "2"}, {5, "1500"}, {6, "10"}});
    }

    // The upgrade cost (column 5) and player level requirement (column 6) of a level row.
    static std::pair<int, int> CostAndRequirement(const _DBC_T_BUILDINGLEVELCFG* row)
    {
        // A level row is read as an array of FIELD cells, so cell 5 is the upgrade cost and cell 6
        // the level requirement.
        const FIELD* cells = reinterpret_cast<const FIELD*>(row);
        return {cells[5].iValue, cells[6].iValue};
    }

    // The same object serves every test, so its indexes are whatever the last init or load built.
    BuildingConfig& Config() { return *BuildingConfig::getSingleton(); }
};

TEST_F(BuildingConfigTest, LevelsOfInterleavedTypesKeepTableOrder)
{
    Load();
    ASSERT_TRUE(Config().init());
    EXPECT_EQ(3, Config().getLevelCount(1));
    EXPECT_EQ(2, Config().getLevelCount(2));
    EXPECT_EQ(0, Config().getLevelCount(3));

    struct Case {
        int type;
        int level;
        int cost;
        int requirement;
    };
    const Case cases[] = {
        {1, 1, 100, 1}, {1, 2, 250, 4}, {1, 3, 900, 8}, {2, 1, 500, 3}, {2, 2, 1500, 10}};
    for (const Case& c : cases) {
        const _DBC_T_BUILDINGLEVELCFG* row = Config().getLevelCfg(c.type, c.level);
        ASSERT_NE(nullptr, row) << c.type << "/" << c.level;
        EXPECT_EQ(std::make_pair(c.cost, c.requirement), CostAndRequirement(row))
            << c.type << "/" << c.level;
    }
}

TEST_F(BuildingConfigTest, LoadingTheTablesBuildsTheIndexes)
{
    // No init call here: loading the tables alone already fills the per-type level counts.
    Load();
    EXPECT_EQ(3, Config().getLevelCount(1));
    EXPECT_EQ(2, Config().getLevelCount(2));
}

TEST_F(BuildingConfigTest, LevelsOutsideTheListAreNone)
{
    Load();
    Config().init();
    // Type 1 has levels 1 to 3, so 0, 4 and -1 find nothing, and type 3 has no levels at all.
    EXPECT_EQ(nullptr, Config().getLevelCfg(1, 0));
    EXPECT_EQ(nullptr, Config().getLevelCfg(1, 4));
    EXPECT_EQ(nullptr, Config().getLevelCfg(1, -1));
    EXPECT_EQ(nullptr, Config().getLevelCfg(3, 1));
}

TEST_F(BuildingConfigTest, BaseRowsByType)
{
    Load();
    Config().init();
    ASSERT_NE(nullptr, Config().getBaseCfg(2));
    // The base row found for type 2 holds 2 in its first cell.
    EXPECT_EQ(2, reinterpret_cast<const FIELD*>(Config().getBaseCfg(2))[0].iValue);
    EXPECT_EQ(nullptr, Config().getBaseCfg(3));
}

TEST_F(BuildingConfigTest, MissingLevelTableKeepsTheBaseRows)
{
    m_tree.RemoveFile("public/t_BuildingLevelCfg.txt");
    Load();
    // Without the level table init returns false, but the base rows it could read stay available
    // and the level index is empty.
    EXPECT_FALSE(Config().init());
    EXPECT_NE(nullptr, Config().getBaseCfg(1));
    EXPECT_EQ(0, Config().getLevelCount(1));
    EXPECT_EQ(nullptr, Config().getLevelCfg(1, 1));
}

TEST_F(BuildingConfigTest, MissingBaseTableLeavesEverythingEmpty)
{
    Load();
    Config().init();
    // Init has already run with both tables; after the base table is removed, a reload and init
    // empties the level index as well.
    m_tree.RemoveFile("public/t_BaseBuildings.txt");
    Load();
    EXPECT_FALSE(Config().init());
    EXPECT_EQ(nullptr, Config().getBaseCfg(1));
    EXPECT_EQ(0, Config().getLevelCount(1));
}

TEST_F(BuildingConfigTest, RebuildingAfterAReloadSeesTheNewTables)
{
    Load();
    Config().init();
    // A second init on the same tables keeps type 1 at three levels rather than doubling them.
    Config().init();
    EXPECT_EQ(3, Config().getLevelCount(1));
    Table(TABLE_BUILDINGLEVELCFG).Row({{0, "104"}, {1, "1"}, {5, "2000"}});
    Load();
    Config().init();
    // After a row 104 of type 1 is appended and the tables reloaded, init finds four levels, the
    // new row being level 4 with cost 2000.
    EXPECT_EQ(4, Config().getLevelCount(1));
    EXPECT_EQ(2000, CostAndRequirement(Config().getLevelCfg(1, 4)).first);
}

}  // namespace
