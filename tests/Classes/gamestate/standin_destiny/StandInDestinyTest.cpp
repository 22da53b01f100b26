// The destiny chain against the stand-in: from the hero tab to the chain, an open cell, the
// picker and a hero placed, shown in the chain as the stand-in keeps it.
#include "Classes/UI/destiny/UI_Destiny.h"
#include "Classes/UI/destiny/UI_DestinyHeroList.h"
#include "Classes/UI/destiny/UI_DestinyHeroUnit.h"
#include "Classes/UI/destiny/UI_DestinyHeroUnitItem.h"
#include "Classes/UI/destiny/UI_DestinyItem.h"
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

}  // namespace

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
