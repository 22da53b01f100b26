// Hero decomposition and the grow-stronger guide against the stand-in: heroes chosen by the
// one-touch choice and decomposed from the hero parts, the result and the new balance; the guide
// opened from the home page and followed to a feature.
#include "tests/Classes/gamestate/StandInRoad.h"

#include "Classes/UI/UI_HeroParts.h"
#include "Classes/UI/UI_HomePage.h"
#include "Classes/UI/resolve/UI_HeroResolve.h"
#include "Classes/UI/resolve/UI_HeroResolveList.h"
#include "Classes/UI/resolve/UI_HeroResolveResult.h"
#include "Classes/UI/strong/UI_Strong.h"
#include "Classes/UI/strong/UI_StrongItem.h"
#include "Classes/UI/strong/UI_StrongPanels.h"
#include "extensions/editor/GUI/ListView.h"
#include "tests/peer/DemoResolve.h"
#include "tests/support/ScreenBoxes.h"

using namespace startup_road;

namespace {

engine::ui::Widget* Named(engine::ui::Widget* root, const char* name)
{
    return engine::ui::UIHelper::seekWidgetByName(root, name);
}

}  // namespace

class StandInResolveTest : public StandInStageTest {
protected:
    void TearDown() override
    {
        UI_HeroResolveList::s_vSrcHeroes.clear();
        StandInStageTest::TearDown();
    }

    // The hero tab's entry of that name, pressed; the page it opens is on the stack.
    void OpenFromTheHeroTab(const char* entry, int panel)
    {
        Press(Named(hub()->getHubRoot(), "Button_hero"));
        engine::ui::Widget* button = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            button = Named(hub()->getContentLayer(), entry);
            return button != nullptr;
        }));
        run(1.0, 1.0 / 60);
        Press(button);
        ASSERT_TRUE(RunUntil([&] { return hubStack() == std::vector<int>{panel}; }));
        run(1.0, 1.0 / 60);
    }

    int PartPoints() { return base()->getPersonalBaseData()->m_SimpleInfo.m_nHeroPartPoints; }
};

// The hero parts' decomposition button, a slot, the one-touch choice of six spare heroes and the
// tool bar's confirm; back on the decomposition its button sends them, and the stand-in takes
// them and pays points, gold and an item, then announces the new balance. The result popup
// reveals the item and closes on a tap; the decomposition shows the balance with the points, once.
TEST_F(StandInResolveTest, SixHeroesChosenAtOneTouchAreDecomposedFromTheHeroParts)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    KeepStandInLog();
    ReachHomeWithTheTown();
    run(1.0, 1.0 / 60);
    OpenFromTheHeroTab("Button_sp", PANEL_HERO_PARTS);
    auto* parts = FindInTree<UI_HeroParts>(hub());
    ASSERT_NE(parts, nullptr);
    Press(parts->getWidgetByName("Button_fenjie"));
    ASSERT_TRUE(RunUntil([this] {
        return hubStack() == std::vector<int>{PANEL_HERO_PARTS, PANEL_HERO_RESOLVE};
    }));
    run(1.0, 1.0 / 60);
    auto* resolve = FindInTree<UI_HeroResolve>(hub());
    ASSERT_NE(resolve, nullptr);
    const int balance = PartPoints();

    Press(resolve->getWidgetByName("hero_1"));
    ASSERT_TRUE(RunUntil([this] {
        return hubStack() ==
               std::vector<int>{PANEL_HERO_PARTS, PANEL_HERO_RESOLVE, PANEL_HERO_RESOLVE_LIST};
    }));
    run(1.0, 1.0 / 60);
    auto* picker = FindInTree<UI_HeroResolveList>(hub());
    ASSERT_NE(picker, nullptr);
    Press(picker->getWidgetByName("Button_one_"));
    const std::vector<HeroGuid> chosen = UI_HeroResolveList::s_vSrcHeroes;
    ASSERT_EQ(chosen.size(), 6u);
    int points = 0;
    for (const HeroGuid& guid : chosen) {
        HeroDynamicData hero;
        ASSERT_TRUE(base()->getHeroDataByGuid(guid, hero));
        EXPECT_EQ(GetHeroStaticData(hero.m_nHeroId)->nAwakeningGroup, 1) << "the weakest first";
        points += demoresolve::PointsFor(1);
    }
    testing_support::OffscreenGL::shared()->saveFrame("demo_hero_resolve_list");
    Press(picker->getWidgetByName("Button_red"));
    ASSERT_TRUE(RunUntil([this] {
        return hubStack() == std::vector<int>{PANEL_HERO_PARTS, PANEL_HERO_RESOLVE};
    }));
    run(1.0, 1.0 / 60);
    resolve = FindInTree<UI_HeroResolve>(hub());
    ASSERT_NE(resolve, nullptr);
    for (int slot = 1; slot <= UI_HeroResolve::kSlots; ++slot) {
        EXPECT_EQ(resolve->getCardHolder(slot)->getChildrenCount(), 1u) << slot;
    }
    testing_support::OffscreenGL::shared()->saveFrame("demo_hero_resolve");

    Press(resolve->getWidgetByName("Button_fj"));
    UI_HeroResolveResult* result = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        result = FindInTree<UI_HeroResolveResult>(hub());
        return result != nullptr;
    })) << ::testing::PrintToString(StandInLog());
    const testpeer::GameAccount after = standIn.Account();
    for (const HeroGuid& guid : chosen) {
        EXPECT_EQ(after.base.m_mapHeroes.count(guid), 0u) << "the stand-in took the hero";
        EXPECT_EQ(base()->getPersonalBaseData()->m_mapHeroes.count(guid), 0u)
            << "the client let go of the hero";
    }
    EXPECT_EQ(after.base.m_SimpleInfo.m_nHeroPartPoints, balance + points);
    EXPECT_EQ(PartPoints(), balance + points) << "the client holds the new balance";
    EXPECT_EQ(base()->getPersonalBaseData()->m_SimpleInfo.m_nGold, after.base.m_SimpleInfo.m_nGold)
        << "the hub holds the gold the stand-in holds";
    EXPECT_EQ(UI_HeroResolveResult::s_Result.m_usSecondAmount, points);
    EXPECT_EQ(result->getCardCount(), 1) << "the item";
    EXPECT_TRUE(UI_HeroResolveList::s_vSrcHeroes.empty());
    EXPECT_EQ(
        std::string(dynamic_cast<engine::ui::LabelAtlas*>(resolve->getWidgetByName("lhhy_number"))
                        ->getStringValue()),
        std::to_string(balance + points));

    ASSERT_TRUE(RunUntil([result] { return result->isFinished(); }));
    testing_support::OffscreenGL::shared()->saveFrame("demo_hero_resolve_result");
    // The result's panel lies below the decomposition's back button, balance and explanation.
    const engine::CCRect panel =
        testing_support::WidgetBoxOnScreen(result->getWidgetByName("layer_result"));
    for (const char* name : {"button_back", "lhhy_number", "Button_fjsm"}) {
        const engine::CCRect button =
            testing_support::WidgetBoxOnScreen(resolve->getWidgetByName(name));
        EXPECT_FALSE(testing_support::Overlap(panel, button))
            << testing_support::BoxText(panel) << " over " << name << " "
            << testing_support::BoxText(button);
    }
    result->retain();
    Press(result->getRootWidget());
    EXPECT_TRUE(RunUntil([result] { return result->getParent() == nullptr; }));
    result->release();
    EXPECT_EQ(hubStack(), (std::vector<int>{PANEL_HERO_PARTS, PANEL_HERO_RESOLVE}));
}

// The home page's other menu holds the guide; its first tab's rows, and a row of the second tab
// that leads to the hero parts.
TEST_F(StandInResolveTest, TheGuideOpensFromTheHomePageAndLeadsToTheHeroParts)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    ReachHomeWithTheTown();
    run(1.0, 1.0 / 60);
    auto* home = dynamic_cast<UI_HomePage*>(hub() != nullptr ? hub()->getCurrentPage() : nullptr);
    ASSERT_NE(home, nullptr);
    engine::ui::Widget* stronger = Named(home, "Button_add");
    ASSERT_NE(stronger, nullptr);
    Press(Named(static_cast<engine::ui::Widget*>(stronger->getParent()), "Button_r"));
    run(1.0, 1.0 / 60);
    ASSERT_TRUE(home->isSubMenuOpen(0));
    Press(stronger);
    ASSERT_TRUE(RunUntil([this] { return hubStack() == std::vector<int>{PANEL_STRONG}; }));
    run(1.0, 1.0 / 60);
    auto* guide = FindInTree<UI_Strong>(hub());
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(guide->getPanel(1), nullptr);
    int firstTab = 0;
    for (const demoresolve::Suggestion& row : demoresolve::kSuggestions) {
        firstTab += row.group == 1 ? 1 : 0;
    }
    EXPECT_EQ(guide->getPanel(1)->getLists()[0]->getItems()->count(),
              static_cast<unsigned>(firstTab));
    testing_support::OffscreenGL::shared()->saveFrame("demo_strong");

    Press(guide->getWidgetByName("Button_2"));
    run(0.5, 1.0 / 60);
    UI_StrongTabPanel* second = guide->getPanel(2);
    ASSERT_NE(second, nullptr);
    UI_StrongItem* parts = nullptr;
    for (engine::ui::ListView* list : second->getLists()) {
        engine::CCArray* items = list->getItems();
        for (unsigned i = 0; items != nullptr && i < items->count(); ++i) {
            auto* row = dynamic_cast<UI_StrongItem*>(items->objectAtIndex(i));
            if (row != nullptr && std::string(row->getRow()->szCode) == "sp") {
                parts = row;
            }
        }
    }
    ASSERT_NE(parts, nullptr);
    Press(parts->getRootWidget());
    EXPECT_TRUE(RunUntil([this] {
        return hubStack() == std::vector<int>{PANEL_STRONG, PANEL_HERO_PARTS};
    }));
}
