// The road from start-up to the home state: the splash state's resource check, the login state's
// server list and login, against scripted HTTP, login and game servers on 127.0.0.1. A generated
// "client.ini" in the writable folder's versioned download folder (first in the search path)
// points the game at them. Game time is the fixture's stepped clock; the peers are waited for
// with bounded waits only. Most tests leave the screens out and queue the events they would; the
// last group shows the real screens and presses them with a finger.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Game/ScreenRegistry.h"
#include "Classes/UI/login/UI_GameLogin.h"
#include "Classes/UI/login/UI_GameServerList.h"
#include "Classes/UI/login/UI_GameServerListItem.h"
#include "Classes/UI/login/UI_GameUpdate.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PlayerStateData.h"
#include "Classes/gamestate/GameStateLogin.h"
#include "Classes/gamestate/GameStateSplash.h"
#include "Classes/gamestate/GameStateTransition.h"
#include "Classes/network/NetWorkManager.h"
#include "Public/Packets/PlayerPackets.h"
#include "Public/Packets/SessionPackets.h"
#include "engine/support/user_default/CCUserDefault.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/network/CCHttpClient.h"
#include "tests/Classes/Game/GameFixture.h"
#include "tests/peer/GameHttpSide.h"
#include "tests/peer/ScriptedServer.h"
#include "tests/support/Finger.h"
#include "tests/support/content/ContentKit.h"
#include "tests/support/content/Downloads.h"
#include "tests/support/content/Particles.h"

namespace fs = std::filesystem;
using engine::CCUserDefault;
using testpeer::PeerChecks;
using testpeer::PeerScript;
using testpeer::ScriptedServer;

namespace {

using Clock = std::chrono::steady_clock;
using Log = std::vector<std::string>;
constexpr std::chrono::seconds kWait{10};

const int kAccount = 2001;
const char* const kLoginKey = "key-road";
const char* const kTipKeys[] = {
    "IDS_20140812_NETWORK_DISCONNECT",     "IDS_2013_0723_LOGINLOADING",
    "IDS_2013_0723_LOGINSERVERERROR",      "IDS_2013_0723_LOGINPLAYERONLINE",
    "IDS_2013_0723_LOGINPLAYERBEBATTLING",
};

std::string TipText(const std::string& key)
{
    return "提示 " + key;
}

std::string Describe(const EventDefine& event)
{
    if (event.index == EVENT_SYSTEM_TIP) {
        return "tip " + event.strParam;
    }
    return std::to_string(event.index) + ":" + std::to_string(event.nParam1);
}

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
        engine::extension::CCHttpClient::destroyInstance();
        GameFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        game->GetNetworkManager()->SetConnectWait(2, 200);
        events.beginHandler();
    }

    void TearDown() override
    {
        events.endHandler();
        engine::extension::CCHttpClient::destroyInstance();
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
        while (!done() && Clock::now() < deadline) {
            frame();
            std::this_thread::yield();
        }
        return done();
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

    testpeer::GameHttpSide http;
    testpeer::RefusingPort refused;
    gametest::RecordingHandler events;
};

// A login server that takes the login of a new device and names the game server.
PeerScript LoginScript(int gamePort)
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

// A game server that takes the game login and sends the player's record.
PeerScript GameScript()
{
    SCAskLoginGameRet loggedIn;
    loggedIn.m_nFirstValue = 0;
    loggedIn.m_nGuid = kAccount;
    SCSendPlayerInfo record;
    record.m_PlayerInfo.m_nGuid = kAccount;
    record.m_PlayerInfo.m_nLevel = 3;
    PeerScript script;
    script.AwaitConnection()
        .Expect<CSAskLoginGame>([](const CSAskLoginGame& ask, PeerChecks& check) {
            check.Equal("key", ask.m_strKey, kLoginKey);
        })
        .Send(loggedIn)
        .Expect<CSAskPlayerInfo>()
        .Send(record);
    return script;
}

TEST_F(StartUpRoadTest, FromStartUpThroughLoginToTheTransitionTowardsHome)
{
    ScriptedServer loginServer("login");
    ScriptedServer gameServer("game");
    AddZones(loginServer.port());
    loginServer.Run(LoginScript(gameServer.port()));
    gameServer.Run(GameScript());

    ReachLogin();
    ReceiveServerList();
    EXPECT_EQ(ShownZone(), 5) << "without a remembered zone the highest id is shown";
    EXPECT_FALSE(login()->IsWaiting());

    game->TransformEvent(EVENT_SERVER_SELECTED, 2, 0, 0);
    frame();
    ASSERT_EQ(ShownZone(), 2);
    game->TransformEvent(EVENT_BEGIN_LOGIN, 0, 0, 0);
    ASSERT_TRUE(RunUntil([this] { return !states()->IsInState(kGameStateLogin); }))
        << loginServer.Report() << gameServer.Report();

    EXPECT_TRUE(states()->IsInState(kGameStateTransition));
    auto* transition = static_cast<GameStateTransition*>(states()->GetState(kGameStateTransition));
    EXPECT_EQ(transition->GetNextState(), kGameStateHomestead);
    EXPECT_EQ(playerState(), PLAYER_STATE_PLAYER_ARRIVED);
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("serverId1", 0), 2);
    EXPECT_TRUE(loginServer.WaitDone(kWait)) << loginServer.Report();
    EXPECT_TRUE(loginServer.Passed()) << loginServer.Report();
    EXPECT_TRUE(gameServer.Passed()) << gameServer.Report();
    const std::vector<testpeer::HttpPeerRequest> requests = http.Requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/version/" + game_version() + ".txt");
}

TEST_F(StartUpRoadTest, TheRememberedZoneIsShownWhenTheListHoldsIt)
{
    struct Case {
        const char* name;
        int remembered;
        int shown;
    };
    const std::vector<Case> cases = {
        {"none remembered", 0, 5},
        {"zone 2 remembered", 2, 2},
        {"a zone the list lacks", 7, 5},
    };
    AddZones(refused.port());
    ReachLogin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCUserDefault::sharedUserDefault()->setIntegerForKey("serverId1", c.remembered);
        states()->SwitchState(kGameStateLogin);  // enters afresh and asks for the list again
        frame();
        ASSERT_TRUE(RunUntil([&] { return ShownZone() == c.shown && !login()->IsWaiting(); }))
            << "shown " << ShownZone();
    }
}

TEST_F(StartUpRoadTest, AFailedConnectionEndsTheAttemptWithATipAndNoRememberedZone)
{
    AddZones(refused.port());
    ReachLogin();
    ReceiveServerList();
    frame();
    Seen();
    ASSERT_EQ(ShownZone(), 5);
    game->TransformEvent(EVENT_BEGIN_LOGIN, 0, 0, 0);
    frame();
    frame();
    EXPECT_EQ(Seen(), (Log{"15:0", "tip " + TipText("IDS_2013_0723_LOGINSERVERERROR")}));
    EXPECT_EQ(playerState(), PLAYER_STATE_NOT_LOGGED_IN);
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("serverId1", 0), 0);
    EXPECT_TRUE(states()->IsInState(kGameStateLogin));
}

TEST_F(StartUpRoadTest, RefusalsShowTheirTipAndCloseTheConnection)
{
    struct Case {
        const char* name;
        EVENT_INDEX_DEFINE event;
        const char* key;
    };
    const std::vector<Case> cases = {
        {"server error", EVENT_LOGIN_SERVER_ERROR, "IDS_2013_0723_LOGINSERVERERROR"},
        {"already online", EVENT_LOGIN_PLAYER_ONLINE, "IDS_2013_0723_LOGINPLAYERONLINE"},
        {"in a battle", EVENT_LOGIN_PLAYER_IN_BATTLE, "IDS_2013_0723_LOGINPLAYERBEBATTLING"},
    };
    ScriptedServer loginServer("login");
    AddZones(loginServer.port());
    ReachLogin();
    ReceiveServerList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(game->GetNetworkManager()->Connect("127.0.0.1", loginServer.port()));
        frame();
        Seen();
        game->TransformEvent(c.event, 0, 0, 0);
        frame();
        frame();
        EXPECT_EQ(Seen(), (Log{std::to_string(c.event) + ":0", "tip " + TipText(c.key)}));
        EXPECT_FALSE(game->GetNetworkManager()->IsConnected());
    }
}

TEST_F(StartUpRoadTest, ABeginWithoutAZoneShowsTheServerErrorAndConnectsNowhere)
{
    ReachLogin();  // the list is empty: no zone is shown
    ASSERT_TRUE(RunUntil([this] { return !login()->IsWaiting(); }));
    frame();
    Seen();
    game->TransformEvent(EVENT_BEGIN_LOGIN, 0, 0, 0);
    frame();
    frame();
    EXPECT_EQ(Seen(), (Log{"15:0", "tip " + TipText("IDS_2013_0723_LOGINSERVERERROR")}));
    EXPECT_FALSE(game->GetNetworkManager()->IsConnected());
}

TEST_F(StartUpRoadTest, TheWaitingEventShowsTheIndicatorAlthoughEveryEventFirstHidesIt)
{
    AddZones(refused.port());
    ReachLogin();
    ReceiveServerList();
    game->TransformEvent(EVENT_WAITING, 1, 0, 0);
    frame();
    EXPECT_TRUE(login()->IsWaiting());
    game->TransformEvent(EVENT_OPEN_SERVER_LIST, 0, 0, 0);
    frame();
    EXPECT_FALSE(login()->IsWaiting());
}

// ---- Server list text

TEST(ServerList, ZonesAreReadByPositionAndEntriesThatDoNotFitAreLeftOut)
{
    struct Case {
        const char* name;
        std::string text;
        bool parsed;
        std::vector<std::string> zones;  // id name state address port
    };
    const std::vector<Case> cases = {
        {"objects",
         R"({"1": {"n": "a", "s": "0", "i": "h1", "p": "7001"}})",
         true,
         {"1 a 0 h1 7001"}},
        {"arrays", R"({"2": ["b", "2", "h2", "7002"]})", true, {"2 b 2 h2 7002"}},
        {"later values ignored",
         R"({"3": ["c", "1", "h3", "7003", 9, "x"]})",
         true,
         {"3 c 1 h3 7003"}},
        {"three values skipped",
         R"({"4": ["d", "0", "h4"], "5": ["e", "0", "h5", "1"]})",
         true,
         {"5 e 0 h5 1"}},
        {"a number among the four skipped", R"({"6": ["f", 0, "h6", "1"]})", true, {}},
        {"a value that is not a list skipped", R"({"7": "g"})", true, {}},
        {"first of a repeated id kept",
         R"({"8": ["h", "0", "a", "1"], "8": ["i", "0", "b", "2"]})",
         true,
         {"8 h 0 a 1"}},
        {"empty object", "{}", true, {}},
        {"root array", R"([["a", "0", "h", "1"]])", false, {}},
        {"empty text", "", false, {}},
        {"not JSON", "<html>busy</html>", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerInfoMap servers;
        EXPECT_EQ(GameStateLogin::ParseServerList(c.text.c_str(), servers), c.parsed);
        std::vector<std::string> zones;
        for (const auto& [id, zone] : servers) {
            zones.push_back(std::to_string(id) + " " + zone.name + " " +
                            std::to_string(zone.state) + " " + zone.address + " " + zone.port);
        }
        EXPECT_EQ(zones, c.zones);
    }
}

// ---- Splash state

// A "client.ini" whose version list cannot be reached.
class UnreachableUpdateTest : public StartUpRoadTest {
protected:
    std::string ClientIni() override
    {
        return "[network]\nversion_url=" + refused.url("/version/") +
               "\ndownload_url=" + refused.url("/download/") + "\n";
    }
};

TEST_F(UnreachableUpdateTest, AnUnreachableVersionListShowsTheNetworkTipAndTheSplashStays)
{
    frame();
    run(GameStateSplash::kShowLogoDelay + GameStateSplash::kCheckUpdateDelay + 0.5, 1.0 / 60);
    EXPECT_EQ(Seen(), (Log{"tip " + TipText("IDS_20140812_NETWORK_DISCONNECT")}));
    EXPECT_TRUE(states()->IsInState(kGameStateSplash));
}

TEST_F(StartUpRoadTest, AcceptedPackagesAreDownloadedAndTheRoadGoesOnToLogin)
{
    testpeer::PeerPackage package;
    package.name = "table/extra.txt";
    package.version = "2";
    package.file = "extra.zip";
    package.bytes = contentkit::UpdateArchive(package.name, "downloaded");
    http.SetPackages(game_version(), {package});
    frame();
    run(GameStateSplash::kShowLogoDelay + GameStateSplash::kCheckUpdateDelay + 0.2, 1.0 / 60);
    ASSERT_TRUE(states()->IsInState(kGameStateSplash)) << "it waits for the player to accept";
    ASSERT_NE(splash()->GetResourcesManager(), nullptr);
    EXPECT_EQ(splash()->GetResourcesManager()->getNewFileCount(), 1);

    game->TransformEvent(EVENT_START_RESOURCE_UPDATE, 0, 0, 0);
    ASSERT_TRUE(RunUntil([this] { return states()->IsInState(kGameStateLogin); }));
    EXPECT_EQ(splash()->GetResourcesManager(), nullptr);
    std::ifstream file(folder / (downloadFolder() + "table/extra.txt"));
    std::string content;
    std::getline(file, content);
    EXPECT_EQ(content, "downloaded");
}

// ---- The road with its screens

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
        for (const char* state : {"update", "login"}) {
            for (const char* layout : contentkit::FindState(state)->layouts) {
                ASSERT_TRUE(contentkit::WriteLayout(content, layout)) << layout;
            }
        }
        for (const char* picture : {"ui/other/logo.png", "ui/other/logo_2.png"}) {
            ASSERT_TRUE(contentkit::WritePicture(content, picture));
        }
        contentkit::ParticleEffect particles;
        particles.path = "effects/ui_lizi_zuping.plist";
        ASSERT_TRUE(particles.WriteTo(content));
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

    std::string ZoneTitle(UI_GameLogin* screen)
    {
        auto* label = static_cast<engine::ui::Label*>(screen->getWidgetByName("Label_servername"));
        return label->getStringValue();
    }

    testing_support::Finger finger;
};

TEST_F(StartUpRoadWithScreensTest, TheScreensCarryThePlayerFromTheLogoToTheTransition)
{
    ScriptedServer loginServer("login");
    ScriptedServer gameServer("game");
    AddZones(loginServer.port());
    loginServer.Run(LoginScript(gameServer.port()));
    gameServer.Run(GameScript());

    frame();
    ASSERT_NE(OnScreen<UI_GameUpdate>(), nullptr) << "the splash state shows the update screen";
    ReachLogin();
    ReceiveServerList();
    frame();
    UI_GameLogin* screen = OnScreen<UI_GameLogin>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(ZoneTitle(screen), "5区 五区");

    Press(screen->getWidgetByName("Button_server"));
    frame();
    UI_GameServerList* list = OnScreen<UI_GameServerList>();
    ASSERT_NE(list, nullptr);
    UI_GameServerListItem* zoneTwo = nullptr;
    engine::CCArray* rows = list->getScrollView()->getChildren();
    for (unsigned int i = 0; rows != nullptr && i < rows->count(); ++i) {
        auto* row = dynamic_cast<UI_GameServerListItem*>(rows->objectAtIndex(i));
        if (row != nullptr && row->getServerInfo()->id == 2) {
            zoneTwo = row;
        }
    }
    ASSERT_NE(zoneTwo, nullptr);
    Press(zoneTwo->getRootWidget());
    frame();
    EXPECT_EQ(OnScreen<UI_GameServerList>(), nullptr) << "picking closes the list";
    ASSERT_EQ(ShownZone(), 2);
    EXPECT_EQ(ZoneTitle(screen), "2区 二区");
    EXPECT_EQ(screen->getServerInfo()->id, 2);

    Seen();
    Press(screen->getWidgetByName("Button_begin"));
    ASSERT_TRUE(RunUntil([this] { return !states()->IsInState(kGameStateLogin); }))
        << loginServer.Report() << gameServer.Report();
    const Log seen = Seen();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(Log(seen.begin(), seen.begin() + 2),
              (Log{"tip " + TipText("IDS_2013_0723_LOGINLOADING"), "15:0"}));
    EXPECT_TRUE(states()->IsInState(kGameStateTransition));
    EXPECT_EQ(playerState(), PLAYER_STATE_PLAYER_ARRIVED);
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("serverId1", 0), 2);
    EXPECT_TRUE(gameServer.Passed()) << gameServer.Report();
}

TEST_F(StartUpRoadWithScreensTest, TheLoginScreenRefusesAZoneUnderMaintenanceAndConnectsNowhere)
{
    http.AddZone(
        {3, tablefixture::Gbk("三区"), ServerInfo::STATE_MAINTENANCE, "127.0.0.1", refused.port()});
    ReachLogin();
    ReceiveServerList();
    frame();
    UI_GameLogin* screen = OnScreen<UI_GameLogin>();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(ShownZone(), 3);
    Seen();
    Press(screen->getWidgetByName("Button_begin"));
    frame();
    EXPECT_EQ(Seen(), (Log{"tip " + TipText("IDS_2013_0723_LOGINSERVERERROR")}));
    EXPECT_FALSE(game->GetNetworkManager()->IsConnected());
    EXPECT_TRUE(states()->IsInState(kGameStateLogin));
}

}  // namespace
