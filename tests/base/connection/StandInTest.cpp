// The demo's stand-in servers against hostile or careless clients on 127.0.0.1: requests it
// cannot read, a slow HTTP client beside a quick one, idle HTTP connections beside a client with a
// request, game requests before a login, reconnects, a flood of one unanswered packet; the hero
// teams it keeps; and the scripted server's switch that keeps no received frame.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Public/Packets/CampaignPackets.h"
#include "Public/Packets/HeroPackets.h"
#include "Public/Packets/PlayerPackets.h"
#include "Public/Packets/SessionPackets.h"
#include "tests/peer/DemoWorld.h"
#include "tests/peer/HttpPeer.h"
#include "tests/peer/PeerFrames.h"
#include "tests/peer/ScriptedServer.h"
#include "tests/peer/StandIn.h"
#include "tests/support/RawClient.h"

namespace {

using enginetest::HttpGet;
using enginetest::RawClient;
using enginetest::StatusLine;

// Only a hang reaches it.
constexpr int kHangSeconds = 60;

// The lines the stand-in logs, with a wait for one that contains some words.
class LogLines {
public:
    void Add(const std::string& line)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(line);
        m_changed.notify_all();
    }
    bool WaitFor(const std::string& words)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(kHangSeconds),
                                  [&] { return CountLocked(words) > 0; });
    }
    size_t Count(const std::string& words)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return CountLocked(words);
    }
    std::vector<std::string> All()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }

private:
    size_t CountLocked(const std::string& words) const
    {
        return std::count_if(m_lines.begin(), m_lines.end(), [&](const std::string& line) {
            return line.find(words) != std::string::npos;
        });
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_lines;
};

class StandInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
        standIn.SetLog([this](const std::string& line) { log.Add(line); });
    }

    LogLines log;
    testpeer::StandIn standIn{0};
};

TEST_F(StandInTest, ARequestWhoseLengthDoesNotReadIsRefusedAndTheServersGoOn)
{
    struct Case {
        const char* name;
        std::string length;
    };
    const std::vector<Case> cases = {
        {"letters", "abc"}, {"overflowing", "184467440737095516160"},
        {"negative", "-1"}, {"beyond the body bound", "999999999"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawClient client(standIn.HttpPort());
        ASSERT_TRUE(client.Connected());
        ASSERT_TRUE(client.Send("POST /log HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                                c.length + "\r\n\r\nbody"));
        EXPECT_EQ(StatusLine(client.ReadToClose()), "HTTP/1.1 400 Bad Request");
    }
    RawClient after(standIn.HttpPort());
    ASSERT_TRUE(after.Send(HttpGet("/serverlist")));
    EXPECT_EQ(StatusLine(after.ReadToClose()), "HTTP/1.1 200 OK");
    RawClient game(standIn.GamePort());
    EXPECT_TRUE(game.Connected()) << "the game server is still there";
}

// The slow client's request is still unfinished when the quick one has its answer; it is then
// finished and answered too.
TEST_F(StandInTest, ASlowHttpClientDoesNotHoldUpAnother)
{
    RawClient slow(standIn.HttpPort());
    ASSERT_TRUE(slow.Send("GET /announcement HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    RawClient quick(standIn.HttpPort());
    ASSERT_TRUE(quick.Send(HttpGet("/serverlist")));
    EXPECT_EQ(StatusLine(quick.ReadToClose()), "HTTP/1.1 200 OK");

    ASSERT_TRUE(slow.Send("\r\n"));
    const std::string reply = slow.ReadToClose();
    EXPECT_EQ(StatusLine(reply), "HTTP/1.1 200 OK");
    EXPECT_NE(reply.find("local stand-in"), std::string::npos);
}

TEST_F(StandInTest, AGameRequestBeforeTheLoginClosesTheConnectionUnanswered)
{
    CSAskPVEInfo stage;
    stage.m_nStageId = demoworld::kFirstChapterStages[0].id;
    CSAskPlayerInfo player;
    player.m_nGuid = standIn.Account().guid;
    struct Case {
        const char* name;
        std::string frames;
    };
    const std::vector<Case> cases = {
        {"a stage", testpeer::FrameBytes(stage)},
        {"the player's record", testpeer::FrameBytes(player)},
        {"both, one after the other", testpeer::FrameBytes(player) + testpeer::FrameBytes(stage)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawClient client(standIn.GamePort());
        ASSERT_TRUE(client.Send(c.frames));
        EXPECT_EQ(client.ReadToClose(), "");
    }
    EXPECT_EQ(log.Count("has not logged in: refused"), cases.size());

    // The same ask after the login is answered.
    CSAskLoginGame login;
    login.m_nGuid = standIn.Account().guid;
    login.m_strKey = standIn.Account().loginKey;
    RawClient client(standIn.GamePort());
    ASSERT_TRUE(client.Send(testpeer::FrameBytes(login) + testpeer::FrameBytes(player)));
    const size_t loginReply = testpeer::FrameBytes(SCAskLoginGameRet()).size();
    char buffer[4096];
    size_t received = 0;
    ssize_t count;
    while (received <= loginReply &&
           (count = ::recv(client.Socket(), buffer, sizeof buffer, 0)) > 0) {
        received += static_cast<size_t>(count);
    }
    EXPECT_GT(received, loginReply) << "the login's reply and the player's record";
}

// The hero teams a logged-in client changes: a hero seated, a team emptied, a leader chosen;
// each change is kept and announced back, the first team is never emptied.
TEST_F(StandInTest, TeamChangesAreKeptAndAnnouncedBack)
{
    CSAskLoginGame login;
    login.m_nGuid = standIn.Account().guid;
    login.m_strKey = standIn.Account().loginKey;
    CSHeroOperation seat;
    seat.m_ucOperation = HERO_OP_ADD_TO_TEAM;
    seat.m_Target = HeroGuid(0, 5);
    seat.m_ucCount = 1 * 4 + 2;  // the second team's third position
    CSChangeTeam emptyFirst;
    emptyFirst.m_nCommand = CSChangeTeam::CMD_CLEAR_TEAM;
    emptyFirst.m_nTeamIndex = 0;
    CSChangeTeam leader;
    leader.m_nCommand = CSChangeTeam::CMD_SET_LEADER;
    leader.m_nLeader = 2;  // a position of the active team
    RawClient client(standIn.GamePort());
    ASSERT_TRUE(client.Send(testpeer::FrameBytes(login) + testpeer::FrameBytes(seat) +
                            testpeer::FrameBytes(emptyFirst) + testpeer::FrameBytes(leader)));
    ASSERT_TRUE(log.WaitFor("cannot be emptied"));

    std::map<int32_t, HeroGuid> slots = standIn.Account().base.m_mapTeamSlots;
    ASSERT_EQ(slots.size(), static_cast<size_t>(demoworld::kTeamSize + 1));
    EXPECT_EQ(slots.at(6), HeroGuid(0, 5));
    SCHeroInfoChanged seated;
    seated.m_nKind = SCHeroInfoChanged::KIND_TEAM_SLOTS;
    seated.m_mapSlots = slots;
    SCHeroInfoChanged led;
    led.m_nKind = SCHeroInfoChanged::KIND_TEAM_LEADER;
    led.m_nValue = standIn.Account().base.m_nActiveTeam * 4 + 2;

    CSChangeTeam emptySecond = emptyFirst;
    emptySecond.m_nTeamIndex = 1;
    ASSERT_TRUE(client.Send(testpeer::FrameBytes(emptySecond)));
    SCHeroInfoChanged emptied = seated;
    emptied.m_mapSlots.erase(6);
    // Each announcement's body, in the order the answers come.
    const std::vector<std::string> bodies = {testpeer::FrameBytes(seated).substr(12),
                                             testpeer::FrameBytes(led).substr(12),
                                             testpeer::FrameBytes(emptied).substr(12)};
    std::string received;
    char buffer[4096];
    ssize_t count;
    const auto allCame = [&] {
        size_t from = 0;
        for (const std::string& body : bodies) {
            from = received.find(body, from);
            if (from == std::string::npos) {
                return false;
            }
            from += body.size();
        }
        return true;
    };
    while (!allCame() && (count = ::recv(client.Socket(), buffer, sizeof buffer, 0)) > 0) {
        received.append(buffer, static_cast<size_t>(count));
    }
    EXPECT_TRUE(allCame());
    const PersonalBaseInfo kept = standIn.Account().base;
    EXPECT_EQ(kept.m_mapTeamSlots, emptied.m_mapSlots);
    EXPECT_EQ(kept.m_anTeamLeaders[kept.m_nActiveTeam], led.m_nValue);
}

// A reconnect resumes the session of the last login only on the device that logged in: the
// reconnect is told so and the request after it is served; any other reconnect is told the
// session is lost, and the request after it closes the connection.
TEST_F(StandInTest, AReconnectResumesOnlyTheSessionOfTheDeviceThatLoggedIn)
{
    const int guid = standIn.Account().guid;
    const std::string device = "device-of-the-login";
    struct Case {
        const char* name;
        int guid;
        std::string device;
        bool resumed;
    };
    const auto tryReconnect = [&](const Case& c) {
        SCOPED_TRACE(c.name);
        CSAskReconnectGame reconnect;
        reconnect.m_nGuid = c.guid;
        reconnect.m_strDeviceId = c.device;
        CSAskPlayerInfo player;
        player.m_nGuid = guid;
        RawClient client(standIn.GamePort());
        ASSERT_TRUE(client.Send(testpeer::FrameBytes(reconnect) + testpeer::FrameBytes(player)));
        SCAskReconnectGameRet told;
        told.m_nResult = c.resumed ? 0 : 1;
        const std::string reply = testpeer::FrameBytes(told);
        std::string received;
        char buffer[4096];
        ssize_t count;
        // A resumed session goes on to the player's record; a lost one is closed.
        while (received.size() <= reply.size() &&
               (count = ::recv(client.Socket(), buffer, sizeof buffer, 0)) > 0) {
            received.append(buffer, static_cast<size_t>(count));
        }
        ASSERT_GE(received.size(), reply.size()) << "the reconnect has its answer";
        EXPECT_EQ(received.substr(12, reply.size() - 12), reply.substr(12));
        EXPECT_EQ(received.size() > reply.size(), c.resumed) << "the request after it";
    };
    tryReconnect({"before any login", guid, device, false});

    CSAskLoginGame login;
    login.m_nGuid = guid;
    login.m_strKey = standIn.Account().loginKey;
    login.m_strDeviceId = device;
    {
        RawClient client(standIn.GamePort());
        ASSERT_TRUE(client.Send(testpeer::FrameBytes(login)));
        char buffer[64];
        ASSERT_GT(::recv(client.Socket(), buffer, sizeof buffer, 0), 0) << "logged in";
    }
    const std::vector<Case> cases = {
        {"another device", guid, "another-device", false},
        {"another player", guid + 1, device, false},
        {"the device of the login", guid, device, true},
    };
    for (const Case& c : cases) {
        tryReconnect(c);
    }
}

// A client that sends one packet the game server has no answer for, over and over, costs the
// log one line and a count, said when a different line comes.
TEST_F(StandInTest, AFloodOfOneUnansweredPacketIsFoldedInTheLog)
{
    CLAskLogin misplaced;  // the login server's packet, sent to the game server
    std::string flood;
    const int kFrames = 2000;
    for (int i = 0; i < kFrames; ++i) {
        flood += testpeer::FrameBytes(misplaced);
    }
    {
        RawClient client(standIn.GamePort());
        ASSERT_TRUE(client.Send(flood));
        ::shutdown(client.Socket(), SHUT_WR);
        client.ReadToClose();
    }
    RawClient next(standIn.GamePort());
    ASSERT_TRUE(log.WaitFor("a client connected"));
    ASSERT_TRUE(log.WaitFor("repeated"));

    const std::vector<std::string> lines = log.All();
    EXPECT_EQ(log.Count("no answer to"), 1u) << ::testing::PrintToString(lines);
    EXPECT_EQ(log.Count("... repeated " + std::to_string(kFrames - 1) + " times"), 1u)
        << ::testing::PrintToString(lines);
    EXPECT_LT(lines.size(), 10u);
}

// Clients that connect and say nothing, more of them than the server serves at once, give way to
// a client with a request: it is answered at once, not when the idle ones run out of time (here
// beyond the hang deadline).
TEST(HttpPeerTest, IdleConnectionsGiveWayToAClientWithARequest)
{
    testpeer::HttpPeer peer([](const testpeer::HttpPeerRequest&) {
        testpeer::HttpPeerReply reply;
        reply.body = "answered";
        return reply;
    });
    peer.setConnectionLimit(std::chrono::seconds(4 * kHangSeconds));
    const int kIdle = 40;
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < kIdle; ++i) {
        idle.push_back(std::make_unique<RawClient>(peer.port()));
        ASSERT_TRUE(idle.back()->Connected());
    }
    RawClient client(peer.port());
    ASSERT_TRUE(client.Send(HttpGet("/")));
    const std::string reply = client.ReadToClose();
    EXPECT_EQ(StatusLine(reply), "HTTP/1.1 200 OK");
    EXPECT_NE(reply.find("answered"), std::string::npos);
}

TEST(ScriptedServerTest, AServerThatKeepsNoFrameStillRunsItsScriptAndCountsThem)
{
    testpeer::ScriptedServer game{"game"};
    game.KeepReceived(false);
    testpeer::PeerScript script;
    SCAskLoginGameRet loggedIn;
    script.Expect<CSAskLoginGame>().Send(loggedIn).Expect<CSAskPlayerInfo>();
    game.Run(script);

    RawClient client(game.port());
    ASSERT_TRUE(client.Send(testpeer::FrameBytes(CSAskLoginGame()) +
                            testpeer::FrameBytes(CSAskPlayerInfo())));
    ASSERT_TRUE(game.WaitDone(std::chrono::seconds(kHangSeconds)));
    EXPECT_TRUE(game.Passed()) << game.Report();
    EXPECT_TRUE(game.WaitForFrames(2, std::chrono::seconds(kHangSeconds)));
    EXPECT_TRUE(game.Received().empty());
    EXPECT_NE(game.Report().find("frames read: 2"), std::string::npos) << game.Report();
}

}  // namespace
