/*
 * Tests the friend list screen and the friend hub on top of the shared friend fixture. Each test
 * seeds the data center with friends, gifts or requests, builds a screen through shown(), then
 * drives it through the screen's own touch, selection and scroll handlers. It then checks the row
 * texts, the button states, the packets sent and the events delivered. FriendListTest resets the
 * info panel's static selection after each test, because a row tap writes it and it outlives the
 * screen. The looping VIP test clears the recorded events and requests before each case, so each
 * case counts only its own press.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Classes/UI/UIUtil.h"
#include "Classes/UI/friend/FriendRows.h"
#include "Classes/UI/friend/UI_Friend.h"
#include "Classes/UI/friend/UI_FriendInfo.h"
#include "Classes/UI/friend/UI_FriendList.h"
#include "Public/Packets/SocialPackets.h"
#include "Public/PublicFunc.h"
#include "extensions/editor/GUI/ListView.h"
#include "tests/Classes/UI/friend/FriendTestSupport.h"
#include "tests/support/tables/TableTree.h"

namespace {

using namespace friendtest;

// True only when the widget exists and has a visible child under the red point name. A null widget
// or a missing child both read as no red point, so a failed lookup fails the check instead of
// crashing.
bool RedPointShown(engine::ui::Widget* widget)
{
    engine::CCNode* point = widget != nullptr ? widget->getChildByName(kRedPointName) : nullptr;
    return point != nullptr && point->isVisible();
}

TEST(LastOnlineTextTest, SaysHowLongAgoInHoursDaysOrAWeek)
{
    struct Case {
        const char* name;
        long long seconds;
        std::string text;
    };
    // Each pair of rows sits just under and at a boundary. 3599 s is still just now and 3600 is
    // one hour. 86399 reads 23 hours (86399 / 3600 rounded down) and 86400 one day. 604799 is six
    // days, and 604800 gives the week text, which also covers anything longer.
    const std::vector<Case> cases = {
        {"a minute", 59, "刚刚"},
        {"just under an hour", 3599, "刚刚"},
        {"an hour", 3600, "1小时前"},
        {"just under two hours", 7199, "1小时前"},
        {"two hours", 7200, "2小时前"},
        {"just under a day", 86399, "23小时前"},
        {"a day", 86400, "1天前"},
        {"two days", 172800, "2天前"},
        {"just under a week", 604799, "6天前"},
        {"a week", 604800, "一周前"},
        {"longer", 700000, "一周前"},
    };
    for (const Case& c : cases) {
        // Names the case in any failure, since every case runs through the same EXPECT.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LastOnlineText(c.seconds), c.text);
    }
}

// ---- The friend list

class FriendListTest : public FriendFixture {
protected:
    // Puts the info panel back to showing a friend at index 0 before the base teardown, since a
    // row tap in one test sets both statics.
    void TearDown() override
    {
        UI_FriendInfo::s_fit = UI_FriendInfo::kShowsFriend;
        UI_FriendInfo::s_nFriendIdx = 0;
        FriendFixture::TearDown();
    }

    // Friends 70 (stored first, so shown last) and 71; 71 sent two gifts.
    UI_FriendList* listWith(int gifts71, int gifts70 = -1)
    {
        setServerTime(1000000);
        // Last-online times are offsets from the server time set just above. Friend 70 was online
        // 7200 s ago and 71 59 s ago, which the row test expects as two hours and just now.
        const PlayerPrimInfoWithAssisHero list[] = {player(70, "Old", 5, 0, 1000000 - 7200),
                                                    player(71, "New", 9, 3, 1000000 - 59)};
        std::map<int, int> received;
        // A negative count leaves that friend out of the received map altogether. The take-button
        // test shows this reads differently from a recorded zero.
        if (gifts71 >= 0) {
            received[71] = gifts71;
        }
        if (gifts70 >= 0) {
            received[70] = gifts70;
        }
        center()->getFriendData()->setAllVitGift({}, received);
        center()->getFriendData()->friendArray(list, 2);
        requests();
        return shown(UI_FriendList::create());
    }

    // Rows are in list order, so index 0 is the friend stored last (71 in listWith).
    static engine::ui::Widget* row(UI_FriendList* screen, int index)
    {
        return screen->getListView()->getItem(index);
    }

    // Feeds the handler a began and then an ended touch, as a full tap would.
    static void press(UI_FriendList* screen, engine::ui::Widget* button)
    {
        screen->buttonOnListitemTouched(button, engine::ui::TOUCH_EVENT_BEGAN);
        screen->buttonOnListitemTouched(button, engine::ui::TOUCH_EVENT_ENDED);
    }
};

TEST_F(FriendListTest, TheRowsShowTheFriendsNewestFirst)
{
    UI_FriendList* screen = listWith(2);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getListView()->getItems()->count(), 2u);
    EXPECT_EQ(text(row(screen, 0), "name"), "New");
    // rowText reads the row's own level widget, because the hero card inside the row has widgets
    // of the same name. 9 is friend 71's level from listWith.
    EXPECT_EQ(rowText(row(screen, 0), "num"), "9");
    EXPECT_EQ(text(row(screen, 0), "time"), "刚刚");
    EXPECT_EQ(text(row(screen, 1), "name"), "Old");
    EXPECT_EQ(text(row(screen, 1), "time"), "2小时前");
    // Rebuilds the hero that player() attaches to friend 71 (four-star hero, level 10, serial 71),
    // so its battle score is the expected fight value.
    const HeroDynamicData hero = heroRecord(kFourStarHero, 10, 71);
    EXPECT_EQ(rowText(row(screen, 0), "fightpiont_num"), std::to_string(gGetHeroBattleScore(hero)));
    EXPECT_NE(widget(row(screen, 0), "hero")->getChildrenCount(), 0u);
    auto* name = dynamic_cast<engine::ui::Label*>(widget(row(screen, 0), "name"));
    // Friend 71 has VIP 3, and its name label must carry the VIP badge child.
    EXPECT_NE(name->getChildByTag(VIP_BADGE_TAG), nullptr);
}

// The last time online is the server's and may lie anywhere in 64 bits: far back reads as long
// ago and far ahead as just now, never the other way round.
TEST_F(FriendListTest, ALastOnlineTimeAtTheEndsOfItsRangeReadsAsTheNearerEnd)
{
    struct Case {
        const char* name;
        long long lastOnline;
        std::string text;
    };
    // With the server time at 1000000, both minimums lie far behind it and both maximums far
    // ahead. A difference taken against them sits at the edge of its type's range.
    const std::vector<Case> cases = {
        {"the lowest 64-bit time", std::numeric_limits<long long>::min(), "一周前"},
        {"the lowest 32-bit time", std::numeric_limits<int>::min(), "一周前"},
        {"the highest 32-bit time", std::numeric_limits<int>::max(), "刚刚"},
        {"the highest 64-bit time", std::numeric_limits<long long>::max(), "刚刚"},
    };
    setServerTime(1000000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlayerPrimInfoWithAssisHero list[] = {player(70, "Far", 5, 0, c.lastOnline)};
        center()->getFriendData()->friendArray(list, 1);
        UI_FriendList* screen = shown(UI_FriendList::create());
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->getListView()->getItems()->count(), 1u);
        EXPECT_EQ(text(row(screen, 0), "time"), c.text);
        // Each case removes its screen so the next case builds a fresh one from the replaced
        // friend array.
        screen->removeFromParent();
    }
}

TEST_F(FriendListTest, AGbkAndAUtf8NameBothReadRight)
{
    setServerTime(1000);
    // Friend 70's name is stored GBK-encoded and 71's as UTF-8, and both must read back as the
    // same UTF-8 text. 71 shows first as the friend stored last.
    const PlayerPrimInfoWithAssisHero list[] = {player(70, tablefixture::Gbk("关羽")),
                                                player(71, "赵云")};
    center()->getFriendData()->friendArray(list, 2);
    UI_FriendList* screen = shown(UI_FriendList::create());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(text(row(screen, 0), "name"), "赵云");
    EXPECT_EQ(text(row(screen, 1), "name"), "关羽");
}

TEST_F(FriendListTest, APendingGiftIsTakenWhileTakesAreLeft)
{
    UI_FriendList* screen = listWith(2);
    ASSERT_NE(screen, nullptr);
    // Row 0 is friend 71 with two gifts pending, so the take button starts bright with its red
    // point shown.
    engine::ui::Widget* take = widget(row(screen, 0), "Button_yes_lt");
    EXPECT_TRUE(static_cast<engine::ui::Button*>(take)->isBright());
    EXPECT_TRUE(RedPointShown(take));
    // Two presses before any answer still put only one take out for the row.
    press(screen, take);
    press(screen, take);
    const auto taken = requests().decoded<CSTakeEnergyGift>(CSTakeEnergyGift::PACKET_ID);
    ASSERT_EQ(taken.size(), 1u) << "one take out for the row";
    ASSERT_NE(taken[0], nullptr);
    EXPECT_EQ(taken[0]->m_nFriendId, 71);

    // The server's answer for friend 71 dims the button and hides its red point.
    SCTakeEnergyGiftRet answer;
    answer.m_nFriendId = 71;
    answer.m_nAmount = 5;
    receive(answer);
    EXPECT_FALSE(static_cast<engine::ui::Button*>(take)->isBright());
    EXPECT_FALSE(RedPointShown(take));
}

TEST_F(FriendListTest, WithoutAPendingGiftTheTakeButtonShowsItTakenAndSendsNothing)
{
    UI_FriendList* screen = listWith(0);
    ASSERT_NE(screen, nullptr);
    engine::ui::Widget* take = widget(row(screen, 0), "Button_yes_lt");
    // Presses both rows' take buttons: 71 has zero gifts recorded and 70 has no entry at all.
    // Neither press sends a take or opens the VIP box.
    press(screen, take);
    press(screen, widget(row(screen, 1), "Button_yes_lt"));
    EXPECT_TRUE(sent(CSTakeEnergyGift::PACKET_ID).empty());
    EXPECT_TRUE(delivered(EVENT_SHOW_VIP_MSGBOX).empty());
    // A recorded zero shows the taken picture, while a friend with no entry shows the other
    // picture.
    auto* picture = dynamic_cast<engine::ui::ImageView*>(widget(row(screen, 0), "yes"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTextureFile(), std::string("ui_all/ui_batton_ylq.png"));
    auto* other = dynamic_cast<engine::ui::ImageView*>(widget(row(screen, 1), "yes"));
    EXPECT_EQ(other->getTextureFile(), std::string("ui_all/ui_batton_w_flq.png"))
        << "none recorded";
}

TEST_F(FriendListTest, SendsAndTakesBeyondTheVipRowsLimitsOpenTheVipBox)
{
    struct Case {
        const char* name;
        short sent;
        short taken;
        const char* button;
        int packet;
        const char* box;
    };
    // At kVip the VIP row allows three sends and two takes. Two sent leaves one, so the send goes
    // out. Three sent or two taken exhaust the row, so no packet goes and the VIP box opens with
    // the matching text.
    const Case cases[] = {
        {"sends left", 2, 0, "Button_st", CSGiveEnergGift::PACKET_ID, nullptr},
        {"three of three sent", 3, 0, "Button_st", CSGiveEnergGift::PACKET_ID, "no sends left"},
        {"two of two taken", 0, 2, "Button_yes_lt", CSTakeEnergyGift::PACKET_ID, "no takes left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case clears the events and requests so that only its own press is counted.
        events.events.clear();
        requests().clear();
        playerRecord().m_sEnergyGiftsSent = c.sent;
        playerRecord().m_sEnergyGiftsTaken = c.taken;
        UI_FriendList* screen = listWith(2);
        ASSERT_NE(screen, nullptr);
        // The send button is bright only while the sends counted on the player stay below the VIP
        // limit.
        EXPECT_EQ(static_cast<engine::ui::Button*>(widget(row(screen, 0), "Button_st"))->isBright(),
                  c.sent < kVipSends);
        press(screen, widget(row(screen, 0), c.button));
        const std::vector<EventDefine> boxes = delivered(EVENT_SHOW_VIP_MSGBOX);
        EXPECT_EQ(sent(c.packet).size(), c.box == nullptr ? 1u : 0u);
        ASSERT_EQ(boxes.size(), c.box == nullptr ? 0u : 1u);
        if (c.box != nullptr) {
            EXPECT_EQ(boxes[0].strParam, c.box);
        }
        screen->removeFromParent();
    }
}

TEST_F(FriendListTest, ATapOnARowOpensTheCardButNotOnItsButtonsOrAfterAScroll)
{
    UI_FriendList* screen = listWith(2);
    ASSERT_NE(screen, nullptr);
    engine::ui::ListView* list = screen->getListView();
    // Plays a tap in the order the list delivers it: selection start, an optional button
    // touch-begin and scroll, selection end, then the button's touch-end. It then steps the clock
    // so that queued events are delivered.
    auto tapRow = [&](int index, engine::ui::Widget* button, bool scroll) {
        list->setCurSelectedIndex(index);
        screen->selectedItemEvent(list, engine::ui::LISTVIEW_ONSELECTEDITEM_START);
        if (button != nullptr) {
            screen->buttonOnListitemTouched(button, engine::ui::TOUCH_EVENT_BEGAN);
        }
        if (scroll) {
            screen->scrollEvent(list, engine::ui::SCROLLVIEW_EVENT_SCROLLING);
        }
        screen->selectedItemEvent(list, engine::ui::LISTVIEW_ONSELECTEDITEM_END);
        if (button != nullptr) {
            screen->buttonOnListitemTouched(button, engine::ui::TOUCH_EVENT_ENDED);
        }
        step(0.1);
    };
    // A tap that began on either row button, or one that scrolled, must not open the card.
    tapRow(1, widget(row(screen, 1), "Button_st"), false);
    tapRow(1, widget(row(screen, 1), "Button_yes_lt"), false);
    tapRow(1, nullptr, true);
    EXPECT_TRUE(delivered(EVENT_PUSH_PANEL).empty());
    // Only the plain tap opens the info panel, set to show friend index 1, the row tapped.
    tapRow(1, nullptr, false);
    EXPECT_EQ(navigation(),
              (std::vector<std::pair<int, int>>{{EVENT_PUSH_PANEL, PANEL_FRIEND_INFO}}));
    EXPECT_EQ(UI_FriendInfo::s_fit, UI_FriendInfo::kShowsFriend);
    EXPECT_EQ(UI_FriendInfo::s_nFriendIdx, 1);
}

TEST_F(FriendListTest, WithoutFriendsTheListStaysEmpty)
{
    // No friend array is set here, so the list is built with no rows.
    UI_FriendList* screen = shown(UI_FriendList::create());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getListView()->getItems()->count(), 0u);
}

// ---- The hub

class FriendHubTest : public FriendFixture {};

TEST_F(FriendHubTest, TheBadgeCountsUnreadRequestsAndTheRedPointWaitingGifts)
{
    UI_Friend* hub = shown(UI_Friend::create());
    ASSERT_NE(hub, nullptr);
    // The badge is found by tag on the root and starts hidden while no requests are held.
    engine::ui::Widget* badge =
        engine::ui::UIHelper::seekWidgetByTag(hub->getRootWidget(), UI_Friend::kBadgeTag);
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->isVisible());
    // Three requests from senders 80 to 82 show the badge with the count 3.
    std::vector<Mail> mails(3);
    for (int i = 0; i < 3; ++i) {
        mails[i].m_nIdB = 80 + i;
        mails[i].m_llTime = 100 + i;
    }
    center()->getFriendRequestData()->messageArray(mails.data(), 3);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(text(hub->getRootWidget(), "point_num"), "3");

    engine::ui::Widget* list = widget(hub->getRootWidget(), "Button_yl");
    EXPECT_FALSE(RedPointShown(list));
    // SetEnergyGift gives friend 71 a waiting gift. Replacing the requests with none then hides
    // the badge and lights the list button's red point, without an explicit updateBadge.
    center()->getFriendData()->SetEnergyGift(71, 1, 0);
    center()->getFriendRequestData()->messageArray(nullptr, 0);
    EXPECT_FALSE(badge->isVisible());
    EXPECT_TRUE(RedPointShown(list));
    // After the gift is taken, updateBadge is called explicitly, and the red point must then be
    // gone.
    center()->getFriendData()->hasTakeEnergyGiftFrom(71);
    hub->updateBadge();
    EXPECT_FALSE(RedPointShown(list));
}

TEST_F(FriendHubTest, EachButtonOpensItsScreenOnThePress)
{
    UI_Friend* hub = shown(UI_Friend::create());
    ASSERT_NE(hub, nullptr);
    // The three hub buttons get only a touch-began, so each must push its panel on the press. The
    // back button gets an ended touch and pops.
    for (const char* name : {"Button_yl", "Button_bd", "Button_qh"}) {
        hub->buttonTouched(widget(hub->getRootWidget(), name), engine::ui::TOUCH_EVENT_BEGAN);
    }
    hub->buttonBackTouched(widget(hub->getRootWidget(), "button_back"),
                           engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(navigation(),
              (std::vector<std::pair<int, int>>{{EVENT_PUSH_PANEL, PANEL_FRIEND_LIST},
                                                {EVENT_PUSH_PANEL, PANEL_FRIEND_SEARCH},
                                                {EVENT_PUSH_PANEL, PANEL_FRIEND_APPLY_MSG},
                                                {EVENT_POP_PANEL, 0}}));
}

}  // namespace
