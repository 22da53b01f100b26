// The skill screens and the sell screen against the stand-in, reached from the hero tab.
#include <algorithm>
#include <iterator>

#include "tests/Classes/gamestate/StandInRoad.h"

#include "Classes/UI/hero/HeroCardGrid.h"
#include "Classes/UI/hero/UI_HeroListForSell.h"
#include "Classes/UI/hero/UI_HeroListForSkillLvup.h"
#include "Classes/UI/hero/UI_HeroSkill.h"
#include "Classes/UI/hero/UI_HeroSkillEvolution.h"
#include "extensions/editor/GUI/Label.h"
#include "tests/peer/DemoHeroes.h"
#include "tests/peer/DemoSkills.h"

using namespace startup_road;

namespace {

engine::ui::Widget* Part(engine::ui::Widget* root, const char* name)
{
    return engine::ui::UIHelper::seekWidgetByName(root, name);
}

}  // namespace

// From the hero tab the player opens the skill list (as the hero menu does, by its panel id),
// picks the leader, raises an active skill a level and evolves the friend skill that stands at
// its stage's top, each paid to the stand-in; then sells two spare heroes from the sell screen.
// One test, since each reaches home on freshly written demo content.
TEST_F(StandInStageTest, ASkillIsRaisedAndEvolvedAndTwoHeroesAreSoldFromTheHeroTab)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    KeepStandInLog();
    ReachHomeWithTheTown();
    run(1.0, 1.0 / 60);
    Press(Part(hub()->getHubRoot(), "Button_hero"));
    run(0.5, 1.0 / 60);
    game->TransformEvent(EVENT_PUSH_PANEL, PANEL_HERO_LIST_FOR_SKILL_LVUP, 0, 0);
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_HeroListForSkillLvup>(hub()) != nullptr; }));
    run(1.0, 1.0 / 60);
    testing_support::OffscreenGL::shared()->saveFrame("hero_skill_list");

    // The leader's card opens its skills.
    const HeroGuid leader(0, 1);
    auto* list = FindInTree<UI_HeroListForSkillLvup>(hub());
    UIHeroListCard* card = list->getCard(leader);
    ASSERT_NE(card, nullptr);
    Press(Part(card->getRootWidget(), "layer_head"));
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_HeroSkill>(hub()) != nullptr; }));
    run(1.0, 1.0 / 60);
    auto* skills = FindInTree<UI_HeroSkill>(hub());
    const int activeSlot = 3;
    engine::ui::Widget* row = skills->getSkillItem(activeSlot);
    ASSERT_NE(row, nullptr);
    const testpeer::GameAccount before = standIn.Account();
    Press(Part(row, "Button_s"));
    ASSERT_TRUE(RunUntil([this, &leader] {
        HeroDynamicData hero;
        return base()->getHeroDataByGuid(leader, hero) && hero.m_aucSkillLevel[3] == 2;
    })) << ::testing::PrintToString(StandInLog());
    run(0.6, 1.0 / 60);
    EXPECT_STREQ(dynamic_cast<engine::ui::LabelAtlas*>(Part(row, "Label_nom"))->getStringValue(),
                 "2");
    const testpeer::GameAccount raised = standIn.Account();
    EXPECT_EQ(raised.base.m_SimpleInfo.m_nGold,
              before.base.m_SimpleInfo.m_nGold - demoskills::LevelUpGold(1));
    EXPECT_EQ(raised.player.m_nSkillPoints, before.player.m_nSkillPoints - 1);
    EXPECT_EQ(game->GetDataCenter()->getPlayerData()->m_playerInfo.m_nSkillPoints,
              raised.player.m_nSkillPoints);
    testing_support::OffscreenGL::shared()->saveFrame("hero_skill");

    // The friend skill at its stage's top evolves into the next of its chain.
    Press(Part(skills->getSkillItem(demoskills::kGrownSlot), "Button_j"));
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_HeroSkillEvolution>(hub()) != nullptr; }));
    run(1.0, 1.0 / 60);
    testing_support::OffscreenGL::shared()->saveFrame("hero_skill_evolution");
    auto* evolution = FindInTree<UI_HeroSkillEvolution>(hub());
    const int grownSkill = demoworld::kHeroSkills[demoskills::kGrownHero][demoskills::kGrownSlot];
    const demoskills::SkillStage* stage = demoskills::FindStage(grownSkill);
    ASSERT_NE(stage, nullptr);
    Press(Part(evolution->getRootWidget(), "Button_s"));
    ASSERT_TRUE(RunUntil([this, &leader, stage] {
        HeroDynamicData hero;
        return base()->getHeroDataByGuid(leader, hero) &&
               hero.m_anSkillId[demoskills::kGrownSlot] == stage->next;
    })) << ::testing::PrintToString(StandInLog());
    const testpeer::GameAccount evolved = standIn.Account();
    EXPECT_EQ(evolved.base.m_SimpleInfo.m_nGold,
              raised.base.m_SimpleInfo.m_nGold - stage->evolveGold);
    const int material = stage->materials[0].item;
    EXPECT_EQ(evolved.base.m_mapItems.at(material),
              raised.base.m_mapItems.at(material) - stage->materials[0].count);
    EXPECT_EQ(base()->getTreasuresRef()[material], evolved.base.m_mapItems.at(material));

    // Back to the list, then the sell screen: two spare heroes of two stars and one fed to
    // others picked and sold, each for its stars' price.
    for (int screen = 0; screen < 2; ++screen) {
        Press(Part(hub()->getCurrentPage(), "button_back"));
        run(1.0, 1.0 / 60);
    }
    ASSERT_EQ(hubStack(), std::vector<int>{PANEL_HERO_LIST_FOR_SKILL_LVUP});
    game->TransformEvent(EVENT_PUSH_PANEL, PANEL_HERO_LIST_FOR_SELL, 0, 0);
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_HeroListForSell>(hub()) != nullptr; }));
    run(1.0, 1.0 / 60);
    auto* sell = FindInTree<UI_HeroListForSell>(hub());
    const demoworld::Hero& feeder = demoworld::kSpareHeroes[0];
    // The grid brings a card into view by scrolling down only: the cards in sorted order.
    const HeroGuid spares[] = {HeroGuid(0, feeder.id),
                               HeroGuid(0, demoskills::kSpareHeroes[0].serial),
                               HeroGuid(0, demoskills::kSpareHeroes[1].serial)};
    for (const HeroGuid& spare : spares) {
        UIHeroListCard* spareCard = sell->getCard(spare);
        ASSERT_NE(spareCard, nullptr);
        sell->getGrid()->bringIntoView(spareCard);
        Press(Part(spareCard->getRootWidget(), "layer_head"));
    }
    ASSERT_EQ(UI_HeroListForSell::s_vSrcHeroes.size(), std::size(spares));
    const int price =
        2 * demoskills::SellPrice(demoworld::kHeroes[demoskills::kSpareHeroes[0].heroPlace].stars) +
        demoskills::SellPrice(feeder.stars);
    EXPECT_EQ(UI_HeroListForSell::s_nCostGold, price);
    testing_support::OffscreenGL::shared()->saveFrame("hero_sell");
    Press(Part(sell->getRootWidget(), "Button_red"));
    ASSERT_TRUE(RunUntil([this, &spares] {
        return std::none_of(std::begin(spares), std::end(spares), [this](const HeroGuid& spare) {
            return base()->getHeroesRef().count(spare) > 0;
        });
    })) << ::testing::PrintToString(StandInLog());
    const testpeer::GameAccount sold = standIn.Account();
    EXPECT_EQ(sold.base.m_SimpleInfo.m_nGold, evolved.base.m_SimpleInfo.m_nGold + price);
    EXPECT_EQ(base()->getPersonalBaseData()->m_SimpleInfo.m_nGold, sold.base.m_SimpleInfo.m_nGold);
    // A fresh sell screen replaces the old one, with nothing picked.
    ASSERT_TRUE(RunUntil([this, sell] {
        auto* fresh = FindInTree<UI_HeroListForSell>(hub());
        return fresh != nullptr && fresh != sell;
    }));
    EXPECT_TRUE(UI_HeroListForSell::s_vSrcHeroes.empty());
    EXPECT_EQ(hubStack(),
              (std::vector<int>{PANEL_HERO_LIST_FOR_SKILL_LVUP, PANEL_HERO_LIST_FOR_SELL}));
}
