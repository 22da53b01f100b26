/*
 * Lines from any thread are prefixed and appended to one text queue under a mutex, and a single
 * writer thread swaps the whole queue out and writes it to the descriptor, so callers never wait
 * on the reader. Flush waits until every line queued at its call has been written. The eventfd
 * lets the destructor wake the writer out of poll as well as out of its condition wait; once
 * closing is seen, text still queued is not written.
 */
#include "tests/peer/server/ServerLog.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace {

const char kPrefix[] = "ravlin-server: ";

}  // namespace

ServerLog::ServerLog(int fd)
    : m_fd(fd), m_closing(::eventfd(0, EFD_CLOEXEC)), m_writer([this] { WriteQueued(); })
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
    // Wakes a writer that is blocked in poll on a full pipe, which the condition variable cannot
    // reach.
    [[maybe_unused]] const ssize_t written = ::write(m_closing, &wake, sizeof wake);
    m_writer.join();
    ::close(m_closing);
}

void ServerLog::Line(const std::string& line)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Once a line is dropped, the rest are too until the writer takes the queue, so that the
        // count it writes stands where the lines were lost.
        if (m_linesDropped > 0 || m_text.size() + line.size() > kQueueLimit) {
            ++m_linesDropped;
            return;
        }
        m_text.append(kPrefix).append(line).append(1, '\n');
        ++m_linesQueued;
    }
    m_queued.notify_one();
}

bool ServerLog::Flush(std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const uint64_t queued = m_linesQueued;
    // m_linesWritten is set from the queued count taken along with the text, so it reaches this
    // snapshot only after those lines are out; false means the limit ran out first.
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
        // This is false only when closing cut the write short; a reader that has gone does not
        // stop the writer.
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
        // A pipe that has room takes this much at once without blocking.
        const size_t chunk = std::min<size_t>(PIPE_BUF, text.size() - done);
        const ssize_t count = ::write(m_fd, text.data() + done, chunk);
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

bool ServerLog::WaitUntilWritable() const
{
    pollfd waits[2] = {{m_fd, POLLOUT, 0}, {m_closing, POLLIN, 0}};
    // Waits without a timeout, and again after an interrupting signal; a readable eventfd means
    // the destructor wants the writer to end.
    while (::poll(waits, 2, -1) < 0 && errno == EINTR) {
    }
    return (waits[1].revents & POLLIN) == 0;
}
