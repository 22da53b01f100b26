/*
 * Tests the destiny details screen, UI_DestinyInfo, which shows one hero's fates, the partners
 * those fates name, and the hero's stats. Each test stores a built Player as the personal base
 * data, puts the chosen hero into the static UI_DestinyInfo::o_selectHero, then creates the screen
 * and adds it to the scene, in that order. The fixture's Cells and CardsIn helpers walk both chain
 * pages slot by slot, turning the screen into a list of strings and a card count. The tests
 * compare those against expected orders, both before and after page turns, and for levels at the
 * ends of int's range.
 */
#include <gtest/gtest.h>

#include <climits>

#include "tests/Classes/UI/destiny/DestinyTestSupport.h"

namespace {

using namespace destinytest;

class DestinyInfoTest : public DestinyFixture {
protected:
    // The cells' contents in order: "#serial" for an owned hero, the name of a missing one
    // (greyed), "" for a blank cell.
    static std::vector<std::string> Cells(UI_DestinyInfo* screen)
    {
        // Walks page 0 then page 1, kSlots cells each, so the list's order is the screen's cell
        // order.
        std::vector<std::string> cells;
        for (int page = 0; page < 2; ++page) {
            for (int slot = 0; slot < UI_DestinyHeroUnit::kSlots; ++slot) {
                UIHeroListCard* card = screen->getChainPage(page)->getCell(slot)->getCard();
                if (card == nullptr) {
                    cells.push_back("");
                } else if (card->getHeroGuid().IsValid()) {
                    EXPECT_FALSE(card->isDisabled());
                    cells.push_back("#" + std::to_string(card->getHeroGuid().m_nSerial));
                } else {
                    EXPECT_TRUE(card->isDisabled()) << "a missing hero is greyed";
                    cells.push_back(text(card->getRootWidget(), "heroname"));
                }
            }
        }
        return cells;
    }

    // Cards held by the cells' holders, one at most per cell.
    static int CardsIn(UI_DestinyInfo* screen)
    {
        int cards = 0;
        for (int page = 0; page < 2; ++page) {
            for (int slot = 0; slot < UI_DestinyHeroUnit::kSlots; ++slot) {
                // Counts the children of each cell's "tou" holder, so a refill that adds cards
                // instead of replacing them raises the total.
                cards += static_cast<int>(screen->getChainPage(page)
                                              ->getCell(slot)
                                              ->getWidgetByName("tou")
                                              ->getChildrenCount());
            }
        }
        return cards;
    }
};

// 10101's fate lists 10201 and 10301: the player owns two of the 103 family and none of the 102.
TEST_F(DestinyInfoTest, OwnedPartnersComeFirstThenTheMissingGreyed)
{
    Player player;
    player.hero(1, 10101, 12).hero(4, 10302).hero(3, 10305).seat(0, 0, 1);
    base()->setPersonalBaseData(player.info);
    UI_DestinyInfo::o_selectHero = player.info.m_mapHeroes[HeroGuid(1, 1)];
    UI_DestinyInfo* screen = UI_DestinyInfo::create();
    ASSERT_NE(screen, nullptr);
    scene->addChild(screen);
    // Serial 3 fills the cell although serial 4 was added first; the 102 partner shows as the
    // greyed "Guan".
    EXPECT_EQ(Cells(screen),
              (std::vector<std::string>{"#3", "Guan", "", "", "", "", "", "", "", ""}))
        << "the first of the family in owned-map order";
    EXPECT_TRUE(screen->getLine(0)->isVisible());
    EXPECT_FALSE(screen->getLine(1)->isVisible());
    // The text joins the partner names and the bonuses with "|".
    EXPECT_EQ(text(screen->getRootWidget(), "t_maoshu_1"), "Guan Zhang|ATK+10%HP+10%");
    // Stats at level 12: HP 1000 + 120, attack 200 + 24, speed 3 + 6.
    EXPECT_EQ(text(screen->getRootWidget(), "Label_hp_a1"), "1120");
    EXPECT_EQ(text(screen->getRootWidget(), "Label_aks_a1"), "224");
    EXPECT_EQ(text(screen->getRootWidget(), "Label_speed_a1"), "9.00");
    EXPECT_EQ(text(screen->getRootWidget(), "Label_hp_a2"), "+0");
    EXPECT_EQ(text(screen->getRootWidget(), "Label_rolename"), "Liu");
    EXPECT_FALSE(visible(screen->getRootWidget(), "say"));

    // Page turns fill the same cells again without adding cards.
    const std::vector<std::string> before = Cells(screen);
    const int cards = CardsIn(screen);
    auto* pages = dynamic_cast<engine::ui::PageView*>(screen->getWidgetByName("Page_2"));
    // On page 1 the right arrow hides and the left arrow shows.
    pages->jumpToPage(1);
    EXPECT_FALSE(visible(screen->getRootWidget(), "Button_page_r_1"));
    EXPECT_TRUE(visible(screen->getRootWidget(), "Button_page_l_1"));
    pages->jumpToPage(0);
    EXPECT_EQ(Cells(screen), before);
    EXPECT_EQ(CardsIn(screen), cards);
    // Two cards, one for "#3" and one for "Guan"; blank cells hold none.
    EXPECT_EQ(cards, 2);

    // Leaving empties the hero handed in.
    screen->buttonEvent(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(delivered(EVENT_POP_PANEL).size(), 1u);
    screen->removeFromParent();
    // Removing the screen resets the selected hero to id -1 with an invalid guid.
    EXPECT_EQ(UI_DestinyInfo::o_selectHero.m_nHeroId, -1);
    EXPECT_FALSE(UI_DestinyInfo::o_selectHero.m_Guid.IsValid());
}

// The level is the server's: HP 1000 + 10 x level and attack 200 + 2 x level pass int's range and
// read as the nearer end.
TEST_F(DestinyInfoTest, StatsPastIntsRangeReadAsTheNearerEnd)
{
    // At INT_MAX the HP would be 1000 + 21474836470, which is shown as 2147483647; at INT_MIN it
    // is shown as -2147483648.
    for (int level : {INT_MAX, INT_MIN}) {
        SCOPED_TRACE(level);
        Player player;
        player.hero(1, 10101, level).seat(0, 0, 1);
        base()->setPersonalBaseData(player.info);
        UI_DestinyInfo::o_selectHero = player.info.m_mapHeroes[HeroGuid(1, 1)];
        UI_DestinyInfo* screen = UI_DestinyInfo::create();
        ASSERT_NE(screen, nullptr);
        scene->addChild(screen);
        EXPECT_EQ(text(screen->getRootWidget(), "Label_hp_a1"), std::to_string(level));
        EXPECT_EQ(text(screen->getRootWidget(), "Label_aks_a1"), std::to_string(level));
        screen->removeFromParent();
    }
}

TEST_F(DestinyInfoTest, AHeroWithoutFatesSaysSoAndLeavesEveryCellBlank)
{
    Player player;
    // 10401 has no fate, and no hero is seated.
    player.hero(1, 10401).hero(2, 10201);
    base()->setPersonalBaseData(player.info);
    UI_DestinyInfo::o_selectHero = player.info.m_mapHeroes[HeroGuid(1, 1)];
    UI_DestinyInfo* screen = UI_DestinyInfo::create();
    ASSERT_NE(screen, nullptr);
    scene->addChild(screen);
    EXPECT_TRUE(visible(screen->getRootWidget(), "say"));
    // All ten cells across both pages stay blank.
    EXPECT_EQ(Cells(screen), std::vector<std::string>(10, ""));
}

TEST_F(DestinyInfoTest, SnapshotOfTheDestinyDetails)
{
    Player player;
    // Hero 40101 at level 20 with two owned partners, serials 2 and 3, and no seats.
    player.hero(1, 40101, 20).hero(2, 10201).hero(3, 20201);
    base()->setPersonalBaseData(player.info);
    UI_DestinyInfo::o_selectHero = player.info.m_mapHeroes[HeroGuid(1, 1)];
    UI_DestinyInfo* screen = UI_DestinyInfo::create();
    ASSERT_NE(screen, nullptr);
    scene->addChild(screen);
    step(1.0);
    testing_support::OffscreenGL::shared()->saveFrame("destiny_info");
    EXPECT_TRUE(screentest::drewSomething());
    // Only the first five fates have lines, and only their partners cells.
    EXPECT_EQ(Cells(screen),
              (std::vector<std::string>{"#2", "#3", "Zhang", "Zhao", "B", "", "", "", "", ""}));
}

}  // namespace
