// The day rewards against the stand-in: the login calendar the day's grant brings over home,
// closed by a tap; the rewards hub from the home page, the sign-in day claimed there, and the
// gift-code screen it opens.
#include "tests/Classes/gamestate/StandInRoad.h"

#include "Classes/UI/UI_AllReward.h"
#include "Classes/UI/UI_HomePage.h"
#include "Classes/UI/UI_LoginReward.h"
#include "Classes/UI/UI_LoginRewardItem.h"
#include "Classes/UI/reward/UI_SignInReward.h"
#include "engine/support/user_default/CCUserDefault.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ListView.h"
#include "tests/peer/DemoRewardsHub.h"

using namespace startup_road;

namespace {

// Finds a widget under root by name, returning whatever seekWidgetByName gives, null included.
engine::ui::Widget* Named(engine::ui::Widget* root, const char* name)
{
    return engine::ui::UIHelper::seekWidgetByName(root, name);
}

}  // namespace

// One test, since each reaches home on freshly written demo content.
TEST_F(StandInStageTest, TheDaysGrantShowsOnEnteringHomeAndTheSignInIsClaimedFromTheRewardsHub)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    KeepStandInLog();
    // The login is driven by hand so the day's grant arrives on the way in; home counts as reached
    // only once every demo building is built.
    ReachLogin();
    ReceiveServerList();
    game->TransformEvent(EVENT_BEGIN_LOGIN, 0, 0, 0);
    ASSERT_TRUE(RunUntil([this] {
        return states()->IsInState(kGameStateHomestead) &&
               game->GetBuildingObjManager()->getAllBuildings().size() ==
                   std::size(demoworld::kBuildings);
    }));

    // The calendar opens on the day granted, which ticks after a second.
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_LoginReward>(hub()) != nullptr; }));
    const int granted = standIn.Account().loginRewardId;
    ASSERT_NE(granted, 0);
    EXPECT_EQ(UI_LoginReward::RewardID, granted);
    EXPECT_TRUE(UI_LoginReward::IsGet);
    UI_LoginReward* calendar = FindInTree<UI_LoginReward>(hub());
    // Calendar cells are tagged by the grant id modulo 100, so an id of 103 picks the cell tagged
    // 3.
    auto* today = dynamic_cast<UI_LoginRewardItem*>(
        calendar->grid()->getInnerContainer()->getChildByTag(granted % 100));
    ASSERT_NE(today, nullptr);
    // Past the one-second tick, the granted day shows its check mark and its grant effect.
    run(1.5, 1.0 / 60);
    EXPECT_TRUE(today->getWidgetByName("pic_gou")->isVisible());
    EXPECT_NE(today->grantEffect(), nullptr);
    testing_support::OffscreenGL::shared()->saveFrame("demo_login_calendar");
    // Closing clears RewardID and stores 0 under the server-scoped key; the default of -1 tells a
    // key never written from one closed.
    CloseTheLoginCalendar();
    EXPECT_EQ(UI_LoginReward::RewardID, 0);
    EXPECT_EQ(engine::CCUserDefault::sharedUserDefault()->getIntegerForKey(
                  game->keyStrWithSrvId("rewardId").c_str(), -1),
              0)
        << "closed for good";
    // An empty stack shows the closing tap opened nothing on the home page beneath.
    EXPECT_TRUE(hubStack().empty()) << "the tap went to the calendar alone";
    run(1.0, 1.0 / 60);

    // Home takes touches again: its rewards button opens the hub, whose sign-in button is badged.
    engine::ui::Widget* page = hub() != nullptr ? hub()->getCurrentPage() : nullptr;
    ASSERT_NE(page, nullptr);
    // The rewards button is found by its tag rather than by a name.
    Press(engine::ui::UIHelper::seekWidgetByTag(page, UI_HomePage::kTagRewards));
    ASSERT_TRUE(RunUntil([this] { return hubStack() == std::vector<int>{PANEL_ALL_REWARD}; }));
    run(1.5, 1.0 / 60);
    auto* rewards = FindInTree<UI_AllReward>(hub());
    ASSERT_NE(rewards, nullptr);
    engine::ui::Widget* signInButton = rewards->getWidgetByName("Button_qdjl");
    // The badge is a child of the button, named "__red_point__".
    engine::ui::Widget* badge = Named(signInButton, "__red_point__");
    EXPECT_TRUE(badge != nullptr && badge->isVisible());
    testing_support::OffscreenGL::shared()->saveFrame("demo_rewards_hub");

    // The sign-in popup: the third day waits, and its claim pays the prize hero, gold and gems.
    Press(signInButton);
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_SignInReward>(hub()) != nullptr; }));
    run(0.5, 1.0 / 60);
    UI_SignInReward* signIn = FindInTree<UI_SignInReward>(hub());
    // List items count from zero, so day 3 is item 2.
    const int day = demorewards::kSignableDays;
    auto* claim = dynamic_cast<engine::ui::Button*>(
        Named(signIn->list()->getItem(static_cast<unsigned int>(day - 1)), "Button_lq"));
    ASSERT_NE(claim, nullptr);
    // A bright claim button marks the day as claimable.
    EXPECT_TRUE(claim->isBright());
    testing_support::OffscreenGL::shared()->saveFrame("demo_sign_in_reward");
    const testpeer::GameAccount before = standIn.Account();
    Press(claim);
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UIMsgBox>(hub()) != nullptr; }))
        << ::testing::PrintToString(StandInLog());
    run(1.0, 1.0 / 60);
    const testpeer::GameAccount after = standIn.Account();
    EXPECT_EQ(after.player.m_nSignInDays, day);
    // The sign-in prize is fixed at 3000 gold and 20 gems besides the hero.
    EXPECT_EQ(after.base.m_SimpleInfo.m_nGold, before.base.m_SimpleInfo.m_nGold + 3000);
    EXPECT_EQ(after.base.m_SimpleInfo.m_nGems, before.base.m_SimpleInfo.m_nGems + 20);
    // The prize hero comes separately from the claim's reply, so the client's heroes are polled
    // until it turns up.
    EXPECT_TRUE(RunUntil([this] {
        for (const auto& [guid, hero] : base()->getHeroesRef()) {
            if (hero.m_nHeroId == demorewards::kPrizeHero.id) {
                return true;
            }
        }
        return false;
    })) << "the prize hero never reached the client";
    // With the day claimed, the sign-in red point is no longer owed.
    EXPECT_FALSE(game->GetDataCenter()->getPlayerData()->hasRedPointSignInReward());
    testing_support::OffscreenGL::shared()->saveFrame("demo_sign_in_reward_box");
    auto* box = FindInTree<UIMsgBox>(hub());
    Press(Named(box->getRootWidget(), "Button_yes"));
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UIMsgBox>(hub()) == nullptr; }));
    // The popup and its claim button are looked up again, since the list is rebuilt once the box
    // closes.
    signIn = FindInTree<UI_SignInReward>(hub());
    ASSERT_NE(signIn, nullptr);
    claim = dynamic_cast<engine::ui::Button*>(
        Named(signIn->list()->getItem(static_cast<unsigned int>(day - 1)), "Button_lq"));
    EXPECT_FALSE(claim->isBright()) << "the list was rebuilt from the server's values";
    Press(signIn->getWidgetByName("button_back"));
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_SignInReward>(hub()) == nullptr; }));

    // The gift-code screen from the hub, and back to it.
    run(0.5, 1.0 / 60);
    // The rewards hub stays on the stack under the sign-in popup, so the pointer found earlier
    // still leads to its gift-code button.
    Press(rewards->getWidgetByName("Button_zcm"));
    ASSERT_TRUE(RunUntil([this] {
        return hubStack() == std::vector<int>{PANEL_ALL_REWARD, PANEL_CDKEY} &&
               FindInTree<UI_CDKEY>(hub()) != nullptr;
    }));
    run(1.0, 1.0 / 60);
    Press(FindInTree<UI_CDKEY>(hub())->getWidgetByName("button_back"));
    // The back button pops the gift-code screen alone, leaving the hub.
    ASSERT_TRUE(RunUntil([this] { return hubStack() == std::vector<int>{PANEL_ALL_REWARD}; }));
}
