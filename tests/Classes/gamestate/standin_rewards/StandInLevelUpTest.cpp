// The level-up against the stand-in: the demo's first win reaches the next level, whose popup
// lists the level's rewards and energy; the stand-in grants them, and the client's purse, energy
// and the hub's top bar show them.
#include "tests/Classes/gamestate/StandInRoad.h"

#include "tests/peer/DemoCampaign.h"

using namespace startup_road;

namespace {

// Gives the atlas label's text, or a text naming the label when none of that name is found, so a
// failed comparison shows which label was missing instead of dereferencing null.
std::string LabelText(engine::ui::Widget* root, const char* name)
{
    auto* label =
        dynamic_cast<engine::ui::LabelAtlas*>(engine::ui::UIHelper::seekWidgetByName(root, name));
    return label != nullptr ? label->getStringValue() : std::string("(no label ") + name + ")";
}

}  // namespace

TEST_F(StandInStageTest, TheLevelAWinReachesGrantsWhatItsPopupListsUpToTheTopBar)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    KeepStandInLog();
    ReachHomeWithTheTown();
    // Taken at home and before the battle, so every later difference comes from the win and the
    // level-up alone.
    const testpeer::GameAccount before = standIn.Account();
    const demoworld::Stage& stage = demoworld::kFirstChapterStages[0];
    int level = before.player.m_nLevel;
    int exp = before.player.m_nExp;
    // GainExperience moves level and exp forward in place by the stage's experience; the assert
    // demands exactly one level gained, so the rewards below are looked up for that single new
    // level.
    demoworld::GainExperience(level, exp, stage.exp);
    ASSERT_EQ(level, before.player.m_nLevel + 1) << "the demo's first win reaches a level";
    const int grantedGold = demoworld::LevelRewardAmount(level, eRes_Gold);
    const int grantedGems = demoworld::LevelRewardAmount(level, eRes_Gem);
    // The energy granted is the level's own energy reward plus the fixed energy every level
    // brings.
    const int grantedEnergy =
        demoworld::LevelRewardAmount(level, eRes_Energy) + demoworld::kEnergyPerLevel;
    ASSERT_GT(grantedGold, 0) << "the level the first win reaches has rewards";

    // A fixed seed makes the battle play out the same way on every run.
    BattleScene::setNextBattleSeed(1);
    run(1.0, 1.0 / 60);
    Press(engine::ui::UIHelper::seekWidgetByName(hub()->getCurrentPage(), "buttenevent"));
    ASSERT_TRUE(RunUntil([this] { return hubStack() == std::vector<int>{PANEL_COPY_SCENE_MAP}; }));
    run(1.0, 1.0 / 60);
    // OpenTheFirstStage can fail an assertion inside itself, which only leaves that helper, so the
    // test checks for a fatal failure and stops here.
    OpenTheFirstStage();
    if (HasFatalFailure()) {
        return;
    }
    run(1.0, 1.0 / 60);
    auto* choice = FindInTree<UI_HeroTeamChoice>(hub());
    ASSERT_NE(choice, nullptr);
    Press(engine::ui::UIHelper::seekWidgetByName(choice->getRootWidget(), "Button_fight"));
    ASSERT_TRUE(RunUntil([this] { return states()->IsInState(kGameStateBattle); }));
    BattleScene* battle = static_cast<GameStateBattle*>(current())->GetBattleScene();
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->m_pAutoCheckBox, nullptr);
    // Auto play lets the battle run to its end with no presses.
    battle->m_pAutoCheckBox->setSelectedState(true);
    ASSERT_TRUE(
        PlayUntil([this] { return states()->IsInState(kGameStateHomestead); }, kStageFrames))
        << "the battle never came back home; the stand-in said: "
        << ::testing::PrintToString(StandInLog());
    ASSERT_TRUE(RunUntil([this] { return hubStack() == std::vector<int>{PANEL_BATTLE_RESULT}; }));
    auto* result = FindInTree<UI_BattleResult>(hub());
    ASSERT_NE(result, nullptr);
    // The result popup must reach its go phase before its layer_go takes the tap that brings up
    // the level-up popup.
    ReachTheGoPhase(result);
    Press(engine::ui::UIHelper::seekWidgetByName(result->getRootWidget(), "layer_go"));
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_LevelUpReward>(hub()) != nullptr; }));
    // Four seconds let the popup finish showing its rewards before the frame is saved.
    run(4.0, 1.0 / 60);
    testing_support::OffscreenGL::shared()->saveFrame("demo_level_up_reward");

    // The stand-in paid the level's rewards and energy beside the win's gold and prizes.
    const testpeer::GameAccount after = standIn.Account();
    EXPECT_EQ(after.player.m_nLevel, level);
    // The gold is the sum of the stage's gold, the first prize and the level's gold; the gems
    // below add the second prize and the level's gems, and the energy subtracts what the stage
    // cost before adding the grant.
    EXPECT_EQ(after.base.m_SimpleInfo.m_nGold, before.base.m_SimpleInfo.m_nGold + stage.gold +
                                                   demoworld::kFirstPrizeGold + grantedGold);
    EXPECT_EQ(after.base.m_SimpleInfo.m_nGems,
              before.base.m_SimpleInfo.m_nGems + demoworld::kSecondPrizeGems + grantedGems);
    EXPECT_EQ(after.player.m_nEnergy, before.player.m_nEnergy - stage.energy + grantedEnergy);

    // The client holds it, and the top bar over the popup shows it.
    const PersonalBaseSimpleInfo& purse = base()->getPersonalBaseData()->m_SimpleInfo;
    const PlayerData* player = game->GetDataCenter()->getPlayerData();
    EXPECT_EQ(purse.m_nGold, after.base.m_SimpleInfo.m_nGold);
    EXPECT_EQ(purse.m_nGems, after.base.m_SimpleInfo.m_nGems);
    EXPECT_EQ(player->m_playerInfo.m_nEnergy, after.player.m_nEnergy);
    engine::ui::Widget* bar = hub()->getHubRoot();
    EXPECT_EQ(LabelText(bar, "player_gold_number"),
              std::to_string(after.base.m_SimpleInfo.m_nGold));
    EXPECT_EQ(LabelText(bar, "player_gem_number"), std::to_string(after.base.m_SimpleInfo.m_nGems));
    // The stamina label reads current over the new level's maximum, so with 50 energy and a
    // maximum of 60 it must read "50/60".
    EXPECT_EQ(
        LabelText(bar, "word_player_stamina"),
        std::to_string(after.player.m_nEnergy) + "/" + std::to_string(demoworld::MaxEnergy(level)));

    // Closed by a tap once its rewards are shown, it leaves the top bar in sight.
    auto* popup = FindInTree<UI_LevelUpReward>(hub());
    Press(popup->getRootWidget());
    // The popup counts as closed once it has left the hub's tree.
    EXPECT_TRUE(RunUntil([this] { return FindInTree<UI_LevelUpReward>(hub()) == nullptr; }));
    run(1.0, 1.0 / 60);
    testing_support::OffscreenGL::shared()->saveFrame("demo_level_up_top_bar");
}
