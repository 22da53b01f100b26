// The lottery tab's page: its free offers on the server clock, and the checks before a draw.
#include "tests/Classes/UI/lottery/LotteryTestSupport.h"

#include <limits>

#include "Public/Packets/TownPackets.h"
#include "tests/support/OffscreenGL.h"

namespace {

using namespace lotterytest;
using engine::ui::Widget;

// 2024-03-05 10:00:00 UTC.
const int kLastGoldDraw = 1709632800;
// 2024-04-05 10:20:00 UTC: the same day of another month.
const int kMonthLater = 1712312400;

// Fixture whose helpers read and tap the lottery page's widgets by their layout names, while
// draws() and countOf() read back what the page has sent and fired so far.
class LotteryScreenTest : public LotteryFixture {
protected:
    UI_Lottery* lottery()
    {
        // Hosts a new page in a touch group and runs one 0.05-second frame before the test reads
        // it; when create fails it returns null without stepping, so each test asserts on the
        // result first.
        UI_Lottery* screen = show(UI_Lottery::create());
        if (screen != nullptr) {
            step(0.05);
        }
        return screen;
    }

    static std::string text(UI_Lottery* screen, const char* name)
    {
        auto* label = dynamic_cast<engine::ui::Label*>(find(screen->getRootWidget(), name));
        // A missing widget, or one that is not a Label, yields "<no label>", which fails the
        // comparison instead of crashing.
        return label != nullptr ? label->getStringValue() : "<no label>";
    }

    static bool visible(UI_Lottery* screen, const char* name)
    {
        Widget* widget = find(screen->getRootWidget(), name);
        return widget != nullptr && widget->isVisible();
    }

    static bool redPoint(UI_Lottery* screen, const char* button)
    {
        // The button is dereferenced unchecked, so its name must be in the layout; only the red
        // point child may be absent, which reads as false.
        Widget* point = find(screen->getRootWidget(), button)->getChildByName("__red_point__");
        return point != nullptr && point->isVisible();
    }

    static void tap(UI_Lottery* screen, const char* button)
    {
        // Fires the release handler directly, as a touch ending on the button would, with no
        // hit-testing.
        find(screen->getRootWidget(), button)->releaseUpEvent();
    }

    // The draws asked for so far: (currency, count) of each.
    std::vector<std::pair<int, int>> draws()
    {
        std::vector<std::pair<int, int>> asked;
        // The recorded requests keep growing through a test, so a test that loops over cases
        // slices off what was sent before each case.
        for (const auto& ask : requests().decoded<CSAskLottery>(CSAskLottery::PACKET_ID)) {
            asked.emplace_back(ask->m_nCurrency, ask->m_nDraws);
        }
        return asked;
    }

    int countOf(int index) { return static_cast<int>(delivered(index).size()); }
};

// Three of five free gold draws used at 10:00 on 5 March, ten minutes between two.
TEST_F(LotteryScreenTest, TheFreeGoldDrawFollowsTheServerClockAndTheDate)
{
    // The friend-lottery fields feed the widgets named silver, which these tests call the gold
    // draw; 3 used leaves 2 of the day's 5.
    player().m_nLastFreeFriendLotteryTime = kLastGoldDraw;
    player().m_nFreeFriendLotteryCount = 3;
    player().m_nLastFreeGemLotteryTime = kMonthLater;
    setServerTime(kLastGoldDraw);
    UI_Lottery* screen = lottery();
    ASSERT_NE(screen, nullptr);
    struct Case {
        const char* name;
        int now;
        const char* tips;
        bool free;
    };
    // The cooldown is 600 seconds and the draw turns free only strictly after it: at +600 the
    // countdown reads zero yet stays paid, and at +601 it is free. A later calendar day resets the
    // used count, so the whole limit of 5 shows.
    const std::vector<Case> cases = {
        {"a second before the cooldown ends", kLastGoldDraw + 599, "Free in 00:00:01", false},
        {"when it ends the draw is not yet free", kLastGoldDraw + 600, "Free in 00:00:00", false},
        {"a second later it is", kLastGoldDraw + 601, "Free 2/5", true},
        {"the same day of the next month counts afresh", kMonthLater, "Free 5/5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setServerTime(c.now);
        // Called by hand so that each case reads the clock just set instead of waiting for the
        // page's own timer.
        screen->updateFreeOffers(0);
        EXPECT_EQ(text(screen, "Label_silver_tips"), c.tips);
        EXPECT_EQ(screen->goldFree(), c.free);
        EXPECT_EQ(visible(screen, "layer_silver_free"), c.free);
        EXPECT_EQ(visible(screen, "layer_silver_cost"), !c.free);
        EXPECT_EQ(redPoint(screen, "button_silver_one"), c.free);
    }
    // The single and ten-draw prices stay 1 and 10 whichever state the free offer is in.
    EXPECT_EQ(text(screen, "Label_silver_cost_1"), "1");
    EXPECT_EQ(text(screen, "Label_silver_cost_10"), "10");
}

TEST_F(LotteryScreenTest, TheOffersRefreshEverySecondOnTheirOwn)
{
    player().m_nLastFreeFriendLotteryTime = kLastGoldDraw;
    player().m_nFreeFriendLotteryCount = 1;
    player().m_nLastFreeGemLotteryTime = kLastGoldDraw;
    // 598 seconds into the 600-second cooldown, so two seconds are left.
    setServerTime(kLastGoldDraw + 598);
    UI_Lottery* screen = lottery();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(text(screen, "Label_silver_tips"), "Free in 00:00:02");
    // The server clock moves on to +601, and a frame over a second long lets the page's own
    // per-second refresh run with no updateFreeOffers call; 1 used of 5 leaves 4.
    passSeconds(3);
    step(1.1);
    EXPECT_EQ(text(screen, "Label_silver_tips"), "Free 4/5");
    EXPECT_TRUE(redPoint(screen, "button_silver_one"));
}

TEST_F(LotteryScreenTest, AllFreeDrawsUsedShowNoneLeftEvenWhenTheServerCountsMore)
{
    // The maximum is lowered below the server's count of 3, and TearDown restores the saved one.
    // Remaining shows as 0, not 2 - 3 = -1.
    config().m_nMaxFreeGoldLotteryOneDay = 2;
    player().m_nLastFreeFriendLotteryTime = kLastGoldDraw;
    player().m_nFreeFriendLotteryCount = 3;
    setServerTime(kLastGoldDraw + 3600);
    UI_Lottery* screen = lottery();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(text(screen, "Label_silver_tips"), "Free 0/2");
    EXPECT_FALSE(screen->goldFree());
    EXPECT_TRUE(visible(screen, "layer_silver_cost"));
    EXPECT_FALSE(redPoint(screen, "button_silver_one"));
}

// The day's count of free gold draws is the server's and may lie anywhere in 32 bits: what is left
// stays between none and the whole day's.
TEST_F(LotteryScreenTest, AFreeGoldCountAtTheEndsOfItsRangeLeavesBetweenNoneAndTheDays)
{
    struct Case {
        const char* name;
        int used;
        const char* tips;
        bool free;
    };
    // The extremes of int as the used count: the lowest shows all 5 left and free, the highest
    // shows none and paid.
    const std::vector<Case> cases = {
        {"the lowest count", std::numeric_limits<int>::min(), "Free 5/5", true},
        {"the highest count", std::numeric_limits<int>::max(), "Free 0/5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player().m_nLastFreeFriendLotteryTime = kLastGoldDraw;
        player().m_nFreeFriendLotteryCount = c.used;
        setServerTime(kLastGoldDraw + 3600);
        UI_Lottery* screen = lottery();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(text(screen, "Label_silver_tips"), c.tips);
        EXPECT_EQ(screen->goldFree(), c.free);
        // Takes only the page off its touch group, so the next case builds a fresh page from the
        // player data just set.
        screen->removeFromParent();
    }
}

// The gem draw's cooldown is longer than a day: its hours go past 24.
TEST_F(LotteryScreenTest, TheGemCountdownCountsHoursPastADayAndItsFreeDrawHidesThePrice)
{
    player().m_nLastFreeGemLotteryTime = kLastGoldDraw;
    // One hour after the gem draw: the expected 49 hours left make a 50-hour cooldown of 180000
    // seconds.
    setServerTime(kLastGoldDraw + 3600);
    UI_Lottery* screen = lottery();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(text(screen, "Label_glod_tips"), "Free in 49:00:00");
    EXPECT_FALSE(screen->gemFree());
    EXPECT_TRUE(visible(screen, "pic_glod_price"));
    EXPECT_EQ(text(screen, "Label_glod_cost_1"), "1");
    // One second past 180000, matching the gold draw's strict comparison.
    setServerTime(kLastGoldDraw + 180001);
    screen->updateFreeOffers(0);
    EXPECT_TRUE(screen->gemFree());
    // Once the gem draw is free, its tips label is emptied and shows no count.
    EXPECT_EQ(text(screen, "Label_glod_tips"), "");
    EXPECT_TRUE(visible(screen, "layer_glod_free"));
    EXPECT_FALSE(visible(screen, "pic_glod_price"));
    EXPECT_TRUE(redPoint(screen, "button_glod_one"));
    step(0.05);
    // Writes the rendered frame under that name after a frame has drawn the free state.
    testing_support::OffscreenGL::shared()->saveFrame("lottery");
}

// The free gold draw stands; the gem draws cost gems.
TEST_F(LotteryScreenTest, ADrawIsCheckedForRoomAndFundsBeforeItIsAsked)
{
    // sent holds the expected (currency, count) requests; the cases use currency 3 for gold and 5
    // for gems.
    struct Case {
        const char* name;
        int heroes;
        int gold;
        int gems;
        const char* button;
        bool slotsBox;
        int refusal;  // the game event fired, 0 for none
        std::vector<std::pair<int, int>> sent;
    };
    // Twenty heroes fill the twenty places set below, so even the free draw opens the box. Ten
    // gold draws cost 10, so 9 gold is refused even though the single is free. The gem draw was
    // used 60 seconds before, so its single still costs.
    const std::vector<Case> cases = {
        {"no room, even for a free draw", 20, 100, 100, "button_silver_one", true, 0, {}},
        {"ten gold draws for 9 gold while the single is free",
         0,
         9,
         0,
         "button_silver_ten",
         false,
         EVENT_GOLD_NOT_ENOUGH,
         {}},
        {"a free single gold draw with no gold", 0, 0, 0, "button_silver_one", false, 0, {{3, 1}}},
        {"ten gem draws for their price", 0, 0, 10, "button_glod_ten", false, 0, {{5, 10}}},
        {"ten gem draws for 9 gems", 0, 0, 9, "button_glod_ten", false, EVENT_GEM_NOT_ENOUGH, {}},
        {"a single gem draw while it costs",
         0,
         0,
         0,
         "button_glod_one",
         false,
         EVENT_GEM_NOT_ENOUGH,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh base data for each case clears the heroes and the purse left by the case before.
        base()->setPersonalBaseData(PersonalBaseInfo());
        ownHeroes(c.heroes);
        player().m_sHeroBagPlaces = 20;
        purse().m_nGold = c.gold;
        purse().m_nGems = c.gems;
        // A last time of 0 with none used makes the single gold draw free at this clock.
        player().m_nLastFreeFriendLotteryTime = 0;
        player().m_nFreeFriendLotteryCount = 0;
        player().m_nLastFreeGemLotteryTime = kLastGoldDraw;
        setServerTime(kLastGoldDraw + 60);
        // Events and requests pile up across cases, so each case measures its own by difference.
        const int before92 = countOf(EVENT_GOLD_NOT_ENOUGH);
        const int before91 = countOf(EVENT_GEM_NOT_ENOUGH);
        const size_t sentBefore = draws().size();
        // Reset for each case because a gem draw switches it to gems, as the next test shows.
        UI_Lottery::s_ResType = eRes_Gold;
        UI_Lottery* screen = lottery();
        ASSERT_NE(screen, nullptr);
        tap(screen, c.button);
        step(0.05);
        EXPECT_EQ(InTree<UIMsgBox>(screen) != nullptr, c.slotsBox);
        EXPECT_EQ(countOf(EVENT_GOLD_NOT_ENOUGH) - before92,
                  c.refusal == EVENT_GOLD_NOT_ENOUGH ? 1 : 0);
        EXPECT_EQ(countOf(EVENT_GEM_NOT_ENOUGH) - before91,
                  c.refusal == EVENT_GEM_NOT_ENOUGH ? 1 : 0);
        const std::vector<std::pair<int, int>> all = draws();
        const std::vector<std::pair<int, int>> sent(all.begin() + sentBefore, all.end());
        EXPECT_EQ(sent, c.sent);
        // Removes the touch group as well as the page, then lets a frame pass before the next page
        // is built.
        screen->getParent()->removeFromParent();
        step(0.02);
    }
}

TEST_F(LotteryScreenTest, OneDrawIsOutAtATimeUntilItsResultOrTheWaitingEnds)
{
    purse().m_nGems = 1000;
    player().m_nLastFreeGemLotteryTime = kLastGoldDraw;
    setServerTime(kLastGoldDraw + 60);
    ASSERT_TRUE(draws().empty());
    UI_Lottery* screen = lottery();
    ASSERT_NE(screen, nullptr);
    // Three taps in a row, of which only the first goes out, because a draw is then waiting for
    // its answer.
    tap(screen, "button_glod_ten");
    tap(screen, "button_glod_ten");
    tap(screen, "button_glod_one");
    step(0.05);
    EXPECT_EQ(draws(), (std::vector<std::pair<int, int>>{{5, 10}}));
    // Asking for a gem draw switches the shared resource type to gems.
    EXPECT_EQ(UI_Lottery::s_ResType, eRes_Gem);
    EXPECT_TRUE(screen->drawOut());

    // A refusal ends the waiting: the next tap is a new draw.
    game->endWaitingSeverResponse();
    // Ending the server wait, as a refusal would, clears the outstanding draw once a frame has
    // passed.
    step(0.05);
    EXPECT_FALSE(screen->drawOut());
    tap(screen, "button_glod_one");
    step(0.05);
    EXPECT_EQ(draws(), (std::vector<std::pair<int, int>>{{5, 10}, {5, 1}}));

    // The result pushes the draw and lets the buttons answer again.
    SCAskLotteryRet result;
    // Item 5001 is one of the support header's treasure rows.
    result.m_vecItems = {item(eRes_Treasure, 5001)};
    receive(result);
    std::vector<int> pushed;
    for (const EventDefine& event : delivered(EVENT_PUSH_PANEL)) {
        pushed.push_back(event.nParam1);
    }
    EXPECT_EQ(pushed, std::vector<int>{PANEL_LOTTERY_DRAW});
    EXPECT_FALSE(screen->drawOut());
}

TEST_F(LotteryScreenTest, TheSlotsBoxOffersTheEnhanceListOrSaysWhenItOpens)
{
    // Forty heroes fill the fixture's forty places, so the roster is full.
    ownHeroes(40);
    player().m_nLastFreeFriendLotteryTime = 0;
    setServerTime(kLastGoldDraw);
    UI_Lottery* screen = lottery();
    ASSERT_NE(screen, nullptr);
    // At level 10, with enhance unlocking at level 1, choice 1 pushes the enhance hero list. At
    // level 0 the same choice gives the level tip instead, and choice 2 does neither, so one push
    // and one tip are expected.
    screen->msgBoxEvent(nullptr, 1);
    player().m_nLevel = 0;
    screen->msgBoxEvent(nullptr, 1);
    screen->msgBoxEvent(nullptr, 2);
    std::vector<int> pushed;
    for (const EventDefine& event : delivered(EVENT_PUSH_PANEL)) {
        pushed.push_back(event.nParam1);
    }
    EXPECT_EQ(pushed, std::vector<int>{PANEL_HERO_LIST_FOR_ENHANCE});
    const std::vector<EventDefine> tips = delivered(EVENT_SYSTEM_TIP);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].strParam, "Enhance opens at level 1");
}

TEST_F(LotteryScreenTest, ALayoutWithoutADrawButtonGivesNoScreen)
{
    contentkit::LayoutManifest broken = *contentkit::FindManifest("ui_choujiang.ExportJson");
    // With that button gone from the manifest, the page's create fails.
    broken.widgets.erase(broken.widgets.begin() + 2);  // the gold single draw
    contentkit::ContentFolder content(folder.Path());
    ASSERT_TRUE(contentkit::LayoutFor(broken).WriteTo(content));
    EXPECT_EQ(UI_Lottery::create(), nullptr);
    // Writes the intact layout back so later tests in the folder find it.
    ASSERT_TRUE(contentkit::WriteLayout(content, "ui_choujiang.ExportJson"));
}

}  // namespace
