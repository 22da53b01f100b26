/*
 * Checks the login server-list panel: how it lays out rows from a ServerInfoMap, the status marks
 * on each row, the separate row for the zone remembered under "serverId1", and what picking a row
 * or the back button does. The zones helper builds the maps. The rows helper reads rows back
 * sorted by on-screen height, so the checks never depend on the scroll view's child order. Each
 * test creates a panel, hands it a map through initList and then inspects widgets, sounds and
 * queued events from LoginScreenFixture. Touch cases either call buttonEvent directly or use
 * touchablePanel, which puts the panel in a TouchGroup so a simulated finger can reach its rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Classes/UI/login/UI_GameServerList.h"
#include "Classes/UI/login/UI_GameServerListItem.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "tests/Classes/UI/login/LoginScreenFixture.h"
#include "tests/support/Finger.h"
#include "tests/support/tables/TableTree.h"

using logintest::Seen;

namespace {

// Zones 1 to count, named "Zone <id>"; the states are given by id.
ServerInfoMap zones(int count, const std::map<int, int>& states = {})
{
    ServerInfoMap map;
    for (int id = 1; id <= count; ++id) {
        ServerInfo zone;
        zone.id = id;
        zone.name = "Zone " + std::to_string(id);
        const auto state = states.find(id);
        // Ids missing from states fall back to STATE_NORMAL. For example, zones(3, {{2,
        // STATE_FULL}}) gives zone 1 normal, zone 2 full and zone 3 normal.
        zone.state = state != states.end() ? state->second : ServerInfo::STATE_NORMAL;
        // Keys come from the loop counter, so each id is inserted once and emplace never meets an
        // existing key.
        map.emplace(id, zone);
    }
    return map;
}

// The rows of the list, top first.
std::vector<UI_GameServerListItem*> rows(UI_GameServerList* panel)
{
    std::vector<UI_GameServerListItem*> found;
    engine::CCArray* children = panel->getScrollView()->getChildren();
    // A scroll view with no children list gives an empty result instead of a null dereference.
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
        // The cast skips any child of the scroll view that is not a server row.
        if (auto* row = dynamic_cast<UI_GameServerListItem*>(children->objectAtIndex(i))) {
            found.push_back(row);
        }
    }
    // Sorting by descending y puts the topmost row at index 0, whatever order the children were
    // added in.
    std::sort(found.begin(), found.end(), [](UI_GameServerListItem* a, UI_GameServerListItem* b) {
        return a->getPosition().y > b->getPosition().y;
    });
    return found;
}

// Expects the row to have a widget with that name; the result is that widget's visibility.
bool marked(UIBase* row, const char* mark)
{
    return row->getWidgetByName(mark)->isVisible();
}

class ServerListTest : public logintest::LoginScreenFixture {
protected:
    // The id is stored before create so the panel built next sees it; the cases use 0 and ids
    // absent from the map to mean no usable recent zone.
    UI_GameServerList* panelWithRecent(int recentId)
    {
        engine::CCUserDefault::sharedUserDefault()->setIntegerForKey("serverId1", recentId);
        return UI_GameServerList::create();
    }

    // The panel inside a touch group of the scene, so that a finger reaches its rows.
    UI_GameServerList* touchablePanel(ServerInfoMap& servers)
    {
        UI_GameServerList* panel = UI_GameServerList::create();
        engine::ui::TouchGroup* group = engine::ui::TouchGroup::create();
        if (panel == nullptr || group == nullptr) {
            return nullptr;
        }
        group->addWidget(panel);
        scene->addChild(group);
        // initList runs only after the group is in the scene, so the rows it creates are reachable
        // by touch from the start.
        panel->initList(&servers);
        step(0.1);
        // Setup leaves events and sounds behind; clearing them means the caller's checks see only
        // what the tap causes.
        events.events.clear();
        sound.calls.clear();
        return panel;
    }

    testing_support::Finger finger;
};

// The cases show the spacing rule. With 3 rows in a 400-high view the content stays 400 and the
// rows sit at 400 - 67 = 333, then 266 and 199. With 10 rows the content grows to 10 * 67 = 670
// and the top row sits at 670 - 67 = 603.
TEST_F(ServerListTest, RowsStand67ApartWithTheHighestIdOnTop)
{
    struct Case {
        const char* name;
        int count;
        float viewHeight;
        float contentHeight;
        std::vector<float> ys;  // of the first rows, top first
    };
    const std::vector<Case> cases = {
        {"fewer rows than the view holds", 3, 400, 400, {333, 266, 199}},
        {"more rows than the view holds", 10, 400, 670, {603, 536, 469}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_GameServerList* panel = UI_GameServerList::create();
        ASSERT_NE(panel, nullptr);
        ServerInfoMap servers = zones(c.count);
        // The view height is changed before initList so that the layout uses it.
        panel->getScrollView()->setSize(
            engine::CCSize(panel->getScrollView()->getSize().width, c.viewHeight));
        panel->initList(&servers);
        EXPECT_FLOAT_EQ(panel->getScrollView()->getInnerContainerSize().height, c.contentHeight);
        const std::vector<UI_GameServerListItem*> shown = rows(panel);
        ASSERT_EQ(shown.size(), static_cast<size_t>(c.count));
        for (size_t i = 0; i < c.ys.size(); ++i) {
            EXPECT_FLOAT_EQ(shown[i]->getPosition().y, c.ys[i]) << "row " << i;
            // Row i from the top must hold zone count - i; with 10 zones that gives 10, 9, 8 from
            // the top down.
            EXPECT_EQ(shown[i]->getServerInfo()->id, c.count - static_cast<int>(i));
        }
    }
}

TEST_F(ServerListTest, RowsShowNameNewFullAndMaintenanceMarks)
{
    UI_GameServerList* panel = UI_GameServerList::create();
    ASSERT_NE(panel, nullptr);
    ServerInfoMap servers =
        zones(10, {{9, ServerInfo::STATE_FULL}, {4, ServerInfo::STATE_MAINTENANCE}});
    servers[4].name = tablefixture::Gbk("白虎");
    panel->initList(&servers);
    for (UI_GameServerListItem* row : rows(panel)) {
        const int id = row->getServerInfo()->id;
        SCOPED_TRACE("zone " + std::to_string(id));
        // With 10 zones only ids 9 and 10, the two highest, carry the new mark, whatever their
        // state.
        EXPECT_EQ(marked(row, "pic_new"), id >= 9);
        EXPECT_EQ(marked(row, "pic_baoman"), id == 9);
        EXPECT_EQ(marked(row, "pic_weihu"), id == 4);
        // A row under maintenance stops taking touches, which is why a finger cannot pick zone 4
        // later on.
        EXPECT_EQ(row->getRootWidget()->isTouchEnabled(), id != 4);
        // The row's tag equals its zone id; a later test relies on zone 0 sharing its tag with the
        // back button.
        EXPECT_EQ(row->getRootWidget()->getTag(), id);
    }
    // Rows run 10, 9, 8, 7, 6, 5, 4 from the top, so index 6 is zone 4.
    auto* name = static_cast<engine::ui::Label*>(rows(panel)[6]->getWidgetByName("word_name"));
    EXPECT_EQ(std::string(name->getStringValue()), "4区 白虎");
}

TEST_F(ServerListTest, TheLastLoginsZoneIsShownApartWhenTheListHoldsIt)
{
    struct Case {
        const char* name;
        int recent;
        bool shown;
        bool markedNew;
    };
    const std::vector<Case> cases = {
        {"none remembered", 0, false, false}, {"a zone the list lacks", 12, false, false},
        {"the newest zone", 10, true, true},  {"the zone below the two newest", 8, true, false},
        {"the second newest", 9, true, true},
    };
    // All cases share one map of zones 1 to 10, so 12 is the one remembered id the list lacks.
    ServerInfoMap servers = zones(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_GameServerList* panel = panelWithRecent(c.recent);
        ASSERT_NE(panel, nullptr);
        panel->initList(&servers);
        UI_GameServerListItem* recent = panel->getRecentItem();
        ASSERT_EQ(recent != nullptr, c.shown);
        if (recent != nullptr) {
            // The recent row is placed under layer_zuijin1 instead of in the scroll view.
            EXPECT_EQ(recent->getParent(), panel->getWidgetByName("layer_zuijin1"));
            EXPECT_EQ(recent->getServerInfo()->id, c.recent);
            EXPECT_EQ(marked(recent, "pic_new"), c.markedNew);
        }
    }
}

TEST_F(ServerListTest, AListShownAgainReplacesTheRecentRow)
{
    UI_GameServerList* panel = panelWithRecent(2);
    ASSERT_NE(panel, nullptr);
    ServerInfoMap servers = zones(3);
    panel->initList(&servers);
    UI_GameServerListItem* first = panel->getRecentItem();
    ASSERT_NE(first, nullptr);
    // The retain keeps the first recent row alive after the panel lets go of it, so its parent can
    // still be read.
    first->retain();
    panel->initList(&servers);
    // A second initList detaches the old recent row instead of stacking a new one beside it.
    EXPECT_EQ(first->getParent(), nullptr);
    ASSERT_NE(panel->getRecentItem(), nullptr);
    EXPECT_EQ(panel->getRecentItem()->getParent(), panel->getWidgetByName("layer_zuijin1"));
    // Balances the retain above.
    first->release();
}

TEST_F(ServerListTest, PickingARowSelectsItsZoneAndTheBackButtonOnlyCloses)
{
    struct Case {
        const char* name;
        int zone;  // -1: the back button
        Seen seen;
        const char* sound;
    };
    const std::vector<Case> cases = {
        {"a zone", 5, {"18:5,0"}, "effect sound/btnclick.wav"},
        // The back button's tag is 0 as well.
        {"zone 0", 0, {"18:0,0"}, "effect sound/btnclick.wav"},
        {"back", -1, {}, "effect sound/btnback.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerInfoMap servers = zones(5);
        ServerInfo zero;
        zero.name = "Zone 0";
        // Zone 0 gets a row whose tag is 0, the same as the back button's tag, so the panel must
        // tell them apart by more than the tag.
        servers.emplace(0, zero);
        UI_GameServerList* panel = shown(UI_GameServerList::create());
        ASSERT_NE(panel, nullptr);
        panel->initList(&servers);
        // The back button stays the default; the -1 case matches no row and keeps it.
        engine::ui::Widget* pressed = panel->getWidgetByName("button_back");
        for (UI_GameServerListItem* row : rows(panel)) {
            if (row->getServerInfo()->id == c.zone) {
                pressed = row->getRootWidget();
            }
        }
        ASSERT_EQ(pressed->getTag(), c.zone < 0 ? 0 : c.zone);
        panel->buttonEvent(pressed, engine::ui::TOUCH_EVENT_BEGAN);
        // BEGAN alone must leave the panel in the scene; only ENDED acts.
        EXPECT_EQ(panel->getParent(), scene) << "a touch that has not ended does nothing";
        panel->buttonEvent(pressed, engine::ui::TOUCH_EVENT_ENDED);
        // Every case, the back button included, removes the panel. Only the sound and the queued
        // event differ.
        EXPECT_EQ(panel->getParent(), nullptr);
        EXPECT_EQ(sound.calls, std::vector<std::string>{c.sound});
        EXPECT_EQ(queued(), c.seen);
    }
}

TEST_F(ServerListTest, AFingerPicksAFullZoneButNotOneUnderMaintenance)
{
    struct Case {
        const char* name;
        int zone;
        Seen seen;
        bool closes;
    };
    const std::vector<Case> cases = {
        {"a normal zone", 1, {"18:1,0"}, true},
        {"a full zone", 2, {"18:2,0"}, true},
        {"a zone under maintenance", 3, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerInfoMap servers =
            zones(3, {{2, ServerInfo::STATE_FULL}, {3, ServerInfo::STATE_MAINTENANCE}});
        UI_GameServerList* panel = touchablePanel(servers);
        ASSERT_NE(panel, nullptr);
        // A successful pick removes the panel, and the retain keeps it valid for the getParent
        // check afterwards.
        panel->retain();
        for (UI_GameServerListItem* row : rows(panel)) {
            if (row->getServerInfo()->id == c.zone) {
                // The tap is aimed at the centre of the row's root widget, so it goes through real
                // hit testing rather than a direct buttonEvent call.
                finger.tap(testing_support::Finger::centreOf(row->getRootWidget()));
            }
        }
        EXPECT_EQ(queued(), c.seen);
        EXPECT_EQ(panel->getParent() == nullptr, c.closes);
        panel->release();
    }
}

TEST_F(ServerListTest, SnapshotOfTheServerList)
{
    // Remembering zone 9, a full zone, puts the full mark, the new mark and the recent row in the
    // same frame, next to a maintenance row at zone 8.
    engine::CCUserDefault::sharedUserDefault()->setIntegerForKey("serverId1", 9);
    ServerInfoMap servers =
        zones(10, {{9, ServerInfo::STATE_FULL}, {8, ServerInfo::STATE_MAINTENANCE}});
    UI_GameServerList* panel = shown(UI_GameServerList::create());
    ASSERT_NE(panel, nullptr);
    panel->initList(&servers);
    // Draws one frame so that the saved image shows the laid-out list.
    frame();
    testing_support::OffscreenGL::shared()->saveFrame("login_server_list");
    EXPECT_TRUE(screentest::drewSomething());
}

}  // namespace
