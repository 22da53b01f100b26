// The bloodline features against the stand-in: from the hero tab's menu to the bloodline list, a
// hero awakened with his material hero and the result closed, then his bring-up filled with one
// button and trained, each change as the stand-in keeps it.
#include "Classes/UI/UI_HeroMgrEntrance.h"
#include "Classes/UI/bloodline/UI_BloodlineItem.h"
#include "Classes/UI/bloodline/UI_BloodlineJueXing.h"
#include "Classes/UI/bloodline/UI_BloodlineJueXingResult.h"
#include "Classes/UI/bloodline/UI_BloodlineList.h"
#include "Classes/UI/bloodline/UI_BloodlineYangCheng.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/Layout.h"
#include "tests/Classes/gamestate/StandInRoad.h"
#include "tests/peer/DemoBloodline.h"

using namespace startup_road;

namespace {

// kWaiting is the guid (0, kFirstSerial) used both to find the hero's row in the list and to look
// him up in the account.
const HeroGuid kWaiting(0, demobloodline::kFirstSerial);

int Held(const testpeer::GameAccount& account, int item)
{
    const auto found = account.base.m_mapItems.find(item);
    return found != account.base.m_mapItems.end() ? found->second : 0;
}

}  // namespace

TEST_F(StandInStageTest, AHeroIsAwakenedAndBroughtUpFromTheHeroMenu)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    ReachHomeWithTheTown();
    run(1.0, 1.0 / 60);
    Press(engine::ui::UIHelper::seekWidgetByName(hub()->getHubRoot(), "Button_hero"));
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_HeroMgrEntrance>(hub()) != nullptr; }));
    run(1.0, 1.0 / 60);
    // Button_sh on the hero menu leads to the bloodline list panel.
    Press(
        engine::ui::UIHelper::seekWidgetByName(FindInTree<UI_HeroMgrEntrance>(hub()), "Button_sh"));
    ASSERT_TRUE(RunUntil([this] { return hubStack() == std::vector<int>{PANEL_BLOODLINE_LIST}; }));
    run(1.0, 1.0 / 60);

    // The list: the hero with a bloodline, his awaken button marked.
    auto* list = FindInTree<UI_BloodlineList>(hub());
    ASSERT_NE(list, nullptr);
    // The demo has exactly one hero with a bloodline, so the list holds a single hero.
    EXPECT_EQ(list->getHeroes().getHeroes().size(), 1u);
    UI_BloodlineItem* row = list->getRow(kWaiting);
    ASSERT_NE(row, nullptr);
    // Before awakening, the bring-up button is dimmed (not bright).
    EXPECT_FALSE(row->getYangChengButton()->isBright()) << "not awakened yet";
    // The red point is a child named "__red_point__" on the awaken button; it must both exist and
    // be visible.
    engine::ui::Widget* point = row->getJueXingButton()->getChildByName("__red_point__");
    EXPECT_TRUE(point != nullptr && point->isVisible()) << "his material is at hand";
    testing_support::OffscreenGL::shared()->saveFrame("bloodline_list");
    Press(row->getJueXingButton());
    ASSERT_TRUE(RunUntil([this] {
        return hubStack() == std::vector<int>{PANEL_BLOODLINE_LIST, PANEL_BLOODLINE_JUEXING};
    }));
    run(1.0, 1.0 / 60);

    // Awakening: the material is at hand, so the stand-in awakens him and the result opens.
    auto* awakening = FindInTree<UI_BloodlineJueXing>(hub());
    ASSERT_NE(awakening, nullptr);
    // Gold is read just before the press, so the awakening's cost is the difference afterwards.
    const int goldBefore = standIn.Account().base.m_SimpleInfo.m_nGold;
    Press(engine::ui::UIHelper::seekWidgetByName(awakening, "Button_sh"));
    ASSERT_TRUE(
        RunUntil([this] { return FindInTree<UI_BloodlineJueXingResult>(hub()) != nullptr; }));
    run(1.0, 1.0 / 60);
    testpeer::GameAccount account = standIn.Account();
    ASSERT_EQ(account.base.m_mapHeroes.count(kWaiting), 1u);
    EXPECT_EQ(account.base.m_mapHeroes.at(kWaiting).m_nAwakeLevel, 1);
    // Reaching awake level 1 costs the gold of row 0 of kAwakeLevels.
    EXPECT_EQ(account.base.m_SimpleInfo.m_nGold, goldBefore - demobloodline::kAwakeLevels[0].gold);
    EXPECT_EQ(
        game->GetDataCenter()->getPersonalBaseData()->getHeroesRef().at(kWaiting).m_nAwakeLevel, 1);
    testing_support::OffscreenGL::shared()->saveFrame("bloodline_awake");
    // Pressing the result's root widget closes it and leaves the awakening panel beneath.
    Press(FindInTree<UI_BloodlineJueXingResult>(hub())->getRootWidget());
    ASSERT_TRUE(
        RunUntil([this] { return FindInTree<UI_BloodlineJueXingResult>(hub()) == nullptr; }));
    awakening = FindInTree<UI_BloodlineJueXing>(hub());
    ASSERT_NE(awakening, nullptr);
    Press(engine::ui::UIHelper::seekWidgetByName(awakening, "button_back"));
    ASSERT_TRUE(RunUntil([this] { return hubStack() == std::vector<int>{PANEL_BLOODLINE_LIST}; }));
    run(1.0, 1.0 / 60);

    // Bring-up: the first fill button takes the three pieces of 6000 and three of 6003.
    list = FindInTree<UI_BloodlineList>(hub());
    ASSERT_NE(list, nullptr);
    row = list->getRow(kWaiting);
    ASSERT_NE(row, nullptr);
    // Once awakened, the bring-up button turns bright.
    EXPECT_TRUE(row->getYangChengButton()->isBright());
    Press(row->getYangChengButton());
    ASSERT_TRUE(RunUntil([this] {
        return hubStack() == std::vector<int>{PANEL_BLOODLINE_LIST, PANEL_BLOODLINE_YANGCHENG};
    }));
    run(1.0, 1.0 / 60);
    auto* bringUp = FindInTree<UI_BloodlineYangCheng>(hub());
    ASSERT_NE(bringUp, nullptr);
    // The fill button places six source heroes: three pieces of 6000 and three of 6003.
    Press(engine::ui::UIHelper::seekWidgetByName(bringUp, "Button_one_1"));
    EXPECT_EQ(UI_BloodlineYangCheng::s_vSrcHeroes.size(), 6u);
    const int hpBefore = standIn.Account().base.m_mapHeroes.at(kWaiting).m_nHpBonus;
    Press(engine::ui::UIHelper::seekWidgetByName(bringUp, "Button_s_Copy1"));
    // The wait ends when no 6000 is left and the client's source list has been emptied.
    ASSERT_TRUE(RunUntil([this] { return Held(standIn.Account(), 6000) == 0; }));
    ASSERT_TRUE(RunUntil([] { return UI_BloodlineYangCheng::s_vSrcHeroes.empty(); }));
    run(0.5, 1.0 / 60);
    account = standIn.Account();
    // Three pieces of 6003 were taken and one remains.
    EXPECT_EQ(Held(account, 6003), 1);
    // The cap comes from the next awake level's row, index 1.
    const int cap = demobloodline::kAwakeLevels[1].hpCap;
    // Each piece of 6000 adds 30 and each piece of 6003 adds 60, so 270 in all, cut at the cap.
    // For example, from 0 with a cap of 200 the bonus would be 200.
    EXPECT_EQ(account.base.m_mapHeroes.at(kWaiting).m_nHpBonus,
              std::min(hpBefore + 3 * 30 + 3 * 60, cap));
    bringUp = FindInTree<UI_BloodlineYangCheng>(hub());
    ASSERT_NE(bringUp, nullptr);
    // The effect layer shows the training's light.
    EXPECT_TRUE(bringUp->getEffectLayer()->isVisible()) << "the training's light";
    testing_support::OffscreenGL::shared()->saveFrame("bloodline_bringup");
}
