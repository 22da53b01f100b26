// The demo's stand-in over a long session: a client logs in to its game server and asks for its
// friend list over and over, with a packet the server has no answer for between the asks, while
// an HTTP client posts to the log endpoint. The resident memory the process gains over the run
// is reported per megabyte of traffic sent: a stand-in that keeps what it receives gains about
// as much as it was sent, one that keeps nothing stays flat.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "Public/Packets/SessionPackets.h"
#include "Public/Packets/SocialPackets.h"
#include "tests/peer/HttpPeer.h"
#include "tests/peer/PeerFrames.h"
#include "tests/peer/StandIn.h"

namespace {

long long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    long long resident = 0;
    statm >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

int Connect(int port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = testpeer::HttpPeer::loopback(port);
    ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    return socket;
}

void SendAll(int socket, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t count =
            ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) {
            return;
        }
        sent += static_cast<size_t>(count);
    }
}

// Reads what has arrived without waiting, so that the server's replies never back up.
void Drain(int socket)
{
    char buffer[64 * 1024];
    while (::recv(socket, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
    }
}

void PostLog(int port, const std::string& body)
{
    const int socket = Connect(port);
    SendAll(socket, "POST /log HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                        std::to_string(body.size()) + "\r\n\r\n" + body);
    char buffer[4096];
    while (::recv(socket, buffer, sizeof buffer, 0) > 0) {
    }
    ::close(socket);
}

void BM_StandInLongSession(benchmark::State& state)
{
    testpeer::StandIn standIn(0);
    // The test suite's single run only checks that the session still works.
    const int rounds = std::getenv("RAVLIN_BENCH_ONCE") ? 10 : static_cast<int>(state.range(0));
    CSAskLoginGame login;
    login.m_nGuid = standIn.Account().guid;
    login.m_strKey = standIn.Account().loginKey;
    CLAskLogin unanswered;
    unanswered.m_strAccountId = std::string(200, 'a');
    const std::string round =
        testpeer::FrameBytes(CSAskFriendList()) + testpeer::FrameBytes(unanswered);
    std::string batch;
    for (int i = 0; i < 100; ++i) {
        batch += round;
    }
    const std::string logBody(4096, 'l');
    long long sentBytes = 0;
    long long growth = 0;
    for (auto _ : state) {
        const int game = Connect(standIn.GamePort());
        SendAll(game, testpeer::FrameBytes(login));
        const long long before = ResidentBytes();
        for (int i = 0; i < rounds; ++i) {
            SendAll(game, batch);
            Drain(game);
            if (i % 50 == 0) {
                PostLog(standIn.HttpPort(), logBody);
                sentBytes += static_cast<long long>(logBody.size());
            }
            sentBytes += static_cast<long long>(batch.size());
        }
        ::close(game);
        growth += ResidentBytes() - before;
    }
    state.counters["sent_MB"] = benchmark::Counter(static_cast<double>(sentBytes) / (1 << 20));
    state.counters["rss_gain_per_sent_byte"] =
        benchmark::Counter(static_cast<double>(growth) / (static_cast<double>(sentBytes) + 1));
}
BENCHMARK(BM_StandInLongSession)->Arg(1000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
