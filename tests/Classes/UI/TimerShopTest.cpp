/*
 * Tests the timed shop screen against a fake server record and a fake device clock. The fixture
 * builds the record's bytes, parses them through the packet reader into the shop, opens the screen
 * and finds its widgets by name. Each test then taps tabs, goods and the popup buy box, and checks
 * what the cells show, which tips and events are queued and which request frames are sent. The
 * shop config opens the dearer tabs at VIP 9 and 11 and prices a renewal at 1 gem. SetUp gives VIP
 * 11, 20 hero places and 100 gems, so tests that need less lower them before opening the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/UITimerShopItem.h"
#include "Classes/UI/UI_TimerShop.h"
#include "Public/Packets/TownPackets.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ShopTestSupport.h"
#include "tests/support/PacketBytes.h"

namespace {

using Events = std::vector<std::pair<int, int>>;
using testing_support::Int32;

class TimerShopTest : public shoptest::ShopFixture {
protected:
    void customiseShop(tablefixture::TableTree& tree) override
    {
        // The second and third tabs open at VIP 9 and 11, which the tab tests probe one level
        // below and at. Renewing costs one gem, so the renewal test's 0 gems is short and 1 gem is
        // enough.
        tree.Config()
            .Set("timershop", "advanceshopviplevel", "9")
            .Set("timershop", "supershopviplevel", "11")
            .Set("timershop", "timershopfreshneedgem", "1");
    }

    void SetUp() override
    {
        ShopFixture::SetUp();
        // VIP 11 reaches both dearer tabs, so tests that only look at goods can switch to any tab.
        // The 20 hero places are what the full-slots test fills.
        player().m_nVipLevel = 11;
        player().m_sHeroBagPlaces = 20;
        values().m_nGems = 100;
    }

    // The server's record as it travels: tab by tab, six (row, count) pairs, then the renewal.
    static std::string record(int soldOutRow, int emptyRow, int renewal)
    {
        // Rows are numbered from 3001 in tab order: tab 0 holds 3001 to 3006, tab 1 holds 3007 to
        // 3012 and tab 2 holds 3013 to 3018. Each count is tab + 1 unless the row is the sold-out
        // one, which gets 0. The empty row is sent as -1, and passing -1 for either argument marks
        // no row, since no row equals -1. For example, record(3008, 3015, …) gives tab 1, place 2
        // a count of 0 and leaves tab 2, place 3 empty.
        std::string bytes;
        for (int tab = 0; tab < 3; ++tab) {
            for (int cell = 0; cell < 6; ++cell) {
                const int row = 3001 + 6 * tab + cell;
                bytes += Int32(row == emptyRow ? -1 : row);
                bytes += Int32(row == soldOutRow ? 0 : tab + 1);
            }
        }
        // The renewal follows the 18 pairs, so a record is 18 × 8 + 4 = 148 bytes.
        return bytes + Int32(renewal);
    }

    void receiveRecord(const std::string& bytes)
    {
        SCSendTimerShopData data;
        // A failed parse ends only this helper, not the test, so receive is skipped and the checks
        // that follow fail on their own.
        ASSERT_TRUE(ReadBodyInto(data, ByteVector(bytes.begin(), bytes.end())).ok);
        receive(data);
    }

    UI_TimerShop* shop() { return shown(UI_TimerShop::create()); }

    engine::ui::Button* good(UI_TimerShop* screen, int place)
    {
        return widget<engine::ui::Button>(screen, ("Button_item_" + std::to_string(place)).c_str());
    }

    UITimerShopItem* cell(UI_TimerShop* screen, int place)
    {
        // The good's cell hangs on the place's button under kCellTag. The test expects nullptr for
        // a place whose row came as -1.
        return dynamic_cast<UITimerShopItem*>(
            good(screen, place)->getChildByTag(UI_TimerShop::kCellTag));
    }

    UITimerBuyItem* popup(UI_TimerShop* screen)
    {
        // The buy box is added directly under the screen, so scanning only the screen's own
        // children finds it. The result is nullptr once the box has closed.
        engine::CCArray* children = screen->getChildren();
        for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
            if (auto* found = dynamic_cast<UITimerBuyItem*>(children->objectAtIndex(i))) {
                return found;
            }
        }
        return nullptr;
    }

    void tapGood(UI_TimerShop* screen, int place)
    {
        tap(screen, &UI_TimerShop::buttonEvent, good(screen, place));
    }

    void tapPopup(UITimerBuyItem* shown, const char* name)
    {
        ASSERT_NE(shown, nullptr);
        auto* button =
            dynamic_cast<engine::ui::Widget*>(engine::ui::UIHelper::seekWidgetByName(shown, name));
        ASSERT_NE(button, nullptr);
        // Only the ended phase is delivered, which is the phase the popup acts on.
        shown->buttonEvent(button, engine::ui::TOUCH_EVENT_ENDED);
    }

    void showTab(UI_TimerShop* screen, const char* tab)
    {
        tap(screen, &UI_TimerShop::buttonEvent, widget<engine::ui::Button>(screen, tab));
    }
};

TEST_F(TimerShopTest, TheServersRecordGivesEachTabItsGoods)
{
    // Here 3008 is tab 1, place 2 and is sold out, while 3015 is tab 2, place 3 and is empty.
    receiveRecord(record(3008, 3015, 2024031514));
    UI_TimerShop* screen = shop();
    ASSERT_NE(screen, nullptr);
    const char* const tabs[] = {"Button_1", "Button_2", "Button_3"};
    for (int tab = 0; tab < 3; ++tab) {
        SCOPED_TRACE(tab);
        showTab(screen, tabs[tab]);
        EXPECT_EQ(screen->getCurrentTab(), tab);
        for (int place = 1; place <= 6; ++place) {
            SCOPED_TRACE(place);
            // Places are 1-based, so place 1 of tab 1 is row 3001 + 6 + 0 = 3007.
            const int row = 3001 + 6 * tab + place - 1;
            UITimerShopItem* shown = cell(screen, place);
            if (row == 3015) {
                EXPECT_EQ(shown, nullptr) << "an empty place";
                continue;
            }
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->getGoodsId(), row);
            EXPECT_EQ(shown->isSellOut(), row == 3008);
        }
        // Only the chosen tab's word picture keeps full red (255); the other two are dimmed to
        // 100.
        for (int other = 0; other < 3; ++other) {
            EXPECT_EQ(widget<engine::ui::ImageView>(
                          screen, ("pic_word_clear" + std::to_string(other + 1)).c_str())
                          ->getColor()
                          .r,
                      other == tab ? 255 : 100);
        }
    }
}

TEST_F(TimerShopTest, TheRenewalTextFollowsTheDevicesLocalHour)
{
    struct Case {
        const char* name;
        int renewal;
        long long deviceTime;
        const char* key;
    };
    // 2024-03-15 in UTC, the zone the tests pin.
    const std::vector<Case> cases = {
        {"14:00 at 14:30", 2024031514, 1710513000, "IDS_20141229_fresh_tody_2"},
        {"14:00 at 15:00", 2024031514, 1710514800, "IDS_20141229_fresh_tomorrow"},
        {"19:00 at 14:30", 2024031519, 1710513000, "IDS_20141229_fresh_tody_3"},
        {"not an hour, at 8:59", 37, 1710493140, "IDS_20141229_fresh_tody_1"},
        {"not an hour, at 9:00", 37, 1710493200, "IDS_20141229_fresh_tomorrow"},
    };
    // By their names, the cases check that a 14:00 renewal still reads as today at 14:30 but
    // tomorrow at 15:00, and that a 19:00 renewal gets a different today text. A renewal of 37,
    // which is no hour, switches to tomorrow between 8:59 and 9:00.
    UI_TimerShop* screen = shop();
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock is set before the record arrives, since the label is worked out when the
        // record reaches the already shown screen.
        deviceSeconds = c.deviceTime;
        receiveRecord(record(-1, -1, c.renewal));
        EXPECT_EQ(std::string(widget<engine::ui::Label>(screen, "Label_time_1")->getStringValue()),
                  dictionary(c.key));
    }
}

TEST_F(TimerShopTest, TheDearerTabsOpenFromTheirVipLevels)
{
    struct Case {
        const char* name;
        int vip;
        const char* tab;
        int shownTab;
        std::vector<std::string> tipKeys;
    };
    const std::vector<Case> cases = {
        {"advanced one below", 8, "Button_2", 0, {"IDS_20141201_advancetimershop_noopen"}},
        {"advanced at its level", 9, "Button_2", 1, {}},
        {"super one below", 10, "Button_3", 0, {"IDS_20141201_supertimershop_noopen"}},
        {"super at its level", 11, "Button_3", 2, {}},
        {"the current tab again", 0, "Button_1", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The VIP level is set before each screen is made, and that level decides whether the
        // chosen tab opens.
        player().m_nVipLevel = c.vip;
        UI_TimerShop* screen = shop();
        ASSERT_NE(screen, nullptr);
        // A tab still locked for the VIP level leaves the current tab at 0 and queues one tip
        // naming that tab. Tapping the current tab again queues nothing.
        showTab(screen, c.tab);
        EXPECT_EQ(screen->getCurrentTab(), c.shownTab);
        std::vector<std::string> expected;
        for (const std::string& key : c.tipKeys) {
            expected.push_back(dictionary(key.c_str()));
        }
        EXPECT_EQ(tips(), expected);
        // Clearing the events keeps one case's tips out of the next case's check.
        events.events.clear();
        // Each case makes a new screen, so the old one is removed to leave only one shop shown.
        screen->removeFromParent();
    }
}

TEST_F(TimerShopTest, RenewingAsksForGemsOrConfirmsAndSendsTheTabWithMinusOne)
{
    // With no gems, the renew tap queues EVENT_GEM_NOT_ENOUGH instead of asking to confirm.
    values().m_nGems = 0;
    UI_TimerShop* screen = shop();
    ASSERT_NE(screen, nullptr);
    auto* renew = widget<engine::ui::Button>(screen, "Button_shuaxin");
    tap(screen, &UI_TimerShop::buttonEvent, renew);
    EXPECT_EQ(queued(), (Events{{EVENT_GEM_NOT_ENOUGH, 0}}));

    values().m_nGems = 1;
    // VIP 9 opens the second tab (index 1), whose index goes into the request.
    player().m_nVipLevel = 9;
    showTab(screen, "Button_2");
    tap(screen, &UI_TimerShop::buttonEvent, renew);
    EXPECT_TRUE(queued().empty());
    // The confirm callback acts only on button 2; button 1 sends nothing.
    screen->confirmFreshTimerShop(nullptr, 1);
    EXPECT_TRUE(requests().frames().empty()) << "the box's other button";
    screen->confirmFreshTimerShop(nullptr, 2);
    const std::vector<testing_support::SentFrame> sent = requests().frames();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, CSAskBuyItemInTimerShop::PACKET_ID);
    // The request carries the current tab (1) and then -1 in the place where a buy puts the goods
    // row.
    EXPECT_EQ(sent[0].body, Int32(1) + Int32(-1));
    // A short step lets the queued waiting event through, and waitingEvents(1) then counts one.
    step(0.02);
    EXPECT_EQ(waitingEvents(1), 1);
}

TEST_F(TimerShopTest, ASoldOutGoodShowsItsMarkAndOpensNothing)
{
    // Row 3002 is tab 0, place 2, so the opening tab shows the sold-out good.
    receiveRecord(record(3002, -1, 8));
    UI_TimerShop* screen = shop();
    ASSERT_NE(screen, nullptr);
    UITimerShopItem* soldOut = cell(screen, 2);
    ASSERT_NE(soldOut, nullptr);
    EXPECT_TRUE(soldOut->isSellOut());
    // A sold-out cell shows its over mark, and its count label reads 0.
    EXPECT_TRUE(engine::ui::UIHelper::seekWidgetByName(soldOut, "over_icon")->isVisible());
    EXPECT_STREQ(dynamic_cast<engine::ui::LabelAtlas*>(
                     engine::ui::UIHelper::seekWidgetByName(soldOut, "word_num_3"))
                     ->getStringValue(),
                 "0");
    // Tapping the sold-out good opens no buy box, while place 1 beside it does open one, so the
    // missing box is owed to the sold-out state.
    tapGood(screen, 2);
    EXPECT_EQ(popup(screen), nullptr);
    tapGood(screen, 1);
    EXPECT_NE(popup(screen), nullptr);
}

TEST_F(TimerShopTest, AHeroCannotBeBoughtWithEveryHeroSlotTaken)
{
    receiveRecord(record(-1, -1, 8));
    PersonalBaseInfo* held = base()->getPersonalBaseData();
    // Twenty heroes match the 20 hero places from SetUp, so every slot is taken.
    for (int serial = 1; serial <= 20; ++serial) {
        HeroDynamicData hero;
        hero.m_Guid = HeroGuid(0, serial);
        hero.m_nHeroId = 1001;
        held->m_mapHeroes[hero.m_Guid] = hero;
    }
    UI_TimerShop* screen = shop();
    ASSERT_NE(screen, nullptr);
    tapGood(screen, 3);  // row 3003, a hero
    UITimerBuyItem* shown = popup(screen);
    // On the buy box, Button_shuaxin is the buy button.
    tapPopup(shown, "Button_shuaxin");
    EXPECT_EQ(tips(), std::vector<std::string>{dictionary("IDS_20150302_Timershop_cannotbuy")});
    // The refusal keeps the same box open and sends no request.
    EXPECT_EQ(popup(screen), shown);
    EXPECT_TRUE(requests().frames().empty());
    // The heroes went into the base data rather than the screen, so the map the loop filled is
    // emptied here.
    held->m_mapHeroes.clear();
}

TEST_F(TimerShopTest, BuyingSendsTheTabAndTheGoodsRowThenCloses)
{
    receiveRecord(record(-1, -1, 8));
    player().m_nVipLevel = 9;
    UI_TimerShop* screen = shop();
    ASSERT_NE(screen, nullptr);
    showTab(screen, "Button_2");
    tapGood(screen, 1);
    tapPopup(popup(screen), "Button_shuaxin");
    const std::vector<testing_support::SentFrame> sent = requests().frames();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, CSAskBuyItemInTimerShop::PACKET_ID);
    // Tab 1, place 1 is row 3001 + 6 = 3007, and it is sent after the tab index 1.
    EXPECT_EQ(sent[0].body, Int32(1) + Int32(3007));
    step(0.02);
    EXPECT_EQ(waitingEvents(1), 1);
    // After a successful buy request the box closes itself.
    EXPECT_EQ(popup(screen), nullptr);
    // Closing sends nothing.
    requests().clear();
    tapGood(screen, 2);
    tapPopup(popup(screen), "button_back");
    EXPECT_EQ(popup(screen), nullptr);
    EXPECT_TRUE(requests().frames().empty());
}

TEST_F(TimerShopTest, SnapshotOfTheTimedShop)
{
    // The snapshot shows tab 0 with row 3002 sold out, and the half-second step lets the screen
    // settle before the frame is saved.
    receiveRecord(record(3002, -1, 14));
    ASSERT_NE(shop(), nullptr);
    step(0.5);
    testing_support::OffscreenGL::shared()->saveFrame("timer_shop");
    EXPECT_TRUE(screentest::drewSomething());
}

}  // namespace
