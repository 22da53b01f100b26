/*
 * Checks that the game's sources name no dictionary key or shared-sheet picture that the demo
 * content lacks. A suite fixture writes the demo once into a temporary tree. It loads the tables
 * to collect the keys that have words, then walks the tree to collect file paths and the frame
 * names listed in each plist. The tests compare these sets with what kit_test::ReadSourceLiterals
 * finds under the game folders, and kit_test::Lacking lists the misses. One test removes a known
 * key and picture to show that a miss is reported; another runs the scanner on a small tree of its
 * own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Classes/UI/reward/RewardCards.h"
#include "Classes/table/TableDefine.h"
#include "Public/TableRows.h"
#include "base/TableSystem.h"
#include "tests/content_kit/SourceLiterals.h"
#include "tests/support/TempFolder.h"
#include "tests/support/content/ContentFolder.h"
#include "tests/support/content/ContentKit.h"
#include "tests/support/content/DemoPack.h"
#include "tests/support/tables/TreeFolder.h"

// Every dictionary key and shared-sheet picture that the game's code names as a literal is in
// the demo: a literal added without its text or picture fails here before a player meets the
// blank.

namespace {

// Top-level folders under the source root that are scanned for literals; the content test and the
// miss test both read this same pair.
const std::vector<std::string> kGameFolders = {"Classes", "Public"};

// The demo is written once for the suite: its dictionary's keys that have words, and every
// picture of the shared sheet's style it holds, as a frame of a sheet or as a file.
class LiteralContentTest : public ::testing::Test {
protected:
    // Runs once before the suite's tests and fills only static sets, so every test reads the same
    // snapshot of the demo. The tables are unloaded before the folder is walked, so everything
    // later tests need is copied into the sets first.
    static void SetUpTestSuite()
    {
        tablefixture::TreeFolder folder;
        contentkit::ContentFolder content(folder.Path());
        ASSERT_TRUE(contentkit::WriteEverything(content));
        contentkit::DemoTables().WriteTo(folder.Path());
        // gLoadAllTables must report 1 once the demo tables are in the folder; only then is the
        // dictionary read.
        ASSERT_EQ(1, gLoadAllTables());
        // Column 1 of a dictionary row is the key and column 2 its words. Rows whose words are
        // null or empty are left out, so a key present only as a blank row still counts as
        // lacking.
        ForEachTableRow(TABLE_DICT, [](const FIELD* row) {
            if (row[2].pString != nullptr && row[2].pString[0] != '\0') {
                s_texts.insert(row[1].pString);
                s_words[row[1].pString] = row[2].pString;
            }
        });
        gUnloadAllTables();
        // A sheet plist lists each frame as a key ending in .png, and the capture group keeps just
        // the name: <key>ui_all/ui_di.png</key> yields ui_all/ui_di.png.
        static const std::regex kFrameKey("<key>([^<]+\\.png)</key>");
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
            const std::string path = entry.path().string();
            // Every entry, files and directories alike, goes in as a path relative to the folder,
            // so a picture stored as a file of its own matches the name the code uses.
            s_pictures.insert(std::filesystem::relative(entry.path(), folder.Path()).string());
            // Only plists are scanned for frame keys; any other entry counts by its path alone.
            if (entry.path().extension() != ".plist") {
                continue;
            }
            const std::string text = enginetest::TempFolder::read(path);
            for (auto it = std::sregex_iterator(text.begin(), text.end(), kFrameKey);
                 it != std::sregex_iterator(); ++it) {
                s_pictures.insert((*it)[1]);
            }
        }
    }

    // The predicate handed to kit_test::Lacking by each test.
    static bool In(const std::set<std::string>& set, const std::string& name)
    {
        return set.count(name) > 0;
    }

    // s_texts holds keys that have words, s_words maps each of them to its words, and s_pictures
    // holds relative paths plus every frame name found in a plist.
    inline static std::set<std::string> s_texts;
    inline static std::map<std::string, std::string> s_words;
    inline static std::set<std::string> s_pictures;
};

}  // namespace

TEST_F(LiteralContentTest, EveryTextAndSheetPictureTheCodeNamesIsInTheDemo)
{
    const kit_test::SourceLiterals code =
        kit_test::ReadSourceLiterals(RAVLIN_SOURCE_DIR, kGameFolders);
    // Both scanned sets must be non-empty, so a scanner that finds nothing cannot pass with no
    // misses.
    ASSERT_FALSE(code.texts.empty());
    ASSERT_FALSE(code.frames.empty());
    const std::set<std::string>& texts = s_texts;
    const std::set<std::string>& frames = s_pictures;

    // Each missing name is its own non-fatal failure, so one run lists every gap instead of
    // stopping at the first.
    for (const std::string& key :
         kit_test::Lacking(code.texts, [&](const std::string& name) { return In(texts, name); })) {
        ADD_FAILURE() << "the code names the text " << key << ", which the demo lacks";
    }
    for (const std::string& frame : kit_test::Lacking(
             code.frames, [&](const std::string& name) { return In(frames, name); })) {
        ADD_FAILURE() << "the code names the picture " << frame << ", which the demo lacks";
    }
}

// The cards of amounts (gold, energy, moonlight, ...) say what they are in the demo's language,
// as the rest of the reward screens do.
TEST_F(LiteralContentTest, EveryRewardAmountIsNamedInTheDemosLanguage)
{
    // Kinds 0 to 31 are probed. RewardAmountNameKey returns null for a kind with no name key, and
    // named counts the others, so the test fails if no kind has a name.
    int named = 0;
    for (int kind = 0; kind < 32; ++kind) {
        const char* key = RewardAmountNameKey(kind);
        if (key == nullptr) {
            continue;
        }
        ++named;
        SCOPED_TRACE(key);
        // operator[] inserts an empty string for a key that has no words, and that empty string
        // then fails the check below.
        const std::string& words = s_words[key];
        EXPECT_FALSE(words.empty());
        // The words may hold no alphabetic byte, so a key echoed back or any ASCII letters fail.
        // The cast to unsigned char keeps isalpha defined for bytes above 127, such as UTF-8.
        EXPECT_TRUE(std::none_of(words.begin(), words.end(),
                                 [](unsigned char c) { return std::isalpha(c) != 0; }))
            << words;
    }
    EXPECT_GT(named, 0);
}

TEST_F(LiteralContentTest, ATextOrPictureTakenFromTheDemoIsMissed)
{
    const kit_test::SourceLiterals code =
        kit_test::ReadSourceLiterals(RAVLIN_SOURCE_DIR, kGameFolders);
    // These are copies, so the erases below leave the shared sets intact for the other tests.
    std::set<std::string> texts = s_texts;
    std::set<std::string> frames = s_pictures;
    // The enhance screen's tip and the tips' background strip, each named by the code.
    ASSERT_TRUE(code.texts.count("IDS_NO_SRC_FOR_ENHANCE"));
    ASSERT_TRUE(code.frames.count("ui_all/ui_di.png"));
    texts.erase("IDS_NO_SRC_FOR_ENHANCE");
    frames.erase("ui_all/ui_di.png");

    const std::vector<std::string> lackingTexts =
        kit_test::Lacking(code.texts, [&](const std::string& name) { return In(texts, name); });
    const std::vector<std::string> lackingFrames =
        kit_test::Lacking(code.frames, [&](const std::string& name) { return In(frames, name); });
    // Exactly the removed names are reported, which shows that every other scanned name is present
    // and that Lacking returns only misses.
    EXPECT_EQ(lackingTexts, std::vector<std::string>{"IDS_NO_SRC_FOR_ENHANCE"});
    EXPECT_EQ(lackingFrames, std::vector<std::string>{"ui_all/ui_di.png"});
}

// In a small source tree, only whole literals in the .cpp file are found. The key built with a
// number at run time, the %d star pattern and the literal in notes.txt are all left out, as the
// expected sets show.
TEST(SourceLiterals, ANewLiteralIsFoundAndNamesBuiltAtRunTimeAreNot)
{
    enginetest::TempFolder sources;
    sources.write(
        "Classes/UI/UI_New.cpp",
        "const char* const kTip = \"IDS_NEW_TIP\";\n"
        "void Show() { PopupTipByKey(\"IDS_OK\"); icon->loadTexture(\"ui_all/ui_new.png\"); }\n"
        "std::string Race(int n) { return Word(\"IDS_RACE_\" + std::to_string(n)); }\n"
        "const char* kStar = \"ui_all/ui_star_%d.png\";\n");
    sources.write("Classes/UI/notes.txt", "\"IDS_IN_NOTES\"");

    const kit_test::SourceLiterals found =
        kit_test::ReadSourceLiterals(sources.path(), {"Classes"});
    EXPECT_EQ(found.texts, (std::set<std::string>{"IDS_NEW_TIP", "IDS_OK"}));
    EXPECT_EQ(found.frames, (std::set<std::string>{"ui_all/ui_new.png"}));

    // Lacking keeps the names that the predicate rejects: with only IDS_OK present, IDS_NEW_TIP is
    // returned.
    const std::set<std::string> content = {"IDS_OK"};
    EXPECT_EQ(kit_test::Lacking(found.texts,
                                [&](const std::string& name) { return content.count(name) > 0; }),
              std::vector<std::string>{"IDS_NEW_TIP"});
}
