#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Classes/UI/DropStages.h"
#include "Classes/table/TableDefine.h"
#include "Public/BuildingConfig.h"
#include "Public/TableRows.h"
#include "base/TableSystem.h"
#include "tests/Classes/table/TreeTest.h"
#include "tests/peer/DemoBloodline.h"
#include "tests/peer/DemoCampaign.h"
#include "tests/peer/DemoDestiny.h"
#include "tests/peer/DemoEvolve.h"
#include "tests/peer/DemoHeroes.h"
#include "tests/peer/DemoResolve.h"
#include "tests/peer/DemoWorld.h"
#include "tests/peer/StandIn.h"
#include "tests/support/content/DemoPack.h"

using tablefixture::Columns;
using tablefixture::Gbk;
using tablefixture::TableFile;
using tablefixture::TableTree;

namespace {

// Shorthand for the loaded table with this id, or null when none is loaded.
CDataTable* table(int id)
{
    return TreeTest::Table(id);
}

// Binary mode reads the file's bytes exactly as written, with line ends and enciphered bytes
// untouched.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Column 1 of a hero row is its stored name; a missing row gives a placeholder so the failing
// comparison stays readable.
std::string heroName(int id)
{
    const FIELD* row = TreeTest::Row(TABLE_HERO, id);
    return row != nullptr ? row[1].pString : "<no row>";
}

typedef TreeTest TableLoadTest;

}  // namespace

// Walks the catalogue in order. Each path must be under table/ or public/, and no table/ path may
// follow a public/ one. Ids must be unique, and each entry must demand at least one column. Since
// there are 52 distinct ids from 0 to TABLE_NUM - 1 with 29 absent, TABLE_NUM is 53 and every
// other id in that range is present.
TEST(TableCatalogue, HoldsEveryIdButTwentyNineOnceWithThePlainFilesFirst)
{
    std::set<int> ids;
    bool inPublic = false;
    for (const TABLE_PATH_DEFINE& entry : s_allTablePath) {
        // rfind starting at position 0 can only match at the start, so this is a prefix test.
        const bool plain = std::string(entry.path).rfind("table/", 0) == 0;
        EXPECT_TRUE(plain || std::string(entry.path).rfind("public/", 0) == 0) << entry.path;
        EXPECT_FALSE(plain && inPublic) << entry.path << " comes after a public file";
        // inPublic latches on the first public/ path and stays set.
        inPublic = inPublic || !plain;
        EXPECT_TRUE(ids.insert(entry.id).second) << entry.id;
        EXPECT_GE(entry.minColumns, 1);
    }
    EXPECT_EQ(52u, ids.size());
    EXPECT_EQ(0, *ids.begin());
    EXPECT_EQ(TABLE_NUM - 1, *ids.rbegin());
    EXPECT_EQ(0u, ids.count(29));
}

TEST_F(TableLoadTest, TheGeneratedTreeLoadsWhole)
{
    // An empty log means the loader printed nothing at all, not even a warning, for the generated
    // tree.
    ASSERT_EQ(1, Load(TableTree::Standard())) << log;
    EXPECT_EQ("", log);
    for (const TABLE_PATH_DEFINE& entry : s_allTablePath) {
        CDataTable* loaded = table(entry.id);
        ASSERT_NE(nullptr, loaded) << entry.path;
        // Each table is named after its catalogue path.
        EXPECT_STREQ(entry.path, loaded->GetName());
        EXPECT_GE(loaded->GetFieldsNum(), entry.minColumns) << entry.path;
    }
    // Id 29 has no catalogue entry, so nothing is loaded under it.
    EXPECT_EQ(nullptr, table(29));
    EXPECT_EQ(Gbk("关羽"), heroName(1001)) << "texts are kept as stored";
}

namespace {

struct NameAndStars {
    const char* name;
    int stars;
};

// The demo world's entry of a hero kind, whichever of the demo's blocks brings it.
std::optional<NameAndStars> DemoWorldHero(int heroId)
{
    // Gathers every hero kind the demo blocks declare, in a fixed order. The first kind with a
    // matching id wins, so a kind listed in two blocks answers with its earliest entry.
    std::vector<const demoworld::Hero*> kinds;
    for (const demoworld::Hero& kind : demoworld::kHeroes) {
        kinds.push_back(&kind);
    }
    for (const demoworld::Hero& kind : demoworld::kSpareHeroes) {
        kinds.push_back(&kind);
    }
    for (const demoworld::Hero& kind : demodestiny::kHeroes) {
        kinds.push_back(&kind);
    }
    for (const demoworld::Hero& kind : demoresolve::kHeroes) {
        kinds.push_back(&kind);
    }
    for (const demoevolve::OwnedHero& owned : demoevolve::kOwned) {
        kinds.push_back(owned.kind);
    }
    for (const demoworld::Hero* kind : kinds) {
        if (kind->id == heroId) {
            return NameAndStars{kind->name, kind->stars};
        }
    }
    // Bloodline heroes have a type and lookup of their own, so they are searched only when no
    // other block has the id.
    if (const demobloodline::Hero* hero = demobloodline::FindHero(heroId)) {
        return NameAndStars{hero->name, hero->stars};
    }
    // No block knows the id; the caller's has_value check then fails.
    return std::nullopt;
}

}  // namespace

// The demo content's tables and the stand-in's player agree: every hero the player owns (the
// spare heroes it feeds to others and the destiny chains' partners too) has its row, with the
// name and star rank of the demo world.
TEST_F(TableLoadTest, TheDemoTablesLoadWholeWithARowForEveryHeroOfTheDemoPlayer)
{
    // DemoTables is the demo content pack's tree, not the generated standard tree.
    ASSERT_EQ(1, Load(contentkit::DemoTables())) << log;
    EXPECT_EQ("", log);
    const testpeer::GameAccount demo = testpeer::DemoAccount();
    ASSERT_FALSE(demo.base.m_mapHeroes.empty());
    // Each owned hero needs a hero row whose name and star rank match its demo-world kind.
    for (const auto& [guid, hero] : demo.base.m_mapHeroes) {
        SCOPED_TRACE(hero.m_nHeroId);
        const FIELD* row = TreeTest::Row(TABLE_HERO, hero.m_nHeroId);
        ASSERT_NE(nullptr, row);
        const std::optional<NameAndStars> world = DemoWorldHero(hero.m_nHeroId);
        ASSERT_TRUE(world.has_value());
        EXPECT_EQ(Gbk(world->name), heroName(hero.m_nHeroId));
        // The star rank is read through the typed record, while the name comes from column 1 of
        // the raw row.
        EXPECT_EQ(world->stars, RowAs<_DBC_T_HERO>(row)->nStarRank);
    }
    // A full hero bag would stop every stage at its entry checks.
    EXPECT_LT(demo.base.m_mapHeroes.size(), static_cast<size_t>(demo.player.m_sHeroBagPlaces));
}

// The stand-in's town stands on the demo tables: every building has its type's row and the row
// of its level; the first chapter's stages have their rows, and their enemies are heroes with
// rows of their own.
TEST_F(TableLoadTest, TheDemoTablesHoldTheDemoTownsLevelsAndTheFirstChaptersStages)
{
    ASSERT_EQ(1, Load(contentkit::DemoTables())) << log;
    // init runs after Load; the base and level rows checked below are looked up through it.
    BuildingConfig* buildings = BuildingConfig::getSingleton();
    ASSERT_TRUE(buildings->init());
    const testpeer::GameAccount demo = testpeer::DemoAccount();
    ASSERT_FALSE(demo.buildings.empty());
    for (const Building& building : demo.buildings) {
        SCOPED_TRACE(building.m_nObjectId);
        EXPECT_NE(nullptr, buildings->getBaseCfg(building.m_nType));
        const _DBC_T_BUILDINGLEVELCFG* level =
            buildings->getLevelCfg(building.m_nType, building.m_nLevel);
        ASSERT_NE(nullptr, level);
        // Column 1 of a level row holds the building type, so a row found under the wrong type
        // fails here.
        EXPECT_EQ(building.m_nType, level->col1);
    }

    // The first chapter needs its scene row before its stages are checked.
    ASSERT_NE(nullptr, TreeTest::Row(TABLE_COPYSCENE, demoworld::kFirstChapter));
    for (const demoworld::Stage* expected : demoworld::kStages) {
        SCOPED_TRACE(expected->name);
        const FIELD* row = TreeTest::Row(TABLE_COPYSCENEITEM, expected->id);
        ASSERT_NE(nullptr, row);
        // A stage's chapter is its id divided by 100 in integer division; stage 10203, for
        // example, belongs to chapter 102.
        EXPECT_EQ(expected->id / 100, row[1].iValue);
        EXPECT_EQ(Gbk(expected->name), row[2].pString);
        for (int enemy : expected->enemies) {
            // Each enemy a stage lists must be a hero with a row of its own.
            EXPECT_NE(nullptr, TreeTest::Row(TABLE_HERO, enemy)) << enemy;
        }
    }
}

// Where to obtain a hero names the stages whose enemy rows drop him or a part of his: every hero
// of the handbook that the demo player has never had has one, as the stand-in pays what the
// rows name.
TEST_F(TableLoadTest, EveryHandbookHeroTheDemoPlayerNeverHadHasAStageThatYieldsHim)
{
    // Column 98 of a hero row is its handbook number, and a positive value puts the hero in the
    // handbook; column 1 of an enemy row is its stage.
    const int handbookColumn = 98;
    const int enemyStageColumn = 1;
    ASSERT_EQ(1, Load(contentkit::DemoTables())) << log;
    const std::map<int32_t, int32_t>& had = testpeer::DemoAccount().base.m_mapHandbook;
    std::vector<int> neverHad;
    // Collects handbook heroes whose ids are missing from the demo account's handbook map.
    ForEachTableRow(TABLE_HERO, [&](const FIELD* row) {
        if (TableCellInt(TABLE_HERO, row, handbookColumn) > 0 && had.count(row[0].iValue) == 0) {
            neverHad.push_back(row[0].iValue);
        }
    });
    ASSERT_FALSE(neverHad.empty());
    for (const int hero : neverHad) {
        SCOPED_TRACE(hero);
        // DropsHeroOrItsPart gives a predicate over enemy rows; each matching row adds its stage
        // id to a set, which drops repeats.
        const EnemyRowMatch yields = DropsHeroOrItsPart(hero);
        std::set<int> stages;
        ForEachTableRow(TABLE_COPYSCENEENEMY, [&](const FIELD* row) {
            if (yields(row)) {
                stages.insert(TableCellInt(TABLE_COPYSCENEENEMY, row, enemyStageColumn));
            }
        });
        EXPECT_FALSE(stages.empty()) << "no stage yields him";
        for (const int stage : stages) {
            // A stage that yields the hero must also exist as a stage row, or the place named for
            // obtaining him would lead nowhere.
            EXPECT_NE(TreeTest::Row(TABLE_COPYSCENEITEM, stage), nullptr) << stage;
        }
    }
}

// The hero a first-chapter win reveals is told apart by his name from the other heroes of the
// handbook, in the stand-in's words and the tables' alike.
TEST_F(TableLoadTest, TheFirstChaptersDropHeroHasANameOfHisOwn)
{
    const int dropHero = demoworld::kStageDropHero.id;
    ASSERT_EQ(1, Load(contentkit::DemoTables())) << log;
    EXPECT_EQ(heroName(dropHero), Gbk(demoworld::kStageDropHero.name));
    ForEachTableRow(TABLE_HERO, [&](const FIELD* row) {
        if (row[0].iValue != dropHero) {
            // heroName returns a std::string, so this compares texts rather than pointers.
            EXPECT_NE(row[1].pString, heroName(dropHero)) << row[0].iValue;
        }
    });
}

TEST_F(TableLoadTest, APublicFileWhoseLastBytesAreStoredPlainLoadsWhole)
{
    TableTree tree = TableTree::Standard();
    TableFile& unlocks = tree.Table(TABLE_UNLOCKLEVEL);
    std::string text = "ab";
    // Grows the only row's column-2 text by one "c" at a time until the file's text length leaves
    // remainder 3 when divided by 4. Starting from "ab", it stops at the first length of the form
    // 4k + 3.
    for (unlocks.Row({{0, "1"}, {2, text}}); unlocks.Text().size() % 4 != 3;) {
        text += "c";
        unlocks.ClearRows().Row({{0, "1"}, {2, text}});
    }
    ASSERT_EQ(1, Load(tree)) << log;

    const std::string plain = unlocks.Text();
    // The folder writes public/ files enciphered; the sizes match, and only the three bytes past
    // the last multiple of four should equal the plain text.
    const std::string onDisk = readFile(folder / "public/t_UnlockLevel.txt");
    ASSERT_EQ(plain.size(), onDisk.size());
    // Everything before those three bytes differs, which shows the file really was enciphered.
    EXPECT_NE(plain.substr(0, plain.size() - 3), onDisk.substr(0, plain.size() - 3));
    EXPECT_EQ(plain.substr(plain.size() - 3), onDisk.substr(plain.size() - 3));
    const FIELD* row = table(TABLE_UNLOCKLEVEL)->GetlineById(1);
    ASSERT_NE(nullptr, row);
    // Loading turns the file back into the grown text.
    EXPECT_STREQ(text.c_str(), row[2].pString);
}

TEST_F(TableLoadTest, UnloadingAndReloadingPicksUpAChangedTable)
{
    TableTree tree = TableTree::Standard();
    ASSERT_EQ(1, Load(tree));
    ASSERT_EQ(Gbk("关羽"), heroName(1001));

    tree.Table(TABLE_HERO).ClearRows().Row({{0, "1001"}, {1, "赵云"}});
    // The changed hero name is seen only after unloading every table, the dictionary included, and
    // loading the tree again.
    folder.Write(tree);
    gUnloadAllTables();
    EXPECT_EQ(nullptr, table(TABLE_HERO));
    EXPECT_EQ(nullptr, table(TABLE_DICT));

    ASSERT_EQ(1, Load(tree));
    EXPECT_EQ(Gbk("赵云"), heroName(1001));
}

// One way to break the standard tree: a test name, the path the log must mention, the affected
// table id and the change made before loading.
struct Breakage {
    const char* name;
    const char* path;
    int id;
    std::function<void(TableTree&)> apply;
};

class BrokenTableTest : public TableLoadTest, public ::testing::WithParamInterface<Breakage> {};

TEST_P(BrokenTableTest, LeavesTheOtherTablesLoadedAndReportsTheFile)
{
    TableTree tree = TableTree::Standard();
    GetParam().apply(tree);

    // Load returns 0 when a table fails, yet the loop below requires every other table to be
    // loaded.
    EXPECT_EQ(0, Load(tree));
    EXPECT_NE(std::string::npos, log.find(GetParam().path)) << log;
    const CDataTable* broken = table(GetParam().id);
    // The broken table may be absent or loaded empty; either way, id 1 finds no row.
    EXPECT_TRUE(broken == nullptr || broken->GetlineById(1) == nullptr)
        << "the broken table answers nothing";
    for (const TABLE_PATH_DEFINE& entry : s_allTablePath) {
        if (entry.id != GetParam().id) {
            EXPECT_NE(nullptr, table(entry.id)) << entry.path;
        }
    }
    // No breakage touches the hero table, so it must still answer.
    EXPECT_EQ(Gbk("关羽"), heroName(1001));
}

// Each Breakage's name becomes its test's name. The shop case writes a five-byte file, "int" plus
// a line end, which is too short to decipher.
INSTANTIATE_TEST_SUITE_P(
    Breakages, BrokenTableTest,
    ::testing::Values(
        Breakage{
            "UnknownTypeWord", "table/t_Dict.txt", TABLE_DICT,
            [](TableTree& tree) {
                // An unknown type word in the header makes the dictionary unreadable.
                tree.SetTable(TABLE_DICT, TableFile("table/t_Dict.txt", {"int", "text", "string"}));
            }},
        Breakage{"MissingFile", "table/t_Dict.txt", TABLE_DICT,
                 [](TableTree& tree) { tree.RemoveFile("table/t_Dict.txt"); }},
        Breakage{"TooFewColumns", "public/t_Activity.txt", TABLE_ACTIVITY,
                 [](TableTree& tree) {
                     // Four columns are too few for the activity table, whose record reads columns
                     // up to 9.
                     tree.SetTable(TABLE_ACTIVITY,
                                   TableFile("public/t_Activity.txt", Columns{4}.Words()));
                     tree.Table(TABLE_ACTIVITY).Row({{0, "1"}});
                 }},
        // A building's production is read from level-row columns 13 to 18.
        Breakage{"BuildingLevelsWithoutTheLastProductionColumn", "public/t_BuildingLevelCfg.txt",
                 TABLE_BUILDINGLEVELCFG,
                 [](TableTree& tree) {
                     // Eighteen columns are numbered 0 to 17, so column 18, the last production
                     // column, is absent.
                     tree.SetTable(TABLE_BUILDINGLEVELCFG,
                                   TableFile("public/t_BuildingLevelCfg.txt", Columns{18}.Words()));
                     tree.Table(TABLE_BUILDINGLEVELCFG).Row({{0, "1"}});
                 }},
        // A cell's bonus at level L (1 to 5) is column 8 + L.
        Breakage{"SuperItemLevelsWithoutTheTopLevelBonus", "public/t_SuperItemLevelCfg.txt",
                 TABLE_SUPERITEMLEVELCFG,
                 [](TableTree& tree) {
                     // Thirteen columns stop at column 12, while level 5 needs column 8 + 5 = 13.
                     tree.SetTable(
                         TABLE_SUPERITEMLEVELCFG,
                         TableFile("public/t_SuperItemLevelCfg.txt", Columns{13}.Words()));
                     tree.Table(TABLE_SUPERITEMLEVELCFG).Row({{0, "1"}});
                 }},
        Breakage{"DuplicateIds", "public/t_Rewards.txt", TABLE_REWARDS,
                 [](TableTree& tree) {
                     // Two rows share id 5.
                     tree.Table(TABLE_REWARDS).Row({{0, "5"}}).Row({{0, "5"}});
                 }},
        Breakage{"PlainWhereEnciphered", "public/t_VIP.txt", TABLE_VIP,
                 [](TableTree& tree) {
                     tree.Table(TABLE_VIP).Row({{0, "1"}});
                     // Overwrites the file with the table's plain text, so a public/ file that
                     // should be enciphered is stored plain.
                     tree.SetFile("public/t_VIP.txt", tree.Table(TABLE_VIP).Text());
                 }},
        Breakage{"TooShortToDecipher", "public/t_Shop.txt", TABLE_SHOP,
                 [](TableTree& tree) { tree.SetFile("public/t_Shop.txt", "int\r\n"); }}),
    [](const ::testing::TestParamInfo<Breakage>& info) { return info.param.name; });
