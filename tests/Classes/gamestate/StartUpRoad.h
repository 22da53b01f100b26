#pragma once

// The fixture of the main road's tests: the game against scripted HTTP, login and game servers
// on 127.0.0.1 (or the demo's stand-in), a generated "client.ini" in the writable folder's
// versioned download folder pointing at them, the game's time on the fixture's stepped clock
// (kept to the wall clock while the game waits for a server), the peers waited for with bounded
// waits only; and the scripts the road's servers follow.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Battle/BattleScene.h"
#include "Classes/Game/ScreenRegistry.h"
#include "Classes/UI/LayoutTemplates.h"
#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/UI_BattleResult.h"
#include "Classes/UI/UI_CopySceneCategoryList.h"
#include "Classes/UI/UI_CopySceneMap.h"
#include "Classes/UI/UI_HeroTeamChoice.h"
#include "Classes/UI/UI_HomePage.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/hero/UIHeroCardBase.h"
#include "Classes/UI/login/UI_GameLogin.h"
#include "Classes/UI/login/UI_GameServerList.h"
#include "Classes/UI/login/UI_GameServerListItem.h"
#include "Classes/UI/login/UI_GameUpdate.h"
#include "Classes/UI/login/ZoneTitle.h"
#include "Classes/data/BuildingObjManager.h"
#include "Classes/data/CopySceneData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/GameSettingData.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/data/PlayerStateData.h"
#include "Classes/gamestate/GameStateBattle.h"
#include "Classes/gamestate/GameStateHomestead.h"
#include "Classes/gamestate/GameStateLogin.h"
#include "Classes/gamestate/GameStateSplash.h"
#include "Classes/gamestate/GameStateTransition.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/shell/AutoLogin.h"
#include "Classes/shell/MyWebViewBridge.h"
#include "Classes/shell/MyWebViewLayer.h"
#include "Public/Packets/CampaignPackets.h"
#include "Public/Packets/PlayerPackets.h"
#include "Public/Packets/SessionPackets.h"
#include "engine/platform/CCEGLViewProtocol.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "engine/support/user_default/CCUserDefault.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "extensions/network/CCHttpClient.h"
#include "tests/Classes/Game/GameFixture.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/peer/DemoWorld.h"
#include "tests/peer/GameHttpSide.h"
#include "tests/peer/GameScripts.h"
#include "tests/peer/ScriptedServer.h"
#include "tests/peer/StandIn.h"
#include "tests/support/Finger.h"
#include "tests/support/HangDeadline.h"
#include "tests/support/ReadableFrames.h"
#include "tests/support/content/BattleStage.h"
#include "tests/support/content/ContentKit.h"
#include "tests/support/content/DemoPack.h"
#include "tests/support/content/Downloads.h"
#include "tests/support/content/Particles.h"
#include "tests/support/content/SpriteSheet.h"

namespace fs = std::filesystem;
using engine::CCUserDefault;
using testpeer::PeerChecks;
using testpeer::PeerScript;
using testpeer::ScriptedServer;

namespace startup_road {

using Clock = std::chrono::steady_clock;
using Log = std::vector<std::string>;
constexpr auto kWait = kHangDeadline;
// Frame time no wait of the road reaches before the hang deadline ends it.
constexpr float kLongWait = 1.0e6f;

const int kAccount = 2001;
const char* const kLoginKey = "key-road";
const char* const kTipKeys[] = {
    "IDS_20140812_NETWORK_DISCONNECT",     "IDS_2013_0723_LOGINLOADING",
    "IDS_2013_0723_LOGINSERVERERROR",      "IDS_2013_0723_LOGINPLAYERONLINE",
    "IDS_2013_0723_LOGINPLAYERBEBATTLING",
};

inline std::string TipText(const std::string& key)
{
    return "提示 " + key;
}

inline std::string Describe(const EventDefine& event)
{
    if (event.index == EVENT_SYSTEM_TIP) {
        return "tip " + event.strParam;
    }
    return std::to_string(event.index) + ":" + std::to_string(event.nParam1);
}

// The first node of that kind in the tree under the node, depth first; null when none.
template <typename T>
T* FindInTree(engine::CCNode* node)
{
    if (node == nullptr) {
        return nullptr;
    }
    if (auto* found = dynamic_cast<T*>(node)) {
        return found;
    }
    engine::CCArray* children = node->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
        if (T* found = FindInTree<T>(static_cast<engine::CCNode*>(children->objectAtIndex(i)))) {
            return found;
        }
    }
    return nullptr;
}

// Keeps the frames of a wait from running ahead of the wall clock while the game waits for a
// server. The limits of such a wait (the waiting indicator's, and those of the screens that wait
// with it) count the game's clock, and the program's frames follow the wall clock, whereas the
// server answers on its own thread in wall time: frames run ahead would give up on a server that
// answers well within the limit. While the game waits for nothing the frames run as fast as they
// can.
class FramePace {
public:
    // Before a frame of the given length: while the game waits, sleeps until the wall clock has
    // caught up with the frames run since it began waiting.
    void Before(bool gameWaits, double step)
    {
        if (!gameWaits) {
            m_waitingSince.reset();
            return;
        }
        if (!m_waitingSince) {
            m_waitingSince = Clock::now();
            m_ranSince = 0;
        }
        std::this_thread::sleep_until(
            *m_waitingSince +
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(m_ranSince)));
        m_ranSince += step;
    }

private:
    std::optional<Clock::time_point> m_waitingSince;
    double m_ranSince = 0;  // seconds of frames
};

class StartUpRoadTest : public gametest::GameFixture {
protected:
    void Customise(tablefixture::TableTree& tree) override
    {
        int id = 300;
        for (const char* key : kTipKeys) {
            tree.Table(TABLE_DICT).Row({{0, std::to_string(id++)}, {1, key}, {2, TipText(key)}});
        }
        tree.SetFile(downloadFolder() + "client.ini", ClientIni());
    }

    // The configuration the test's peers answer to; the HTTP side's by default.
    virtual std::string ClientIni() { return http.ClientIni(); }

    void SetUp() override
    {
        // A stage of an earlier test would have the stage list reopen on the way into home.
        UI_CopySceneCategoryList::s_bAutoOpen = false;
        engine::extension::CCHttpClient::destroyInstance();
        GameFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        game->GetNetworkManager()->SetConnectTimeout(0.4f);
        // On a busy machine a peer may take longer than the login's own limit to answer; the
        // tests of that limit set it back.
        login()->SetWaitLimit(kLongWait);
        events.beginHandler();
        UI_MainPanel::registerScreens();
        UIMsgBox::registerScreen();
    }

    void TearDown() override
    {
        ScreenRegistry::Unregister(SCREEN_MAIN_PANEL);
        ScreenRegistry::Unregister(SCREEN_MSGBOX);
        events.endHandler();
        engine::extension::CCHttpClient::destroyInstance();
        UIHeroCardBase::purgeCachedModels();
        PurgeLayoutTemplates();
        GameFixture::TearDown();
    }

    std::string downloadFolder() const { return "writable/res_" + game_version() + "/"; }
    static std::string game_version() { return Game::sharedGame()->GetVersionName(); }

    GameStateLogin* login()
    {
        return static_cast<GameStateLogin*>(states()->GetState(kGameStateLogin));
    }
    GameStateSplash* splash()
    {
        return static_cast<GameStateSplash*>(states()->GetState(kGameStateSplash));
    }
    int playerState() { return game->GetDataCenter()->getPlayerStateData()->getPlayerState(); }

    // Frames of a sixtieth of a second until the condition holds or the wait runs out.
    bool RunUntil(const std::function<bool()>& done)
    {
        const Clock::time_point deadline = Clock::now() + kWait;
        FramePace pace;
        while (!done() && Clock::now() < deadline) {
            WaitingFrame(pace);
        }
        return done();
    }

    // One frame of a wait, no faster than the wall clock while the game waits for a server; the
    // seconds it stepped.
    double WaitingFrame(FramePace& pace)
    {
        const double step = 1.0 / 60;
        pace.Before(GameWaits(), step);
        frame(step);
        std::this_thread::yield();
        return step;
    }

    // Whether the current state shows the waiting indicator: a request is out.
    bool GameWaits()
    {
        BaseState* state = current();
        return state != nullptr && state->IsWaiting();
    }

    // From start-up through the splash state's check, which finds nothing new.
    void ReachLogin()
    {
        frame();
        ASSERT_TRUE(states()->IsInState(kGameStateSplash));
        run(GameStateSplash::kShowLogoDelay + GameStateSplash::kCheckUpdateDelay + 0.2, 1.0 / 60);
        ASSERT_TRUE(RunUntil([this] { return states()->IsInState(kGameStateLogin); }));
    }

    void ReceiveServerList()
    {
        ASSERT_TRUE(RunUntil([this] { return !login()->GetServers().empty(); }));
    }

    int ShownZone()
    {
        const ServerInfo* shown = login()->GetShownServer();
        return shown != nullptr ? shown->id : -1;
    }

    // What the events delivered so far showed, forgotten afterwards.
    Log Seen()
    {
        Log seen;
        for (const EventDefine& event : events.events) {
            if (event.index != EVENT_WAITING) {
                seen.push_back(Describe(event));
            }
        }
        events.events.clear();
        return seen;
    }

    // Named in GBK, as the server sends them.
    void AddZones(int loginPort)
    {
        http.AddZone({1, tablefixture::Gbk("一区"), 0, "127.0.0.1", refused.port()});
        http.AddZone({2, tablefixture::Gbk("二区"), 0, "127.0.0.1", loginPort});
        http.AddZone({5, tablefixture::Gbk("五区"), 0, "127.0.0.1", refused.port()});
    }

    BaseState* current() { return states()->GetCurrentState(); }
    UI_MainPanel* hub()
    {
        BaseState* home = states()->GetState(kGameStateHomestead);
        return home->GetScene() == nullptr
                   ? nullptr
                   : dynamic_cast<UI_MainPanel*>(
                         home->GetScene()->getChildByTag(GameStateHomestead::kTagMainPanel));
    }
    // The hub's page stack, bottom first; empty without a hub.
    std::vector<int> hubStack()
    {
        UI_MainPanel* panel = hub();
        return panel != nullptr ? panel->getPanelStack() : std::vector<int>();
    }
    PersonalBaseData* base() { return game->GetDataCenter()->getPersonalBaseData(); }

    testpeer::GameHttpSide http;
    testpeer::RefusingPort refused;
    gametest::RecordingHandler events;
};

// The road with the real screens of the update, the login and home, pressed with a finger.
class StartUpRoadWithScreensTest : public StartUpRoadTest {
protected:
    void SetUp() override
    {
        StartUpRoadTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(attachView(640, 960));
        contentkit::ContentFolder content(folder.Path());
        ASSERT_TRUE(contentkit::WriteFonts(content));
        ASSERT_TRUE(contentkit::WriteSharedSheet(content));
        for (const char* state : {"update", "login", "home"}) {
            const contentkit::StateContent* named = contentkit::FindState(state);
            for (const char* layout : named->layouts) {
                ASSERT_TRUE(contentkit::WriteLayout(content, layout)) << layout;
            }
            for (const char* picture : named->pictures) {
                ASSERT_TRUE(contentkit::WritePicture(content, picture));
            }
            for (const char* effect : named->particles) {
                contentkit::ParticleEffect particles;
                particles.path = effect;
                ASSERT_TRUE(particles.WriteTo(content));
            }
        }
        UI_GameUpdate::registerScreen();
        UI_GameLogin::registerScreen();
        UI_GameServerList::registerScreen();
        game->m_nChannelId = 0;
    }

    void TearDown() override
    {
        for (int id : {SCREEN_GAME_UPDATE, SCREEN_GAME_LOGIN, SCREEN_GAME_SERVER_LIST}) {
            ScreenRegistry::Unregister(id);
        }
        StartUpRoadTest::TearDown();
    }

    template <typename Screen>
    Screen* OnScreen()
    {
        return FindInTree<Screen>(director->getRunningScene());
    }

    // A finger down on the widget and up again where it went down.
    void Press(engine::ui::Widget* widget)
    {
        ASSERT_NE(widget, nullptr);
        finger.tap(testing_support::Finger::centreOf(widget));
        frame();
    }

    // The message box on the screen, once it shows.
    UIMsgBox* AwaitBox()
    {
        UIMsgBox* box = nullptr;
        RunUntil([&] {
            box = OnScreen<UIMsgBox>();
            return box != nullptr;
        });
        return box;
    }

    static std::string BoxText(UIMsgBox* box)
    {
        auto* prompt = dynamic_cast<engine::ui::Label*>(
            engine::ui::UIHelper::seekWidgetByTag(box->getRootWidget(), UIMsgBox::kPromptTag));
        return prompt != nullptr ? prompt->getStringValue() : "<no prompt>";
    }

    // Presses the box's button with the tag.
    void PressButton(UIMsgBox* box, int tag)
    {
        Press(engine::ui::UIHelper::seekWidgetByTag(box->getRootWidget(), tag));
    }

    std::string ZoneTitle(UI_GameLogin* screen)
    {
        auto* label = static_cast<engine::ui::Label*>(screen->getWidgetByName("Label_servername"));
        return label->getStringValue();
    }

    testing_support::Finger finger;
};

// A login server that takes the login of a new device and names the game server.
inline PeerScript LoginScript(int gamePort)
{
    LCAskLoginRet reply;
    reply.m_nGuid = kAccount;
    reply.m_nPort = gamePort;
    reply.SetAddress("127.0.0.1");
    reply.SetKey(kLoginKey);
    PeerScript script;
    script.AwaitConnection()
        .Expect<CLAskLogin>(
            [](const CLAskLogin& ask, PeerChecks& check) { check.Equal("guid", ask.m_nGuid, -1); })
        .Send(reply)
        .ExpectClose();
    return script;
}

// The account the game server knows: past the beginner guide, with a nickname and a town of two
// buildings.
inline testpeer::GameAccount Account()
{
    testpeer::GameAccount account;
    account.guid = kAccount;
    account.loginKey = kLoginKey;
    account.player.m_nLevel = 3;
    account.player.m_nExp = 40;
    account.player.m_nBeginnerGuideFlags = BeginnerData::kSkippedStep;
    account.player.SetNickName("张三");
    for (int id : {1, 2}) {
        Building building;
        building.m_nObjectId = id;
        building.m_nLogicType = id - 1;
        account.buildings.push_back(building);
    }
    return account;
}

// A game server that takes the game login, sends the player's record and answers the entry
// into home.
inline PeerScript GameScript()
{
    PeerScript script;
    script.AwaitConnection();
    testpeer::AppendGameLogin(script, Account());
    return testpeer::AppendHomeEntry(script, Account());
}

// The lines on standard error that name the states entered, in order.
inline std::vector<std::string> StatesNamed(const std::string& log)
{
    std::vector<std::string> named;
    const std::string mark = "game state: ";
    for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
        const size_t start = at + mark.size();
        named.push_back(log.substr(start, log.find('\n', start) - start));
    }
    return named;
}

}  // namespace startup_road
