/*
 * Tests the copy-scene screens: the chapter list, the stage list under an open chapter, the stage
 * details panel and its sweep buttons. The fixture builds a content tree of chapters, stages,
 * activities, unlocks, enemies, heroes and texts in Customise, then sets the player's clock,
 * level, energy and progress in SetUp. Each test adjusts that state before building a screen
 * through chapterList, stageList or details, which step frames and clear the event log so that
 * only the test's own actions are recorded. Assertions read queued events, sweep request frames
 * sent, and widget state. TearDown resets the static selection fields the screens share, so tests
 * don't depend on each other's order.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/UITreasureCard.h"
#include "Classes/UI/UI_CopySceneCategoryList.h"
#include "Classes/UI/UI_CopySceneInfo.h"
#include "Classes/UI/UI_CopySceneList.h"
#include "Classes/UI/UI_CopySceneMap.h"
#include "Classes/UI/UI_Item_Lock.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/hero/UI_HeroPartCard.h"
#include "Classes/data/CopySceneData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/UnlockType.h"
#include "Public/Packets/CampaignPackets.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/Finger.h"
#include "tests/support/PacketBytes.h"
#include "tests/support/ReadableFrames.h"
#include "tests/support/ScreenBoxes.h"
#include "tests/support/content/ContentKit.h"

namespace {

using engine::ui::Widget;
using Kind = UI_CopySceneCategoryList::CopySceneType;

// 2026-12-10 00:00:00 UTC.
const int kMidnight = 1796860800;
// Gives seconds after kMidnight on the same server day, for example At(19, 40) is kMidnight +
// 19*3600 + 40*60 = kMidnight + 70800.
int At(int hour, int minute, int second = 0)
{
    return kMidnight + hour * 3600 + minute * 60 + second;
}

// Chapters 100 to 103 of six normal and five elite stages each; activity chapters 901 (open all
// day) and 900 (20:00 for an hour, listed 30 minutes ahead), 901 first in the file.
const int kChapters[] = {100, 101, 102, 103};
// Key of the sweep ticket in the player's treasures; the sweep tests write a ticket count under it
// before building the details.
const int kTicket = UI_CopySceneInfo::kSweepTicket;
// A normal stage that costs 6 energy, one that asks for level 12, and the stage of the details.
const int kCostlyStage = 10102;
const int kHighStage = 10103;
const int kDetailsStage = 10001;
// Written into the unlock table for the elite kind, so the tip format "%s opens at %d" yields
// "Elite opens at 8", which the padlock test matches exactly.
const int kEliteUnlockLevel = 8;

// Dictionary keys paired with short format strings; Customise stores each as a TABLE_DICT row so
// the tests can compare shown prompts and tips as whole strings, such as "pay for 2" from "pay for
// %d".
std::vector<std::pair<const char*, const char*>> Texts()
{
    return {{"IDS_2014_0702_Activity_begin", "begin %s"},
            {"IDS_2014_0702_Activity_end", "end %s"},
            {"IDS_2014_0703_ActivitySceneActiveTips", "after %s"},
            {"IDS_2014_0704_ActivitySceneActiveTips", "other %s"},
            {"IDS_2013_0723_ENTERPVEMAX", "no entries left"},
            {"IDS_2014_0910_LowLevelCannotEnterScene", "level too low"},
            {"IDS_20141024_NEED_SAME_NORMAL_SCENE_PASSED", "clear the normal stage"},
            {"IDS_2014_0901_UnlockAction", "%s opens at %d"},
            {"IDS_20141117_Saodang_1", "three stars"},
            {"IDS_20141115_2", "pay for %d"},
            {"IDS_20141115_3", "vip %d"},
            {"IDS_20141115_4", "vip for gems"},
            {"IDS_2014_0623_prompt1", "heroes full"},
            {"IDS_20150228_times", "x"},
            {"IDS_2014_0707_NewSceneActive", "new %s"}};
}

class CopySceneTest : public screentest::ScreenFixture {
protected:
    // Writes the home state and one 64 by 64 picture for each of the four skill icons that
    // TABLE_SKILLDATA points at. Each write comes before `&& ok`, so every write runs even after
    // one fails, and the result is false if any failed.
    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        bool ok = contentkit::WriteState(content, "home");
        for (int skill = 1; skill <= 4; ++skill) {
            ok = contentkit::WritePicture(content, SkillIcon(skill), 64, 64) && ok;
        }
        return ok;
    }

    // For example, skill 3 gives "skill/s3.png"; the same path is written as a picture and stored
    // in the skill table, so both sides agree.
    static std::string SkillIcon(int skill) { return "skill/s" + std::to_string(skill) + ".png"; }

    // Starts from the kit's tables, empties the chapter and stage tables and writes only what the
    // tests below need, so every listed chapter and stage is one of these rows.
    void Customise(tablefixture::TableTree& tree) override
    {
        tree = contentkit::ContentTables();
        tablefixture::TableFile& chapters = tree.Table(TABLE_COPYSCENE).ClearRows();
        tablefixture::TableFile& stages = tree.Table(TABLE_COPYSCENEITEM).ClearRows();
        chapters.Row({{0, "901"}, {1, "Gold"}, {2, "Trial"}, {3, "1"}, {4, "2"}});
        chapters.Row({{0, "900"}, {1, "Night"}, {2, "Hunt"}, {3, "2"}, {4, "1"}});
        for (int chapter : kChapters) {
            const std::string id = std::to_string(chapter);
            chapters.Row({{0, id}, {1, "C" + id}, {2, "Name" + id}, {3, "3"}, {4, "6"}, {5, "5"}});
            // Indexes 0 to 5 are the normal stages and 50 to 54 the elite ones, with id
            // chapter*100 + index; chapter 102 index 54 gives 10254, whose normal twin is 10254 -
            // 50 = 10204. Elite rows get 5 in column 9, and logging 5 entries today on one makes
            // the entry check answer "no entries left". Column 20 is set on the first stage of
            // each run.
            for (int index : {0, 1, 2, 3, 4, 5, 50, 51, 52, 53, 54}) {
                const int stage = chapter * 100 + index;
                stages.Row({{0, std::to_string(stage)},
                            {1, id},
                            {2, "S" + std::to_string(stage)},
                            {8, stage == kHighStage ? "12" : "1"},
                            {9, index >= 50 ? "5" : "0"},
                            {10, stage == kCostlyStage ? "6" : "5"},
                            {20, index == 0 || index == 50 ? "1" : "0"}});
            }
        }
        // Activity stages of chapters 901 and 900; only 90102 sets column 21, and the entry test
        // expects that stage to be refused with a message box.
        stages.Row({{0, "90100"}, {1, "901"}, {2, "Door"}, {9, "3"}, {10, "5"}, {20, "1"}})
            .Row({{0, "90101"}, {1, "901"}, {2, "Gate"}, {9, "3"}, {10, "5"}})
            .Row({{0, "90102"}, {1, "901"}, {2, "Hall"}, {9, "3"}, {10, "5"}, {21, "1"}})
            .Row({{0, "90000"}, {1, "900"}, {2, "Moon"}, {9, "3"}, {10, "5"}, {20, "1"}});
        // Minutes of running time: 1440 is 24*60, so 901 runs the whole day, while 900 runs 20:00
        // to 21:00. With a lead of 30, 900 is listed from 19:30, so at 19:40 its start is 20
        // minutes away and shows "begin 00:20:00".
        tree.Table(TABLE_ACTIVITY)
            .ClearRows()
            .Row({{0, "901"}, {6, "00:00"}, {7, "1440"}, {8, "30"}, {9, "All day"}})
            .Row({{0, "900"}, {6, "20:00"}, {7, "60"}, {8, "30"}, {9, "At night"}});
        // Elite opens at kEliteUnlockLevel and carries the padlock picture; sweeping and hero
        // enhancing open at level 1 so that no test is blocked by them.
        tree.Table(TABLE_UNLOCKLEVEL)
            .Row({{0, std::to_string(UNLOCK_ELITE_COPYSCENE)},
                  {1, std::to_string(kEliteUnlockLevel)},
                  {2, "Elite"},
                  {3, "ui_all/ui_lock_2.png"},
                  {4, "0"}})
            .Row({{0, std::to_string(UNLOCK_SAODANG)}, {1, "1"}, {2, "Sweep"}, {4, "0"}})
            .Row({{0, std::to_string(UNLOCK_HERO_ENHANCE)}, {1, "1"}, {2, "Enhance"}, {4, "0"}});
        // The details' drops: (hero 2003 at 0.2, item 5002), (hero 2001 at 0.5, part 3001), and
        // the boss, hero 2005 with four skills, dropping item 5002 again.
        tree.Table(TABLE_COPYSCENEENEMY)
            .ClearRows()
            .Row({{0, "1"},
                  {1, "10001"},
                  {3, "2002"},
                  {5, "1"},
                  {10, "0.2"},
                  {11, "2003"},
                  {16, "5002"}})
            .Row({{0, "2"},
                  {1, "10001"},
                  {3, "2002"},
                  {5, "1"},
                  {10, "0.5"},
                  {11, "2001"},
                  {18, "3001"}})
            .Row({{0, "3"}, {1, "10001"}, {3, "2005"}, {5, "2"}, {16, "5002"}});
        // Heroes 2001, 2003 and 2005 as drops and boss; only 2005 fills its four skill columns
        // with skills 1 to 4, which the details test expects as four icons.
        for (int hero : {2001, 2003, 2005}) {
            tree.Table(TABLE_HERO)
                .Row({{0, std::to_string(hero)},
                      {1, "H" + std::to_string(hero)},
                      {3, "h_1002.png"},
                      {11, "3"},
                      {13, "1"},
                      {18, "60"},
                      {46, hero == 2005 ? "1" : "0"},
                      {51, hero == 2005 ? "2" : "0"},
                      {56, hero == 2005 ? "3" : "0"},
                      {61, hero == 2005 ? "4" : "0"}});
        }
        // The hero part dropped by enemy row 2; column 4 names hero 2001.
        tree.Table(TABLE_HEROPART).Row({{0, "3001"}, {1, "Part"}, {4, "2001"}});
        for (int skill = 1; skill <= 4; ++skill) {
            tree.Table(TABLE_SKILLDATA).Row({{0, std::to_string(skill)}, {3, SkillIcon(skill)}});
        }
        // Dictionary ids count up from 500, one per entry of Texts, so no two rows share an id.
        int word = 500;
        for (const auto& [key, text] : Texts()) {
            tree.Table(TABLE_DICT).Row({{0, std::to_string(word++)}, {1, key}, {2, text}});
        }
        // Sweeping many at once needs vip 3, paying gems for a missing ticket needs vip 2, and one
        // request repeats up to 8 times. At 5 energy a stage, 8 repeats need 8*5 = 40 energy, so
        // the sweep test sends at 40 and opens a buy dialog at 39.
        tree.Config()
            .Set("mopup", "viplevel_for_multi", "3")
            .Set("mopup", "viplevel_for_gem", "2")
            .Set("mopup", "max_repeat_count", "8");
    }

    // Every test starts at noon with a level 10 player, 100 energy, vip 0 and 20 hero places,
    // before any screen is built.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        setServerTime(At(12, 0));
        PlayerInfo& info = player();
        info.m_nLevel = 10;
        info.m_nEnergy = 100;
        info.m_nVipLevel = 0;
        info.m_sHeroBagPlaces = 20;
        // A last cleared stage of -1 means none, so the chapter list shows chapter 100 alone.
        info.m_nMaxNormalStage = -1;
        info.m_nMaxEliteStage = -1;
        // Replaces the personal data with an empty one, so no stage logs, heroes or treasures
        // carry over from the previous test.
        base()->setPersonalBaseData(PersonalBaseInfo());
    }

    // The screens keep their kind, auto-open flags and remembered stage ids in static fields that
    // outlive a test, so each is reset here before the base teardown.
    void TearDown() override
    {
        UI_CopySceneCategoryList::s_eCopySceneTypeSelected =
            UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL;
        UI_CopySceneCategoryList::s_bAutoOpen = false;
        UI_CopySceneCategoryList::s_bActiveAutoOpen = false;
        UI_CopySceneCategoryList::s_nLatestEnteredCopysceneId = -1;
        UI_CopySceneCategoryList::s_nFindEnteredCopysceneId = -1;
        UI_CopySceneMap::s_eCopySceneTypeSelected = UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL;
        ScreenFixture::TearDown();
    }

    // Returns a reference into the live data center, so fields written through it are what the
    // screens read when they are built.
    static PlayerInfo& player()
    {
        return Game::sharedGame()->GetDataCenter()->getPlayerData()->m_playerInfo;
    }
    static PersonalBaseData* base()
    {
        return Game::sharedGame()->GetDataCenter()->getPersonalBaseData();
    }

    // A stage entered `entries` times today with that many stars.
    void logStage(int stage, int entries, int stars)
    {
        // Stamped with the current server time; writing the map entry replaces any earlier log of
        // that stage. Entries and stars are narrowed to 8 bits, so values above 255 would wrap.
        Battle_Log log;
        log.m_nLastTime = game->GetServerTimeNow();
        log.m_ucEntriesToday = static_cast<uint8_t>(entries);
        log.m_ucStars = static_cast<uint8_t>(stars);
        log.m_ucPassed = 1;
        base()->getPersonalBaseData()->m_mapStageLogs[stage] = log;
    }

    // Adds `count` heroes keyed by guid with serials 1 to count; with 20 bag places from SetUp,
    // ownHeroes(20) fills the bag. Calling again with the same count overwrites the same guids
    // rather than adding more.
    void ownHeroes(int count)
    {
        for (int serial = 1; serial <= count; ++serial) {
            HeroDynamicData hero;
            hero.m_Guid = HeroGuid(1, serial);
            hero.m_nHeroId = 1002;
            base()->getHeroesRef()[hero.m_Guid] = hero;
        }
    }

    // The screen in a touch group, as the hub hosts it, so that a finger reaches its widgets.
    UI_CopySceneCategoryList* chapterList(Kind kind)
    {
        // The screen reads its kind from this static, so it has to be set before create.
        UI_CopySceneCategoryList::s_eCopySceneTypeSelected = kind;
        UI_CopySceneCategoryList* screen = UI_CopySceneCategoryList::create();
        if (screen != nullptr) {
            engine::ui::TouchGroup* touches = engine::ui::TouchGroup::create();
            scene->addChild(touches);
            touches->addWidget(screen);
            // Half a second of frames lets the list build and open its remembered chapter; the
            // events this produced are cleared so the test sees only its own.
            step(0.5);
            events.events.clear();
        }
        return screen;
    }

    // Takes the screen and its touch group off the scene.
    static void dismiss(UI_CopySceneCategoryList* screen)
    {
        // Climbs two levels from the screen, so it fits only screens made by chapterList.
        screen->getParent()->getParent()->removeFromParent();
    }

    // Sets the kind and chapter statics the stage list reads, then inits by hand; a failed init
    // releases the only reference and returns null, otherwise the list is autoreleased and owned
    // by the scene.
    UI_CopySceneList* stageList(Kind kind, int chapter)
    {
        UI_CopySceneCategoryList::s_eCopySceneTypeSelected = kind;
        UI_CopySceneList::s_nCopySceneCategoryId = chapter;
        auto* list = new UI_CopySceneList();
        if (!list->init()) {
            list->release();
            return nullptr;
        }
        list->autorelease();
        scene->addChild(list);
        step(0.1);
        events.events.clear();
        return list;
    }

    // initData is called after init and before the panel joins the scene, with the stage whose
    // details and sweeps are shown.
    UI_CopySceneInfo* details(int stage)
    {
        auto* panel = new UI_CopySceneInfo();
        if (!panel->init()) {
            panel->release();
            return nullptr;
        }
        panel->autorelease();
        panel->initData(stage);
        scene->addChild(panel);
        step(0.1);
        events.events.clear();
        return panel;
    }

    // The tags of the chapter rows, top first (the stage list under an open row has none).
    static std::vector<int> chapterTags(UI_CopySceneCategoryList* screen)
    {
        // Rows with a negative tag, such as an inner stage list, are skipped, so only chapter ids
        // remain.
        std::vector<int> tags;
        engine::CCArray* items = screen->getListView()->getItems();
        for (unsigned int i = 0; i < items->count(); ++i) {
            const int tag = screen->getListView()->getItem(i)->getTag();
            if (tag >= 0) {
                tags.push_back(tag);
            }
        }
        return tags;
    }

    // Returns -1 when no row has the tag; callers either assert the index is not negative or rely
    // on the tag being present.
    static int indexOfTag(engine::ui::ListView* list, int tag)
    {
        engine::CCArray* items = list->getItems();
        for (unsigned int i = 0; i < items->count(); ++i) {
            if (list->getItem(i)->getTag() == tag) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    template <typename W>
    static W* part(Widget* root, const char* name)
    {
        return dynamic_cast<W*>(engine::ui::UIHelper::seekWidgetByName(root, name));
    }

    // The events of that number delivered by the next frames.
    std::vector<EventDefine> queued(int index)
    {
        // Steps first because events posted during a frame are delivered on the next ones. The log
        // is not cleared, so two calls can return the same event.
        step(0.05);
        std::vector<EventDefine> out;
        for (const EventDefine& event : events.events) {
            if (event.index == index) {
                out.push_back(event);
            }
        }
        return out;
    }

    static UIMsgBox* box(Widget* root)
    {
        // Looks only at direct children and returns the first message box found, or null.
        engine::CCArray* children = root->getChildren();
        for (unsigned int i = 0; i < children->count(); ++i) {
            if (auto* found = dynamic_cast<UIMsgBox*>(children->objectAtIndex(i))) {
                return found;
            }
        }
        return nullptr;
    }

    static std::string prompt(UIMsgBox* box)
    {
        // Tag 4 is the prompt label inside the box; a missing label gives "<no prompt>", so a
        // comparison fails with a readable value.
        const int kPromptTag = 4;
        auto* label = dynamic_cast<engine::ui::Label*>(
            engine::ui::UIHelper::seekWidgetByTag(box, kPromptTag));
        return label != nullptr ? std::string(label->getStringValue()) : "<no prompt>";
    }

    static bool hasPadlock(Widget* button)
    {
        engine::CCArray* children = button->getChildren();
        // Only direct children are checked; a button without children has no padlock.
        for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
            if (dynamic_cast<UI_Item_Lock*>(children->objectAtIndex(i)) != nullptr) {
                return true;
            }
        }
        return false;
    }

    // Encodes the request a sweep of `times` on `stage` should send, so sent frames can be
    // compared byte for byte with it.
    static std::string sweepBody(int stage, int times)
    {
        CSSweepPVE ask;
        ask.m_nStageId = stage;
        ask.m_nTimes = times;
        const ByteVector body = BodyOf(ask);
        return std::string(body.begin(), body.end());
    }

    std::vector<std::string> sweepsSent()
    {
        std::vector<std::string> bodies;
        for (const testing_support::SentFrame& frame : requests().frames()) {
            if (frame.id == CSSweepPVE::PACKET_ID) {
                bodies.push_back(frame.body);
            }
        }
        return bodies;
    }
};

// ---- The chapter list

TEST_F(CopySceneTest, ChaptersAreListedNewestFirstUpToTheNewestReached)
{
    struct Case {
        const char* name;
        Kind kind;
        int lastNormal;
        int lastElite;
        std::vector<int> chapters;
    };
    // Chapters appear up to the one holding the last cleared stage of the kind shown. Normal
    // progress 10204 is in chapter 102, giving 102, 101, 100; elite progress 10151 is in chapter
    // 101, so the elite list stops there even though normal reached 102.
    const std::vector<Case> cases = {
        {"nothing cleared", UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL, -1, -1, {100}},
        {"normal after 10204",
         UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL,
         10204,
         -1,
         {102, 101, 100}},
        {"elite after 10151 stops at 101",
         UI_CopySceneCategoryList::COPYSCENE_TYPE_ELITE,
         10204,
         10151,
         {101, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player().m_nMaxNormalStage = c.lastNormal;
        player().m_nMaxEliteStage = c.lastElite;
        UI_CopySceneCategoryList* screen = chapterList(c.kind);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(chapterTags(screen), c.chapters);
        // Only the top row, the newest chapter reached, shows its "state" image.
        for (int chapter : c.chapters) {
            Widget* row = screen->getListView()->getItem(
                static_cast<unsigned int>(indexOfTag(screen->getListView(), chapter)));
            auto* state = part<engine::ui::ImageView>(row, "state");
            ASSERT_NE(state, nullptr);
            EXPECT_EQ(state->isVisible(), chapter == c.chapters.front()) << chapter;
        }
        // The normal and elite lists open the remembered chapter, here the top one.
        EXPECT_TRUE(screen->isExpanded());
        EXPECT_EQ(screen->getExpandedIndex(), 0);
        dismiss(screen);
        // Lets the removal finish before the next case builds a new screen.
        step(0.1);
    }
}

TEST_F(CopySceneTest, AnActivityIsListedWithinItsLeadTimeAndCountsDownToItsStartAndEnd)
{
    // The grey shader marks an activity that has not begun; rows are compared against this very
    // program.
    engine::CCGLProgram* grey = engine::CCShaderCache::sharedShaderCache()->programForKey(
        engine::kCCShader_PositionTextureGray);
    ASSERT_NE(grey, nullptr);
    const Kind activity = UI_CopySceneCategoryList::COPYSCENE_TYPE_ACTIVITY;

    // 900 starts in 40 minutes, more than its 30 minute lead, so only 901 is listed.
    setServerTime(At(19, 20));
    UI_CopySceneCategoryList* screen = chapterList(activity);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(chapterTags(screen), std::vector<int>{901}) << "40 minutes ahead is not listed";
    dismiss(screen);

    setServerTime(At(19, 40));
    screen = chapterList(activity);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(chapterTags(screen), (std::vector<int>{901, 900})) << "upcoming after running";
    Widget* row = screen->getListView()->getItem(1);
    EXPECT_EQ(std::string(part<engine::ui::Label>(row, "Label_time_begin")->getStringValue()),
              "begin 00:20:00");
    EXPECT_FALSE(part<Widget>(row, "Label_time_end")->isVisible());
    EXPECT_EQ(part<Widget>(row, "Button_level_b")->getVirtualRenderer()->getShaderProgram(), grey);
    // Selecting the upcoming row and asking to expand it tests that a row not yet begun refuses to
    // open.
    screen->getListView()->setCurSelectedIndex(1);
    screen->expandListView(false);
    EXPECT_FALSE(screen->isExpanded()) << "an activity not begun does not open";
    dismiss(screen);

    // The tick at 20:00:00 turns the row from grey to its own colours.
    setServerTime(At(19, 59, 59));
    screen = chapterList(activity);
    ASSERT_NE(screen, nullptr);
    row = screen->getListView()->getItem(1);
    EXPECT_EQ(part<Widget>(row, "Button_level_b")->getVirtualRenderer()->getShaderProgram(), grey);
    passSeconds(1);
    step(1.0);
    EXPECT_NE(part<Widget>(row, "Button_level_b")->getVirtualRenderer()->getShaderProgram(), grey);
    EXPECT_TRUE(part<Widget>(row, "Label_time_end")->isVisible());
    EXPECT_FALSE(part<Widget>(row, "Label_time_begin")->isVisible());
    dismiss(screen);

    // At 20:15, 900 is running and listed before 901; it ends at 21:00, 45 minutes away, hence
    // "end 00:45:00".
    setServerTime(At(20, 15));
    screen = chapterList(activity);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(chapterTags(screen), (std::vector<int>{900, 901}));
    row = screen->getListView()->getItem(0);
    EXPECT_EQ(std::string(part<engine::ui::Label>(row, "Label_time_end")->getStringValue()),
              "end 00:45:00");
    testing_support::OffscreenGL::shared()->saveFrame("copyscene_activity");
}

TEST_F(CopySceneTest, TheEliteSwitchKeepsItsPadlockUntilTheUnlockIsAnnouncedButOpensAtItsLevel)
{
    struct Case {
        const char* name;
        int level;
        bool announced;
        bool padlock;
        bool opens;
    };
    // Below the level nothing opens and a tip is shown; at the level the switch opens while the
    // padlock stays until the unlock is announced.
    const std::vector<Case> cases = {
        {"below the level", kEliteUnlockLevel - 1, false, true, false},
        {"at the level, not announced", kEliteUnlockLevel, false, true, true},
        {"announced", kEliteUnlockLevel, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player().m_nLevel = c.level;
        if (c.announced) {
            // The loop never clears the announcement, which is why the announced case is the last.
            game->setUnlockById(UNLOCK_ELITE_COPYSCENE);
        }
        UI_CopySceneCategoryList* screen =
            chapterList(UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL);
        ASSERT_NE(screen, nullptr);
        auto* elite = part<Widget>(screen->getRootWidget(), "Button_e");
        EXPECT_EQ(hasPadlock(elite), c.padlock);
        screen->switchButtonTouched(elite, engine::ui::TOUCH_EVENT_ENDED);
        // Opening the elite kind replaces the panel with the copy scene map and leaves the map's
        // static kind set to elite.
        const std::vector<EventDefine> replaced = queued(EVENT_REPLACE_PANEL);
        EXPECT_EQ(replaced.size(), c.opens ? 1u : 0u);
        if (c.opens && !replaced.empty()) {
            EXPECT_EQ(replaced.front().nParam1, PANEL_COPY_SCENE_MAP);
            EXPECT_EQ(UI_CopySceneMap::s_eCopySceneTypeSelected,
                      UI_CopySceneCategoryList::COPYSCENE_TYPE_ELITE);
        }
        const std::vector<EventDefine> tips = queued(EVENT_SYSTEM_TIP);
        EXPECT_EQ(tips.size(), c.opens ? 0u : 1u);
        if (!tips.empty()) {
            // Built from "%s opens at %d" with the unlock row's name and level.
            EXPECT_EQ(tips.front().strParam, "Elite opens at 8");
        }
        dismiss(screen);
        events.events.clear();
    }
}

TEST_F(CopySceneTest, SwitchesActOnTheirOwnPhaseAndADragOpensNoChapter)
{
    setServerTime(At(12, 0));
    UI_CopySceneCategoryList* screen =
        chapterList(UI_CopySceneCategoryList::COPYSCENE_TYPE_ACTIVITY);
    ASSERT_NE(screen, nullptr);
    // Unlike the normal and elite lists, nothing is remembered to open here.
    EXPECT_FALSE(screen->isExpanded()) << "the activity list opens nothing by itself";
    // A drag of the list, then the release: nothing opens. A tap opens the row.
    screen->getListView()->setCurSelectedIndex(0);
    screen->listViewEvent(screen->getListView(), engine::ui::LISTVIEW_ONSELECTEDITEM_START);
    screen->listViewScrolled(screen->getListView(), engine::ui::SCROLLVIEW_EVENT_SCROLLING);
    screen->listViewEvent(screen->getListView(), engine::ui::LISTVIEW_ONSELECTEDITEM_END);
    EXPECT_FALSE(screen->isExpanded());
    screen->listViewEvent(screen->getListView(), engine::ui::LISTVIEW_ONSELECTEDITEM_START);
    screen->listViewEvent(screen->getListView(), engine::ui::LISTVIEW_ONSELECTEDITEM_END);
    EXPECT_TRUE(screen->isExpanded());
    step(0.5);

    // On the activity list "Button_e" leads to the normal kind on release, "Button_f" to the
    // elite kind as the finger goes down.
    player().m_nLevel = kEliteUnlockLevel + 1;
    struct Case {
        const char* name;
        const char* button;
        engine::ui::TouchEventType phase;
        bool acts;
    };
    const std::vector<Case> cases = {
        {"Button_e going down", "Button_e", engine::ui::TOUCH_EVENT_BEGAN, false},
        {"Button_e released", "Button_e", engine::ui::TOUCH_EVENT_ENDED, true},
        {"Button_f going down", "Button_f", engine::ui::TOUCH_EVENT_BEGAN, true},
        {"Button_f released", "Button_f", engine::ui::TOUCH_EVENT_ENDED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each phase is judged on its own events only.
        events.events.clear();
        screen->switchButtonTouched(part<Widget>(screen->getRootWidget(), c.button), c.phase);
        EXPECT_EQ(queued(EVENT_REPLACE_PANEL).size(), c.acts ? 1u : 0u);
    }
}

// ---- The stage list's entry checks

TEST_F(CopySceneTest, TheEntryChecksRefuseInOrderAndLetAReadyStageThrough)
{
    struct Case {
        const char* name;
        Kind kind;
        int chapter;
        int stage;
        int lastNormal;
        int energy;
        int level;
        int enteredToday;  // of the stage, elite and activity only
        int expectedEvent;
        std::string expectedText;
    };
    const Kind normal = UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL;
    const Kind elite = UI_CopySceneCategoryList::COPYSCENE_TYPE_ELITE;
    const Kind activity = UI_CopySceneCategoryList::COPYSCENE_TYPE_ACTIVITY;
    // Each case passes every check before the one it fails, so the order of checks is pinned.
    // Energy 4 is below the 6 that kCostlyStage costs; level 9 is below the 12 kHighStage asks;
    // elite 10254 needs normal 10204, and progress 10203 is one short.
    const std::vector<Case> cases = {
        {"a shut activity stage", activity, 901, 90102, 10204, 100, 10, 0, EVENT_SHOW_MSGBOX,
         "after Trial-Gate"},
        {"an elite stage without entries left", elite, 102, 10250, 10204, 100, 10, 5,
         EVENT_SYSTEM_TIP, "no entries left"},
        {"too little energy", normal, 101, kCostlyStage, 10204, 4, 10, 0, EVENT_NEED_ENERGY, ""},
        {"too low a level", normal, 101, kHighStage, 10204, 100, 9, 0, EVENT_SYSTEM_TIP,
         "level too low"},
        {"an elite stage ahead of its normal twin", elite, 102, 10254, 10203, 100, 10, 0,
         EVENT_SYSTEM_TIP, "clear the normal stage"},
        {"a ready elite stage", elite, 102, 10254, 10204, 100, 10, 0, EVENT_PUSH_PANEL, ""},
        // The last normal stage cleared is the server's and may lie anywhere in 32 bits.
        {"an elite stage after the lowest normal progress", elite, 102, 10254,
         std::numeric_limits<int>::min(), 100, 10, 0, EVENT_SYSTEM_TIP, "clear the normal stage"},
        {"an elite stage after the highest normal progress", elite, 102, 10254,
         std::numeric_limits<int>::max(), 100, 10, 0, EVENT_PUSH_PANEL, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player().m_nMaxNormalStage = c.lastNormal;
        // Elite progress at 10254 keeps the elite chapter 102 and that stage listed in every case.
        player().m_nMaxEliteStage = 10254;
        player().m_nEnergy = c.energy;
        player().m_nLevel = c.level;
        base()->setPersonalBaseData(PersonalBaseInfo());
        // The first stage of activity 901 is logged as cleared with three stars in every case.
        logStage(90100, 1, 3);
        // Normal and elite stages open once the stage before them is cleared.
        if (c.kind != activity) {
            // Clears the stage before, for example 10253 for 10254, so the stage itself is listed
            // and enterable.
            logStage(c.stage - 1, 0, 3);
        }
        if (c.enteredToday > 0) {
            logStage(c.stage, c.enteredToday, 3);
        }
        // Resets the chosen stage, so a refusal leaves -1 and only a ready stage sets its id, as
        // checked after the event.
        game->GetDataCenter()->getCopysceneData()->setPVEReady(-1);
        UI_CopySceneList* list = stageList(c.kind, c.chapter);
        ASSERT_NE(list, nullptr);
        const int index = indexOfTag(list->getListView(), c.stage);
        ASSERT_GE(index, 0);
        list->getListView()->setCurSelectedIndex(index);
        // Runs the entry checks on the selected row, as a tap of a stage's fight button would.
        game->TransformEvent(EVENT_OPEN_LIST_ITEM, 0, 0, 0);
        const std::vector<EventDefine> shown = queued(c.expectedEvent);
        // Exactly one event of the expected kind, so a refusal does not also push a panel.
        ASSERT_EQ(shown.size(), 1u);
        if (!c.expectedText.empty()) {
            EXPECT_EQ(shown.front().strParam, c.expectedText);
        }
        const bool ready = c.expectedEvent == EVENT_PUSH_PANEL;
        if (ready) {
            EXPECT_EQ(shown.front().nParam1, PANEL_HERO_TEAM_CHOICE);
        }
        EXPECT_EQ(game->GetDataCenter()->getCopysceneData()->getCopysceneData().m_nStageId,
                  ready ? c.stage : -1);
        list->removeFromParent();
        events.events.clear();
    }
}

TEST_F(CopySceneTest, AScrollBetweenTheFightButtonAndTheCheckCancelsTheEntryARefreshOrBounceDoesNot)
{
    UI_CopySceneList* list = stageList(UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL, 100);
    ASSERT_NE(list, nullptr);
    list->getListView()->setCurSelectedIndex(0);
    // Starts an entry on row 0, then moves the list 30 points before the check runs; the player's
    // scroll cancels it.
    game->TransformEvent(EVENT_OPEN_LIST_ITEM, 0, 0, 0);
    step(0.01);
    engine::ui::Layout* inner = list->getListView()->getInnerContainer();
    inner->setPosition(inner->getPosition() + engine::CCPoint(0, -30));
    list->listViewScrolled(list->getListView(), engine::ui::SCROLLVIEW_EVENT_SCROLLING);
    EXPECT_TRUE(queued(EVENT_PUSH_PANEL).empty());
    // A refresh that resizes rows without moving the list, and the list bouncing back into place
    // after the finger lifted, are no scrolls of the player's.
    game->TransformEvent(EVENT_OPEN_LIST_ITEM, 0, 0, 0);
    step(0.01);
    list->listViewScrolled(list->getListView(), engine::ui::SCROLLVIEW_EVENT_SCROLLING);
    inner->setPosition(inner->getPosition() + engine::CCPoint(0, 30));
    list->listViewScrolled(list->getListView(), engine::ui::SCROLLVIEW_EVENT_BOUNCE_BOTTOM);
    EXPECT_EQ(queued(EVENT_PUSH_PANEL).size(), 1u) << "an entry without a scroll goes through";
}

// ---- The details and sweeps

TEST_F(CopySceneTest, TheDetailsShowTheBossSkillsAndTheDropsInTheirOrder)
{
    player().m_nMaxNormalStage = 10204;
    UI_CopySceneInfo* panel = details(kDetailsStage);
    ASSERT_NE(panel, nullptr);
    Widget* skills = part<Widget>(panel->getRootWidget(), "layer_skill");
    ASSERT_EQ(skills->getChildren()->count(), 4u);
    // Three icons a row, 64 apart from x 20, then the fourth wraps to x 20 on a row 42 lower.
    const engine::CCPoint places[] = {{20, 90}, {84, 90}, {148, 90}, {20, 48}};
    for (unsigned int i = 0; i < 4; ++i) {
        auto* icon = static_cast<Widget*>(skills->getChildren()->objectAtIndex(i));
        EXPECT_FLOAT_EQ(icon->getPosition().x, places[i].x) << i;
        EXPECT_FLOAT_EQ(icon->getPosition().y, places[i].y) << i;
    }
    auto* drops = part<engine::ui::ScrollView>(panel->getRootWidget(), "ScrollView_gift");
    engine::CCArray* cards = drops->getInnerContainer()->getChildren();
    // Heroes by id, then hero parts, then items.
    std::vector<int> ids;
    for (unsigned int i = 0; i < cards->count(); ++i) {
        if (auto* hero = dynamic_cast<UIHeroListCard*>(cards->objectAtIndex(i))) {
            ids.push_back(hero->getHeroData().m_nHeroId);
        } else if (auto* piece = dynamic_cast<UI_HeroPartCard*>(cards->objectAtIndex(i))) {
            ids.push_back(piece->getHeroPartData() != nullptr
                              ? static_cast<int>(piece->getHeroPartData()->nId)
                              : -1);
        } else if (auto* item = dynamic_cast<UITreasureCard*>(cards->objectAtIndex(i))) {
            ids.push_back(item->getTreasureId());
        }
    }
    // Row 1 drops 2003 before row 2 drops 2001, yet heroes come out sorted by id; item 5002 is
    // dropped twice but shown once.
    EXPECT_EQ(ids, (std::vector<int>{2001, 2003, 3001, 5002}));
    ASSERT_EQ(cards->count(), 4u);
    // One row across the scrolled strip, which is as wide as the cards side by side: each card
    // at 0.7 of its size, within the strip, after the one before it, at the same height.
    const engine::CCRect strip = testing_support::NodeBoxOnScreen(drops->getInnerContainer());
    engine::CCRect last;
    for (unsigned int i = 0; i < cards->count(); ++i) {
        SCOPED_TRACE(i);
        auto* card = static_cast<Widget*>(cards->objectAtIndex(i));
        EXPECT_FLOAT_EQ(card->getScale(), 0.7f);
        const engine::CCRect drawn = testing_support::DrawnTreeBoxOnScreen(card);
        EXPECT_GE(drawn.getMinX(), strip.getMinX()) << testing_support::BoxText(drawn);
        EXPECT_LE(drawn.getMaxX(), strip.getMaxX()) << testing_support::BoxText(drawn);
        if (i > 0) {
            EXPECT_GE(drawn.getMinX(), last.getMaxX()) << testing_support::BoxText(drawn);
            // Comparing minY + maxY compares twice each card's centre, so the tolerance of 4
            // allows 2 points of vertical drift.
            EXPECT_NEAR(drawn.getMinY() + drawn.getMaxY(), last.getMinY() + last.getMaxY(), 4)
                << "a card's middle stands beside the last one's: "
                << testing_support::BoxText(drawn);
        }
        last = drawn;
    }
}

TEST_F(CopySceneTest, SweepsAskForStarsVipTicketsEntriesAndEnergyBeforeTheyAreSent)
{
    struct Case {
        const char* name;
        int stage;
        int stars;
        int enteredToday;
        int vip;
        int tickets;
        int energy;
        bool many;
        std::vector<std::string> sent;
        std::string box;  // the prompt of the box shown, if any
        int buyDialog;    // the kind of the buy dialog opened, -1 for none
    };
    // Chapter 100, index 50: the first elite stage, whose rows carry 5 entries a day.
    const int elite = 10050;
    // Worked cases: with 2 of 5 elite entries used, 3 remain, so 3 tickets send a sweep of 3 while
    // 1 ticket asks to pay for the other 2. With no daily limit the request repeats 8 times at 5
    // energy each, 40 in all, and 39 energy opens buy dialog kind 0 instead.
    const std::vector<Case> cases = {
        {"two stars", kDetailsStage, 2, 0, 3, 1, 100, false, {}, "", -1},
        {"once with a ticket",
         kDetailsStage,
         3,
         0,
         0,
         1,
         100,
         false,
         {sweepBody(kDetailsStage, 1)},
         "",
         -1},
        {"once without a ticket at vip 1",
         kDetailsStage,
         3,
         0,
         1,
         0,
         100,
         false,
         {},
         "vip for gems",
         -1},
        {"once without a ticket at vip 2",
         kDetailsStage,
         3,
         0,
         2,
         0,
         100,
         false,
         {},
         "pay for 1",
         -1},
        {"many at vip 2", kDetailsStage, 3, 0, 2, 10, 100, true, {}, "vip 3", -1},
        {"elite, 3 entries left, 3 tickets",
         elite,
         3,
         2,
         3,
         3,
         100,
         true,
         {sweepBody(elite, 3)},
         "",
         -1},
        {"elite, 3 entries left, 1 ticket", elite, 3, 2, 3, 1, 100, true, {}, "pay for 2", -1},
        {"unlimited, not entered, 39 energy", kDetailsStage, 3, 0, 3, 10, 39, true, {}, "", 0},
        {"unlimited, not entered, 40 energy",
         kDetailsStage,
         3,
         0,
         3,
         10,
         40,
         true,
         {sweepBody(kDetailsStage, 8)},
         "",
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player().m_nMaxNormalStage = 10204;
        player().m_nVipLevel = c.vip;
        player().m_nEnergy = c.energy;
        base()->setPersonalBaseData(PersonalBaseInfo());
        logStage(c.stage, c.enteredToday, c.stars);
        // Sets the ticket count directly after the personal data was replaced above.
        base()->getTreasuresRef()[kTicket] = c.tickets;
        // Frames accumulate over the cases, so only those sent after this count belong to the
        // case.
        const size_t sentBefore = sweepsSent().size();
        UI_CopySceneInfo* panel = details(c.stage);
        ASSERT_NE(panel, nullptr);
        if (c.stage == kDetailsStage && c.enteredToday == 0) {
            EXPECT_EQ(panel->getSweepCount(), 8) << "no daily limit: as many as a request asks";
        }
        // Button_cao_2 sweeps many times, Button_cao_1 once.
        const char* button = c.many ? "Button_cao_2" : "Button_cao_1";
        panel->buttonEvent(part<Widget>(panel->getRootWidget(), button),
                           engine::ui::TOUCH_EVENT_ENDED);
        step(0.05);
        const std::vector<std::string> sent = sweepsSent();
        EXPECT_EQ(
            std::vector<std::string>(sent.begin() + static_cast<long>(sentBefore), sent.end()),
            c.sent);
        UIMsgBox* shownBox = box(panel->getRootWidget());
        EXPECT_EQ(shownBox != nullptr, !c.box.empty());
        if (shownBox != nullptr) {
            EXPECT_EQ(prompt(shownBox), c.box);
        }
        // Fewer than three stars refuses with a message event instead of a box.
        if (c.stars < 3) {
            const std::vector<EventDefine> message = queued(EVENT_SHOW_MSGBOX);
            ASSERT_EQ(message.size(), 1u);
            EXPECT_EQ(message.front().strParam, "three stars");
        }
        const std::vector<EventDefine> buy = queued(EVENT_SHOW_BUY_DIALOG);
        EXPECT_EQ(buy.size(), c.buyDialog >= 0 ? 1u : 0u);
        if (!buy.empty()) {
            EXPECT_EQ(buy.front().nParam1, c.buyDialog);
        }
        // Each request sent shows exactly one wait, and a refusal shows none.
        EXPECT_EQ(queued(EVENT_WAITING).size(), c.sent.size()) << "each request shows the wait";
        panel->removeFromParent();
        events.events.clear();
    }
}

TEST_F(CopySceneTest, NoSweepGoesWhileOneIsOutAndAFullHeroBagOffersThreeWays)
{
    player().m_nMaxNormalStage = 10204;
    logStage(kDetailsStage, 0, 3);
    base()->getTreasuresRef()[kTicket] = 5;
    requests();
    UI_CopySceneInfo* panel = details(kDetailsStage);
    ASSERT_NE(panel, nullptr);
    Widget* once = part<Widget>(panel->getRootWidget(), "Button_cao_1");
    panel->buttonEvent(once, engine::ui::TOUCH_EVENT_ENDED);
    // The second tap comes while the first request has no answer yet.
    panel->buttonEvent(once, engine::ui::TOUCH_EVENT_ENDED);
    step(0.05);
    EXPECT_EQ(sweepsSent().size(), 1u) << "a tap while one is out sends nothing";
    // The results opening ends the wait; the next tap sends again.
    game->TransformEvent(EVENT_SHOW_POPUP_PANEL, PANEL_SAODANG, 0, 0);
    step(0.05);
    panel->buttonEvent(once, engine::ui::TOUCH_EVENT_ENDED);
    step(0.05);
    EXPECT_EQ(sweepsSent().size(), 2u);

    // Twenty heroes fill the twenty places SetUp gave.
    ownHeroes(20);
    events.events.clear();
    for (const char* button : {"Button_fight", "Button_cao_1", "Button_cao_2"}) {
        SCOPED_TRACE(button);
        panel->buttonEvent(part<Widget>(panel->getRootWidget(), button),
                           engine::ui::TOUCH_EVENT_ENDED);
        UIMsgBox* shownBox = box(panel->getRootWidget());
        ASSERT_NE(shownBox, nullptr);
        EXPECT_EQ(prompt(shownBox), "heroes full");
        // Removed so the next button's box is the one found, since box returns the first.
        shownBox->removeFromParent();
    }
    step(0.05);
    EXPECT_EQ(sweepsSent().size(), 2u) << "a full hero bag sends nothing";
    // With a full bag the fight button does not reach the stage list's entry checks either.
    EXPECT_TRUE(queued(EVENT_OPEN_LIST_ITEM).empty());
}

// ---- As a player sees it

TEST_F(CopySceneTest, AChapterOpenOnItsStagesWithTheDetailsOfOne)
{
    // Progress 10002 makes 10003 the first stage not cleared, so chapter 100 lists 10000 to 10003
    // in reverse: 10003, 10002, 10001, 10000, which puts kDetailsStage at index 2.
    player().m_nMaxNormalStage = 10002;
    logStage(10000, 1, 3);
    UI_CopySceneCategoryList::s_nLatestEnteredCopysceneId = 10003;
    UI_CopySceneCategoryList* screen = chapterList(UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->isExpanded());
    auto* stages = dynamic_cast<UI_CopySceneList*>(
        screen->getListView()->getItem(screen->getExpandedIndex() + 1));
    ASSERT_NE(stages, nullptr);
    // The first uncleared stage is the last listed, on top.
    EXPECT_EQ(stages->getListView()->getItem(0)->getTag(), 10003);
    EXPECT_EQ(stages->getListView()->getItems()->count(), 4u);
    // A finger on the row of the stage with the boss and drops opens its details beneath it.
    const int row = indexOfTag(stages->getListView(), kDetailsStage);
    ASSERT_EQ(row, 2);
    testing_support::Finger finger;
    finger.tap(testing_support::Finger::centreOf(stages->getListView()->getItem(row)));
    step(0.02);
    // The opening is animated: still moving after 0.02 seconds, done after a further 0.6.
    EXPECT_TRUE(stages->isAnimating());
    step(0.6);
    EXPECT_TRUE(stages->detailsOpen());
    EXPECT_FALSE(stages->isAnimating());
    // The details panel is inserted as the row right under the tapped stage.
    EXPECT_EQ(stages->getListView()->getItem(row + 1)->getTag(), UI_CopySceneList::kDetailsTag);
    EXPECT_TRUE(screentest::drewSomething());
    testing_support::OffscreenGL::shared()->saveFrame("copyscene_list");
    // The details' fight button, through the stage list's entry checks, opens the team choice.
    auto* details = dynamic_cast<UI_CopySceneInfo*>(stages->getListView()->getItem(row + 1));
    ASSERT_NE(details, nullptr);
    events.events.clear();
    finger.tap(
        testing_support::Finger::centreOf(part<Widget>(details->getRootWidget(), "Button_fight")));
    const std::vector<EventDefine> pushed = queued(EVENT_PUSH_PANEL);
    ASSERT_EQ(pushed.size(), 1u) << ::testing::PrintToString(events.indexes());
    EXPECT_EQ(pushed.front().nParam1, PANEL_HERO_TEAM_CHOICE);
    EXPECT_EQ(game->GetDataCenter()->getCopysceneData()->getCopysceneData().m_nStageId,
              kDetailsStage);
    // Closing without animation still needs frames before the details row is gone and four rows
    // remain.
    stages->closeItem(row, false);
    step(0.6);
    EXPECT_FALSE(stages->detailsOpen());
    EXPECT_EQ(stages->getListView()->getItems()->count(), 4u);
}

// A stage's details slide the whole list up by its chapter's row; it stops short of the back
// and switch buttons above it.
TEST_F(CopySceneTest, TheListSlidUpForAStagesDetailsLeavesTheButtonsAboveItInSight)
{
    player().m_nMaxNormalStage = 10002;
    logStage(10000, 1, 3);
    UI_CopySceneCategoryList::s_nLatestEnteredCopysceneId = 10003;
    UI_CopySceneCategoryList* screen = chapterList(UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL);
    ASSERT_NE(screen, nullptr);
    auto* stages = dynamic_cast<UI_CopySceneList*>(
        screen->getListView()->getItem(screen->getExpandedIndex() + 1));
    ASSERT_NE(stages, nullptr);
    // The list's box before the details open, to see how far it slides.
    const engine::CCRect before = testing_support::WidgetBoxOnScreen(screen->getListView());
    testing_support::Finger finger;
    finger.tap(testing_support::Finger::centreOf(
        stages->getListView()->getItem(indexOfTag(stages->getListView(), kDetailsStage))));
    step(0.6);
    ASSERT_TRUE(stages->detailsOpen());
    const engine::CCRect list = testing_support::WidgetBoxOnScreen(screen->getListView());
    EXPECT_GT(list.getMinY(), before.getMinY()) << "the list slid up";
    for (const char* name : {"button_back", "Button_e", "Button_f"}) {
        SCOPED_TRACE(name);
        const engine::CCRect button =
            testing_support::WidgetBoxOnScreen(part<Widget>(screen->getRootWidget(), name));
        // The list must clear the back button and both switches after sliding.
        EXPECT_FALSE(testing_support::Overlap(list, button))
            << testing_support::BoxText(list) << " over " << testing_support::BoxText(button);
    }
    testing_support::OffscreenGL::shared()->saveFrame("copyscene_details_slid");
}

}  // namespace

namespace {

// A new player's first stage, the only one listed, from its row to the team choice by finger.
TEST_F(CopySceneTest, TheFirstStageOfANewPlayerIsEnteredByFinger)
{
    // With nothing cleared the list opens chapter 100 with stage 10000 as its only row.
    UI_CopySceneCategoryList* screen = chapterList(UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL);
    ASSERT_NE(screen, nullptr);
    auto* stages = dynamic_cast<UI_CopySceneList*>(
        screen->getListView()->getItem(screen->getExpandedIndex() + 1));
    ASSERT_NE(stages, nullptr);
    ASSERT_EQ(stages->getListView()->getItems()->count(), 1u);
    testing_support::Finger finger;
    finger.tap(testing_support::Finger::centreOf(stages->getListView()->getItem(0)));
    step(0.6);
    ASSERT_TRUE(stages->detailsOpen());
    auto* details = dynamic_cast<UI_CopySceneInfo*>(stages->getListView()->getItem(1));
    ASSERT_NE(details, nullptr);
    events.events.clear();
    finger.tap(
        testing_support::Finger::centreOf(part<Widget>(details->getRootWidget(), "Button_fight")));
    const std::vector<EventDefine> pushed = queued(EVENT_PUSH_PANEL);
    ASSERT_EQ(pushed.size(), 1u) << ::testing::PrintToString(events.indexes());
    // The chosen stage is the new player's first, 10000.
    EXPECT_EQ(game->GetDataCenter()->getCopysceneData()->getCopysceneData().m_nStageId, 10000);
}

}  // namespace
