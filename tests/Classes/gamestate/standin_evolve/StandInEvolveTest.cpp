// A hero evolved against the stand-in, by finger from the hub: the hero tab's menu opens the
// evolution list, the demo's hero at its top level opens its evolution screen with its two
// targets, the ordinary target's evolve button spends the held items and gold, and the stand-in's
// answer opens the result with the new star lit; OK closes it. A request the tables do not allow
// changes nothing.
#include <algorithm>

#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_HeroMgrEntrance.h"
#include "Classes/UI/hero/UIHeroEvoTarget.h"
#include "Classes/UI/hero/UI_HeroEvolution.h"
#include "Classes/UI/hero/UI_HeroEvolutionResult.h"
#include "Classes/UI/hero/UI_HeroListForEvolution.h"
#include "Classes/network/NetWorkManager.h"
#include "extensions/editor/GUI/Button.h"
#include "tests/Classes/gamestate/StandInRoad.h"
#include "tests/peer/DemoEvolve.h"

using namespace startup_road;

namespace {

engine::ui::Widget* Named(engine::ui::Widget* root, const char* name)
{
    return engine::ui::UIHelper::seekWidgetByName(root, name);
}

bool RedPoint(engine::ui::Widget* widget)
{
    engine::ui::Widget* dot = Named(widget, kRedPointName);
    return dot != nullptr && dot->isVisible();
}

}  // namespace

TEST_F(StandInStageTest, AHeroIsEvolvedWithTheItemsItTakesByFingerFromTheHeroTab)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    KeepStandInLog();
    ReachHomeWithTheTown();
    run(1.0, 1.0 / 60);
    const testpeer::GameAccount before = standIn.Account();
    Press(Named(hub()->getHubRoot(), "Button_hero"));
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_HeroMgrEntrance>(hub()) != nullptr; }));
    run(1.0, 1.0 / 60);
    auto* menu = FindInTree<UI_HeroMgrEntrance>(hub());
    engine::ui::Widget* evolveButton = Named(menu, "Button_hc");
    ASSERT_NE(evolveButton, nullptr);
    EXPECT_TRUE(RedPoint(evolveButton)) << "a hero can evolve now";
    Press(evolveButton);
    ASSERT_TRUE(
        RunUntil([this] { return hubStack() == std::vector<int>{PANEL_HERO_LIST_FOR_EVOLUTION}; }));
    run(1.0, 1.0 / 60);

    // Only the hero with targets is listed, marked ready.
    auto* list = FindInTree<UI_HeroListForEvolution>(hub());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getListedCount(), 1);
    const HeroGuid source(0, demoevolve::kOwned[0].serial);
    UIHeroListCard* card = list->getCard(source);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(RedPoint(card));
    testing_support::OffscreenGL::shared()->saveFrame("hero_evolution_list");

    Press(Named(card->getRootWidget(), "layer_head"));
    ASSERT_TRUE(RunUntil([this] { return hubStack() == std::vector<int>{PANEL_HERO_EVOLUTION}; }));
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_HeroEvolution>(hub()) != nullptr; }));
    run(1.0, 1.0 / 60);
    auto* evolution = FindInTree<UI_HeroEvolution>(hub());
    ASSERT_NE(evolution, nullptr);
    const std::vector<UIHeroEvoTarget*> targets = evolution->getTargets();
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0]->getTargetIndex(), demoevolve::kOrdinaryIndex);
    EXPECT_EQ(targets[1]->getTargetIndex(), demoevolve::kSpecialIndex);
    EXPECT_TRUE(targets[0]->isEnough());
    // The special target takes the player's copy of the kind it asks for.
    EXPECT_EQ(targets[1]->getRequiredHero(0), HeroGuid(0, demoevolve::kOwned[1].serial));
    testing_support::OffscreenGL::shared()->saveFrame("hero_evolution");

    Press(targets[0]->getEvolveButton());
    ASSERT_TRUE(RunUntil([this] {
        return hubStack() == std::vector<int>{PANEL_HERO_EVOLUTION_RESULT};
    })) << ::testing::PrintToString(StandInLog());

    // The stand-in changed the hero's kind, used the items up and took the gold, and said so.
    const testpeer::GameAccount after = standIn.Account();
    EXPECT_EQ(after.base.m_mapHeroes.at(source).m_nHeroId, demoevolve::kOrdinary.id);
    EXPECT_EQ(after.base.m_mapItems.at(demoevolve::kItems[0].id),
              demoevolve::kItems[0].held - demoevolve::kItems[0].need);
    EXPECT_EQ(after.base.m_mapItems.count(demoevolve::kItems[1].id), 0u);
    EXPECT_EQ(after.base.m_SimpleInfo.m_nGold,
              before.base.m_SimpleInfo.m_nGold - demoevolve::kOrdinaryGold);
    EXPECT_EQ(base()->getHeroesRef().at(source).m_nHeroId, demoevolve::kOrdinary.id);
    EXPECT_EQ(base()->getTreasuresRef().count(demoevolve::kItems[1].id), 0u);
    EXPECT_EQ(base()->getPersonalBaseData()->m_SimpleInfo.m_nGold, after.base.m_SimpleInfo.m_nGold);

    // The result lights the fourth star: the hero went from three stars to four.
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_HeroEvolutionResult>(hub()) != nullptr; }));
    auto* result = FindInTree<UI_HeroEvolutionResult>(hub());
    engine::ui::Widget* fourth = Named(result, "star1_4");
    ASSERT_NE(fourth, nullptr);
    ASSERT_TRUE(RunUntil(
        [fourth] { return fourth->getNodeByTag(UI_HeroEvolutionResult::kNewStarTag) != nullptr; }));
    run(0.5, 1.0 / 60);
    testing_support::OffscreenGL::shared()->saveFrame("hero_evolution_result");

    Press(Named(result, "Button_queding"));
    ASSERT_TRUE(RunUntil([this] { return hubStack().empty(); }));

    // A request the tables do not allow is refused whole: the evolved kind has no target.
    game->GetNetworkManager()->HeroEvolveRequest(source, demoevolve::kOrdinaryIndex, nullptr);
    ASSERT_TRUE(RunUntil([this] {
        const Log log = StandInLog();
        return std::any_of(log.begin(), log.end(), [](const std::string& line) {
            return line.find("cannot take target") != std::string::npos;
        });
    }));
    const testpeer::GameAccount refused = standIn.Account();
    EXPECT_EQ(refused.base.m_mapHeroes.at(source).m_nHeroId, demoevolve::kOrdinary.id);
    EXPECT_EQ(refused.base.m_SimpleInfo.m_nGold, after.base.m_SimpleInfo.m_nGold);
    EXPECT_EQ(refused.base.m_mapItems, after.base.m_mapItems);
}
