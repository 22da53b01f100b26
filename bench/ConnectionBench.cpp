// The connection's receive path from memory: bytes filled into its input
// stream, cut into frames, the packets queued and handed to a handler one by
// one, beside a plain copy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "Public/Packets/PlayerPackets.h"
#include "Public/Packets/SessionPackets.h"
#include "base/PacketFactoryManager.h"
#include "base/PacketFrame.h"
#include "base/PacketStream.h"
#include "tests/peer/MemoryConnection.h"

namespace {

// Counts every packet the connection hands over; it never sends anything back.
class CountingHandler : public IMsgHandler {
public:
    MSG_HANDLER_RETURN OnMsg(Packet*) override
    {
        ++handled;
        return MSG_RETURN_OK;
    }
    bool SendMsg(Packet*) override { return false; }
    void onClose() override {}

    int64_t handled = 0;
};

// Built on the first call only: the maximum packet id stays 0 until Init. The factories must cover
// all four packet types SessionFrames writes.
PacketFactoryManager& Creator()
{
    static PacketFactoryManager manager;
    if (manager.GetMaxPacketID() == 0) {
        manager.Init(150);
        manager.RegisterFactory(new PacketFactory_T<SCErrorCode>(), nullptr);
        manager.RegisterFactory(new PacketFactory_T<SCOperationResponse>(), nullptr);
        manager.RegisterFactory(new PacketFactory_T<SCSendBroadcast>(), nullptr);
        manager.RegisterFactory(new PacketFactory_T<SCSendPlayerInfo>(), nullptr);
    }
    return manager;
}

// About 1 MiB of what a session in play receives: many short replies and
// notices, now and then a whole player record.
std::string SessionFrames(int64_t& frameCount)
{
    OutputPacketStream stream(1 << 21, 1 << 22);
    stream.Init(nullptr);
    SCErrorCode error;
    SCOperationResponse response;
    SCSendBroadcast broadcast;
    broadcast.m_vParams = {"Ayla", "Dragon Sword"};
    SCSendPlayerInfo player;
    frameCount = 0;
    // Each round writes 30 * 3 + 1 = 91 frames. The loop stops once 1 << 20 bytes are reached, so
    // the last round may pass that size.
    while (stream.GetLength() < (1 << 20)) {
        for (int i = 0; i < 30; ++i) {
            WritePacketFrame(stream, error);
            WritePacketFrame(stream, response);
            WritePacketFrame(stream, broadcast);
        }
        WritePacketFrame(stream, player);
        frameCount += 91;
    }
    std::string bytes(stream.GetLength(), '\0');
    stream.Read(&bytes[0], static_cast<int>(bytes.size()));
    return bytes;
}

void BM_ConnectionParseAndDispatch(benchmark::State& state)
{
    int64_t framesPerPass = 0;
    const std::string bytes = SessionFrames(framesPerPass);
    CountingHandler handler;
    // The client's stream sizes.
    testpeer::MemoryConnection connection(&Creator(), 0x80000, 0x10000);
    connection.SetMsgHanler(&handler);
    for (auto _ : state) {
        // The same bytes are served every iteration. The loop keeps going while bytes remain or
        // packets are still queued, since parsing the last bytes can queue packets after the input
        // is exhausted.
        connection.Serve(bytes.data(), bytes.size());
        while (!connection.Exhausted() || connection.GetQueuedPacketCount() > 0) {
            connection.ProcessInput();
            connection.ProcessNetMsg();
        }
    }
    // The total handled must equal 91 times the rounds, times the iterations; a lost or extra
    // frame marks the run as an error.
    if (handler.handled != framesPerPass * static_cast<int64_t>(state.iterations())) {
        state.SkipWithError("a frame was not handed over");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    // kIsRate turns the handled total into frames per second.
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(handler.handled), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ConnectionParseAndDispatch)->Unit(benchmark::kMillisecond);

// The baseline moves the same byte count with no parsing. DoNotOptimize and ClobberMemory keep the
// copy from being dropped.
void BM_ConnectionMemcpySameBytes(benchmark::State& state)
{
    int64_t framesPerPass = 0;
    const std::string bytes = SessionFrames(framesPerPass);
    std::vector<char> copy(bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ConnectionMemcpySameBytes)->Unit(benchmark::kMillisecond);

}  // namespace
