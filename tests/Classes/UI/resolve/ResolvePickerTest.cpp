/*
 * Tests the hero decomposition picker, UI_HeroResolveList, through ResolveFixture. Each test
 * builds a Player, seeds the shared choice with choose() and shows the screen with shown(). It
 * then taps cards or calls the button handlers directly. It checks the results through the static
 * choice read by chosen(), the card badges, marks and disabled state, the label texts, the
 * delivered events and the recorded sounds. The choice lives in UI_HeroResolveList::s_vSrcHeroes,
 * outlives each screen and is reset by the fixture. At most six heroes can be chosen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Classes/UI/hero/HeroCardGrid.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "tests/Classes/UI/resolve/ResolveTestSupport.h"

namespace {

using namespace resolvetest;

class ResolvePickerTest : public ResolveFixture {
protected:
    // Heroes 1 to 4 free, 5 seated in a team, 6 in a destiny chain.
    static Player SixHeroes()
    {
        Player player;
        for (int serial = 1; serial <= 6; ++serial) {
            player.hero(serial, kQ1a);
        }
        // Each builder call returns the same Player by reference, so the chain ends in one copy
        // returned by value.
        return player.seat(0, 5).chain(3, 6);
    }
};

TEST_F(ResolvePickerTest, ChosenHeroesAreNumberedAndBoundHeroesCannotBeChosen)
{
    Player player;
    // Heroes 1 and 3 are free, 2 sits in team slot 0 and 4 sits in destiny cell 5.
    player.hero(1, kQ1a).hero(2, kQ1b).hero(3, kQ2a).hero(4, kQ2b).seat(0, 2).chain(5, 4);
    // Badge numbers follow the order of the choice, not the serials: hero 3 is first and hero 1
    // second.
    choose({3, 1});
    UI_HeroResolveList* screen = shown<UI_HeroResolveList>(player);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(badgeOf(screen, 3), 1);
    EXPECT_EQ(badgeOf(screen, 1), 2);
    EXPECT_EQ(badgeOf(screen, 2), 0);
    EXPECT_TRUE(screen->getCard(HeroGuid(1, 2))->isDisabled());
    EXPECT_EQ(markOf(screen, 2), "ui_all/ui_equip.png");
    EXPECT_TRUE(screen->getCard(HeroGuid(1, 4))->isDisabled());
    EXPECT_EQ(markOf(screen, 4), "ui_all/ui_word_ljz.png");
    EXPECT_FALSE(screen->getCard(HeroGuid(1, 1))->isDisabled());
    // The label reads the number chosen over the limit of six.
    EXPECT_EQ(text(screen->getRootWidget(), "word_exp"), "2/6");

    // The chain hero's disabled card takes no tap; the team member's neither.
    tap(screen, 4);
    tap(screen, 2);
    EXPECT_EQ(chosen(), (std::vector<int>{3, 1}));
    // No box appears, unlike an enabled chain card, because a disabled card ignores the tap
    // entirely.
    EXPECT_TRUE(delivered(EVENT_SHOW_MSGBOX).empty());
}

TEST_F(ResolvePickerTest, SixChosenCloseEveryOtherCardUntilOneIsTakenBack)
{
    Player player;
    for (int serial = 1; serial <= 8; ++serial) {
        // All eight heroes share one quality, so only the tap order decides the choice.
        player.hero(serial, kQ2a);
    }
    UI_HeroResolveList* screen = shown<UI_HeroResolveList>(player);
    ASSERT_NE(screen, nullptr);
    for (int serial = 1; serial <= 6; ++serial) {
        tap(screen, serial);
    }
    EXPECT_EQ(chosen(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // With six chosen, each unchosen card is closed.
    EXPECT_TRUE(screen->getCard(HeroGuid(1, 7))->isDisabled());
    EXPECT_TRUE(screen->getCard(HeroGuid(1, 8))->isDisabled());
    tap(screen, 7);
    EXPECT_EQ(chosen(), (std::vector<int>{1, 2, 3, 4, 5, 6})) << "a seventh tap changes nothing";
    EXPECT_EQ(text(screen->getRootWidget(), "word_exp"), "6/6");

    // Taking the first back moves the others up and opens the cards again.
    tap(screen, 1);
    EXPECT_EQ(chosen(), (std::vector<int>{2, 3, 4, 5, 6}));
    // Badges renumber after a removal: hero 2 goes from 2 to 1 and hero 6 from 6 to 5.
    EXPECT_EQ(badgeOf(screen, 2), 1);
    EXPECT_EQ(badgeOf(screen, 6), 5);
    EXPECT_EQ(badgeOf(screen, 1), 0);
    EXPECT_FALSE(screen->getCard(HeroGuid(1, 7))->isDisabled());
    EXPECT_EQ(text(screen->getRootWidget(), "word_exp"), "5/6");
}

TEST_F(ResolvePickerTest, AChainHeroAmongSixChosenSaysSoAndStaysChosen)
{
    Player player = SixHeroes();
    player.hero(7, kQ1a).hero(8, kQ1a);
    // choose() writes the static directly, so the chain hero 6 is chosen without passing the tap
    // rules.
    choose({6, 1, 2, 3, 4, 7});
    UI_HeroResolveList* screen = shown<UI_HeroResolveList>(player);
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->getCard(HeroGuid(1, 6))->isDisabled()) << "chosen, with six chosen";
    // Tapping a chosen chain hero shows the box instead of removing the hero from the choice.
    tap(screen, 6);
    const std::vector<EventDefine> boxes = delivered(EVENT_SHOW_MSGBOX);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strParam, "On a destiny chain");
    EXPECT_EQ(chosen(), (std::vector<int>{6, 1, 2, 3, 4, 7}));
}

TEST_F(ResolvePickerTest, TheSpecialHeroesAreNeverListed)
{
    Player player;
    // The two kUnlisted rows should get no card, while kListedAfter and kNeverChosen should be
    // listed.
    player.hero(1, kUnlistedFirst).hero(2, kUnlistedLast).hero(3, kListedAfter).hero(4, kQ1a);
    player.hero(5, kNeverChosen);
    UI_HeroResolveList* screen = shown<UI_HeroResolveList>(player);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getCard(HeroGuid(1, 1)), nullptr);
    EXPECT_EQ(screen->getCard(HeroGuid(1, 2)), nullptr);
    EXPECT_NE(screen->getCard(HeroGuid(1, 3)), nullptr);
    EXPECT_NE(screen->getCard(HeroGuid(1, 5)), nullptr);
    // Heroes 3, 4 and 5 remain, all in the grid at once.
    EXPECT_EQ(screen->getHeroGrid()->getChildrenCount(), 3u) << "every card at once";
    // All five owned heroes count, listed or not, against the 100 bag places set in SetUp.
    EXPECT_EQ(text(screen->getRootWidget(), "word_nom"), "5/100") << "the owned heroes count";
}

TEST_F(ResolvePickerTest, OneTouchTakesTheSixWeakestFreeHeroesInPlaceOfTheChoice)
{
    Player player;
    // Serials 1 to 8 get qualities 1, 1, 2, 2, 3, 3, 3, 4 in that order.
    const HeroRow rows[] = {kQ1a, kQ1b, kQ2a, kQ2b, kQ3a, kQ3b, kQ3c, kQ4};
    int serial = 1;
    for (const HeroRow& row : rows) {
        player.hero(serial++, row);
    }
    // 9 in a team, 10 in a chain, 11 of an id the choice leaves alone: all of quality 1.
    player.hero(9, kQ1a).seat(0, 9).hero(10, kQ1a).chain(2, 10).hero(11, kNeverChosen);
    // The earlier choice of hero 8 must be replaced, not extended.
    choose({8});
    UI_HeroResolveList* screen = shown<UI_HeroResolveList>(player);
    ASSERT_NE(screen, nullptr);
    // A null sender is enough here, and the touch's beginning leaves the choice untouched.
    screen->buttonEvent(nullptr, engine::ui::TOUCH_EVENT_BEGAN);
    EXPECT_EQ(chosen(), std::vector<int>{8}) << "the choice is made when the touch ends";
    screen->buttonEvent(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    const std::vector<int> taken = chosen();
    ASSERT_EQ(taken.size(), 6u);
    // Qualities 1, 1, 2, 2 and two of the three of quality 3: the order among equals is open.
    EXPECT_EQ(std::set<int>(taken.begin(), taken.begin() + 2), (std::set<int>{1, 2}));
    EXPECT_EQ(std::set<int>(taken.begin() + 2, taken.begin() + 4), (std::set<int>{3, 4}));
    const std::set<int> threes(taken.begin() + 4, taken.end());
    EXPECT_EQ(threes.size(), 2u);
    for (int three : threes) {
        EXPECT_TRUE(three >= 5 && three <= 7) << three;
    }
    // The last hero taken wears badge 6, matching its place in the choice.
    EXPECT_EQ(badgeOf(screen, chosen()[5]), 6);
    EXPECT_EQ(text(screen->getRootWidget(), "word_exp"), "6/6");
    EXPECT_EQ(sound.calls.back(), "effect sound/btnclick.wav");
}

TEST_F(ResolvePickerTest, TheCountTurnsRedWhenTheHeroPlacesAreFull)
{
    Player player;
    for (int serial = 1; serial <= 20; ++serial) {
        player.hero(serial, kQ1a);
    }
    struct Case {
        const char* name;
        short places;
        const char* count;
        bool red;
    };
    // With 20 heroes, 20 places make the count full and red, while 21 places leave one free and
    // keep it white.
    const Case cases[] = {{"full", 20, "20/20", true}, {"one place left", 21, "20/21", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bag size is set before the screen is created, since the count is read when it is
        // shown.
        playerRecord().m_sHeroBagPlaces = c.places;
        UI_HeroResolveList* screen = shown<UI_HeroResolveList>(player);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(text(screen->getRootWidget(), "word_nom"), c.count);
        const engine::ccColor3B colour =
            dynamic_cast<engine::ui::LabelAtlas*>(screen->getWidgetByName("word_nom"))->getColor();
        EXPECT_EQ(colour.r == 255 && colour.g == 0 && colour.b == 0, c.red);
        EXPECT_EQ(colour.r == 255 && colour.g == 255 && colour.b == 255, !c.red);
        // Each case's screen is removed so the next case starts from its own screen alone.
        screen->removeFromParent();
    }
}

TEST_F(ResolvePickerTest, BackActsWhenTheTouchBeginsAndTheBarsButtonsClearOrClose)
{
    Player player = SixHeroes();
    choose({1, 2});
    UI_HeroResolveList* screen = shown<UI_HeroResolveList>(player);
    ASSERT_NE(screen, nullptr);
    // A touch's end on back does nothing; only its beginning pops the panel.
    screen->buttonBackTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_TRUE(delivered(EVENT_POP_PANEL).empty()) << "the back button acts at touch began";
    screen->buttonBackTouched(nullptr, engine::ui::TOUCH_EVENT_BEGAN);
    EXPECT_EQ(delivered(EVENT_POP_PANEL).size(), 1u);
    // After back, the "Slider" widget is hidden.
    EXPECT_FALSE(visible(screen->getRootWidget(), "Slider"));
    EXPECT_EQ(sound.calls.back(), "effect sound/btnback.wav");

    // Clearing the recorded events lets the following delivered() checks see only what happens
    // next.
    events.events.clear();
    screen->buttonCleanupTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_TRUE(chosen().empty());
    EXPECT_EQ(badgeOf(screen, 1), 0);
    EXPECT_EQ(text(screen->getRootWidget(), "word_exp"), "0/6");
    EXPECT_EQ(sound.calls.back(), "effect sound/quxiao.wav");
    EXPECT_TRUE(delivered(EVENT_POP_PANEL).empty());

    tap(screen, 3);
    // Confirm pops the picker but keeps the choice, so the decomposition screen can read it.
    screen->buttonConfirmTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(delivered(EVENT_POP_PANEL).size(), 1u);
    EXPECT_EQ(chosen(), std::vector<int>{3}) << "the choice stays for the decomposition";
}

TEST_F(ResolvePickerTest, TheSortButtonCyclesAndKeepsTheMarks)
{
    Player player = SixHeroes();
    choose({2});
    UI_HeroResolveList* screen = shown<UI_HeroResolveList>(player);
    ASSERT_NE(screen, nullptr);
    // Starting from PROPERTY_LEVEL, set by resetStatics, each press advances the flag through this
    // cycle, skipping 5 and wrapping to 0.
    const std::vector<int> cycle = {1, 2, 3, 4, 6, 0};
    for (int property : cycle) {
        SCOPED_TRACE(property);
        screen->buttonChangeProperty(nullptr, engine::ui::TOUCH_EVENT_ENDED);
        EXPECT_EQ(UI_HeroResolveList::s_dChangePropertyFlag, property);
        // After every re-sort hero 2 keeps badge 1, and the seated hero 5 stays closed.
        EXPECT_EQ(badgeOf(screen, 2), 1);
        EXPECT_TRUE(screen->getCard(HeroGuid(1, 5))->isDisabled());
    }
}

TEST_F(ResolvePickerTest, HeroesNoLongerOwnedLeaveTheChoice)
{
    Player player = SixHeroes();
    // SixHeroes owns only serials 1 to 6, so 9 and 8 drop out when the screen shows, and 2 and 3
    // keep their order.
    choose({9, 2, 8, 3});
    UI_HeroResolveList* screen = shown<UI_HeroResolveList>(player);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(chosen(), (std::vector<int>{2, 3}));
    EXPECT_EQ(badgeOf(screen, 3), 2);
}

TEST_F(ResolvePickerTest, SnapshotOfTheDecompositionPicker)
{
    Player player = SixHeroes();
    // Heroes 7 and 8 add other qualities and levels, so the snapshot shows a varied grid.
    player.hero(7, kQ2a, 12).hero(8, kQ3a, 30);
    choose({1, 7});
    UI_HeroResolveList* screen = shown<UI_HeroResolveList>(player);
    ASSERT_NE(screen, nullptr);
    // One second of scene time lets the screen's animations settle before the frame is saved.
    step(1.0);
    testing_support::OffscreenGL::shared()->saveFrame("hero_resolve_list");
    EXPECT_TRUE(screentest::drewSomething());
}

}  // namespace
