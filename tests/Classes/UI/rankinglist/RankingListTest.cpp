// The rankings: the tabs and what they ask, the two pages of rows with their medals, the own
// rank, and the player card a row opens with its heroes and friend request.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/rankinglist/UI_PlayerInfoInRankingList.h"
#include "Classes/UI/rankinglist/UI_RankingList.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PlayerData.h"
#include "Classes/data/SocialData.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/Finger.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PacketBytes.h"
#include "tests/support/ReadableFrames.h"
#include "tests/support/ScreenBoxes.h"

namespace {

// The own player's guid, stored in SetUp; the friend-button cases compare the card's player
// against it.
const int kOwnGuid = 5005;
// Registered in SetUp as the only friend, so a card for this id counts as a friend's.
const int kFriendGuid = 7007;
// The hero id put into the occupied hero slots of the card test.
const int kHeroId = 1002;

// Builds one row whose value falls as the place rises: place 0 gives 100000 and place 53 gives
// 99947. With no name given, the name is "P" plus the place and the id is 100 plus the place, so
// place 53 reads "P53" with id 153.
PlayerInfoInRankingList Entry(int place, const std::string& name = "")
{
    PlayerInfoInRankingList entry;
    entry.m_nValue = 100000 - place;
    entry.m_Player.SetName(name.empty() ? "P" + std::to_string(place) : name);
    entry.m_Player.m_nPlayerId = 100 + place;
    return entry;
}

class RankingListTest : public screentest::ScreenFixture {
protected:
    // Both states are written; && stops at the first failure, so "mail" is not written when "home"
    // fails and the suite content is reported as failed.
    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        return contentkit::WriteState(content, "home") && contentkit::WriteState(content, "mail");
    }

    void Customise(tablefixture::TableTree& tree) override { tree = contentkit::ContentTables(); }

    // The base setup runs first; the sprite sheet and armature file are loaded after it. The own
    // guid and a one-entry friend list are set here so the card can tell the own entry, a friend
    // and a stranger apart.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        engine::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
            "ui/lvmax.ExportJson");
        Game::sharedGame()->GetDataCenter()->getPlayerData()->m_playerInfo.m_nGuid = kOwnGuid;
        PlayerPrimInfoWithAssisHero friendRecord;
        friendRecord.m_nPlayerId = kFriendGuid;
        Game::sharedGame()->GetDataCenter()->getFriendData()->friendArray(&friendRecord, 1);
    }

    void TearDown() override
    {
        // Purges the armature data loaded in SetUp before the base teardown, the reverse of the
        // order SetUp used.
        engine::extension::CCArmatureDataManager::purge();
        ScreenFixture::TearDown();
    }

    // The screen's layouts are written before create. Requests are cleared so sent() sees only
    // what creation and later taps send. When create fails, nullptr is returned and nothing is
    // attached.
    UI_RankingList* showRankings()
    {
        writeLayouts({"ui_phb_1.ExportJson", "ui_phb_ys_1.ExportJson", "ui_phb_2.ExportJson",
                      "ui_vip_sign.ExportJson", "ui_tou.ExportJson"});
        requests().clear();
        UI_RankingList* screen = UI_RankingList::create();
        if (screen != nullptr) {
            // Hosting the screen in a TouchGroup lets the finger's taps reach its widgets; the 0.1
            // step lets the screen run its first update before any checks.
            engine::ui::TouchGroup* touches = engine::ui::TouchGroup::create();
            scene->addChild(touches);
            touches->addWidget(screen);
            step(0.1);
        }
        return screen;
    }

    // The server's list of the type, through the game's own handler.
    void answer(int type, const std::vector<PlayerInfoInRankingList>& rows, int ownRank = -1)
    {
        // ownRank defaults to -1 when a test doesn't care. The reply is fed in as if it came from
        // the server, and the frame lets the rows be built before the caller looks.
        SCRankingListRet reply;
        reply.m_nType = type;
        reply.m_nOwnRank = ownRank;
        reply.m_vecRows = rows;
        receive(reply);
        frame();
    }

    // Rows for places 0 to count-1, so values fall from 100000 down; a count of 0 gives no rows.
    static std::vector<PlayerInfoInRankingList> Entries(int count)
    {
        std::vector<PlayerInfoInRankingList> rows;
        for (int place = 0; place < count; ++place) {
            rows.push_back(Entry(place));
        }
        return rows;
    }

    static engine::ui::Widget* part(engine::ui::Widget* root, const char* name)
    {
        return engine::ui::UIHelper::seekWidgetByName(root, name);
    }

    // Reads a Label or a LabelAtlas. A missing widget casts to null under both casts and yields
    // "<no name>", so a failed comparison shows what was missing instead of crashing.
    static std::string text(engine::ui::Widget* root, const char* name)
    {
        engine::ui::Widget* widget = part(root, name);
        if (auto* label = dynamic_cast<engine::ui::Label*>(widget)) {
            return label->getStringValue();
        }
        if (auto* atlas = dynamic_cast<engine::ui::LabelAtlas*>(widget)) {
            return atlas->getStringValue();
        }
        return "<no " + std::string(name) + ">";
    }

    // A missing widget counts as hidden.
    static bool visible(engine::ui::Widget* root, const char* name)
    {
        engine::ui::Widget* widget = part(root, name);
        return widget != nullptr && widget->isVisible();
    }

    // The rank each row shows: "medal N" for a medal's row, else its number.
    static std::vector<std::string> Ranks(UI_RankingList* screen)
    {
        // The medal label uses the list index, so any row whose pm_num is hidden reads "medal"
        // plus its position on the page, counting from 1.
        std::vector<std::string> ranks;
        engine::ui::ListView* list = screen->getListView();
        for (unsigned i = 0; i < list->getItems()->count(); ++i) {
            engine::ui::Widget* row = list->getItem(i);
            ranks.push_back(visible(row, "pm_num") ? text(row, "pm_num")
                                                   : "medal " + std::to_string(i + 1));
        }
        return ranks;
    }

    // Looks only at the screen's direct children and returns the first card found; it returns
    // nullptr when the screen has no children or no card.
    static UI_PlayerInfoInRankingList* cardOn(UI_RankingList* screen)
    {
        engine::CCArray* children = screen->getChildren();
        for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
            if (auto* card =
                    dynamic_cast<UI_PlayerInfoInRankingList*>(children->objectAtIndex(i))) {
                return card;
            }
        }
        return nullptr;
    }

    // Bodies of the recorded frames with this id, copied in the order they were sent.
    std::vector<ByteVector> sent(int packetId)
    {
        std::vector<ByteVector> bodies;
        for (const testing_support::SentFrame& frame : requests().frames()) {
            if (frame.id == packetId) {
                bodies.emplace_back(frame.body.begin(), frame.body.end());
            }
        }
        return bodies;
    }

    // An ask's body is the type alone, written as one 32-bit integer.
    static ByteVector Type(int type) { return Bytes().i32(type).data; }

    void press(engine::ui::Widget* widget)
    {
        // ASSERT_NE returns from press on a null widget, so no tap is made; the frame afterwards
        // lets the tap's effects land.
        ASSERT_NE(widget, nullptr);
        finger.tap(testing_support::Finger::centreOf(widget));
        frame();
    }

    // One finger serves every press in a test.
    testing_support::Finger finger;
};

// Entering asks for the first type (without the waiting indicator); a tab asks for its type once
// and empties the rows until the list comes; the tab shown again asks nothing.
TEST_F(RankingListTest, TabsAskForTheirTypeOnceAndEmptyTheRowsMeanwhile)
{
    UI_RankingList* screen = showRankings();
    ASSERT_NE(screen, nullptr);
    // Creation alone sends exactly one ask, for type 0.
    EXPECT_EQ(sent(CSAskRankingList::PACKET_ID), std::vector<ByteVector>{Type(0)});
    // No EVENT_WAITING event may have been raised by the first ask.
    EXPECT_TRUE(std::none_of(events.events.begin(), events.events.end(),
                             [](const EventDefine& e) { return e.index == EVENT_WAITING; }));
    answer(0, Entries(5));
    EXPECT_EQ(screen->getListView()->getItems()->count(), 5u);

    // Button_2 is the tab for type 1: its ask follows the first one, and the rows stay empty until
    // the type-1 answer comes.
    press(part(screen->getRootWidget(), "Button_2"));
    EXPECT_EQ(sent(CSAskRankingList::PACKET_ID), (std::vector<ByteVector>{Type(0), Type(1)}));
    EXPECT_EQ(screen->getType(), 1);
    EXPECT_EQ(screen->getListView()->getItems()->count(), 0u);
    // The chosen tab is bright and the one left is dimmed.
    EXPECT_FALSE(
        dynamic_cast<engine::ui::Button*>(part(screen->getRootWidget(), "Button_1"))->isBright());
    EXPECT_TRUE(
        dynamic_cast<engine::ui::Button*>(part(screen->getRootWidget(), "Button_2"))->isBright());
    press(part(screen->getRootWidget(), "Button_2"));
    // Pressing the tab already shown adds no third ask.
    EXPECT_EQ(sent(CSAskRankingList::PACKET_ID).size(), 2u) << "the current tab asks nothing";
    answer(1, Entries(3));
    EXPECT_EQ(screen->getListView()->getItems()->count(), 3u);
}

// 64 entries: ranks 1 to 50 with medals on the first three, then 51 to 64 on the second page;
// the own position 6 reads 7.
TEST_F(RankingListTest, TwoPagesOfFiftyWithMedalsOnTheFirstThree)
{
    UI_RankingList* screen = showRankings();
    ASSERT_NE(screen, nullptr);
    // 64 rows with own position 6; the screen shows one more, so "7".
    answer(0, Entries(64), 6);
    EXPECT_EQ(text(screen->getRootWidget(), "fightpiont_num"), "7");
    // Rows 0 to 2 carry medals and rows 3 to 49 show 4 to 50, which makes 50 rows on the first
    // page.
    std::vector<std::string> firstPage = {"medal 1", "medal 2", "medal 3"};
    for (int rank = 4; rank <= 50; ++rank) {
        firstPage.push_back(std::to_string(rank));
    }
    EXPECT_EQ(Ranks(screen), firstPage);
    engine::ui::Widget* first = screen->getListView()->getItem(0);
    // The first row is place 0: name P0, value 100000.
    EXPECT_EQ(text(first, "Label_name"), "P0");
    EXPECT_EQ(text(first, "fightpiont_num"), "100000");
    // Button_100 turns the page. On the first page the "100" label shows and "50" is hidden.
    auto* page = dynamic_cast<engine::ui::Button*>(part(screen->getRootWidget(), "Button_100"));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isTouchEnabled());
    EXPECT_TRUE(visible(screen->getRootWidget(), "100"));
    EXPECT_FALSE(visible(screen->getRootWidget(), "50"));
    testing_support::OffscreenGL::shared()->saveFrame("ranking_list");

    // The second page holds the remaining 14 entries, ranks 51 to 64, and none of them gets a
    // medal.
    press(page);
    std::vector<std::string> secondPage;
    for (int rank = 51; rank <= 64; ++rank) {
        secondPage.push_back(std::to_string(rank));
    }
    EXPECT_EQ(Ranks(screen), secondPage);
    EXPECT_TRUE(visible(screen->getRootWidget(), "50"));
    EXPECT_EQ(screen->getFirstRank(), 51);

    // A fresh reply of exactly 50 rows leaves no second page, so the page button is disabled and
    // dimmed; own position 0 reads "1".
    answer(0, Entries(50), 0);
    EXPECT_FALSE(page->isTouchEnabled()) << "50 entries make one page";
    EXPECT_FALSE(page->isBright());
    EXPECT_EQ(text(screen->getRootWidget(), "fightpiont_num"), "1");
}

// The own position is the server's and may lie anywhere in 32 bits: it reads one more, unwrapped.
TEST_F(RankingListTest, AnOwnPositionAtTheEndsOfItsRangeReadsOneMoreWithoutWrapping)
{
    struct Case {
        const char* name;
        int position;
        const char* shown;
    };
    // INT_MIN plus one shows as -2147483647 and INT_MAX plus one as 2147483648, so the sum must be
    // formed in a type wider than int.
    const std::vector<Case> cases = {
        {"the lowest position", std::numeric_limits<int>::min(), "-2147483647"},
        {"the highest position", std::numeric_limits<int>::max(), "2147483648"},
    };
    UI_RankingList* screen = showRankings();
    ASSERT_NE(screen, nullptr);
    // One screen serves both cases; each answer replaces the own position shown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer(0, Entries(5), c.position);
        EXPECT_EQ(text(screen->getRootWidget(), "fightpiont_num"), c.shown);
    }
}

// The fourth row of the second page is rank 54, the 54th entry.
TEST_F(RankingListTest, ARowOfTheSecondPageOpensTheCardOfItsRank)
{
    UI_RankingList* screen = showRankings();
    ASSERT_NE(screen, nullptr);
    answer(0, Entries(64));
    press(part(screen->getRootWidget(), "Button_100"));
    // The extra step lets the page change settle before a row is pressed.
    step(0.1);
    // Row index 3 on the second page is rank 51 + 3 = 54, which is place 53: name P53, value
    // 100000 - 53 and player id 153.
    press(screen->getListView()->getItem(3));
    UI_PlayerInfoInRankingList* card = cardOn(screen);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(text(card->getRootWidget(), "pm_num"), "54");
    EXPECT_EQ(text(card->getRootWidget(), "Label_name"), "P53");
    EXPECT_EQ(text(card->getRootWidget(), "fightpiont_num"), std::to_string(100000 - 53));
    EXPECT_EQ(card->getPlayerId(), 153);
    // The card is modal: the list beneath takes no touch.
    press(screen->getListView()->getItem(5));
    // The same card is still the screen's card after the second press.
    EXPECT_EQ(cardOn(screen), card);
}

TEST_F(RankingListTest, TheFriendButtonFollowsWhoTheCardShows)
{
    UI_RankingList* screen = showRankings();
    ASSERT_NE(screen, nullptr);
    struct Case {
        const char* name;
        int playerId;
        bool shown;
        bool usable;
    };
    // Own entry: hidden, though touch and brightness stay on. Friend: shown but disabled and
    // dimmed. Anyone else: shown and usable.
    const std::vector<Case> cases = {
        {"the player's own entry", kOwnGuid, false, true},
        {"a friend", kFriendGuid, true, false},
        {"another player", 321, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerInfoInRankingList entry = Entry(8);
        entry.m_Player.m_nPlayerId = c.playerId;
        // Each case makes a fresh card and removes it afterwards, so cases don't see each other's
        // cards.
        UI_PlayerInfoInRankingList* card = UI_PlayerInfoInRankingList::create();
        ASSERT_NE(card, nullptr);
        card->updateUiByPlayerInfo(2, entry, 9);
        screen->addChild(card, UI_RankingList::kCardZOrder);
        auto* button =
            dynamic_cast<engine::ui::Button*>(part(card->getRootWidget(), "Button_apple"));
        EXPECT_EQ(button->isVisible(), c.shown);
        EXPECT_EQ(button->isTouchEnabled(), c.usable);
        EXPECT_EQ(button->isBright(), c.usable);
        card->removeFromParent();
    }

    // The request is made by calling the touch handler directly with a null sender and an ended
    // touch. Requests are cleared first, so exactly one CSMakeFriends body carrying 321 is
    // expected.
    PlayerInfoInRankingList entry = Entry(8);
    entry.m_Player.m_nPlayerId = 321;
    UI_PlayerInfoInRankingList* card = UI_PlayerInfoInRankingList::create();
    card->updateUiByPlayerInfo(0, entry, 9);
    screen->addChild(card, UI_RankingList::kCardZOrder);
    requests().clear();
    card->buttonApplyTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(sent(CSMakeFriends::PACKET_ID), std::vector<ByteVector>{Bytes().i32(321).data});
    EXPECT_EQ(cardOn(screen), nullptr) << "the request closes the card";
}

// Heroes in the first and third of the four places: two cards 130 apart around the holder's
// middle; medals replace the rank of the first three.
TEST_F(RankingListTest, TheCardCentresTheOccupiedHeroesAndShowsMedals)
{
    UI_RankingList* screen = showRankings();
    ASSERT_NE(screen, nullptr);
    PlayerInfoInRankingList entry = Entry(1, "李四");
    entry.m_Player.m_nVipLevel = 3;
    // Slots 0 and 2 hold heroes and slots 1 and 3 stay empty, so only two hero cards are expected.
    for (int slot : {0, 2}) {
        entry.m_aHeroes[slot].m_Guid = HeroGuid(1, slot + 1);
        entry.m_aHeroes[slot].m_nHeroId = kHeroId;
        entry.m_aHeroes[slot].m_nLevel = 12;
    }
    UI_PlayerInfoInRankingList* card = UI_PlayerInfoInRankingList::create();
    ASSERT_NE(card, nullptr);
    card->updateUiByPlayerInfo(1, entry, 2);
    screen->addChild(card, UI_RankingList::kCardZOrder);
    std::vector<float> xs;
    engine::CCArray* children = card->getHeroHolder()->getChildren();
    // Collects the x of each hero card in the holder; every one must be drawn at scale 0.8.
    for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
        if (auto* hero = dynamic_cast<UIHeroListCard*>(children->objectAtIndex(i))) {
            xs.push_back(hero->getPositionX());
            EXPECT_FLOAT_EQ(hero->getScale(), 0.8f);
        }
    }
    // For a holder of width W, the cards must stand at W/2 - 65 and W/2 + 65: 130 apart, with
    // their midpoint at the holder's middle.
    ASSERT_EQ(xs.size(), 2u);
    const float width = card->getHeroHolder()->getSize().width;
    EXPECT_FLOAT_EQ(xs[1] - xs[0], 130);
    EXPECT_FLOAT_EQ((xs[0] + xs[1]) / 2, width / 2) << "the row stands round the middle";
    // The card given this rank hides pm_num, where a medal stands in its place.
    EXPECT_FALSE(visible(card->getRootWidget(), "pm_num"));
    EXPECT_EQ(text(card->getRootWidget(), "Label_name"), "李四");
    frame();
    testing_support::OffscreenGL::shared()->saveFrame("ranking_card");
}

// A VIP badge stands beside the name it marks, in the list's rows and on the player's card,
// whatever the name's length and script.
TEST_F(RankingListTest, AVipBadgeLeavesTheNameItMarksInSight)
{
    UI_RankingList* screen = showRankings();
    ASSERT_NE(screen, nullptr);
    // Chinese and Latin names of two and four characters, with VIP levels 1 to 4, so every row
    // carries a badge.
    std::vector<PlayerInfoInRankingList> rows = {Entry(0, "孙权"), Entry(1, "Brian"),
                                                 Entry(2, "诸葛孔明"), Entry(3, "Ayla")};
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].m_Player.m_nVipLevel = static_cast<int>(i) + 1;
    }
    answer(0, rows);
    frame();
    std::vector<std::pair<std::string, engine::ui::Label*>> names;
    engine::ui::ListView* list = screen->getListView();
    for (unsigned i = 0; i < list->getItems()->count(); ++i) {
        names.emplace_back(text(list->getItem(i), "Label_name"),
                           dynamic_cast<engine::ui::Label*>(part(list->getItem(i), "Label_name")));
    }
    UI_PlayerInfoInRankingList* card = UI_PlayerInfoInRankingList::create();
    ASSERT_NE(card, nullptr);
    // The card shows the four-character name, the longest of the set.
    card->updateUiByPlayerInfo(1, rows[2], 0);
    screen->addChild(card, UI_RankingList::kCardZOrder);
    frame();
    names.emplace_back("the card's",
                       dynamic_cast<engine::ui::Label*>(part(card->getRootWidget(), "Label_name")));
    ASSERT_EQ(names.size(), rows.size() + 1);
    // For each name label, the child tagged VIP_BADGE_TAG must exist, and its box on screen must
    // not overlap the box of the drawn text.
    for (const auto& [who, name] : names) {
        SCOPED_TRACE(who);
        ASSERT_NE(name, nullptr);
        auto* badge = dynamic_cast<engine::ui::Widget*>(name->getChildByTag(VIP_BADGE_TAG));
        ASSERT_NE(badge, nullptr);
        const engine::CCRect written = testing_support::DrawnBoxOnScreen(name);
        const engine::CCRect marked = testing_support::WidgetBoxOnScreen(badge);
        EXPECT_FALSE(testing_support::Overlap(marked, written))
            << testing_support::BoxText(marked) << " over " << testing_support::BoxText(written);
    }
    testing_support::OffscreenGL::shared()->saveFrame("ranking_vip_badges");
}

// Names are read by the peer-text rule: GBK and UTF-8 both read right, a full field without
// its NUL is cut at its width, bytes of neither encoding show as "?".
TEST_F(RankingListTest, NamesReadInEitherEncodingAndWithinTheirField)
{
    UI_RankingList* screen = showRankings();
    ASSERT_NE(screen, nullptr);
    // The rows are a UTF-8 name, the same kind of name encoded as GBK, a byte 0xff between two
    // letters, and a row whose name field is filled below.
    std::vector<PlayerInfoInRankingList> rows = {Entry(0, "李四"),
                                                 Entry(1, tablefixture::Gbk("张三")),
                                                 Entry(2,
                                                       "a\xff"
                                                       "b"),
                                                 Entry(3)};
    // The stored names keep at most 39 bytes; the rule reads no further than the field.
    std::memset(rows[3].m_Player.m_szName, 'n', PlayerPrimInfoWithAssisHero::NAME_SIZE);
    answer(0, rows);
    engine::ui::ListView* list = screen->getListView();
    ASSERT_EQ(list->getItems()->count(), 4u);
    EXPECT_EQ(text(list->getItem(0), "Label_name"), "李四");
    EXPECT_EQ(text(list->getItem(1), "Label_name"), "张三");
    EXPECT_EQ(text(list->getItem(2), "Label_name"), "a?b");
    // The name read from the full field is at most 40 bytes long, and its first 39 bytes are all
    // 'n'.
    EXPECT_LE(text(list->getItem(3), "Label_name").size(), 40u);
    EXPECT_EQ(text(list->getItem(3), "Label_name").substr(0, 39), std::string(39, 'n'));
}

TEST_F(RankingListTest, ALayoutWithoutTheOwnRankGivesNoScreen)
{
    // Only the side layout is written as it stands. ui_phb_1 is rebuilt from its manifest without
    // the fightpiont_num widget and with its placements emptied.
    writeLayouts({"ui_phb_ys_1.ExportJson"});
    contentkit::ContentFolder content(folder.Path());
    contentkit::LayoutManifest broken = *contentkit::FindManifest("ui_phb_1.ExportJson");
    broken.widgets.erase(std::remove_if(broken.widgets.begin(), broken.widgets.end(),
                                        [](const contentkit::WidgetEntry& w) {
                                            return std::string(w.name) == "fightpiont_num";
                                        }),
                         broken.widgets.end());
    broken.placements.clear();
    ASSERT_TRUE(contentkit::LayoutFor(broken).WriteTo(content));
    // The capture starts before create so the error logged during creation is caught.
    LogCapture capture;
    // The missing own-rank label makes create give no screen rather than a partial one.
    EXPECT_EQ(UI_RankingList::create(), nullptr);
    EXPECT_TRUE(capture.Contains("ui_phb_1.ExportJson has no fightpiont_num"));
}

}  // namespace
