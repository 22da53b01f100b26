// The table of packets the client receives: every server class by its id and nothing else, and
// what a server's frame of any other id comes to.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Classes/network/NetWorkManager.h"
#include "Public/Packets/SessionPackets.h"
#include "base/PacketFactoryManager.h"
#include "tests/peer/MemoryConnection.h"
#include "tests/peer/PeerFrames.h"

namespace {

// The ids of every class a login or game server sends, as the protocol lists them.
const std::set<int> kServerPacketIds = {4,   6,   8,   12,  13,  16,  17,  18,  19,  20,  24,  27,
                                        29,  33,  35,  37,  38,  39,  41,  42,  43,  44,  46,  51,
                                        52,  56,  58,  70,  72,  73,  74,  75,  77,  79,  81,  84,
                                        86,  88,  90,  92,  94,  96,  98,  100, 105, 109, 112, 114,
                                        116, 118, 120, 122, 123, 126, 131, 132, 133, 142, 143, 145};

// Scans every value an unsigned short can hold (0 to 0xFFFF, 65536 ids). An id in kServerPacketIds
// must yield a packet that reports that same id. Any other id, including the client's own request
// ids, must yield null.
TEST(PacketTableTest, EveryServerPacketIdMakesItsPacketAndNoOtherIdMakesOne)
{
    PacketFactoryManager table;
    // Registers into a fresh local table, so the result depends only on what RegisterAllPacket
    // adds and on no earlier registration.
    NetWorkManager::RegisterAllPacket(table);
    ::testing::internal::CaptureStdout();
    // The bound is 0x10000 rather than the largest listed id, so a class registered under any
    // stray id in the upper range also fails.
    for (int id = 0; id < 0x10000; ++id) {
        Packet* packet = table.CreatePacket(static_cast<unsigned short>(id));
        if (kServerPacketIds.count(id) != 0) {
            EXPECT_NE(packet, nullptr) << "id " << id;
            if (packet != nullptr) {
                // Catches a class registered under another class's id: the factory would hand out
                // an object whose own id differs from the requested one.
                EXPECT_EQ(packet->GetPacketID(), id);
            }
        } else {
            EXPECT_EQ(packet, nullptr) << "id " << id;
        }
        // Every created packet goes back to the table that made it; for an unregistered id the
        // pointer passed here is null.
        table.DestroyPacket(packet);
    }
    ::testing::internal::GetCapturedStdout();
}

// Records the id of each packet delivered to it and returns MSG_RETURN_OK; it never sends and
// ignores closing.
class RecordingHandler : public IMsgHandler {
public:
    MSG_HANDLER_RETURN OnMsg(Packet* packet) override
    {
        ids.push_back(packet->GetPacketID());
        return MSG_RETURN_OK;
    }
    bool SendMsg(Packet*) override { return false; }
    void onClose() override {}

    std::vector<int> ids;
};

// Two frames whose ids have no class are followed by a real SCErrorCode frame. Only SCErrorCode
// reaches the handler, and each skipped id is printed. Because each skipped frame carries an
// 8-byte body, the reader has to step over that body, or the third frame would be read from the
// wrong offset.
TEST(PacketTableTest, AServersHeartBeatOrClientRequestIsSkippedAndTheNextFrameRead)
{
    PacketFactoryManager table;
    NetWorkManager::RegisterAllPacket(table);
    RecordingHandler handler;
    testpeer::MemoryConnection connection(&table);
    connection.SetMsgHanler(&handler);
    const std::string bytes = testpeer::RawFrame(0, std::string(8, '\0')) +
                              testpeer::RawFrame(11, std::string(8, '\x01')) +
                              testpeer::FrameBytes(SCErrorCode());
    connection.Serve(bytes.data(), bytes.size());

    ::testing::internal::CaptureStdout();
    // Output is captured around both steps, since the test checks only that the unknown ids are
    // printed, not which step prints them.
    connection.ProcessInput();
    connection.ProcessNetMsg();
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(handler.ids, (std::vector<int>{SCErrorCode::PACKET_ID}));
    EXPECT_NE(output.find("unkown msgid:0"), std::string::npos) << output;
    EXPECT_NE(output.find("unkown msgid:11"), std::string::npos) << output;
    // Skipping an unknown frame leaves the connection open.
    EXPECT_TRUE(connection.IsConnected());
}

}  // namespace
