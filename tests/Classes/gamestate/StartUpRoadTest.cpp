// The main road: the splash state's resource check, the login state's server list and login,
// the loading screen into home, and a stage from home through the battle and back, against
// scripted HTTP, login and game servers on 127.0.0.1. A generated "client.ini" in the writable
// folder's versioned download folder (first in the search path) points the game at them. Game
// time is the fixture's stepped clock; the peers are waited for with bounded waits only. Most
// tests leave the screens out and queue the events they would; one group shows the real login
// screens and presses them with a finger, another leaves them to the auto login. Screens not built
// yet are stand-ins registered in the screen table.
//
// The fixture and the scripts are in StartUpRoad.h, shared with the stand-in's tests (standin/).
// Sections: the road into home; the server list text; the splash state; the road with its
// screens; a stage and back.
#include "tests/Classes/gamestate/StartUpRoad.h"
#include "tests/peer/SilentServer.h"

using namespace startup_road;

namespace {

// A look at a peer from between frames, which never waits.
constexpr ScriptedServer::Millis kNoWait{0};

TEST_F(StartUpRoadTest, FromStartUpThroughLoginAndTheLoadingScreenIntoHome)
{
    ScriptedServer loginServer("login");
    ScriptedServer gameServer("game");
    AddZones(loginServer.port());
    loginServer.Run(LoginScript(gameServer.port()));
    gameServer.Run(GameScript());
    ::testing::internal::CaptureStderr();

    ReachLogin();
    ReceiveServerList();
    EXPECT_EQ(ShownZone(), 5) << "without a remembered zone the highest id is shown";
    // The list ends the waiting through the event queue, delivered at the next update.
    EXPECT_TRUE(RunUntil([this] { return !login()->IsWaiting(); }));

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

    // Home asks for the base, the town and the friend lists; the town's arrival ends the wait.
    ASSERT_TRUE(RunUntil([this] {
        return states()->IsInState(kGameStateHomestead) &&
               game->GetBuildingObjManager()->getAllBuildings().size() == 2;
    })) << gameServer.Report();
    EXPECT_TRUE(gameServer.WaitDone(kWait)) << gameServer.Report();
    frame();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(StatesNamed(log),
              (std::vector<std::string>{kGameStateSplash, kGameStateLogin, kGameStateTransition,
                                        kGameStateHomestead}));
    BaseState* home = current();
    ASSERT_NE(hub(), nullptr);
    EXPECT_FALSE(home->IsWaiting());
    EXPECT_TRUE(base()->IsBaseInfoReceived());
    EXPECT_EQ(base()->m_nHomeReturnCode, PersonalBaseData::HOME_RETURN_NOTHING);
    EXPECT_TRUE(hubStack().empty()) << "nothing to come back to";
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

TEST_F(StartUpRoadTest, AZoneWhoseLoginServerRefusesOrNeverAnswersGivesTheErrorAsFramesGoOn)
{
    testpeer::SilentServer silent;
    ASSERT_TRUE(silent.Ready()) << "the listening queue could not be filled";
    const int kSilentZone = 7;
    http.AddZone({kSilentZone, "silent", 0, "127.0.0.1", silent.port()});
    AddZones(refused.port());
    ReachLogin();
    ReceiveServerList();
    struct Case {
        const char* name;
        int zone;
    };
    const std::vector<Case> cases = {{"refused", 1}, {"never answers", kSilentZone}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->TransformEvent(EVENT_SERVER_SELECTED, c.zone, 0, 0);
        frame();
        ASSERT_EQ(ShownZone(), c.zone);
        Seen();
        // As the begin button does.
        game->TransformEvent(EVENT_WAITING, 1, 0, 0);
        game->TransformEvent(EVENT_BEGIN_LOGIN, 0, 0, 0);
        frame();
        int framesWhileOut = 0;
        while (game->GetNetworkManager()->IsConnecting() && framesWhileOut < 1000) {
            frame();
            ++framesWhileOut;
        }
        frame();
        EXPECT_FALSE(login()->IsWaiting());
        EXPECT_EQ(playerState(), PLAYER_STATE_NOT_LOGGED_IN);
        EXPECT_FALSE(game->GetNetworkManager()->IsConnected());
        const Log seen = Seen();
        EXPECT_NE(
            std::find(seen.begin(), seen.end(), "tip " + TipText("IDS_2013_0723_LOGINSERVERERROR")),
            seen.end())
            << ::testing::PrintToString(seen);
        if (c.zone == kSilentZone) {
            EXPECT_GE(framesWhileOut, 20) << "frames drawn while the connect was out";
        }
    }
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
    // The list ends the waiting through the event queue, delivered at the next update.
    EXPECT_TRUE(RunUntil([this] { return !login()->IsWaiting(); }));
}

// How late the servers of a row answer.
struct ServerPace {
    const char* name;
    ScriptedServer::Millis replyDelay;
};

void PrintTo(const ServerPace& pace, std::ostream* out)
{
    *out << pace.name;
}

// The login under its own waiting limit, against servers that answer at once and servers that
// answer late, though well within the limit, as a slow server or a loaded machine has them do.
class LoginWaitLimitTest : public StartUpRoadTest,
                           public ::testing::WithParamInterface<ServerPace> {
protected:
    void SetUp() override
    {
        StartUpRoadTest::SetUp();
        if (!HasFatalFailure()) {
            login()->SetWaitLimit(0);
        }
    }

    // The server, as late as the row has it.
    void PaceOfTheRow(ScriptedServer& server) { server.SetReplyDelay(GetParam().replyDelay); }
};

INSTANTIATE_TEST_SUITE_P(
    ServerPaces, LoginWaitLimitTest,
    ::testing::Values(ServerPace{"AnsweringAtOnce", ScriptedServer::Millis(0)},
                      ServerPace{"Answering1500msLate", ScriptedServer::Millis(1500)}),
    [](const ::testing::TestParamInfo<ServerPace>& info) { return std::string(info.param.name); });

// A login that gets no answer from the game server the login server named: the waiting
// indicator runs out, the tip says the connection was lost, and the player is back on the login
// screen, whose next begin logs in again.
TEST_P(LoginWaitLimitTest, ALoginTheGameServerNeverAnswersReturnsToTheLoginScreen)
{
    struct Case {
        const char* name;
        std::function<void(PeerScript&)> gameServer;
    };
    const std::vector<Case> cases = {
        {"it closes", [](PeerScript& script) { script.Close(); }},
        {"it stays silent", [](PeerScript& script) { script.ExpectClose(); }},
        {"it sends a frame that cannot be read",
         [](PeerScript& script) { script.SendRaw(std::string(16, '\xff')).ExpectClose(); }},
    };
    std::vector<std::unique_ptr<ScriptedServer>> gameServers;
    PeerScript loginRounds;
    for (const Case& c : cases) {
        gameServers.push_back(std::make_unique<ScriptedServer>("game"));
        PaceOfTheRow(*gameServers.back());
        PeerScript script;
        script.AwaitConnection().Expect<CSAskLoginGame>();
        c.gameServer(script);
        gameServers.back()->Run(script);
        LCAskLoginRet reply;
        reply.m_nGuid = kAccount;
        reply.m_nPort = gameServers.back()->port();
        reply.SetAddress("127.0.0.1");
        reply.SetKey(kLoginKey);
        loginRounds.AwaitConnection().Expect<CLAskLogin>().Send(reply).ExpectClose();
    }
    ScriptedServer loginServer("login");
    PaceOfTheRow(loginServer);
    loginServer.Run(loginRounds);
    AddZones(loginServer.port());
    ReachLogin();
    ReceiveServerList();
    game->TransformEvent(EVENT_SERVER_SELECTED, 2, 0, 0);
    frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seen();
        // As the begin button does.
        game->TransformEvent(EVENT_WAITING, 1, 0, 0);
        game->TransformEvent(EVENT_BEGIN_LOGIN, 0, 0, 0);
        ASSERT_TRUE(RunUntil([this] { return playerState() == PLAYER_STATE_SERVER_CONNECTED; }));
        frame();
        EXPECT_TRUE(login()->IsWaiting());
        run(BaseState::kWaitLimit + 0.5, 1.0 / 60);

        EXPECT_FALSE(login()->IsWaiting()) << "the indicator no longer takes every touch";
        EXPECT_EQ(playerState(), PLAYER_STATE_NOT_LOGGED_IN);
        EXPECT_FALSE(game->GetNetworkManager()->IsConnected());
        const Log seen = Seen();
        EXPECT_NE(std::find(seen.begin(), seen.end(),
                            "tip " + TipText("IDS_20140812_NETWORK_DISCONNECT")),
                  seen.end())
            << ::testing::PrintToString(seen);
        EXPECT_TRUE(states()->IsInState(kGameStateLogin));
    }
    EXPECT_TRUE(loginServer.WaitDone(kWait));
    EXPECT_TRUE(loginServer.Passed()) << loginServer.Report();
}

// A login server that sends half of its reply and holds the connection open: the indicator runs
// out, the tip says the connection was lost, the connection is closed and the next begin logs in.
TEST_P(LoginWaitLimitTest, ALoginReplyCutOffMidFrameEndsWithTheTipAndBeginLogsInAgain)
{
    ScriptedServer gameServer("game");
    PaceOfTheRow(gameServer);
    PeerScript gameLogin;
    gameLogin.AwaitConnection().Expect<CSAskLoginGame>();
    gameServer.Run(gameLogin);
    LCAskLoginRet reply;
    reply.m_nGuid = kAccount;
    reply.m_nPort = gameServer.port();
    reply.SetAddress("127.0.0.1");
    reply.SetKey(kLoginKey);
    const std::string whole = testpeer::FrameBytes(reply);
    PeerScript rounds;
    rounds.AwaitConnection()
        .Expect<CLAskLogin>()
        .SendRaw(whole.substr(0, whole.size() / 2))
        .ExpectClose();
    rounds.AwaitConnection().Expect<CLAskLogin>().Send(reply).ExpectClose();
    ScriptedServer loginServer("login");
    PaceOfTheRow(loginServer);
    loginServer.Run(rounds);
    AddZones(loginServer.port());
    ReachLogin();
    ReceiveServerList();
    game->TransformEvent(EVENT_SERVER_SELECTED, 2, 0, 0);
    frame();
    Seen();
    // As the begin button does.
    game->TransformEvent(EVENT_WAITING, 1, 0, 0);
    game->TransformEvent(EVENT_BEGIN_LOGIN, 0, 0, 0);
    ASSERT_TRUE(RunUntil([&loginServer] { return loginServer.WaitForFrames(1, kNoWait); }));
    ASSERT_TRUE(loginServer.WaitSent(kWait));
    frame();
    EXPECT_TRUE(login()->IsWaiting());
    run(BaseState::kWaitLimit + 0.5, 1.0 / 60);

    EXPECT_FALSE(login()->IsWaiting()) << "the indicator no longer takes every touch";
    EXPECT_EQ(playerState(), PLAYER_STATE_NOT_LOGGED_IN);
    EXPECT_FALSE(game->GetNetworkManager()->IsConnected());
    const Log seen = Seen();
    EXPECT_NE(
        std::find(seen.begin(), seen.end(), "tip " + TipText("IDS_20140812_NETWORK_DISCONNECT")),
        seen.end())
        << ::testing::PrintToString(seen);
    EXPECT_TRUE(states()->IsInState(kGameStateLogin));

    game->TransformEvent(EVENT_WAITING, 1, 0, 0);
    game->TransformEvent(EVENT_BEGIN_LOGIN, 0, 0, 0);
    EXPECT_TRUE(RunUntil([&gameServer] { return gameServer.WaitDone(kNoWait); }));
    EXPECT_TRUE(gameServer.Passed()) << gameServer.Report();
    EXPECT_EQ(playerState(), PLAYER_STATE_SERVER_CONNECTED);
    EXPECT_TRUE(loginServer.WaitDone(kWait));
    EXPECT_TRUE(loginServer.Passed()) << loginServer.Report();
}

// A login server that never takes the connection, with the connect's deadline past the
// indicator's: the indicator's deadline ends the attempt as a refused connect ends it, with the
// server error rather than the disconnect tip.
TEST_F(StartUpRoadTest, ALoginServerThatNeverTakesTheConnectionGivesTheServerErrorAtTheWaitDeadline)
{
    testpeer::SilentServer silent;
    ASSERT_TRUE(silent.Ready()) << "the listening queue could not be filled";
    const int kSilentZone = 7;
    http.AddZone({kSilentZone, "silent", 0, "127.0.0.1", silent.port()});
    game->GetNetworkManager()->SetConnectTimeout(BaseState::kWaitLimit * 2);
    login()->SetWaitLimit(0);
    ReachLogin();
    ReceiveServerList();
    game->TransformEvent(EVENT_SERVER_SELECTED, kSilentZone, 0, 0);
    frame();
    Seen();
    // As the begin button does.
    game->TransformEvent(EVENT_WAITING, 1, 0, 0);
    game->TransformEvent(EVENT_BEGIN_LOGIN, 0, 0, 0);
    run(BaseState::kWaitLimit + 0.5, 1.0 / 60);

    EXPECT_FALSE(game->GetNetworkManager()->IsConnecting());
    EXPECT_EQ(playerState(), PLAYER_STATE_NOT_LOGGED_IN);
    EXPECT_EQ(Seen(), (Log{"15:0", "tip " + TipText("IDS_2013_0723_LOGINSERVERERROR")}));
}

// A server list that did not arrive whole is not read, whatever its body; its body is not printed;
// the next begin asks for the list again.
TEST_F(StartUpRoadTest, AFailedServerListIsRefusedAndAskedForAgain)
{
    struct Case {
        const char* name;
        int status;
        std::string body;
    };
    const std::string list = R"({"7":["七区","0","127.0.0.1","1"]})";
    const std::vector<Case> cases = {
        {"an error status with a list in its body", 500, list},
        {"not found", 404, list},
    };
    ReachLogin();
    ASSERT_TRUE(RunUntil([this] { return !login()->IsWaiting(); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        http.SetServerListAnswer(c.status, c.body);
        Seen();
        testing::internal::CaptureStdout();
        game->TransformEvent(EVENT_BEGIN_LOGIN, 0, 0, 0);
        frame();
        ASSERT_TRUE(RunUntil([this] { return !login()->IsWaiting(); }));
        frame();
        frame();
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(login()->GetServers().empty());
        EXPECT_EQ(ShownZone(), -1);
        EXPECT_EQ(said.find("七区"), std::string::npos) << "the body is not printed";
        const Log seen = Seen();
        EXPECT_EQ(std::count(seen.begin(), seen.end(),
                             "tip " + TipText("IDS_2013_0723_LOGINSERVERERROR")),
                  2)
            << "one for the begin without a zone, one for the list: "
            << ::testing::PrintToString(seen);
    }
    http.SetServerListAnswer(200, "");
    AddZones(refused.port());
    game->TransformEvent(EVENT_BEGIN_LOGIN, 0, 0, 0);
    ReceiveServerList();
    EXPECT_EQ(ShownZone(), 5) << "a begin fetched the list again";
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
    ASSERT_TRUE(RunUntil([this] {
        return std::any_of(
            events.events.begin(), events.events.end(),
            [](const EventDefine& event) { return event.index == EVENT_SYSTEM_TIP; });
    }));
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
    ASSERT_NE(splash()->GetResourcesManager(), nullptr);
    ASSERT_TRUE(RunUntil([this] { return !splash()->GetResourcesManager()->isRunning(); }));
    ASSERT_TRUE(states()->IsInState(kGameStateSplash)) << "it waits for the player to accept";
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

// An update server that refuses every connection until the test brings it up on its port.
class UpdateServerBackTest : public StartUpRoadWithScreensTest {
protected:
    std::string ClientIni() override { return testpeer::GameHttpSide::ClientIniFor(away.port()); }

    testpeer::RefusingPort away;
};

TEST_F(UpdateServerBackTest, ARefusedCheckSaysSoInABoxAndCheckingAgainWorksOnceTheServerIsBack)
{
    frame();
    run(GameStateSplash::kShowLogoDelay + GameStateSplash::kCheckUpdateDelay + 0.2, 1.0 / 60);
    UIMsgBox* box = AwaitBox();
    ASSERT_NE(box, nullptr) << "the refused check is shown on the update screen";
    EXPECT_EQ(BoxText(box), TipText("IDS_20140812_NETWORK_DISCONNECT"));

    PressButton(box, 2);
    box = AwaitBox();
    ASSERT_NE(box, nullptr) << "checking again while the server is away says so again";
    EXPECT_TRUE(states()->IsInState(kGameStateSplash));

    const int port = away.port();
    away.Release();
    testpeer::GameHttpSide back(port);
    ASSERT_TRUE(back.Listening()) << back.ListenError();
    PressButton(box, 2);
    EXPECT_TRUE(RunUntil([this] { return states()->IsInState(kGameStateLogin); }))
        << "nothing new on the server that came back: on to the login";
    EXPECT_FALSE(back.Requests().empty());
}

TEST_F(StartUpRoadWithScreensTest, TheScreensCarryThePlayerFromTheLogoIntoHome)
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
    // The game server's script goes on to the entry into home, which the transition leads to.
    EXPECT_TRUE(RunUntil([&] { return gameServer.Passed(); })) << gameServer.Report();
    EXPECT_TRUE(states()->IsInState(kGameStateHomestead));

    // Once the town has arrived the hub shows the home page, which stands still after "enter".
    ASSERT_TRUE(RunUntil([this] {
        return hub() != nullptr && dynamic_cast<UI_HomePage*>(hub()->getCurrentPage()) != nullptr;
    }));
    run(1.0, 1.0 / 60);
    EXPECT_EQ(director->getRunningScene(), current()->GetScene());
    EXPECT_TRUE(hub()->getCurrentPage()->isVisible());
    testing_support::OffscreenGL::shared()->saveFrame("main_panel_home");
    EXPECT_TRUE(screentest::drewSomething()) << "the hub and its home page are drawn";
}

// The login screen with the text that stands where the zone's name goes when no list came.
class NoServerListTest : public StartUpRoadWithScreensTest {
protected:
    void Customise(tablefixture::TableTree& tree) override
    {
        StartUpRoadWithScreensTest::Customise(tree);
        tree.Table(TABLE_DICT).Row({{0, "410"}, {1, kUnreadKey}, {2, TipText(kUnreadKey)}});
    }

    static constexpr const char* kUnreadKey = "IDS_SERVER_LIST_UNREAD";
};

// A server list that cannot be read, or names no zone, leaves no placeholder name where the
// zone's name goes: the screen says that the list could not be read.
TEST_F(NoServerListTest, AServerListThatCannotBeReadIsSaidWhereTheZoneNameGoes)
{
    struct Case {
        const char* name;
        int status;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"answered 500", 500, R"({"7":["七区","0","127.0.0.1","1"]})"},
        {"not a list", 200, "<html>busy</html>"},
        {"a list of no zone", 200, "{}"},
    };
    ReachLogin();
    ASSERT_TRUE(RunUntil([this] { return !login()->IsWaiting(); }));
    UI_GameLogin* screen = OnScreen<UI_GameLogin>();
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen->changeSeverInfo(nullptr);
        auto* title = static_cast<engine::ui::Label*>(screen->getWidgetByName("Label_servername"));
        title->setText("1 Server");
        http.SetServerListAnswer(c.status, c.body);
        login()->sendHttp();
        frame();
        ASSERT_TRUE(RunUntil([this] { return !login()->IsWaiting(); }));
        frame();
        EXPECT_EQ(ZoneTitle(screen), TipText(kUnreadKey));
        EXPECT_EQ(ShownZone(), -1);
    }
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

// A view that hands fingers on in frame pixels as the window's view does: a 320 x 480 frame
// showing the 640 x 960 design at half scale.
class HalfScaleView : public engine::CCEGLViewProtocol {
public:
    void end() override {}
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool /*open*/) override {}
};

// The run without a person: nothing but the auto login's finger touches the screens.
class AutoLoginRoadTest : public StartUpRoadWithScreensTest {
protected:
    void SetUp() override
    {
        StartUpRoadWithScreensTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        halfScale.setFrameSize(320, 480);
        halfScale.setDesignResolutionSize(640, 960, engine::kResolutionShowAll);
        director->setOpenGLView(&halfScale);
        MyWebViewLayer::registerScreen();
        http.SetAnnouncement("<html><body><p>news</p></body></html>");
    }

    void TearDown() override
    {
        ScreenRegistry::Unregister(SCREEN_ANNOUNCEMENT);
        StartUpRoadWithScreensTest::TearDown();
    }

    static MyWebViewBridge* announcement() { return MyWebViewBridge::sharedMyWebViewBridge(); }

    HalfScaleView halfScale;
};

TEST_F(AutoLoginRoadTest, ItClosesTheAnnouncementAndPressesBeginOnceWhenTheZoneShows)
{
    ScriptedServer loginServer("login");
    ScriptedServer gameServer("game");
    http.AddZone({2, tablefixture::Gbk("二区"), 0, "127.0.0.1", loginServer.port()});
    loginServer.Run(LoginScript(gameServer.port()));
    gameServer.Run(GameScript());
    AutoLogin::start();

    ReachLogin();
    ASSERT_TRUE(RunUntil([] { return announcement()->webView() != nullptr; }))
        << "the login state opens the announcement";
    Seen();
    ASSERT_TRUE(RunUntil([this] { return states()->IsInState(kGameStateHomestead); }))
        << loginServer.Report() << gameServer.Report();
    EXPECT_EQ(announcement()->layer(), nullptr) << "its close button closed the announcement";
    EXPECT_EQ(ShownZone(), 2);
    const Log seen = Seen();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "tip " + TipText("IDS_2013_0723_LOGINLOADING")),
              1)
        << "the login screen's begin, pressed once";
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("serverId1", 0), 2);
}

}  // namespace

// ---- A stage and back

namespace {

// Won in two steps: a weak enemy, then the boss, whose fall takes its followers with it. The
// automatic aim goes for the boss, which falls to the first launch after it entered: one round.
const int kStage = 10203;
// Lost: an enemy no hero can hurt, whose skill hits the whole team for more than its pool.
const int kLostStage = 10205;
const char* const kBattleKey = "bk-10203-7f";
// The stage's enemy heroes with sheets of their own, in the order they load.
const std::vector<std::string> kEnemySheets = {"h_1001", "h_1002", "h_1003"};
// The team's heroes, in their team slots.
const int kTeam[] = {2001, 2002, 2003};
// The lost stage's enemy, and the skill it strikes the whole team with at its first turn.
const int kInvulnerable = 3001;
const int kTeamStrike = 801;

// What the battle's settlement must carry.
struct Settlement {
    BATTLE_RESULT result;
    int stepReached;
    int bossRounds;
};

// The account of the road with a team of three in its active team.
testpeer::GameAccount TeamAccount()
{
    testpeer::GameAccount account = Account();
    account.base.m_nActiveTeam = 0;
    for (int slot = 0; slot < 3; ++slot) {
        HeroDynamicData hero;
        hero.m_Guid = HeroGuid(1, 100 + slot);
        hero.m_nHeroId = kTeam[slot];
        hero.m_nLevel = 2;
        account.base.m_mapHeroes[hero.m_Guid] = hero;
        account.base.m_mapTeamSlots[slot] = hero.m_Guid;
    }
    return account;
}

// A game server that goes on from home: it answers the stage request with the stage and
// expects the settlement with the given fields, echoing the stage's battle key.
PeerScript StageScript(int stageId, const Settlement& expected)
{
    SCSendCopysceneInfo stage;
    stage.m_Data.m_nStageId = stageId;
    stage.m_Data.m_nKind = 0;
    stage.m_Data.SetBattleKey(kBattleKey);
    PeerScript script;
    script.AwaitConnection();
    testpeer::AppendGameLogin(script, TeamAccount());
    testpeer::AppendHomeEntry(script, TeamAccount());
    return script
        .Expect<CSAskPVEInfo>([stageId](const CSAskPVEInfo& ask, PeerChecks& check) {
            check.Equal("stage", ask.m_nStageId, stageId);
        })
        .Send(stage)
        .Expect<CSAskCalcBattle>([expected](const CSAskCalcBattle& ask, PeerChecks& check) {
            check.Equal("result", ask.m_nBattleResult, static_cast<int>(expected.result));
            check.Equal("step reached", ask.m_nRound, expected.stepReached);
            check.Equal("boss rounds", ask.m_nBossHits, expected.bossRounds);
            check.Equal("assistant", ask.m_nAssistantId, -1);
            check.That(ask.m_vecRounds.empty(), "no rounds are recorded");
            check.Equal("battle key", ask.GetBattleKey(), std::string(kBattleKey));
        });
}

// The same, going on with the server's settlement and the entry into home that follows.
PeerScript SettledStageScript(int stageId, const Settlement& expected, int gold)
{
    SCBattleResult settled;
    settled.m_Result.m_nResult = expected.result;
    settled.m_Result.m_nGold = gold;
    PeerScript script = StageScript(stageId, expected).Send(settled);
    return testpeer::AppendHomeEntry(script, TeamAccount());
}

class StageRoundTripTest : public StartUpRoadTest {
protected:
    void Customise(tablefixture::TableTree& tree) override
    {
        using contentkit::BattleHero;
        using contentkit::StageEnemyRow;
        StartUpRoadTest::Customise(tree);
        tree.Table(TABLE_HERO)
            .Row(BattleHero(1002, 2, {{3, "h_1002"}}))
            .Row(BattleHero(1003, 3, {{3, "h_1003"}, {23, "1"}, {24, "0"}}))
            .Row(BattleHero(kInvulnerable, 4,
                            {{7, "100"}, {23, "1000000"}, {46, std::to_string(kTeamStrike)}}));
        for (int hero : kTeam) {
            tree.Table(TABLE_HERO).Row(BattleHero(hero, hero - 2000));
        }
        tree.Table(TABLE_SKILLDATA)
            .Row({{0, std::to_string(kTeamStrike)}, {17, "qpgj"}, {21, "0"}, {30, "100000"}});
        // A stage follows each, so only the stage's own enemies load; hero 9999 has no row and
        // is left out, and hero 1002 appears twice but loads once.
        for (int stage : {kStage, kStage + 1}) {
            tree.Table(TABLE_COPYSCENEITEM).Row({{0, std::to_string(stage)}, {17, "2"}});
        }
        for (int stage : {kLostStage, kLostStage + 1}) {
            tree.Table(TABLE_COPYSCENEITEM).Row({{0, std::to_string(stage)}, {17, "1"}});
        }
        tree.Table(TABLE_COPYSCENEENEMY)
            .Row(StageEnemyRow({1, kStage, 0, 1001, 320, 700}))
            .Row(StageEnemyRow({2, kStage, 1, 1002, 90, 880}))
            .Row(StageEnemyRow({3, kStage, 1, 9999, 550, 640}))
            .Row(StageEnemyRow({4, kStage, 1, 1003, 320, 700, 2}))
            .Row(StageEnemyRow({5, kStage, 1, 1002, 550, 880}))
            .Row(StageEnemyRow({6, kLostStage, 0, kInvulnerable, 320, 700}));
        contentkit::AddBallShapes(tree);
        contentkit::ContentFolder content(folder.Path());
        for (const std::string& sheet : kEnemySheets) {
            contentkit::SpriteSheet frames("hero_ios/role/" + sheet + ".plist");
            frames.Add(sheet + "_stand.png",
                       contentkit::Canvas::Flat(8, 8, contentkit::ColourFor(sheet)));
            ASSERT_TRUE(frames.WriteTo(content));
        }
        for (const char* layout : {"ui_loadingall.ExportJson", "ui_tishijm_5.ExportJson"}) {
            ASSERT_TRUE(contentkit::WriteLayout(content, layout)) << layout;
        }
    }

    // Starts the servers: the login server, and the game server with its script.
    void Serve(PeerScript script)
    {
        AddZones(loginServer.port());
        loginServer.Run(LoginScript(gameServer.port()));
        gameServer.Run(std::move(script));
    }

    // From start-up to the home state with its town.
    void ReachHome()
    {
        ReachLogin();
        ReceiveServerList();
        game->TransformEvent(EVENT_SERVER_SELECTED, 2, 0, 0);
        game->TransformEvent(EVENT_BEGIN_LOGIN, 0, 0, 0);
        ASSERT_TRUE(RunUntil([this] {
            return states()->IsInState(kGameStateHomestead) &&
                   game->GetBuildingObjManager()->getAllBuildings().size() == 2;
        })) << gameServer.Report();
    }

    // The enemy sheets in the sprite-frame cache now.
    int LoadedSheets()
    {
        int loaded = 0;
        for (const std::string& sheet : kEnemySheets) {
            const std::string frame = sheet + "_stand.png";
            loaded += engine::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(
                          frame.c_str()) != nullptr;
        }
        return loaded;
    }

    // Starts the stage from home, with automatic battle chosen, and follows the loading screen
    // into the battle; the enemy sheets present after each frame of loading.
    std::vector<int> IntoBattle(int stageId)
    {
        game->GetDataCenter()->getGameSettingData()->setAutoFight(true);
        BattleScene::setNextBattleSeed(1);
        game->GetDataCenter()->getCopysceneData()->setPVEReady(stageId);
        game->TransformEvent(EVENT_START_STAGE, 0, 0, 0);
        EXPECT_TRUE(RunUntil([this] { return states()->IsInState(kGameStateTransition); }))
            << gameServer.Report();
        auto* transition = static_cast<GameStateTransition*>(current());
        EXPECT_NE(transition->GetLoadingScreen(), nullptr);
        if (transition->GetLoadingScreen() != nullptr) {
            EXPECT_STREQ(transition->GetLoadingScreen()->getTipLabel()->getStringValue(), "小提示");
        }
        std::vector<int> sheets;
        while (states()->IsInState(kGameStateTransition) && sheets.size() < 10) {
            frame();
            sheets.push_back(LoadedSheets());
        }
        return sheets;
    }

    BattleScene* Battle()
    {
        auto* battle = dynamic_cast<GameStateBattle*>(current());
        return battle != nullptr ? battle->GetBattleScene() : nullptr;
    }
    int BattleState() { return Battle() != nullptr ? Battle()->getNowBattleState() : -1; }

    // Lets the battle play on stepped time until it has sent its report, for at most the given
    // seconds of it.
    bool PlayToTheReport(double limit = 300)
    {
        const double step = 1.0 / 60;
        for (double passed = 0; passed < limit && Battle() != nullptr; passed += step) {
            if (Battle()->isReportSent()) {
                return true;
            }
            frame(step);
        }
        return Battle() != nullptr && Battle()->isReportSent();
    }

    // Runs frames until the server's script is done; the stepped seconds that took.
    double UntilTheServerIsDone()
    {
        double passed = 0;
        const Clock::time_point deadline = Clock::now() + kWait;
        FramePace pace;
        while (!gameServer.WaitDone(std::chrono::milliseconds(0)) && Clock::now() < deadline) {
            passed += WaitingFrame(pace);
        }
        return passed;
    }

    // The packets of the battle's report the server read.
    int ReportsRead()
    {
        int reports = 0;
        for (const testpeer::ReceivedFrame& received : gameServer.Received()) {
            reports += received.header.usPacketID == CSAskCalcBattle::PACKET_ID;
        }
        return reports;
    }

    // After the server's settlement, the way home to the screens it opens; the server had
    // the battle's report once.
    void SettledAndHome(int gold)
    {
        ASSERT_TRUE(RunUntil([this] {
            return states()->IsInState(kGameStateHomestead) &&
                   game->GetBuildingObjManager()->getAllBuildings().size() == 2;
        })) << gameServer.Report();
        EXPECT_TRUE(gameServer.WaitDone(kWait));
        EXPECT_TRUE(gameServer.Passed()) << gameServer.Report();
        EXPECT_EQ(base()->m_nHomeReturnCode, PersonalBaseData::HOME_RETURN_NOTHING);
        EXPECT_EQ(ReportsRead(), 1);
        EXPECT_EQ(game->GetDataCenter()->getCopysceneData()->getBattleResultData().m_nGold, gold);
    }

    ScriptedServer loginServer{"login"};
    ScriptedServer gameServer{"game"};
};

TEST_F(StageRoundTripTest, AWonStageGoesThroughTheLoadingScreenToBattleAndBackToItsResult)
{
    Serve(SettledStageScript(kStage, {BATTLE_RESULT_WIN, 2, 1}, 250));
    ReachHome();

    const std::vector<int> sheets = IntoBattle(kStage);
    EXPECT_EQ(UI_CopySceneCategoryList::s_nLatestEnteredCopysceneId, kStage);
    EXPECT_TRUE(UI_CopySceneCategoryList::s_bAutoOpen) << "the stage list reopens afterwards";
    EXPECT_EQ(UI_BattleResult::s_nOldLevel, 3);
    EXPECT_EQ(UI_BattleResult::s_nOldExp, 40);
    // One sheet a frame: a third, two thirds, all, and with all the switch.
    EXPECT_EQ(sheets, (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(states()->IsInState(kGameStateBattle)) << gameServer.Report();
    ASSERT_NE(Battle(), nullptr);
    EXPECT_EQ(Battle()->m_nCopySceneId, kStage);

    ASSERT_TRUE(PlayToTheReport()) << "battle state " << BattleState();
    EXPECT_TRUE(Battle()->m_bWin);
    SettledAndHome(250);
    EXPECT_EQ(hubStack(), std::vector<int>{PANEL_BATTLE_RESULT})
        << "the result screen, and not the stage list as well";
}

TEST_F(StageRoundTripTest, ALostStageIsReportedWhenTheDefeatTimesOut)
{
    Serve(SettledStageScript(kLostStage, {BATTLE_RESULT_LOSE, 1, -1}, 0));
    ReachHome();
    IntoBattle(kLostStage);
    ASSERT_TRUE(states()->IsInState(kGameStateBattle)) << gameServer.Report();

    ASSERT_TRUE(PlayToTheReport()) << "battle state " << BattleState();
    EXPECT_FALSE(Battle()->m_bWin);
    EXPECT_EQ(Battle()->m_nHP, 0);
    SettledAndHome(0);
    EXPECT_EQ(hubStack(), std::vector<int>{PANEL_COPY_SCENE_CATEGORY_LIST})
        << "the stage list again, and no result screen";
}

TEST_F(StageRoundTripTest, GivingUpInTheFirstStepIsReportedAtOnce)
{
    Serve(SettledStageScript(kStage, {BATTLE_RESULT_GIVE_UP, 1, -1}, 0));
    ReachHome();
    IntoBattle(kStage);
    ASSERT_NE(Battle(), nullptr) << gameServer.Report();
    for (int i = 0; i < 6000 && BattleState() != BATTLE_STATE_CORPS_READY; ++i) {
        frame(1.0 / 60);
    }
    ASSERT_EQ(BattleState(), BATTLE_STATE_CORPS_READY);

    Battle()->onGiveUpBattle();
    EXPECT_TRUE(Battle()->isReportSent());
    SettledAndHome(0);
    EXPECT_EQ(hubStack(), std::vector<int>{PANEL_COPY_SCENE_CATEGORY_LIST});
}

TEST_F(StageRoundTripTest, AWithheldResultOffersTheWayBackAfterTwelveSeconds)
{
    Serve(StageScript(kStage, {BATTLE_RESULT_WIN, 2, 1}));
    ReachHome();
    IntoBattle(kStage);
    ASSERT_TRUE(states()->IsInState(kGameStateBattle));
    ASSERT_TRUE(PlayToTheReport());

    const double settling = UntilTheServerIsDone();
    EXPECT_TRUE(gameServer.Passed()) << gameServer.Report();
    ASSERT_LT(settling, 11.0);
    BaseState* battle = current();
    run(11.9 - settling);
    EXPECT_TRUE(battle->IsWaiting());
    EXPECT_EQ(battle->GetScene()->getChildByTag(GameStateBattle::kTagMsgBox), nullptr);
    run(0.3);
    EXPECT_FALSE(battle->IsWaiting());
    engine::CCNode* group = battle->GetScene()->getChildByTag(GameStateBattle::kTagMsgBox);
    ASSERT_NE(group, nullptr);
    UIMsgBox* box = nullptr;
    engine::CCArray* widgets =
        static_cast<engine::ui::TouchGroup*>(group)->getRootWidget()->getChildren();
    for (unsigned int i = 0; widgets != nullptr && i < widgets->count(); ++i) {
        box = box != nullptr ? box : dynamic_cast<UIMsgBox*>(widgets->objectAtIndex(i));
    }
    ASSERT_NE(box, nullptr);

    engine::ui::Widget* back = engine::ui::UIHelper::seekWidgetByTag(
        box->getRootWidget(), GameStateBattle::kBackButtonTag);
    ASSERT_NE(back, nullptr);
    box->buttonTouched(back, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_TRUE(RunUntil([this] { return states()->IsInState(kGameStateSplash); }));
}

}  // namespace
