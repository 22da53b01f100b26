// The scripted peer itself: its frames against hand-written bytes, the form of
// a script and its reports, and the HTTP side that "client.ini" points to.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "Public/Packets/PlayerPackets.h"
#include "tests/base/connection/ClientSide.h"
#include "tests/peer/GameHttpSide.h"
#include "tests/peer/PeerFrames.h"
#include "tests/peer/ScriptedServer.h"

using testpeer::FrameBytes;
using testpeer::Int32Bytes;
using testpeer::PeerChecks;
using testpeer::PeerScript;
using testpeer::RawFrame;
using testpeer::ScriptedServer;
using testpeer::StringBytes;

namespace {

// Builds a byte string from small ints. Each value is cast to char, so 0xFF and 0xEE keep their
// low eight bits even where char is signed.
std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values) {
        bytes += static_cast<char>(value);
    }
    return bytes;
}

// Written out by hand and not produced by FrameBytes, so the frame code is checked against bytes
// it did not make.
const std::string kHeartBeatFrame =
    Bytes({0xFF, 0xEE, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});

TEST(PeerFrameTest, FramesMatchHandWrittenBytes)
{
    EXPECT_EQ(FrameBytes(HeartBeatMsg()), kHeartBeatFrame);

    // The values below use distinct bytes so that their order in the frame shows: 0x01020304 comes
    // out as 4, 3, 2, 1 and the index 0x0A0B as 0x0B, 0x0A, low byte first.
    SCErrorCode error;
    error.m_nErrorCode = 0x01020304;
    error.SetPacketIndex(0x0A0B);
    EXPECT_EQ(FrameBytes(error), Bytes({0xFF, 0xEE, 0, 0, 0x0B, 0x0A, 72,   0,   8, 0, 0, 0,  //
                                        4,    3,    2, 1, 0xFF, 0xFF, 0xFF, 0xFF}));

    LCAskLoginRet login;
    login.m_nGuid = 42;
    login.m_nPort = 7001;
    login.SetAddress("127.0.0.1");
    login.SetKey("k");
    // The body follows field order: guid 42; then a field the test leaves at its default, which
    // comes out as -1; then port 7001; then the address and key.
    const std::string body = Int32Bytes(42) + Int32Bytes(-1) + Int32Bytes(7001) +
                             StringBytes("127.0.0.1") + StringBytes("k");
    EXPECT_EQ(FrameBytes(login), Bytes({0xFF, 0xEE, 0, 0, 0, 0, 4, 0, 30, 0, 0, 0}) + body);
}

// What a client writes by hand, the peer reads into the client's class.
TEST(PeerFrameTest, ServerReadsHandWrittenClientFrame)
{
    ScriptedServer login{"login"};
    PeerScript script;
    script
        .Expect<CLAskLogin>([](const CLAskLogin& ask, PeerChecks& check) {
            check.Equal("guid", ask.m_nGuid, -1);
            check.Equal("account", ask.m_strAccountId, "ayla");
            check.Equal("model", ask.m_strModel, "desktop");
            check.Equal("channel", ask.m_nChannelId, 9);
        })
        .Close();
    // Run returns before any client connects, because the client below connects afterwards on this
    // same thread. WaitDone later waits for the script to finish.
    login.Run(script);

    // Written field by field and not through CLAskLogin's own writer: guid -1, the account, seven
    // strings and channel 9. The peer's read into CLAskLogin is thus tested against independent
    // bytes.
    std::string body = Int32Bytes(-1) + StringBytes("ayla");
    for (const char* text : {"token", "device", "name", "Linux", "6.1", "desktop", "desktop"}) {
        body += StringBytes(text);
    }
    body += Int32Bytes(9);

    auto creator = MakeServerPacketCreator();
    RecordingHandler handler;
    ClientTcpConnection connection(-1, 0x1000, 0x1000, creator.get());
    connection.SetMsgHanler(&handler);
    connection.Connect("127.0.0.1", static_cast<unsigned short>(login.port()));
    ASSERT_EQ(FinishConnect(connection), CNetConnection::CONNECT_DONE);
    // The hand-written frame goes out through the connection's socket call.
    std::string frame = RawFrame(CLAskLogin::PACKET_ID, body);
    // A result equal to the frame's size means the whole frame went out in this one call.
    ASSERT_EQ(connection.Send(&frame[0], frame.size()), static_cast<int>(frame.size()));
    EXPECT_TRUE(login.WaitDone(kWait));
    EXPECT_TRUE(login.Passed()) << login.Report();
}

// The client's half of a short login road: the login server names the game
// server, the client closes, connects there and logs in.
class LoginClient : public RecordingHandler {
public:
    explicit LoginClient(CNetConnection& connection) : m_connection(connection)
    {
        react = [this](Packet* packet) {
            // Only the login reply leads to the move. Every other packet gets MSG_RETURN_OK from
            // this hook.
            if (auto* reply = dynamic_cast<LCAskLoginRet*>(packet)) {
                return EnterGameServer(*reply);
            }
            return MSG_RETURN_OK;
        };
    }

private:
    // Closing first is what the login script's ExpectClose step waits for. The same connection is
    // then reused for the address and port the reply named. The guid and key carried over are what
    // the game script checks. If the connect does not finish, this returns MSG_RETURN_FAILED
    // before anything is sent.
    MSG_HANDLER_RETURN EnterGameServer(const LCAskLoginRet& reply)
    {
        m_connection.Close();
        m_connection.Connect(reply.GetAddress().c_str(),
                             static_cast<unsigned short>(reply.m_nPort));
        if (FinishConnect(m_connection) != CNetConnection::CONNECT_DONE) {
            return MSG_RETURN_FAILED;
        }
        CSAskLoginGame ask;
        ask.m_nGuid = reply.m_nGuid;
        ask.m_strKey = reply.GetKey();
        ask.m_strDeviceId = "device";
        m_connection.SendMsg(&ask);
        return MSG_RETURN_BREAK;
    }

    CNetConnection& m_connection;
};

class PeerScriptTest : public ::testing::Test {
protected:
    // creator comes before connection in declaration order, which is the order members are built,
    // so connection gets a live factory. client, declared later, binds to an existing connection.
    PeerScriptTest()
        : creator(MakeServerPacketCreator()), connection(-1, 0x1000, 0x1000, creator.get())
    {
        connection.SetMsgHanler(&client);
    }

    void ConnectTo(const ScriptedServer& server)
    {
        connection.Connect("127.0.0.1", static_cast<unsigned short>(server.port()));
        ASSERT_EQ(FinishConnect(connection), CNetConnection::CONNECT_DONE);
    }

    // Pumps until the output stream is empty, so each packet has left before the next one is
    // queued. This keeps the send order the scripts rely on.
    void SendNow(Packet& packet)
    {
        ASSERT_TRUE(connection.SendMsg(&packet));
        PumpUntil(connection, [&] { return connection.GetOutputStream().GetLength() == 0; });
    }

    ScriptedServer login{"login"};
    ScriptedServer game{"game"};
    std::unique_ptr<PacketFactoryManager> creator;
    ClientTcpConnection connection;
    // Declared after connection, so it is destroyed first and never outlives the connection it
    // refers to.
    LoginClient client{connection};
};

TEST_F(PeerScriptTest, LoginRoadAcrossBothServers)
{
    LCAskLoginRet handOver;
    handOver.m_nGuid = 42;
    // The hand-over points at the second scripted server, so the client's reconnect lands on game.
    handOver.m_nPort = game.port();
    handOver.SetAddress("127.0.0.1");
    handOver.SetKey("session-key");
    login.Run(PeerScript()
                  .AwaitConnection()
                  .Expect<CLAskLogin>([](const CLAskLogin& ask, PeerChecks& check) {
                      check.Equal("account", ask.m_strAccountId, "ayla");
                  })
                  .Send(handOver)
                  .ExpectClose());
    SCAskLoginGameRet welcome;
    welcome.m_nGuid = 42;
    game.Run(PeerScript()
                 .AwaitConnection()
                 .Expect<CSAskLoginGame>([](const CSAskLoginGame& ask, PeerChecks& check) {
                     check.Equal("guid", ask.m_nGuid, 42);
                     check.Equal("key", ask.m_strKey, "session-key");
                 })
                 .Send(welcome));

    ConnectTo(login);
    CLAskLogin ask;
    ask.m_strAccountId = "ayla";
    SendNow(ask);
    // Pumping drives the whole road. LoginClient handles the login reply inside this loop,
    // reconnects and sends the game login, and the loop ends once the game server's welcome has
    // been recorded.
    EXPECT_TRUE(PumpUntil(connection, [&] {
        return std::count(client.ids.begin(), client.ids.end(),
                          PacketID_t{SCAskLoginGameRet::PACKET_ID}) > 0;
    }));
    EXPECT_TRUE(login.WaitDone(kWait));
    EXPECT_TRUE(game.WaitDone(kWait));
    EXPECT_TRUE(login.Passed()) << login.Report();
    EXPECT_TRUE(game.Passed()) << game.Report();
}

TEST_F(PeerScriptTest, HeartBeatsBetweenStepsArePassedOver)
{
    // Two steps are scripted while four frames are sent. The script passes because heartbeats
    // between steps are skipped, yet Received still lists all four.
    game.Run(PeerScript().Expect<CSAskPlayerInfo>().Expect<CSAskEnterPersonalBase>());
    ConnectTo(game);
    HeartBeatMsg beat;
    CSAskPlayerInfo player;
    CSAskEnterPersonalBase base;
    SendNow(beat);
    SendNow(player);
    SendNow(beat);
    SendNow(base);
    EXPECT_TRUE(game.WaitDone(kWait));
    EXPECT_TRUE(game.Passed()) << game.Report();
    EXPECT_EQ(game.Received().size(), 4u);
}

// Standing answers take what comes in any order: before the step waiting for its packet, and
// after the last step for as long as the server runs; what has no answer then is let go, with a
// line in the log.
TEST_F(PeerScriptTest, StandingAnswersServeAsksBetweenAndAfterTheSteps)
{
    std::mutex logLock;
    std::vector<std::string> log;
    // Both this callback and the checks at the end take logLock before touching log.
    game.SetLog([&](const std::string& line) {
        std::lock_guard<std::mutex> lock(logLock);
        log.push_back(line);
    });
    SCAskLoginGameRet welcome;
    welcome.m_nGuid = 42;
    // Send is the last step. The standing Answer serves every CSAskPlayerInfo whenever it comes,
    // replying with an SCErrorCode that carries the ask's guid.
    game.Run(PeerScript().Expect<CSAskLoginGame>().Send(welcome).Answer<CSAskPlayerInfo>(
        [](const CSAskPlayerInfo& ask, testpeer::PeerLink& link) {
            SCErrorCode reply;  // a packet this client reads
            reply.m_nErrorCode = ask.m_nGuid;
            link.Send(reply);
        }));
    ConnectTo(game);
    CSAskPlayerInfo player;
    player.m_nGuid = 42;
    CSAskLoginGame login;
    CSAskEnterPersonalBase base;
    // The first player ask is answered before the login step, and the login gets the welcome. The
    // second player ask is answered after the last step, and base has no answer. So the client
    // sees error, welcome, error, with codes 42 and 42.
    for (Packet* packet : std::vector<Packet*>{&player, &login, &player, &base}) {
        SendNow(*packet);
    }
    const std::vector<PacketID_t> expected = {SCErrorCode::PACKET_ID, SCAskLoginGameRet::PACKET_ID,
                                              SCErrorCode::PACKET_ID};
    EXPECT_TRUE(PumpUntil(connection, [&] { return client.ids.size() >= expected.size(); }));
    EXPECT_EQ(client.ids, expected);
    EXPECT_EQ(client.codes, (std::vector<int>{42, 42}));
    // Waits for all four frames, base included, so the unanswered one has been read before the log
    // is checked.
    ASSERT_TRUE(game.WaitForFrames(4, kWait));
    EXPECT_TRUE(game.Passed()) << game.Report();
    std::lock_guard<std::mutex> lock(logLock);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(
        log.back().find("no answer to packet " + std::to_string(CSAskEnterPersonalBase::PACKET_ID)),
        std::string::npos)
        << log.back();
}

struct ReportCase {
    const char* name;
    std::string frame;  // what the client sends, if anything
    // A piece of the expected report, looked for as a substring.
    const char* report;
};

// A failed step says which step, what it waited for and what came instead.
TEST(PeerReportTest, FailedStepsReportWhatCameInstead)
{
    CSAskLoginGame wrongGuid;
    wrongGuid.m_nGuid = 41;
    wrongGuid.m_strKey = "other";
    // The unreadable case puts CSAskLoginGame's id around two bare ints that do not read as its
    // body. The empty frame sends nothing at all.
    const ReportCase cases[] = {
        {"another packet", FrameBytes(CSAskPlayerInfo()),
         "game server: step 1 of 1 (expecting packet 5 (CSAskLoginGame)): received packet 11 "
         "(CSAskPlayerInfo) instead"},
        {"wrong fields", FrameBytes(wrongGuid),
         "its fields are wrong: guid is 41, expected 42; key is \"other\", expected "
         "\"session-key\""},
        {"unreadable body", RawFrame(CSAskLoginGame::PACKET_ID, Int32Bytes(42) + Int32Bytes(99)),
         "received it, but its body did not read"},
        {"nothing", "", "nothing came within 300 ms"},
    };
    for (const ReportCase& row : cases) {
        SCOPED_TRACE(row.name);
        ScriptedServer game{"game"};
        // The third argument is the step's own limit. 300 ms keeps the nothing case short and is
        // the figure its report names.
        game.Run(PeerScript().Expect<CSAskLoginGame>(
            [](const CSAskLoginGame& ask, PeerChecks& check) {
                check.Equal("guid", ask.m_nGuid, 42);
                check.Equal("key", ask.m_strKey, "session-key");
            },
            std::chrono::milliseconds(300)));
        auto creator = MakeServerPacketCreator();
        ClientTcpConnection connection(-1, 0x1000, 0x1000, creator.get());
        connection.Connect("127.0.0.1", static_cast<unsigned short>(game.port()));
        ASSERT_EQ(FinishConnect(connection), CNetConnection::CONNECT_DONE);
        std::string frame = row.frame;
        if (!frame.empty()) {
            connection.Send(&frame[0], frame.size());
        }
        ASSERT_TRUE(game.WaitDone(kWait));
        EXPECT_FALSE(game.Passed());
        EXPECT_NE(game.Report().find(row.report), std::string::npos) << game.Report();
    }
}

// ---------------------------------------------------------------------------

size_t Append(char* data, size_t size, size_t count, void* target)
{
    // Returning size * count tells libcurl that every byte was taken; a smaller return would make
    // it abort the transfer.
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

struct Fetched {
    long status = 0;
    std::string body;
    double length = -1;
};

// If the transfer fails, status stays 0 and length stays -1. headOnly sets CURLOPT_NOBODY, so only
// the response headers give the length.
Fetched Fetch(const std::string& url, bool headOnly = false)
{
    Fetched fetched;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &fetched.body);
    curl_easy_setopt(curl, CURLOPT_NOBODY, headOnly ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 5L);
    if (curl_easy_perform(curl) == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &fetched.status);
        curl_off_t length = -1;
        curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        fetched.length = static_cast<double>(length);
    }
    curl_easy_cleanup(curl);
    return fetched;
}

// The value of key in the INI text.
std::string IniValue(const std::string& ini, const std::string& key)
{
    const size_t start = ini.find("\n" + key + "=");
    if (start == std::string::npos) {
        return "<none>";
    }
    // Skips the newline, the key and '='. For "\nlog=x\n", start is 0 and value is 0 + 3 + 2 = 5.
    // With no newline after the value, find gives npos and substr runs to the end of the text.
    const size_t value = start + key.size() + 2;
    return ini.substr(value, ini.find('\n', value) - value);
}

TEST(GameHttpSideTest, ServesTheAddressesOfItsClientIni)
{
    testpeer::GameHttpSide http;
    http.AddZone({2, "Second", 1, "127.0.0.1", 7002});
    http.AddZone({1, "First \"zone\"", 0, "127.0.0.1", 7001});
    // b.zip's content, zip-bb, is six bytes long, the length the HEAD request below expects.
    http.SetPackages("1.0.3",
                     {{"ui/a.png", "5", "a.zip", "zip-a"}, {"ui/b.png", "7", "b.zip", "zip-bb"}});
    const std::string ini = http.ClientIni();

    const Fetched servers = Fetch(IniValue(ini, "serverlist_url"));
    EXPECT_EQ(servers.status, 200);
    EXPECT_EQ(
        servers.body,
        R"({"1":["First \"zone\"","0","127.0.0.1","7001"],"2":["Second","1","127.0.0.1","7002"]})");

    const Fetched versions = Fetch(IniValue(ini, "version_url") + "1.0.3.txt");
    EXPECT_EQ(versions.body, "ui/a.png\t5\ta.zip\nui/b.png\t7\tb.zip\n");
    EXPECT_EQ(Fetch(IniValue(ini, "download_url") + "1.0.3/b.zip").body, "zip-bb");
    const Fetched size = Fetch(IniValue(ini, "download_url") + "1.0.3/b.zip", true);
    EXPECT_EQ(size.status, 200);
    EXPECT_EQ(size.length, 6);
    EXPECT_EQ(Fetch(IniValue(ini, "download_url") + "1.0.3/c.zip").status, 404);
    // A version with no file gives an empty body; the 404 is checked only on the download path.
    EXPECT_EQ(Fetch(IniValue(ini, "version_url") + "9.9.9.txt").body, "");

    const std::string logUrl =
        IniValue(ini, "log") + "/GMTool/gmtollssqlhandle?type=1&parm=5&guid=42";
    EXPECT_EQ(Fetch(logUrl).status, 200);
    const std::vector<testpeer::HttpPeerRequest> logged = http.LogRequests();
    ASSERT_EQ(logged.size(), 1u);
    // The recorded target includes the /log path from the ini's log value as well as the full
    // query.
    EXPECT_EQ(logged[0].target, "/log/GMTool/gmtollssqlhandle?type=1&parm=5&guid=42");
}

}  // namespace
