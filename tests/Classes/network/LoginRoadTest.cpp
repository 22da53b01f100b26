// The reply handlers of the login road, the resumed session, operation results, broadcasts and
// server refusals, in a started game whose network manager talks to scripted login and game
// servers on 127.0.0.1. Game time is the fixture's stepped clock; only the sockets are waited
// for, each wait bounded.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/UI/UI_Notice.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/data/PlayerStateData.h"
#include "Classes/data/SocialData.h"
#include "Classes/gamestate/GameStateTransition.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/network/NetworkGameSide.h"
#include "Classes/shell/StatisticsBridge.h"
#include "Public/Packets/PlayerPackets.h"
#include "Public/Packets/SessionPackets.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/platform/linux/CCSettingsStore.h"
#include "engine/support/user_default/CCUserDefault.h"
#include "tests/Classes/Game/GameFixture.h"
#include "tests/Classes/network/RepliesTestSupport.h"
#include "tests/peer/GameScripts.h"
#include "tests/peer/ScriptedServer.h"
#include "tests/peer/SilentServer.h"
#include "tests/support/HangDeadline.h"

using engine::CCUserDefault;
using replytest::Describe;
using testpeer::PeerChecks;
using testpeer::PeerScript;
using testpeer::ReceivedFrame;
using testpeer::ScriptedServer;

namespace {

using Clock = std::chrono::steady_clock;
// Every socket wait and every pump loop is bounded by this one deadline, so a server that
// misbehaves fails the test instead of hanging it.
constexpr auto kWait = kHangDeadline;
using Log = std::vector<std::string>;

// The account the scripted login server hands out and the game server knows; tests check that the
// client stores it and sends it on.
const int kAccount = 1005;
const int kPlayerLevel = 7;
const char* const kNickName = "小明";
// The login server gives this key to the client, and the game server expects it back with the game
// login.
const char* const kLoginKey = "key-7f3a";

// The dictionary keys of the refusal tips; each is written into the test's dictionary.
const char* const kTipKeys[] = {
    "IDS_2013_0626_SERVER_FULL",
    "IDS_2013_0620_ACCOUNT_EXSIT",
    "IDS_2013_0620_ACCOUNT_NOT_EXSIT",
    "IDS_2013_0620_ACCOUNT_BINDOK",
    "IDS_2013_0620_PASSWD_ERROR",
    "IDS_VIT_NOT_ENOUGH",
    "IDS_2013_0522_HORSEENEGYNOTINPVP",
    "IDS_2013_0604_PVP_GOLDNOTENEF",
    "IDS_2013_0522_CANNOTFANDPVP",
    "IDS_2013_0605_PVP_TARGETONLINE",
    "IDS_2013_0605_PVP_TARGETBATTING",
    "IDS_2013_0528_SEARCH_ALREADY_FRIEND",
    "IDS_2013_0529_ADDED_PLAYERS_FRIEND_NUM_GET_LIMIT",
    "IDS_2013_0529_SELF_FRIEND_NUM_GET_LIMIT",
    "IDS_2013_0529_ENERGY_GIFT_CAN_NOT_GIVE",
    "IDS_2013_0531_NO_CURRENT_ENERGY_GIFT_TAKE_TIMES",
    "IDS_2013_0718_HEROPART_NOT_ENERGY",
    "IDS_2013_0718_ENERGY2_NOT_ENERGY",
    "IDS_2013_0718_ENERGY1_NOT_ENERGY",
    "IDS_2013_0723_LOTTERY_GEM_NOT_ENERGY",
    "IDS_2014_0910_FriendValueNotEnough",
    "IDS_20140812_NETWORK_DISCONNECT",
};

// The dictionary's text of a key, as the player reads it.
std::string TipText(const std::string& key)
{
    // Customise stores this text for each tip key, so expected tip events can be built from the
    // key alone.
    return "提示 " + key;
}

// A port on 127.0.0.1 where nobody listens: bound once, then let go.
int ClosedPort()
{
    // The address is value-initialised, so the port is 0 and the system picks a free one at bind.
    // Reading it back and closing the socket leaves a port on which nobody listens.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    // The port comes back in network byte order.
    return ntohs(address.sin_port);
}

// Writes every player state it is told of.
class StateRecorder : public DataObserver {
public:
    explicit StateRecorder(DataCenter* center) : m_center(center) {}
    void DataUpdate(DATA_SUBJECT_TYPE type, int code) override
    {
        // Only state changes of the player state subject are kept. The state is read from the data
        // center at the moment of notice, so the list holds each state in the order it was set.
        if (type == SUBJECT_PLAYER_STATE_DATA && code == PlayerStateData::CHANGE_STATE) {
            states.push_back(m_center->getPlayerStateData()->getPlayerState());
        }
    }
    std::vector<int> states;

private:
    DataCenter* m_center;
};

// Lets a test put the guide at a step, as showing one would.
class GuideAt : public BeginnerGuideLayer {
public:
    // Sets the static guide step directly, so a test can tell whether a login reset it.
    static void Step(int step) { s_nCurStep = step; }
};

// A login reply pointing at a port on the loopback address; the refusal tests pass a guid of 0 or
// below.
LCAskLoginRet LoginReply(int guid, int port)
{
    LCAskLoginRet reply;
    reply.m_nGuid = guid;
    reply.m_nPort = port;
    reply.SetAddress("127.0.0.1");
    reply.SetKey(kLoginKey);
    return reply;
}

SCErrorCode ErrorCode(int code)
{
    SCErrorCode error;
    error.m_nErrorCode = code;
    // Only the code matters to these tests; the second value is fixed at 0.
    error.m_nSecondValue = 0;
    return error;
}

// The event by which an error reply of that code reaches the screen that waits.
std::string RefusalSeen(int code)
{
    // The description Delivered gives to that event: its index and the code.
    return std::to_string(EVENT_SERVER_REFUSAL) + ":" + std::to_string(code);
}

class LoginRoadTest : public gametest::GameFixture {
protected:
    void Customise(tablefixture::TableTree& tree) override
    {
        // Each tip key gets a row numbered from 100 upward in array order, with the text TipText
        // makes.
        int id = 100;
        for (const char* key : kTipKeys) {
            tree.Table(TABLE_DICT).Row({{0, std::to_string(id++)}, {1, key}, {2, TipText(key)}});
        }
    }

    void SetUp() override
    {
        GameFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // The notice lists and the statistics reports are static, so they are emptied before each
        // test and again after it.
        UI_Notice::NoticeData.clear();
        UI_Notice::NoticeDataBySelf.clear();
        StatisticsBridge::sharedStatisticsBridge()->clearReports();
        // A connect gives up after 0.4 s of game time, which the silent server test counts in 16
        // ms frames.
        network()->SetConnectTimeout(0.4f);
        auto& side = static_cast<GameNetworkSide&>(network()->GetGameSide());
        // The device id and the channel account are the values LoginScript checks in the login
        // request.
        side.SetDeviceUniqueId("device-uuid-1");
        game->m_strChannelUserId = "ayla";
        game->m_strChannelToken = "channel-token";
        recorder = std::make_unique<StateRecorder>(center());
        // Attached before any login, so the recorder sees every state change from the start.
        center()->AttachDataObserver(SUBJECT_PLAYER_STATE_DATA, recorder.get());
        // From here on the handler records the queued events that Delivered reads.
        events.beginHandler();
    }

    void TearDown() override
    {
        events.endHandler();
        recorder.reset();
        UI_Notice::NoticeData.clear();
        UI_Notice::NoticeDataBySelf.clear();
        GameFixture::TearDown();
    }

    NetWorkManager* network() { return game->GetNetworkManager(); }
    DataCenter* center() { return game->GetDataCenter(); }
    PlayerData* player() { return center()->getPlayerData(); }
    int playerState() { return center()->getPlayerStateData()->getPlayerState(); }

    // What the events of the frame so far show, once delivered.
    Log Delivered()
    {
        // Queued events reach the handler only when the event manager updates. Delivered therefore
        // updates first, then describes and clears what came.
        game->GetEventManager()->Update(0);
        Log seen;
        for (const EventDefine& event : events.events) {
            seen.push_back(Describe(event));
        }
        events.events.clear();
        return seen;
    }

    // The network step of the frames until done() or the wait runs out.
    bool PumpUntil(const std::function<bool()>& done)
    {
        // Each round runs the network step with 16 ms of game time. The deadline is wall-clock
        // time, because the servers run on their own threads.
        const Clock::time_point deadline = Clock::now() + kWait;
        while (!done() && Clock::now() < deadline) {
            network()->Update(0.016f);
        }
        // Checked once more, so a condition met by the last round still counts.
        return done();
    }

    bool PumpUntilDone(const ScriptedServer& server)
    {
        // A zero wait polls the server without blocking, so the client keeps pumping while the
        // server's script still needs its answers.
        return PumpUntil([&] { return server.WaitDone(std::chrono::milliseconds(0)); });
    }

    // What the login state does on the begin button: connect to the zone's login server and
    // send the login request with the account remembered on the device.
    void BeginLogin(const ScriptedServer& login)
    {
        ASSERT_TRUE(network()->Connect("127.0.0.1", login.port()));
        // -1 when this device has never stored an account; the login script checks the value sent.
        const int guid = CCUserDefault::sharedUserDefault()->getIntegerForKey("GUID", -1);
        // The state is set before the request goes out, so it is the first state the recorder
        // sees.
        center()->getPlayerStateData()->setPlayerState(PLAYER_STATE_LOGIN_SENT);
        ASSERT_TRUE(network()->AskLogin(guid, "device-uuid-1", "desk", "Linux", "6.1", "pc",
                                        "pc-local", game->m_strChannelUserId,
                                        game->m_strChannelToken));
    }

    // A login server that expects the login request with the given remembered account, answers
    // with the reply and expects its connection closed.
    static PeerScript LoginScript(int rememberedGuid, const Packet& reply)
    {
        PeerScript script;
        script.AwaitConnection()
            .Expect<CLAskLogin>([rememberedGuid](const CLAskLogin& ask, PeerChecks& check) {
                // Each field of the request is checked on the server's thread; a mismatch fails
                // the script, which Passed and Report then show.
                check.Equal("guid", ask.m_nGuid, rememberedGuid);
                check.Equal("account", ask.m_strAccountId, "ayla");
                check.Equal("token", ask.m_strToken, "channel-token");
                check.Equal("device id", ask.m_strDeviceId, "device-uuid-1");
                check.Equal("device name", ask.m_strDeviceName, "desk");
                check.Equal("system", ask.m_strSystemName, "Linux");
                check.Equal("version", ask.m_strSystemVersion, "6.1");
                check.Equal("model", ask.m_strModel, "pc");
                check.Equal("localized model", ask.m_strLocalizedModel, "pc-local");
                check.Equal("channel", ask.m_nChannelId, Game::sharedGame()->m_nChannelId);
            })
            .Send(reply);
        return script;
    }

    // The account the game server knows.
    static testpeer::GameAccount Account()
    {
        testpeer::GameAccount account;
        account.guid = kAccount;
        account.loginKey = kLoginKey;
        account.deviceId = "device-uuid-1";
        account.player.m_nLevel = kPlayerLevel;
        account.player.SetNickName(kNickName);
        return account;
    }

    // A game server that takes the game login and sends the player's record.
    static PeerScript GameScript()
    {
        PeerScript script;
        script.AwaitConnection();
        // The game login part of the script comes from the shared peer scripts, with the account
        // the client must present.
        return testpeer::AppendGameLogin(script, Account());
    }

    // The whole road to the player's record.
    void LogIn(ScriptedServer& login, ScriptedServer& gameServer)
    {
        // A fresh device sends -1; the reply points the client at this game server.
        PeerScript loginScript = LoginScript(-1, LoginReply(kAccount, gameServer.port()));
        // The client must close the login connection after the reply.
        loginScript.ExpectClose();
        login.Run(loginScript);
        gameServer.Run(GameScript());
        BeginLogin(login);
        // The record has arrived once the player state reaches PLAYER_ARRIVED.
        ASSERT_TRUE(PumpUntil([&] { return playerState() == PLAYER_STATE_PLAYER_ARRIVED; }));
        ASSERT_TRUE(gameServer.WaitDone(kWait));
        // The login server sees the client's close on its own thread, maybe after the player came.
        ASSERT_TRUE(login.WaitDone(kWait)) << login.Report();
        // Drains the events of the login, so a test starts from an empty log.
        Delivered();
    }

    gametest::RecordingHandler events;
    std::unique_ptr<StateRecorder> recorder;
};

// ---- The login road

TEST_F(LoginRoadTest, TheLoginRoadRunsFromTheLoginServerToThePlayersRecord)
{
    ScriptedServer login{"login"};
    ScriptedServer gameServer{"game"};
    PeerScript loginScript = LoginScript(-1, LoginReply(kAccount, gameServer.port()));
    loginScript.ExpectClose();
    login.Run(loginScript);
    gameServer.Run(GameScript());
    // The record carries the server's clock at the time it was written.
    const long long before = std::time(nullptr);
    // Step 120 must become -1 after the login.
    GuideAt::Step(120);
    // What this device remembers of the account on this server.
    game->m_nServerId = 3;
    // Hero marks stored for server 3 and account 1005, the pair this login will have. They name
    // hero 1,77, which must read as new afterwards.
    CCUserDefault::sharedUserDefault()->setStringForKey("newheroes_3_1005", "1,77");
    // A guide the last account's level had opened.
    player()->m_playerInfo.m_nLevel = 11;
    center()->getBeginnerData()->SendToGuide();
    ASSERT_TRUE(center()->getBeginnerData()->isGuidingHeroSell());

    BeginLogin(login);
    ASSERT_TRUE(PumpUntil([&] { return playerState() == PLAYER_STATE_PLAYER_ARRIVED; }));

    EXPECT_TRUE(login.WaitDone(kWait));
    EXPECT_TRUE(login.Passed()) << login.Report();
    EXPECT_TRUE(gameServer.WaitDone(kWait));
    EXPECT_TRUE(gameServer.Passed()) << gameServer.Report();
    // Three state changes, in order, from the request to the player's arrival.
    EXPECT_EQ(recorder->states, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(player()->m_playerInfo.m_nGuid, kAccount);
    EXPECT_EQ(player()->GetNickName(), kNickName);
    EXPECT_GE(game->GetServerTimeNow(), before);
    EXPECT_LE(game->GetServerTimeNow(), std::time(nullptr));
    EXPECT_EQ(BeginnerGuideLayer::getCurStepId(), -1) << "a new login starts the guide afresh";
    EXPECT_FALSE(center()->getBeginnerData()->isGuidingHeroSell());
    EXPECT_TRUE(center()->getPersonalBaseData()->IsNewHero(HeroGuid(1, 77)))
        << "the account's marks on this server were read";
    EXPECT_TRUE(network()->IsConnected());
    EXPECT_TRUE(network()->IsReconnectAllowed());
    // The road shows the waiting indicator twice.
    EXPECT_EQ(Delivered(), (Log{"show waiting", "show waiting"}));

    const std::deque<AnalyticsReport>& reports =
        StatisticsBridge::sharedStatisticsBridge()->reports();
    // The last statistics report names the game entry with the account and the level.
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().texts,
              (std::vector<std::string>{"entergame", "guid", "1005", "level", "7"}));

    // The account is on disk at once, whatever becomes of the process.
    engine::CCSettingsStore onDisk(engine::CCFileUtils::sharedFileUtils()->getWritablePath() +
                                   engine::CCSettingsStore::fileName());
    int stored = -1;
    EXPECT_TRUE(onDisk.getInteger("GUID", &stored));
    EXPECT_EQ(stored, kAccount);
}

TEST_F(LoginRoadTest, TheNextRunSendsTheAccountTheLastLoginStored)
{
    {
        // The first run's servers live only in this block and are gone before the restart.
        ScriptedServer login{"login"};
        ScriptedServer gameServer{"game"};
        LogIn(login, gameServer);
        ASSERT_TRUE(login.Passed()) << login.Report();
    }
    // A new start of the game on the same device.
    events.endHandler();
    // Leftover events are delivered while the old game still exists. The recorder goes before
    // shutdown because it points at the old data center.
    game->GetEventManager()->Update(0);
    recorder.reset();
    game->shutdown();
    // Dropping the shared settings makes the next read come from disk, as on a new start.
    CCUserDefault::purgeSharedUserDefault();
    game->Instance();
    // The new game instance is given the timeout and the channel account again, for the login
    // script's checks.
    network()->SetConnectTimeout(0.4f);
    game->m_strChannelUserId = "ayla";
    game->m_strChannelToken = "channel-token";
    recorder = std::make_unique<StateRecorder>(center());
    center()->AttachDataObserver(SUBJECT_PLAYER_STATE_DATA, recorder.get());
    events.beginHandler();

    ScriptedServer login{"login"};
    // This time the script checks that the stored account is sent. The reply refuses with guid 0
    // and a closed port, so the run ends at the login server.
    LCAskLoginRet refusal = LoginReply(0, ClosedPort());
    login.Run(LoginScript(kAccount, refusal));
    BeginLogin(login);
    EXPECT_TRUE(PumpUntilDone(login));
    EXPECT_TRUE(login.Passed()) << login.Report();
}

TEST_F(LoginRoadTest, ARefusedLoginClosesTheLoginConnectionStoresNothingAndConnectsNowhere)
{
    // A guid of 0 and a negative guid are both refusals.
    const std::vector<int> refusals = {0, -3};
    for (int guid : refusals) {
        SCOPED_TRACE("guid " + std::to_string(guid));
        ScriptedServer login{"login"};
        ScriptedServer gameServer{"game"};
        PeerScript script = LoginScript(-1, LoginReply(guid, gameServer.port()));
        script.ExpectClose();
        login.Run(script);
        // The recorder is emptied so that each round's states are its own.
        recorder->states.clear();
        GuideAt::Step(120);

        BeginLogin(login);
        // The client closes the login connection on a refusal.
        EXPECT_TRUE(PumpUntil([&] { return !network()->IsConnected(); }));
        EXPECT_TRUE(login.WaitDone(kWait));
        EXPECT_TRUE(login.Passed()) << login.Report();
        // The game server is never contacted.
        EXPECT_EQ(gameServer.AcceptedCount(), 0);
        // A refused login stores no account.
        EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("GUID", -1), -1);
        // Two state changes: the request's state, then the state it falls back to.
        EXPECT_EQ(recorder->states, (std::vector<int>{1, 0}));
        EXPECT_EQ(Delivered(), (Log{"hide waiting"}));
        EXPECT_EQ(BeginnerGuideLayer::getCurStepId(), 120) << "nobody logged in";
    }
}

TEST_F(LoginRoadTest, AnUnreachableGameServerLeavesThePlayerLoggedOutWithTheGuideReset)
{
    ScriptedServer login{"login"};
    // The login server accepts the account but points at a port where nobody listens.
    PeerScript script = LoginScript(-1, LoginReply(kAccount, ClosedPort()));
    script.ExpectClose();
    login.Run(script);
    GuideAt::Step(120);
    game->m_nServerId = 3;
    CCUserDefault::sharedUserDefault()->setStringForKey("newheroes_3_1005", "1,78");
    player()->m_playerInfo.m_nLevel = 11;
    center()->getBeginnerData()->SendToGuide();
    ASSERT_TRUE(center()->getBeginnerData()->isGuidingHeroSell());

    BeginLogin(login);
    // Waits for the second state change, which comes after the failed connect.
    EXPECT_TRUE(PumpUntil([&] { return recorder->states.size() >= 2; }));

    EXPECT_TRUE(login.WaitDone(kWait));
    EXPECT_TRUE(login.Passed()) << login.Report();
    EXPECT_EQ(recorder->states, (std::vector<int>{1, 0}));
    EXPECT_FALSE(network()->IsConnected());
    // The guide reset and the reading of the hero marks take place on the accepted login reply,
    // before the game server is tried. So they show although no game connection was made.
    EXPECT_EQ(BeginnerGuideLayer::getCurStepId(), -1);
    EXPECT_FALSE(center()->getBeginnerData()->isGuidingHeroSell());
    EXPECT_TRUE(center()->getPersonalBaseData()->IsNewHero(HeroGuid(1, 78)));
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("GUID", -1), kAccount)
        << "the login server accepted the account";
    for (const std::string& seen : Delivered()) {
        EXPECT_NE(seen, "show waiting") << "nothing is awaited from a server never reached";
    }
}

TEST_F(LoginRoadTest, AGameServerThatNeverAnswersIsGivenUpWithTheTipWhileTheFramesGoOn)
{
    // A server whose listening queue is full, so a connect to it neither succeeds nor is refused.
    testpeer::SilentServer silent;
    ASSERT_TRUE(silent.Ready()) << "the listening queue could not be filled";
    ScriptedServer login{"login"};
    PeerScript script = LoginScript(-1, LoginReply(kAccount, silent.port()));
    script.ExpectClose();
    login.Run(script);

    BeginLogin(login);
    // Pumps until the client is connecting to the game server, or the login script ended first,
    // which the next assertion then reports.
    ASSERT_TRUE(PumpUntil([&] { return network()->IsConnecting() || login.WaitDone({}); }));
    ASSERT_TRUE(network()->IsConnecting()) << "the game server's connect is under way";
    EXPECT_EQ(playerState(), PLAYER_STATE_SERVER_CONNECTED);
    int framesWhileOut = 0;
    // Frames are counted with no wall-clock wait, because the timeout runs on game time at 0.016 s
    // a frame. About 25 frames should pass, and 1000 bounds a timeout that never fires.
    while (network()->IsConnecting() && framesWhileOut < 1000) {
        network()->Update(0.016f);
        ++framesWhileOut;
    }
    EXPECT_GE(framesWhileOut, 20) << "0.4 s of frames of 16 ms";
    EXPECT_FALSE(network()->IsConnected());
    EXPECT_EQ(playerState(), PLAYER_STATE_NOT_LOGGED_IN);
    // Only presence is checked, not the order or the other events.
    const Log seen = Delivered();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "hide waiting"), seen.end())
        << ::testing::PrintToString(seen);
    EXPECT_NE(
        std::find(seen.begin(), seen.end(), "tip " + TipText("IDS_20140812_NETWORK_DISCONNECT")),
        seen.end())
        << ::testing::PrintToString(seen);
}

TEST_F(LoginRoadTest, TheLoginServersRefusalsReachTheLoginState)
{
    struct Case {
        const char* name;
        int code;
        Log shown;
        bool closed;
    };
    // Codes 2 to 4 leave the connection open and show one event between the hide and the refusal.
    // Code 5 closes the connection and shows a second hide, the server-full tip and an event.
    const std::vector<Case> cases = {
        {"player online", 2, {"hide waiting", "13:0", RefusalSeen(2)}, false},
        {"player in battle", 3, {"hide waiting", "14:0", RefusalSeen(3)}, false},
        {"server error", 4, {"hide waiting", "12:0", RefusalSeen(4)}, false},
        {"server full",
         5,
         {"hide waiting", "hide waiting", "tip " + TipText("IDS_2013_0626_SERVER_FULL"), "16:0",
          RefusalSeen(5)},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer login{"login"};
        PeerScript script = LoginScript(-1, ErrorCode(c.code));
        // Only for server full must the client close the connection.
        if (c.closed) {
            script.ExpectClose();
        }
        login.Run(script);

        BeginLogin(login);
        Log shown;
        // Collects the first delivery that brings anything; the reply's events all come in that
        // one delivery.
        EXPECT_TRUE(PumpUntil([&] {
            for (const std::string& seen : Delivered()) {
                shown.push_back(seen);
            }
            return !shown.empty();
        }));
        EXPECT_TRUE(login.WaitDone(kWait));
        EXPECT_TRUE(login.Passed()) << login.Report();
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(network()->IsConnected(), !c.closed);
        // Closes what the open cases left, so the next round connects afresh.
        network()->Close();
    }
}

// ---- Home entry

TEST_F(LoginRoadTest, EnteringHomeAfterTheLoginFillsTheBase)
{
    ScriptedServer login{"login"};
    ScriptedServer gameServer{"game"};
    testpeer::GameAccount account = Account();
    // Each part of the account is sent in the home entry replies and checked in the client's data
    // afterwards.
    account.base.m_SimpleInfo.m_nGold = 4321;
    account.base.m_mapItems = {{101, 3}};
    HeroDynamicData hero;
    hero.m_Guid = HeroGuid(1, kAccount);
    hero.m_nHeroId = 1002;
    account.base.m_mapHeroes[hero.m_Guid] = hero;
    Building hall;
    hall.m_nObjectId = 1;
    hall.m_nLogicType = 0;
    account.buildings = {hall};
    PlayerPrimInfoWithAssisHero friendOfTheAccount;
    friendOfTheAccount.m_nPlayerId = 2002;
    account.friends = {friendOfTheAccount};
    Mail request;
    request.m_ucCategory = 1;
    request.m_nKind = 11;
    request.m_nIdB = 3003;
    account.friendRequests = {request};
    // A result after the last reply tells when the client has read them all.
    SCOperationResponse marker;
    marker.m_nResult = 1;
    marker.m_nOperationData = 5150;
    PeerScript gameScript;
    gameScript.AwaitConnection();
    testpeer::AppendGameLogin(gameScript, account);
    // The marker is sent after the home entry replies. The connection keeps their order, so seeing
    // its event means the earlier replies were handled.
    testpeer::AppendHomeEntry(gameScript, account).Send(marker);
    PeerScript loginScript = LoginScript(-1, LoginReply(kAccount, gameServer.port()));
    loginScript.ExpectClose();
    login.Run(loginScript);
    gameServer.Run(gameScript);
    BeginLogin(login);
    ASSERT_TRUE(PumpUntil([&] { return playerState() == PLAYER_STATE_PLAYER_ARRIVED; }));

    // What the home state asks for when it is entered.
    ASSERT_TRUE(network()->AskEnterPersonalBase(player()->m_playerInfo.m_nGuid));
    ASSERT_TRUE(network()->askFriendRequestMsg());
    ASSERT_TRUE(network()->askFriendList());
    ASSERT_TRUE(network()->askFriendMsg());
    // An operation result carries its data in the event's second parameter, which is how the
    // marker is found.
    bool markerSeen = false;
    EXPECT_TRUE(PumpUntil([&] {
        game->GetEventManager()->Update(0);
        for (const EventDefine& event : events.events) {
            markerSeen = markerSeen || event.nParam2 == 5150;
        }
        events.events.clear();
        return markerSeen;
    }));

    EXPECT_TRUE(login.WaitDone(kWait));
    EXPECT_TRUE(login.Passed()) << login.Report();
    EXPECT_TRUE(gameServer.Passed()) << gameServer.Report();
    PersonalBaseData* base = center()->getPersonalBaseData();
    EXPECT_TRUE(base->IsBaseInfoReceived());
    EXPECT_EQ(base->getPersonalBaseData()->m_SimpleInfo.m_nGold, 4321);
    EXPECT_EQ(base->getTreasuresRef(), account.base.m_mapItems);
    EXPECT_EQ(base->getHeroesRef().count(hero.m_Guid), 1u);
    EXPECT_EQ(player()->GetNickName(), kNickName);
    ASSERT_EQ(base->getBuildingCount(), 1);
    EXPECT_EQ(base->getBuildingDataByIndex(0)->m_nObjectId, hall.m_nObjectId);
    EXPECT_TRUE(center()->getFriendData()->isMyFriend(2002));
    ASSERT_EQ(center()->getFriendRequestData()->getMessageCount(), 1);
    EXPECT_EQ(center()->getFriendRequestData()->message(0)->m_nIdB, 3003);
}

// ---- Server refusals

TEST_F(LoginRoadTest, EveryErrorCodeEndsTheWaitingAndThenActsAsItsRowSays)
{
    const std::string hide = "hide waiting";
    auto tip = [](const char* key) { return "tip " + TipText(key); };
    // Every code first hides the waiting indicator and last tells the waiting screen its code;
    // these rows say what comes between.
    const std::map<int, Log> rows = {
        {2, {"13:0"}},
        {3, {"14:0"}},
        {4, {"12:0"}},
        {5, {hide, tip("IDS_2013_0626_SERVER_FULL"), "16:0"}},
        {6, {hide, tip("IDS_2013_0620_ACCOUNT_EXSIT")}},
        {7, {hide, tip("IDS_2013_0620_ACCOUNT_NOT_EXSIT")}},
        {8, {hide, tip("IDS_2013_0620_ACCOUNT_BINDOK"), "58:0"}},
        {9, {hide, tip("IDS_2013_0620_PASSWD_ERROR")}},
        {10, {"103:1"}},
        {11, {"103:0"}},
        {25, {hide, tip("IDS_VIT_NOT_ENOUGH")}},
        {26, {hide, tip("IDS_2013_0522_HORSEENEGYNOTINPVP")}},
        {27, {hide, tip("IDS_2013_0604_PVP_GOLDNOTENEF")}},
        {28, {hide, tip("IDS_2013_0522_CANNOTFANDPVP")}},
        {29, {hide, tip("IDS_2013_0605_PVP_TARGETONLINE")}},
        {30, {hide, tip("IDS_2013_0605_PVP_TARGETBATTING")}},
        {31, {hide, "92:0"}},
        {32, {tip("IDS_2013_0528_SEARCH_ALREADY_FRIEND")}},
        {33, {tip("IDS_2013_0529_ADDED_PLAYERS_FRIEND_NUM_GET_LIMIT")}},
        {34, {tip("IDS_2013_0529_SELF_FRIEND_NUM_GET_LIMIT")}},
        {35, {tip("IDS_2013_0529_ENERGY_GIFT_CAN_NOT_GIVE")}},
        {37, {tip("IDS_2013_0531_NO_CURRENT_ENERGY_GIFT_TAKE_TIMES")}},
        {39, {hide, "92:0"}},
        {40, {hide, "91:0"}},
        {41, {hide, tip("IDS_2013_0718_HEROPART_NOT_ENERGY")}},
        {42, {hide, tip("IDS_2013_0718_ENERGY2_NOT_ENERGY")}},
        {43, {hide, tip("IDS_2013_0718_ENERGY1_NOT_ENERGY")}},
        {45, {tip("IDS_2013_0723_LOTTERY_GEM_NOT_ENERGY"), hide}},
        {46, {tip("IDS_2014_0910_FriendValueNotEnough"), hide}},
        {47, {"tip Server config error", hide}},
        {48, {"tip Activity is not open"}},
        {49, {"tip Level is low"}},
    };
    // All codes from -2 to 51 are sent, including the unknown codes around the rows and between
    // them.
    for (int code = -2; code <= 51; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        SCErrorCode error = ErrorCode(code);
        ::testing::internal::CaptureStdout();
        // The handler is called directly, with no connection; stdout is captured around the call
        // for the unknown-code log line.
        EXPECT_EQ(network()->OnMsg(&error), MSG_RETURN_OK);
        const std::string log = ::testing::internal::GetCapturedStdout();

        Log expected = {hide};
        const auto row = rows.find(code);
        if (row != rows.end()) {
            expected.insert(expected.end(), row->second.begin(), row->second.end());
        }
        expected.push_back(RefusalSeen(code));
        EXPECT_EQ(Delivered(), expected);
        EXPECT_EQ(log.find("not known") != std::string::npos, row == rows.end())
            << "an unknown code is said in the log, a known one is not";
    }
}

TEST_F(LoginRoadTest, ServerFullClosesTheConnectionBeforeItsTipAndEvent)
{
    ScriptedServer gameServer{"game"};
    // A real connection is needed to see the handler close it.
    ASSERT_TRUE(network()->Connect("127.0.0.1", gameServer.port()));
    ASSERT_TRUE(gameServer.WaitForClient(kWait));
    // The handler closes the connection itself; the tip and the event wait for the frame's
    // delivery, after the network step.
    SCErrorCode full = ErrorCode(5);
    EXPECT_EQ(network()->OnMsg(&full), MSG_RETURN_OK);
    EXPECT_FALSE(network()->IsConnected());
    // The server sees exactly one close.
    EXPECT_TRUE(gameServer.WaitForCloses(1, kWait));
    EXPECT_EQ(Delivered(),
              (Log{"hide waiting", "hide waiting", "tip " + TipText("IDS_2013_0626_SERVER_FULL"),
                   "16:0", RefusalSeen(5)}));
}

// ---- Operation results and the resumed session

TEST_F(LoginRoadTest, AnOperationResultReachesTheScreensAndEndsTheWaiting)
{
    SCOperationResponse response;
    response.m_nResult = 1;
    response.m_nOperationData = 77;
    EXPECT_EQ(network()->OnMsg(&response), MSG_RETURN_OK);
    game->GetEventManager()->Update(0);
    // The operation event is queued before the hide. Its first parameter is the result and the
    // second the operation data.
    ASSERT_EQ(events.events.size(), 2u);
    EXPECT_EQ(events.events[0].index, EVENT_OPERATION_RESPONSE);
    EXPECT_EQ(events.events[0].nParam1, 1);
    EXPECT_EQ(events.events[0].nParam2, 77);
    EXPECT_EQ(events.events[0].nParam3, 0);
    EXPECT_EQ(Describe(events.events[1]), "hide waiting");
}

TEST_F(LoginRoadTest, AResumedSessionAsksForThePlayerAgainWhenThereIsOne)
{
    struct Case {
        const char* name;
        int playerGuid;
        bool asksAgain;
    };
    // With a stored player guid the client asks for that player again after resuming; with -1 it
    // asks for no one.
    const std::vector<Case> cases = {
        {"a player's record", kAccount, true},
        {"no record yet", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player()->m_playerInfo.m_nGuid = c.playerGuid;
        SCAskReconnectGameRet resumed;
        resumed.m_nResult = 0;
        // A result after the answer tells when the answer has been handled.
        SCOperationResponse marker;
        marker.m_nResult = 1;
        marker.m_nOperationData = 5150;

        ScriptedServer gameServer{"game"};
        PeerScript script;
        // The server takes the game login, then closes to force a resume. On the second connection
        // it expects the resume request with the player's guid, answers with success and sends the
        // marker.
        script.AwaitConnection()
            .Expect<CSAskLoginGame>()
            .Close()
            .AwaitConnection()
            .Expect<CSAskReconnectGame>([&c](const CSAskReconnectGame& ask, PeerChecks& check) {
                check.Equal("guid", ask.m_nGuid, c.playerGuid);
            })
            .Send(resumed)
            .Send(marker);
        gameServer.Run(script);
        ASSERT_TRUE(network()->Connect("127.0.0.1", gameServer.port()));
        ASSERT_TRUE(network()->AskLoginGameServer(kAccount, kLoginKey));
        // Waits until the client has seen the server's close.
        ASSERT_TRUE(PumpUntil([&] { return !network()->IsConnected(); }));

        // The client reconnects and sends the resume request itself.
        ASSERT_TRUE(network()->ReConnectPlayerDataServer());
        bool markerSeen = false;
        EXPECT_TRUE(PumpUntil([&] {
            game->GetEventManager()->Update(0);
            for (const EventDefine& event : events.events) {
                markerSeen = markerSeen || event.nParam2 == 5150;
            }
            return markerSeen;
        }));
        // The events are cleared only once the marker has come, since the loop scans the whole
        // list each round.
        events.events.clear();
        // One more request, so that everything sent before it has arrived.
        ASSERT_TRUE(network()->SendAskPlayerInfo(4242));
        // Frames reach the server in sending order, so an ask for 4242 as the last frame means
        // every earlier ask is in.
        ASSERT_TRUE(PumpUntil([&] {
            const std::vector<ReceivedFrame> frames = gameServer.Received();
            return !frames.empty() &&
                   frames.back().header.usPacketID == CSAskPlayerInfo::PACKET_ID &&
                   static_cast<const CSAskPlayerInfo*>(frames.back().packet.get())->m_nGuid == 4242;
        }));
        EXPECT_TRUE(gameServer.Passed()) << gameServer.Report();

        std::vector<int> asked;
        for (const ReceivedFrame& frame : gameServer.Received()) {
            if (frame.header.usPacketID == CSAskPlayerInfo::PACKET_ID) {
                asked.push_back(static_cast<const CSAskPlayerInfo*>(frame.packet.get())->m_nGuid);
            }
        }
        const std::vector<int> expected =
            c.asksAgain ? std::vector<int>{kAccount, 4242} : std::vector<int>{4242};
        EXPECT_EQ(asked, expected);
        // Each case ends its connection before the next case starts its own server.
        network()->Close();
    }
}

TEST_F(LoginRoadTest, ARefusedResumeEndsTheWaitingAndGoesBackToTheSplashState)
{
    // The home state is entered so that the refusal has a state to leave; its events are drained.
    enterState(kGameStateHomestead);
    Delivered();
    SCAskReconnectGameRet refused;
    // Result 3 refuses the resume, where 0 resumed it in the test above.
    refused.m_nResult = 3;

    EXPECT_EQ(network()->OnMsg(&refused), MSG_RETURN_OK);

    EXPECT_EQ(Delivered(), (Log{"hide waiting"}));
    EXPECT_EQ(states()->GetPendingState(), states()->GetState(kGameStateTransition));
    auto* transition = static_cast<GameStateTransition*>(states()->GetState(kGameStateTransition));
    // The transition leads to the splash state, back at the start.
    EXPECT_EQ(transition->GetNextState(), kGameStateSplash);
}

// ---- Broadcasts

SCSendBroadcast Broadcast(int kind, const std::vector<std::string>& utf8Params)
{
    // Parameters are written in UTF-8 and passed through Gbk before going into the packet, so
    // comparisons use the converted bytes in m_vParams.
    SCSendBroadcast broadcast;
    broadcast.m_nKind = kind;
    for (const std::string& param : utf8Params) {
        broadcast.m_vParams.push_back(tablefixture::Gbk(param));
    }
    return broadcast;
}

TEST_F(LoginRoadTest, ABroadcastAboutAnotherPlayerGoesToTheTickerAtOnce)
{
    // The player's name is set and the broadcast names another player, so it does not concern the
    // player.
    player()->m_playerInfo.SetNickName(kNickName);
    SCSendBroadcast broadcast = Broadcast(4, {"小红", "紫电"});

    EXPECT_EQ(network()->OnMsg(&broadcast), MSG_RETURN_OK);

    EXPECT_EQ(Delivered(), (Log{"97:1"}));
    // Stored under the broadcast's kind, 4, with its parameters as sent.
    ASSERT_EQ(UI_Notice::NoticeData[4].size(), 1u);
    EXPECT_EQ(UI_Notice::NoticeData[4].front().params, broadcast.m_vParams);
    EXPECT_TRUE(UI_Notice::NoticeDataBySelf.empty());
}

TEST_F(LoginRoadTest, BroadcastsAboutThePlayerAreHeldAndReleasedOneEvery30Seconds)
{
    player()->m_playerInfo.SetNickName(kNickName);
    // Both name the player, so both are held instead of shown.
    SCSendBroadcast first = Broadcast(2, {"紫电", kNickName});
    SCSendBroadcast second = Broadcast(3, {kNickName});
    engine::CCScheduler* scheduler = director->getScheduler();
    // The frame in which the timer is made only starts it.
    EXPECT_EQ(network()->OnMsg(&first), MSG_RETURN_OK);
    EXPECT_EQ(network()->OnMsg(&second), MSG_RETURN_OK);
    // This update makes the release timer start without releasing anything.
    scheduler->update(0);

    EXPECT_EQ(Delivered(), Log{}) << "nothing shows at once";
    EXPECT_EQ(UI_Notice::NoticeDataBySelf.size(), 2u);
    EXPECT_TRUE(UI_Notice::NoticeData.empty());

    // 29.5 s is short of the 30 s interval; one more second passes it and releases the first held
    // broadcast.
    scheduler->update(29.5f);
    EXPECT_EQ(Delivered(), Log{});
    scheduler->update(1.0f);
    EXPECT_EQ(Delivered(), (Log{"97:1"}));
    ASSERT_EQ(UI_Notice::NoticeData[2].size(), 1u);
    EXPECT_EQ(UI_Notice::NoticeData[2].front().params, first.m_vParams);

    // Another 30 s releases the second broadcast and empties the held list.
    scheduler->update(30.0f);
    EXPECT_EQ(Delivered(), (Log{"97:1"}));
    EXPECT_EQ(UI_Notice::NoticeData[3].size(), 1u);
    EXPECT_TRUE(UI_Notice::NoticeDataBySelf.empty());

    scheduler->update(30.0f);
    scheduler->update(30.0f);
    EXPECT_EQ(Delivered(), Log{}) << "the release stopped with the last one";
}

TEST_F(LoginRoadTest, BeforeThePlayersRecordNoBroadcastIsTakenForThePlayers)
{
    // The player's name is not set yet. The broadcast must still go straight to the ticker, with
    // nothing held.
    SCSendBroadcast broadcast = Broadcast(4, {"", "紫电"});

    EXPECT_EQ(network()->OnMsg(&broadcast), MSG_RETURN_OK);

    EXPECT_EQ(Delivered(), (Log{"97:1"}));
    EXPECT_TRUE(UI_Notice::NoticeDataBySelf.empty());
}

}  // namespace
