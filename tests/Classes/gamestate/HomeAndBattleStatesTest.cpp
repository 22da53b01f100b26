// The home, battle and transition states on a started game without servers: what the home state
// opens when the town arrives, its stories and the guided first battle; which enemy sheets the
// battle state loads and how it tells stories; when the transition switches. Screens are
// stand-ins in the screen table.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Game/ScreenRegistry.h"
#include "Classes/UI/UI_CopySceneCategoryList.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/hero/UI_HeroListForEnhance.h"
#include "Classes/data/BuildingObjManager.h"
#include "Classes/data/CopySceneData.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/gamestate/GameStateBattle.h"
#include "Classes/gamestate/GameStateHomestead.h"
#include "Classes/gamestate/GameStateTransition.h"
#include "engine/CCScheduler.h"
#include "engine/layers_scenes_transitions_nodes/CCScene.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/GUI/Label.h"
#include "tests/Classes/Game/GameFixture.h"
#include "tests/support/HangDeadline.h"
#include "tests/support/content/ContentKit.h"
#include "tests/support/content/SpriteSheet.h"

using engine::CCNode;
using gametest::RecordingHandler;

namespace {

// Compared with EXPECT_EQ in delivery order.
typedef std::vector<std::pair<int, int>> Events;  // (event, first integer)

// The hub, counting the nickname dialogs asked of it instead of showing them.
class PanelStandIn : public UI_MainPanel {
public:
    // Counts calls instead of opening the dialog, so a test can check how many times the nickname
    // was asked for.
    void showInputNickNameDlg() override { ++nickNameDialogs; }

    int nickNameDialogs = 0;
};

class StatesTest : public gametest::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // The factory keeps a pointer to the panel it built. Tests compare that pointer with the
        // scene's main panel child, or check it is still null when no hub was made.
        ScreenRegistry::Register(SCREEN_MAIN_PANEL, [this](CCNode*, const ScreenArgs&) {
            panel = new PanelStandIn();
            return engine::autoreleasedIf(panel, panel->init());
        });
        // Recording starts after the base SetUp, so events from starting the game are not
        // recorded.
        recorder.beginHandler();
    }

    void TearDown() override
    {
        recorder.endHandler();
        ScreenRegistry::Unregister(SCREEN_MAIN_PANEL);
        ScreenRegistry::Unregister(SCREEN_STORY);
        // These class-wide statics are set by the tests and outlive each test, so they go back to
        // their defaults here.
        UI_CopySceneCategoryList::s_bAutoOpen = false;
        UI_CopySceneCategoryList::s_eCopySceneTypeSelected =
            UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL;
        GameFixture::TearDown();
    }

    // A story dialog for every story but those given, counting the dialogs made.
    void RegisterStories(std::vector<int> missing = {})
    {
        // missing is captured by value, so the list stays valid after this call returns. A listed
        // story id gets a null dialog. Any other story records id*100 + step; story 55 step 1, for
        // example, records 5501.
        ScreenRegistry::Register(SCREEN_STORY, [this, missing](CCNode*, const ScreenArgs& args) {
            for (int story : missing) {
                if (story == args.nParam1) {
                    return static_cast<CCNode*>(nullptr);
                }
            }
            storiesMade.push_back(args.nParam1 * 100 + args.nParam2);
            return CCNode::create();
        });
    }

    // The events delivered since the last call, without the waiting indicator's.
    Events Delivered()
    {
        // Waiting and system-tip events are dropped because their number depends on timing.
        // Clearing the recorder means each call returns only what came since the previous one.
        Events seen;
        for (const EventDefine& event : recorder.events) {
            if (event.index != EVENT_WAITING && event.index != EVENT_SYSTEM_TIP) {
                seen.emplace_back(event.index, event.nParam1);
            }
        }
        recorder.events.clear();
        return seen;
    }

    PersonalBaseData* base() { return game->GetDataCenter()->getPersonalBaseData(); }
    PlayerInfo& player() { return game->GetDataCenter()->getPlayerData()->m_playerInfo; }

    RecordingHandler recorder;
    PanelStandIn* panel = nullptr;
    std::vector<int> storiesMade;
};

// ---- Home

using HomeStateTest = StatesTest;

// Each case sets a return code and lets the town arrive. Panels opened for that code must sit
// between BUILDINGS_RECEIVED and SHOW_HOME_PAGE. Code 11 opens nothing here, because its result is
// pushed on entering home.
TEST_F(HomeStateTest, TheTownOpensWhatTheReturnCodeAsksThenForgetsIt)
{
    struct Case {
        const char* name;
        int code;
        bool cameFromAStage;
        Events opened;
    };
    const std::vector<Case> cases = {
        {"nothing pending", 10, false, {}},
        {"back from a stage", 10, true, {{EVENT_PUSH_PANEL, PANEL_COPY_SCENE_CATEGORY_LIST}}},
        {"a won battle, pushed on entry", 11, true, {}},
        {"enhance", 12, true, {{EVENT_PUSH_PANEL, PANEL_HERO_LIST_FOR_ENHANCE}}},
        {"evolve", 13, true, {{EVENT_PUSH_PANEL, PANEL_HERO_LIST_FOR_EVOLUTION}}},
        {"war tree", 14, true, {{EVENT_SHOW_TOP_BAR, -1}, {EVENT_PUSH_PANEL, PANEL_TOWN_TREE}}},
    };
    enterState(kGameStateHomestead);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops events left from entering home or from the previous case.
        Delivered();
        base()->m_nHomeReturnCode = c.code;
        UI_CopySceneCategoryList::s_bAutoOpen = c.cameFromAStage;
        // Both hero-list statics are reset every case, with one hero seeded. A later empty list
        // can then only come from code 12 clearing it.
        UI_HeroListForEnhance::s_bChooseTarget = false;
        UI_HeroListForEnhance::s_vMainHero = {HeroGuid(1, 1)};
        game->TransformEvent(EVENT_BUILDINGS_RECEIVED, 0, 0, 0);
        frame();

        Events expected = c.opened;
        expected.insert(expected.begin(), {EVENT_BUILDINGS_RECEIVED, 0});
        expected.emplace_back(EVENT_SHOW_HOME_PAGE, 0);
        EXPECT_EQ(Delivered(), expected);
        EXPECT_EQ(base()->m_nHomeReturnCode, PersonalBaseData::HOME_RETURN_NOTHING);
        // Codes 12, 13 and 14 open a hero or town panel, which also clears the stage list's
        // auto-open flag.
        const bool toHeroes = c.code >= 12;
        EXPECT_EQ(UI_CopySceneCategoryList::s_bAutoOpen, c.cameFromAStage && !toHeroes)
            << "a hero screen takes the stage list's place";
        EXPECT_EQ(UI_HeroListForEnhance::s_bChooseTarget, c.code == 12);
        EXPECT_EQ(UI_HeroListForEnhance::s_vMainHero.empty(), c.code == 12);
    }
}

TEST_F(HomeStateTest, AWonBattlePushesItsResultOnEntryAndTheTownRebuildsItsBuildings)
{
    // The code is set before entering, so the battle result panel is pushed during entry rather
    // than on town arrival.
    base()->m_nHomeReturnCode = PersonalBaseData::HOME_RETURN_BATTLE_RESULT;
    BaseState* home = enterState(kGameStateHomestead);
    Events entry = Delivered();
    EXPECT_EQ(entry, (Events{{EVENT_PUSH_PANEL, PANEL_BATTLE_RESULT}}));
    EXPECT_EQ(home->GetScene()->getChildByTag(GameStateHomestead::kTagMainPanel), panel);

    // Buildings 7 and 9 go into the base data. The building manager must then create an object for
    // each after the town event and two frames.
    for (int id : {7, 9}) {
        Building building;
        building.m_nObjectId = id;
        base()->addBuilding(&building);
    }
    game->TransformEvent(EVENT_BUILDINGS_RECEIVED, 0, 0, 0);
    frame();
    frame();
    EXPECT_EQ(Delivered(), (Events{{EVENT_BUILDINGS_RECEIVED, 0}, {EVENT_SHOW_HOME_PAGE, 0}}));
    EXPECT_FALSE(home->IsWaiting());
    EXPECT_NE(game->GetBuildingObjManager()->getBuildingObjById(7), nullptr);
    EXPECT_NE(game->GetBuildingObjManager()->getBuildingObjById(9), nullptr);

    states()->SwitchState(kGameStateLogin);
    frame();
    EXPECT_TRUE(game->GetBuildingObjManager()->getAllBuildings().empty())
        << "leaving home lets go of the town's objects";
}

TEST_F(HomeStateTest, AStoryIsToldInItsGroupAndItsEndAsksANamelessPlayerForANickname)
{
    // Story 55 gets no dialog. The empty nickname makes entry show the opening story at step 1.
    RegisterStories({55});
    player().SetNickName("");
    BaseState* home = enterState(kGameStateHomestead);
    EXPECT_EQ(storiesMade, std::vector<int>{GameStateHomestead::kOpeningStory * 100 + 1})
        << "a player without a nickname first sees the opening story";
    EXPECT_NE(home->GetScene()->getChildByTag(GameStateHomestead::kTagStoryGroup), nullptr);
    Delivered();

    // Closing the story removes its group node and asks a nameless player for a nickname once.
    game->TransformEvent(EVENT_STORY_CLOSED, 0, 0, 0);
    frame();
    EXPECT_EQ(home->GetScene()->getChildByTag(GameStateHomestead::kTagStoryGroup), nullptr);
    EXPECT_EQ(panel->nickNameDialogs, 1);

    // A story without a dialog ends at once; a player with a name is not asked again.
    player().SetNickName("李四");
    game->TransformEvent(EVENT_SHOW_STORY, 55, 1, 0);
    frame();
    // The first STORY_CLOSED comes from the close above, because Delivered() was last called
    // before it. The second was posted by the state itself when story 55 had no dialog.
    EXPECT_EQ(Delivered(),
              (Events{{EVENT_STORY_CLOSED, 0}, {EVENT_SHOW_STORY, 55}, {EVENT_STORY_CLOSED, 0}}));
    EXPECT_EQ(panel->nickNameDialogs, 1);
}

TEST_F(HomeStateTest, TheHubImagesLoadBehindTheLoadingScreenAndAFailedOneStillCounts)
{
    contentkit::ContentFolder content(folder.Path());
    // Three hub images. The third holds bytes that are not a picture, yet its load must still move
    // the percent on.
    ASSERT_TRUE(contentkit::WritePicture(content, "ui/UI0.png", 16, 16));
    ASSERT_TRUE(contentkit::WritePicture(content, "ui/UI12.png", 16, 16));
    ASSERT_TRUE(content.Write("ui/UI24.png", "not a picture"));
    BaseState* home = enterState(kGameStateHomestead);
    EXPECT_LT(home->GetLoadingPercent(), 0.5f) << "three images asked for, one frame passed";

    const auto deadline = std::chrono::steady_clock::now() + kHangDeadline;
    std::vector<float> seen = {home->GetLoadingPercent()};
    // Frames run until loading reaches 1 or the hang deadline passes. Each distinct percent is
    // recorded, and the thread yields between frames.
    while (seen.back() < 1.0f && std::chrono::steady_clock::now() < deadline) {
        frame();
        std::this_thread::yield();
        if (home->GetLoadingPercent() != seen.back()) {
            seen.push_back(home->GetLoadingPercent());
        }
    }
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    for (size_t i = 1; i < seen.size(); ++i) {
        // With three images, each recorded change must be about a third. A failed image that
        // stopped the count, or two images landing in one frame, would break this.
        EXPECT_NEAR(seen[i] - seen[i - 1], 1.0f / 3, 1e-5) << "one image a frame";
    }
}

TEST_F(HomeStateTest, ABrandNewPlayerGoesStraightIntoTheGuidedBattle)
{
    // A flags value of 0 sends home straight on to the transition, toward the battle for stage
    // kind 0, id 0. The main panel is never built.
    player().m_nBeginnerGuideFlags = 0;
    enterState(kGameStateHomestead);
    frame();
    EXPECT_TRUE(states()->IsInState(kGameStateTransition));
    auto* transition = static_cast<GameStateTransition*>(states()->GetCurrentState());
    EXPECT_EQ(transition->GetNextState(), kGameStateBattle);
    const COPYSCENE_DATA& stage = game->GetDataCenter()->getCopysceneData()->getCopysceneData();
    EXPECT_EQ(stage.m_nKind, 0);
    EXPECT_EQ(stage.m_nStageId, 0);
    EXPECT_EQ(panel, nullptr) << "no hub before the guided battle";
}

// ---- Battle

const int kStage = 10201;
const std::vector<std::string> kSheets = {"h_1001", "h_1002", "h_1003", "h_1004"};

// Chapter 102: stage 10201 is its last stage (no 10202 in the stage table). Stages 10200 to
// 10202 have enemies; the walk through the chapter stops at 10203, which has none.
class BattleGameStateTest : public StatesTest {
protected:
    // Hero rows map hero ids to sheet names. Enemy rows give a row id, stage, hero and kind. Each
    // sheet is written as a plist with one 8×8 frame named after the sheet, which LoadedSheets
    // looks up.
    void Customise(tablefixture::TableTree& tree) override
    {
        tree.Table(TABLE_HERO)
            .Row({{0, "1002"}, {3, "h_1002"}})
            .Row({{0, "1003"}, {3, "h_1003"}})
            .Row({{0, "1004"}, {3, "h_1004"}});
        tree.Table(TABLE_COPYSCENEITEM)
            .Row({{0, "10200"}, {17, "1"}})
            .Row({{0, "10201"}, {17, "1"}})
            .Row({{0, "10300"}, {17, "1"}});
        struct Enemy {
            int stage;
            int hero;
            int kind;
        };
        const Enemy enemies[] = {{10200, 1002, 2}, {10200, 1004, 0}, {10201, 1001, 0},
                                 {10202, 1003, 2}, {10300, 1004, 0}, {10301, 1002, 2}};
        int row = 1;
        for (const Enemy& enemy : enemies) {
            tree.Table(TABLE_COPYSCENEENEMY)
                .Row({{0, std::to_string(row++)},
                      {1, std::to_string(enemy.stage)},
                      {3, std::to_string(enemy.hero)},
                      {5, std::to_string(enemy.kind)}});
        }
        contentkit::ContentFolder content(folder.Path());
        for (const std::string& sheet : kSheets) {
            contentkit::SpriteSheet frames("hero_ios/role/" + sheet + ".plist");
            frames.Add(sheet + ".png",
                       contentkit::Canvas::Flat(8, 8, contentkit::ColourFor(sheet)));
            ASSERT_TRUE(frames.WriteTo(content));
        }
    }

    // A sheet counts as loaded when its one frame is in the frame cache. Results follow kSheets
    // order, not load order.
    std::vector<std::string> LoadedSheets()
    {
        std::vector<std::string> loaded;
        for (const std::string& sheet : kSheets) {
            const std::string frame = sheet + ".png";
            if (engine::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(
                    frame.c_str()) != nullptr) {
                loaded.push_back(sheet);
            }
        }
        return loaded;
    }

    BaseState* battleState() { return states()->GetState(kGameStateBattle); }
};

// On 10201, a normal stage, the stage's own hero 1001 loads, then the kind-2 enemies of 10200 and
// 10202 load, giving three sheets in thirds. An elite stage loads only its own enemy. Stage 10200
// loads its two enemies in halves. Stages with no enemies, including the int limits, reach 1 at
// once.
TEST_F(BattleGameStateTest, LoadingTakesTheStagesEnemiesAndOnTheChaptersLastStageItsBosses)
{
    struct Case {
        const char* name;
        int stage;
        UI_CopySceneCategoryList::CopySceneType kind;
        std::vector<float> percents;
        std::vector<std::string> sheets;
    };
    const float third = 1.0f / 3;
    const std::vector<Case> cases = {
        {"the chapter's last stage",
         kStage,
         UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL,
         {third, 2 * third, 1},
         {"h_1001", "h_1002", "h_1003"}},
        {"an elite stage", kStage, UI_CopySceneCategoryList::COPYSCENE_TYPE_ELITE, {1}, {"h_1001"}},
        {"a stage with a next",
         10200,
         UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL,
         {0.5f, 1},
         {"h_1002", "h_1004"}},
        {"a stage without enemies", 10250, UI_CopySceneCategoryList::COPYSCENE_TYPE_ELITE, {1}, {}},
        // The stage is the server's and may lie anywhere in 32 bits.
        {"the lowest stage",
         std::numeric_limits<int>::min(),
         UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL,
         {1},
         {}},
        {"the highest stage",
         std::numeric_limits<int>::max(),
         UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL,
         {1},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the cache makes each case's sheets come only from its own Loading().
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        UI_CopySceneCategoryList::s_eCopySceneTypeSelected = c.kind;
        game->GetDataCenter()->getCopysceneData()->setPVEReady(c.stage);
        battleState()->Loading();
        std::vector<float> percents;
        // Reads the percent once per expected value. Each call is expected to advance loading by
        // one sheet.
        for (size_t i = 0; i < c.percents.size(); ++i) {
            percents.push_back(battleState()->GetLoadingPercent());
        }
        ASSERT_EQ(percents.size(), c.percents.size());
        for (size_t i = 0; i < percents.size(); ++i) {
            EXPECT_FLOAT_EQ(percents[i], c.percents[i]) << "call " << i;
        }
        EXPECT_EQ(LoadedSheets(), c.sheets);
    }
}

TEST_F(BattleGameStateTest, EachStoryIsToldOnceInItsGroupAndItsEndLetsTheBattleGoOn)
{
    RegisterStories();
    game->GetDataCenter()->getCopysceneData()->setPVEReady(kStage);
    BaseState* battle = enterState(kGameStateBattle);
    ASSERT_NE(static_cast<GameStateBattle*>(battle)->GetBattleScene(), nullptr);
    // Marks story 1 of the stage as already shown, so only step 2 should make a dialog (1020102).
    game->setShowStoryById(kStage * 100 + 1);

    game->TransformEvent(EVENT_SHOW_STORY, kStage, 1, 0);
    frame();
    EXPECT_TRUE(storiesMade.empty()) << "already told";
    EXPECT_EQ(battle->GetScene()->getChildByTag(GameStateBattle::kTagStoryGroup), nullptr);

    game->TransformEvent(EVENT_SHOW_STORY, kStage, 2, 0);
    frame();
    EXPECT_EQ(storiesMade, std::vector<int>{kStage * 100 + 2});
    EXPECT_NE(battle->GetScene()->getChildByTag(GameStateBattle::kTagStoryGroup), nullptr);

    game->TransformEvent(EVENT_STORY_CLOSED, 0, 0, 0);
    frame();
    EXPECT_EQ(battle->GetScene()->getChildByTag(GameStateBattle::kTagStoryGroup), nullptr);
}

// ---- Transition

// Puts its scene on the director once, after the game's update of the frame in which it is
// armed, as a scene change from elsewhere would.
class SceneChanger : public engine::CCObject {
public:
    // Replaces the scene once, then clears the pointer so later updates do nothing.
    void update(float /*dt*/) override
    {
        if (scene != nullptr) {
            engine::CCDirector::sharedDirector()->replaceScene(scene);
            scene = nullptr;
        }
    }

    engine::CCScene* scene = nullptr;
};

using TransitionTest = StatesTest;

TEST_F(TransitionTest, ItWaitsForTheNextSceneToShowAndItsLoadingScreenShowsATip)
{
    contentkit::ContentFolder content(folder.Path());
    ASSERT_TRUE(contentkit::WriteLayout(content, "ui_loadingall.ExportJson"));
    enterState(kGameStateLogin);
    auto* transition = static_cast<GameStateTransition*>(states()->GetState(kGameStateTransition));
    transition->SetNextState(kGameStateHomestead);
    states()->SwitchState(kGameStateTransition);
    // Another scene takes the screen in the frame the transition puts up home's: home is loaded
    // but the transition waits for its scene.
    SceneChanger changer;
    changer.scene = engine::CCScene::create();
    // Priority 1 runs this update after the game's own update in the same frame. The scheduler is
    // left clean right after that frame.
    director->getScheduler()->scheduleUpdateForTarget(&changer, 1, false);
    frame();
    director->getScheduler()->unscheduleUpdateForTarget(&changer);
    ASSERT_TRUE(states()->IsInState(kGameStateTransition));
    ASSERT_NE(transition->GetLoadingScreen(), nullptr);
    EXPECT_STREQ(transition->GetLoadingScreen()->getTipLabel()->getStringValue(), "小提示")
        << "the tips table's only row";

    // Three more frames pass with home loaded but not shown, and the transition keeps waiting.
    for (int i = 0; i < 3; ++i) {
        frame();
    }
    EXPECT_TRUE(states()->IsInState(kGameStateTransition));
    // Once home's own scene is running, two frames let the transition switch to home, drop its
    // loading screen and clear its next state.
    director->replaceScene(states()->GetState(kGameStateHomestead)->GetScene());
    frame();
    frame();
    EXPECT_TRUE(states()->IsInState(kGameStateHomestead));
    EXPECT_EQ(transition->GetLoadingScreen(), nullptr);
    EXPECT_TRUE(transition->GetNextState().empty());
}

// Tip ids should run from 1 to the row count; a table with gaps leaves the layout's own text.
class TipsWithGapsTest : public StatesTest {
protected:
    // The tips table is rebuilt with two columns and ids 7 and 8 only, so no row matches the id
    // range the loading screen looks up.
    void Customise(tablefixture::TableTree& tree) override
    {
        tree.SetTable(TABLE_TIPS,
                      tablefixture::TableFile(tree.Table(TABLE_TIPS).Path(),
                                              tablefixture::Columns{2, {1}, {}}.Words()));
        tree.Table(TABLE_TIPS).Row({{0, "7"}, {1, "七"}}).Row({{0, "8"}, {1, "八"}});
    }
};

TEST_F(TipsWithGapsTest, TheLoadingScreenKeepsItsOwnTextWhenTheTipRowIsMissing)
{
    contentkit::ContentFolder content(folder.Path());
    ASSERT_TRUE(contentkit::WriteLayout(content, "ui_loadingall.ExportJson"));
    ::testing::internal::CaptureStdout();
    UILoading* screen = UILoading::create();
    const std::string log = ::testing::internal::GetCapturedStdout();
    ASSERT_NE(screen, nullptr);
    EXPECT_STREQ(screen->getTipLabel()->getStringValue(), "Tip");
    EXPECT_NE(log.find("no tip row"), std::string::npos) << log;
}

}  // namespace
