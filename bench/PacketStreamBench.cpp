// Parsing speed of the receive path: a stream of mixed frames is filled from
// memory through a connection stand-in and cut into packets, beside a plain
// copy of the same bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Public/Packets/PlayerPackets.h"
#include "Public/Packets/SessionPackets.h"
#include "base/PacketFactoryManager.h"
#include "base/PacketFrame.h"
#include "base/PacketStream.h"
#include "base/Utility.h"

namespace {

// Serves a fixed byte buffer to Recv from a read position and reports every Send as fully written.
// Rewind lets each iteration replay the same bytes.
class MemoryConnection : public IConnection {
public:
    explicit MemoryConnection(const std::vector<char>& bytes) : m_bytes(bytes) {}

    void Rewind() { m_pos = 0; }
    bool IsConnected() override { return true; }
    int Send(char*, unsigned long length) override { return static_cast<int>(length); }
    int Recv(char* buffer, unsigned long size) override
    {
        // Returns at most what remains after m_pos. Once the buffer is used up it returns 0, which
        // ends the parse loop's outer do-while.
        const size_t count = std::min<size_t>(size, m_bytes.size() - m_pos);
        std::memcpy(buffer, m_bytes.data() + m_pos, count);
        m_pos += count;
        return static_cast<int>(count);
    }
    void Close() override {}
    bool Connect(const char*, unsigned short) override { return false; }

private:
    // Holds a reference, so the vector must outlive the connection. In BM_ParseMixedFrames both
    // are locals, with the vector declared first.
    const std::vector<char>& m_bytes;
    size_t m_pos = 0;
};

void Append(OutputPacketStream& stream, const Packet& packet)
{
    WritePacketFrame(stream, packet);
}

// About 1 MiB of the frames a session receives most: small notices, player
// changes, a few player records and base records with a hundred heroes.
std::vector<char> MixedFrames()
{
    OutputPacketStream stream(1 << 21, 1 << 22);
    // Initialised with no connection: frames are only written into memory and read back.
    stream.Init(nullptr);
    SCErrorCode error;
    SCSendBroadcast broadcast;
    broadcast.m_vParams = {"Ayla", "Dragon Sword"};
    SCPlayerInfoChange change;
    change.m_nChangeBits = 0x1 | 0x4000 | 0x2 | 0x20;
    SCSendPlayerInfo player;
    for (int i = 0; i < 20; ++i) {
        player.m_PlayerInfo.m_DailyQuests.m_vItems.push_back(DailyQuestItem());
    }
    SCSendPersonalBaseInfo base;
    for (int serial = 0; serial < 100; ++serial) {
        HeroDynamicData hero;
        hero.m_Guid = HeroGuid(1, serial);
        base.m_BaseInfo.m_mapHeroes[hero.m_Guid] = hero;
        base.m_BaseInfo.m_mapItems[serial] = serial;
    }
    // Each pass appends 60 small frames plus one player and one base record, until at least 1 <<
    // 20 bytes are held. The total can therefore overshoot by up to one pass.
    while (stream.GetLength() < (1 << 20)) {
        for (int i = 0; i < 20; ++i) {
            Append(stream, error);
            Append(stream, broadcast);
            Append(stream, change);
        }
        Append(stream, player);
        Append(stream, base);
    }
    std::vector<char> bytes(stream.GetLength());
    // Reading the full length drains the stream into one contiguous vector, which both benchmarks
    // use.
    stream.Read(bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
}

PacketFactoryManager& Creator()
{
    // A function-local static, so registration happens on the first call only; a GetMaxPacketID of
    // 0 is treated as not yet initialised.
    static PacketFactoryManager manager;
    if (manager.GetMaxPacketID() == 0) {
        manager.Init(150);
        manager.RegisterFactory(new PacketFactory_T<SCErrorCode>(), nullptr);
        manager.RegisterFactory(new PacketFactory_T<SCSendBroadcast>(), nullptr);
        manager.RegisterFactory(new PacketFactory_T<SCPlayerInfoChange>(), nullptr);
        manager.RegisterFactory(new PacketFactory_T<SCSendPlayerInfo>(), nullptr);
        manager.RegisterFactory(new PacketFactory_T<SCSendPersonalBaseInfo>(), nullptr);
    }
    return manager;
}

void BM_ParseMixedFrames(benchmark::State& state)
{
    const std::vector<char> bytes = MixedFrames();
    MemoryConnection connection(bytes);
    // The client's input stream sizes.
    InputPacketStream input(0x80000, 0x400000);
    input.Init(&connection);
    PacketFactoryManager& creator = Creator();
    int64_t frames = 0;
    for (auto _ : state) {
        // Only the connection is rewound, not the input stream. This relies on the previous
        // iteration having consumed every byte, which the GetLength check enforces.
        connection.Rewind();
        int received;
        do {
            // Fill pulls bytes from the connection. The inner loop then extracts whole frames
            // until only a partial one remains (FRAME_NEED_MORE), and any other status aborts the
            // run. The outer loop stops after a Fill that received nothing.
            received = input.Fill();
            PacketFrameResult result;
            while ((result = ReadPacketFrame(input, creator)).status == FRAME_PACKET) {
                creator.DestroyPacket(result.packet);
                ++frames;
            }
            if (result.status != FRAME_NEED_MORE) {
                state.SkipWithError("unexpected frame status");
                return;
            }
        } while (received > 0);
        // After the final empty Fill, leftover bytes are a trailing partial frame that can never
        // complete.
        if (input.GetLength() != 0) {
            state.SkipWithError("a frame was left unparsed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    // kIsRate divides the frame count by the elapsed time, so the counter reads as frames parsed
    // per second.
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParseMixedFrames)->Unit(benchmark::kMillisecond);

// A baseline: copying the same number of bytes. DoNotOptimize and ClobberMemory keep the copy from
// being optimised away.
void BM_MemcpySameBytes(benchmark::State& state)
{
    const std::vector<char> bytes = MixedFrames();
    std::vector<char> copy(bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond);

}  // namespace
