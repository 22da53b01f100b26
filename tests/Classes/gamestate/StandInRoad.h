#pragma once

// The fixture of the road tests against the demo's stand-in, which ravlin-server runs: the game
// against its login and game servers, with the demo content and tables, reaching home by the
// road the demo takes and driven by a finger through the window's touch dispatcher.

#include "tests/Classes/gamestate/StartUpRoad.h"

#include <regex>

#include "Classes/Battle/CorpsBall.h"
#include "Classes/Battle/EnemyBall.h"
#include "Classes/UI/RotationStage.h"
#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/UI_BattleResult.h"
#include "Classes/UI/UI_CopySceneCategoryList.h"
#include "Classes/UI/UI_CopySceneInfo.h"
#include "Classes/UI/UI_CopySceneList.h"
#include "Classes/UI/UI_LevelUpReward.h"
#include "Classes/UI/UI_LoginReward.h"
#include "Classes/UI/UI_Shop.h"
#include "Classes/UI/UI_Town.h"
#include "Classes/UI/cdkey/UI_CDKEY.h"
#include "Classes/UI/dailyquests/UI_DailyQuests.h"
#include "Classes/UI/dailyquests/UI_QuestItems.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/hero/UIHeroTeamCard.h"
#include "Classes/UI/hero/UI_HeroList.h"
#include "Classes/UI/hero/UI_HeroReveal.h"
#include "Classes/UI/hero/UI_HeroTeamMgr.h"
#include "Classes/UI/midas/UI_HandOfMidas.h"
#include "Classes/UI/saodang/UI_SaoDang.h"
#include "Classes/table/WordDictory.h"
#include "Public/PublicFunc.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "tests/peer/DemoQuests.h"
#include "tests/peer/DemoShop.h"
#include "tests/support/LogCapture.h"
#include "tests/support/content/DemoArt.h"

using namespace startup_road;

namespace startup_road {

// What the game logged of content it asked for and the demo lacks.
inline std::vector<std::string> MissingLines(const LogCapture& log)
{
    static const std::regex kMissing(
        "missing (text|sprite frame|layout|armature|sound|particle effect) \"");
    std::vector<std::string> missing;
    for (const std::string& line : log.lines()) {
        if (std::regex_search(line, kMissing)) {
            missing.push_back(line);
        }
    }
    return missing;
}

// ---- The demo's stand-in servers

// The road the demo takes: the same game against the stand-in that ravlin-server runs, which
// answers whatever it is asked in whatever order, as often as asked.
class StandInRoadTest : public StartUpRoadTest {
protected:
    std::string ClientIni() override { return standIn.ClientIni(); }

    // Keeps what the stand-in's servers log from now on.
    void KeepStandInLog()
    {
        standIn.SetLog([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(logLock);
            standInLog.push_back(line);
        });
    }
    Log StandInLog()
    {
        std::lock_guard<std::mutex> lock(logLock);
        return standInLog;
    }

    // Made before the stand-in, so that they outlive its threads.
    std::mutex logLock;
    Log standInLog;
    testpeer::StandIn standIn{0};
};

// The demo's stage: the demo content and tables, a stage of the first chapter chosen from the
// hub with a finger, played out by the battle's automatic fight on stepped time and
// settled with the stand-in.
class StandInStageTest : public StandInRoadTest {
protected:
    // Frames of stepped time a stage may take before the test gives up on it.
    static constexpr int kStageFrames = 60 * 60 * 5;

    void SetUp() override
    {
        StandInRoadTest::SetUp();
        if (!HasFatalFailure()) {
            ASSERT_TRUE(attachView(640, 960));
        }
    }

    // A started stage asks the stage list to reopen on the next way home, class-wide.
    void TearDown() override
    {
        UI_CopySceneCategoryList::s_bAutoOpen = false;
        UI_CopySceneCategoryList::s_bActiveAutoOpen = false;
        UI_CopySceneCategoryList::s_nLatestEnteredCopysceneId = -1;
        StandInRoadTest::TearDown();
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        contentkit::ContentFolder content(folder.Path());
        ASSERT_TRUE(contentkit::WriteDemoPack(content, standIn.ClientIni()));
        tree = contentkit::DemoTables();
        StandInRoadTest::Customise(tree);
    }

    void ReachHomeWithTheTown()
    {
        ReachLogin();
        ReceiveServerList();
        game->TransformEvent(EVENT_BEGIN_LOGIN, 0, 0, 0);
        ASSERT_TRUE(RunUntil([this] {
            return states()->IsInState(kGameStateHomestead) &&
                   game->GetBuildingObjManager()->getAllBuildings().size() ==
                       std::size(demoworld::kBuildings);
        }));
        CloseTheLoginCalendar();
    }

    // The stand-in grants the day's login reward: its calendar comes over home once the team
    // is in place, and a tap closes it, as a player closes it, for the road to go on.
    void CloseTheLoginCalendar()
    {
        ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_LoginReward>(hub()) != nullptr; }));
        UI_LoginReward* calendar = FindInTree<UI_LoginReward>(hub());
        calendar->retain();
        Press(calendar->getRootWidget());
        const bool closed = RunUntil([calendar] { return calendar->getParent() == nullptr; });
        calendar->release();
        ASSERT_TRUE(closed) << "a tap did not close the login calendar";
    }

    // A click in the middle of the widget, through the touch dispatcher as the window's go.
    void Press(engine::ui::Widget* widget)
    {
        ASSERT_NE(widget, nullptr);
        finger.tap(testing_support::Finger::centreOf(widget));
        frame();
    }

    // Frames of a sixtieth of a second until the condition holds, for at most the frames given.
    bool PlayUntil(const std::function<bool()>& done, int frames)
    {
        FramePace pace;
        for (int i = 0; i < frames && !done(); ++i) {
            WaitingFrame(pace);
        }
        return done();
    }

    // From the campaign: the first chapter, then its first stage's row and the details' fight
    // button, which the entry checks let through to the team choice.
    void OpenTheFirstStage()
    {
        auto* map = FindInTree<UI_CopySceneMap>(hub());
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->getNewestChapter(), demoworld::kFirstChapter);
        engine::ui::Widget* chapter = map->getChapterNode(demoworld::kFirstChapter);
        ASSERT_NE(chapter, nullptr);
        Press(engine::ui::UIHelper::seekWidgetByName(chapter, "Button_1"));
        // The chapter list opens on the chapter, with its one open stage, the first, on top.
        ASSERT_TRUE(RunUntil([this] {
            return hubStack() ==
                   std::vector<int>{PANEL_COPY_SCENE_MAP, PANEL_COPY_SCENE_CATEGORY_LIST};
        }));
        run(1.0, 1.0 / 60);
        auto* chapters = FindInTree<UI_CopySceneCategoryList>(hub());
        ASSERT_NE(chapters, nullptr);
        ASSERT_TRUE(chapters->isExpanded());
        EXPECT_EQ(chapters->getListView()->getItem(chapters->getExpandedIndex())->getTag(),
                  demoworld::kFirstChapter);
        auto* stages = FindInTree<UI_CopySceneList>(chapters);
        ASSERT_NE(stages, nullptr);
        ASSERT_EQ(stages->getListView()->getItems()->count(), 1u);
        EXPECT_EQ(stages->getListView()->getItem(0)->getTag(),
                  demoworld::kFirstChapterStages[0].id);
        // Its row opens the details, whose fight button passes the entry checks.
        Press(stages->getListView()->getItem(0));
        ASSERT_TRUE(RunUntil([stages] { return stages->detailsOpen() && !stages->isAnimating(); }));
        auto* details = FindInTree<UI_CopySceneInfo>(stages);
        ASSERT_NE(details, nullptr);
        Press(engine::ui::UIHelper::seekWidgetByName(details->getRootWidget(), "Button_fight"));
        // The stage waits on the team choice, whose fight button starts it with the active team.
        ASSERT_TRUE(RunUntil([this] {
            return hubStack() == std::vector<int>{PANEL_COPY_SCENE_MAP,
                                                  PANEL_COPY_SCENE_CATEGORY_LIST,
                                                  PANEL_HERO_TEAM_CHOICE};
        }));
    }

    // The reveal of a first-time hero over the victory screen, or null.
    UI_HeroReveal* Reveal()
    {
        return hub() != nullptr ? FindInTree<UI_HeroReveal>(hub()) : nullptr;
    }

    // The victory screen until its go phase, each reveal on the way closed by a tap once it
    // takes one. Returns the reveals seen.
    int ReachTheGoPhase(UI_BattleResult* result)
    {
        int reveals = 0;
        RunUntil([this, result, &reveals] {
            UI_HeroReveal* reveal = Reveal();
            if (reveal != nullptr && reveal->canClose()) {
                ++reveals;
                reveal->retain();
                Press(reveal->getRootWidget());
                RunUntil([reveal] { return reveal->getParent() == nullptr; });
                reveal->release();
            }
            return result->inGoPhase();
        });
        return reveals;
    }

    testing_support::Finger finger;
};

}  // namespace startup_road
