#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <time.h>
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
    std::string Drain() const
    {
        pollfd wait = {reader, POLLIN, 0};
        char bytes[4096];
        std::string text;
        ssize_t count = 0;
        while (::poll(&wait, 1, 100) > 0 && (count = ::read(reader, bytes, sizeof bytes)) > 0) {
            text.append(bytes, static_cast<size_t>(count));
        }
        return text;
    }
    int reader = -1;
    int terminal = -1;
};

// A descriptor closed with its owner.
struct Descriptor {
    explicit Descriptor(int opened) : fd(opened) {}
    ~Descriptor()
    {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    const int fd;
};

// The processor time of this process so far, all its threads together.
std::chrono::nanoseconds ProcessorTime()
{
    timespec time{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

size_t Occurrences(const std::string& text, const std::string& words)
{
    size_t count = 0;
    for (size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + 1)) {
        ++count;
    }
    return count;
}

const char kWrittenAsItIs[] = "could not be opened again without blocking";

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
// room for; the log must not wait inside that write, or closing it would wait for the reader. A
// terminal that the log cannot open again without blocking (no folder of descriptors to open it
// through) is written as it is: the log says so once, and closing it leaves the write that waits
// to end on its own.
TEST(ServerLogTest, ClosingDoesNotWaitForATerminalThatNobodyReads)
{
    const TempFolder folder;
    const struct {
        const char* what;
        std::string descriptorFolder;
        size_t notesOfWritingAsItIs;
    } cases[] = {
        {"opened again without blocking", "/proc/self/fd", 0},
        {"written as it is", folder / "no-such-folder", 1},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        const UnreadTerminal terminal;
        ASSERT_GE(terminal.terminal, 0) << "no terminal to write to";
        auto log = std::make_unique<ServerLog>(terminal.terminal, row.descriptorFolder);
        for (int line = 0; line < 1000; ++line) {
            log->Line(std::string(100, 'x'));
        }
        // The terminal holds far less than that: the writer is left with text it cannot write.
        EXPECT_FALSE(log->Flush(std::chrono::seconds(1)));

        auto closed = std::async(std::launch::async, [&log] { log.reset(); });
        const bool closedWithoutTheReader =
            closed.wait_for(kHangDeadline) == std::future_status::ready;
        // A writer still waiting inside a write is let go, so that the test ends either way.
        std::string shown;
        while (closed.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            shown += terminal.Drain();
        }
        shown += terminal.Drain();
        EXPECT_TRUE(closedWithoutTheReader);
        EXPECT_EQ(Occurrences(shown, kWrittenAsItIs), row.notesOfWritingAsItIs)
            << "the first line: " << shown.substr(0, shown.find('\n'));
    }
}

// Poll watches the descriptor, while the log writes to the description it opened again; the two
// can disagree, poll saying there is room that the write does not find (a pipe other writers
// share), and poll says the same again at once: the writer rests before it tries again instead
// of spinning. Here the folder of descriptors names another pipe, which nobody reads, for the
// log's pipe, which stays empty.
TEST(ServerLogTest, AWriteThatFindsNoRoomWherePollSaidThereWasIsNotTriedAgainAtOnce)
{
    const TempFolder folder;
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    const Descriptor unreadEnd(ends[0]);
    const Descriptor logEnd(ends[1]);
    const std::string other = folder / std::to_string(logEnd.fd);
    ASSERT_EQ(::mkfifo(other.c_str(), 0600), 0);
    const Descriptor otherUnreadEnd(::open(other.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    ASSERT_GE(otherUnreadEnd.fd, 0);

    ServerLog log(logEnd.fd, folder.path());
    for (int line = 0; line < 2000; ++line) {
        log.Line(std::string(100, 'x'));
    }
    // The other pipe holds far less than that: the writer finds no room for the rest.
    const std::chrono::milliseconds wait(2000);
    const std::chrono::nanoseconds before = ProcessorTime();
    EXPECT_FALSE(log.Flush(wait));
    const auto used =
        std::chrono::duration_cast<std::chrono::milliseconds>(ProcessorTime() - before);
    EXPECT_LT(used.count(), (wait / 4).count())
        << "milliseconds of processor time while the log waited " << wait.count() << ": it spun";
}

}  // namespace
