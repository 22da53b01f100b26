#ifndef TESTS_PEER_HTTPPEER_H
#define TESTS_PEER_HTTPPEER_H

// A small HTTP/1.1 server for tests: it listens on 127.0.0.1 at a port the system picks (or the
// one asked for), answers each connection on a thread of its own through a handler (which must
// therefore be safe to call from several threads), records every request it read unless told
// not to, and stops when it goes away. Every wait is bounded and a request it cannot read is
// answered 400, so a confused or slow client can neither hang a test nor hold up other clients:
// when as many connections as it serves at once are open and another client comes, the one that
// has waited longest for its request is closed to make room.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testpeer {

struct HttpPeerRequest {
    std::string method;
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The value of the first header of that name (case-insensitive), or "<none>".
    std::string header(const std::string& name) const
    {
        for (const auto& [key, value] : headers) {
            if (equalsIgnoringCase(key, name)) {
                return value;
            }
        }
        return "<none>";
    }

    static bool equalsIgnoringCase(const std::string& a, const std::string& b)
    {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    }
};

struct HttpPeerReply {
    int status = 200;
    std::string reason = "OK";
    std::vector<std::string> headers;
    std::string body;
    // Sends the body in chunks, without announcing its length.
    bool chunked = false;
    // The length announced in place of the body's own, when not negative: a server whose
    // answer to HEAD claims a size its package does not have.
    long long announcedLength = -1;
    // Sends the body dripBytes at a time with this pause before each, as a server that
    // trickles its answer, or sends it in bursts, does (until the client goes or the peer
    // stops).
    std::chrono::milliseconds drip{0};
    size_t dripBytes = 1;
    // Bytes of a dripped or paced body (as sent, with any chunks' framing) sent at once before
    // the rest: a fast start.
    size_t fastStartBytes = 0;
    // Sends the rest of the body at this many bytes a second by the wall clock, in place of the
    // drip: every byte due by now at each step, so that a sender whose thread a busy machine
    // held back catches up instead of falling ever further behind.
    long long paceBytesPerSecond = 0;
};

class HttpPeer {
public:
    using Handler = std::function<HttpPeerReply(const HttpPeerRequest&)>;

    // A port that cannot be had (taken, or not ours to bind) leaves the peer not listening,
    // with the reason in error().
    explicit HttpPeer(Handler handler, int port = 0) : m_handler(std::move(handler))
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = loopback(port);
        if (m_listener < 0 ||
            ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listener, 16) != 0) {
            m_error = std::strerror(errno);
            if (m_listener >= 0) {
                ::close(m_listener);
                m_listener = -1;
            }
            return;
        }
        m_port = boundPort(m_listener);
        m_thread = std::thread([this] { serve(); });
    }

    ~HttpPeer()
    {
        m_stop = true;
        if (m_thread.joinable()) {
            m_thread.join();
        }
        if (m_listener >= 0) {
            ::close(m_listener);
        }
    }

    HttpPeer(const HttpPeer&) = delete;
    HttpPeer& operator=(const HttpPeer&) = delete;

    bool listening() const { return m_listener >= 0; }
    const std::string& error() const { return m_error; }
    int port() const { return m_port; }
    std::string url(const std::string& path) const { return urlOn(m_port, path); }
    static std::string urlOn(int port, const std::string& path)
    {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Every request read so far, in arrival order (none once recording is off).
    std::vector<HttpPeerRequest> requests() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

    // A server that runs for long and whose requests nobody reads keeps none.
    void keepRequests(bool keep)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_keepRequests = keep;
        if (!keep) {
            m_requests.clear();
        }
    }

    // How long a connection may take to send its request; the limit of a client's read of the
    // reply too. Connections accepted later get the new limit.
    void setConnectionLimit(std::chrono::milliseconds limit) { m_connectionLimit = limit.count(); }

    static sockaddr_in loopback(int port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    static int boundPort(int socket)
    {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
        return ntohs(address.sin_port);
    }

private:
    static constexpr int kPollMillis = 20;
    static constexpr auto kConnectionLimit = std::chrono::seconds(5);
    // Connections served at once; one more closes the one that has waited longest for its
    // request, or waits in the listener's queue while every one is being answered.
    static constexpr size_t kMaxConnections = 32;
    // The largest body a request may announce.
    static constexpr size_t kMaxBodyBytes = 16u << 20;
    static constexpr size_t kMaxHeadBytes = 64u << 10;

    // What a connection's thread and the serving thread share.
    struct ConnectionState {
        std::atomic<bool> waitingForRequest{true};
        std::atomic<bool> cut{false};
        std::atomic<bool> ended{false};
    };

    // A connection's thread and its state, in the order they were accepted; only the serving
    // thread touches these.
    struct Connection {
        std::thread thread;
        std::shared_ptr<ConnectionState> state;
    };

    void serve()
    {
        std::vector<Connection> connections;
        while (!m_stop) {
            joinEnded(connections);
            const bool room = connections.size() < kMaxConnections || longestIdle(connections);
            pollfd waiting{m_listener, static_cast<short>(room ? POLLIN : 0), 0};
            if (::poll(&waiting, 1, kPollMillis) <= 0 || !(waiting.revents & POLLIN)) {
                continue;
            }
            const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) {
                continue;
            }
            if (connections.size() >= kMaxConnections) {
                if (ConnectionState* idle = longestIdle(connections)) {
                    idle->cut = true;  // its thread closes it within a poll interval
                }
            }
            auto state = std::make_shared<ConnectionState>();
            connections.push_back(Connection{std::thread([this, connection, state] {
                                                 answer(connection, *state);
                                                 ::close(connection);
                                                 state->ended = true;
                                             }),
                                             state});
        }
        for (Connection& connection : connections) {
            connection.thread.join();
        }
    }

    // The connection that has waited longest for its request and is not closing yet; null when
    // every connection is being answered.
    static ConnectionState* longestIdle(const std::vector<Connection>& connections)
    {
        for (const Connection& connection : connections) {
            if (connection.state->waitingForRequest && !connection.state->cut) {
                return connection.state.get();
            }
        }
        return nullptr;
    }

    static void joinEnded(std::vector<Connection>& connections)
    {
        for (auto it = connections.begin(); it != connections.end();) {
            if (it->state->ended) {
                it->thread.join();
                it = connections.erase(it);
            } else {
                ++it;
            }
        }
    }

    // The body length a request announces: none is 0; text that is not a number, or a number
    // beyond the bound, is refused.
    static bool bodyLength(const std::string& header, size_t* length)
    {
        if (header == "<none>") {
            *length = 0;
            return true;
        }
        if (header.empty() || header.size() > 9 ||
            !std::all_of(header.begin(), header.end(),
                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
            return false;
        }
        *length = std::stoul(header);
        return *length <= kMaxBodyBytes;
    }

    void answer(int connection, ConnectionState& state)
    {
        // A client that does not read its reply holds its own thread only for a bounded time.
        const std::chrono::milliseconds limit(m_connectionLimit.load());
        timeval sendLimit{static_cast<time_t>(limit.count() / 1000),
                          static_cast<suseconds_t>(limit.count() % 1000 * 1000)};
        ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &sendLimit, sizeof sendLimit);
        const auto deadline = std::chrono::steady_clock::now() + limit;
        std::string received;
        size_t headerEnd;
        while ((headerEnd = received.find("\r\n\r\n")) == std::string::npos) {
            if (received.size() > kMaxHeadBytes ||
                !receiveMore(connection, state, received, deadline)) {
                return;
            }
        }
        HttpPeerRequest request = parseHead(received.substr(0, headerEnd));
        received.erase(0, headerEnd + 4);
        size_t bodySize = 0;
        if (!bodyLength(request.header("Content-Length"), &bodySize)) {
            HttpPeerReply refused;
            refused.status = 400;
            refused.reason = "Bad Request";
            refused.body = "the Content-Length is not a length this server takes";
            sendAll(connection, format(refused, false));
            return;
        }
        if (request.header("Expect") == "100-continue") {
            sendAll(connection, "HTTP/1.1 100 Continue\r\n\r\n");
        }
        while (received.size() < bodySize) {
            if (!receiveMore(connection, state, received, deadline)) {
                return;
            }
        }
        state.waitingForRequest = false;
        request.body = received.substr(0, bodySize);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_keepRequests) {
                m_requests.push_back(request);
            }
        }
        const HttpPeerReply reply = m_handler(request);
        const bool headOnly = request.method == "HEAD";
        if ((reply.drip.count() == 0 && reply.paceBytesPerSecond == 0) || headOnly) {
            sendAll(connection, format(reply, headOnly));
            return;
        }
        const std::string whole = format(reply, false);
        const size_t dripped = whole.find("\r\n\r\n") + 4 + reply.fastStartBytes;
        if (!sendAll(connection, whole.substr(0, dripped))) {
            return;
        }
        if (reply.paceBytesPerSecond > 0) {
            sendPaced(connection, whole, dripped, reply.paceBytesPerSecond);
            return;
        }
        const size_t piece = std::max<size_t>(1, reply.dripBytes);
        for (size_t at = dripped; at < whole.size() && pauseUnlessStopped(reply.drip);
             at += piece) {
            if (!sendAll(connection, whole.substr(at, piece))) {
                return;
            }
        }
    }

    // Sends the bytes from `from` on as they fall due at that many a second from now, until the
    // client goes or the peer stops.
    void sendPaced(int connection, const std::string& bytes, size_t from,
                   long long bytesPerSecond) const
    {
        const auto begin = std::chrono::steady_clock::now();
        size_t at = from;
        while (at < bytes.size() && pauseUnlessStopped(std::chrono::milliseconds(kPollMillis))) {
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;
            const size_t due = std::min(
                bytes.size(),
                from + static_cast<size_t>(elapsed.count() * static_cast<double>(bytesPerSecond)));
            if (due > at && !sendAll(connection, bytes.substr(at, due - at))) {
                return;
            }
            at = std::max(at, due);
        }
    }

    // False when the peer stops first.
    bool pauseUnlessStopped(std::chrono::milliseconds pause) const
    {
        const auto until = std::chrono::steady_clock::now() + pause;
        while (!m_stop && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
                std::chrono::milliseconds(kPollMillis), until - std::chrono::steady_clock::now()));
        }
        return !m_stop;
    }

    // Waits for more of the request; false when the client went, the deadline passed, the
    // connection was cut to make room or the peer stops.
    bool receiveMore(int connection, const ConnectionState& state, std::string& received,
                     std::chrono::steady_clock::time_point deadline)
    {
        while (!m_stop && !state.cut && std::chrono::steady_clock::now() < deadline) {
            pollfd readable{connection, POLLIN, 0};
            if (::poll(&readable, 1, kPollMillis) <= 0) {
                continue;
            }
            char buffer[4096];
            ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
            if (count <= 0) {
                return false;
            }
            received.append(buffer, static_cast<size_t>(count));
            return true;
        }
        return false;
    }

    static HttpPeerRequest parseHead(const std::string& head)
    {
        HttpPeerRequest request;
        size_t lineEnd = head.find("\r\n");
        const std::string requestLine = head.substr(0, lineEnd);
        const size_t firstSpace = requestLine.find(' ');
        const size_t secondSpace = requestLine.find(' ', firstSpace + 1);
        request.method = requestLine.substr(0, firstSpace);
        request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
        while (lineEnd != std::string::npos) {
            const size_t start = lineEnd + 2;
            lineEnd = head.find("\r\n", start);
            const std::string line = head.substr(start, lineEnd - start);
            const size_t colon = line.find(':');
            if (colon != std::string::npos) {
                const size_t valueStart = line.find_first_not_of(' ', colon + 1);
                request.headers.emplace_back(line.substr(0, colon), valueStart == std::string::npos
                                                                        ? ""
                                                                        : line.substr(valueStart));
            }
        }
        return request;
    }

    // A reply to HEAD announces the body's length but carries none.
    static std::string format(const HttpPeerReply& reply, bool headOnly)
    {
        std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
        for (const std::string& line : reply.headers) {
            text += line + "\r\n";
        }
        text += "Connection: close\r\n";
        if (!reply.chunked) {
            const std::string length = reply.announcedLength >= 0
                                           ? std::to_string(reply.announcedLength)
                                           : std::to_string(reply.body.size());
            return text + "Content-Length: " + length + "\r\n\r\n" +
                   (headOnly ? std::string() : reply.body);
        }
        text += "Transfer-Encoding: chunked\r\n\r\n";
        const size_t kChunk = 1000;
        for (size_t at = 0; at < reply.body.size(); at += kChunk) {
            const std::string piece = reply.body.substr(at, kChunk);
            char size[32];
            std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
            text += size + piece + "\r\n";
        }
        return text + "0\r\n\r\n";
    }

    // False when the client went before it had them all.
    static bool sendAll(int connection, const std::string& bytes)
    {
        size_t sent = 0;
        while (sent < bytes.size()) {
            ssize_t count =
                ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (count <= 0) {
                return false;
            }
            sent += static_cast<size_t>(count);
        }
        return true;
    }

    Handler m_handler;
    int m_listener = -1;
    int m_port = 0;
    std::string m_error;
    std::atomic<bool> m_stop{false};
    std::atomic<long long> m_connectionLimit{
        std::chrono::duration_cast<std::chrono::milliseconds>(kConnectionLimit).count()};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<HttpPeerRequest> m_requests;
    bool m_keepRequests = true;
};

// A loopback port bound for the object's life but not listening: connecting to it is refused.
class RefusingPort {
public:
    RefusingPort()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = HttpPeer::loopback(0);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        m_port = HttpPeer::boundPort(m_socket);
    }
    ~RefusingPort() { Release(); }

    // Lets the port go, so that a server may take it; connects are refused until one does.
    void Release()
    {
        if (m_socket >= 0) {
            ::close(m_socket);
            m_socket = -1;
        }
    }

    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    int port() const { return m_port; }
    std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    int m_socket = -1;
    int m_port = 0;
};

// A loopback port that never answers a connect: its listener's queue is kept
// full and nothing accepts, so further handshakes are dropped unanswered.
class SilentPort {
public:
    SilentPort()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = HttpPeer::loopback(0);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 0);
        m_port = HttpPeer::boundPort(m_listener);
        sockaddr_in target = HttpPeer::loopback(m_port);
        m_filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ::connect(m_filler, reinterpret_cast<sockaddr*>(&target), sizeof target);
    }
    ~SilentPort()
    {
        ::close(m_filler);
        ::close(m_listener);
    }

    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    int port() const { return m_port; }

private:
    int m_listener = -1;
    int m_filler = -1;
    int m_port = 0;
};

}  // namespace testpeer

#endif  // TESTS_PEER_HTTPPEER_H
