// The tower against the stand-in: from home to the competitive tab, the tower's request, the
// floor screen on the demo's first floor, an empty slot of the tower team and the picker it
// opens, the daily reward taken from the rewards popup, and floors fought, one of them reported
// otherwise than the stand-in plays it.
#include <vector>

#include "Classes/UI/Babel/UI_BabelBattle.h"
#include "Classes/UI/UI_CompetitiveEntry.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/PersonalBaseData.h"
#include "base/DateTime.h"
#include "extensions/editor/GUI/LoadingBar.h"
#include "tests/Classes/gamestate/StandInRoad.h"
#include "tests/peer/DemoTower.h"
#include "tests/support/ScreenBoxes.h"

using namespace startup_road;

namespace startup_road {

// The tower from home: the competitive tab, then the tower's entry, each by finger.
class StandInTowerTest : public StandInStageTest {
protected:
    void OpenTheTower()
    {
        // The tab bar's button: the home page has a button of the same name.
        engine::ui::Widget* tabs =
            engine::ui::UIHelper::seekWidgetByName(hub()->getHubRoot(), "layer_batton");
        ASSERT_NE(tabs, nullptr);
        Press(engine::ui::UIHelper::seekWidgetByName(tabs, "Button_friend"));
        ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_CompetitiveEntry>(hub()) != nullptr; }));
        run(1.0, 1.0 / 60);
        auto* entry = FindInTree<UI_CompetitiveEntry>(hub());
        ASSERT_NE(entry, nullptr);
        testing_support::OffscreenGL::shared()->saveFrame("competitive_entry");
        Press(entry->getListView()->getItem(0));
        ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_BabelBattle>(hub()) != nullptr; }));
    }

    // The enemies' health bars of the floor shown, in percent, slot by slot.
    static std::vector<int> EnemyBars(UI_BabelBattle* screen)
    {
        std::vector<int> bars;
        engine::CCArray* slots = screen->getEnemyLayer()->getChildren();
        for (unsigned i = 0; slots != nullptr && i < slots->count(); ++i) {
            auto* slot = dynamic_cast<engine::ui::Widget*>(slots->objectAtIndex(i));
            auto* bar = slot != nullptr ? FindWidget<engine::ui::LoadingBar>(slot, "hp") : nullptr;
            bars.push_back(bar != nullptr ? bar->getPercent() : -1);
        }
        return bars;
    }

    // From the start to the tower's floor, whose tower team the active team has become.
    void OpenTheTowerWithItsTeam()
    {
        ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
        ReachHomeWithTheTown();
        run(1.0, 1.0 / 60);
        OpenTheTower();
        run(1.0, 1.0 / 60);
        ASSERT_NE(FindInTree<UI_BabelBattle>(hub()), nullptr);
        ASSERT_TRUE(RunUntil([this] {
            const BabelBattleData tower = standIn.Tower();
            return tower.m_aTeam[3] != InvalidHeroGuid;
        })) << "the active team becomes the tower team";
    }
};

}  // namespace startup_road

namespace {

int Today()
{
    const DateTime now;
    return now.GetYear() * 10000 + now.GetMonth() * 100 + now.GetDay();
}

}  // namespace

// The tower hero picker is not in this build: the slot's tap opens the panel the registry has
// for it, and the test then seats the hero as the picker would.
TEST_F(StandInTowerTest, TheTowerOpensOnItsFloorAndPaysItsDailyReward)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    // The team the player left with its first place empty.
    BabelBattleData tower = testpeer::DemoTower();
    const testpeer::GameAccount account = standIn.Account();
    for (int slot = 1; slot < 4; ++slot) {
        tower.m_aTeam[slot] = account.base.m_mapTeamSlots.at(slot);
    }
    standIn.SetTower(tower);
    ReachHomeWithTheTown();
    run(1.0, 1.0 / 60);
    OpenTheTower();
    run(1.0, 1.0 / 60);
    auto* screen = FindInTree<UI_BabelBattle>(hub());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getFloor().m_nFloor, 1);
    EXPECT_EQ(screen->getFloor().m_vecTargetHeroes.size(), 4u);
    EXPECT_EQ(screen->getFloor().m_vecTargetHeroes[0].m_nFirst, demotower::kFloors[0].enemies[0]);
    // A floor not yet fought shows its enemies whole, as the fight then starts them.
    EXPECT_EQ(EnemyBars(screen), std::vector<int>(4, 100));
    testing_support::OffscreenGL::shared()->saveFrame("babel_floor");

    // The empty place: its plus opens the picker for slot 0.
    engine::ui::Layout* heroes = screen->getHeroLayer();
    ASSERT_EQ(heroes->getChildrenCount(), 4u);
    auto* first = dynamic_cast<engine::ui::Widget*>(heroes->getChildren()->objectAtIndex(0));
    Press(FindWidget<engine::ui::Widget>(first, "hero_add"));
    PersonalBaseData* base = game->GetDataCenter()->getPersonalBaseData();
    ASSERT_TRUE(RunUntil([base] { return base->GetBabelSlotToSet() == 0; }));
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_BabelBattle>(hub()) == nullptr; }));
    base->SetBabelTeam(account.base.m_mapTeamSlots.at(0));
    game->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
    ASSERT_TRUE(RunUntil([this] {
        return standIn.Tower().m_aTeam[0] != InvalidHeroGuid &&
               FindInTree<UI_BabelBattle>(hub()) != nullptr;
    }));
    run(1.0, 1.0 / 60);
    screen = FindInTree<UI_BabelBattle>(hub());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getTeam()[0].m_Guid, account.base.m_mapTeamSlots.at(0));

    // The daily reward of floor 1, taken by finger.
    const int goldBefore = standIn.Account().base.m_SimpleInfo.m_nGold;
    Press(screen->getWidgetByName("Button_f"));
    ASSERT_TRUE(RunUntil(
        [screen] { return screen->getChildByTag(UI_BabelBattle::kTagRewards) != nullptr; }));
    run(0.5, 1.0 / 60);
    auto* rewards =
        dynamic_cast<engine::ui::Widget*>(screen->getChildByTag(UI_BabelBattle::kTagRewards));
    testing_support::OffscreenGL::shared()->saveFrame("babel_rewards");
    Press(FindWidget<engine::ui::Widget>(rewards, "Button_lq"));
    ASSERT_TRUE(RunUntil([this] { return standIn.Tower().m_nDailyRewardDate == Today(); }));
    ASSERT_TRUE(RunUntil([base] { return !base->checkTodayRewardCanGot(); }));
    EXPECT_EQ(standIn.Account().base.m_SimpleInfo.m_nGold,
              goldBefore + demotower::kFloors[0].daily[0].count);
}

// A floor fought: the show played out on stepped time, the stand-in's own settlement and gift,
// the walk, and the next floor.
// The tower hides the hub's bars; none of its buttons lies where the tab bar was, so that a tap
// made in the habit of the tabs resets nothing.
TEST_F(StandInTowerTest, TheTowerHidesTheTabBarAndKeepsItsButtonsOffItsPlace)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    ReachHomeWithTheTown();
    run(1.0, 1.0 / 60);
    engine::ui::Widget* tabs =
        engine::ui::UIHelper::seekWidgetByName(hub()->getHubRoot(), "layer_batton");
    ASSERT_NE(tabs, nullptr);
    const engine::CCRect tabPlace = testing_support::WidgetBoxOnScreen(tabs);
    OpenTheTower();
    run(1.0, 1.0 / 60);
    auto* screen = FindInTree<UI_BabelBattle>(hub());
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(testing_support::ShownOnScreen(tabs));
    for (const char* name : {"button_back", "Button_cz", "Button_f", "Button_sx", "Button_fight"}) {
        SCOPED_TRACE(name);
        engine::ui::Widget* button = screen->getWidgetByName(name);
        ASSERT_NE(button, nullptr);
        const engine::CCRect box = testing_support::WidgetBoxOnScreen(button);
        EXPECT_FALSE(testing_support::Overlap(box, tabPlace))
            << testing_support::BoxText(box) << " in the tab bar's "
            << testing_support::BoxText(tabPlace);
    }
    testing_support::OffscreenGL::shared()->saveFrame("babel_floor_buttons");
}

TEST_F(StandInTowerTest, AFloorFoughtAndWonLeadsUpToTheNext)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheTowerWithItsTeam());
    auto* screen = FindInTree<UI_BabelBattle>(hub());
    Press(screen->getWidgetByName("Button_fight"));
    ASSERT_TRUE(PlayUntil([screen] { return screen->getShowLayer()->getNodeByTag(45) != nullptr; },
                          60 * 10));
    testing_support::OffscreenGL::shared()->saveFrame("babel_show");
    ASSERT_TRUE(PlayUntil(
        [screen] {
            return screen->getShowLayer()->getChildByTag(UI_BabelBattle::kTagGift) != nullptr;
        },
        60 * 60));
    EXPECT_EQ(standIn.Tower().m_nLevel, 2) << "the stand-in's own settlement";
    auto* gift = dynamic_cast<engine::ui::Widget*>(
        screen->getShowLayer()->getChildByTag(UI_BabelBattle::kTagGift));
    ASSERT_NE(gift, nullptr);
    run(0.5, 1.0 / 60);
    Press(FindWidget<engine::ui::Widget>(gift, "Button_cz"));
    ASSERT_TRUE(PlayUntil([screen] { return screen->getFloor().m_nFloor == 2; }, 60 * 10));
    EXPECT_EQ(screen->getFloor().m_vecTargetHeroes[0].m_nFirst, demotower::kFloors[1].enemies[0]);
}

// The stand-in holds the tower team nearly spent while the client holds it whole: the client
// plays and reports a win, and waits on it; the stand-in plays a loss and answers with the floor
// as it holds it, which the client stores: the victory gives way to the floor view at once.
TEST_F(StandInTowerTest, AWinTheStandInPlaysAsALossIsAnsweredWithTheFloorAsItStands)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheTowerWithItsTeam());
    auto* screen = FindInTree<UI_BabelBattle>(hub());
    BabelBattleData spent = standIn.Tower();
    for (const HeroGuid& hero : spent.m_aTeam) {
        spent.m_mapTeamHp[hero] = 0.01f;
    }
    standIn.SetTower(spent);
    Press(screen->getWidgetByName("Button_fight"));
    auto victory = [screen] {
        return screen->getShowLayer()->getChildByTag(UI_BabelBattle::kTagResult);
    };
    ASSERT_TRUE(PlayUntil([&victory] { return victory() != nullptr; }, 60 * 60))
        << "the client plays the floor won";
    ASSERT_TRUE(RunUntil([&victory] { return victory() == nullptr; }))
        << "the stand-in's answer ends the victory";
    EXPECT_FALSE(current()->IsWaiting());
    const BabelBattleData kept = standIn.Tower();
    EXPECT_EQ(kept.m_nLevel, 1) << "no floor climbed";
    PersonalBaseData* base = game->GetDataCenter()->getPersonalBaseData();
    for (const HeroGuid& hero : kept.m_aTeam) {
        ASSERT_EQ(kept.m_mapTeamHp.count(hero), 1u);
        EXPECT_FLOAT_EQ(base->GetBabelHeroHpPercent(hero), kept.m_mapTeamHp.at(hero));
    }
    EXPECT_EQ(screen->getFloor().m_nFloor, 1);
    run(0.5, 1.0 / 60);
    testing_support::OffscreenGL::shared()->saveFrame("babel_floor_answered_as_lost");
}
