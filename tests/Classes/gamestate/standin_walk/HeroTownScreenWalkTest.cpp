// The walk through the town's buildings, the destiny chain's cells and the sell screen as a
// player meets them: each reached by finger against the stand-in, its main
// action taken, one frame of the screen before and after in "walk/", and nothing asked for that
// the demo lacks.
#include <algorithm>
#include <iterator>

#include "Classes/UI/UI_Town.h"
#include "Classes/UI/UI_TownTree.h"
#include "Classes/UI/destiny/UI_Destiny.h"
#include "Classes/UI/destiny/UI_DestinyHeroUnit.h"
#include "Classes/UI/destiny/UI_DestinyHeroUnitItem.h"
#include "Classes/UI/hero/HeroCardGrid.h"
#include "Classes/UI/hero/UI_HeroListForSell.h"
#include "Classes/UI/town/UI_GoldMine.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "tests/Classes/gamestate/standin_walk/ScreenWalk.h"
#include "tests/peer/DemoDestiny.h"
#include "tests/peer/DemoSkills.h"

using namespace screen_walk;

namespace {

const demoworld::Building& kCityHall = demoworld::kBuildings[0];
const demoworld::Building& kGoldMine = demoworld::kBuildings[1];
const demoworld::Building& kMoonWell = demoworld::kBuildings[2];
const demoworld::Building& kWarTree = demoworld::kBuildings[3];
// The destiny chain's fifth cell, bought with gold.
const int kGoldCell = 4;
// The spare heroes sold: two of the same kind, the grid's order.
const demoskills::SpareHero kSold[] = {demoskills::kSpareHeroes[0], demoskills::kSpareHeroes[1]};

class HeroTownScreenWalkTest : public ScreenWalk {
protected:
    int Gold() { return base()->getPersonalBaseData()->m_SimpleInfo.m_nGold; }

    // The town tab's map, settled.
    UI_Town* OpenTheTown()
    {
        game->TransformEvent(EVENT_POP_PANEL, -1, 0, 0);
        Press(Named(hub()->getHubRoot(), "Button_town"));
        return Await<UI_Town>(hub());
    }

    void TapBuilding(UI_Town* town, const demoworld::Building& building)
    {
        Press(Named(town->getBuildingWidget(building.objectId), "Button_1"));
    }

    // A building's own screen over the map, opened by a tap on the building, its frame kept and
    // the level its card shows returned; its Back leads to the map again.
    std::string ReadBuildingScreen(UI_Town* town, const demoworld::Building& building,
                                   const char* frame)
    {
        TapBuilding(town, building);
        auto* screen = Await<UI_GoldMine>(town);
        EXPECT_NE(screen, nullptr) << frame;
        if (screen == nullptr) {
            return std::string();
        }
        SaveWalkFrame(frame);
        auto* level = dynamic_cast<engine::ui::LabelAtlas*>(Named(screen, "pic_building_num"));
        const std::string shown = level != nullptr ? level->getStringValue() : "";
        Press(Named(screen, "button_back"));
        EXPECT_TRUE(RunUntil([&] { return FindInTree<UI_GoldMine>(town) == nullptr; })) << frame;
        run(0.3, 1.0 / 60);
        return shown;
    }

    // A production building tapped while it holds enough: the tip of what it handed over, its
    // frame kept; the tip's words returned.
    std::string Collect(UI_Town* town, const demoworld::Building& building, const char* frame)
    {
        events.events.clear();
        TapBuilding(town, building);
        std::string tip;
        RunUntil([&] {
            const std::vector<std::string> said = Said(EVENT_SYSTEM_TIP);
            tip = said.empty() ? "" : said.front();
            return !tip.empty();
        });
        run(0.3, 1.0 / 60);
        SaveWalkFrame(frame);
        return tip;
    }

    // The city hall's screen, the gold mine and the moon well collected by their first taps and
    // the mine's screen at the second, then the war tree opened from the map and left by Back.
    void WalkTheTown()
    {
        UI_Town* town = OpenTheTown();
        ASSERT_NE(town, nullptr);
        cityHallLevel = ReadBuildingScreen(town, kCityHall, "town_city_hall");
        const int goldBefore = Gold();
        mineTip = Collect(town, kGoldMine, "town_gold_mine_collected");
        goldCollected = Gold() - goldBefore;
        wellTip = Collect(town, kMoonWell, "town_moon_well_collected");
        run(2.0, 1.0 / 60);
        mineLevel = ReadBuildingScreen(town, kGoldMine, "town_gold_mine");

        TapBuilding(town, kWarTree);
        auto* tree = Await<UI_TownTree>(hub());
        ASSERT_NE(tree, nullptr);
        SaveWalkFrame("war_tree_from_town");
        Press(tree->getWidgetByName("button_back"));
        treeLeftByBack = RunUntil([this] {
            return FindInTree<UI_TownTree>(hub()) == nullptr &&
                   FindInTree<UI_Town>(hub()) != nullptr;
        });
    }

    // The cell of the chain screen drawing that cell id, or null.
    static UI_DestinyHeroUnitItem* CellOf(UI_Destiny* chain, int cellId)
    {
        for (int page = 0; page < 2; ++page) {
            UI_DestinyHeroUnit* unit = chain->getChainPage(page);
            for (int slot = 0; unit != nullptr && slot < UI_DestinyHeroUnit::kSlots; ++slot) {
                UI_DestinyHeroUnitItem* cell = unit->getCell(slot);
                if (cell != nullptr && cell->getIndex() == cellId) {
                    return cell;
                }
            }
        }
        return nullptr;
    }

    // The gold cell of the destiny chain: its price asked in a box, yes, and the cell open.
    void WalkTheDestinyCell()
    {
        UI_Destiny::nSelectTeamIndex = -1;
        UI_Destiny* chain = Push<UI_Destiny>(PANEL_DESTINY);
        ASSERT_NE(chain, nullptr);
        UI_DestinyHeroUnitItem* cell = CellOf(chain, kGoldCell);
        ASSERT_NE(cell, nullptr);
        Press(cell->getWidgetByName("jiahao_1"));
        UIMsgBox* box = AwaitBox();
        ASSERT_NE(box, nullptr);
        SaveWalkFrame("destiny_cell_price");
        cellBox = BoxWords(box);
        PressInBox(box, "Button_yes");
        cellOpened = RunUntil([this] {
            auto* shown = FindInTree<UI_Destiny>(hub());
            return shown != nullptr && shown->getRecord(kGoldCell).unlocked;
        });
        run(0.5, 1.0 / 60);
        SaveWalkFrame("destiny_cell_bought");
    }

    // Two spare heroes picked on the sell screen, their price shown, then sold.
    void WalkTheSale()
    {
        auto* sell = Push<UI_HeroListForSell>(PANEL_HERO_LIST_FOR_SELL);
        ASSERT_NE(sell, nullptr);
        for (const demoskills::SpareHero& spare : kSold) {
            UIHeroListCard* card = sell->getCard(HeroGuid(0, spare.serial));
            ASSERT_NE(card, nullptr);
            sell->getGrid()->bringIntoView(card);
            Press(Named(card->getRootWidget(), "layer_head"));
        }
        run(0.5, 1.0 / 60);
        SaveWalkFrame("sell_picked");
        price = UI_HeroListForSell::s_nCostGold;
        const int goldBefore = Gold();
        Press(Named(sell->getRootWidget(), "Button_red"));
        RunUntil([&] { return Gold() != goldBefore; });
        run(1.0, 1.0 / 60);
        SaveWalkFrame("sell_sold");
        goldFromSale = Gold() - goldBefore;
    }

    std::string cityHallLevel;
    std::string mineLevel;
    std::string mineTip;
    std::string wellTip;
    int goldCollected = 0;
    bool treeLeftByBack = false;
    std::string cellBox;
    bool cellOpened = false;
    int price = 0;
    int goldFromSale = 0;
};

}  // namespace

TEST_F(HeroTownScreenWalkTest, TheTownDestinyAndSaleScreensShowWhatTheyDo)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    LogCapture log;
    BeginAndReachHome(ReachTheLoginScreen());

    WalkTheTown();
    EXPECT_EQ(cityHallLevel, std::to_string(kCityHall.level)) << "the card says the map's level";
    EXPECT_EQ(mineLevel, std::to_string(kGoldMine.level));
    EXPECT_GT(goldCollected, 0);
    EXPECT_NE(mineTip.find(std::to_string(goldCollected)), std::string::npos)
        << "the mine's tip names the gold collected: " << mineTip;
    EXPECT_NE(wellTip, "") << "the moon well says what it handed over";
    EXPECT_TRUE(treeLeftByBack) << "the war tree's Back leads to the town";

    WalkTheDestinyCell();
    EXPECT_NE(cellBox.find(std::to_string(demodestiny::kCells[kGoldCell].gold)), std::string::npos)
        << "the box names the cell's price: " << cellBox;
    EXPECT_TRUE(cellOpened) << "the cell bought is the cell opened";

    WalkTheSale();
    EXPECT_GT(price, 0) << "the sale's price is shown";
    EXPECT_EQ(goldFromSale, price) << "the gold grows by the price shown";
    EXPECT_EQ(MissingLines(log), std::vector<std::string>());
}
