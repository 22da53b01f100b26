#include "tests/peer/ServerLog.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>

namespace {

const char kPrefix[] = "ravlin-server: ";
const char kCutMark[] = " [cut: longer than the log's queue]";
// How long the writer rests when a write found no room although poll said there was some.
const int kRestMillis = 20;

bool IsOfKind(int fd, mode_t kind)
{
    struct stat status;
    return ::fstat(fd, &status) == 0 && (status.st_mode & S_IFMT) == kind;
}

bool IsPipeOrTerminal(int fd)
{
    return IsOfKind(fd, S_IFIFO) || IsOfKind(fd, S_IFCHR);
}

// A pipe or a terminal may be shared with other processes, so O_NONBLOCK is not set on the
// descriptor itself: the log opens the same pipe or terminal again, a description of its own,
// and never as the controlling terminal of a process that has none.
int OpenWithoutBlocking(int fd, const std::string& descriptorFolder)
{
    if (!IsPipeOrTerminal(fd)) {
        return -1;
    }
    const std::string path = descriptorFolder + "/" + std::to_string(fd);
    return ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

}  // namespace

// The writes to a pipe or terminal that could not be opened again without blocking, which can
// wait for a reader that never reads. Closing the log does not wait for such a write: the writer
// is left to end it on its own and then touches nothing of the log, which may be gone, but this,
// which it shares. It writes to a copy of the descriptor, since the owner may close theirs.
struct ServerLog::BlockingWrites {
    explicit BlockingWrites(int fd) : fd(::fcntl(fd, F_DUPFD_CLOEXEC, 0)) {}
    ~BlockingWrites()
    {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    BlockingWrites(const BlockingWrites&) = delete;
    BlockingWrites& operator=(const BlockingWrites&) = delete;

    // Writes what the descriptor takes, waiting for room if need be: the count, with errno as the
    // write left it; false when the log closed before or during the write.
    bool Write(const char* bytes, size_t size, ssize_t& count)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (closed) {
                return false;
            }
            writing = true;
        }
        count = ::write(fd, bytes, size);
        const int error = errno;
        std::lock_guard<std::mutex> lock(mutex);
        writing = false;
        errno = error;
        return !closed;
    }

    // Ends the writes; true when one is under way, which the log then does not wait for.
    bool Close()
    {
        std::lock_guard<std::mutex> lock(mutex);
        closed = true;
        return writing;
    }

    const int fd;
    std::mutex mutex;
    bool writing = false;
    bool closed = false;
};

ServerLog::ServerLog(int fd, const std::string& descriptorFolder)
    : m_fd(fd),
      m_ownFd(OpenWithoutBlocking(fd, descriptorFolder)),
      m_isSocket(IsOfKind(fd, S_IFSOCK)),
      m_closing(::eventfd(0, EFD_CLOEXEC)),
      m_blocking(m_ownFd < 0 && IsPipeOrTerminal(fd) ? std::make_shared<BlockingWrites>(fd)
                                                     : nullptr),
      m_writer([this, blocking = m_blocking] { WriteQueued(blocking.get()); })
{
    if (m_blocking != nullptr) {
        Line("the log could not be opened again without blocking (through " + descriptorFolder +
             "): it is written as it is, a write waits while nobody reads it, and the lines not "
             "yet written when the server stops are lost");
    }
}

ServerLog::~ServerLog()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closed = true;
    }
    m_queued.notify_all();
    const uint64_t wake = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_closing, &wake, sizeof wake);
    if (m_blocking != nullptr && m_blocking->Close()) {
        m_writer.detach();
    } else {
        m_writer.join();
    }
    ::close(m_closing);
    if (m_ownFd >= 0) {
        ::close(m_ownFd);
    }
}

void ServerLog::Line(const std::string& line)
{
    const size_t frame = (sizeof kPrefix - 1) + 1;  // the prefix and the end of the line
    const size_t cutMark = sizeof kCutMark - 1;
    // A line the empty queue could not hold would be dropped however long the writer had: it is
    // cut instead, so that it alone is shortened and the lines after it still reach the reader.
    const size_t room = kQueueLimit - frame - cutMark;
    const bool cut = line.size() > room;
    const size_t entry = frame + (cut ? room + cutMark : line.size());
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Once a line is dropped, the rest are too until the writer takes the queue, so that the
        // count it writes stands where the lines were lost.
        if (m_linesDropped > 0 || m_text.size() + entry > kQueueLimit) {
            ++m_linesDropped;
            return;
        }
        m_text.append(kPrefix).append(line, 0, cut ? room : line.size());
        if (cut) {
            m_text.append(kCutMark);
        }
        m_text.append(1, '\n');
        ++m_linesQueued;
    }
    m_queued.notify_one();
}

bool ServerLog::Flush(std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const uint64_t queued = m_linesQueued;
    return m_written.wait_for(lock, limit, [this, queued] { return m_linesWritten >= queued; });
}

void ServerLog::WriteQueued(BlockingWrites* blocking)
{
    for (;;) {
        std::string text;
        uint64_t lines = 0;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_queued.wait(lock, [this] { return m_closed || !m_text.empty(); });
            if (m_closed) {
                return;
            }
            text.swap(m_text);
            if (m_linesDropped > 0) {
                text.append(kPrefix)
                    .append(std::to_string(m_linesDropped))
                    .append(" log lines dropped: the log was not read\n");
                m_linesDropped = 0;
            }
            lines = m_linesQueued;
        }
        if (!WriteOut(text, blocking)) {
            return;
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_linesWritten = lines;
        }
        m_written.notify_all();
    }
}

bool ServerLog::WriteOut(const std::string& text, BlockingWrites* blocking)
{
    for (size_t done = 0; done < text.size();) {
        if (!WaitUntilWritable()) {
            return false;
        }
        // A pipe takes this much in one piece, never mixed with what others write to it.
        const size_t chunk = std::min<size_t>(PIPE_BUF, text.size() - done);
        ssize_t count = 0;
        if (blocking == nullptr) {
            count = WriteWithoutWaiting(text.data() + done, chunk);
        } else if (!blocking->Write(text.data() + done, chunk, count)) {
            return false;  // the log closed meanwhile and may be gone
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // Poll said there was room and the write found none (another writer of the pipe took it
        // first); poll would say the same again at once, so the writer rests instead of spinning.
        if (count < 0 && errno == EAGAIN) {
            if (!Rest()) {
                return false;
            }
            continue;
        }
        if (count <= 0) {
            // Nobody can read it any more (the reader closed its end): it is let go.
            return true;
        }
        done += static_cast<size_t>(count);
    }
    return true;
}

ssize_t ServerLog::WriteWithoutWaiting(const char* bytes, size_t size) const
{
    if (m_ownFd >= 0) {
        return ::write(m_ownFd, bytes, size);
    }
    if (m_isSocket) {
        return ::send(m_fd, bytes, size, MSG_DONTWAIT | MSG_NOSIGNAL);
    }
    return ::write(m_fd, bytes, size);
}

bool ServerLog::WaitUntilWritable() const
{
    pollfd waits[2] = {{m_fd, POLLOUT, 0}, {m_closing, POLLIN, 0}};
    while (::poll(waits, 2, -1) < 0 && errno == EINTR) {
    }
    return (waits[1].revents & POLLIN) == 0;
}

bool ServerLog::Rest() const
{
    pollfd closing = {m_closing, POLLIN, 0};
    return ::poll(&closing, 1, kRestMillis) <= 0 || (closing.revents & POLLIN) == 0;
}
