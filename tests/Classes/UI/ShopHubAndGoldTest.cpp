/*
 * Drives the shop tab and the gold-buying screen through the shop fixture. Each test sets the
 * player's level, VIP level, gems or the day's purchase count, then shows a newly created screen
 * on the test scene. It taps buttons through the screens' own listeners and reads back the queued
 * events, tips, sent requests and widget states. The gold suite rewrites the price ladder so its
 * third rung costs more, and sets the critical gap to 4, which fixes where batches end and when
 * the critical hint shows. Server replies enter through the game's real handlers, and time moves
 * only by stepped frames or passed seconds.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_Item_Lock.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/UI_Shop.h"
#include "Classes/UI/midas/UI_HandOfMidas.h"
#include "Classes/table/TableDefine.h"
#include "Classes/utility/TextFormat.h"
#include "Public/Packets/TownPackets.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "tests/Classes/UI/ShopTestSupport.h"
#include "tests/support/ScreenBoxes.h"

namespace {

using Events = std::vector<std::pair<int, int>>;

// ---- The shop tab

class ShopHubTest : public shoptest::ShopFixture {
protected:
    // The timed shop opens at level 8 (the shop rows' unlock row).
    static const int kTimerShopLevel = 8;

    // The level is set before creation because the hub decides its padlock when built; a null from
    // create passes through shown untouched.
    UI_Shop* hubAtLevel(int level)
    {
        player().m_nLevel = level;
        return shown(UI_Shop::create());
    }

    engine::CCNode* padlock(UI_Shop* hub)
    {
        // The padlock is a tagged child of the timed-shop button, so null means the button carries
        // no lock.
        return widget<engine::ui::Button>(hub, "Button_sshop")->getChildByTag(UI_Shop::kPadlockTag);
    }
};

TEST_F(ShopHubTest, BelowTheUnlockLevelTheTimedShopIsGreyUnderAPadlockAndTellsTheLevel)
{
    // Level 7 is the highest level that still locks the timed shop.
    UI_Shop* hub = hubAtLevel(kTimerShopLevel - 1);
    ASSERT_NE(hub, nullptr);
    auto* button = widget<engine::ui::Button>(hub, "Button_sshop");
    auto* lock = dynamic_cast<UI_Item_Lock*>(padlock(hub));
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->getType(), UNLOCK_TIMER_SHOP);
    // Red and blue at 100 are the grey tint; green is not checked.
    EXPECT_EQ(button->getColor().r, 100);
    EXPECT_EQ(button->getColor().b, 100);
    tap(hub, &UI_Shop::buttonEvent, button);
    // The tip's words come from the shop rows' dictionary, filled with the shop's name and the
    // unlock level 8.
    EXPECT_EQ(tips(), std::vector<std::string>{FormatText(dictionary("IDS_2014_0901_UnlockAction"),
                                                          {"限时商店", kTimerShopLevel})});
    // A locked entry only tips; no buy dialog is queued.
    EXPECT_TRUE(queued().empty());
}

TEST_F(ShopHubTest, EachEntryAsksForItsBuyDialogAndOnlyTheTimedShopTestsTheLevel)
{
    struct Case {
        const char* name;
        int level;
        const char* button;
        Events events;
    };
    // Entries are told apart by the first integer of EVENT_SHOW_BUY_DIALOG (0, 1, 3, 4); the last
    // case shows the lock blocking the timed shop at level 7.
    const std::vector<Case> cases = {
        {"energy at level 1", 1, "Button_tili", {{EVENT_SHOW_BUY_DIALOG, 0}}},
        {"hero slots at level 1", 1, "Button_gezi", {{EVENT_SHOW_BUY_DIALOG, 1}}},
        {"gold at level 1", 1, "Button_gezi_Copy0", {{EVENT_SHOW_BUY_DIALOG, 3}}},
        {"timed shop at its level", kTimerShopLevel, "Button_sshop", {{EVENT_SHOW_BUY_DIALOG, 4}}},
        {"timed shop one below", kTimerShopLevel - 1, "Button_sshop", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_Shop* hub = hubAtLevel(c.level);
        ASSERT_NE(hub, nullptr);
        // The padlock is present exactly when the level is below 8, so at level 8 the button has
        // none.
        EXPECT_EQ(padlock(hub) != nullptr, c.level < kTimerShopLevel);
        tap(hub, &UI_Shop::buttonEvent, widget<engine::ui::Button>(hub, c.button));
        EXPECT_EQ(queued(), c.events);
        // Removing each hub keeps earlier cases' screens from piling up on the scene.
        hub->removeFromParent();
    }
}

TEST_F(ShopHubTest, ALevelGainedOnTheScreenOpensTheTimedShopWhileThePadlockStays)
{
    UI_Shop* hub = hubAtLevel(kTimerShopLevel - 1);
    ASSERT_NE(hub, nullptr);
    // Raising the level after creation shows the tap tests the level when it happens, while the
    // padlock placed at creation stays.
    player().m_nLevel = kTimerShopLevel;
    tap(hub, &UI_Shop::buttonEvent, widget<engine::ui::Button>(hub, "Button_sshop"));
    EXPECT_EQ(queued(), (Events{{EVENT_SHOW_BUY_DIALOG, 4}}));
    EXPECT_NE(padlock(hub), nullptr);
}

TEST_F(ShopHubTest, TouchesThatDoNotEndDoNothing)
{
    UI_Shop* hub = hubAtLevel(kTimerShopLevel);
    ASSERT_NE(hub, nullptr);
    // Only TOUCH_EVENT_ENDED counts as a tap; each other phase goes straight to the listener and
    // must queue nothing.
    for (engine::ui::TouchEventType type :
         {engine::ui::TOUCH_EVENT_BEGAN, engine::ui::TOUCH_EVENT_MOVED,
          engine::ui::TOUCH_EVENT_CANCELED}) {
        hub->buttonEvent(widget<engine::ui::Button>(hub, "Button_tili"), type);
    }
    EXPECT_TRUE(queued().empty());
}

TEST_F(ShopHubTest, SnapshotOfTheShopTab)
{
    ASSERT_NE(hubAtLevel(kTimerShopLevel - 1), nullptr);
    // After another half second of frames, the saved frame must show more than the clear colour.
    step(0.5);
    testing_support::OffscreenGL::shared()->saveFrame("shop");
    EXPECT_TRUE(screentest::drewSomething());
}

// ---- Gold buying

class GoldBuyingTest : public shoptest::ShopFixture {
protected:
    // The demo's VIP 1 allows 10 purchases a day; the ladder's third rung is dearer than the
    // rest, and a critical comes every fourth purchase.
    void customiseShop(tablefixture::TableTree& tree) override
    {
        // ClearRows drops the standard ladder, so rungs 1 to 10 are exactly the ten prices below,
        // numbered from 1 by rung++.
        tablefixture::TableFile& ladder = tree.Table(TABLE_PRICELADDER).ClearRows();
        const int prices[] = {5, 5, 8, 5, 5, 5, 5, 5, 5, 5};
        int rung = 1;
        for (int price : prices) {
            ladder.Row({{0, std::to_string(rung++)}, {1, std::to_string(price)}});
        }
        // With a gap of 4, the hint shows before the 4th and 8th purchase, at used counts 3 and 7.
        tree.Config().Set("init", "midas_crit_gap", "4");
    }

    void SetUp() override
    {
        ShopFixture::SetUp();
        // Level 20 fixes the gold per purchase, VIP 1 the limit of 10 a day, and 1000 gems covers
        // every batch unless a test lowers them.
        player().m_nLevel = 20;
        player().m_nVipLevel = 1;
        values().m_nGems = 1000;
        // The server clock starts at the device clock's seconds, so both move on together from
        // here.
        setServerTime(static_cast<int>(deviceSeconds));
    }

    // The day's purchases so far, stored for today or for another day.
    void usedToday(int used, bool today = true)
    {
        // Another day's key can never equal today's: 101 ends in 01, so when today's key itself
        // ends in 01, 1231 is used instead.
        player().m_nGoldPurchaseDay = today ? TodayKey() : TodayKey() % 100 == 1 ? 1231 : 101;
        player().m_nGoldPurchases = used;
    }

    // The tip of a purchase's gold.
    std::string goldTip(int gold)
    {
        return FormatText(dictionary("IDS_20141129_get_money"), {gold});
    }

    UI_HandOfMidas* screenAfter(int used, bool today = true)
    {
        usedToday(used, today);
        // The counts are stored before creation because the screen's count, batch and panels are
        // checked straight after showing it.
        return shown(UI_HandOfMidas::create());
    }

    // Builds a gold purchase reply: the result field carries the critical flag, Q the gems spent
    // and P the gold given, and it goes through the network manager's handlers like a real reply.
    void reply(int critical, int gems, int gold)
    {
        SCShopBuyItemRet result;
        result.m_nKind = CSAskShopBuyItem::KIND_GOLD;
        result.m_nResult = critical;
        result.m_nValueQ = gems;
        result.m_nValueP = gold;
        receive(result);
    }

    size_t resultRows(UI_HandOfMidas* screen)
    {
        // Each shown result is one child of the scroll view's inner container.
        return widget<engine::ui::ScrollView>(screen, "ScrollView_text")
            ->getInnerContainer()
            ->getChildrenCount();
    }
};

TEST_F(GoldBuyingTest, TheBatchEndsAtTheFirstRungOfAnotherPrice)
{
    // Traced on the ladder 5, 5, 8, 5…: with none used, rungs 1 and 2 cost 5 and rung 3 does not,
    // so the batch is 2 for 10 gems and gives 13321 + 13392; with 3 used, rungs 4 to 10 all cost
    // 5, so 7 for 35 up to the limit.
    struct Case {
        const char* name;
        int used;
        int batch;
        int cost;
        int gold;
        bool batchButton;
        float oneX;
    };
    // Gold of purchase n at level 20: 265 x 20 + 71 n + 7950.
    const std::vector<Case> cases = {
        {"first two at 5, then 8", 0, 2, 10, 13321 + 13392, true, 197},
        {"the dear rung alone", 2, 1, 8, 13463, false, 320},
        {"the rest at 5, up to the limit", 3, 7, 35, 0, true, 197},
        {"the last of the day", 9, 1, 5, 13960, false, 320},
    };
    // At level 20 the rule gives 13250 + 71 n: purchase 3 gives 13463 and purchase 10 gives 13960.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_HandOfMidas* screen = screenAfter(c.used);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getUsedCount(), c.used);
        EXPECT_EQ(screen->getBatchSize(), c.batch);
        EXPECT_EQ(screen->getBatchCost(), c.cost);
        // A gold of 0 skips the check for the seven-purchase batch.
        if (c.gold != 0) {
            EXPECT_EQ(screen->getBatchGold(), c.gold);
        }
        auto* batch = widget<engine::ui::Button>(screen, "Button_x");
        // A batch of one hides and disables the batch button and moves the single button from x
        // 197 to 320.
        EXPECT_EQ(batch->isVisible(), c.batchButton);
        EXPECT_EQ(batch->isTouchEnabled(), c.batchButton);
        EXPECT_FLOAT_EQ(widget<engine::ui::Button>(screen, "Button_one")->getPositionX(), c.oneX);
        if (c.batchButton) {
            EXPECT_EQ(std::string(
                          widget<engine::ui::LabelAtlas>(screen, "LabelAtlas_x")->getStringValue()),
                      std::to_string(c.batch));
        }
        screen->removeFromParent();
    }
}

// The gold of each purchase is the server's level worked into the price rule: at either end of
// the range every purchase gives that end, and so does the batch's sum.
TEST_F(GoldBuyingTest, ABatchsGoldAtEitherEndOfTheRangeStaysAtThatEnd)
{
    // Both ends of int are tried; the batch stays at 2, since the ladder and not the level sets
    // its size.
    for (int level : {INT_MIN, INT_MAX}) {
        SCOPED_TRACE(level);
        player().m_nLevel = level;
        UI_HandOfMidas* screen = screenAfter(0);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getBatchSize(), 2);
        EXPECT_EQ(screen->getBatchGold(), level);
        screen->removeFromParent();
    }
}

TEST_F(GoldBuyingTest, TheCountShowsTodaysPurchasesAndTheLimitOpensTheVipScreen)
{
    struct Case {
        const char* name;
        int used;
        bool today;
        const char* count;
        bool buying;
    };
    const std::vector<Case> cases = {
        {"none yet", 0, true, "0/10", true},
        {"seven today", 7, true, "7/10", true},
        {"seven on another day", 7, false, "0/10", true},
        {"at the limit", 10, true, "10/10", false},
        // The count is the server's, anywhere in 32 bits: below zero it is no count.
        {"one below none today", -1, true, "0/10", true},
        {"the lowest count today", INT_MIN, true, "0/10", true},
        {"the highest count today", INT_MAX, true, "2147483647/10", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A stored day other than today counts as no purchases, so seven on another day reads
        // 0/10.
        UI_HandOfMidas* screen = screenAfter(c.used, c.today);
        ASSERT_NE(screen, nullptr);
        EXPECT_STREQ(widget<engine::ui::LabelAtlas>(screen, "pic_times_num")->getStringValue(),
                     c.count);
        // Panel_1 (buying) and Panel_2 (the VIP offer) swap: in each case exactly one is visible.
        EXPECT_EQ(widget<engine::ui::Layout>(screen, "Panel_1")->isVisible(), c.buying);
        EXPECT_EQ(widget<engine::ui::Layout>(screen, "Panel_2")->isVisible(), !c.buying);
        EXPECT_EQ(widget<engine::ui::Button>(screen, "Button_one")->isTouchEnabled(), c.buying);
        EXPECT_EQ(widget<engine::ui::Button>(screen, "Button_tequan")->isTouchEnabled(), !c.buying);
        // A player sees a button only where a tap on it does something, and a dead one greyed.
        EXPECT_EQ(
            testing_support::ShownOnScreen(widget<engine::ui::Button>(screen, "Button_tequan")),
            !c.buying);
        // The single button is bright below the limit and greyed at or above it.
        EXPECT_EQ(widget<engine::ui::Button>(screen, "Button_one")->isBright(), c.buying);
        screen->removeFromParent();
    }
    // At the limit, Button_tequan replaces the panel with the VIP panel instead of buying.
    UI_HandOfMidas* screen = screenAfter(10);
    ASSERT_NE(screen, nullptr);
    tap(screen, &UI_HandOfMidas::buttonTouch, widget<engine::ui::Button>(screen, "Button_tequan"));
    EXPECT_EQ(queued(), (Events{{EVENT_REPLACE_PANEL, PANEL_VIP}}));
}

TEST_F(GoldBuyingTest, TheCriticalHintShowsBeforeEveryFourthPurchase)
{
    // Used counts 0 to 8 cover two full gaps; the hint must show only at 3 and 7.
    for (int used = 0; used < 9; ++used) {
        SCOPED_TRACE(used);
        UI_HandOfMidas* screen = screenAfter(used);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(widget<engine::ui::ImageView>(screen, "Label_2")->isVisible(),
                  used == 3 || used == 7);
        screen->removeFromParent();
    }
}

TEST_F(GoldBuyingTest, ABatchSendsItsPurchasesAndTheButtonsWaitForEveryReply)
{
    UI_HandOfMidas* screen = screenAfter(0);
    ASSERT_NE(screen, nullptr);
    // With none used, Button_x is the batch of 2 for 10 gems and only opens the confirmation.
    tap(screen, &UI_HandOfMidas::buttonTouch, widget<engine::ui::Button>(screen, "Button_x"));
    // The confirmation box is the screen's own; its second button buys.
    screen->getFiveTouch(nullptr, 1);
    EXPECT_TRUE(requests().frames().empty());
    // The second button sends one request per purchase in the batch.
    screen->getFiveTouch(nullptr, 2);
    // Both frames must carry this same body of two 32-bit integers.
    const std::string gold = testing_support::Int32(1) + testing_support::Int32(-1);
    std::vector<testing_support::SentFrame> sent = requests().frames();
    ASSERT_EQ(sent.size(), 2u);
    for (const testing_support::SentFrame& frame : sent) {
        EXPECT_EQ(frame.id, CSAskShopBuyItem::PACKET_ID);
        EXPECT_EQ(frame.body, gold);
    }
    step(0.02);
    // One waiting indicator covers the whole batch, not one per request.
    EXPECT_EQ(waitingEvents(1), 1);
    requests().clear();
    auto* one = widget<engine::ui::Button>(screen, "Button_one");
    // While replies are outstanding the single button sends nothing, both before any reply and
    // after the first of two; only the second frees it.
    tap(screen, &UI_HandOfMidas::buttonTouch, one);
    reply(0, 5, 13321);
    step(0.02);
    tap(screen, &UI_HandOfMidas::buttonTouch, one);
    EXPECT_TRUE(requests().frames().empty()) << "one reply of two";
    reply(0, 5, 13392);
    step(0.02);
    tap(screen, &UI_HandOfMidas::buttonTouch, one);
    EXPECT_EQ(requests().frames().size(), 1u);
}

TEST_F(GoldBuyingTest, ALostReplyFreesTheButtonsWhenTheWaitingWouldHaveEnded)
{
    UI_HandOfMidas* screen = screenAfter(0);
    ASSERT_NE(screen, nullptr);
    auto* one = widget<engine::ui::Button>(screen, "Button_one");
    tap(screen, &UI_HandOfMidas::buttonTouch, one);
    requests().clear();
    // Three seconds is still inside the wait, so the tap is ignored; after ten seconds in all with
    // no reply the wait has ended and the button sends again.
    passSeconds(3);
    tap(screen, &UI_HandOfMidas::buttonTouch, one);
    EXPECT_TRUE(requests().frames().empty());
    passSeconds(7);
    tap(screen, &UI_HandOfMidas::buttonTouch, one);
    EXPECT_EQ(requests().frames().size(), 1u);
}

TEST_F(GoldBuyingTest, ABatchDearerThanTheGemsHeldAsksForGems)
{
    // 9 gems is one short of the batch's 10, so nothing is sent.
    values().m_nGems = 9;
    UI_HandOfMidas* screen = screenAfter(0);
    ASSERT_NE(screen, nullptr);
    tap(screen, &UI_HandOfMidas::buttonTouch, widget<engine::ui::Button>(screen, "Button_x"));
    EXPECT_EQ(queued(), (Events{{EVENT_GEM_NOT_ENOUGH, 0}}));
    EXPECT_TRUE(requests().frames().empty());
}

TEST_F(GoldBuyingTest, ResultsArrivingTogetherShowOneEveryInterval)
{
    UI_HandOfMidas* screen = screenAfter(0);
    ASSERT_NE(screen, nullptr);
    // Three replies at once; the third is a critical with 8 gems and twice purchase 3's gold,
    // 26926.
    reply(0, 5, 13321);
    reply(0, 5, 13392);
    reply(1, 8, 2 * 13463);
    step(0.02);
    // Only the first result shows at once; the other two wait in the screen's queue.
    EXPECT_EQ(resultRows(screen), 1u);
    EXPECT_EQ(screen->queuedResults(), 2u);
    EXPECT_EQ(tips(), std::vector<std::string>{goldTip(13321)});
    // The steps bracket the interval: one row at 1.02 s, two at 1.17 s, still two at 2.12 s, three
    // at 2.27 s.
    step(1.0);
    EXPECT_EQ(resultRows(screen), 1u);
    step(0.15);
    EXPECT_EQ(resultRows(screen), 2u);
    step(0.95);
    EXPECT_EQ(resultRows(screen), 2u);
    step(0.15);
    EXPECT_EQ(resultRows(screen), 3u);
    // tips() does not clear the recorded events, so this second read lists the first tip again
    // along with the later two.
    EXPECT_EQ(tips(), (std::vector<std::string>{goldTip(13321), goldTip(13392), goldTip(26926)}));
    // The newest row lies at the bottom, tagged 0; the first result has moved up to tag 2.
    engine::ui::Layout* inner =
        widget<engine::ui::ScrollView>(screen, "ScrollView_text")->getInnerContainer();
    auto* newest = dynamic_cast<UI_HandOfMidasItem*>(inner->getChildByTag(0));
    auto* oldest = dynamic_cast<UI_HandOfMidasItem*>(inner->getChildByTag(2));
    ASSERT_NE(newest, nullptr);
    ASSERT_NE(oldest, nullptr);
    EXPECT_FLOAT_EQ(newest->getPositionY(), 0);
    EXPECT_FLOAT_EQ(oldest->getPositionY(), 2 * newest->getSize().height);
    // Only the critical reply's row shows the baoji mark.
    EXPECT_TRUE(newest->getWidgetByName("baoji")->isVisible());
    EXPECT_FALSE(oldest->getWidgetByName("baoji")->isVisible());
    step(1.2);
    // After 1.2 s more the queue is empty and the screen no longer busy.
    EXPECT_FALSE(screen->isBusy());
    testing_support::OffscreenGL::shared()->saveFrame("hand_of_midas");
    EXPECT_TRUE(screentest::drewSomething());
}

}  // namespace
