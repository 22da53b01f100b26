/*
 * Tests the shared WordDictory. Initial builds a key-to-text map from the loaded dictionary table
 * and hands back texts in UTF-8, and a dictionary that cannot be read leaves the map empty. The
 * dictionary is a singleton that outlives every test, so each test calls Initial after its own
 * Load, and the fixture rebuilds it once the tables are unloaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/table/WordDictory.h"
#include "tests/Classes/table/TreeTest.h"

using tablefixture::Gbk;
using tablefixture::TableFile;
using tablefixture::TableTree;

namespace {

class WordDictoryTest : public TreeTest {
protected:
    // The order matters: Initial must see the tables already unloaded, or this test's texts would
    // reach the next test.
    void TearDown() override
    {
        TreeTest::TearDown();
        // Leaves the shared dictionary as an empty load would.
        words->Initial();
    }

    // The shared instance; the fixture does not own it.
    WordDictory* words = WordDictory::sharedWordDictory();
};

}  // namespace

TEST_F(WordDictoryTest, KeysGiveTheirTextsInUtf8AndTheLastRowOfAKeyWins)
{
    TableTree tree = TableTree::Standard();
    tree.Table(TABLE_DICT)
        .Row({{0, "10"}, {1, "IDS_TWICE"}, {2, "第一"}})
        .Row({{0, "11"}, {1, "IDS_TWICE"}, {2, "第二"}});
    ASSERT_EQ(1, Load(tree)) << log;
    // Rebuilds the map from the dictionary table just loaded.
    words->Initial();

    EXPECT_EQ("金币不足", words->GetWordDictoryByKey("IDS_GOLD_NOT_ENOUGH"));
    // Rows 10 and 11 share a key, and the later row's text is the one kept.
    EXPECT_EQ("第二", words->GetWordDictoryByKey("IDS_TWICE"));
    EXPECT_EQ("", words->GetWordDictoryByKey("IDS_EMPTY"));
    EXPECT_EQ("", words->GetWordDictoryByKey("IDS_NOT_THERE"));
    // A null key answers with an empty text.
    EXPECT_EQ("", words->GetWordDictoryByKey(nullptr));
}

TEST_F(WordDictoryTest, ADictionaryThatCannotBeReadLeavesNoTexts)
{
    const std::vector<std::vector<std::string>> badHeaders = {
        {"int", "text", "string"},  // the read fails
        {"int", "int", "int"},      // reads, but holds no texts
    };
    for (const auto& header : badHeaders) {
        // Each round first proves IDS_OK is present with the good tree, so the empty answer later
        // comes from the bad header and not from an earlier state.
        gUnloadAllTables();
        ASSERT_EQ(1, Load(TableTree::Standard())) << log;
        words->Initial();
        ASSERT_EQ("确定", words->GetWordDictoryByKey("IDS_OK"));

        gUnloadAllTables();
        TableTree broken = TableTree::Standard();
        broken.SetTable(TABLE_DICT, TableFile("table/t_Dict.txt", header));
        broken.Table(TABLE_DICT).Row({{0, "1"}, {1, "2"}, {2, "3"}});
        // Load's result is left unchecked, because one header fails to load and the other loads.
        Load(broken);
        words->Initial();
        EXPECT_EQ("", words->GetWordDictoryByKey("IDS_OK")) << header[1];
    }
}

TEST_F(WordDictoryTest, ConvertsGbkToUtf8AsFarAsTheTextIsValid)
{
    const std::string twoCharacters = Gbk("你好");
    // Two GBK characters take two bytes each, and in UTF-8 three each, hence 4 and 6.
    ASSERT_EQ(4u, twoCharacters.size());
    EXPECT_EQ(6u, words->ToUTF8(twoCharacters.c_str()).size());
    EXPECT_EQ("你好", words->ToUTF8(twoCharacters.c_str()));
    EXPECT_EQ("plain ascii 123", words->ToUTF8("plain ascii 123"));
    EXPECT_EQ("", words->ToUTF8(nullptr));
    EXPECT_EQ("", words->ToUTF8(""));

    // 0x81 0x20 is no GBK character: what came before it survives.
    const std::string broken = Gbk("金币") + "\x81\x20" + Gbk("不足");
    // Conversion stops at the invalid pair, and the text after it is dropped.
    EXPECT_EQ("金币", words->ToUTF8(broken.c_str()));
}
