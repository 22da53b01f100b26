/*
 * Tests the hero sell list over a table of eight hero rows, driving it with card taps, the one-key
 * button, the confirm and cleanup buttons and scripted server replies. shown() loads a chosen set
 * of owned heroes, with their team and destiny slots, into the personal base data before creating
 * the screen, so the screen is built from that set. The picks, the price and the sort flag live in
 * statics of UI_HeroListForSell, so SetUp and TearDown reset them and picked() reads the picks
 * from s_vSrcHeroes. Sales are checked from the decoded CSHeroOperation requests, and refusals and
 * panel changes from delivered events.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/hero/UI_HeroListForSell.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Public/Packets/HeroPackets.h"
#include "Public/Packets/SessionPackets.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/SentRequests.h"
#include "tests/support/content/ContentKit.h"

namespace {

using engine::ui::Widget;

// Hero rows: id, stars, quality, sell price.
struct HeroRow {
    int id, stars, quality, price;
};
// The spread of stars and quality lets the one-key order be traced: kLowest has the lowest
// quality, and kFourStars is the only row above three stars, which triggers the named
// confirmation.
const HeroRow kPlain = {3104, 2, 2, 150};
const HeroRow kLowest = {3107, 1, 1, 100};
const HeroRow kFourStars = {3105, 4, 4, 400};
const HeroRow kQualityThree = {3106, 3, 3, 200};
const HeroRow kForSaleA = {168003, 3, 5, 1000};
const HeroRow kForSaleB = {168004, 2, 5, 1000};
const HeroRow kForSaleC = {168005, 1, 5, 1000};
const HeroRow kKept = {169004, 1, 1, 1000};
// Each entry becomes one TABLE_HERO row in Customise, so any row a case owns must be listed here.
const HeroRow kRows[] = {kPlain,    kLowest,   kFourStars, kQualityThree,
                         kForSaleA, kForSaleB, kForSaleC,  kKept};
// Keys of the two dictionary rows: the destiny refusal text, and the prompt whose %s takes the
// hero's name.
const char* const kOnDestiny = "IDS_20141208_hero_on_destiny";
const char* const kAskHighStars = "IDS_Qianghua_XingJi_4";

class HeroSellTest : public screentest::ScreenFixture {
protected:
    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        return contentkit::WriteState(content, "home") &&
               contentkit::WriteState(content, "hero_skill");
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        // Starts from the shared content tables and adds one hero row per kRows entry. Column 11
        // carries the stars, 81 the price and 101 the quality; the other cells are the same for
        // every row.
        tree = contentkit::ContentTables();
        for (const HeroRow& row : kRows) {
            tree.Table(TABLE_HERO)
                .Row({{0, std::to_string(row.id)},
                      {1, "Hero " + std::to_string(row.id)},
                      {5, "head/tx_2001.png"},
                      {11, std::to_string(row.stars)},
                      {13, "1"},
                      {18, "60"},
                      {23, "1000"},
                      {24, "10"},
                      {25, "200"},
                      {81, std::to_string(row.price)},
                      {100, "-1"},
                      {101, std::to_string(row.quality)}});
        }
        // Ids 400 and 401 give the two keys readable text, which the cases compare against.
        tree.Table(TABLE_DICT)
            .Row({{0, "400"}, {1, kOnDestiny}, {2, "On a destiny chain"}})
            .Row({{0, "401"}, {1, kAskHighStars}, {2, "Sell %s?"}});
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        // The 100 bag places are the denominator of word_lv_b, as "3/100" in the price case shows.
        Game::sharedGame()->GetDataCenter()->getPlayerData()->m_playerInfo.m_sHeroBagPlaces = 100;
        // The sort flag is static and survives screens, so each case starts from PROPERTY_LEVEL.
        UI_HeroListForSell::s_dChangePropertyFlag = PROPERTY_LEVEL;
    }

    void TearDown() override
    {
        // Picks are static too; clearing them keeps one case's picks out of the next.
        UI_HeroListForSell::s_vSrcHeroes.clear();
        UI_HeroListForSell::s_dChangePropertyFlag = PROPERTY_LEVEL;
        ScreenFixture::TearDown();
    }

    static PersonalBaseData* base()
    {
        return Game::sharedGame()->GetDataCenter()->getPersonalBaseData();
    }

    // An aggregate, so cases can brace-initialise it. {serial, row} gives a plain level-1 hero; a
    // third value sets the level, a fourth true puts the hero in a team and a fifth true puts it
    // on a destiny chain.
    struct Owned {
        int serial;
        HeroRow row;
        int level = 1;
        bool inTeam = false;
        bool onDestiny = false;
    };

    UI_HeroListForSell* shown(const std::vector<Owned>& heroes)
    {
        PersonalBaseInfo info;
        // Team and destiny slots are numbered from 0 upward, in the order such heroes appear.
        int slot = 0;
        int cell = 0;
        for (const Owned& owned : heroes) {
            HeroDynamicData hero;
            hero.m_Guid = HeroGuid(1, owned.serial);
            hero.m_nHeroId = owned.row.id;
            hero.m_nLevel = owned.level;
            info.m_mapHeroes[hero.m_Guid] = hero;
            if (owned.inTeam) {
                info.m_mapTeamSlots[slot++] = hero.m_Guid;
            }
            if (owned.onDestiny) {
                info.m_mapDestinySlots[cell++] = hero.m_Guid;
            }
        }
        base()->setPersonalBaseData(info);
        // Cleared so that sales() sees only requests sent by the screen made here.
        requests().clear();
        UI_HeroListForSell* screen = UI_HeroListForSell::create();
        if (screen != nullptr) {
            scene->addChild(screen);
        }
        return screen;
    }

    static std::vector<Owned> plainHeroes(int count)
    {
        std::vector<Owned> heroes;
        for (int serial = 1; serial <= count; ++serial) {
            heroes.push_back({serial, kPlain});
        }
        return heroes;
    }

    // A BEGAN then an ENDED on the head make one tap, and tapping a picked hero again unpicks it.
    // A failed ASSERT here returns only from this helper, not from the case.
    static void pick(UI_HeroListForSell* screen, int serial)
    {
        UIHeroListCard* card = screen->getCard(HeroGuid(1, serial));
        ASSERT_NE(card, nullptr) << serial;
        card->headTouched(card, engine::ui::TOUCH_EVENT_BEGAN);
        card->headTouched(card, engine::ui::TOUCH_EVENT_ENDED);
    }

    // The number on each card's badge by serial, 0 for no badge.
    static std::map<int, int> badges(UI_HeroListForSell* screen, int count)
    {
        std::map<int, int> numbers;
        for (int serial = 1; serial <= count; ++serial) {
            UIHeroListCard* card = screen->getCard(HeroGuid(1, serial));
            auto* badge = dynamic_cast<engine::ui::Label*>(
                engine::ui::UIHelper::seekWidgetByName(card->getRootWidget(), "word_f"));
            // A hidden badge counts as 0; a visible one is parsed from its label text with atoi.
            numbers[serial] = badge->isVisible() ? std::atoi(badge->getStringValue()) : 0;
        }
        return numbers;
    }

    static std::vector<int> picked()
    {
        std::vector<int> serials;
        for (const HeroGuid& guid : UI_HeroListForSell::s_vSrcHeroes) {
            serials.push_back(guid.m_nSerial);
        }
        return serials;
    }

    static std::string toolBarText(UI_HeroListForSell* screen, const char* name)
    {
        return dynamic_cast<engine::ui::Label*>(
                   engine::ui::UIHelper::seekWidgetByName(screen->getRootWidget(), name))
            ->getStringValue();
    }

    // The guids of the sales sent so far, each in its wire order.
    std::vector<std::vector<int>> sales()
    {
        std::vector<std::vector<int>> sent;
        // Every decoded request must be a sale, and each inner vector keeps the order in which the
        // guids were serialised.
        for (const auto& ask : requests().decoded<CSHeroOperation>(CSHeroOperation::PACKET_ID)) {
            EXPECT_EQ(ask->m_ucOperation, HERO_OP_SELL);
            std::vector<int> serials;
            for (const HeroGuid& guid : ask->m_vecHeroes) {
                serials.push_back(guid.m_nSerial);
            }
            sent.push_back(serials);
        }
        return sent;
    }

    static void confirm(UI_HeroListForSell* screen)
    {
        screen->buttonConfirmTouched(nullptr, engine::ui::TOUCH_EVENT_BEGAN);
        screen->buttonConfirmTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    }

    std::vector<EventDefine> delivered(int index)
    {
        // Steps 0.02 seconds so that queued events are dispatched, then keeps only those with the
        // given index.
        step(0.02);
        std::vector<EventDefine> out;
        for (const EventDefine& event : events.events) {
            if (event.index == index) {
                out.push_back(event);
            }
        }
        return out;
    }

    void answer(int result)
    {
        // Wraps the result in an SCOperationResponse, feeds it through receive and steps so the
        // screen handles it.
        SCOperationResponse reply;
        reply.m_nResult = result;
        receive(reply);
        step(0.02);
    }
};

TEST_F(HeroSellTest, UnpickingAHeroClosesTheGapInTheBadgeNumbers)
{
    UI_HeroListForSell* screen = shown(plainHeroes(5));
    ASSERT_NE(screen, nullptr);
    // Picking in the order 3, 1, 5, 2, 4 numbers the badges by pick order.
    for (int serial : {3, 1, 5, 2, 4}) {
        pick(screen, serial);
    }
    EXPECT_EQ(badges(screen, 5), (std::map<int, int>{{1, 2}, {2, 4}, {3, 1}, {4, 5}, {5, 3}}));
    // Unpicking 3, which held badge 1, moves every later badge down by one. Hero 1 goes to 1, 5 to
    // 2, 2 to 3 and 4 to 4, and the tool bar counts 4 of the limit of 10.
    pick(screen, 3);
    EXPECT_EQ(badges(screen, 5), (std::map<int, int>{{1, 1}, {2, 3}, {3, 0}, {4, 4}, {5, 2}}));
    EXPECT_EQ(toolBarText(screen, "word_exp"), "4/10");
}

TEST_F(HeroSellTest, TenPicksDisableEveryOtherCardUntilOneIsUnpicked)
{
    UI_HeroListForSell* screen = shown(plainHeroes(12));
    ASSERT_NE(screen, nullptr);
    for (int serial = 1; serial <= 10; ++serial) {
        pick(screen, serial);
    }
    // Once ten are picked, cards 11 and 12 turn disabled, while the picked ten stay enabled so
    // they can be unpicked.
    for (int serial = 1; serial <= 12; ++serial) {
        SCOPED_TRACE(serial);
        EXPECT_EQ(screen->getCard(HeroGuid(1, serial))->isDisabled(), serial > 10);
    }
    // An eleventh pick reaches nothing: its card ignores the tap.
    pick(screen, 11);
    // selectEvent goes past the card's tap handling, yet the screen still refuses the pick.
    screen->selectEvent(screen->getCard(HeroGuid(1, 12)), 0);
    EXPECT_EQ(picked().size(), 10u);
    // Unpicking hero 4 drops the count to nine and re-enables all twelve cards.
    pick(screen, 4);
    for (int serial = 1; serial <= 12; ++serial) {
        SCOPED_TRACE(serial);
        EXPECT_FALSE(screen->getCard(HeroGuid(1, serial))->isDisabled());
    }
    EXPECT_EQ(picked().size(), 9u);
}

TEST_F(HeroSellTest, TeamMembersAndDestinyHeroesCannotBePicked)
{
    // Hero 1 is in a team and hero 2 is on a destiny chain, so both cards are disabled.
    UI_HeroListForSell* screen =
        shown({{1, kPlain, 1, true}, {2, kPlain, 1, false, true}, {3, kPlain}});
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->getCard(HeroGuid(1, 1))->isDisabled());
    EXPECT_TRUE(screen->getCard(HeroGuid(1, 2))->isDisabled());
    EXPECT_FALSE(screen->getCard(HeroGuid(1, 3))->isDisabled());
    pick(screen, 1);
    EXPECT_TRUE(picked().empty());
    // The destiny hero, reached through selectEvent, is refused with one message box carrying the
    // dictionary text. The tapped team card produced no box at all.
    screen->selectEvent(screen->getCard(HeroGuid(1, 2)), 0);
    EXPECT_TRUE(picked().empty());
    const std::vector<EventDefine> boxes = delivered(EVENT_SHOW_MSGBOX);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strParam, "On a destiny chain");
}

TEST_F(HeroSellTest, OneKeyTakesTheHeroesForSaleFirstThenPlainOnesAndNeverTheKeptOnes)
{
    // In this set the heroes taken are the for-sale ones outside a team, and the plain level-1
    // ones of quality below three. Hero 3 (team), 4 (kept), 5 (four stars), 6 (level 3), 7
    // (quality three) and 8 (destiny) stay out.
    std::vector<Owned> heroes = {
        {1, kForSaleA, 30},
        {2, kForSaleB, 1},
        {3, kForSaleC, 20, true},  // in a team
        {4, kKept},
        {5, kFourStars},
        {6, kPlain, 3},
        {7, kQualityThree},
        {8, kLowest, 1, false, true},  // on a destiny chain
        {9, kPlain},
        {10, kLowest},
    };
    UI_HeroListForSell* screen = shown(heroes);
    ASSERT_NE(screen, nullptr);
    // Hero 5 is picked by hand first, yet it is absent from the result, so one-key replaces the
    // earlier picks.
    pick(screen, 5);
    screen->buttonEvent(screen->getOneKeyButton(), engine::ui::TOUCH_EVENT_ENDED);
    const std::vector<int> taken = picked();
    // The fewest stars first among those for sale, the lowest quality first among the rest.
    EXPECT_EQ(taken, (std::vector<int>{2, 1, 10, 9}));

    // Never more than ten.
    std::vector<Owned> many;
    // Two for-sale heroes and twelve of the lowest row exceed the limit: only ten are taken, and
    // the for-sale pair comes first.
    for (int serial = 1; serial <= 14; ++serial) {
        many.push_back({serial, serial <= 2 ? kForSaleA : kLowest});
    }
    screen->removeFromParent();
    screen = shown(many);
    ASSERT_NE(screen, nullptr);
    screen->buttonEvent(screen->getOneKeyButton(), engine::ui::TOUCH_EVENT_ENDED);
    const std::vector<int> ten = picked();
    ASSERT_EQ(ten.size(), 10u);
    EXPECT_LE(ten[0], 2);
    EXPECT_LE(ten[1], 2);
}

TEST_F(HeroSellTest, ThePriceIsThePlainSumOfTheRowsWhateverTheLevels)
{
    // The price is 150 + 150 + 400 = 700, the rows' prices summed whatever the levels of 1, 40 and
    // 12. word_lv_b reads three owned heroes of the hundred bag places.
    UI_HeroListForSell* screen = shown({{1, kPlain, 1}, {2, kPlain, 40}, {3, kFourStars, 12}});
    ASSERT_NE(screen, nullptr);
    for (int serial : {1, 2, 3}) {
        pick(screen, serial);
    }
    EXPECT_EQ(UI_HeroListForSell::s_nCostGold, 700);
    EXPECT_EQ(toolBarText(screen, "word_money"), "700");
    EXPECT_EQ(toolBarText(screen, "word_lv_b"), "3/100");
    // Cleanup drops every pick and zeroes the price.
    screen->buttonCleanupTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(toolBarText(screen, "word_money"), "0");
    EXPECT_TRUE(picked().empty());
}

TEST_F(HeroSellTest, TheSaleListsTheGuidsByNumberReadUnsigned)
{
    // Serials picked as 7, 2, -5 go out as 2, 7, -5. Compared unsigned, -5 reads as 4294967291 and
    // sorts last. The sale raises no waiting indicator.
    UI_HeroListForSell* screen = shown({{7, kPlain}, {2, kPlain}, {-5, kPlain}});
    ASSERT_NE(screen, nullptr);
    for (int serial : {7, 2, -5}) {
        pick(screen, serial);
    }
    confirm(screen);
    EXPECT_EQ(sales(), (std::vector<std::vector<int>>{{2, 7, -5}}));
    EXPECT_TRUE(delivered(EVENT_WAITING).empty());
}

TEST_F(HeroSellTest, ASecondConfirmSendsNothingUntilTheServerAnswers)
{
    UI_HeroListForSell* screen = shown(plainHeroes(2));
    ASSERT_NE(screen, nullptr);
    pick(screen, 1);
    confirm(screen);
    // The second confirm, made before any reply, adds no request.
    confirm(screen);
    EXPECT_EQ(sales().size(), 1u);
    // A refused sale leaves the picks; the next confirm sends again.
    answer(0);
    EXPECT_TRUE(delivered(EVENT_REPLACE_PANEL).empty());
    EXPECT_EQ(picked(), (std::vector<int>{1}));
    confirm(screen);
    EXPECT_EQ(sales().size(), 2u);
    // A successful answer replaces the panel with a fresh sell list.
    answer(1);
    const std::vector<EventDefine> replaced = delivered(EVENT_REPLACE_PANEL);
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].nParam1, PANEL_HERO_LIST_FOR_SELL);
}

TEST_F(HeroSellTest, AHeroOfMoreThanThreeStarsIsNamedAndSoldOnlyOnTheConfirmingButton)
{
    // kFourStars is the only picked hero above three stars, so confirm sends nothing and instead
    // puts a UIMsgBox on the root widget, its prompt filled with that hero's name.
    UI_HeroListForSell* screen = shown({{1, kPlain}, {2, kFourStars}, {3, kQualityThree}});
    ASSERT_NE(screen, nullptr);
    for (int serial : {1, 2, 3}) {
        pick(screen, serial);
    }
    confirm(screen);
    EXPECT_TRUE(sales().empty());
    UIMsgBox* box = nullptr;
    // The box is searched among the root's direct children only, stopping at the first UIMsgBox.
    engine::CCArray* children = screen->getRootWidget()->getChildren();
    for (unsigned int i = 0; i < children->count() && box == nullptr; ++i) {
        box = dynamic_cast<UIMsgBox*>(children->objectAtIndex(i));
    }
    ASSERT_NE(box, nullptr);
    auto* prompt = dynamic_cast<engine::ui::Label*>(
        engine::ui::UIHelper::seekWidgetByTag(box->getRootWidget(), UIMsgBox::kPromptTag));
    ASSERT_NE(prompt, nullptr);
    EXPECT_STREQ(prompt->getStringValue(), "Sell Hero 3105?");
    // Answer 1 sends nothing; answer 2 then sends all three picks in serial order.
    screen->onHaveMore4Star(box, 1);
    EXPECT_TRUE(sales().empty());
    screen->onHaveMore4Star(box, 2);
    EXPECT_EQ(sales(), (std::vector<std::vector<int>>{{1, 2, 3}}));
}

TEST_F(HeroSellTest, EveryNewSellScreenStartsWithNoPicks)
{
    UI_HeroListForSell* screen = shown(plainHeroes(3));
    ASSERT_NE(screen, nullptr);
    // Hero 2 is picked on a screen that is then removed; the next screen starts with the static
    // picks empty.
    pick(screen, 2);
    screen->removeFromParent();
    UI_HeroListForSell* again = shown(plainHeroes(3));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(picked().empty());
    EXPECT_EQ(toolBarText(again, "word_exp"), "0/10");
    // Nothing picked, nothing sent.
    confirm(again);
    EXPECT_TRUE(sales().empty());
}

}  // namespace
