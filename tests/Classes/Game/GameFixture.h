#ifndef TESTS_CLASSES_GAME_GAMEFIXTURE_H
#define TESTS_CLASSES_GAME_GAMEFIXTURE_H

// A started game on the director with a manual clock, reading a generated content folder whose
// writable folder holds the settings.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/Game/EventHandler.h"
#include "Classes/Game/Game.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PlayerData.h"
#include "Classes/gamestate/StateMachine.h"
#include "Classes/table/TableDefine.h"
#include "engine/CCScheduler.h"
#include "engine/platform/linux/CCSettingsStore.h"
#include "engine/support/user_default/CCUserDefault.h"
#include "tests/engine/base_nodes/EngineTestSupport.h"
#include "tests/support/tables/TreeFolder.h"

namespace gametest {

// Records every event it receives, by number.
class RecordingHandler : public EventHandler {
public:
    int HandlerEvent(EventDefine const& event) override
    {
        events.push_back(event);
        return 1;
    }

    std::vector<int> indexes() const
    {
        std::vector<int> numbers;
        for (const EventDefine& event : events) {
            numbers.push_back(event.index);
        }
        return numbers;
    }

    std::vector<EventDefine> events;
};

// The tables every game test reads: the standard tree with a few unlock rows and without the
// addresses of the update check and the server list (the splash state checks for updates 3.1 s in
// and the login state asks for the server list on entry; a test that wants them answered points
// them at its own peers).
inline tablefixture::TableTree StandardContent(int unlockRows)
{
    tablefixture::TableTree tree = tablefixture::TableTree::Standard();
    for (int id = 1; id <= unlockRows; ++id) {
        tree.Table(TABLE_UNLOCKLEVEL).Row({{0, std::to_string(id)}, {1, "5"}});
    }
    tree.Client().Set("network", "version_url", "").Set("network", "serverlist_url", "");
    return tree;
}

// What the tests of a started game share, however the game was started: its parts, frames of
// the director's clock, the device clock and the player the home state shows the hub.
class StartedGameTest : public engine_test::DirectorTest {
protected:
    // Rows of the unlock table in the generated content.
    static const int kUnlockRows = 10;

    // Lets a test change the content before the game starts.
    virtual void Customise(tablefixture::TableTree& /*tree*/) {}

    // The tables the game starts on: the standard ones as the test customises them.
    tablefixture::TableTree Content()
    {
        tablefixture::TableTree tree = StandardContent(kUnlockRows);
        Customise(tree);
        return tree;
    }

    // The device clock reads the test's seconds, and the player has a nickname and is past the
    // beginner guide, whom the home state shows the hub rather than the opening story or the
    // guided first battle.
    void PrepareStartedGame()
    {
        game->SetDeviceClock([this] { return deviceSeconds; });
        PlayerInfo& player = game->GetDataCenter()->getPlayerData()->m_playerInfo;
        player.m_nBeginnerGuideFlags = BeginnerData::kSkippedStep;
        player.SetNickName("试玩者");
    }

    StateManager* states() { return game->GetStateManager(); }

    // Frames of the given length until the given time has passed.
    void run(double seconds, double step = 0.1)
    {
        for (double passed = 0; passed < seconds - 1e-9; passed += step) {
            frame(step);
        }
    }

    // Makes the named state current through the state machine, with its scene on screen, as
    // the transition state would.
    BaseState* enterState(const char* name)
    {
        BaseState* state = states()->GetState(name);
        state->Loading();
        director->replaceScene(state->GetScene());
        states()->SwitchState(name);
        frame();
        return state;
    }

    Game* game = nullptr;
    long long deviceSeconds = 1700000000;
};

// A game started for each test on a fresh director with a manual clock, reading a generated
// content folder whose writable folder holds the settings; everything goes at the end of the
// test.
class GameFixture : public StartedGameTest {
protected:
    void SetUp() override
    {
        folder.Use();
        ::setenv("HOME", (folder / "home").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        DirectorTest::SetUp();
        // Layers and labels compile their shaders when made.
        ASSERT_NE(testing_support::OffscreenGL::shared(), nullptr);
        folder.Write(Content());
        game = Game::sharedGame();
        ::testing::internal::CaptureStdout();
        game->Instance();
        startLog = ::testing::internal::GetCapturedStdout();
        PrepareStartedGame();
        director->getScheduler()->scheduleUpdateForTarget(game, 0, false);
    }

    void TearDown() override
    {
        if (game == nullptr) {
            DirectorTest::TearDown();
            return;
        }
        director->getScheduler()->unscheduleUpdateForTarget(game);
        game->shutdown();
        gUnloadAllTables();
        engine::CCUserDefault::purgeSharedUserDefault();
        engine::CCSettingsStore::purgeSharedStore();
        DirectorTest::TearDown();
    }

    tablefixture::TreeFolder folder;
    std::string startLog;
};

}  // namespace gametest

#endif
