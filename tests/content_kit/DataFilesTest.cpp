/*
 * Checks the files the content kit writes. The demo pack, DemoTables and ContentTables are written
 * into a fresh folder, loaded through the game's table system, and checked row by row: head and
 * picture colours, frames in the head sheets, see-through corners of icons and item pictures,
 * unique item names, speeds, and battle scores reckoned before and after the game's files are
 * gone. The download helpers' version list, zip archive, server list and silent WAV are decoded
 * with minizip, the engine's Json and SDL. The column tests compare each table tree's declared
 * types with what the game reads. The KitDataFiles fixture gives each test its own TreeFolder and
 * unloads all tables after each test, so the next one starts with none loaded.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <minizip/unzip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Public/GameConfig.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "base/IniReader.h"
#include "base/TableSystem.h"
#include "engine/platform/CCImage.h"
#include "extensions/json/Json.h"
#include "tests/peer/DemoObtain.h"
#include "tests/peer/DemoWorld.h"
#include "tests/support/TempFolder.h"
#include "tests/support/content/ContentFolder.h"
#include "tests/support/content/ContentKit.h"
#include "tests/support/content/DemoHeroSkills.h"
#include "tests/support/content/DemoPack.h"
#include "tests/support/content/Downloads.h"
#include "tests/support/tables/TreeFolder.h"

using contentkit::ServerEntry;
using engine::extension::Json;
using tablefixture::Gbk;

namespace {

class KitDataFiles : public ::testing::Test {
protected:
    // Tables live in the process-wide CTableSystem, so they must be unloaded after every test that
    // loaded them.
    void TearDown() override { gUnloadAllTables(); }

    // Null when the table is not loaded; otherwise whatever GetlineById gives for the id, which
    // the tests compare against null.
    static const FIELD* Row(int table, int id)
    {
        CDataTable* loaded = CTableSystem::GetInstancePtr()->GetTableById(table);
        return loaded != nullptr ? loaded->GetlineById(id) : nullptr;
    }

    // Per-test folder that tables and pictures are written into; paths inside it are joined with
    // /.
    tablefixture::TreeFolder folder;
};

// The archive's one entry: (name, bytes); empty name when it cannot be read.
std::pair<std::string, std::string> OnlyEntry(const std::string& archive)
{
    // The archive is written to a temporary file because unzOpen takes a path, not bytes.
    enginetest::TempFolder temp;
    const std::string path = temp.write("a.zip", archive);
    unzFile zip = unzOpen(path.c_str());
    if (zip == nullptr) {
        return {};
    }
    unz_global_info global{};
    char name[256] = {};
    unz_file_info info{};
    std::string bytes;
    // Reads only when the archive has exactly one entry; with none or several, name and bytes stay
    // empty.
    if (unzGetGlobalInfo(zip, &global) == UNZ_OK && global.number_entry == 1 &&
        unzGoToFirstFile(zip) == UNZ_OK &&
        unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) == UNZ_OK &&
        unzOpenCurrentFile(zip) == UNZ_OK) {
        char buffer[512];
        int read;
        // Reads in 512-byte pieces until unzReadCurrentFile returns 0 at the end or a negative
        // error. On error, the bytes read so far are kept.
        while ((read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) {
            bytes.append(buffer, static_cast<size_t>(read));
        }
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return {name, bytes};
}

using Rgb = std::tuple<int, int, int>;
// No channel of a decoded pixel can be -1, so no real colour equals this.
const Rgb kNoColour = {-1, -1, -1};

// The colour (red, green, blue) most opaque pixels of the picture's upper share wear; none when
// the file does not decode.
Rgb MainColour(const std::string& path, float upperShare)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    const std::string data = bytes.str();
    engine::CCImage image;
    // A missing or empty file and an undecodable one both give kNoColour.
    if (data.empty() || !image.initWithImageData(data.data(), static_cast<int>(data.size()))) {
        return kNoColour;
    }
    std::map<Rgb, int> counts;
    // The share is truncated to whole rows: a 75-row picture with share 0.5 scans rows 0 to 36,
    // and share 1.0 scans all of them.
    const int rows = static_cast<int>(image.getHeight() * upperShare);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            // Pixels are read as four bytes each, red, green, blue and alpha, row after row from
            // the start of the data.
            const unsigned char* p =
                image.getData() + (static_cast<size_t>(y) * image.getWidth() + x) * 4;
            // Only fully opaque pixels count, so soft edges and see-through parts do not vote.
            if (p[3] == 255) {
                ++counts[{p[0], p[1], p[2]}];
            }
        }
    }
    Rgb most = kNoColour;
    int mostCount = 0;
    // std::map visits colours in ascending order and only a strictly greater count replaces the
    // leader, so on a tie the smallest colour wins. With no opaque pixels, kNoColour is returned.
    for (const auto& [colour, count] : counts) {
        if (count > mostCount) {
            most = colour;
            mostCount = count;
        }
    }
    return most;
}

// Whether the picture's top left corner lets what lies under it show.
bool CornerSeeThrough(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    engine::CCImage image;
    // Looks only at the alpha byte of the first pixel in the data. 0 means see-through; any other
    // alpha, or a failed decode, returns false.
    return image.initWithImageData(data.data(), static_cast<int>(data.size())) &&
           image.getData()[3] == 0;
}

}  // namespace

// A hero's face on his cards (the head icon) and in his details (the picture's head) is the same
// colour, so that one hero does not look like two.
TEST_F(KitDataFiles, EveryHerosPictureWearsTheColourOfItsHeadIcon)
{
    // Hero table columns: 3 holds the picture's file and 5 the head icon's. The icon is measured
    // over its whole height and the picture over its upper half.
    const int pictureColumn = 3;
    const int headIconColumn = 5;
    const float headShareOfPicture = 0.5f;
    contentkit::ContentFolder content(folder.Path());
    ASSERT_TRUE(contentkit::WriteDemoPack(content, ""));
    ASSERT_EQ(1, gLoadAllTables());
    CDataTable* heroes = CTableSystem::GetInstancePtr()->GetTableById(TABLE_HERO);
    ASSERT_NE(nullptr, heroes);
    for (int line = 0; line < heroes->GetRecordsNum(); ++line) {
        const FIELD* row = heroes->GetLineByLineNo(static_cast<unsigned int>(line));
        SCOPED_TRACE(row[0].iValue);
        const Rgb head = MainColour(folder / row[headIconColumn].pString, 1.0f);
        // A head that does not decode, or has no opaque pixel, stops the test, since there would
        // be nothing to compare.
        ASSERT_NE(head, kNoColour) << row[headIconColumn].pString;
        EXPECT_EQ(MainColour(folder / row[pictureColumn].pString, headShareOfPicture), head)
            << row[pictureColumn].pString;
    }
}

// Every hero a player may hold goes on a ball and on a tower floor with his face: the frame his
// row names is in both sheets of heads, whatever screen's set of heroes he comes from.
TEST_F(KitDataFiles, EveryHerosBallFaceIsInTheHeadSheets)
{
    const int ballColumn = 4;
    contentkit::ContentFolder content(folder.Path());
    ASSERT_TRUE(contentkit::WriteDemoPack(content, ""));
    ASSERT_EQ(1, gLoadAllTables());
    CDataTable* heroes = CTableSystem::GetInstancePtr()->GetTableById(TABLE_HERO);
    ASSERT_NE(nullptr, heroes);
    // Each sheet is searched as plain text for a key element holding the frame name; the plist is
    // not parsed.
    for (const char* sheet : {"hero_ios/herohead.plist", "hero_ios/herofighthead.plist"}) {
        SCOPED_TRACE(sheet);
        std::ifstream file(folder / sheet);
        const std::string frames((std::istreambuf_iterator<char>(file)),
                                 std::istreambuf_iterator<char>());
        ASSERT_FALSE(frames.empty());
        for (int line = 0; line < heroes->GetRecordsNum(); ++line) {
            const FIELD* row = heroes->GetLineByLineNo(static_cast<unsigned int>(line));
            // Column 4 names the ball frame of the hero.
            const std::string ball = row[ballColumn].pString;
            EXPECT_NE(frames.find("<key>" + ball + "</key>"), std::string::npos)
                << "hero " << row[0].iValue << "'s " << ball;
        }
    }
}

// A skill's icon on the details, the skill screen and the cards is a shape, not a box of colour:
// its corners let what lies under it show.
TEST_F(KitDataFiles, EverySkillIconOfTheDemoIsAShapeNotABox)
{
    const int iconColumn = 3;
    // Only the tables and the skill icons are written, not the whole pack, so a row whose icon
    // file is absent is skipped.
    contentkit::DemoTables().WriteTo(folder.Path());
    contentkit::ContentFolder content(folder.Path());
    ASSERT_TRUE(contentkit::WriteDemoSkillIcons(content));
    ASSERT_EQ(1, gLoadAllTables());
    int icons = 0;
    for (const int table : {TABLE_SKILLDATA, TABLE_ACTIVESKILLDATA}) {
        CDataTable* skills = CTableSystem::GetInstancePtr()->GetTableById(table);
        ASSERT_NE(nullptr, skills);
        for (int line = 0; line < skills->GetRecordsNum(); ++line) {
            const FIELD* row = skills->GetLineByLineNo(static_cast<unsigned int>(line));
            const std::string icon = row[iconColumn].pString;
            if (!content.Has(icon)) {
                continue;  // a row of the kit's own, which no demo screen shows
            }
            SCOPED_TRACE(icon);
            ++icons;
            EXPECT_TRUE(CornerSeeThrough(folder / icon));
        }
    }
    // Without this, a run where every row was skipped would pass while checking nothing.
    EXPECT_GT(icons, 0);
}

// An item's card, in the bag, the synthesis or a skill's evolution, shows the item's picture:
// a shape, not a box of colour on the card's box.
TEST_F(KitDataFiles, EveryItemPictureOfTheDemoIsAShapeNotABox)
{
    const int pictureColumn = 3;
    contentkit::ContentFolder content(folder.Path());
    ASSERT_TRUE(contentkit::WriteDemoPack(content, ""));
    ASSERT_EQ(1, gLoadAllTables());
    CDataTable* items = CTableSystem::GetInstancePtr()->GetTableById(TABLE_TREASURE);
    ASSERT_NE(nullptr, items);
    for (int line = 0; line < items->GetRecordsNum(); ++line) {
        const FIELD* row = items->GetLineByLineNo(static_cast<unsigned int>(line));
        const std::string picture = row[pictureColumn].pString;
        SCOPED_TRACE(row[0].iValue);
        // Unlike skill rows, every item row's picture must exist in the content.
        ASSERT_TRUE(content.Has(picture)) << picture;
        EXPECT_TRUE(CornerSeeThrough(folder / picture)) << picture;
    }
}

TEST_F(KitDataFiles, TheContentTablesLoadWholeWithTheRowsTheScreensRead)
{
    contentkit::ContentTables().WriteTo(folder.Path());
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(1, gLoadAllTables());
    EXPECT_EQ("", ::testing::internal::GetCapturedStdout());

    const FIELD* name = Row(TABLE_RANDOMNAME, 1);
    ASSERT_NE(nullptr, name);
    EXPECT_EQ(Gbk("赵"), name[1].pString);
    EXPECT_EQ(Gbk("子龙"), name[2].pString);
    const FIELD* town = Row(TABLE_UNLOCKLEVEL, 10);
    ASSERT_NE(nullptr, town) << "read from the enciphered file";
    EXPECT_EQ(5, town[1].iValue);
    EXPECT_EQ(Gbk("城镇"), town[2].pString);
    EXPECT_EQ(12, town[4].iValue);
    const FIELD* word = Row(TABLE_WORDSHIELD, 1);
    ASSERT_NE(nullptr, word);
    EXPECT_STREQ("badword", word[1].pString);
    const FIELD* notice = Row(TABLE_NOTICE, 1);
    ASSERT_NE(nullptr, notice);
    EXPECT_EQ(16776960, notice[4].iValue);
    CDataTable* tips = CTableSystem::GetInstancePtr()->GetTableById(TABLE_TIPS);
    ASSERT_NE(nullptr, tips);
    EXPECT_EQ(3, tips->GetRecordsNum()) << "tips are picked by row id 1 to the count";
    for (int id = 1; id <= 3; ++id) {
        EXPECT_NE(nullptr, Row(TABLE_TIPS, id)) << id;
    }
}

TEST_F(KitDataFiles, TheDemoDictionaryHasTheTipsOfAFailingServer)
{
    contentkit::DemoTables().WriteTo(folder.Path());
    ASSERT_EQ(1, gLoadAllTables());
    WordDictory* words = WordDictory::sharedWordDictory();
    words->Initial();
    // Initial is called after the tables load, and each key must then give a non-empty word.
    for (const char* key :
         {"IDS_20140812_NETWORK_DISCONNECT", "IDS_2013_0723_LOGINSERVERERROR",
          "IDS_2013_0723_LOGINPLAYERONLINE", "IDS_2013_0723_LOGINPLAYERBEBATTLING",
          "IDS_RESOURCE_UPDATE_REFUSED", "IDS_RESOURCE_UPDATE_NO_ADDRESS",
          "IDS_RESOURCE_UPDATE_SIZE_UNKNOWN", "IDS_SERVER_LIST_UNREAD"}) {
        EXPECT_NE(words->GetWordDictoryByKey(key), "") << key;
    }
}

// The bag, the synthesis and the war tree name each item by its row: two items of one name would
// read as one.
TEST_F(KitDataFiles, EveryItemOfTheDemoHasANameOfItsOwn)
{
    contentkit::DemoTables().WriteTo(folder.Path());
    ASSERT_EQ(1, gLoadAllTables());
    CDataTable* items = CTableSystem::GetInstancePtr()->GetTableById(TABLE_TREASURE);
    ASSERT_NE(nullptr, items);
    std::map<std::string, int> named;  // name -> the first item of that name
    for (int line = 0; line < items->GetRecordsNum(); ++line) {
        const FIELD* row = items->GetLineByLineNo(static_cast<unsigned int>(line));
        SCOPED_TRACE(row[0].iValue);
        const std::string name = row[1].pString;
        EXPECT_FALSE(name.empty());
        // emplace keeps the first id for a name, so a duplicate is not added and the message names
        // the earlier item.
        const auto [first, added] = named.emplace(name, row[0].iValue);
        EXPECT_TRUE(added) << "named as item " << first->second;
    }
}

// The details of every hero of the handbook show its speed: a row without one reads as 0.00.
// The heroes made from parts are among them.
TEST_F(KitDataFiles, EveryHeroOfTheHandbookHasASpeed)
{
    // Hero table columns: 27 speed, 28 its growth, 98 the handbook entry. Rows with a handbook
    // value of 0 or less are skipped.
    const int speedColumn = 27;
    const int growthColumn = 28;
    const int handbookColumn = 98;
    contentkit::DemoTables().WriteTo(folder.Path());
    ASSERT_EQ(1, gLoadAllTables());
    std::set<int> checked;
    ForEachTableRow(TABLE_HERO, [&](const FIELD* row) {
        if (TableCellInt(TABLE_HERO, row, handbookColumn) <= 0) {
            return;
        }
        SCOPED_TRACE(row[0].iValue);
        checked.insert(row[0].iValue);
        EXPECT_GT(TableCellFloat(TABLE_HERO, row, speedColumn), 0);
        EXPECT_GT(TableCellFloat(TABLE_HERO, row, growthColumn), 0);
    });
    // Each demoobtain hero must be among the checked rows, so a hero whose handbook value is
    // missing fails here even though the loop skipped him.
    for (const demoobtain::Hero& hero : demoobtain::kHeroes) {
        EXPECT_EQ(checked.count(hero.id), 1u) << hero.id;
    }
}

// The stand-in program settles the tower's floors by the heroes' battle scores, which it reckons
// by the game's rules from the demo's tables and constants without the game's files: each demo
// hero, skills and all, scores there as in the game.
TEST_F(KitDataFiles, TheStandInsHeroRulesScoreTheDemoHeroesAsTheGameDoes)
{
    // Each demoworld hero is built at his level, with every non-zero skill slot at skill level 1
    // and every empty slot at 0.
    std::vector<HeroDynamicData> heroes;
    for (size_t i = 0; i < std::size(demoworld::kHeroes); ++i) {
        HeroDynamicData hero;
        hero.m_nHeroId = demoworld::kHeroes[i].id;
        hero.m_nLevel = demoworld::kHeroes[i].level;
        for (int slot = 0; slot < demoworld::kHeroSkillSlots; ++slot) {
            hero.m_anSkillId[slot] = demoworld::kHeroSkills[i][slot];
            hero.m_aucSkillLevel[slot] = hero.m_anSkillId[slot] > 0 ? 1 : 0;
        }
        heroes.push_back(hero);
    }
    contentkit::DemoTables().WriteTo(folder.Path());
    ASSERT_EQ(1, gLoadAllTables());
    // With the written tables and configuration loaded, these scores are the reference the second
    // pass must match.
    ASSERT_EQ(1, GameConfig::GetInstancePtr()->Init());
    std::vector<int> inTheGame;
    for (const HeroDynamicData& hero : heroes) {
        inTheGame.push_back(gGetHeroBattleScore(hero));
        EXPECT_GT(inTheGame.back(), 0) << hero.m_nHeroId;
    }
    // Tables are unloaded, every rate is set to 0 and the folder is deleted, so the second pass
    // runs without the files or their rates.
    gUnloadAllTables();
    // What a process holds that never read the game's files: no rates at all.
    GameConfig::GetInstancePtr()->InitFromText(
        "[battlescorerate]\nhprate=0\natkrate=0\n"
        "friendskillrate=0\nactiveskillrate=0\n"
        "[physics]\nspeedrate=0\n");
    std::filesystem::remove_all(folder.Path());

    ASSERT_TRUE(contentkit::LoadDemoHeroRuleTables());
    for (size_t i = 0; i < heroes.size(); ++i) {
        // Scores are compared hero by hero in the same order as the first pass.
        EXPECT_EQ(gGetHeroBattleScore(heroes[i]), inTheGame[i]) << heroes[i].m_nHeroId;
    }
}

TEST_F(KitDataFiles, TheConfigurationFilesReadBack)
{
    contentkit::ContentTables().WriteTo(folder.Path());
    GameConfig config;
    EXPECT_EQ(1, config.Init());
    EXPECT_EQ(12, config.m_nEnergyExpirationTime);

    const std::string client = enginetest::TempFolder::read(folder / "client.ini");
    IniReader reader;
    ASSERT_EQ(IniReader::LOAD_OK,
              reader.LoadFromMemory(client.data(), static_cast<int>(client.size())));
    // One 256-byte buffer is reused. Only serverlist_url's value is compared; the other keys need
    // only be present.
    char value[256] = {};
    ASSERT_EQ(1, reader.IniGetString("network", "serverlist_url", value, sizeof value));
    EXPECT_STREQ("http://127.0.0.1/serverlist.json", value);
    ASSERT_EQ(1, reader.IniGetString("network", "version_url", value, sizeof value));
    ASSERT_EQ(1, reader.IniGetString("network", "download_url", value, sizeof value));
    ASSERT_EQ(1, reader.IniGetString("append", "log", value, sizeof value));
}

TEST(KitDownloads, AVersionListHasOneTabSeparatedLinePerEntry)
{
    // Fields are joined by tabs and each entry ends with a newline; an empty list gives an empty
    // string.
    EXPECT_EQ("ui/a.png\t2\tp1.zip\nt.txt\t1.0.3\tp2.zip\n",
              contentkit::VersionList({{"ui/a.png", "2", "p1.zip"}, {"t.txt", "1.0.3", "p2.zip"}}));
    EXPECT_EQ("", contentkit::VersionList({}));
}

TEST(KitDownloads, AnUpdateArchiveHoldsOneEntryWithTheBytes)
{
    // 3000 bytes plus NUL, 0x01 and 0xFF, so the round trip covers binary bytes and a length well
    // over OnlyEntry's 512-byte read buffer.
    std::string bytes(3000, 'x');
    bytes += std::string("\0\x01\xFF", 3);
    const std::string archive = contentkit::UpdateArchive("ui/new.png", bytes);
    // A zip file starts with the signature bytes PK.
    ASSERT_EQ("PK", archive.substr(0, 2));
    const auto entry = OnlyEntry(archive);
    EXPECT_EQ("ui/new.png", entry.first);
    EXPECT_EQ(bytes, entry.second);
}

TEST(KitDownloads, TheServerListNamesEachZoneByIdWithFourStrings)
{
    // The second name holds double quotes, which the list must escape for Json_create to parse it.
    const std::string text = contentkit::ServerList(
        {{7, "青龙", 2, "127.0.0.1", 9007}, {12, "Tiger \"12\"", 0, "127.0.0.1", 9012}});
    Json* root = engine::extension::Json_create(text.c_str());
    ASSERT_NE(nullptr, root) << text;
    EXPECT_EQ(engine::extension::kJsonKindObject, root->kind);
    std::vector<std::vector<std::string>> zones;
    for (Json* zone = root->firstChild; zone != nullptr; zone = zone->nextSibling) {
        // Each zone becomes its key followed by its child values in order. Every value must be a
        // JSON string, the numbers included.
        std::vector<std::string> values = {zone->key};
        for (Json* value = zone->firstChild; value != nullptr; value = value->nextSibling) {
            EXPECT_EQ(engine::extension::kJsonKindString, value->kind);
            values.push_back(value->stringValue != nullptr ? value->stringValue : "");
        }
        zones.push_back(values);
    }
    engine::extension::Json_dispose(root);
    const std::vector<std::vector<std::string>> expected = {
        {"7", Gbk("青龙"), "2", "127.0.0.1", "9007"},
        {"12", "Tiger \"12\"", "0", "127.0.0.1", "9012"}};
    EXPECT_EQ(expected, zones);
}

TEST(KitDownloads, ASilentWavDecodesAsMonoSixteenBitSound)
{
    // 100 with 22050 gives 4410 bytes: 22050 samples a second over a tenth of a second is 2205
    // samples, two bytes each for sixteen-bit mono.
    const std::string wav = contentkit::SilentWav(100, 22050);
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    // A freesrc of 1 lets SDL close the memory stream it was given.
    ASSERT_NE(nullptr, SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())),
                                      1, &spec, &samples, &length))
        << SDL_GetError();
    EXPECT_EQ(22050, spec.freq);
    EXPECT_EQ(1, spec.channels);
    EXPECT_EQ(AUDIO_S16LSB, spec.format);
    EXPECT_EQ(4410u, length);
    // Every sample byte is zero, that is, silence.
    EXPECT_EQ(std::string(4410, '\0'), std::string(reinterpret_cast<char*>(samples), length));
    SDL_FreeWAV(samples);
}

// ---- Column types

TEST(KitTableColumns, EveryTableOfTheKitIsTypedAsTheGameReadsIt)
{
    struct Case {
        const char* name;
        tablefixture::TableTree tree;
    };
    const std::vector<Case> cases = {
        {"standard tree", tablefixture::TableTree::Standard()},
        {"content tables", contentkit::ContentTables()},
        {"demo tables", contentkit::DemoTables()},
    };
    // Each tree is checked as a whole, and the expected result is an empty list of mismatch
    // messages.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tablefixture::ColumnTypeMismatches(c.tree), std::vector<std::string>{});
    }
}

TEST(KitTableColumns, AFileNameColumnTypedAsANumberIsNamed)
{
    // In the standard tree, columns 4 and 6 of the stage table hold file names and are typed as
    // strings.
    tablefixture::TableTree tree = tablefixture::TableTree::Standard();
    const tablefixture::TableFile& stages = tree.Table(TABLE_COPYSCENEITEM);
    EXPECT_EQ(stages.Types().at(4), "string") << "the battle map's scene file";
    EXPECT_EQ(stages.Types().at(6), "string") << "the field border's armature file";
    // The stage table as it was once typed by hand: the two file names as numbers.
    tree.SetTable(TABLE_COPYSCENEITEM,
                  tablefixture::TableFile(
                      stages.Path(),
                      tablefixture::Columns{stages.ColumnCount(), {2, 3}, {}, {}, {5, 7}}.Words()));

    // Each file-name column typed as a number is reported by table path and column, in column
    // order.
    EXPECT_EQ(
        tablefixture::ColumnTypeMismatches(tree),
        (std::vector<std::string>{"public/t_CopysceneItem.txt column 4: a file name, typed int",
                                  "public/t_CopysceneItem.txt column 6: a file name, typed int"}));
}
