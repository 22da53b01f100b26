/*
 * Checks that the typed row records laid over loaded table rows read each column from its own
 * cell. Each test builds the standard tree, replaces or adds rows of a few tables and loads them
 * through TreeTest::Load. It then finds a row by id with Row and views it with RowAs as that
 * table's record struct. Cells left out of a row stay unset, so the tests also pin down what an
 * unset text, float or integer column reads as.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/table/TableDefine.h"
#include "tests/Classes/table/TreeTest.h"

using tablefixture::Columns;
using tablefixture::Gbk;
using tablefixture::TableFile;
using tablefixture::TableTree;

// TEST_F needs a fixture name of its own; the alias reuses TreeTest's folder, its Load and its
// unloading teardown.
typedef TreeTest RowRecordTest;

TEST_F(RowRecordTest, TheHeroRecordReadsEachColumnFromItsOwnCell)
{
    TableTree tree = TableTree::Standard();
    // ClearRows leaves id 1001 as the hero table's only row. The set columns are spread from 0 to
    // 101, so a record member that sits one cell off reads a wrong or empty value.
    tree.Table(TABLE_HERO)
        .ClearRows()
        .Row({{0, "1001"},
              {1, "关羽"},
              {3, "h_1001"},
              {11, "3"},
              {12, "5"},
              {18, "60"},
              {24, "1.5"},
              {38, "1"},
              {39, "4001"},
              {45, "s_a.mp3"},
              {71, "4006"},
              {79, "250"},
              {98, "17"},
              {99, "s_b.mp3"},
              {100, "5,6"},
              {101, "2"}});
    // Load returns 1 on success; the loader's printed output explains a failure.
    ASSERT_EQ(1, Load(tree)) << log;

    const FIELD* row = Row(TABLE_HERO, 1001);
    const _DBC_T_HERO* hero = RowAs<_DBC_T_HERO>(row);
    ASSERT_NE(nullptr, hero);
    // The record sits directly on the row's FIELD array: column 101 and the last member share one
    // address, so every member must step one FIELD per column.
    EXPECT_EQ(static_cast<const void*>(row + 101),
              static_cast<const void*>(&hero->nAwakeningGroup));
    EXPECT_EQ(1001, hero->nId);
    // The name is compared as GBK bytes, because the table keeps texts in the encoding they were
    // stored in.
    EXPECT_EQ(Gbk("关羽"), hero->szName.c_str());
    EXPECT_STREQ("", hero->szDescription) << "an empty text cell is an empty text, not null";
    EXPECT_STREQ("h_1001", hero->szAssetName);
    EXPECT_EQ(3, hero->nStarRank);
    EXPECT_EQ(5, hero->col12);
    EXPECT_EQ(60, hero->nMaxLevel);
    EXPECT_FLOAT_EQ(1.5f, hero->col24);
    EXPECT_EQ(1, hero->nCommonSkillKind);
    EXPECT_EQ(4001, hero->nFriendSkillId);
    EXPECT_STREQ("s_a.mp3", hero->szSound);
    EXPECT_EQ(4006, hero->nSkill6Id);
    EXPECT_EQ(250, hero->nExperienceWorth);
    EXPECT_EQ(17, hero->nHandbookNo);
    EXPECT_STREQ("s_b.mp3", hero->szSound2);
    EXPECT_STREQ("5,6", hero->szDestinyChains);
    EXPECT_EQ(2, hero->nAwakeningGroup);
}

TEST_F(RowRecordTest, RecordsOfTextAndFloatTablesReadTheirCells)
{
    TableTree tree = TableTree::Standard();
    // Only some cells are set; the unset ones show the defaults, which are an empty text for the
    // activity description and 0.0 for the chain's column 4.
    tree.Table(TABLE_ACTIVITY)
        .Row({{0, "3"}, {4, "1,3"}, {5, "10/1"}, {6, "20:00"}, {7, "60"}, {9, "活动"}});
    tree.Table(TABLE_FATE).Row({{0, "8"}, {2, "1001,1002"}, {3, "0.25"}, {5, "-2.5"}});
    tree.Table(TABLE_COPYSCENEENEMY).Row({{0, "40"}, {1, "9"}, {10, "0.5"}, {18, "77"}});
    ASSERT_EQ(1, Load(tree)) << log;

    const _DBC_T_ACTIVITY* activity = RowAs<_DBC_T_ACTIVITY>(Row(TABLE_ACTIVITY, 3));
    ASSERT_NE(nullptr, activity);
    EXPECT_STREQ("1,3", activity->szWeekdays);
    EXPECT_STREQ("10/1", activity->szDates);
    EXPECT_STREQ("20:00", activity->szStartTime);
    EXPECT_EQ(60, activity->nDurationMinutes);
    EXPECT_EQ(Gbk("活动"), activity->szName.c_str());
    EXPECT_STREQ("", activity->szDescription);

    const _DBC_T_DESTINY_CHAIN* chain = RowAs<_DBC_T_DESTINY_CHAIN>(Row(TABLE_FATE, 8));
    ASSERT_NE(nullptr, chain);
    EXPECT_STREQ("1001,1002", chain->szHeroIds);
    EXPECT_FLOAT_EQ(0.25f, chain->col3);
    // Column 4 of the chain row was never written, so the float reads zero.
    EXPECT_FLOAT_EQ(0.0f, chain->col4);
    // Negative reals such as -2.5 survive loading.
    EXPECT_FLOAT_EQ(-2.5f, chain->col5);

    const auto* enemy = RowAs<_DBC_T_COPY_SCENE_ENEMY_DATA>(Row(TABLE_COPYSCENEENEMY, 40));
    ASSERT_NE(nullptr, enemy);
    EXPECT_EQ(9, enemy->nStageId);
    EXPECT_FLOAT_EQ(0.5f, enemy->col10);
    EXPECT_EQ(77, enemy->nHeroPartId);
}

TEST_F(RowRecordTest, ADescriptionColumnReadsZero)
{
    TableTree tree = TableTree::Standard();
    // The checks below show that this replacement four-column story file treats column 2 as a
    // description: its text "a note" is present, yet the record's integer there reads 0.
    tree.SetTable(TABLE_STORY, TableFile("table/t_Story.txt", Columns{4, {}, {}, {2}}.Words()));
    tree.Table(TABLE_STORY).Row({{0, "1"}, {1, "3"}, {2, "a note"}, {3, "2"}});
    ASSERT_EQ(1, Load(tree)) << log;

    const _DBC_T_STORY_DATA_* story = RowAs<_DBC_T_STORY_DATA_>(Row(TABLE_STORY, 1));
    ASSERT_NE(nullptr, story);
    EXPECT_EQ(3, story->col1);
    // The text in column 2 is not parsed as a number; the record reads 0 there.
    EXPECT_EQ(0, story->col2);
    EXPECT_EQ(2, story->col3);
}

TEST_F(RowRecordTest, AMissingRowIsNoRecord)
{
    ASSERT_EQ(1, Load(TableTree::Standard())) << log;
    // An unknown id gives a null row, and RowAs passes null through instead of viewing it as a
    // record.
    EXPECT_EQ(nullptr, RowAs<_DBC_T_HERO>(Row(TABLE_HERO, 999999)));
}
