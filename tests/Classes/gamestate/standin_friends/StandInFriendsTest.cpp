// The friends against the stand-in, as a player reaches them: from home to the friends hub, the
// friend list with a gift taken, a friend's card, a request accepted, and a player found by his
// number whose card asks him for friendship.
#include "Classes/UI/LayoutTemplates.h"
#include "Classes/UI/UI_HomePage.h"
#include "Classes/UI/friend/UI_Friend.h"
#include "Classes/UI/friend/UI_FriendApplyMsg.h"
#include "Classes/UI/friend/UI_FriendInfo.h"
#include "Classes/UI/friend/UI_FriendList.h"
#include "Classes/UI/friend/UI_FriendSearch.h"
#include "Classes/data/PlayerData.h"
#include "Classes/data/SocialData.h"
#include "extensions/editor/GUI/ListView.h"
#include "extensions/editor/GUI/TextField.h"
#include "tests/Classes/gamestate/StandInRoad.h"
#include "tests/peer/DemoFriends.h"

using namespace startup_road;

namespace {

// Searching a null root gives null instead of calling into the helper, so chained lookups such as
// a button under a missing card fail at the assertion on the result.
engine::ui::Widget* Named(engine::ui::Widget* root, const char* name)
{
    return root != nullptr ? engine::ui::UIHelper::seekWidgetByName(root, name) : nullptr;
}

// Fixture for the friends walk: it undoes the friend card's static settings after the test and
// adds helpers that wait on the hub's panel stack and find a friend's row.
class StandInFriendsTest : public StandInStageTest {
protected:
    // The friend card's mode and index are statics that outlive the panel, so they are put back to
    // showing friend 0; otherwise the next test's card would start with whatever this walk left.
    void TearDown() override
    {
        UI_FriendInfo::s_fit = UI_FriendInfo::kShowsFriend;
        UI_FriendInfo::s_nFriendIdx = 0;
        // The rows' layouts are kept for the run; the run ends with the test.
        PurgeLayoutTemplates();
        // The base teardown runs last, after the statics and layouts this fixture touched are
        // reset.
        StandInStageTest::TearDown();
    }

    // Waits until the hub's stack equals the given list exactly, bottom first, and then settles
    // for one more second. The comma expression runs that second only when the wait succeeded and
    // still yields true.
    bool Showing(const std::vector<int>& stack)
    {
        return RunUntil([this, &stack] { return hubStack() == stack; }) &&
               (run(1.0, 1.0 / 60), true);
    }

    // The row of the friend list showing that friend; null when none does.
    engine::ui::Widget* RowOf(UI_FriendList* list, int guid)
    {
        // Row i of the list view is taken to show friend i of the friend data, so the data is
        // walked for the id and the item at the same index is returned.
        FriendData* friends = game->GetDataCenter()->getFriendData();
        for (int i = 0; i < friends->getFriendCount(); ++i) {
            if (friends->getFriendByIndex(i)->m_nPlayerId == guid) {
                return list->getListView()->getItem(i);
            }
        }
        // No friend in the data has that id.
        return nullptr;
    }

    // The home page's more menu opened, then its friends button.
    void OpenTheFriendsHub()
    {
        // Null when there is no hub or the current page is not the home page. An ASSERT here
        // returns only from this helper.
        auto* home =
            dynamic_cast<UI_HomePage*>(hub() != nullptr ? hub()->getCurrentPage() : nullptr);
        ASSERT_NE(home, nullptr);
        engine::ui::Widget* friendsButton = Named(home, "Button_friend");
        ASSERT_NE(friendsButton, nullptr);
        // The toggle is looked up under the friends button's own parent, so the pressed toggle is
        // the one that opens the menu holding it, sub-menu 0.
        Press(Named(static_cast<engine::ui::Widget*>(friendsButton->getParent()), "Button_r"));
        run(1.0, 1.0 / 60);
        ASSERT_TRUE(home->isSubMenuOpen(0));
        Press(friendsButton);
        // The friends hub must then be the only panel on the stack.
        ASSERT_TRUE(Showing({PANEL_FRIEND}));
    }
};

}  // namespace

TEST_F(StandInFriendsTest, AGiftIsTakenARequestAcceptedAndAPlayerFoundByHisNumber)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    KeepStandInLog();
    ReachHomeWithTheTown();
    run(1.0, 1.0 / 60);
    OpenTheFriendsHub();
    auto* friendsHub = FindInTree<UI_Friend>(hub());
    ASSERT_NE(friendsHub, nullptr);
    // The unread badge is found by tag on the hub's root.
    engine::ui::Widget* badge =
        engine::ui::UIHelper::seekWidgetByTag(friendsHub->getRootWidget(), UI_Friend::kBadgeTag);
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isVisible()) << "the request waits unread";

    // The list: the friend with a gift gives its energy.
    Press(Named(friendsHub->getRootWidget(), "Button_yl"));
    // The list is pushed over the hub, not in its place.
    ASSERT_TRUE(Showing({PANEL_FRIEND, PANEL_FRIEND_LIST}));
    auto* list = FindInTree<UI_FriendList>(hub());
    ASSERT_NE(list, nullptr);
    // One row for each demo friend.
    ASSERT_EQ(list->getListView()->getItems()->count(), std::size(demofriends::kFriends));
    testing_support::OffscreenGL::shared()->saveFrame("friend_list");
    // Energy before the take, so the wait below can compare a sum. For example, with 3 gifts
    // waiting of 2 energy each, the wait ends at this value plus 6.
    const int energy = game->GetDataCenter()->getPlayerData()->m_playerInfo.m_nEnergy;
    const int giver = demofriends::kFriends[0].guid;
    engine::ui::Widget* giverRow = RowOf(list, giver);
    ASSERT_NE(giverRow, nullptr);
    Press(Named(giverRow, "Button_yes_lt"));
    ASSERT_TRUE(RunUntil([this, energy] {
        return game->GetDataCenter()->getPlayerData()->m_playerInfo.m_nEnergy ==
               energy + demofriends::kGiftsWaiting * demofriends::kGiftEnergy;
    }));
    // Taking consumes every gift from that friend.
    EXPECT_EQ(game->GetDataCenter()->getFriendData()->getVitGiftNumFrom(giver), 0);
    EXPECT_EQ(hubStack(), (std::vector<int>{PANEL_FRIEND, PANEL_FRIEND_LIST}))
        << "the take button opened no card";

    // A tap on the row opens the friend's card.
    Press(giverRow);
    // A tap on the row itself, not on its button, pushes the card over the list.
    ASSERT_TRUE(Showing({PANEL_FRIEND, PANEL_FRIEND_LIST, PANEL_FRIEND_INFO}));
    auto* card = FindInTree<UI_FriendInfo>(hub());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getGuid(), giver);
    EXPECT_EQ(card->getName(), demofriends::kFriends[0].name) << "sent in GBK";
    testing_support::OffscreenGL::shared()->saveFrame("friend_info");
    Press(Named(card->getRootWidget(), "button_back_Copy0"));
    ASSERT_TRUE(Showing({PANEL_FRIEND, PANEL_FRIEND_LIST}));
    // The list is looked up again after the card closes instead of reusing the earlier pointer.
    list = FindInTree<UI_FriendList>(hub());
    ASSERT_NE(list, nullptr);
    Press(Named(list->getRootWidget(), "button_back"));
    ASSERT_TRUE(Showing({PANEL_FRIEND}));

    // The request, accepted.
    friendsHub = FindInTree<UI_Friend>(hub());
    ASSERT_NE(friendsHub, nullptr);
    Press(Named(friendsHub->getRootWidget(), "Button_qh"));
    ASSERT_TRUE(Showing({PANEL_FRIEND, PANEL_FRIEND_APPLY_MSG}));
    auto* requests = FindInTree<UI_FriendApplyMsg>(hub());
    ASSERT_NE(requests, nullptr);
    // Only the demo's requester is waiting.
    ASSERT_EQ(requests->getListView()->getItems()->count(), 1u);
    testing_support::OffscreenGL::shared()->saveFrame("friend_apply");
    Press(Named(requests->getListView()->getItem(0), "Button_yes"));
    const int requester = demofriends::kRequester.guid;
    // Both must hold: the friend data counts the requester as a friend, and the accepted row has
    // left the panel's list.
    ASSERT_TRUE(RunUntil([this, requests, requester] {
        return game->GetDataCenter()->getFriendData()->isMyFriend(requester) &&
               requests->getListView()->getItems()->count() == 0;
    }));
    Press(Named(requests->getRootWidget(), "button_back"));
    ASSERT_TRUE(Showing({PANEL_FRIEND}));
    friendsHub = FindInTree<UI_Friend>(hub());
    ASSERT_NE(friendsHub, nullptr);
    // Read from the re-found hub; with the only request answered, the badge must hide.
    badge =
        engine::ui::UIHelper::seekWidgetByTag(friendsHub->getRootWidget(), UI_Friend::kBadgeTag);
    EXPECT_FALSE(badge->isVisible()) << "nothing unread";

    // A stranger, found by his number; his card asks him for friendship.
    Press(Named(friendsHub->getRootWidget(), "Button_bd"));
    ASSERT_TRUE(Showing({PANEL_FRIEND, PANEL_FRIEND_SEARCH}));
    auto* search = FindInTree<UI_FriendSearch>(hub());
    ASSERT_NE(search, nullptr);
    auto* field =
        dynamic_cast<engine::ui::TextField*>(Named(search->getRootWidget(), "TextField_import"));
    ASSERT_NE(field, nullptr);
    // The field takes the number players see, which is the id plus the search screen's offset. For
    // example, id 500 with an offset of 1000 is typed as "1500".
    field->setText(
        std::to_string(demofriends::kStranger.guid + UI_FriendSearch::kDisplayedIdOffset));
    Press(Named(search->getRootWidget(), "Button_search"));
    // The found player's card replaces the search panel on the stack instead of sitting over it.
    ASSERT_TRUE(Showing({PANEL_FRIEND, PANEL_FRIEND_INFO}));
    card = FindInTree<UI_FriendInfo>(hub());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getGuid(), demofriends::kStranger.guid);
    EXPECT_EQ(card->getName(), demofriends::kStranger.name);
    // Asking closes the card and leaves only the hub.
    Press(Named(card->getRootWidget(), "Button_apple"));
    ASSERT_TRUE(Showing({PANEL_FRIEND}));
    const std::string asked =
        "asked " + std::to_string(demofriends::kStranger.guid) + " for friendship";
    ASSERT_TRUE(RunUntil([this, &asked] {
        for (const std::string& line : StandInLog()) {
            if (line.find(asked) != std::string::npos) {
                return true;
            }
        }
        return false;
    }));
}
