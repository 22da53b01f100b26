/*
 * Drives the sign-in and open-server day-reward popups through the shared reward fixture. It
 * checks each day row's button state, the claim requests a press sends, how server answers rebuild
 * the rows, the reward cards each row holds, and the layout on screen. The helpers open a popup,
 * wait for it to settle and clear the fixture's recorded events and sounds, so each test sees only
 * what its own presses and answers cause. It also tests CreateRewardCard directly for every reward
 * kind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/UITreasureCard.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/hero/UI_HeroPartCard.h"
#include "Classes/UI/reward/RewardCards.h"
#include "Classes/UI/reward/UI_OpenReward.h"
#include "Classes/UI/reward/UI_SignInReward.h"
#include "Public/Packets/PlayerPackets.h"
#include "Public/Packets/TownPackets.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/ListView.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/reward/RewardHubFixture.h"
#include "tests/support/ScreenBoxes.h"

namespace {

using engine::ui::Widget;
using rewardhubtest::kHero;
using rewardhubtest::kItem;
using rewardhubtest::kPart;

const char* const kTaken = "ui_all/ui_batton_ylq.png";

// The three looks a day's claim button can have, read back from the widgets by shownAs().
enum class Shown { Taken, Claimable, Locked };

class DayRewardPopupTest : public rewardhubtest::RewardHubFixture {
protected:
    // Creates a popup and adds it to the scene, then runs half a second of frames so it can build
    // its rows. It then drains the events and sounds recorded while it opened, so later checks see
    // only what the test causes. It returns null without touching the scene if create() fails, and
    // callers assert on that.
    template <typename Popup>
    Popup* shown()
    {
        requests();
        Popup* popup = Popup::create();
        if (popup != nullptr) {
            scene->addChild(popup);
            step(0.5);
            takeEvents();
            sound.calls.clear();
        }
        return popup;
    }

    static Widget* find(Widget* root, const std::string& name)
    {
        return engine::ui::UIHelper::seekWidgetByName(root, name.c_str());
    }

    // The row of a day, counted from the top.
    static Widget* row(DayRewardPopup* popup, int day)
    {
        // Days are 1-based and list items 0-based, so day 1 is item 0 and day 7 is item 6.
        return popup->list()->getItem(static_cast<unsigned int>(day - 1));
    }

    static engine::ui::Button* claimButton(DayRewardPopup* popup, int day)
    {
        return dynamic_cast<engine::ui::Button*>(find(row(popup, day), "Button_lq"));
    }

    // What the row's button shows: taken (dim, the taken picture), claimable (bright) or locked
    // (dim, its own picture).
    static Shown shownAs(DayRewardPopup* popup, int day)
    {
        // A bright button means claimable whatever its mark shows. Only a dim button is told apart
        // by the texture file of its "lq" child.
        engine::ui::Button* button = claimButton(popup, day);
        auto* mark = dynamic_cast<engine::ui::ImageView*>(find(button, "lq"));
        if (button->isBright()) {
            return Shown::Claimable;
        }
        return std::string(mark->getTextureFile()) == kTaken ? Shown::Taken : Shown::Locked;
    }

    static std::vector<Shown> rows(DayRewardPopup* popup)
    {
        std::vector<Shown> shown;
        // Reads one state per list item, so the vector's length is the popup's number of days.
        for (int day = 1; day <= static_cast<int>(popup->list()->getItems()->count()); ++day) {
            shown.push_back(shownAs(popup, day));
        }
        return shown;
    }

    // Calls the popup's touch handler directly with a touch-ended on the day's button, as a
    // finished tap would, without sending real touches.
    static void press(DayRewardPopup* popup, int day)
    {
        popup->touchGetRewardEvent(claimButton(popup, day), engine::ui::TOUCH_EVENT_ENDED);
    }

    // The claims sent so far, as (kind, id).
    std::vector<std::pair<int, int>> claims()
    {
        std::vector<std::pair<int, int>> sent;
        // Keeps only the frames that decode as CSGetReward, in the order they were sent, so
        // duplicates show as repeated pairs.
        for (const testing_support::SentFrame& frame : requests().frames()) {
            if (const auto* claim = frame.as<CSGetReward>()) {
                sent.emplace_back(claim->m_sKind, claim->m_sId);
            }
        }
        return sent;
    }

    // Places are 1-based; the tests use places 1 to 4.
    static Widget* holder(DayRewardPopup* popup, int day, int place)
    {
        return find(row(popup, day), "layer_i_" + std::to_string(place));
    }

    // The one card a holder carries, or null.
    template <typename Card>
    static Card* card(DayRewardPopup* popup, int day, int place)
    {
        // Gives null when the holder is empty, holds more than one child, or holds a card of
        // another type.
        Widget* box = holder(popup, day, place);
        return box->getChildrenCount() == 1 ? dynamic_cast<Card*>(static_cast<engine::CCNode*>(
                                                  box->getChildren()->objectAtIndex(0)))
                                            : nullptr;
    }

    // Sets the signed-in day count and the latest signable day on the fixture's player before a
    // popup is shown.
    void signIn(int signed_, int signable)
    {
        player().m_nSignInDays = signed_;
        player().m_nSignInAvailableDays = signable;
    }
};

// Short names, so the expected rows in the case tables fit on one line.
constexpr Shown T = Shown::Taken, C = Shown::Claimable, L = Shown::Locked;

TEST_F(DayRewardPopupTest, SignInRowsShowTheDaysBeforeTheSignableOneAsTaken)
{
    struct Case {
        const char* name;
        int signed_, signable;
        std::vector<Shown> rows;
    };
    // Days up to the signed count, and any skipped days before the signable one, show as taken.
    // The signable day is claimable only while it is past the signed count. For 1 and 3, days 1
    // and 2 are taken, day 3 is claimable and days 4 to 7 are locked.
    const Case cases[] = {
        {"the fifth day waits", 4, 5, {T, T, T, T, C, L, L}},
        {"all signed", 3, 3, {T, T, T, L, L, L, L}},
        {"days skipped still show as taken", 1, 3, {T, T, C, L, L, L, L}},
        {"nothing signable", 0, 0, {L, L, L, L, L, L, L}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        signIn(c.signed_, c.signable);
        UI_SignInReward* popup = shown<UI_SignInReward>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(rows(popup), c.rows);
        // Removed at the end of each case, so the next case opens a fresh popup built from its own
        // sign-in numbers.
        popup->removeFromParent();
    }
}

TEST_F(DayRewardPopupTest, EachRowShowsItsDayUnderItsOwnPopupsTitle)
{
    signIn(4, 5);
    UI_SignInReward* signIn = shown<UI_SignInReward>();
    ASSERT_NE(signIn, nullptr);
    // The two popups share one layout. The sign-in one shows title_2, hides title_1 and hides each
    // row's title_22, and numbers its days in Label_qddl.
    EXPECT_FALSE(find(signIn->getRootWidget(), "title_1")->isVisible());
    EXPECT_TRUE(find(signIn->getRootWidget(), "title_2")->isVisible());
    for (int day = 1; day <= 7; ++day) {
        EXPECT_FALSE(find(row(signIn, day), "title_22")->isVisible());
        auto* label = dynamic_cast<engine::ui::LabelAtlas*>(find(row(signIn, day), "Label_qddl"));
        EXPECT_EQ(std::string(label->getStringValue()), std::to_string(day));
    }
    // Saves the drawn frame and checks that some pixels were actually drawn, not only that the
    // widget tree looks right.
    testing_support::OffscreenGL::shared()->saveFrame("sign_in_reward");
    EXPECT_TRUE(screentest::drewSomething());
    signIn->removeFromParent();

    UI_OpenReward* open = shown<UI_OpenReward>();
    ASSERT_NE(open, nullptr);
    // The open-server popup does the reverse: title_1, with its day number in Label_lxdl.
    EXPECT_FALSE(find(open->getRootWidget(), "title_2")->isVisible());
    EXPECT_TRUE(find(open->getRootWidget(), "title_1")->isVisible());
    EXPECT_FALSE(find(row(open, 3), "title_11")->isVisible());
    auto* label = dynamic_cast<engine::ui::LabelAtlas*>(find(row(open, 3), "Label_lxdl"));
    EXPECT_EQ(std::string(label->getStringValue()), "3");
}

TEST_F(DayRewardPopupTest, ASignInClaimGoesOnceUnderTheWaitingIndicatorAndItsAnswerRebuilds)
{
    signIn(4, 5);
    UI_SignInReward* popup = shown<UI_SignInReward>();
    ASSERT_NE(popup, nullptr);
    // With 4 signed and 5 signable, day 6 is locked and day 3 is taken, so neither press may send
    // anything.
    press(popup, 6);
    press(popup, 3);
    EXPECT_TRUE(claims().empty()) << "locked and taken days send nothing";

    // The second press on day 5 lands while the first claim is still waiting, so only one claim
    // goes out.
    press(popup, 5);
    press(popup, 5);
    EXPECT_EQ(claims(),
              (std::vector<std::pair<int, int>>{{CSGetReward::REWARD_CONTINUOUS_SIGN_IN, 5}}));
    // Pins the exact encoded body of the last frame sent.
    EXPECT_EQ(requests().frames().back().body, std::string("\x03\x00\x05\x00", 4));
    const std::vector<std::vector<int>> sent = takeEvents();
    // The claim also posts the waiting indicator event with arguments 1 and 0, and plays the click
    // sound once.
    EXPECT_NE(std::find(sent.begin(), sent.end(), std::vector<int>{EVENT_WAITING, 1, 0}),
              sent.end());
    EXPECT_EQ(sound.calls, std::vector<std::string>{"effect sound/btnclick.wav"});

    // The server's answer arrives as a player-info change with the sign-in bit set and the signed
    // count raised to 5. It must open the sign-in reward box and repaint day 5 as taken.
    SCPlayerInfoChange change;
    change.m_nChangeBits = PLAYER_CHANGE_SIGN_IN;
    change.m_PlayerInfo = player();
    change.m_PlayerInfo.m_nSignInDays = 5;
    receive(change);
    const std::vector<std::vector<int>> after = takeEvents();
    EXPECT_NE(std::find(after.begin(), after.end(),
                        std::vector<int>{EVENT_SHOW_REWARD_BOX, MSGBOX_SIGN_IN, 0}),
              after.end());
    EXPECT_EQ(rows(popup), (std::vector<Shown>{T, T, T, T, T, L, L}));
}

TEST_F(DayRewardPopupTest, AClaimWithoutAnAnswerLetsTheNextOneGoOnceTheWaitEnds)
{
    signIn(4, 5);
    UI_SignInReward* popup = shown<UI_SignInReward>();
    ASSERT_NE(popup, nullptr);
    press(popup, 5);
    // Three seconds in, the wait still blocks a second claim. By ten seconds in total it has
    // ended, so the same day can be claimed again.
    passSeconds(3);
    press(popup, 5);
    EXPECT_EQ(claims().size(), 1u) << "still waiting";
    passSeconds(7);
    press(popup, 5);
    EXPECT_EQ(claims().size(), 2u) << "the answer was lost";
}

TEST_F(DayRewardPopupTest, OpenServerDaysReachedAndNotTakenCanAllBeClaimed)
{
    // Progress 4 with days 2 and 6 already taken: days 1, 3 and 4 are reached and untaken, so
    // claimable. Day 6 shows taken even though it lies past the progress.
    player().m_nOpenServerRewardProgress = 4;
    playerData()->setOpenReward(2);
    playerData()->setOpenReward(6);
    UI_OpenReward* popup = shown<UI_OpenReward>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(rows(popup), (std::vector<Shown>{C, T, C, C, L, T, L}));

    // Only one claim may be out at a time, so the press on day 4 is dropped while the claim for
    // day 3 is waiting.
    press(popup, 3);
    press(popup, 4);
    EXPECT_EQ(claims(), (std::vector<std::pair<int, int>>{{CSGetReward::REWARD_OPEN_SERVER, 3}}))
        << "one claim out at a time";
    SCGetRewardResult taken;
    taken.m_sKind = CSGetReward::REWARD_OPEN_SERVER;
    taken.m_sId = 3;
    // A result of 1 for day 3 opens the reward box for id 3, repaints only that row as taken and
    // frees the popup for the next claim.
    taken.m_sResult = 1;
    receive(taken);
    const std::vector<std::vector<int>> after = takeEvents();
    EXPECT_NE(std::find(after.begin(), after.end(),
                        std::vector<int>{EVENT_SHOW_REWARD_BOX, MSGBOX_OPEN_REWARD, 3}),
              after.end());
    EXPECT_EQ(rows(popup), (std::vector<Shown>{C, T, T, C, L, T, L}));
    press(popup, 4);
    EXPECT_EQ(claims().back(), std::make_pair(int{CSGetReward::REWARD_OPEN_SERVER}, 4));
}

TEST_F(DayRewardPopupTest, TheBackButtonClosesTheOverlay)
{
    UI_SignInReward* popup = shown<UI_SignInReward>();
    ASSERT_NE(popup, nullptr);
    // The back button posts a show-popup-panel event with -1 and plays the back sound, and nothing
    // else.
    popup->touchEvent(find(popup->getRootWidget(), "button_back"), engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(takeEvents(), (std::vector<std::vector<int>>{{EVENT_SHOW_POPUP_PANEL, -1, 0}}));
    EXPECT_EQ(sound.calls, std::vector<std::string>{"effect sound/btnback.wav"});
}

TEST_F(DayRewardPopupTest, ARowCarriesACardPerRewardAndNoneWhereTheKindIsNegative)
{
    // Signing in at day 1 leaves day 2 locked, which does not stop its cards from showing.
    signIn(0, 1);
    UI_SignInReward* popup = shown<UI_SignInReward>();
    ASSERT_NE(popup, nullptr);
    auto* hero = card<UIHeroListCard>(popup, 2, 1);
    ASSERT_NE(hero, nullptr);
    auto* item = card<UITreasureCard>(popup, 2, 2);
    ASSERT_NE(item, nullptr);
    // The item card carries the fixture's item id, its count of 2, and a visible name label below
    // it.
    EXPECT_EQ(item->getTreasureId(), kItem);
    auto* count = dynamic_cast<engine::ui::LabelAtlas*>(find(item, "word_num_3"));
    EXPECT_EQ(std::string(count->getStringValue()), "2");
    EXPECT_TRUE(find(item, "itme_name")->isVisible()) << "names show below the cards";
    auto* gold = card<UITreasureCard>(popup, 2, 3);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(
        std::string(
            dynamic_cast<engine::ui::LabelAtlas*>(find(gold, "word_num_3"))->getStringValue()),
        "200");
    // The gold amount gets a treasure card whose count and name come from the amount kind.
    EXPECT_EQ(std::string(gold->getCardName()), "金币");
    for (int place = 1; place <= 4; ++place) {
        // Day 6's rewards make no cards, so all four holders stay empty.
        EXPECT_EQ(holder(popup, 6, place)->getChildrenCount(), 0u) << "day 6 gives nothing";
    }
}

// A hero's card, larger than an item's, stands wholly inside the list, which would cut it.
TEST_F(DayRewardPopupTest, AHerosCardInTheFirstPlaceShowsWhole)
{
    signIn(0, 1);
    UI_SignInReward* popup = shown<UI_SignInReward>();
    ASSERT_NE(popup, nullptr);
    auto* hero = card<UIHeroListCard>(popup, 2, 1);
    ASSERT_NE(hero, nullptr);
    // Compares the card's drawn box, children included, with the list's box on screen.
    const engine::CCRect shown = testing_support::DrawnTreeBoxOnScreen(hero);
    const engine::CCRect list = testing_support::WidgetBoxOnScreen(popup->list());
    EXPECT_TRUE(testing_support::Within(shown, list))
        << "the card at " << testing_support::BoxText(shown) << ", the list at "
        << testing_support::BoxText(list);
}

// Seven days are longer than the list: the finger brings the last one, with its cards' names,
// into view in both popups.
TEST_F(DayRewardPopupTest, AFingerScrollsEachListToItsLastDay)
{
    signIn(0, 1);
    // Runs the same check on both popups. It removes each popup at its end, so the second check
    // starts from a fresh one.
    const auto reachesTheLastDay = [this](DayRewardPopup* popup) {
        ASSERT_NE(popup, nullptr);
        // Looks the last row up again on each call rather than keeping the pointer, because the
        // drag may replace the rows.
        const auto last = [popup] {
            return row(popup, static_cast<int>(popup->list()->getItems()->count()));
        };
        const engine::CCRect list = testing_support::WidgetBoxOnScreen(popup->list());
        EXPECT_FALSE(testing_support::Within(testing_support::DrawnTreeBoxOnScreen(last()), list))
            << "the last day starts out of view";
        // Entering again builds the rows anew.
        dragToTheFoot(popup, popup->list());
        const engine::CCRect shownAt = testing_support::DrawnTreeBoxOnScreen(last());
        EXPECT_TRUE(testing_support::Within(shownAt, list))
            << "the last day at " << testing_support::BoxText(shownAt) << ", the list at "
            << testing_support::BoxText(list);
        popup->removeFromParent();
    };
    {
        SCOPED_TRACE("sign-in");
        reachesTheLastDay(shown<UI_SignInReward>());
    }
    {
        SCOPED_TRACE("open-server");
        reachesTheLastDay(shown<UI_OpenReward>());
    }
}

TEST_F(DayRewardPopupTest, OpenServerCardsNameTheirRewardsInDarkBlueAtTwenty)
{
    UI_OpenReward* popup = shown<UI_OpenReward>();
    ASSERT_NE(popup, nullptr);
    // Places 2 to 4 of day 1 hold item cards. Each card's name label must be tinted (0, 30, 60)
    // and sized 20 high.
    for (int place : {2, 3, 4}) {
        SCOPED_TRACE(place);
        auto* item = card<UITreasureCard>(popup, 1, place);
        ASSERT_NE(item, nullptr);
        Widget* name = find(item, "itme_name");
        const engine::ccColor3B colour = name->getColor();
        EXPECT_EQ(std::vector<int>({colour.r, colour.g, colour.b}), std::vector<int>({0, 30, 60}));
        EXPECT_FLOAT_EQ(name->getCustomSize().height, 20);
    }
}

TEST_F(DayRewardPopupTest, EachKindHasItsCard)
{
    struct Case {
        const char* name;
        int kind, a, b;
        const char* picture;  // amount cards: their icon
        int frame;            // amount cards: their frame's quality
        const char* count;
        const char* named;
    };
    // Each amount kind gets a treasure card with its own icon, frame quality, count and name. Gems
    // use frame 4 while the other gems kind uses frame 3.
    const Case cases[] = {
        {"gold", eRes_Gold, 500, 0, "item/item_gold_01.png", 3, "500", "金币"},
        {"energy", eRes_Energy, 20, 0, "item/item_tili.png", 3, "20", "体力"},
        {"gems", eRes_Gem, 30, 0, "item/item_diamond.png", 4, "30", "钻石"},
        {"other gems", eRes_GemAlt, 30, 0, "item/item_diamond.png", 3, "30", "钻石"},
        {"moonlight", eRes_Moonlight, 40, 0, "item/item_moon.png", 3, "40", "月光"},
        {"part points", eRes_PartPoint, 50, 0, "item/ui_hj.png", 3, "50", "魂晶"},
        {"experience", eRes_Exp, 60, 0, "item/item_exp.png", 3, "60", "经验"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds each card directly with a default style, outside any popup.
        Widget* made = CreateRewardCard(c.kind, c.a, c.b, RewardCardStyle());
        auto* card = dynamic_cast<UITreasureCard*>(made);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(
            std::string(
                dynamic_cast<engine::ui::ImageView*>(find(card, "item_icon"))->getTextureFile()),
            c.picture);
        EXPECT_EQ(std::string(
                      dynamic_cast<engine::ui::ImageView*>(find(card, "item_b"))->getTextureFile()),
                  "ui_all/ui_item_" + std::to_string(c.frame) + ".png");
        EXPECT_EQ(
            std::string(
                dynamic_cast<engine::ui::LabelAtlas*>(find(card, "word_num_3"))->getStringValue()),
            c.count);
        EXPECT_EQ(std::string(card->getCardName()), c.named);
    }
    // Heroes, hero parts and items each get their own card type.
    EXPECT_NE(dynamic_cast<UIHeroListCard*>(CreateRewardCard(eRes_Hero, kHero, 1, {})), nullptr);
    EXPECT_NE(dynamic_cast<UI_HeroPartCard*>(CreateRewardCard(eRes_HeroPart, kPart, 1, {})),
              nullptr);
    EXPECT_NE(dynamic_cast<UITreasureCard*>(CreateRewardCard(eRes_Item, kItem, 3, {})), nullptr);
    // An unknown hero, part or treasure id, and kinds 9 and 12, give null instead of a card.
    for (const auto& none : std::vector<std::vector<int>>{{eRes_Hero, rewardhubtest::kMissingHero},
                                                          {eRes_HeroPart, 999},
                                                          {eRes_Treasure, 999},
                                                          {9, 100},
                                                          {12, 100}}) {
        EXPECT_EQ(CreateRewardCard(none[0], none[1], 1, {}), nullptr)
            << "kind " << none[0] << " id " << none[1];
    }
}

}  // namespace
