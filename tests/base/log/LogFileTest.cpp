/*
 * Tests for CLogFile, which writes formatted lines to a file and the console, for CLogSystem,
 * which maps small integer ids to loggers, and for SDK_Log. Each CLogFile test builds a logger
 * that writes into a private temporary folder, with a clock the test sets through m_now. The test
 * then inspects that folder's files and lines to check level filtering, file naming, daily and
 * size-based rollover, folding of repeated messages, recovery after a failed open, and whole lines
 * under concurrent writers. The free tests check the line format directly through FormatLine and
 * the id lookup in the shared CLogSystem singleton; the tests that change that singleton put it
 * back.
 */
#include "base/LogFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/LogSystem.h"
#include "base/Utility.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// 2026-03-05 09:07:03 UTC
const long long kMarchFifth = 1772701623;

// Reads the whole file as raw bytes, so line ends come back exactly as written; a file that cannot
// be opened reads as an empty string.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits on '\n' with getline, so a final newline adds no empty entry: "a\nb\n" gives two lines,
// and empty text gives none.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A log folder of its own under the system's temporary folder, a UTC clock the
// test moves by hand, and the log system's file-name switch put back afterwards.
class LogFileTest : public ::testing::Test {
protected:
    // m_zone is declared first, so the zone is already UTC when the folder and the clock value are
    // built, and it stays UTC until every other member is gone.
    LogFileTest() : m_zone("UTC0") {}

    void SetUp() override
    {
        // Every test writes, lists and sometimes deletes under m_dir, so an empty path stops the
        // test before any of that.
        ASSERT_FALSE(m_dir.empty());
        // The dated-name switch lives in the process-wide CLogSystem, so it is saved here and
        // restored in TearDown; one test's choice then never leaks into the next.
        m_wasDated = CLogSystem::Instance()->IsDatedFileNames();
    }

    void TearDown() override { CLogSystem::Instance()->SetDatedFileNames(m_wasDated); }

    // The lambda reads m_now on every call, so assigning m_now moves the logger's time; the logger
    // must not outlive the fixture.
    std::unique_ptr<CLogFile> MakeLog(int fileLevel, int consoleLevel, int maxSize = 1 << 20)
    {
        auto log =
            std::make_unique<CLogFile>(m_dir.c_str(), "game", fileLevel, consoleLevel, maxSize);
        log->SetClock([this] { return m_now; });
        return log;
    }

    // Sorted so that dated names come out in time order and "x.log" comes before its moved-aside
    // "x.log.1".
    std::vector<fs::path> LogFiles() const
    {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    ScopedTimeZone m_zone;
    enginetest::TempFolder m_folder;
    // m_folder is declared above m_dir, so it exists when its path is copied here.
    const std::string m_dir = m_folder.path();
    bool m_wasDated = true;
    // The second argument is milliseconds: 42 shows as ".042" in a line and as "_42" in a dated
    // file name.
    DateTime m_now{kMarchFifth, 42};
};

TEST(LogLine, Format)
{
    ScopedTimeZone zone("UTC0");
    char line[CLogFile::kMessageSize];
    // The thread argument is a pointer printed in decimal after "tId:", so 1234 shows as
    // "tId:1234".
    int length = CLogFile::FormatLine(DateTime(kMarchFifth, 42), reinterpret_cast<void*>(1234),
                                      "hello", line, sizeof(line));
    EXPECT_STREQ("2026/03/05 09:07:03.042\ttId:1234\thello\n", line);
    EXPECT_EQ(static_cast<int>(std::strlen(line)), length);
}

TEST(LogLine, OverlongMessageIsCutButEndsTheLine)
{
    ScopedTimeZone zone("UTC0");
    // The message alone is 100 bytes longer than the whole line buffer.
    std::string message(CLogFile::kMessageSize + 100, 'm');
    char line[CLogFile::kMessageSize];
    int length = CLogFile::FormatLine(DateTime(kMarchFifth, 0), nullptr, message.c_str(), line,
                                      sizeof(line));
    // The line fills the buffer less one byte for the terminating NUL, and the message gives up
    // bytes so that the newline still ends the line.
    EXPECT_EQ(CLogFile::kMessageSize - 1, length);
    EXPECT_EQ(static_cast<size_t>(length), std::strlen(line));
    EXPECT_EQ('\n', line[length - 1]);
}

TEST_F(LogFileTest, LevelsChooseConsoleAndFile)
{
    // A message reaches an output when its level is at least that output's threshold: level 2 with
    // file 3 and console 1 goes to the console only.
    struct {
        int level;
        int fileLevel;
        int consoleLevel;
        bool wantConsole;
        bool wantFile;
    } cases[] = {
        {2, 3, 1, true, false},
        {2, 1, 3, false, true},
        {2, 2, 2, true, true},
        {1, 2, 2, false, false},
    };
    for (const auto& c : cases) {
        // The folder is emptied for each case. A case that writes nothing to the file must leave
        // no file behind, so the file is created only on its first write.
        fs::remove_all(m_dir);
        fs::create_directory(m_dir);
        auto log = MakeLog(c.fileLevel, c.consoleLevel);
        ::testing::internal::CaptureStdout();
        log->DiskLog(static_cast<enum_LOG_LEVEL>(c.level), "value=%d", 7);
        std::string console = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(c.wantConsole, console.find("\tvalue=7\n") != std::string::npos) << c.level;
        std::vector<fs::path> files = LogFiles();
        EXPECT_EQ(c.wantFile ? 1u : 0u, files.size()) << c.level;
        if (c.wantFile && files.size() == 1) {
            std::string text = ReadFile(files[0]);
            EXPECT_EQ(0u, text.find("2026/03/05 09:07:03.042\ttId:")) << text;
            EXPECT_NE(std::string::npos, text.find("\tvalue=7\n")) << text;
        }
    }
}

TEST_F(LogFileTest, FileNames)
{
    struct {
        bool dated;
        const char* want;
    } cases[] = {
        {true, "game_20260305_090703_42.log"},
        {false, "game.log"},
    };
    for (const auto& c : cases) {
        CLogSystem::Instance()->SetDatedFileNames(c.dated);
        auto log = MakeLog(0, 9);
        log->DiskLog(LOG_LEVEL_INFO, "x");
        // A dated name is the prefix, the clock's YYYYMMDD_HHMMSS and its milliseconds; an undated
        // name is the prefix plus ".log".
        EXPECT_EQ(m_dir + "/" + c.want, log->GetCurrentFilePath());
        EXPECT_TRUE(fs::exists(fs::path(m_dir) / c.want)) << c.want;
    }
    // Milliseconds take at least two digits.
    m_now = DateTime(kMarchFifth, 7);
    CLogSystem::Instance()->SetDatedFileNames(true);
    auto log = MakeLog(0, 9);
    // Builds the name from the clock without writing anything: 7 ms gives "_07", while 42 gives
    // "_42" and 900 gives "_900".
    log->MakeLogfilenameWithPostfix();
    EXPECT_EQ(m_dir + "/game_20260305_090703_07.log", log->GetCurrentFilePath());
}

TEST_F(LogFileTest, NewFileAtTheFirstWriteOfADay)
{
    CLogSystem::Instance()->SetDatedFileNames(true);
    auto log = MakeLog(0, 9);
    // Adding 14 h 52 min 56 s to 09:07:03 gives 23:59:59, the last second of the day.
    m_now = DateTime(kMarchFifth + 14 * 3600 + 52 * 60 + 56, 900);  // 23:59:59.900
    log->DiskLog(LOG_LEVEL_INFO, "before midnight");
    log->DiskLog(LOG_LEVEL_INFO, "still the same day");
    // One second later it is 00:00:00 on the next day, so this write is the first of a new day and
    // opens a second file.
    m_now = DateTime(kMarchFifth + 14 * 3600 + 52 * 60 + 57, 5);  // 00:00:00.005 next day
    log->DiskLog(LOG_LEVEL_INFO, "after midnight");

    std::vector<fs::path> files = LogFiles();
    ASSERT_EQ(2u, files.size());
    // Each file is named from the time of its own first write, 23:59:59.900 and 00:00:00.005, not
    // from when the logger was built.
    EXPECT_EQ("game_20260305_235959_900.log", files[0].filename());
    EXPECT_EQ("game_20260306_000000_05.log", files[1].filename());
    EXPECT_EQ(2u, Lines(ReadFile(files[0])).size());
    std::vector<std::string> after = Lines(ReadFile(files[1]));
    ASSERT_EQ(1u, after.size());
    EXPECT_EQ(0u, after[0].find("2026/03/06 00:00:00.005\t")) << after[0];
}

TEST_F(LogFileTest, AFileGrownBeyondTheMaximumMovesAsideAndOnlyOneOlderIsKept)
{
    CLogSystem::Instance()->SetDatedFileNames(true);
    // A file of exactly the maximum size is kept; the third line takes it beyond, so the fourth
    // starts afresh, and the seventh moves the file of lines 3 to 5 over the one of lines 0 to 2.
    char line[CLogFile::kMessageSize];
    int lineLength = CLogFile::FormatLine(m_now, GetThreadID(), "line 0", line, sizeof(line));
    auto log = MakeLog(0, 9, 2 * lineLength);
    for (int i = 0; i < 7; ++i) {
        // Seconds advance within one day, so no daily rollover interferes; the milliseconds stay
        // 0, which names the file "_00".
        m_now = DateTime(kMarchFifth + i, 0);
        log->DiskLog(LOG_LEVEL_INFO, "line %d", i);
    }
    std::vector<fs::path> files = LogFiles();
    ASSERT_EQ(2u, files.size());
    EXPECT_EQ("game_20260305_090703_00.log", files[0].filename());
    EXPECT_EQ("game_20260305_090703_00.log.1", files[1].filename());
    std::vector<std::string> current = Lines(ReadFile(files[0]));
    std::vector<std::string> older = Lines(ReadFile(files[1]));
    ASSERT_EQ(1u, current.size());
    ASSERT_EQ(3u, older.size());
    EXPECT_NE(std::string::npos, current[0].find("\tline 6"));
    EXPECT_NE(std::string::npos, older[0].find("\tline 3"));
    EXPECT_EQ(3u * lineLength, fs::file_size(files[1]));
}

TEST_F(LogFileTest, ARepeatedMessageIsCountedAndTheCountWrittenBeforeTheNextOne)
{
    struct Case {
        const char* name;
        std::vector<std::string> messages;
        std::vector<std::string> written;  // the messages of the file's lines
    };
    // The last case has no different message after the run, so its count is written only when the
    // logger is destroyed.
    const std::vector<Case> cases = {
        {"no repeat", {"a", "b", "a"}, {"a", "b", "a"}},
        {"one repeat", {"a", "a", "b"}, {"a", "... repeated 1 times", "b"}},
        {"runs of two messages",
         {"a", "a", "a", "b", "b", "c"},
         {"a", "... repeated 2 times", "b", "... repeated 1 times", "c"}},
        {"repeats said when the log goes", {"a", "a", "a"}, {"a", "... repeated 2 times"}},
    };
    CLogSystem::Instance()->SetDatedFileNames(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_dir);
        fs::create_directory(m_dir);
        {
            auto log = MakeLog(0, 9);
            for (const std::string& message : c.messages) {
                log->DiskLog(LOG_LEVEL_INFO, "%s", message.c_str());
            }
        }
        std::vector<std::string> written;
        for (const std::string& line : Lines(ReadFile(fs::path(m_dir) / "game.log"))) {
            // Keeps the text after the last tab, which is the message without the time and thread
            // id; these messages contain no tabs themselves.
            written.push_back(line.substr(line.rfind('\t') + 1));
        }
        EXPECT_EQ(written, c.written);
    }
}

// A flood of one message, then of messages that all differ: the folder holds the file and one
// older file, neither much beyond the maximum.
TEST_F(LogFileTest, AFloodLeavesALogOfBoundedSize)
{
    CLogSystem::Instance()->SetDatedFileNames(false);
    const int kMaxSize = 64 * 1024;
    {
        // The 20000 distinct lines come to far more than 64 KiB, so the file is moved aside many
        // times and only the latest older file survives.
        auto log = MakeLog(0, 9, kMaxSize);
        for (int i = 0; i < 100000; ++i) {
            log->DiskLog(LOG_LEVEL_INFO, "packet 42 ignored: no handler");
        }
        for (int i = 0; i < 20000; ++i) {
            log->DiskLog(LOG_LEVEL_INFO, "packet %d ignored: no handler", i);
        }
    }
    std::vector<fs::path> files = LogFiles();
    ASSERT_EQ(2u, files.size());
    uintmax_t total = 0;
    for (const fs::path& file : files) {
        // A file may pass the maximum by at most one line, and kMessageSize bounds a line.
        EXPECT_LE(fs::file_size(file), static_cast<uintmax_t>(kMaxSize + CLogFile::kMessageSize))
            << file;
        total += fs::file_size(file);
    }
    EXPECT_LE(total, static_cast<uintmax_t>(2 * (kMaxSize + CLogFile::kMessageSize)));
    const std::vector<std::string> current = Lines(ReadFile(fs::path(m_dir) / "game.log"));
    ASSERT_FALSE(current.empty());
    // The newest message must end the current file, so rollover loses nothing at the tail.
    EXPECT_NE(std::string::npos, current.back().find("\tpacket 19999 ignored"));
}

TEST_F(LogFileTest, UnopenableFileLosesOnlyThatText)
{
    CLogSystem::Instance()->SetDatedFileNames(false);
    // A folder with the file's name makes the open fail.
    fs::create_directory(fs::path(m_dir) / "game.log");  // a folder where the file should be
    auto log = MakeLog(0, 9);
    log->DiskLog(LOG_LEVEL_INFO, "lost");
    // Once the folder is gone, the next write opens the file again, so a failed open loses only
    // the message that hit it.
    fs::remove(fs::path(m_dir) / "game.log");
    log->DiskLog(LOG_LEVEL_INFO, "kept");
    std::vector<std::string> lines = Lines(ReadFile(fs::path(m_dir) / "game.log"));
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("\tkept"));
}

TEST_F(LogFileTest, OutsideTextIsNeverAFormat)
{
    auto log = MakeLog(0, 9);
    // The caller's text arrives as a %s argument and must appear literally, so the formatted
    // message is never used as a format again.
    log->DiskLog(LOG_LEVEL_INFO, "%s", "%s%n%x");
    std::vector<fs::path> files = LogFiles();
    ASSERT_EQ(1u, files.size());
    EXPECT_NE(std::string::npos, ReadFile(files[0]).find("\t%s%n%x\n"));
}

TEST_F(LogFileTest, ThreadsWriteWholeLines)
{
    auto log = MakeLog(0, 9);
    // This clock ignores m_now, so the threads read no fixture field, and every line gets the same
    // timestamp prefix.
    log->SetClock([] { return DateTime(kMarchFifth, 0); });
    const int kThreads = 4;
    const int kLinesEach = 100;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&log, t] {
            for (int i = 0; i < kLinesEach; ++i) {
                log->DiskLog(LOG_LEVEL_INFO, "thread %d line %d end", t, i);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    std::vector<fs::path> files = LogFiles();
    ASSERT_EQ(1u, files.size());
    std::vector<std::string> lines = Lines(ReadFile(files[0]));
    ASSERT_EQ(static_cast<size_t>(kThreads * kLinesEach), lines.size());
    for (const std::string& line : lines) {
        ASSERT_EQ(0u, line.find("2026/03/05 09:07:03.000\ttId:")) << line;
        // There are exactly 400 lines, and each starts with the timestamp and ends with " end", so
        // no thread's text was split or merged into another's line.
        ASSERT_EQ(line.size() - 4, line.rfind(" end")) << line;
    }
}

TEST(LogSystem, FileLookupFallsBackToTheDefault)
{
    CLogSystem* system = CLogSystem::Instance();
    // A null folder is enough, since these loggers are only looked up and never written.
    CLogFile one(nullptr, "one", 0, 0, 0);
    CLogFile fallback(nullptr, "fallback", 0, 0, 0);

    EXPECT_EQ(nullptr, system->GetLogFlieById(1));
    ASSERT_TRUE(system->SetLogFile(1, &one));
    EXPECT_EQ(&one, system->GetLogFlieById(1));
    EXPECT_EQ(nullptr, system->GetLogFlieById(2));

    system->SetDefaultLogFile(&fallback);
    struct {
        int id;
        CLogFile* want;
    } cases[] = {{1, &one}, {2, &fallback}, {16, &fallback}, {-1, &fallback}, {15, &fallback}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.want, system->GetLogFlieById(c.id)) << c.id;
    }
    EXPECT_FALSE(system->SetLogFile(16, &one));
    EXPECT_FALSE(system->SetLogFile(-1, &one));

    // The singleton outlives these local loggers, so both pointers are cleared before the loggers
    // are destroyed.
    system->SetLogFile(1, nullptr);
    system->SetDefaultLogFile(nullptr);
    EXPECT_EQ(nullptr, system->GetLogFlieById(1));
}

TEST(LogSystem, MessageWithoutAFileIsDropped)
{
    ::testing::internal::CaptureStdout();
    // Expects slot 1 and the default to be empty, as the previous test leaves them; with neither
    // set, the message goes nowhere, not even to the console.
    CLogSystem::Instance()->Log(1, LOG_LEVEL_ERROR, "nobody listens %d", 1);
    EXPECT_EQ("", ::testing::internal::GetCapturedStdout());
}

TEST(SdkLog, GoesToTheReceiverOrToStandardOutput)
{
    {
        LogCapture log;
        SDK_Log("packet %d of %s", 3, "login");
        std::string longText(2000, 'z');
        SDK_Log("%s", longText.c_str());
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_EQ(log.lines()[0], "packet 3 of login");
        // The receiver gets messages without a trailing newline, and a longer text is cut to its
        // first 1023 bytes.
        EXPECT_EQ(log.lines()[1], std::string(1023, 'z'));
    }
    ::testing::internal::CaptureStdout();
    SDK_Log("to the console %d", 5);
    // After the capture ends, the callback is null and SDK_Log prints to standard output with a
    // newline added.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "to the console 5\n");
}

}  // namespace
