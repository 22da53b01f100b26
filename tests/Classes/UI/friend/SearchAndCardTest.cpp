/*
 * Drives the friend search screen and the friend card through their widgets, button handlers and
 * the data center, then checks the tips, message boxes, panel navigation and packets that result.
 * FriendFixture supplies the player record, the friend list, the recorded events and the request
 * capture, and each fixture seeds them before a screen is built with create() and shown().
 * UI_FriendInfo chooses which record to show from the statics s_fit and s_nFriendIdx, so tests set
 * them before create(). Because statics outlive a test, each TearDown puts s_fit back to the
 * friend view, and the card fixture also resets the index to 0.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Classes/UI/friend/UI_FriendInfo.h"
#include "Classes/UI/friend/UI_FriendSearch.h"
#include "Public/Packets/SocialPackets.h"
#include "engine/CCDirector.h"
#include "extensions/editor/GUI/TextField.h"
#include "tests/Classes/UI/friend/FriendTestSupport.h"
#include "tests/support/tables/TableTree.h"

namespace {

using namespace friendtest;

// ---- The search

// The player is guid 54 (displayed 80564700); guid 77 (displayed 80564723) is his friend.
class FriendSearchTest : public FriendFixture {
protected:
    void SetUp() override
    {
        FriendFixture::SetUp();
        // The player's own guid is what the search compares typed ids against and what it sends as
        // the searcher.
        playerRecord().m_nGuid = kOwnGuid;
        const PlayerPrimInfoWithAssisHero friendRecord = player(kFriendGuid, "Borin");
        // Guid 77 is the one stored friend, so typing its displayed id must be refused as "already
        // a friend".
        center()->getFriendData()->friendArray(&friendRecord, 1);
    }

    void TearDown() override
    {
        // Search tests leave s_fit at the search-result view; resetting it keeps the next test's
        // cards on the friend list.
        UI_FriendInfo::s_fit = UI_FriendInfo::kShowsFriend;
        FriendFixture::TearDown();
    }

    UI_FriendSearch* search()
    {
        // Requests are read once before the screen exists, as friendCard also does.
        requests();
        return shown(UI_FriendSearch::create());
    }

    void searchFor(UI_FriendSearch* screen, const std::string& typed)
    {
        // The typed text reaches the screen only through this field, so a missing or differently
        // typed widget stops the test here.
        auto* field = dynamic_cast<engine::ui::TextField*>(
            widget(screen->getRootWidget(), "TextField_import"));
        ASSERT_NE(field, nullptr);
        field->setText(typed);
        engine::ui::Widget* button = widget(screen->getRootWidget(), "Button_search");
        // A press and then a release are sent, in the order a real touch produces them.
        screen->buttonSearchTouched(button, engine::ui::TOUCH_EVENT_BEGAN);
        screen->buttonSearchTouched(button, engine::ui::TOUCH_EVENT_ENDED);
    }

    std::vector<std::string> tips()
    {
        std::vector<std::string> texts;
        // The strParam of each delivered system tip is kept, in delivery order, so that a case
        // expecting one tip also fails on a second.
        for (const EventDefine& event : delivered(EVENT_SYSTEM_TIP)) {
            texts.push_back(event.strParam);
        }
        return texts;
    }
};

TEST_F(FriendSearchTest, ThePlayersOwnDisplayedIdIsShown)
{
    UI_FriendSearch* screen = search();
    ASSERT_NE(screen, nullptr);
    // 80564700 is the displayed form of guid 54; the card never shows the raw guid.
    EXPECT_EQ(text(screen->getRootWidget(), "LabelAtlas_id"), "80564700");
}

// Whatever is typed, nothing goes out but the search of a number that names someone else.
TEST_F(FriendSearchTest, TextThatNamesNoOtherPlayerGetsItsTipAndNothingIsSent)
{
    struct Case {
        const char* name;
        std::string typed;
        const char* tip;
    };
    // Every typed text here must end in exactly its one tip with no packet sent: empty text,
    // letters, a sign, more digits than fit, the player's own id and a friend's id are all
    // refused.
    const std::vector<Case> cases = {
        {"nothing typed", "", "need a number"},
        {"a number and a letter", "12a", "need a number"},
        {"the player's own id", "80564700", "your own id"},
        {"a friend's id", "80564723", "already a friend"},
        {"eleven digits", "99999999999", "need a number"},
        {"past 32 bits in ten digits", "4294967297", "need a number"},
        {"a line with jq and an id", "jq 80564723", "need a number"},
        {"a line with jq and xvoj", "jq xvoj", "need a number"},
        {"a sign", "-80564723", "need a number"},
    };
    UI_FriendSearch* screen = search();
    ASSERT_NE(screen, nullptr);
    // The stats display setting is read once so that each case can check the search leaves it
    // unchanged.
    const bool statistics = engine::CCDirector::sharedDirector()->isDisplayStats();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the event log before each case means the tips compared belong to that case's
        // search alone.
        events.events.clear();
        searchFor(screen, c.typed);
        EXPECT_EQ(tips(), std::vector<std::string>{c.tip});
        EXPECT_TRUE(requests().frames().empty());
        EXPECT_EQ(engine::CCDirector::sharedDirector()->isDisplayStats(), statistics);
    }
}

TEST_F(FriendSearchTest, AnotherPlayersIdIsSearchedWithTheOwnGuid)
{
    UI_FriendSearch* screen = search();
    ASSERT_NE(screen, nullptr);
    searchFor(screen, "80564800");
    EXPECT_TRUE(tips().empty());
    // The body holds two 32-bit ints, the searcher's guid and then the searched guid. 80564800 is
    // 100 more than the player's 80564700, so it names guid 54 + 100 = 154.
    EXPECT_EQ(sent(CSSearchPlayer::PACKET_ID),
              (std::vector<ByteVector>{Bytes().i32(kOwnGuid).i32(154).data}));
}

TEST_F(FriendSearchTest, APlayerNotFoundIsSaidInABoxAndAFoundOneOpensHisCard)
{
    UI_FriendSearch* screen = search();
    ASSERT_NE(screen, nullptr);
    // An empty record with found set to false must produce exactly one message box and must not
    // move to any panel.
    center()->getSearchPlayerData()->setData(PlayerPrimInfoWithAssisHero(), false, false);
    const std::vector<EventDefine> boxes = delivered(EVENT_SHOW_MSGBOX);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strParam, "no such player");
    EXPECT_TRUE(navigation().empty());

    // A found record switches the card to the search-result view and replaces the current panel
    // with the friend-info panel.
    center()->getSearchPlayerData()->setData(player(154, "Cato"), true, false);
    EXPECT_EQ(UI_FriendInfo::s_fit, UI_FriendInfo::kShowsSearchResult);
    EXPECT_EQ(navigation(),
              (std::vector<std::pair<int, int>>{{EVENT_REPLACE_PANEL, PANEL_FRIEND_INFO}}));
    // The card built after navigation reads the search result: a stranger gets the friendship
    // button and no delete button.
    UI_FriendInfo* card = shown(UI_FriendInfo::create());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getGuid(), 154);
    EXPECT_EQ(text(card->getRootWidget(), "player_name"), "Cato");
    EXPECT_TRUE(widget(card->getRootWidget(), "Button_apple")->isVisible());
    EXPECT_FALSE(widget(card->getRootWidget(), "Button_delete")->isVisible());
}

// ---- The player card

class FriendCardTest : public FriendFixture {
protected:
    void TearDown() override
    {
        UI_FriendInfo::s_fit = UI_FriendInfo::kShowsFriend;
        UI_FriendInfo::s_nFriendIdx = 0;
        FriendFixture::TearDown();
    }

    // Three friends, the newest last in the stored list.
    UI_FriendInfo* friendCard(int index)
    {
        // The list is stored oldest first as 70, 71, 72, while the card counts from the newest, so
        // index 0 is 72, index 1 is 71 and index 2 is 70.
        const PlayerPrimInfoWithAssisHero list[] = {player(70, "Old"), player(71, "Middle", 8, 2),
                                                    player(72, "New", 40)};
        center()->getFriendData()->friendArray(list, 3);
        UI_FriendInfo::s_fit = UI_FriendInfo::kShowsFriend;
        UI_FriendInfo::s_nFriendIdx = index;
        // Reading requests here keeps the card's own later packets separate from anything sent
        // while the list was set up.
        requests();
        return shown(UI_FriendInfo::create());
    }
};

TEST_F(FriendCardTest, AFriendsCardShowsTheFriendCountedNewestFirst)
{
    // Index 1 lands in the middle of the three, on guid 71 either way round, and its name, level
    // and HP fill the card.
    UI_FriendInfo* card = friendCard(1);
    ASSERT_NE(card, nullptr);
    engine::ui::Widget* root = card->getRootWidget();
    EXPECT_EQ(card->getGuid(), 71);
    EXPECT_EQ(text(root, "player_name"), "Middle");
    EXPECT_EQ(text(root, "lv_num"), "8");
    EXPECT_EQ(text(root, "Label_hp"), "600");
    EXPECT_TRUE(widget(root, "Button_delete")->isVisible());
    EXPECT_FALSE(widget(root, "Button_apple")->isVisible());
    // The star row for this friend stops at star4; a star5 widget must not exist at all.
    EXPECT_EQ(widget(root, "star5"), nullptr);
    EXPECT_NE(widget(root, "star4"), nullptr);
}

// The hero's level is the server's: HP 500 + 10 x level and attack 100 + 2.5 x level pass int's
// range and read as the nearer end.
TEST_F(FriendCardTest, AHerosFiguresPastIntsRangeReadAsTheNearerEnd)
{
    struct Case {
        const char* name;
        int level;
        int figure;
    };
    const std::vector<Case> cases = {
        {"the top level of the range", INT_MAX, INT_MAX},
        {"the bottom level of the range", INT_MIN, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrimInfoWithAssisHero record = player(70, "Far");
        record.m_Hero.m_nLevel = c.level;
        // Each case stores a one-friend list, so index 0 always names the record whose hero level
        // was just pushed to the edge of int.
        center()->getFriendData()->friendArray(&record, 1);
        UI_FriendInfo::s_fit = UI_FriendInfo::kShowsFriend;
        UI_FriendInfo::s_nFriendIdx = 0;
        UI_FriendInfo* card = shown(UI_FriendInfo::create());
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(text(card->getRootWidget(), "Label_hp"), std::to_string(c.figure));
        EXPECT_EQ(text(card->getRootWidget(), "Label_atk"), std::to_string(c.figure));
        // The card is taken off the scene so that the next case builds and reads only its own
        // card.
        card->removeFromParent();
    }
}

TEST_F(FriendCardTest, DeletingWaitsForTheAnswerWhichClosesTheCard)
{
    UI_FriendInfo* card = friendCard(0);
    ASSERT_NE(card, nullptr);
    engine::ui::Widget* button = widget(card->getRootWidget(), "Button_delete");
    // Only the release acts; the press alone must leave the send queue empty.
    card->buttonDeleteTouched(button, engine::ui::TOUCH_EVENT_BEGAN);
    EXPECT_TRUE(sent(CSDeleteFriends::PACKET_ID).empty()) << "a press sends nothing";
    card->buttonDeleteTouched(button, engine::ui::TOUCH_EVENT_ENDED);
    // A second release while the answer is pending must not send a second deletion, and it brings
    // up a single waiting event.
    card->buttonDeleteTouched(button, engine::ui::TOUCH_EVENT_ENDED);
    const auto deletions = requests().decoded<CSDeleteFriends>(CSDeleteFriends::PACKET_ID);
    ASSERT_EQ(deletions.size(), 1u) << "one deletion out";
    ASSERT_NE(deletions[0], nullptr);
    EXPECT_EQ(deletions[0]->m_nFriendId, 72);
    EXPECT_EQ(delivered(EVENT_WAITING).size(), 1u);
    EXPECT_TRUE(navigation().empty());

    // The card stays open until the server's answer for friend 72 comes back, and that answer pops
    // the panel.
    SCDeleteFriendRet answer;
    answer.m_nFriendId = 72;
    receive(answer);
    EXPECT_EQ(navigation(), (std::vector<std::pair<int, int>>{{EVENT_POP_PANEL, 0}}));
}

TEST_F(FriendCardTest, AGiftArrivingWhileAFriendsCardIsOpenClosesIt)
{
    UI_FriendInfo* card = friendCard(2);
    ASSERT_NE(card, nullptr);
    // Friend 70 is the one shown at index 2, and its gift pops the open card.
    center()->getFriendData()->SetEnergyGift(70, 1, 0);
    EXPECT_EQ(navigation(), (std::vector<std::pair<int, int>>{{EVENT_POP_PANEL, 0}}));
}

TEST_F(FriendCardTest, ASearchResultsCardAsksForFriendshipAndCloses)
{
    center()->getSearchPlayerData()->setData(player(154, "Cato"), true, false);
    // Setting s_fit by hand builds the card straight from the stored search result without the
    // search screen.
    UI_FriendInfo::s_fit = UI_FriendInfo::kShowsSearchResult;
    requests();
    UI_FriendInfo* card = shown(UI_FriendInfo::create());
    ASSERT_NE(card, nullptr);
    // A release on the friendship button sends one CSMakeFriends for guid 154 and closes the card
    // right away.
    card->buttonRequestTouched(widget(card->getRootWidget(), "Button_apple"),
                               engine::ui::TOUCH_EVENT_ENDED);
    const auto asked = requests().decoded<CSMakeFriends>(CSMakeFriends::PACKET_ID);
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_NE(asked[0], nullptr);
    EXPECT_EQ(asked[0]->m_nPlayerId, 154);
    EXPECT_EQ(navigation(), (std::vector<std::pair<int, int>>{{EVENT_POP_PANEL, 0}}));
}

TEST_F(FriendCardTest, SnapshotOfAFoundPlayersCard)
{
    center()->getSearchPlayerData()->setData(player(154, "Cato"), true, false);
    UI_FriendInfo::s_fit = UI_FriendInfo::kShowsSearchResult;
    UI_FriendInfo* card = shown(UI_FriendInfo::create());
    ASSERT_NE(card, nullptr);
    // A second of frames lets the card's layout and any running actions settle before the frame is
    // saved.
    step(1.0);
    testing_support::OffscreenGL::shared()->saveFrame("friend_search_card");
    EXPECT_TRUE(screentest::drewSomething());
}

TEST_F(FriendCardTest, AGbkAndAUtf8NameBothReadRight)
{
    // One name is stored as GBK bytes and the other as UTF-8; both must come back as the UTF-8
    // literal.
    const PlayerPrimInfoWithAssisHero list[] = {player(70, tablefixture::Gbk("关羽")),
                                                player(71, "赵云")};
    center()->getFriendData()->friendArray(list, 2);
    // Counted newest first, index 1 is the first stored, GBK-named record and index 0 the UTF-8
    // one.
    const std::pair<int, const char*> cases[] = {{1, "关羽"}, {0, "赵云"}};
    for (const auto& [index, name] : cases) {
        SCOPED_TRACE(name);
        UI_FriendInfo::s_nFriendIdx = index;
        UI_FriendInfo* card = shown(UI_FriendInfo::create());
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getName(), name);
        EXPECT_EQ(text(card->getRootWidget(), "player_name"), name);
        card->removeFromParent();
    }
}

}  // namespace
