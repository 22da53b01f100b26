/*
 * Makes a loopback listener that never accepts and whose queue of waiting connections is full, so
 * that a client's connect to its port goes unanswered. The constructor binds to a port the system
 * picks, listens with a queue of no length and fills that queue with non-blocking connects. It
 * holds these open and never accepts them. The first connect that does not complete in time shows
 * the queue is full. The destructor closes the fillers and the listener.
 */
#include "tests/peer/SilentServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace testpeer {

namespace {

const int kMaxFillers = 8;
// How long a filler may take to be taken into the queue.
const int kFillMillis = 200;

int ConnectNonBlocking(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    // EINPROGRESS is the usual answer of a non-blocking connect; Connected learns how it ended.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 &&
        errno != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool Connected(int fd)
{
    pollfd waiting{fd, POLLOUT, 0};
    // A connect still pending after kFillMillis counts as unanswered; otherwise its outcome is
    // read from SO_ERROR.
    if (::poll(&waiting, 1, kFillMillis) <= 0) {
        return false;
    }
    int error = 0;
    socklen_t length = sizeof error;
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

}  // namespace

SilentServer::SilentServer()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0) {
        return;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // A queue of no waiting connections holds one; the connects after it go unanswered.
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 0) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return;
    }
    m_port = ntohs(address.sin_port);
    // Any earlier failure returns before this line, leaving m_ready false.
    m_ready = FillQueue();
}

SilentServer::~SilentServer()
{
    for (int fd : m_fillers) {
        ::close(fd);
    }
    if (m_listener >= 0) {
        ::close(m_listener);
    }
}

bool SilentServer::FillQueue()
{
    for (int i = 0; i < kMaxFillers; ++i) {
        const int fd = ConnectNonBlocking(m_port);
        if (fd < 0) {
            return false;
        }
        if (!Connected(fd)) {
            ::close(fd);
            // This probe found the queue full, so only the probe is closed and the earlier fillers
            // stay held.
            return true;
        }
        m_fillers.push_back(fd);
    }
    // All kMaxFillers connects were taken, so the queue was never seen full.
    return false;
}

}  // namespace testpeer
