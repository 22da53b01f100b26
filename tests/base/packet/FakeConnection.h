/*
 * A socketless IConnection for stream tests. Recv hands out the test's queued incoming bytes from
 * readPos onward, and Send appends to sent; each is limited per call by its cap and counted by its
 * call counter. Close also empties every PacketStream the test has listed in streams. PatternBytes
 * and ReadAll build and drain byte strings for comparisons.
 */
#pragma once

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "base/PacketStream.h"

// A connection without a socket: Recv serves bytes queued by the test, Send
// records what the stream sends; both can be capped per call.
class FakeConnection : public IConnection {
public:
    bool IsConnected() override { return !closed; }

    int Send(char* data, unsigned long length) override
    {
        ++sendCalls;
        if (closed || wouldBlock) {
            return -1;
        }
        const int count = static_cast<int>(std::min<unsigned long>(length, maxSendPerCall));
        sent.append(data, count);
        // overReport lets a test make Send claim more bytes than it took.
        return count + overReport;
    }

    int Recv(char* buffer, unsigned long size) override
    {
        ++recvCalls;
        if (closed) {
            // Returns 0 both when closed and when the queue is used up.
            return 0;
        }
        const size_t left = incoming.size() - readPos;
        const size_t count = std::min<size_t>({size, left, maxRecvPerCall});
        std::copy_n(incoming.data() + readPos, count, buffer);
        readPos += count;
        return static_cast<int>(count);
    }

    // Like the real connection, closing empties the streams bound to it.
    void Close() override
    {
        closed = true;
        for (PacketStream* stream : streams) {
            stream->Cleanup();
        }
    }

    bool Connect(const char*, unsigned short) override { return false; }

    std::string incoming;
    size_t readPos = 0;
    size_t maxRecvPerCall = INT_MAX;
    int recvCalls = 0;

    std::string sent;
    unsigned long maxSendPerCall = INT_MAX;
    int overReport = 0;
    bool wouldBlock = false;
    int sendCalls = 0;

    bool closed = false;
    std::vector<PacketStream*> streams;
};

inline std::string PatternBytes(size_t count)
{
    std::string bytes(count, '\0');
    for (size_t i = 0; i < count; ++i) {
        // The bytes depend on position, so a dropped, doubled or reordered byte changes the
        // result.
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    }
    return bytes;
}

inline std::string ReadAll(PacketStream& stream)
{
    std::string bytes(stream.GetLength(), '\0');
    if (!bytes.empty()) {
        // Drains the stream; an empty stream is not read at all.
        stream.Read(&bytes[0], static_cast<int>(bytes.size()));
    }
    return bytes;
}
