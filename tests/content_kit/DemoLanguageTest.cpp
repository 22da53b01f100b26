#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Public/TableRows.h"
#include "base/DataTable.h"
#include "base/TableSystem.h"
#include "tests/peer/DemoMail.h"
#include "tests/peer/DemoShop.h"
#include "tests/peer/DemoWorld.h"
#include "tests/support/content/DemoPack.h"
#include "tests/support/tables/TreeFolder.h"

// Every text of the demo's tables, and of the stand-in's answers, that a player reads is in the
// demo's language: a text in Latin letters would show as an English tip, name or line among the
// Chinese ones.

namespace {

// The columns of a table whose texts a player reads as they stand (not codes, file names or
// lists of ids).
struct ReadColumns {
    const char* what;
    int table;
    std::vector<int> columns;
};
const std::vector<ReadColumns> kReadTexts = {
    {"dictionary texts", TABLE_DICT, {2}},
    {"loading tips", TABLE_TIPS, {1}},
    {"notices", TABLE_NOTICE, {2}},
    {"random names", TABLE_RANDOMNAME, {1, 2}},
    {"suggestions", TABLE_STRONG, {3}},
    {"hero names and stories", TABLE_HERO, {1, 2}},
    {"hero part names and texts", TABLE_HEROPART, {1, 3}},
    {"item names and texts", TABLE_TREASURE, {1, 4}},
    {"artifact names and texts", TABLE_SUPERITEMBAG, {3, 5}},
    {"friend skill names and texts", TABLE_SKILLDATA, {1, 2}},
    {"active skill names and texts", TABLE_ACTIVESKILLDATA, {1, 2}},
    {"super skill names", TABLE_SUPERSKILL, {2}},
    {"feature names", TABLE_UNLOCKLEVEL, {2}},
    {"chapter names", TABLE_COPYSCENE, {1, 2}},
    {"stage names", TABLE_COPYSCENEITEM, {2, 3}},
    {"activity texts and names", TABLE_ACTIVITY, {9, 10}},
    {"fate names", TABLE_FATE, {1}},
    {"mail titles, texts and senders", TABLE_SYSTEMMAIL, {1, 2, 3}},
    {"quest titles and texts", TABLE_QUESTS, {1, 2}},
    {"daily quest titles, texts and targets", TABLE_DAILYQUESTS, {1, 2, 5}},
    {"sign-in reward names", TABLE_LOGINREWARD, {4}},
};

// Latin words the game keeps as they are in Chinese texts.
const std::set<std::string> kKeptWords = {"VIP", "Lv", "ID"};

// The Latin words of a text that the game does not keep, once a format's conversions
// ("%d", "%s", "%.1f", "%%") are taken out.
std::vector<std::string> ForeignWords(const std::string& text)
{
    static const std::regex kConversion("%[-+ #0]*[0-9]*(\\.[0-9]+)?[a-zA-Z%]");
    static const std::regex kLatinWord("[A-Za-z]+");
    const std::string bare = std::regex_replace(text, kConversion, " ");
    std::vector<std::string> words;
    for (auto it = std::sregex_iterator(bare.begin(), bare.end(), kLatinWord);
         it != std::sregex_iterator(); ++it) {
        if (kKeptWords.count(it->str()) == 0) {
            words.push_back(it->str());
        }
    }
    return words;
}

class DemoLanguageTest : public ::testing::Test {
protected:
    // The demo's tables as the game reads them, kept loaded for the suite.
    static void SetUpTestSuite()
    {
        tablefixture::TreeFolder folder;
        contentkit::DemoTables().WriteTo(folder.Path());
        ASSERT_EQ(1, gLoadAllTables());
    }
    static void TearDownTestSuite() { gUnloadAllTables(); }
};

}  // namespace

TEST(DemoLanguage, ALatinWordIsForeignUnlessTheGameKeepsItOrItIsAConversion)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> foreign;
    };
    const std::vector<Case> cases = {
        {"Chinese", "金币不足", {}},
        {"conversions", "花费%d钻石购买%d点体力?(%s)", {}},
        {"a real's conversion and a percent sign", "%.1f%%", {}},
        {"kept words", "VIP%d才能使用 Lv.%d 请输入数字ID", {}},
        {"figures and signs", "8:00 +5", {}},
        {"English", "Not enough gems", {"Not", "enough", "gems"}},
        {"half English", "限时商店 opens at level %d", {"opens", "at", "level"}},
        {"a kept word inside another", "VIPs", {"VIPs"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ForeignWords(c.text), c.foreign);
    }
}

TEST_F(DemoLanguageTest, EveryTextAPlayerReadsIsInTheDemosLanguage)
{
    WordDictory* words = WordDictory::sharedWordDictory();
    int checked = 0;
    for (const ReadColumns& read : kReadTexts) {
        SCOPED_TRACE(read.what);
        const CDataTable* table = FindTable(read.table);
        ASSERT_NE(table, nullptr);
        for (int column : read.columns) {
            // A column read as a number would give "" and hide its texts from this check.
            EXPECT_EQ(table->GetFieldType(column), CDataTable::FIELD_TYPE_STRING)
                << "column " << column;
        }
        ForEachTableRow(read.table, [&](const FIELD* row) {
            for (int column : read.columns) {
                const std::string text = words->ToUTF8(TableCellText(read.table, row, column));
                checked += text.empty() ? 0 : 1;
                EXPECT_TRUE(ForeignWords(text).empty())
                    << "row " << row[0].iValue << ", column " << column << ": " << text;
            }
        });
    }
    EXPECT_GT(checked, 0);
}

// The dictionary keeps the last row of a key: a key written twice with other words would say
// the second text where the first was meant.
TEST_F(DemoLanguageTest, EveryDictionaryKeySaysOneThing)
{
    std::map<std::string, std::set<std::string>> said;
    ForEachTableRow(TABLE_DICT, [&said](const FIELD* row) {
        said[row[1].pString].insert(WordDictory::sharedWordDictory()->ToUTF8(row[2].pString));
    });
    ASSERT_FALSE(said.empty());
    for (const auto& [key, texts] : said) {
        EXPECT_EQ(texts.size(), 1u)
            << key << " says " << *texts.begin() << " and " << *texts.rbegin();
    }
}

// A hero's story is told on his reveal and in his details: each demo hero tells his own, not
// where he came from.
TEST_F(DemoLanguageTest, EveryDemoHeroTellsAStoryOfHisOwn)
{
    const int storyColumn = 2;
    WordDictory* words = WordDictory::sharedWordDictory();
    std::map<std::string, int> toldBy;
    int heroes = 0;
    ForEachTableRow(TABLE_HERO, [&](const FIELD* row) {
        ++heroes;
        const std::string name = words->ToUTF8(TableCellText(TABLE_HERO, row, 1));
        SCOPED_TRACE(std::to_string(row[0].iValue) + " " + name);
        const std::string story = words->ToUTF8(TableCellText(TABLE_HERO, row, storyColumn));
        EXPECT_FALSE(story.empty());
        const auto [first, added] = toldBy.emplace(story, row[0].iValue);
        EXPECT_TRUE(added || story.empty()) << "the story of hero " << first->second;
    });
    EXPECT_GT(heroes, 0);
}

// The texts the stand-in sends that no table holds. Players' names are theirs to choose and are
// not among them.
TEST(DemoLanguage, EveryTextTheStandInSendsIsInTheDemosLanguage)
{
    struct Case {
        const char* name;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"the zone", demoworld::kZoneName},
        {"the gift code's gift", demoshop::kGiftName},
        {"a friend's mail title", demomail::kFriendTitle},
        {"a friend's mail text", demomail::kFriendText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(ForeignWords(c.text).empty()) << c.text;
    }
}
