#ifndef TESTS_PEER_MEMORYCONNECTION_H
#define TESTS_PEER_MEMORYCONNECTION_H

// The game's connection without a socket: it receives bytes from memory, in
// receives of at most a chosen size, and keeps what it sends. The parser, the
// dispatch and the output path are the real connection's; for tests, fuzzing
// and benchmarks of them.

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "base/ClientTcpConnection.h"

namespace testpeer {

class MemoryConnection : public ClientTcpConnection {
public:
    // The client's stream sizes unless told otherwise.
    explicit MemoryConnection(IPacketCreator* creator, int inputSize = 0x80000,
                              int outputSize = 0x10000)
        : ClientTcpConnection(-1, inputSize, outputSize, creator)
    {
        SetConnected(true);
    }

    // The bytes to receive from now on; they must outlive the receiving.
    void Serve(const char* data, size_t size, size_t maxPerReceive = INT_MAX)
    {
        m_data = data;
        m_size = size;
        m_pos = 0;
        m_maxPerReceive = std::max<size_t>(maxPerReceive, 1);
    }
    bool Exhausted() const { return m_pos == m_size; }
    // Connected again after a close, as a reconnect would leave it.
    void Reopen() { SetConnected(true); }

    int Recv(char* buffer, unsigned long size) override
    {
        if (!IsConnected()) {
            return 0;
        }
        const size_t count = std::min<size_t>({size, m_size - m_pos, m_maxPerReceive});
        if (count > 0) {
            std::memcpy(buffer, m_data + m_pos, count);
        }
        m_pos += count;
        return static_cast<int>(count);
    }

    int Send(char* data, unsigned long length) override
    {
        sent.append(data, length);
        return static_cast<int>(length);
    }

    std::string sent;

private:
    const char* m_data = nullptr;
    size_t m_size = 0;
    size_t m_pos = 0;
    size_t m_maxPerReceive = INT_MAX;
};

}  // namespace testpeer

#endif  // TESTS_PEER_MEMORYCONNECTION_H
