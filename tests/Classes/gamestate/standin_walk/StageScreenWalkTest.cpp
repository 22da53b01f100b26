// The walk's stage road and its full bag: a stage's details, its team choice, the fight, the
// victory and a sweep's results, by finger against the stand-in; and a player whose hero places
// are all taken, refused a draw and a chapter with the ways out of a full bag, one of which buys
// a place. One frame each in "walk/", and nothing asked for that the demo lacks.
#include "Classes/UI/UI_CopySceneList.h"
#include "Classes/UI/hero/UI_HeroListForEnhance.h"
#include "Classes/UI/lottery/UI_Lottery.h"
#include "Classes/UI/resolve/UI_HeroResolve.h"
#include "Classes/UI/saodang/UI_SaoDang.h"
#include "tests/Classes/gamestate/standin_walk/ScreenWalk.h"

using namespace screen_walk;

namespace {

class StageScreenWalkTest : public ScreenWalk {
protected:
    // The first stage from its details and the team choice to the fight, won by the automatic
    // fight, and the victory until a touch leaves it for the chapter's list.
    void FightTheFirstStage()
    {
        UI_CopySceneInfo* details = OpenTheFirstStagesDetails();
        ASSERT_NE(details, nullptr);
        SaveWalkFrame("stage_details");
        UI_HeroTeamChoice* choice = OpenTheTeamChoice(details);
        ASSERT_NE(choice, nullptr);
        SaveWalkFrame("stage_team_choice");
        BattleScene* battle = StartTheBattle(choice);
        ASSERT_NE(battle, nullptr);
        battle->m_pAutoCheckBox->setSelectedState(true);
        ASSERT_TRUE(
            PlayUntil([this] { return states()->IsInState(kGameStateHomestead); }, kStageFrames));
        ASSERT_TRUE(
            RunUntil([this] { return hubStack() == std::vector<int>{PANEL_BATTLE_RESULT}; }));
        auto* result = FindInTree<UI_BattleResult>(hub());
        ASSERT_NE(result, nullptr);
        ReachTheGoPhase(result);
        run(0.5, 1.0 / 60);
        SaveWalkFrame("stage_victory");
        Press(Named(result->getRootWidget(), "layer_go"));
        ASSERT_TRUE(RunUntil(
            [this] { return hubStack() == std::vector<int>{PANEL_COPY_SCENE_CATEGORY_LIST}; }));
        run(1.0, 1.0 / 60);
        if (auto* levelUp = FindInTree<UI_LevelUpReward>(hub())) {
            // Its rewards come in steps; it takes a tap once the last has shown.
            run(4.0, 1.0 / 60);
            SaveWalkFrame("stage_level_up");
            Press(levelUp->getRootWidget());
            ASSERT_TRUE(
                RunUntil([this] { return FindInTree<UI_LevelUpReward>(hub()) == nullptr; }));
        }
    }

    // The stage won, swept once from its details, and the results closed by their back button.
    void SweepTheFirstStage()
    {
        UI_CopySceneInfo* details = OpenTheDetailsOf(demoworld::kFirstChapterStages[0].id);
        ASSERT_NE(details, nullptr);
        SaveWalkFrame("stage_details_won");
        Press(Named(details->getRootWidget(), "Button_cao_1"));
        UI_SaoDang* sweep = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            sweep = FindInTree<UI_SaoDang>(hub());
            return sweep != nullptr && sweep->getCompleteLayer()->isVisible();
        }));
        run(0.5, 1.0 / 60);
        SaveWalkFrame("stage_sweep_results");
        Press(Named(sweep->getRootWidget(), "button_back"));
        EXPECT_TRUE(RunUntil([this] { return FindInTree<UI_SaoDang>(hub()) == nullptr; }));
        UI_SaoDang::saoDangData.clear();
    }
};

}  // namespace

TEST_F(StageScreenWalkTest, AStageFromItsDetailsToTheVictoryAndASweepFindAllTheyAsk)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    LogCapture log;
    BeginAndReachHome(ReachTheLoginScreen());
    BattleScene::setNextBattleSeed(1);
    FightTheFirstStage();
    SweepTheFirstStage();
    EXPECT_EQ(MissingLines(log), std::vector<std::string>());
}

// Every hero place taken: a draw and a chapter are refused with the box of the ways out, which
// says why; its ways lead to the enhance list, the decomposition and a hero place bought.
TEST_F(StageScreenWalkTest, AFullHeroBagRefusesADrawAndAChapterWithTheWaysOut)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    standIn.FillHeroPlaces();
    LogCapture log;
    BeginAndReachHome(ReachTheLoginScreen());

    Press(Named(hub()->getHubRoot(), "Button_roll"));
    auto* lottery = FindInTree<UI_Lottery>(hub());
    ASSERT_TRUE(RunUntil([&] {
        lottery = FindInTree<UI_Lottery>(hub());
        return lottery != nullptr;
    }));
    run(1.0, 1.0 / 60);
    Press(lottery->getWidgetByName("button_silver_one"));
    UIMsgBox* box = AwaitBox();
    ASSERT_NE(box, nullptr) << "a draw with every place taken";
    SaveWalkFrame("refusal_full_bag_draw");
    EXPECT_NE(BoxWords(box), "");
    PressInBox(box, "Button_1");
    EXPECT_TRUE(RunUntil([this] { return FindInTree<UI_HeroListForEnhance>(hub()) != nullptr; }))
        << "its first way leads to the enhance list";
    run(1.0, 1.0 / 60);
    SaveWalkFrame("refusal_full_bag_to_enhance");

    OpenTheFirstChapter();
    box = AwaitBox();
    ASSERT_NE(box, nullptr) << "a chapter with every place taken";
    SaveWalkFrame("refusal_full_bag_chapter");
    EXPECT_NE(BoxWords(box), "");
    PressInBox(box, "Button_3");
    EXPECT_TRUE(RunUntil([this] { return FindInTree<UI_HeroResolve>(hub()) != nullptr; }))
        << "its third way leads to the decomposition";
    run(1.0, 1.0 / 60);
    SaveWalkFrame("refusal_full_bag_to_decomposition");

    OpenTheFirstChapter();
    PressInBox(AwaitBox(), "Button_2");
    box = AwaitBox();
    ASSERT_NE(box, nullptr) << "its second way offers a hero place for gems";
    SaveWalkFrame("refusal_full_bag_buy_place");
    EXPECT_NE(BoxWords(box), "");
    events.events.clear();
    PressInBox(box, "Button_yes");
    EXPECT_TRUE(RunUntil([this] {
        return game->GetDataCenter()->getPlayerData()->getHeroCellNum() >
               static_cast<int>(base()->getHeroesRef().size());
    })) << "the place bought";
    run(0.5, 1.0 / 60);
    SaveWalkFrame("refusal_full_bag_place_bought");
    EXPECT_EQ(MissingLines(log), std::vector<std::string>());
}
