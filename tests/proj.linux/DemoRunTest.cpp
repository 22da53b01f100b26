// The demo as the README runs it: the program off screen with the demo content, against the
// stand-in servers (ravlin-server) on ports the system picks. The program says each game state
// it enters on standard error; the tests follow the run through those lines, and read back the
// last frame it saved.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Classes/network/NetWorkManager.h"
#include "Public/Packets/SessionPackets.h"
#include "base/PacketFactoryManager.h"
#include "engine/platform/CCCommon.h"
#include "tests/peer/HttpPeer.h"
#include "tests/peer/PeerFrames.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/HangDeadline.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/RawClient.h"
#include "tests/support/TempFolder.h"

namespace {

using enginetest::Child;

// The auto login presses begin once the list has come; the rest is the login, the transition
// and the home entry, each a few round trips to the stand-in.
const char* const kFurthestState = "GameStateHomestead";
const char* const kFrames = "600";
const int kSurfaceWidth = 640;
const int kSurfaceHeight = 960;
constexpr auto kReadyLimit = kHangDeadline;

// The run's exit status; a run that had to be killed is reported by name, with the bound that
// ended it and everything it said.
int FinishRun(Child& program, const std::string& run)
{
    const int status = enginetest::FinishProgramRun(program);
    if (program.EndedBy() != Child::End::kItself) {
        ADD_FAILURE() << run << " was " << Child::Meaning(program.EndedBy())
                      << "\nits standard error:\n"
                      << program.Err() << "\nits standard output:\n"
                      << program.Out();
    }
    return status;
}

// The game states the program said it entered, in order: the first state name of each line
// of its standard error, whatever the rest of the line says.
std::vector<std::string> StatesEntered(const std::string& log)
{
    static const std::regex stateName("\\bGameState[A-Za-z]+\\b");
    std::vector<std::string> states;
    std::istringstream lines(log);
    std::string line;
    std::smatch found;
    while (std::getline(lines, line)) {
        if (std::regex_search(line, found, stateName)) {
            states.push_back(found.str());
        }
    }
    return states;
}

// A PNG file's pixels, top row first; empty when it cannot be read.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

Picture ReadPng(const std::string& path)
{
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return picture;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return picture;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba = std::move(pixels);
    return picture;
}

// How many colours the picture shows: a blank frame has one.
size_t ColourCount(const Picture& picture)
{
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        colours.insert(static_cast<uint32_t>(picture.rgba[i]) << 16 |
                       static_cast<uint32_t>(picture.rgba[i + 1]) << 8 | picture.rgba[i + 2]);
    }
    return colours.size();
}

// A copy where a person can look at it.
void KeepForAPerson(const std::string& path, const std::string& name)
{
    const std::filesystem::path folder = RAVLIN_TEST_OUTPUT_DIR;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::filesystem::copy_file(path, folder / (name + ".png"),
                               std::filesystem::copy_options::overwrite_existing, error);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

size_t Occurrences(const std::string& text, const std::string& words)
{
    size_t count = 0;
    for (size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + 1)) {
        ++count;
    }
    return count;
}

// The port of the stand-in's server of that name ("login", "game"), from the line its log starts
// with; 0 when it is not there.
int PortOf(const std::string& log, const std::string& server)
{
    std::smatch found;
    const std::regex named(server + " on 127\\.0\\.0\\.1:([0-9]+)");
    return std::regex_search(log, found, named) ? std::stoi(found[1]) : 0;
}

// A client of the stand-in's login or game server: frames out, and what the server sends read
// back through the game's own packet table; a send or read that gets nowhere gives up at the
// hang deadline.
class PacketClient {
public:
    explicit PacketClient(int port) : m_socket(port) { NetWorkManager::RegisterAllPacket(m_table); }

    bool Send(const std::string& bytes) const { return m_socket.Send(bytes); }

    // The next packet the server sends; null when none comes.
    std::unique_ptr<Packet> Next()
    {
        for (;;) {
            if (m_received.size() >= static_cast<size_t>(PacketHeader::SIZE)) {
                const PacketHeader header =
                    PacketHeader::Decode(reinterpret_cast<const unsigned char*>(m_received.data()));
                const size_t length = PacketHeader::SIZE + header.uiLength;
                if (m_received.size() >= length) {
                    const PacketFrameResult frame =
                        testpeer::ReadWholeFrame(m_received.substr(0, length), m_table);
                    m_received.erase(0, length);
                    return std::unique_ptr<Packet>(frame.packet);
                }
            }
            if (!m_socket.Receive(m_received)) {
                return nullptr;
            }
        }
    }

private:
    enginetest::RawClient m_socket;
    PacketFactoryManager m_table;
    std::string m_received;
};

// The status line of the HTTP server's answer to a GET of the path; empty when none came.
std::string StatusOfGet(int port, const std::string& path)
{
    enginetest::RawClient client(port);
    if (!client.Send(enginetest::HttpGet(path))) {
        return {};
    }
    return enginetest::StatusLine(client.ReadToClose());
}

class DemoRunTest : public ::testing::Test {
protected:
    std::vector<std::string> Environment() const
    {
        return {"XDG_DATA_HOME=" + folder / "data", "XDG_CACHE_HOME=" + folder / "cache",
                "HOME=" + folder / "home", "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    }

    std::string ClientIni() const { return folder / "client.ini"; }
    std::string Snapshot() const { return folder / "last-frame.png"; }

    enginetest::TempFolder folder;
};

TEST_F(DemoRunTest, TheProgramWithTheDemoContentReachesTheFurthestStateAgainstTheStandIn)
{
    Child server({RAVLIN_SERVER_PROGRAM, "--port", "0", "--client-ini", ClientIni()},
                 Environment());
    ASSERT_TRUE(server.Started());
    ASSERT_TRUE(server.WaitForOutput("ready", kReadyLimit)) << server.Err();

    Child game({RAVLIN_PROGRAM, "--headless", "--frames", kFrames, "--content", RAVLIN_DEMO_CONTENT,
                "--client-ini", ClientIni(), "--auto-login", "--snapshot", Snapshot()},
               Environment());
    ASSERT_TRUE(game.Started());
    const int gameStatus = FinishRun(game, "the run to the home state");
    server.Terminate();
    EXPECT_EQ(server.Finish(kReadyLimit), 0) << server.Err();

    EXPECT_EQ(gameStatus, 0) << game.Err();
    EXPECT_EQ(game.Out(), "") << "the log goes to its file, not to standard output";
    // The log file has the run's lines, all of them UTF-8 (what the servers send is GBK).
    std::ifstream logFile(folder / "data/ravlin/ravlin.log");
    const std::string log{std::istreambuf_iterator<char>(logFile),
                          std::istreambuf_iterator<char>()};
    EXPECT_NE(log.find("response code:200"), std::string::npos) << log;
    EXPECT_TRUE(engine::ccIsUtf8(log)) << log;
    const std::vector<std::string> states = StatesEntered(game.Err());
    ASSERT_FALSE(states.empty()) << "no state named on standard error:\n" << game.Err();
    EXPECT_EQ(states.front(), "GameStateSplash");
    EXPECT_EQ(states.back(), kFurthestState) << game.Err();
    // The version list (nothing new) let the splash state go on; the login state's list came
    // from the stand-in; every request of the road into home had its answer.
    EXPECT_NE(server.Err().find("GET /version/"), std::string::npos) << server.Err();
    EXPECT_NE(server.Err().find("GET /serverlist 200"), std::string::npos) << server.Err();
    EXPECT_NE(server.Err().find("game server: a client connected"), std::string::npos)
        << server.Err();
    EXPECT_EQ(server.Err().find("no answer to"), std::string::npos) << server.Err();

    const Picture frame = ReadPng(Snapshot());
    KeepForAPerson(Snapshot(), "demo_home");
    EXPECT_EQ(frame.width, kSurfaceWidth);
    EXPECT_EQ(frame.height, kSurfaceHeight);
    EXPECT_GT(ColourCount(frame), 8u) << "the hub's frame is blank";
}

// Without the auto login the run stays at the login screen, whose last frame shows its widgets.
TEST_F(DemoRunTest, TheSnapshotHoldsTheLastFrameDrawn)
{
    Child server({RAVLIN_SERVER_PROGRAM, "--port", "0", "--client-ini", ClientIni()},
                 Environment());
    ASSERT_TRUE(server.Started());
    ASSERT_TRUE(server.WaitForOutput("ready", kReadyLimit)) << server.Err();

    Child game({RAVLIN_PROGRAM, "--headless", "--frames", "200", "--content", RAVLIN_DEMO_CONTENT,
                "--client-ini", ClientIni(), "--snapshot", Snapshot()},
               Environment());
    ASSERT_TRUE(game.Started());
    EXPECT_EQ(FinishRun(game, "the run at the login screen"), 0) << game.Err();
    server.Terminate();
    server.Finish(kReadyLimit);

    EXPECT_NE(game.Err().find("last frame saved to " + Snapshot()), std::string::npos)
        << game.Err();
    const Picture frame = ReadPng(Snapshot());
    KeepForAPerson(Snapshot(), "demo_login");
    ASSERT_EQ(frame.width, kSurfaceWidth);
    ASSERT_EQ(frame.height, kSurfaceHeight);
    EXPECT_GT(ColourCount(frame), 8u) << "the saved frame is blank";
}

// A start notes the pictures its first frame was drawn from; the next start decodes them while
// the window opens. Both starts must draw the same first frame.
TEST_F(DemoRunTest, TheFirstFrameFromPicturesDecodedWhileTheWindowOpensIsTheSame)
{
    const std::string list = folder / "cache/ravlin/first-frame-pictures";
    std::vector<Picture> frames;
    for (int start = 0; start < 2; ++start) {
        Child game({RAVLIN_PROGRAM, "--headless", "--frames", "1", "--content", RAVLIN_DEMO_CONTENT,
                    "--snapshot", Snapshot()},
                   Environment());
        ASSERT_TRUE(game.Started());
        ASSERT_EQ(FinishRun(game, "start " + std::to_string(start + 1) + " of the first frame"), 0)
            << game.Err();
        frames.push_back(ReadPng(Snapshot()));
        ASSERT_EQ(frames.back().width, kSurfaceWidth);
        ASSERT_TRUE(std::filesystem::exists(list)) << "the first start noted no pictures";
    }
    KeepForAPerson(Snapshot(), "demo_first_frame");
    EXPECT_GT(ColourCount(frames[1]), 8u) << "the first frame is blank";
    EXPECT_TRUE(frames[0].rgba == frames[1].rgba)
        << "the first frame drawn from prepared pictures differs";
    std::ifstream noted(list);
    const std::string pictures((std::istreambuf_iterator<char>(noted)),
                               std::istreambuf_iterator<char>());
    EXPECT_NE(pictures.find("/ui/ui_login_back.png\n"), std::string::npos) << pictures;
}

TEST_F(DemoRunTest, TheProgramSavesNoSnapshotWhenNoFrameWasDrawn)
{
    Child game({RAVLIN_PROGRAM, "--headless", "--frames", "0", "--content", RAVLIN_DEMO_CONTENT,
                "--snapshot", Snapshot()},
               Environment());
    ASSERT_TRUE(game.Started());
    EXPECT_EQ(FinishRun(game, "the run of no frames"), 1);
    EXPECT_NE(game.Err().find("no frame was drawn"), std::string::npos) << game.Err();
    EXPECT_FALSE(std::filesystem::exists(Snapshot()));
}

TEST_F(DemoRunTest, TheStandInRefusesAPortItCannotHave)
{
    testpeer::HttpPeer taken(
        [](const testpeer::HttpPeerRequest&) { return testpeer::HttpPeerReply(); });
    ASSERT_TRUE(taken.listening());
    Child server({RAVLIN_SERVER_PROGRAM, "--port", std::to_string(taken.port())}, Environment());
    ASSERT_TRUE(server.Started());
    EXPECT_EQ(server.Finish(kReadyLimit), 1);
    EXPECT_NE(server.Err().find("cannot listen on 127.0.0.1:" + std::to_string(taken.port())),
              std::string::npos)
        << server.Err();
}

// The stand-in as the run script starts it: standard output read up to the ready line and no
// further, the log in a file. A client floods the game server with packets it has no class for,
// each a line of the log, and never reads; every line reaches the log, and the game server still
// logs another client in and stops when told to.
TEST_F(DemoRunTest, TheStandInLogsAFloodWithoutHoldingUpAnotherClient)
{
    const std::string logFile = folder / "ravlin-server.log";
    Child server({RAVLIN_SERVER_PROGRAM, "--port", "0"}, Environment(), logFile);
    ASSERT_TRUE(server.Started());
    ASSERT_TRUE(server.WaitForOutput("ready", kReadyLimit));
    const std::string started = ReadFile(logFile);
    const int loginPort = PortOf(started, "login");
    const int gamePort = PortOf(started, "game");
    ASSERT_NE(gamePort, 0) << started;

    // Packets only a server sends, two in turn, so that no line repeats the one before it.
    const size_t kFrames = 100000;
    std::string flood;
    for (size_t i = 0; i < kFrames; ++i) {
        flood += testpeer::RawFrame(
            i % 2 == 0 ? LCAskLoginRet::PACKET_ID : SCAskLoginGameRet::PACKET_ID, "");
    }
    PacketClient flooder(gamePort);
    ASSERT_TRUE(flooder.Send(flood));
    const auto deadline = std::chrono::steady_clock::now() + kHangDeadline;
    while (Occurrences(ReadFile(logFile), "unkown msgid") < kFrames &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(Occurrences(ReadFile(logFile), "unkown msgid"), kFrames);

    PacketClient login(loginPort);
    ASSERT_TRUE(login.Send(testpeer::FrameBytes(CLAskLogin())));
    const std::unique_ptr<Packet> named = login.Next();
    const auto* gameServer = dynamic_cast<const LCAskLoginRet*>(named.get());
    ASSERT_NE(gameServer, nullptr);
    CSAskLoginGame enter;
    enter.m_nGuid = gameServer->m_nGuid;
    enter.m_strKey = gameServer->GetKey();
    PacketClient game(gamePort);
    ASSERT_TRUE(game.Send(testpeer::FrameBytes(enter)));
    const std::unique_ptr<Packet> entered = game.Next();
    EXPECT_NE(dynamic_cast<const SCAskLoginGameRet*>(entered.get()), nullptr);

    server.Terminate();
    EXPECT_EQ(server.Finish(kReadyLimit), 0);
}

// The stand-in as a script may start it, its standard error a pipe that nobody reads: the log of
// the requests fills the pipe several times over (each request a line of its own, none the same,
// so that none is folded into a repeat count), and every request is answered all the same; a stop
// signal still ends the program.
TEST_F(DemoRunTest, TheStandInAnswersAndStopsWhileNobodyReadsItsLog)
{
    Child server({RAVLIN_SERVER_PROGRAM, "--port", "0"}, Environment());
    ASSERT_TRUE(server.Started());
    ASSERT_TRUE(server.WaitForOutput("ready", kReadyLimit));
    const int httpPort = std::stoi(server.Out().substr(server.Out().find("ready") + 6));

    const int kRequests = 4000;
    int answered = 0;
    std::string status;
    while (answered < kRequests &&
           (status = StatusOfGet(httpPort, "/version/0." + std::to_string(answered) + ".txt")) ==
               "HTTP/1.1 200 OK") {
        ++answered;
    }
    EXPECT_EQ(answered, kRequests) << "the last answer: " << status;

    server.Terminate();
    EXPECT_EQ(server.AwaitExit(kHangDeadline), 0) << "the stop signal did not end the stand-in";
}

TEST_F(DemoRunTest, TheProgramRefusesAClientIniItCannotRead)
{
    Child game({RAVLIN_PROGRAM, "--headless", "--frames", "1", "--content", RAVLIN_DEMO_CONTENT,
                "--client-ini", folder / "no-such.ini"},
               Environment());
    ASSERT_TRUE(game.Started());
    EXPECT_EQ(FinishRun(game, "the run with a client.ini it cannot read"), 2);
    EXPECT_NE(game.Err().find("--client-ini needs a client.ini"), std::string::npos) << game.Err();
}

}  // namespace
