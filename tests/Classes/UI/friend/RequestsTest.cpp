/*
 * Tests the friend request screen against the requests held in the data center. hold() replaces
 * the held requests and requestsScreen() builds the screen. Tests then press the agree, refuse and
 * clear buttons and check the packets sent and the tips shown. Entering asks the server for the
 * requests again, and leaving marks those before the entry time as read. An answer is checked byte
 * for byte against the test support's builder.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Classes/UI/friend/UI_FriendApplyMsg.h"
#include "Public/Packets/SocialPackets.h"
#include "extensions/editor/GUI/ListView.h"
#include "tests/Classes/UI/friend/FriendTestSupport.h"

namespace {

using namespace friendtest;

class FriendRequestsTest : public FriendFixture {
protected:
    // m_ucByteA shows as the row's level (15), and a nonzero m_ucByteB gives the name its VIP
    // badge.
    static Mail request(int sender, long long time, const std::string& name = "Dana")
    {
        Mail mail;
        mail.m_ucCategory = 1;
        mail.m_nKind = 11;
        mail.m_nIdB = sender;
        mail.m_llTime = time;
        mail.m_ucByteA = 15;
        mail.m_ucByteB = 0;
        std::memcpy(mail.m_szSenderName, name.data(),
                    std::min(name.size(), sizeof mail.m_szSenderName));
        mail.m_AttachHero = heroRecord(kFourStarHero, 6, sender);
        return mail;
    }

    void hold(const std::vector<Mail>& mails)
    {
        // Replaces everything held; an empty vector passes its data pointer with a count of 0.
        center()->getFriendRequestData()->messageArray(mails.data(),
                                                       static_cast<int>(mails.size()));
    }

    UI_FriendApplyMsg* requestsScreen()
    {
        requests();
        return shown(UI_FriendApplyMsg::create());
    }

    static engine::ui::Widget* rowButton(UI_FriendApplyMsg* screen, int row, const char* name)
    {
        return widget(screen->getListView()->getItem(row), name);
    }
};

TEST_F(FriendRequestsTest, LeavingMarksWhatCameBeforeTheEntryAsRead)
{
    setServerTime(1000);
    // The requests are at 900, 1000 and 1100 against an entry time of 1000. Only the one at 900
    // comes before the entry, so leaving marks one read and two stay unread.
    hold({request(81, 900), request(82, 1000), request(83, 1100)});
    FriendRequestData* held = center()->getFriendRequestData();
    EXPECT_EQ(held->getNoReadMsgCount(), 3);
    UI_FriendApplyMsg* screen = requestsScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getEntryTime(), 1000);
    EXPECT_EQ(sent(CSAskFriendReqMsg::PACKET_ID).size(), 1u) << "asked again on entry";
    EXPECT_EQ(screen->getListView()->getItems()->count(), 3u);
    // Time passes before leaving, so the read mark follows the entry time and not the time of
    // leaving.
    passSeconds(30);
    screen->removeFromParent();
    EXPECT_EQ(held->getNoReadMsgCount(), 2) << "a request at the entry time stays unread";
    EXPECT_EQ(sent(CSAskFriendMsgAllRead::PACKET_ID).size(), 1u);
}

TEST_F(FriendRequestsTest, TheRowsShowTheRequestersAndRedrawWhenTheRequestsChange)
{
    // Only Vera's request has ByteB set, so hers is the only name with the badge. Rows are matched
    // by name, because their order is not asserted.
    Mail vip = request(82, 1000, "Vera");
    vip.m_ucByteB = 4;
    hold({request(81, 900), vip});
    UI_FriendApplyMsg* screen = requestsScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getListView()->getItems()->count(), 2u);
    for (int row = 0; row < 2; ++row) {
        engine::ui::Widget* item = screen->getListView()->getItem(row);
        const bool isVip = text(item, "name") == "Vera";
        EXPECT_EQ(rowText(item, "lv_num"), "15");
        EXPECT_NE(widget(item, "hero")->getChildrenCount(), 0u);
        auto* name = dynamic_cast<engine::ui::Label*>(widget(item, "name"));
        EXPECT_EQ(name->getChildByTag(VIP_BADGE_TAG) != nullptr, isVip) << text(item, "name");
    }
    // Replacing the held requests redraws the open screen down to the one new row.
    hold({request(83, 1200)});
    EXPECT_EQ(screen->getListView()->getItems()->count(), 1u);
}

// The name field keeps 39 bytes and its terminator; B travels as a 64-bit -5, A last.
TEST_F(FriendRequestsTest, AnAnswerCarriesTheRequesterBackAsTheServerSentHim)
{
    // A 40-byte name is one byte longer than the 39 the field keeps.
    Mail mail = request(81, 900, std::string(40, 'n'));
    mail.m_nSysMailId = 31;
    mail.m_nSysMailParam = -5;
    mail.m_ucByteB = 2;
    hold({mail});
    UI_FriendApplyMsg* screen = requestsScreen();
    ASSERT_NE(screen, nullptr);
    screen->buttonAgreeTouched(rowButton(screen, 0, "Button_yes"), engine::ui::TOUCH_EVENT_ENDED);
    const std::vector<ByteVector> answers = sent(CSMakeFriendApprove::PACKET_ID);
    ASSERT_EQ(answers.size(), 1u);
    const ByteVector& body = answers[0];
    ASSERT_EQ(body.size(), static_cast<size_t>(PlayerPrimInfoWithAssisHero::WIRE_SIZE + 1));
    // In wire order: the name cut to 39 bytes in a 40-byte field, level 15, sender 81, the param
    // as a 64-bit -5, then ByteB 2.
    const ByteVector head =
        Bytes().field(std::string(39, 'n'), 40).i32(15).i32(81).i64(-5).i32(2).data;
    EXPECT_EQ(ByteVector(body.begin(), body.begin() + head.size()), head);
    // Body size is the record's wire size plus one byte, and the last bytes are a zero, the id 31
    // and the accept flag 1.
    const ByteVector tail = Bytes().u8(0).i32(31).u8(1).data;
    EXPECT_EQ(ByteVector(body.end() - tail.size(), body.end()), tail) << "not a friend, A, accept";
}

TEST_F(FriendRequestsTest, EachRowAnswersOnceAndAFullFriendListRefusesAcceptingOnly)
{
    hold({request(81, 900), request(82, 1000)});
    UI_FriendApplyMsg* screen = requestsScreen();
    ASSERT_NE(screen, nullptr);
    // A began touch alone answers nothing. The ended touch answers, and a refuse afterwards on the
    // same row sends nothing more.
    screen->buttonAgreeTouched(rowButton(screen, 0, "Button_yes"), engine::ui::TOUCH_EVENT_BEGAN);
    EXPECT_TRUE(sent(CSMakeFriendApprove::PACKET_ID).empty()) << "a press answers nothing";
    screen->buttonAgreeTouched(rowButton(screen, 0, "Button_yes"), engine::ui::TOUCH_EVENT_ENDED);
    screen->buttonDisagreeTouched(rowButton(screen, 0, "Button_no"), engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(sent(CSMakeFriendApprove::PACKET_ID).size(), 1u) << "one answer out per row";

    // Filling the friend count to the limit makes accepting show the full-list tip instead of
    // sending, while refusing still goes out with accept 0.
    playerRecord().m_sFriendCount =
        static_cast<short>(center()->getPlayerData()->maxFriendLimitNum());
    ASSERT_TRUE(center()->getPlayerData()->isFriendNumExceedLimit());
    screen->buttonAgreeTouched(rowButton(screen, 1, "Button_yes"), engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(sent(CSMakeFriendApprove::PACKET_ID).size(), 1u);
    const std::vector<EventDefine> tips = delivered(EVENT_SYSTEM_TIP);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].strParam, "friend list full");
    screen->buttonDisagreeTouched(rowButton(screen, 1, "Button_no"), engine::ui::TOUCH_EVENT_ENDED);
    const auto answers = requests().decoded<CSMakeFriendApprove>(CSMakeFriendApprove::PACKET_ID);
    ASSERT_EQ(answers.size(), 2u) << "refusing is always sent";
    ASSERT_NE(answers[1], nullptr);
    EXPECT_EQ(answers[1]->m_ucAccept, 0);
}

TEST_F(FriendRequestsTest, ClearSendsOncePerTapAndNothingWithoutRequests)
{
    UI_FriendApplyMsg* screen = requestsScreen();
    ASSERT_NE(screen, nullptr);
    engine::ui::Widget* clear = widget(screen->getRootWidget(), "Button_white");
    // With no requests held, the clear tap sends nothing.
    screen->buttonClearTouched(clear, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_TRUE(sent(CSClearMakeFriendsMsg::PACKET_ID).empty()) << "no requests";

    hold({request(81, 900), request(82, 1000)});
    // This sequence holds two ended touches, but only one clear goes out before the server's
    // answer.
    for (auto type : {engine::ui::TOUCH_EVENT_BEGAN, engine::ui::TOUCH_EVENT_MOVED,
                      engine::ui::TOUCH_EVENT_ENDED, engine::ui::TOUCH_EVENT_BEGAN,
                      engine::ui::TOUCH_EVENT_ENDED}) {
        screen->buttonClearTouched(clear, type);
    }
    EXPECT_EQ(sent(CSClearMakeFriendsMsg::PACKET_ID).size(), 1u);

    // The clear answer empties the list. A new request after it lets the next tap send a second
    // clear.
    SCClearMakeFriendsMsgRet cleared;
    receive(cleared);
    EXPECT_EQ(screen->getListView()->getItems()->count(), 0u);
    hold({request(83, 1100)});
    screen->buttonClearTouched(clear, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(sent(CSClearMakeFriendsMsg::PACKET_ID).size(), 2u) << "the list emptied between";
}

}  // namespace
