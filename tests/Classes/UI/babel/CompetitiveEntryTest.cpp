/*
 * Tests UI_CompetitiveEntry, whose list view's item 0 opens the tower and whose action button
 * opens the activity stages, on top of TowerFixture with its own unlock rows. entry sets the
 * player's level, clears the sent requests, adds the screen to the scene, steps one frame and then
 * clears the events, so that each check sees only what later calls produce. A tap on the tower is
 * simulated by calling selectedItemEvent with START and then END, and the action button by calling
 * touchEvent with ENDED. The checks cover the requests sent, the waiting indicator, the lock tips,
 * the panel switch and the tower's red point.
 */
#include <gtest/gtest.h>

#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_CompetitiveEntry.h"
#include "Classes/UI/UI_CopySceneCategoryList.h"
#include "Classes/UI/UI_Item_Lock.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "tests/Classes/UI/babel/BabelTestSupport.h"
#include "tests/support/ScreenBoxes.h"

namespace {

using namespace babeltest;
using engine::ui::Widget;

// Unlock rows: the activity stages open at level 20, the tower at level 10.
class CompetitiveEntryTest : public TowerFixture {
protected:
    void Customise(tablefixture::TableTree& tree) override
    {
        TowerFixture::Customise(tree);
        // ClearRows drops the fixture's unlock row for id 17 at level 1, leaving only these two
        // rows, and the UnlockAction text makes the tips read "Tower at level 10" and "Events at
        // level 20".
        tree.Table(TABLE_UNLOCKLEVEL)
            .ClearRows()
            .Row({{0, "2"}, {1, "20"}, {2, "Events"}})
            .Row({{0, "17"}, {1, "10"}, {2, "Tower"}});
        tree.Table(TABLE_DICT).Text("IDS_2014_0901_UnlockAction", "%s at level %d");
    }

    void SetUp() override
    {
        TowerFixture::SetUp();
        writeLayouts({"ui_ttt_1.ExportJson", "ui_ttt_1_ys.ExportJson"});
        // Every test starts with the tower at level 2 and serials 1 to 4 in all four slots.
        towerState(2, {1, 2, 3, 4});
    }

    UI_CompetitiveEntry* entry(int level)
    {
        playerRecord().m_nLevel = level;
        requests().clear();
        UI_CompetitiveEntry* screen = UI_CompetitiveEntry::create();
        if (screen != nullptr) {
            scene->addChild(screen);
            step(0.05);
        }
        // Events raised while the screen is built are dropped, so the tips and indicator checked
        // later come only from the test's own calls.
        events.events.clear();
        return screen;
    }

    static Widget* tower(UI_CompetitiveEntry* screen) { return screen->getListView()->getItem(0); }

    // START followed by END with no scroll event between them counts as a tap; the first test
    // below puts a scroll between them and expects nothing to be sent.
    static void tapTower(UI_CompetitiveEntry* screen)
    {
        screen->selectedItemEvent(screen->getListView(), engine::ui::LISTVIEW_ONSELECTEDITEM_START);
        screen->selectedItemEvent(screen->getListView(), engine::ui::LISTVIEW_ONSELECTEDITEM_END);
    }

    std::vector<std::string> tips()
    {
        std::vector<std::string> texts;
        // delivered first steps one frame, then keeps only the EVENT_SYSTEM_TIP events, whose
        // strParam holds each tip's text.
        for (const EventDefine& event : delivered(EVENT_SYSTEM_TIP)) {
            texts.push_back(event.strParam);
        }
        return texts;
    }
};

TEST_F(CompetitiveEntryTest, ADragEndingOnTheTowerSendsNothing)
{
    UI_CompetitiveEntry* screen = entry(30);
    ASSERT_NE(screen, nullptr);
    screen->selectedItemEvent(screen->getListView(), engine::ui::LISTVIEW_ONSELECTEDITEM_START);
    screen->scrollEvent(screen->getListView(), engine::ui::SCROLLVIEW_EVENT_SCROLLING);
    screen->selectedItemEvent(screen->getListView(), engine::ui::LISTVIEW_ONSELECTEDITEM_END);
    EXPECT_TRUE(requests().frames().empty());
}

TEST_F(CompetitiveEntryTest, TheTowerAsksOnceWithTheIndicatorUntilItsReply)
{
    UI_CompetitiveEntry* screen = entry(30);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(FindWidget<Widget>(tower(screen), "lock")->isVisible());
    tapTower(screen);
    // Tapping again before any reply must not send a second CSAskBabelInfo, and the waiting
    // event's nParam1 of 1 means the indicator was shown.
    tapTower(screen);
    EXPECT_EQ(sent(CSAskBabelInfo::PACKET_ID).size(), 1u);
    EXPECT_EQ(delivered(EVENT_WAITING).at(0).nParam1, 1);
}

TEST_F(CompetitiveEntryTest, ClosedFeaturesShowTheirLocksAndAnswerWithTheirTips)
{
    // Level 5 is below both unlock levels, 10 for the tower and 20 for the events.
    UI_CompetitiveEntry* screen = entry(5);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(FindWidget<Widget>(tower(screen), "lock")->isVisible());
    const engine::ccColor3B grey = FindWidget<Widget>(tower(screen), "Button_back")->getColor();
    EXPECT_EQ(grey.r, engine::ccGRAY.r);
    tapTower(screen);
    EXPECT_TRUE(requests().frames().empty());
    EXPECT_EQ(tips(), std::vector<std::string>{"Tower at level 10"});

    bool padlock = false;
    engine::CCArray* children = screen->getActionButton()->getChildren();
    // The padlock is found by looking for a UI_Item_Lock among the action button's children.
    for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
        padlock = padlock || dynamic_cast<UI_Item_Lock*>(children->objectAtIndex(i)) != nullptr;
    }
    EXPECT_TRUE(padlock);
    // The tower tip is cleared first, so the next check sees only the action button's tip.
    events.events.clear();
    screen->touchEvent(screen->getActionButton(), engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(tips(), std::vector<std::string>{"Events at level 20"});
    EXPECT_TRUE(delivered(EVENT_REPLACE_PANEL).empty());
}

TEST_F(CompetitiveEntryTest, TheOpenButtonLeadsToTheActivityStages)
{
    UI_CompetitiveEntry* screen = entry(30);
    ASSERT_NE(screen, nullptr);
    screen->touchEvent(screen->getActionButton(), engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(UI_CopySceneCategoryList::s_eCopySceneTypeSelected,
              UI_CopySceneCategoryList::COPYSCENE_TYPE_ACTIVITY);
    const std::vector<EventDefine> replaced = delivered(EVENT_REPLACE_PANEL);
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].nParam1, PANEL_COPY_SCENE_CATEGORY_LIST);
    // The selection is a static, so it is set back to NORMAL to keep later tests from starting
    // with the activity type.
    UI_CopySceneCategoryList::s_eCopySceneTypeSelected =
        UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL;
}

TEST_F(CompetitiveEntryTest, TheTowersRedPointIsReadAsTheTabIsBuilt)
{
    // towerState sets m_nDailyRewardDate to 0, so on this first entry today's reward still counts
    // as open.
    UI_CompetitiveEntry* open = entry(30);
    ASSERT_NE(open, nullptr);
    Widget* dot = FindWidget<Widget>(tower(open), kRedPointName);
    ASSERT_NE(dot, nullptr) << "today's tower reward is open";
    EXPECT_TRUE(dot->isVisible());
    // The point marks the button's corner, on the button.
    const engine::CCRect button =
        testing_support::WidgetBoxOnScreen(FindWidget<Widget>(tower(open), "Button_back"));
    const engine::CCRect point = testing_support::DrawnBoxOnScreen(dot);
    // The centre of the point's drawn box has to lie inside the button's box on screen.
    EXPECT_TRUE(button.containsPoint(engine::CCPoint((point.getMinX() + point.getMaxX()) / 2,
                                                     (point.getMinY() + point.getMaxY()) / 2)))
        << "the point at " << testing_support::BoxText(point) << ", the button at "
        << testing_support::BoxText(button);
    // The first screen is removed and the data then marks today's reward 1 as taken, so the
    // rebuilt tab must have no visible point.
    open->removeFromParent();
    BabelBattleData data = base()->GetBabelData();
    data.m_nDailyRewardDate = today();
    data.m_vecTakenRewards = {1};
    base()->SetBabelData(data);
    UI_CompetitiveEntry* taken = entry(30);
    ASSERT_NE(taken, nullptr);
    Widget* none = FindWidget<Widget>(tower(taken), kRedPointName);
    EXPECT_TRUE(none == nullptr || !none->isVisible());
}

}  // namespace
