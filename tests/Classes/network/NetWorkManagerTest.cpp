// The network manager against scripted servers on 127.0.0.1: connecting and giving up, the heart
// beat on stepped scheduler time, resuming a lost game session, and the replies' road through
// the packet table to their handlers.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "Public/Packets/HeartBeatMsg.h"
#include "Public/Packets/PlayerPackets.h"
#include "Public/Packets/SessionPackets.h"
#include "base/PacketFactoryManager.h"
#include "tests/Classes/network/NetworkTestSupport.h"
#include "tests/peer/PeerFrames.h"
#include "tests/peer/ScriptedServer.h"
#include "tests/peer/SilentServer.h"

using nettest::Log;
using nettest::NetworkTest;
using testpeer::FrameBytes;
using testpeer::PeerChecks;
using testpeer::PeerScript;
using testpeer::ReceivedFrame;
using testpeer::ScriptedServer;

namespace {

// A port on 127.0.0.1 where nobody listens: bound once, then let go.
int ClosedPort()
{
    // A value-initialised address leaves sin_port at zero, so bind lets the kernel choose a free
    // loopback port; getsockname reads it back, and close frees it so that a later connect there
    // is refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    // getsockname fills the port in network byte order, so it is turned back into host order
    // before it is handed to Connect.
    return ntohs(address.sin_port);
}

// Counts the frames whose header carries the given packet id; an empty list gives 0.
size_t CountFrames(const std::vector<ReceivedFrame>& frames, PacketID_t id)
{
    size_t count = 0;
    for (const ReceivedFrame& frame : frames) {
        count += frame.header.usPacketID == id ? 1 : 0;
    }
    return count;
}

// A base for the tests below that adds three helpers: connect and wait for the server's accept,
// send a request and wait until it arrives, and close from the server side and wait until the
// manager notices.
class NetWorkManagerTest : public NetworkTest {
protected:
    void ConnectTo(const ScriptedServer& server)
    {
        // Connect returning true is not enough; the server must also have accepted, so both ends
        // agree on the connection before the test goes on.
        ASSERT_TRUE(manager->Connect("127.0.0.1", server.port()));
        ASSERT_TRUE(server.WaitForClient(nettest::kWait));
    }

    // Sends a request and runs the manager until the server has read it: everything the
    // client sent before it has then arrived too, in order.
    void SendMarkerTo(ScriptedServer& server, int marker)
    {
        // The size is taken before sending so that frames the server had already read cannot
        // satisfy the wait.
        const size_t before = server.Received().size();
        ASSERT_TRUE(manager->SendAskPlayerInfo(marker));
        ASSERT_TRUE(PumpUntil([&] {
            const std::vector<ReceivedFrame> frames = server.Received();
            // A new frame alone is not enough: the newest must carry id 11. A heart beat, which
            // has id 0 per the heart beat test, may arrive first without ending the wait.
            return frames.size() > before && frames.back().header.usPacketID == 11;
        }));
    }

    // Runs the manager until it noticed that the server closed the connection.
    void AwaitServerClose(ScriptedServer& server)
    {
        // The manager only sees the close while it is being updated, hence the pumping until
        // IsConnected turns false.
        server.CloseClient();
        ASSERT_TRUE(PumpUntil([&] { return !manager->IsConnected(); }));
    }
};

// The frames go on while a connect is out: each step only looks at the socket, and the one
// that finds the connect failed, or out of time, tells the caller.
TEST_F(NetWorkManagerTest, AConnectThatFailsLaterKeepsTheFramesGoingAndTellsItsCaller)
{
    testpeer::SilentServer silent;
    // A connect to the silent server is meant to stay pending; if its listening queue could not be
    // filled, the "never answers" case would mean nothing.
    ASSERT_TRUE(silent.Ready()) << "the listening queue could not be filled";
    struct Case {
        const char* name;
        int port;
        bool answers;
    };
    const std::vector<Case> cases = {
        {"a server that never answers", silent.port(), false},
        {"a port nobody listens on", ClosedPort(), true},
    };
    const int kFramesPerSecond = 60;
    // With 60 frames per second this gives 120 frames, which matches the 2.0 s passed to
    // SetConnectTimeout.
    const int kTimeoutFrames = 2 * kFramesPerSecond;
    StartWithSocket();
    manager->SetConnectTimeout(2.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        int failures = 0;
        // Connect may fail at once, and then the callback is not expected; the check on failures
        // below equals 1 only when the connect started.
        const bool started = manager->Connect("127.0.0.1", c.port, [&] { ++failures; });
        int framesWhileOut = 0;
        // The bound stops a connect that never ends after 121 updates instead of spinning. Each
        // Update advances 1/60 s.
        while (manager->IsConnecting() && framesWhileOut <= kTimeoutFrames) {
            manager->Update(1.0f / kFramesPerSecond);
            ++framesWhileOut;
        }
        EXPECT_FALSE(manager->IsConnecting());
        EXPECT_FALSE(manager->IsConnected());
        EXPECT_EQ(manager->GetConnection()->GetSocket(), -1) << "no half-open socket is left";
        EXPECT_EQ(failures, started ? 1 : 0) << "the caller hears of the failure once";
        if (c.answers) {
            // A refusal is reported by the socket before the timeout, and since no waiting ran
            // out, nothing is logged.
            EXPECT_LT(framesWhileOut, kTimeoutFrames) << "a refusal is not waited out";
            EXPECT_EQ(log, Log{});
        } else {
            EXPECT_TRUE(started);
            // One frame of slack below 120: the connect must have stayed pending for about the
            // whole two seconds.
            EXPECT_GE(framesWhileOut, kTimeoutFrames - 1) << "frames drawn while it was out";
            EXPECT_EQ(log, Log{"end waiting"}) << "only running out of time ends the waiting";
        }
    }
}

TEST_F(NetWorkManagerTest, ARequestSentWhileConnectingLeavesOnceConnected)
{
    ScriptedServer server{"game"};
    PeerScript script;
    script.AwaitConnection().Expect<CSAskPlayerInfo>(
        [](const CSAskPlayerInfo& ask, PeerChecks& check) {
            check.Equal("player", ask.m_nGuid, 5);
        });
    server.Run(script);
    StartWithSocket();
    // The request is sent right after Connect, before any Update, so it has to be held until the
    // connect completes.
    ASSERT_TRUE(manager->Connect("127.0.0.1", server.port()));
    EXPECT_TRUE(manager->SendAskPlayerInfo(5));
    // WaitDone with zero only polls the server, so PumpUntil keeps driving the manager between
    // checks.
    EXPECT_TRUE(PumpUntil([&] { return server.WaitDone(std::chrono::milliseconds(0)); }));
    EXPECT_TRUE(server.Passed()) << server.Report();
    EXPECT_TRUE(log.empty()) << "nothing was dropped";
}

TEST_F(NetWorkManagerTest, TheHeartBeatLeaves180SecondsAfterTheStartAndEvery180SecondsAfter)
{
    ScriptedServer server{"game"};
    StartWithSocket();
    // The timer counts from the start, not from the connect.
    Pass(100);
    ConnectTo(server);
    // With the 100 s passed before the connect this makes 179 s from the start, one second short
    // of the first beat.
    Pass(79);
    SendMarkerTo(server, 1);
    EXPECT_EQ(CountFrames(server.Received(), HeartBeatMsg::PACKET_ID), 0u) << "at 179 s";

    Pass(1);
    SendMarkerTo(server, 2);
    const std::vector<ReceivedFrame> frames = server.Received();
    ASSERT_EQ(CountFrames(frames, HeartBeatMsg::PACKET_ID), 1u) << "at 180 s";
    // The marker request was sent after the beat, so the beat is the second-to-last frame.
    EXPECT_EQ(frames[frames.size() - 2].bytes, FrameBytes(HeartBeatMsg()))
        << "id 0 with two int32 0";

    // 180 + 179 = 359 s: still a single beat. One more second reaches 360 s and the second beat.
    Pass(179);
    SendMarkerTo(server, 3);
    EXPECT_EQ(CountFrames(server.Received(), HeartBeatMsg::PACKET_ID), 1u) << "at 359 s";
    Pass(1);
    SendMarkerTo(server, 4);
    EXPECT_EQ(CountFrames(server.Received(), HeartBeatMsg::PACKET_ID), 2u) << "at 360 s";
}

TEST_F(NetWorkManagerTest, NoHeartBeatGoesOutOrReconnectsWhileDisconnected)
{
    ScriptedServer server{"game"};
    StartWithSocket();
    ConnectTo(server);
    // A game login: a later request would resume the session, a heart beat must not.
    ASSERT_TRUE(manager->AskLoginGameServer(77, "key"));
    AwaitServerClose(server);

    Pass(360);
    EXPECT_FALSE(manager->IsConnected());
    // An empty output stream shows that no beat was even queued, not merely that none was sent.
    EXPECT_EQ(manager->GetConnection()->GetOutputStream().GetLength(), 0u);
    // A single accept means neither the beat timer nor the login made the manager reconnect.
    EXPECT_EQ(server.AcceptedCount(), 1);
    EXPECT_TRUE(log.empty()) << "no tip: nothing was refused";
}

TEST_F(NetWorkManagerTest, ARequestThatFindsTheGameSessionLostResumesItFirst)
{
    ScriptedServer server{"game"};
    PeerScript script;
    // The first connection must bring the game login and then be closed by the server. The second
    // must open with the reconnect, ahead of the request that triggered it.
    script.AwaitConnection()
        .Expect<CSAskLoginGame>([](const CSAskLoginGame& ask, PeerChecks& check) {
            check.Equal("guid", ask.m_nGuid, 77);
            check.Equal("key", ask.m_strKey, "key");
            check.Equal("device", ask.m_strDeviceId, "device-1");
        })
        .Close()
        .AwaitConnection()
        .Expect<CSAskReconnectGame>([](const CSAskReconnectGame& ask, PeerChecks& check) {
            // The reconnect carries the side's player guid, 1234, not the guid 77 from the login.
            check.Equal("guid", ask.m_nGuid, 1234);
            check.Equal("device", ask.m_strDeviceId, "device-1");
        })
        .Expect<CSAskPlayerInfo>([](const CSAskPlayerInfo& ask, PeerChecks& check) {
            check.Equal("player", ask.m_nGuid, 5);
        });
    server.Run(script);
    StartWithSocket();
    // Set before the request so the resume can take the guid from the game side.
    side->playerGuid = 1234;

    ASSERT_TRUE(manager->Connect("127.0.0.1", server.port()));
    ASSERT_TRUE(manager->AskLoginGameServer(77, "key"));
    // The server script closes after the login, and this waits until the manager has seen it.
    ASSERT_TRUE(PumpUntil([&] { return !manager->IsConnected(); }));

    EXPECT_TRUE(manager->SendAskPlayerInfo(5));
    EXPECT_TRUE(PumpUntil([&] { return server.WaitDone(std::chrono::milliseconds(0)); }));
    EXPECT_TRUE(server.Passed()) << server.Report();
    EXPECT_TRUE(log.empty());
}

// A request that cannot resume the session is dropped with the disconnect tip; a battle or a game
// session without its server goes back to the splash state.
TEST_F(NetWorkManagerTest, ARequestThatCannotResumeIsDroppedWithTheTip)
{
    struct Case {
        const char* name;
        bool newLoginAfterGameLogin;
        bool serverGone;
        bool inBattle;
        Log expected;
    };
    const Log dropped = {"tip IDS_20140812_NETWORK_DISCONNECT", "end waiting"};
    Log droppedInBattle = dropped;
    droppedInBattle.push_back("back to splash");
    // The "at home" case also expects the return to splash: a game session whose server is gone
    // goes back to splash even outside a battle.
    const std::vector<Case> cases = {
        {"a new login forbids resuming", true, false, false, dropped},
        {"a new login forbids resuming, in battle", true, false, true, droppedInBattle},
        {"the game server is gone, in battle", false, true, true, droppedInBattle},
        {"the game server is gone, at home", false, true, false, droppedInBattle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server is held by pointer so the "gone" cases can destroy it; its port is read first
        // because Connect still needs it.
        auto server = std::make_unique<ScriptedServer>("game");
        const int port = server->port();
        // Each case gets a fresh manager, so the login state of the previous case does not carry
        // over; side is pointed at the new fake.
        manager.reset(new NetWorkManager(std::make_unique<nettest::FakeGameSide>(&log)));
        side = static_cast<nettest::FakeGameSide*>(&manager->GetGameSide());
        StartWithSocket();
        side->inBattle = c.inBattle;
        ASSERT_TRUE(manager->Connect("127.0.0.1", port));
        ASSERT_TRUE(manager->AskLoginGameServer(77, "key"));
        if (c.newLoginAfterGameLogin) {
            // A login sent after the game login is what forbids resuming in the first two cases.
            manager->AskLogin(-1, "u", "d", "s", "v", "m", "l", "user", "token");
        }
        AwaitServerClose(*server);
        if (c.serverGone) {
            server.reset();
        }
        log.clear();

        // When the server is gone, the request may be accepted and dropped only once the reconnect
        // fails, so sent is checked only in the other cases.
        const bool sent = manager->SendAskPlayerInfo(5);
        // A new login drops the request at once; a reconnect to a server that is gone is given
        // up when its connect fails.
        EXPECT_TRUE(PumpUntil([&] { return !log.empty(); }));
        if (!c.serverGone) {
            EXPECT_FALSE(sent) << "nothing to reconnect to: dropped at once";
        }
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(manager->IsConnected());
        // The server is null in the cases that destroyed it.
        if (server) {
            EXPECT_EQ(server->AcceptedCount(), 1) << "no second connection was made";
        }
    }
}

// ---- Replies

// What the reply handlers of these tests saw.
std::vector<int> g_errorCodes;

MSG_HANDLER_RETURN AnswerErrorWithPlayerRequest(IMsgHandler* handler, Packet* packet)
{
    // The packet table calls this for SCErrorCode, so the cast matches the registered factory.
    g_errorCodes.push_back(static_cast<SCErrorCode*>(packet)->m_nErrorCode);
    CSAskPlayerInfo ask;
    ask.m_nGuid = 31;
    // Sending from inside the handler is what the same-step test checks: the request must leave
    // without another Update.
    handler->SendMsg(&ask);
    return MSG_RETURN_OK;
}

// The login road's turn: leave the login server for the game server named in the reply.
MSG_HANDLER_RETURN EnterGameServer(IMsgHandler* handler, Packet* packet)
{
    // The table passes the manager itself as the handler, which is what makes Close and Connect
    // reachable here.
    auto* network = static_cast<NetWorkManager*>(handler);
    auto* reply = static_cast<LCAskLoginRet*>(packet);
    // Closing first drops the login connection, which is what the login script's ExpectClose waits
    // for.
    network->Close();
    if (!network->Connect(reply->GetAddress().c_str(), reply->m_nPort)) {
        // When the game server cannot be reached, the game login is never sent.
        return MSG_RETURN_FAILED;
    }
    network->AskLoginGameServer(reply->m_nGuid, reply->GetKey());
    return MSG_RETURN_OK;
}

class NetWorkManagerReplyTest : public NetWorkManagerTest {
protected:
    void SetUp() override
    {
        // The handlers write to this global, so it is cleared for each test.
        g_errorCodes.clear();
        StartWithSocket();
        // The test's handlers in place of the game's.
        PacketFactoryManager& table = *PacketFactoryManager::GetInstancePtr();
        table.Init(150);
        table.RegisterFactory(new PacketFactory_T<SCErrorCode>(), AnswerErrorWithPlayerRequest);
        table.RegisterFactory(new PacketFactory_T<LCAskLoginRet>(), EnterGameServer);
    }
};

TEST_F(NetWorkManagerReplyTest, AHandlersRequestLeavesInTheSameStep)
{
    ScriptedServer server{"game"};
    SCErrorCode error;
    error.m_nErrorCode = 12;
    PeerScript script;
    script.AwaitConnection().Send(error).Expect<CSAskPlayerInfo>(
        [](const CSAskPlayerInfo& ask, PeerChecks& check) {
            check.Equal("guid", ask.m_nGuid, 31);
        });
    server.Run(script);
    ConnectTo(server);

    EXPECT_TRUE(PumpUntil([&] { return !g_errorCodes.empty(); }));
    // No Update runs after the handler is seen, so the server can only finish if the request was
    // sent during that same step.
    EXPECT_TRUE(server.WaitDone(nettest::kWait)) << "no further step was needed to send it";
    EXPECT_TRUE(server.Passed()) << server.Report();
    EXPECT_EQ(g_errorCodes, (std::vector<int>{12}));
}

TEST_F(NetWorkManagerReplyTest, AHandlerMovesTheConnectionToTheGameServer)
{
    ScriptedServer login{"login"};
    ScriptedServer game{"game"};
    LCAskLoginRet reply;
    reply.m_nGuid = 42;
    // The reply points the handler at the second scripted server on loopback.
    reply.m_nPort = game.port();
    reply.SetAddress("127.0.0.1");
    reply.SetKey("session-key");
    PeerScript loginScript;
    loginScript.AwaitConnection()
        .Expect<CLAskLogin>([](const CLAskLogin& ask, PeerChecks& check) {
            check.Equal("account", ask.m_strAccountId, "user");
            check.Equal("channel", ask.m_nChannelId, 9);
        })
        .Send(reply)
        .ExpectClose();
    login.Run(loginScript);
    PeerScript gameScript;
    gameScript.AwaitConnection().Expect<CSAskLoginGame>(
        [](const CSAskLoginGame& ask, PeerChecks& check) {
            check.Equal("guid", ask.m_nGuid, 42);
            check.Equal("key", ask.m_strKey, "session-key");
        });
    game.Run(gameScript);

    ASSERT_TRUE(manager->Connect("127.0.0.1", login.port()));
    ASSERT_TRUE(manager->AskLogin(-1, "u", "d", "s", "v", "m", "l", "user", "token"));
    // Only the manager's handler can bring the connection to the game server, so pumping until
    // that script is done covers the whole road.
    EXPECT_TRUE(PumpUntil([&] { return game.WaitDone(std::chrono::milliseconds(0)); }));
    EXPECT_TRUE(login.WaitDone(nettest::kWait));
    EXPECT_TRUE(login.Passed()) << login.Report();
    EXPECT_TRUE(game.Passed()) << game.Report();
    EXPECT_TRUE(manager->IsConnected());
    // Resuming stays allowed because the game login came after AskLogin; in the drop test, a login
    // after the game login forbids it.
    EXPECT_TRUE(manager->IsReconnectAllowed());
}

}  // namespace
