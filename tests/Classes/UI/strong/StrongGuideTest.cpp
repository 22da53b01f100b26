/*
 * Tests the UI_Strong guide screen against small fixed tables. The fixture swaps in its own guide,
 * unlock-level, hero and dictionary rows, sets the player level and both static copy-scene
 * selections, then shows the screen over a two-hero active team. Helpers walk the built tab panels
 * and their list views to find UI_StrongItem rows by id. They tap a row by calling its touch
 * handler directly, and they keep only the panel, tab and tip events delivered after a short step.
 * Tests cover the first tab's opening state, grouping and order, star layout, where each tap
 * leads, touches on hidden tabs, the back button and a snapshot. The copy-scene statics outlive a
 * test, so they are reset in SetUp, in TearDown and after each tap case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/UI_CopySceneCategoryList.h"
#include "Classes/UI/UI_CopySceneMap.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/strong/UI_Strong.h"
#include "Classes/UI/strong/UI_StrongItem.h"
#include "Classes/UI/strong/UI_StrongPanels.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/UnlockType.h"
#include "Public/PublicFunc.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ListView.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/ReadableFrames.h"
#include "tests/support/content/ContentKit.h"

namespace {

// A guide row: id, group, words, stars, code.
struct Row {
    int id;
    int group;
    const char* text;
    // How many star images the row shows: row 3's 4 gives the four stars the layout test measures.
    int stars;
    // Matched by case: row 9's "XM" leads nowhere, while row 3's "xm" does, as the tap cases show.
    const char* code;
};
// Row 5 is of no group shown, row 8 is missing, so the last row's id is above the row count;
// rows are written out of order.
const Row kRows[] = {
    {3, 1, "Awaken", 4, "xm"},   {1, 1, "Enhance", 1, "qh"},    {2, 2, "Treasure", 2, "sjbw"},
    {4, 3, "Elite", 3, "jy"},    {5, 7, "Hidden", 1, "qh"},     {6, 4, "Midas", 0, "lzbz"},
    {7, 3, "Activity", 1, "hd"}, {9, 1, "Upper case", 1, "XM"}, {10, 2, "Parts", 2, "sp"},
};
// Below the bloodline (15) and town (12) unlock levels but at or above elite (5) and activity (3),
// so two tap cases end in a tip and two in navigation.
const int kPlayerLevel = 10;
// The only row written to the hero table; both team heroes use it, so the team's battle score
// comes from this row.
const int kHeroId = 3001;

class StrongGuideTest : public screentest::ScreenFixture {
protected:
    // Passes on contentkit's result for writing the "home" state into the suite's content.
    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        return contentkit::WriteState(content, "home");
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        // Starts from the standard content tables, so only the tables rewritten below differ from
        // them.
        tree = contentkit::ContentTables();
        // Clearing first leaves exactly the kRows entries. Columns 0, 1, 3, 5 and 6 carry id,
        // group, text, stars and code; every row shares one icon.
        tablefixture::TableFile& guide = tree.Table(TABLE_STRONG).ClearRows();
        for (const Row& row : kRows) {
            guide.Row({{0, std::to_string(row.id)},
                       {1, std::to_string(row.group)},
                       {3, row.text},
                       {4, "item/item_gold_01.png"},
                       {5, std::to_string(row.stars)},
                       {6, row.code}});
        }
        // Each pair is an unlock row id and its level; column 2 names it "Feature <id>", which the
        // bloodline tip quotes.
        const std::pair<int, int> locks[] = {{UNLOCK_BLOODLINE, 15},
                                             {UNLOCK_TOWN, 12},
                                             {UNLOCK_ELITE_COPYSCENE, 5},
                                             {UNLOCK_ACTIVITY_COPYSCENE, 3}};
        tablefixture::TableFile& unlocks = tree.Table(TABLE_UNLOCKLEVEL).ClearRows();
        for (const auto& [row, level] : locks) {
            unlocks.Row({{0, std::to_string(row)},
                         {1, std::to_string(level)},
                         {2, "Feature " + std::to_string(row)}});
        }
        // Only a score above zero is asserted, so these columns just need to yield one for a team
        // of this hero.
        tree.Table(TABLE_HERO)
            .Row({{0, std::to_string(kHeroId)},
                  {1, "Hero"},
                  {11, "3"},
                  {13, "1"},
                  {18, "60"},
                  {23, "1000"},
                  {24, "10"},
                  {25, "200"},
                  {26, "2"},
                  {27, "3"},
                  {100, "-1"},
                  {101, "3"}});
        // Two tip formats: one with the feature's name and level, as the bloodline case expects,
        // and one with the level alone, as the town case expects.
        tree.Table(TABLE_DICT)
            .Text("IDS_2014_0901_UnlockAction", "%s opens at level %d")
            .Text("IDS_2014_1221_UnlockAction", "Opens at level %d");
    }

    void SetUp() override
    {
        // The base setup runs first; the layouts, sprite frames and player level below are laid
        // over what it prepares.
        ScreenFixture::SetUp();
        writeLayouts({"ui_wybq_1.ExportJson", "ui_wybq_2.ExportJson", "ui_wybq_3.ExportJson",
                      "ui_wybq_1_ys.ExportJson"});
        // Loads the shared sheet so the screen's images find their frames.
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        Game::sharedGame()->GetDataCenter()->getPlayerData()->m_playerInfo.m_nLevel = kPlayerLevel;
        // Both statics start at normal, so the tap cases can tell which one a tap changed.
        UI_CopySceneMap::s_eCopySceneTypeSelected = UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL;
        UI_CopySceneCategoryList::s_eCopySceneTypeSelected =
            UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL;
    }

    void TearDown() override
    {
        // Resets the statics again so a selection made by a test cannot leak into later tests
        // sharing them.
        UI_CopySceneMap::s_eCopySceneTypeSelected = UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL;
        UI_CopySceneCategoryList::s_eCopySceneTypeSelected =
            UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL;
        ScreenFixture::TearDown();
    }

    // A team of two heroes of levels 5 and 9 as the active team.
    UI_Strong* shownWithATeam()
    {
        // Active team 0 with heroes in slots 0 and 1; each serial gives a distinct guid, so both
        // heroes land in the map.
        PersonalBaseInfo info;
        info.m_nActiveTeam = 0;
        for (int serial = 1; serial <= 2; ++serial) {
            HeroDynamicData hero;
            hero.m_Guid = HeroGuid(1, serial);
            hero.m_nHeroId = kHeroId;
            hero.m_nLevel = serial == 1 ? 5 : 9;
            info.m_mapHeroes[hero.m_Guid] = hero;
            info.m_mapTeamSlots[serial - 1] = hero.m_Guid;
        }
        // Set before create, because the score label is checked right after the screen is made.
        Game::sharedGame()->GetDataCenter()->getPersonalBaseData()->setPersonalBaseData(info);
        UI_Strong* screen = UI_Strong::create();
        // create may return null; callers assert on it before use.
        if (screen != nullptr) {
            scene->addChild(screen);
        }
        return screen;
    }

    static std::vector<UI_StrongItem*> rowsOf(engine::ui::ListView* list)
    {
        std::vector<UI_StrongItem*> rows;
        engine::CCArray* items = list->getItems();
        // A null item array yields no rows; an item that is not a UI_StrongItem becomes a null
        // entry.
        for (unsigned i = 0; items != nullptr && i < items->count(); ++i) {
            rows.push_back(dynamic_cast<UI_StrongItem*>(items->objectAtIndex(i)));
        }
        return rows;
    }

    static std::vector<int> idsOf(engine::ui::ListView* list)
    {
        std::vector<int> ids;
        for (UI_StrongItem* row : rowsOf(list)) {
            // A null item or one without a row becomes -1, so a stray widget shows up in the
            // compared ids instead of being dereferenced.
            ids.push_back(row != nullptr && row->getRow() != nullptr ? row->getRow()->nId : -1);
        }
        return ids;
    }

    // The row of that id on the screen's panels; null when none shows it.
    static UI_StrongItem* rowOf(UI_Strong* screen, int id)
    {
        // Only panels already built are searched; getPanel returns null for a tab never shown, so
        // a caller adds the tab first.
        for (int k = 1; k <= UI_Strong::kTabs; ++k) {
            UI_StrongTabPanel* panel = screen->getPanel(k);
            for (size_t l = 0; panel != nullptr && l < panel->getLists().size(); ++l) {
                for (UI_StrongItem* row : rowsOf(panel->getLists()[l])) {
                    if (row->getRow()->nId == id) {
                        return row;
                    }
                }
            }
        }
        return nullptr;
    }

    std::vector<EventDefine> delivered()
    {
        // A short step lets queued events be dispatched. The rest, such as the top bar, are
        // dropped, and callers clear the log before tapping, so only the tap's results remain.
        step(0.02);
        std::vector<EventDefine> out;
        for (const EventDefine& event : events.events) {
            const int index = event.index;
            if (index == EVENT_PUSH_PANEL || index == EVENT_REPLACE_PANEL ||
                index == EVENT_GOTO_TAB || index == EVENT_SYSTEM_TIP) {
                out.push_back(event);
            }
        }
        return out;
    }

    static void tap(UI_StrongItem* row)
    {
        // Goes straight to the item's handler with a touch-ended, past the engine's touch
        // dispatch, so a disabled widget still gets the call; the item itself must ignore it when
        // hidden.
        row->touchEvent(row->getRootWidget(), engine::ui::TOUCH_EVENT_ENDED);
    }
};

TEST_F(StrongGuideTest, EnteringShowsTheFirstTabBrightAndTheTeamsScore)
{
    UI_Strong* screen = shownWithATeam();
    ASSERT_NE(screen, nullptr);
    // Computes the score from the same personal data the screen used; the atlas label must show it
    // as plain digits.
    const int score = gGetBattleScore(
        Game::sharedGame()->GetDataCenter()->getPersonalBaseData()->getPersonalBaseData());
    ASSERT_GT(score, 0);
    EXPECT_EQ(std::string(
                  dynamic_cast<engine::ui::LabelAtlas*>(screen->getWidgetByName("fightpiont_num_i"))
                      ->getStringValue()),
              std::to_string(score));
    EXPECT_TRUE(screen->getWidgetByName("Button_1")->isBright());
    EXPECT_FALSE(screen->getWidgetByName("Button_2")->isBright());
    EXPECT_FALSE(screen->getWidgetByName("Button_3")->isBright());
    ASSERT_NE(screen->getPanel(1), nullptr);
    // Tabs other than the first are built on first display, not with the screen.
    EXPECT_EQ(screen->getPanel(2), nullptr) << "a tab is made when first shown";
    // The top-bar event may come during creation or on the first step, so the log is scanned both
    // before and after stepping.
    bool topBar = false;
    for (const EventDefine& event : events.events) {
        topBar = topBar || (event.index == EVENT_SHOW_TOP_BAR && event.nParam1 == 1);
    }
    step(0.02);
    for (const EventDefine& event : events.events) {
        topBar = topBar || (event.index == EVENT_SHOW_TOP_BAR && event.nParam1 == 1);
    }
    EXPECT_TRUE(topBar);
}

TEST_F(StrongGuideTest, EachListHoldsItsGroupInAscendingIdOrder)
{
    UI_Strong* screen = shownWithATeam();
    ASSERT_NE(screen, nullptr);
    // Builds tabs 2 and 3 so their lists exist to compare.
    screen->addPanel(2);
    screen->addPanel(3);
    // Rows written as 3, 1, 9 come out as 1, 3, 9. Tab 2 holds group 2 and group 3 in two lists,
    // tab 3 holds group 4, and group 7 (row 5) is on no tab.
    EXPECT_EQ(idsOf(screen->getPanel(1)->getLists()[0]), (std::vector<int>{1, 3, 9}));
    ASSERT_EQ(screen->getPanel(2)->getLists().size(), 2u);
    EXPECT_EQ(idsOf(screen->getPanel(2)->getLists()[0]), (std::vector<int>{2, 10}));
    EXPECT_EQ(idsOf(screen->getPanel(2)->getLists()[1]), (std::vector<int>{4, 7}));
    EXPECT_EQ(idsOf(screen->getPanel(3)->getLists()[0]), std::vector<int>{6});
    EXPECT_EQ(rowOf(screen, 5), nullptr) << "a group no tab shows";
    UI_StrongItem* awaken = rowOf(screen, 3);
    ASSERT_NE(awaken, nullptr);
    EXPECT_EQ(std::string(dynamic_cast<engine::ui::Label*>(awaken->getWidgetByName("Label_ms"))
                              ->getStringValue()),
              "Awaken");
}

TEST_F(StrongGuideTest, StarsStandSideBySideFromTwoPoints)
{
    UI_Strong* screen = shownWithATeam();
    ASSERT_NE(screen, nullptr);
    UI_StrongItem* awaken = rowOf(screen, 3);
    ASSERT_NE(awaken, nullptr);
    engine::CCArray* stars = awaken->getStars()->getChildren();
    ASSERT_NE(stars, nullptr);
    ASSERT_EQ(stars->count(), 4u);
    // Each star is 24 wide and starts 2 in, so star i sits at 2 + 24 * i; the fourth, i = 3, is at
    // 74.
    const float expected[] = {2, 26, 50, 74};
    for (unsigned i = 0; i < 4; ++i) {
        auto* star = dynamic_cast<engine::ui::ImageView*>(stars->objectAtIndex(i));
        ASSERT_NE(star, nullptr);
        EXPECT_FLOAT_EQ(star->getSize().width, 24);
        EXPECT_FLOAT_EQ(star->getPosition().x, expected[i]);
    }
}

TEST_F(StrongGuideTest, ARowLeadsToItsFeatureOrSaysWhenItOpens)
{
    struct Case {
        const char* name;
        int id;
        int tab;
        // The target is checked against nParam1 for panel events and tip against strParam for
        // tips. The kinds are the expected copy-scene statics afterwards: elite sets the map's to
        // 1, activity sets the list's to 2, and the rest leave both at 0.
        int event;  // -1: nothing at all
        int target;
        std::string tip;
        int mapKind;
        int listKind;
    };
    // Row 3 at player level 10 against an unlock level of 15 gives "Feature 15 opens at level 15".
    // Row 2 uses the nameless format with the town's 12.
    const std::vector<Case> cases = {
        {"bloodline below its level", 3, 1, EVENT_SYSTEM_TIP, 0, "Feature 15 opens at level 15", 0,
         0},
        {"war tree below the town's level", 2, 2, EVENT_SYSTEM_TIP, 0, "Opens at level 12", 0, 0},
        {"elite stages open", 4, 2, EVENT_PUSH_PANEL, PANEL_COPY_SCENE_MAP, "", 1, 0},
        {"activity stages open", 7, 2, EVENT_REPLACE_PANEL, PANEL_COPY_SCENE_CATEGORY_LIST, "", 0,
         2},
        {"hero parts, no lock", 10, 2, EVENT_PUSH_PANEL, PANEL_HERO_PARTS, "", 0, 0},
        {"midas, no lock", 6, 3, EVENT_PUSH_PANEL, PANEL_HAND_OF_MIDAS, "", 0, 0},
        {"a code in other case", 9, 1, -1, 0, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh screen, so a tap's navigation in one case does not reach the
        // next.
        UI_Strong* screen = shownWithATeam();
        ASSERT_NE(screen, nullptr);
        screen->addPanel(c.tab);
        UI_StrongItem* row = rowOf(screen, c.id);
        ASSERT_NE(row, nullptr);
        // Clears the log so only events from this tap are counted.
        events.events.clear();
        tap(row);
        const std::vector<EventDefine> out = delivered();
        if (c.event < 0) {
            EXPECT_TRUE(out.empty());
        } else {
            ASSERT_EQ(out.size(), 1u);
            EXPECT_EQ(out[0].index, c.event);
            if (c.event == EVENT_SYSTEM_TIP) {
                EXPECT_EQ(out[0].strParam, c.tip);
            } else {
                EXPECT_EQ(out[0].nParam1, c.target);
            }
        }
        EXPECT_EQ(UI_CopySceneMap::s_eCopySceneTypeSelected, c.mapKind);
        EXPECT_EQ(UI_CopySceneCategoryList::s_eCopySceneTypeSelected, c.listKind);
        // Resets what the tap may have set before the next case checks it.
        UI_CopySceneMap::s_eCopySceneTypeSelected = UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL;
        UI_CopySceneCategoryList::s_eCopySceneTypeSelected =
            UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL;
        screen->removeFromParent();
    }
}

TEST_F(StrongGuideTest, TheOtherTabsHideTheFirstWhoseRowsThenTakeNoTouch)
{
    UI_Strong* screen = shownWithATeam();
    ASSERT_NE(screen, nullptr);
    auto* second = dynamic_cast<engine::ui::Button*>(screen->getWidgetByName("Button_2"));
    // Touching the second tab brightens it, moves the "jiantou" marker to its x, hides panel 1 and
    // disables touch on its list and row roots.
    screen->touchEvent(second, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_TRUE(second->isBright());
    EXPECT_FALSE(screen->getWidgetByName("Button_1")->isBright());
    EXPECT_FLOAT_EQ(screen->getWidgetByName("jiantou")->getPosition().x, second->getPosition().x);
    UI_StrongTabPanel* first = screen->getPanel(1);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(first->getLists()[0]->isTouchEnabled());
    UI_StrongItem* hidden = rowOf(screen, 1);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->getRootWidget()->isTouchEnabled());
    events.events.clear();
    // Reaches the item despite the disabled root because tap bypasses dispatch, so this checks the
    // item's own guard.
    tap(hidden);
    EXPECT_TRUE(delivered().empty()) << "a hidden row ignores a touch that reaches it";

    // Back on the first tab its rows answer again.
    screen->touchEvent(screen->getWidgetByName("Button_1"), engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(screen->getPanel(2)->isVisible());
    tap(hidden);
    const std::vector<EventDefine> out = delivered();
    ASSERT_EQ(out.size(), 1u);
    // Row 1 was tapped, so the event targets the enhance hero list.
    EXPECT_EQ(out[0].nParam1, PANEL_HERO_LIST_FOR_ENHANCE);
}

TEST_F(StrongGuideTest, BackClosesTheGuide)
{
    UI_Strong* screen = shownWithATeam();
    ASSERT_NE(screen, nullptr);
    // Back must give exactly one pop event after a step.
    screen->touchEvent(screen->getWidgetByName("button_back"), engine::ui::TOUCH_EVENT_ENDED);
    step(0.02);
    int pops = 0;
    for (const EventDefine& event : events.events) {
        pops += event.index == EVENT_POP_PANEL ? 1 : 0;
    }
    EXPECT_EQ(pops, 1);
}

TEST_F(StrongGuideTest, SnapshotOfTheGuide)
{
    UI_Strong* screen = shownWithATeam();
    ASSERT_NE(screen, nullptr);
    // A full second of stepping lets the screen settle before the frame is saved and checked for
    // drawn content.
    step(1.0);
    testing_support::OffscreenGL::shared()->saveFrame("strong");
    EXPECT_TRUE(screentest::drewSomething());
}

}  // namespace
