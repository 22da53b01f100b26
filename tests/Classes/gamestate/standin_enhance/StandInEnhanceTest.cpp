// A hero enhanced against the stand-in, by finger from the hub: the home page's hero menu opens
// the enhance list, a hero is chosen, the one-key choice takes the demo's spare heroes, and the
// stand-in's answer opens the result with the level the hero reached.
#include "Classes/UI/hero/UI_HeroEnhance.h"
#include "Classes/UI/hero/UI_HeroEnhanceResult.h"
#include "Classes/UI/hero/UI_HeroListForEnhance.h"
#include "tests/Classes/gamestate/StandInRoad.h"
#include "tests/peer/DemoHeroes.h"

using namespace startup_road;

namespace {

engine::ui::Widget* Named(engine::ui::Widget* root, const char* name)
{
    return engine::ui::UIHelper::seekWidgetByName(root, name);
}

}  // namespace

TEST_F(StandInStageTest, AHeroIsEnhancedWithTheSpareHeroesByFingerFromTheHub)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    KeepStandInLog();
    ReachHomeWithTheTown();
    run(1.0, 1.0 / 60);
    auto* home = dynamic_cast<UI_HomePage*>(hub() != nullptr ? hub()->getCurrentPage() : nullptr);
    ASSERT_NE(home, nullptr);
    // The hero menu's own toggle, beside its enhance button (the other menu's has its name).
    engine::ui::Widget* enhanceButton = Named(home, "Button_qh");
    ASSERT_NE(enhanceButton, nullptr);
    Press(Named(static_cast<engine::ui::Widget*>(enhanceButton->getParent()), "Button_r"));
    run(1.0, 1.0 / 60);
    ASSERT_TRUE(home->isSubMenuOpen(1));
    Press(enhanceButton);
    ASSERT_TRUE(
        RunUntil([this] { return hubStack() == std::vector<int>{PANEL_HERO_LIST_FOR_ENHANCE}; }));
    run(1.0, 1.0 / 60);
    auto* list = FindInTree<UI_HeroListForEnhance>(hub());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(UI_HeroListForEnhance::s_bChooseTarget);
    testing_support::OffscreenGL::shared()->saveFrame("hero_enhance_list");

    // The fifth hero of the demo: two stars, level 3.
    const HeroGuid chosen(0, 5);
    const HeroDynamicData before = standIn.Account().base.m_mapHeroes.at(chosen);
    UIHeroListCard* card = list->getCard(chosen);
    ASSERT_NE(card, nullptr);
    Press(Named(card->getRootWidget(), "layer_head"));
    ASSERT_TRUE(RunUntil([this] { return hubStack() == std::vector<int>{PANEL_HERO_ENHANCE}; }));
    run(1.0, 1.0 / 60);
    auto* enhance = FindInTree<UI_HeroEnhance>(hub());
    ASSERT_NE(enhance, nullptr);
    Press(Named(enhance, "Button_one"));
    const std::vector<HeroGuid> materials = UI_HeroListForEnhance::s_vSrcHeroes;
    ASSERT_EQ(materials.size(), 5u);
    for (const HeroGuid& material : materials) {
        EXPECT_GE(material.m_nSerial, demoworld::kSpareHeroes[0].id) << "only spare heroes";
    }
    run(0.5, 1.0 / 60);
    testing_support::OffscreenGL::shared()->saveFrame("hero_enhance");
    const int cost = UI_HeroListForEnhance::s_nCostGold;
    const int goldBefore = standIn.Account().base.m_SimpleInfo.m_nGold;
    const int expected = UI_HeroListForEnhance::s_newHeroData.m_nLevel;
    EXPECT_GT(expected, before.m_nLevel);
    Press(Named(enhance->getToolBar(), "Button_red"));
    ASSERT_TRUE(RunUntil([this] {
        return hubStack() == std::vector<int>{PANEL_HERO_ENHANCE_RESULT};
    })) << ::testing::PrintToString(StandInLog());

    // The stand-in fed the materials by the same rule, took the gold and told the client.
    const testpeer::GameAccount after = standIn.Account();
    EXPECT_EQ(after.base.m_mapHeroes.at(chosen).m_nLevel, expected);
    for (const HeroGuid& material : materials) {
        EXPECT_EQ(after.base.m_mapHeroes.count(material), 0u);
        EXPECT_EQ(base()->getHeroesRef().count(material), 0u);
    }
    EXPECT_EQ(after.base.m_SimpleInfo.m_nGold, goldBefore - cost);
    EXPECT_EQ(base()->getPersonalBaseData()->m_SimpleInfo.m_nGold, after.base.m_SimpleInfo.m_nGold);

    // The hub builds the result once the enhance screen has left.
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_HeroEnhanceResult>(hub()) != nullptr; }));
    auto* result = FindInTree<UI_HeroEnhanceResult>(hub());
    ASSERT_TRUE(RunUntil([result] { return Named(result, "Button_back")->isEnabled(); }));
    run(0.5, 1.0 / 60);
    EXPECT_EQ(result->getCurLevel(), expected);
    auto* level = dynamic_cast<engine::ui::LabelAtlas*>(Named(result, "Label_lvup_num"));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(std::string(level->getStringValue()), std::to_string(expected));
    testing_support::OffscreenGL::shared()->saveFrame("hero_enhance_result");

    // Back to the enhance screen, the same hero as it is now, no materials.
    Press(Named(result, "Button_back"));
    ASSERT_TRUE(RunUntil([this] { return hubStack() == std::vector<int>{PANEL_HERO_ENHANCE}; }));
    EXPECT_TRUE(UI_HeroListForEnhance::s_vSrcHeroes.empty());
    EXPECT_EQ(UI_HeroListForEnhance::s_oldHeroData.m_nLevel, expected);
}
