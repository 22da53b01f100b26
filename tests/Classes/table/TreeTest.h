#ifndef TESTS_CLASSES_TABLE_TREETEST_H
#define TESTS_CLASSES_TABLE_TREETEST_H

#include <gtest/gtest.h>

#include <string>

#include "Classes/table/TableDefine.h"
#include "base/TableSystem.h"
#include "tests/support/tables/TreeFolder.h"

// Writes a table tree into a content folder of its own and loads it; unloads at the end.
class TreeTest : public ::testing::Test {
public:
    static CDataTable* Table(int id) { return CTableSystem::GetInstancePtr()->GetTableById(id); }

    static const FIELD* Row(int tableId, int rowId)
    {
        CDataTable* table = Table(tableId);
        return table != nullptr ? table->GetlineById(rowId) : nullptr;
    }

protected:
    void TearDown() override { gUnloadAllTables(); }

    // Loads the tree; what the loader printed goes to `log`.
    int Load(const tablefixture::TableTree& tree)
    {
        folder.Write(tree);
        ::testing::internal::CaptureStdout();
        const int result = gLoadAllTables();
        log = ::testing::internal::GetCapturedStdout();
        return result;
    }

    tablefixture::TreeFolder folder;
    std::string log;
};

#endif
