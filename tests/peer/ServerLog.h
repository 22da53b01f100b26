#ifndef TESTS_PEER_SERVERLOG_H
#define TESTS_PEER_SERVERLOG_H

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// The stand-in's log on a descriptor that whoever started the program may never read (standard
// error as a pipe). The servers only queue their lines; a thread of the log's own writes them
// whenever the descriptor takes more, so that a full pipe holds up nothing but that thread, and
// never waits inside a write (a pipe or terminal is opened again without blocking), so that
// closing the log never waits for the reader either. Lines that find the queue full are dropped
// and counted, and the count is written in their place; a line longer than the whole queue is cut
// to fit it. A pipe or terminal that cannot be opened again is written as it is, where a write can
// wait for the reader: the log says so in its first line, and closing it does not wait for such a
// write but leaves it to end on its own.
class ServerLog {
public:
    // What the queue holds at most, in bytes of text.
    static constexpr size_t kQueueLimit = 16u << 20;

    // The log writes to the descriptor, which it neither owns nor closes. A pipe or terminal is
    // opened again through the folder that names the process's descriptors (a test names another
    // to see what the log does when that fails).
    explicit ServerLog(int fd, const std::string& descriptorFolder = "/proc/self/fd");
    // Ends the writer at once: what it had not written yet is lost.
    ~ServerLog();
    ServerLog(const ServerLog&) = delete;
    ServerLog& operator=(const ServerLog&) = delete;

    // Queues "ravlin-server: LINE"; never waits for the reader.
    void Line(const std::string& line);
    // Waits until every line queued so far has been written, or the limit has passed; false
    // then (the reader did not take them in time).
    bool Flush(std::chrono::milliseconds limit);

private:
    struct BlockingWrites;

    void WriteQueued(BlockingWrites* blocking);
    // Writes the text as the descriptor takes it; false when the log is closed first.
    bool WriteOut(const std::string& text, BlockingWrites* blocking);
    // Writes what the descriptor takes now of the bytes, without waiting for more room.
    ssize_t WriteWithoutWaiting(const char* bytes, size_t size) const;
    // Waits until the descriptor takes more; false when the log is closed first.
    bool WaitUntilWritable() const;
    // Waits a moment before the next write is tried; false when the log is closed first.
    bool Rest() const;

    const int m_fd;
    // The same pipe or terminal opened anew without blocking, -1 for other kinds (a socket is
    // written with MSG_DONTWAIT; a file takes writes without a reader).
    const int m_ownFd;
    const bool m_isSocket;
    // Written when the log closes, to end a wait on the descriptor.
    const int m_closing;
    // Null unless the descriptor is a pipe or terminal that could not be opened again.
    const std::shared_ptr<BlockingWrites> m_blocking;
    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::condition_variable m_written;
    std::string m_text;
    uint64_t m_linesQueued = 0;
    uint64_t m_linesWritten = 0;
    uint64_t m_linesDropped = 0;
    bool m_closed = false;
    std::thread m_writer;
};

#endif  // TESTS_PEER_SERVERLOG_H
