/*
 * Tests CTableSystem, which keeps tables in numbered slots made by Initial(main, sub).
 * LoadTableFromMemory reads a table into a main slot, and GetTableById returns it. Sub-tables
 * named in sub cells are read through InitSubFile into the slots after the main ones. The cases
 * cover refused ids and their log lines, slots kept by failed tables, and Initial and Destroy
 * clearing the slots.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/LogSystem.h"
#include "base/TableSystem.h"
#include "tests/base/table/TableLog.h"
#include "tests/support/TempFolder.h"

namespace {

// A header of int and string, three note lines, then rows with ids 1 and 2.
const char kTwoRows[] = "int\tstring\nid\tname\n-\n-\n1\tone\n2\ttwo\n";

int load(CTableSystem& tables, int id, const std::string& text)
{
    return tables.LoadTableFromMemory(id, "t.txt", text.data(), static_cast<int>(text.size()));
}

}  // namespace

// Initial(3, 0) gives main ids 0 to 2. Ids 3 and -1 are refused and logged, and reloading id 2 is
// refused without replacing the table already there. A lookup with an out-of-range id is logged as
// well.
TEST(TableSystem, RegistersTablesByIdAndRefusesBadOrTakenIds)
{
    CTableSystem tables;
    tables.Initial(3, 0);
    ASSERT_EQ(1, load(tables, 2, kTwoRows));
    ASSERT_NE(nullptr, tables.GetTableById(2));
    EXPECT_STREQ("two", tables.GetTableById(2)->GetlineById(2)[1].pString);
    EXPECT_EQ(nullptr, tables.GetTableById(0));

    TableLog messages;
    EXPECT_EQ(0, load(tables, 3, kTwoRows));
    EXPECT_EQ(0, load(tables, -1, kTwoRows));
    EXPECT_EQ(0, load(tables, 2, "int\n-\n-\n-\n9\n"));
    EXPECT_EQ(nullptr, tables.GetTableById(3));
    EXPECT_EQ(nullptr, tables.GetTableById(-1));
    const std::string log = messages.Take();
    EXPECT_NE(std::string::npos, log.find("TableSystem init file faild! Wrong id : 3")) << log;
    EXPECT_NE(std::string::npos, log.find("TableSystem init file faild! Wrong id : -1")) << log;
    EXPECT_NE(std::string::npos, log.find("TableSystem init file faild! Id has been used: 2"));
    EXPECT_NE(std::string::npos, log.find("TableSystem GetTableById faild! Wrong id : 3"));
    EXPECT_NE(nullptr, tables.GetTableById(2)->GetlineById(1)) << "the first table stays";
}

// A table that fails to read, from an unknown type word or from empty text, still returns 0 yet
// keeps its slot, so the lookup finds a table with no rows.
TEST(TableSystem, ATableThatFailedToReadKeepsItsSlot)
{
    CTableSystem tables;
    tables.Initial(2, 0);
    TableLog messages;
    EXPECT_EQ(0, load(tables, 0, "int\tword\n-\n-\n-\n1\t2\n"));
    ASSERT_NE(nullptr, tables.GetTableById(0));
    EXPECT_EQ(0, tables.GetTableById(0)->GetRecordsNum());
    EXPECT_EQ(0, load(tables, 1, ""));
    EXPECT_NE(nullptr, tables.GetTableById(1));
}

// A second Initial drops the loaded table so id 0 can be loaded again. After Destroy the count
// still reads 2 but no slot exists, so a lookup gives null and a load fails.
TEST(TableSystem, DestroyAndInitialLeaveNoTableBehind)
{
    CTableSystem tables;
    tables.Initial(2, 0);
    ASSERT_EQ(1, load(tables, 0, kTwoRows));
    tables.Initial(2, 0);
    EXPECT_EQ(nullptr, tables.GetTableById(0));
    ASSERT_EQ(1, load(tables, 0, kTwoRows));

    tables.Destroy();
    EXPECT_EQ(2, tables.GetTotalCount());
    EXPECT_EQ(nullptr, tables.GetTableById(0)) << "no slots until the next Initial";
    EXPECT_EQ(0, load(tables, 0, kTwoRows));
}

// Initial(1, 1) makes main id 0 and sub id 1. Loading the owner reads the file named in its sub
// cell into slot 1, and the cell holds 1. A second sub-table would need id 2, past the one sub
// slot, so it is refused and logged.
TEST(TableSystem, SubTablesTakeTheIdsAfterTheMainTables)
{
    const enginetest::TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string sub = folder.write("sub.txt", kTwoRows);

    CTableSystem tables;
    tables.Initial(1, 1);
    EXPECT_EQ(1, tables.GetMaxSubTableCount());
    const std::string owner = "int\tsub\n-\n-\n-\n1\t" + sub + "\n";
    TableLog messages;
    ASSERT_EQ(1, load(tables, 0, owner));
    const FIELD* row = tables.GetTableById(0)->GetlineById(1);
    ASSERT_NE(nullptr, row);
    EXPECT_EQ(1, row[1].iValue);
    ASSERT_NE(nullptr, tables.GetTableById(1));
    EXPECT_STREQ("one", tables.GetTableById(1)->GetlineById(1)[1].pString);

    EXPECT_EQ(-1, tables.InitSubFile(""));
    EXPECT_EQ(-1, tables.InitSubFile(sub.c_str())) << "no room left";
    EXPECT_NE(std::string::npos,
              messages.Take().find("TableSystem init sub file faild! Wrong id : 2"));

    // After a fresh Initial a missing file still takes sub slot 1, logs the failure and returns
    // -1.
    tables.Initial(1, 1);
    TableLog missing;
    EXPECT_EQ(-1, tables.InitSubFile((folder / "absent.txt").c_str()));
    EXPECT_NE(std::string::npos, missing.Take().find("Initial return False, id=1"));
    EXPECT_NE(nullptr, tables.GetTableById(1)) << "the failed sub-table keeps its slot";
}
