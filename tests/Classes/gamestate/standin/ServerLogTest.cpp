#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>

#include "tests/peer/ServerLog.h"
#include "tests/support/HangDeadline.h"
#include "tests/support/TempFolder.h"

namespace {

using enginetest::TempFolder;

// A terminal whose output nobody reads: the end the log writes to, and the end a reader would
// read from.
struct UnreadTerminal {
    UnreadTerminal()
    {
        reader = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (reader >= 0 && ::grantpt(reader) == 0 && ::unlockpt(reader) == 0) {
            terminal = ::open(::ptsname(reader), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        }
    }
    ~UnreadTerminal()
    {
        ::close(terminal);
        ::close(reader);
    }
    // Reads what the terminal holds, for as long as it comes within a moment.
    void Drain() const
    {
        pollfd wait = {reader, POLLIN, 0};
        char bytes[4096];
        while (::poll(&wait, 1, 100) > 0 && ::read(reader, bytes, sizeof bytes) > 0) {
        }
    }
    int reader = -1;
    int terminal = -1;
};

TEST(ServerLogTest, ALineLongerThanTheWholeQueueIsCutAndTheLinesAfterItAreWritten)
{
    TempFolder folder;
    const std::string path = folder / "server.log";
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    {
        ServerLog log(file);
        log.Line(std::string(ServerLog::kQueueLimit + 100, 'x'));
        // The cut line fills the whole queue: the next waits until the writer has taken it, as a
        // line that finds the queue full is dropped.
        EXPECT_TRUE(log.Flush(kHangDeadline));
        log.Line("a short line after it");
        EXPECT_TRUE(log.Flush(kHangDeadline));
    }
    ::close(file);

    const std::string text = TempFolder::read(path);
    const size_t firstLineEnd = text.find('\n');
    ASSERT_NE(firstLineEnd, std::string::npos) << "nothing was written";
    EXPECT_EQ(firstLineEnd + 1, ServerLog::kQueueLimit) << "the long line is cut to the queue";
    EXPECT_NE(text.rfind("[cut", firstLineEnd), std::string::npos);
    EXPECT_EQ(text.substr(firstLineEnd + 1), "ravlin-server: a short line after it\n");
}

// A terminal takes a line's end as two characters, so it can stop taking a write it said it had
// room for; the log must not wait inside that write, or closing it would wait for the reader.
TEST(ServerLogTest, ClosingDoesNotWaitForATerminalThatNobodyReads)
{
    const UnreadTerminal terminal;
    ASSERT_GE(terminal.terminal, 0) << "no terminal to write to";
    auto log = std::make_unique<ServerLog>(terminal.terminal);
    for (int line = 0; line < 1000; ++line) {
        log->Line(std::string(100, 'x'));
    }
    // The terminal holds far less than that: the writer is left with text it cannot write.
    EXPECT_FALSE(log->Flush(std::chrono::seconds(1)));

    auto closed = std::async(std::launch::async, [&log] { log.reset(); });
    const bool closedWithoutTheReader = closed.wait_for(kHangDeadline) == std::future_status::ready;
    // A writer still waiting inside a write is let go, so that the test ends either way.
    while (closed.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        terminal.Drain();
    }
    EXPECT_TRUE(closedWithoutTheReader);
}

}  // namespace
