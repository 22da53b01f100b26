#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <string>

#include "tests/peer/HttpPeer.h"
#include "tests/support/HangDeadline.h"

namespace enginetest {

// A blocking client socket on 127.0.0.1 whose sends and reads give up at the hang deadline.
class RawClient {
public:
    explicit RawClient(int port) : m_socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        timeval limit{static_cast<time_t>(kHangDeadline.count()), 0};
        ::setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        ::setsockopt(m_socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        sockaddr_in address = testpeer::HttpPeer::loopback(port);
        m_connected =
            ::connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { ::close(m_socket); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return m_connected; }
    int Socket() const { return m_socket; }

    // Sends all the bytes; false when the connection or the deadline fails first.
    bool Send(const std::string& bytes) const
    {
        for (size_t sent = 0; m_connected && sent < bytes.size();) {
            const ssize_t count =
                ::send(m_socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (count <= 0) {
                return false;
            }
            sent += static_cast<size_t>(count);
        }
        return m_connected;
    }

    // Appends what comes next; false when the server closed or the deadline passed.
    bool Receive(std::string& received) const
    {
        char buffer[4096];
        const ssize_t count = ::recv(m_socket, buffer, sizeof buffer, 0);
        if (count <= 0) {
            return false;
        }
        received.append(buffer, static_cast<size_t>(count));
        return true;
    }

    // Everything until the server closes (or the hang deadline).
    std::string ReadToClose() const
    {
        std::string received;
        while (Receive(received)) {
        }
        return received;
    }

private:
    int m_socket;
    bool m_connected = false;
};

// A GET request for the path as a client sends it to the stand-in's HTTP server.
inline std::string HttpGet(const std::string& path)
{
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

// The first line of a reply ("HTTP/1.1 200 OK").
inline std::string StatusLine(const std::string& reply)
{
    return reply.substr(0, reply.find("\r\n"));
}

}  // namespace enginetest
