// The destiny chain against the stand-in: from the hero tab to the chain, an open cell, the
// picker and a hero placed, shown in the chain as the stand-in keeps it.
#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/destiny/UI_Destiny.h"
#include "Classes/UI/destiny/UI_DestinyHeroList.h"
#include "Classes/UI/destiny/UI_DestinyHeroUnit.h"
#include "Classes/UI/destiny/UI_DestinyHeroUnitItem.h"
#include "Classes/UI/destiny/UI_DestinyItem.h"
#include "extensions/editor/GUI/Label.h"
#include "tests/Classes/gamestate/StandInRoad.h"
#include "tests/peer/DemoDestiny.h"

using namespace startup_road;

namespace {

// The cell of the chain screen drawing that cell id; null when none does.
UI_DestinyHeroUnitItem* CellOf(UI_Destiny* screen, int cellId)
{
    for (int page = 0; page < 2; ++page) {
        UI_DestinyHeroUnit* chain = screen->getChainPage(page);
        for (int slot = 0; chain != nullptr && slot < UI_DestinyHeroUnit::kSlots; ++slot) {
            UI_DestinyHeroUnitItem* cell = chain->getCell(slot);
            if (cell != nullptr && cell->getIndex() == cellId) {
                return cell;
            }
        }
    }
    return nullptr;
}

// The requirement text of a cell drawn locked; empty when the cell is open.
std::string LockedText(UI_DestinyHeroUnitItem* cell)
{
    if (!cell->getWidgetByName("lock")->isVisible()) {
        return std::string();
    }
    return dynamic_cast<engine::ui::Label*>(cell->getWidgetByName("lab_1"))->getStringValue();
}

}  // namespace

// The cells are drawn open ones first, so a bought cell leaves its slot to the next locked one:
// what is drawn locked there must be a cell still to open, not the bought one's price.
TEST_F(StandInStageTest, AGoldCellBoughtOpensAndNoLockedCellKeepsItsPrice)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    ReachHomeWithTheTown();
    run(1.0, 1.0 / 60);
    UI_Destiny::nSelectTeamIndex = -1;
    game->TransformEvent(EVENT_PUSH_PANEL, PANEL_DESTINY, 0, 0);
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_Destiny>(hub()) != nullptr; }));
    run(1.0, 1.0 / 60);
    auto* chain = FindInTree<UI_Destiny>(hub());
    ASSERT_NE(chain, nullptr);
    const int bought = 4;
    UI_DestinyHeroUnitItem* cell = CellOf(chain, bought);
    ASSERT_NE(cell, nullptr);
    const std::string price = LockedText(cell);
    EXPECT_NE(price.find(std::to_string(demodestiny::kCells[bought].gold)), std::string::npos)
        << price;
    const int goldBefore = standIn.Account().base.m_SimpleInfo.m_nGold;
    Press(cell->getWidgetByName("jiahao_1"));
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UIMsgBox>(hub()) != nullptr; }));
    run(0.5, 1.0 / 60);
    Press(FindInTree<UIMsgBox>(hub())->getWidgetByName("Button_yes"));
    ASSERT_TRUE(RunUntil([this, bought] {
        auto* shown = FindInTree<UI_Destiny>(hub());
        return shown != nullptr && shown->getRecord(bought).unlocked;
    }));
    run(0.5, 1.0 / 60);
    EXPECT_EQ(standIn.Account().base.m_SimpleInfo.m_nGold,
              goldBefore - demodestiny::kCells[bought].gold);
    chain = FindInTree<UI_Destiny>(hub());
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(LockedText(CellOf(chain, bought)), "") << "the bought cell is drawn open";
    for (int page = 0; page < 2; ++page) {
        for (int slot = 0; slot < UI_DestinyHeroUnit::kSlots; ++slot) {
            UI_DestinyHeroUnitItem* drawn = chain->getChainPage(page)->getCell(slot);
            SCOPED_TRACE(drawn->getIndex());
            EXPECT_NE(LockedText(drawn), price);
        }
    }
    testing_support::OffscreenGL::shared()->saveFrame("standin_destiny_bought");
}

// The hero menu's destiny button is not on the hero tab yet: the test queues the chain's panel as
// that button does. The first member's fates name the demo's partners, whom the picker offers;
// the one chosen goes to the stand-in, and its answer closes the picker and fills the cell.
TEST_F(StandInStageTest, AHeroPickedForAnOpenCellJoinsTheChain)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    ReachHomeWithTheTown();
    run(1.0, 1.0 / 60);
    Press(engine::ui::UIHelper::seekWidgetByName(hub()->getHubRoot(), "Button_hero"));
    run(0.5, 1.0 / 60);
    UI_Destiny::nSelectTeamIndex = -1;
    game->TransformEvent(EVENT_PUSH_PANEL, PANEL_DESTINY, 0, 0);
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_Destiny>(hub()) != nullptr; }));
    run(1.0, 1.0 / 60);
    auto* chain = FindInTree<UI_Destiny>(hub());
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(UI_Destiny::nSelectTeamIndex, 0);
    EXPECT_TRUE(chain->getLine(0)->isVisible()) << "the leader's fates";

    const int cell = demodestiny::kOpenCells[0];
    UI_DestinyHeroUnitItem* open = CellOf(chain, cell);
    ASSERT_NE(open, nullptr);
    Press(open->getWidgetByName("jiahao_1"));
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_DestinyHeroList>(hub()) != nullptr; }));
    run(1.0, 1.0 / 60);
    auto* picker = FindInTree<UI_DestinyHeroList>(hub());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getHeroes().getHeroes().size(), std::size(demodestiny::kHeroes));
    const HeroGuid partner(0, demodestiny::kFirstSerial);
    UIHeroListCard* card = picker->getCard(partner);
    ASSERT_NE(card, nullptr);
    Press(engine::ui::UIHelper::seekWidgetByName(card->getRootWidget(), "layer_head"));

    ASSERT_TRUE(RunUntil([this] {
        return FindInTree<UI_DestinyHeroList>(hub()) == nullptr &&
               FindInTree<UI_Destiny>(hub()) != nullptr;
    }));
    run(1.0, 1.0 / 60);
    const auto kept = standIn.Account().base.m_mapDestinySlots;
    ASSERT_EQ(kept.count(cell), 1u);
    EXPECT_EQ(kept.at(cell), partner);
    chain = FindInTree<UI_Destiny>(hub());
    ASSERT_NE(chain, nullptr);
    UI_DestinyHeroUnitItem* filled = CellOf(chain, cell);
    ASSERT_NE(filled, nullptr);
    ASSERT_NE(filled->getCard(), nullptr);
    EXPECT_EQ(filled->getCard()->getHeroGuid(), partner);
    EXPECT_TRUE(chain->getLine(0)->getIsGet()) << "the fate with that partner is complete";
    testing_support::OffscreenGL::shared()->saveFrame("standin_destiny");
}
