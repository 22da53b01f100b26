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

namespace {

const char kPrefix[] = "ravlin-server: ";
const char kCutMark[] = " [cut: longer than the log's queue]";

bool IsOfKind(int fd, mode_t kind)
{
    struct stat status;
    return ::fstat(fd, &status) == 0 && (status.st_mode & S_IFMT) == kind;
}

// A pipe or a terminal may be shared with other processes, so O_NONBLOCK is not set on the
// descriptor itself: the log opens the same pipe or terminal again, a description of its own.
int OpenWithoutBlocking(int fd)
{
    if (!IsOfKind(fd, S_IFIFO) && !IsOfKind(fd, S_IFCHR)) {
        return -1;
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    return ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
}

}  // namespace

ServerLog::ServerLog(int fd)
    : m_fd(fd),
      m_ownFd(OpenWithoutBlocking(fd)),
      m_isSocket(IsOfKind(fd, S_IFSOCK)),
      m_closing(::eventfd(0, EFD_CLOEXEC)),
      m_writer([this] { WriteQueued(); })
{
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
    m_writer.join();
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

void ServerLog::WriteQueued()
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
        if (!WriteOut(text)) {
            return;
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_linesWritten = lines;
        }
        m_written.notify_all();
    }
}

bool ServerLog::WriteOut(const std::string& text)
{
    for (size_t done = 0; done < text.size();) {
        if (!WaitUntilWritable()) {
            return false;
        }
        // A pipe takes this much in one piece, never mixed with what others write to it.
        const size_t chunk = std::min<size_t>(PIPE_BUF, text.size() - done);
        const ssize_t count = WriteWithoutWaiting(text.data() + done, chunk);
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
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
