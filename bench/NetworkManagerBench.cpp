// The network manager's step on a connected socket where nothing happens: what every frame of
// a quiet session costs (one wait on the socket, no packets, nothing to send).
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Classes/network/NetWorkManager.h"
#include "base/ClientTcpConnection.h"
#include "engine/CCScheduler.h"

namespace {

// A server on 127.0.0.1 that takes one connection and then says nothing.
class QuietServer {
public:
    // Binding to loopback with port 0 lets the kernel pick a free port, which getsockname reads
    // back. If bind, listen or getsockname fails, m_port stays 0.
    QuietServer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(m_listener, 1) == 0 &&
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            m_port = ntohs(address.sin_port);
        }
    }
    ~QuietServer()
    {
        if (m_client >= 0) {
            ::close(m_client);
        }
        ::close(m_listener);
    }

    int port() const { return m_port; }
    // Blocks until a client connection is queued. The accepted socket stays open, and silent,
    // until the destructor closes it.
    bool Accept()
    {
        m_client = ::accept(m_listener, nullptr, nullptr);
        return m_client >= 0;
    }

private:
    int m_listener = -1;
    int m_client = -1;
    int m_port = 0;
};

void BM_NetWorkManagerIdleUpdate(benchmark::State& state)
{
    QuietServer server;
    // The scheduler lives on the heap and is released only after the manager's block ends, so the
    // manager is destroyed while the scheduler it was given still exists.
    auto* scheduler = new engine::CCScheduler();
    {
        NetWorkManager manager;
        manager.Instance(new ClientTcpConnection(-1, NetWorkManager::INPUT_STREAM_SIZE,
                                                 NetWorkManager::OUTPUT_STREAM_SIZE),
                         scheduler);
        if (!manager.Connect("127.0.0.1", server.port()) || !server.Accept()) {
            state.SkipWithError("no connection to the quiet server");
        } else {
            for (auto _ : state) {
                manager.Update(1.0f / 60);
            }
            // Checked after timing, so a connection that dropped during the idle updates marks the
            // run as an error instead of reporting the cost of a closed socket.
            if (!manager.IsConnected()) {
                state.SkipWithError("the connection closed while idle");
            }
        }
    }
    scheduler->release();
}
BENCHMARK(BM_NetWorkManagerIdleUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
