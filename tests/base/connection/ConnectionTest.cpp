// The connection over a real loopback socket, against the scripted server.
#include <gtest/gtest.h>

#include <string>

#include "Public/Packets/PlayerPackets.h"
#include "base/PacketStream.h"
#include "tests/base/connection/ClientSide.h"
#include "tests/peer/HttpPeer.h"
#include "tests/peer/PeerFrames.h"
#include "tests/peer/ScriptedServer.h"
#include "tests/support/LogCapture.h"

using testpeer::Int32Bytes;
using testpeer::RawFrame;
using testpeer::RawHeader;
using testpeer::ScriptedServer;

namespace {

// Builds the complete frame, header and body, of an SCErrorCode carrying code; tests recognise
// dispatched frames by these codes.
std::string ErrorFrame(int32_t code)
{
    SCErrorCode error;
    error.m_nErrorCode = code;
    return testpeer::FrameBytes(error);
}

// A packet of any body size, whose Write may append more than it claims.
class BulkPacket : public Packet {
public:
    static const PacketID_t PACKET_ID = 149;
    // m_body holds size bytes of 'b', and m_extra counts the unclaimed bytes that Write adds.
    explicit BulkPacket(int size, int extra = 0) : m_body(size, 'b'), m_extra(extra) {}
    PacketID_t GetPacketID() const override { return PACKET_ID; }
    // Only the body is claimed; the extra bytes are left out, which is how a size mismatch is
    // made.
    int GetPacketSize() const override { return static_cast<int>(m_body.size()); }
    // The packet is only ever sent, so reading it is not supported.
    bool Read(InputPacketStream&) override { return false; }
    void Write(OutputPacketStream& stream) const override
    {
        stream.WriteBytes(m_body.data(), static_cast<int>(m_body.size()));
        // With extra 4, four 'x' bytes follow the body, so BulkPacket(8, 4) writes 12 bytes while
        // claiming 8.
        stream.WriteBytes(std::string(m_extra, 'x').data(), m_extra);
    }

private:
    std::string m_body;
    int m_extra;
};

class ConnectionTest : public ::testing::Test {
protected:
    // creator is declared before connection, so creator.get() is valid when connection is built,
    // and the handler is set before SetUp connects.
    ConnectionTest()
        : creator(MakeServerPacketCreator()), connection(-1, 0x80000, 0x10000, creator.get())
    {
        connection.SetMsgHanler(&handler);
    }

    void SetUp() override
    {
        connection.Connect("127.0.0.1", static_cast<unsigned short>(server.port()));
        // Both sides must be ready before any test runs: the client's connect is done, and the
        // server has accepted it.
        ASSERT_EQ(FinishConnect(connection), CNetConnection::CONNECT_DONE);
        ASSERT_TRUE(server.WaitForClient(kWait));
    }

    // The server sends the bytes in one piece and the client takes them in;
    // returns what the first receiving update took.
    int ReceiveAtOnce(const std::string& bytes)
    {
        server.SendBytes(bytes);
        // Waiting until the server has written everything lets the bytes arrive together.
        EXPECT_TRUE(server.WaitSent(kWait));
        int first = 0;
        int received = 0;
        ReceiveUntil(connection, [&] {
            const int now = connection.ProcessInput();
            // first keeps the first nonzero amount taken, so a caller can tell whether a single
            // update took everything.
            first = first == 0 ? now : first;
            received += now;
            // The loop also stops on disconnect, since a closed connection takes nothing more.
            return received >= static_cast<int>(bytes.size()) || !connection.IsConnected();
        });
        return first;
    }

    bool DispatchUntilCodes(size_t count)
    {
        // Unlike ReceiveAtOnce, this runs the full pump of input, dispatch and output.
        return PumpUntil(connection, [&] { return handler.codes.size() >= count; });
    }

    ScriptedServer server{"game"};
    std::unique_ptr<PacketFactoryManager> creator;
    RecordingHandler handler;
    ClientTcpConnection connection;
};

TEST_F(ConnectionTest, TwoFramesInOneReceiveAreQueuedInOrder)
{
    // Two 20-byte frames, each a 12-byte header and an 8-byte body, arrive in one 40-byte read.
    const std::string bytes = ErrorFrame(11) + ErrorFrame(22);
    EXPECT_EQ(ReceiveAtOnce(bytes), static_cast<int>(bytes.size()));
    // Both frames are parsed and queued during input, before anything is dispatched.
    EXPECT_EQ(connection.GetQueuedPacketCount(), 2u);
    // ProcessNetMsg returns how many packets it dispatched, and they come out in arrival order.
    EXPECT_EQ(connection.ProcessNetMsg(), 2);
    EXPECT_EQ(handler.codes, (std::vector<int32_t>{11, 22}));
}

TEST_F(ConnectionTest, FrameSplitAcrossReceivesIsParsedOnTheSecond)
{
    const std::string frame = ErrorFrame(33);
    // The 20-byte frame is split 5, 10 and 5: a partial header, then the rest of the 12-byte
    // header with 3 body bytes, then the last 5 body bytes.
    const std::string pieces[] = {frame.substr(0, 5), frame.substr(5, 10), frame.substr(15)};
    for (const std::string& piece : pieces) {
        // This is checked before every piece, so nothing may be queued until the final piece has
        // arrived.
        EXPECT_EQ(connection.GetQueuedPacketCount(), 0u);
        EXPECT_EQ(ReceiveAtOnce(piece), static_cast<int>(piece.size()));
    }
    EXPECT_EQ(connection.GetQueuedPacketCount(), 1u);
    connection.ProcessNetMsg();
    EXPECT_EQ(handler.codes, (std::vector<int32_t>{33}));
}

TEST_F(ConnectionTest, LargestBodyIsAwaitedAndSkippedWhole)
{
    const uint32_t largest = PacketHeader::MAX_BODY_LENGTH;
    // Id 1 has no class: the frame is skipped once its whole body is here.
    ReceiveAtOnce(RawHeader(1, largest));
    EXPECT_TRUE(connection.IsConnected());
    // The skipped body and the next frame arrive in one piece, so the skip must end exactly at the
    // body's length.
    ReceiveAtOnce(std::string(largest, '\x5A') + ErrorFrame(44));
    EXPECT_TRUE(connection.IsConnected());
    ASSERT_TRUE(DispatchUntilCodes(1));
    EXPECT_EQ(handler.codes, (std::vector<int32_t>{44}));
    EXPECT_EQ(handler.closes, 0);
}

TEST_F(ConnectionTest, BodyAboveTheLimitClosesAndTellsTheHandler)
{
    LogCapture log;
    // A valid frame is followed by a header whose length is one past the limit.
    ReceiveAtOnce(ErrorFrame(55) +
                  RawHeader(SCErrorCode::PACKET_ID, PacketHeader::MAX_BODY_LENGTH + 1));
    EXPECT_FALSE(connection.IsConnected());
    EXPECT_EQ(connection.GetSocket(), -1);
    EXPECT_EQ(handler.closes, 1);
    // 262145 is MAX_BODY_LENGTH + 1, and 72 is the id logged for SCErrorCode::PACKET_ID.
    EXPECT_TRUE(log.Contains("header.uiLength=262145, packet size is too big, id=72"))
        << log.lines().size();
    // The frame before it went with the connection.
    EXPECT_EQ(connection.ProcessNetMsg(), 0);
    // The close also empties the input stream.
    EXPECT_EQ(connection.GetInputStream().GetLength(), 0);
}

struct SkippedFrameCase {
    // name labels the row in SCOPED_TRACE, and frame holds the raw bytes sent ahead of a valid
    // frame.
    const char* name;
    std::string frame;
};

// Each frame is dropped alone: the frame behind it is still found at its boundary.
TEST_F(ConnectionTest, UnusableFramesAreSkippedAndTheStreamStaysInStep)
{
    // SCErrorCode's body is two int32 values (8 bytes), so the longer and shorter rows are off by
    // 4. Id 150 is outside the table sized 150 by Init, and the broadcast row claims a 100-byte
    // string with only 2 bytes present.
    const SkippedFrameCase cases[] = {
        {"id without a class", RawFrame(1, "abcd")},
        {"id of a client class", RawFrame(CSAskPlayerInfo::PACKET_ID, Int32Bytes(5))},
        {"id past the table", RawFrame(150, Int32Bytes(5))},
        {"heart beat from the server", RawFrame(0, Int32Bytes(0) + Int32Bytes(0))},
        {"body 4 bytes longer",
         RawFrame(SCErrorCode::PACKET_ID, Int32Bytes(7) + Int32Bytes(8) + Int32Bytes(9))},
        {"body 4 bytes shorter", RawFrame(SCErrorCode::PACKET_ID, Int32Bytes(7))},
        {"empty body", RawFrame(SCErrorCode::PACKET_ID, "")},
        {"string longer than its body",
         RawFrame(SCSendBroadcast::PACKET_ID,
                  Int32Bytes(1) + Int32Bytes(1) + Int32Bytes(100) + "ab")},
    };
    // The counter starts at 100 and is pre-incremented, so the rows expect 101 through 108; a
    // frame left over from an earlier row would show the wrong code.
    int32_t code = 100;
    for (const SkippedFrameCase& row : cases) {
        SCOPED_TRACE(row.name);
        handler.codes.clear();
        handler.ids.clear();
        ReceiveAtOnce(row.frame + ErrorFrame(++code));
        ASSERT_TRUE(DispatchUntilCodes(1));
        // Only the error id is seen: the unusable frame never reached the handler.
        EXPECT_EQ(handler.ids, (std::vector<PacketID_t>{SCErrorCode::PACKET_ID}));
        EXPECT_EQ(handler.codes, (std::vector<int32_t>{code}));
        EXPECT_TRUE(connection.IsConnected());
        // An empty input stream shows the skipped frame took exactly its own length.
        EXPECT_EQ(connection.GetInputStream().GetLength(), 0);
    }
}

TEST_F(ConnectionTest, BreakLeavesTheRestQueuedForTheNextUpdate)
{
    handler.react = [](Packet*) { return MSG_RETURN_BREAK; };
    ReceiveAtOnce(ErrorFrame(1) + ErrorFrame(2) + ErrorFrame(3));
    // MSG_RETURN_BREAK stops dispatch after the first packet, so the count is 1.
    EXPECT_EQ(connection.ProcessNetMsg(), 1);
    EXPECT_EQ(connection.GetQueuedPacketCount(), 2u);
    handler.react = nullptr;
    // Once react is cleared, the next update dispatches the two packets that were left, in order.
    EXPECT_EQ(connection.ProcessNetMsg(), 2);
    EXPECT_EQ(handler.codes, (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(ConnectionTest, KeptPacketOutlivesTheDispatch)
{
    std::unique_ptr<Packet> kept;
    handler.react = [&](Packet* packet) {
        // kept takes ownership of the packet; after MSG_RETURN_KEEP the connection must not free
        // it, or the test ends with a double delete.
        kept.reset(packet);
        return MSG_RETURN_KEEP;
    };
    ReceiveAtOnce(ErrorFrame(77));
    EXPECT_EQ(connection.ProcessNetMsg(), 1);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(static_cast<SCErrorCode&>(*kept).m_nErrorCode, 77);
}

TEST_F(ConnectionTest, FailedHandlerDropsOnlyItsPacket)
{
    handler.react = [](Packet* packet) {
        return static_cast<SCErrorCode*>(packet)->m_nErrorCode == 1 ? MSG_RETURN_FAILED
                                                                    : MSG_RETURN_OK;
    };
    ReceiveAtOnce(ErrorFrame(1) + ErrorFrame(2));
    // The failed packet still counts as dispatched and is dropped; the one after it is still
    // handled.
    EXPECT_EQ(connection.ProcessNetMsg(), 2);
    EXPECT_EQ(handler.codes, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(connection.IsConnected());
}

TEST_F(ConnectionTest, CloseInsideAHandlerDiscardsThePacketsBehindIt)
{
    handler.react = [&](Packet*) {
        connection.Close();
        return MSG_RETURN_OK;
    };
    ReceiveAtOnce(ErrorFrame(1) + ErrorFrame(2) + ErrorFrame(3));
    // Closing clears the queue, so only the packet being handled was dispatched.
    EXPECT_EQ(connection.ProcessNetMsg(), 1);
    EXPECT_EQ(handler.codes, (std::vector<int32_t>{1}));
    EXPECT_EQ(connection.GetQueuedPacketCount(), 0u);
    EXPECT_FALSE(connection.IsConnected());
    EXPECT_EQ(handler.closes, 1);
    // The server sees the client's close on its side.
    EXPECT_TRUE(server.WaitForCloses(1, kWait));
}

TEST_F(ConnectionTest, PeerCloseIsReportedAfterTheFramesBeforeIt)
{
    LogCapture log;
    server.SendBytes(ErrorFrame(9));
    // The server sends the frame and then closes, before the client reads anything.
    server.CloseClient();
    EXPECT_TRUE(PumpUntil(connection, [&] { return !connection.IsConnected(); }));
    EXPECT_EQ(handler.codes, (std::vector<int32_t>{9}));
    EXPECT_EQ(handler.closes, 1);
    // The peer's close is read as receive returning 0.
    EXPECT_TRUE(log.Contains("NetConnetion was Closed! Info: Recv return 0, ErrorCode=0"));
    // Nothing is sent once the connection is closed.
    EXPECT_EQ(connection.ProcessOutput(), 0);
}

TEST_F(ConnectionTest, SentPacketsReachTheServerInOrder)
{
    CSAskPlayerInfo ask;
    // The index is carried in the header's usIndex field.
    ask.SetPacketIndex(3);
    HeartBeatMsg beat;
    ASSERT_TRUE(connection.SendMsg(&ask));
    ASSERT_TRUE(connection.SendMsg(&beat));
    // SendMsg only writes the frame into the output stream.
    EXPECT_EQ(server.Received().size(), 0u);  // nothing goes out before ProcessOutput
    // The pump runs until the output stream has fully drained to the socket.
    PumpUntil(connection, [&] { return connection.GetOutputStream().GetLength() == 0; });
    ASSERT_TRUE(server.WaitForFrames(2, kWait));
    const std::vector<testpeer::ReceivedFrame> frames = server.Received();
    EXPECT_EQ(frames[0].header.usPacketID, PacketID_t{CSAskPlayerInfo::PACKET_ID});
    EXPECT_EQ(frames[0].header.usIndex, 3);
    EXPECT_EQ(frames[0].status, FRAME_PACKET);
    // The heart beat as it must look on the wire.
    EXPECT_EQ(frames[1].bytes, std::string("\xFF\xEE\0\0\0\0\0\0\x08\0\0\0\0\0\0\0\0\0\0\0", 20));
}

// A packet whose one field is far larger than the output buffer still goes
// out whole: the buffer grows before the frame is written.
TEST_F(ConnectionTest, PacketLargerThanTheOutputBufferIsSentWhole)
{
    // The body is 200 KiB, which makes a frame of 204812 bytes.
    BulkPacket big(200 * 1024);
    ASSERT_TRUE(connection.SendMsg(&big));
    EXPECT_TRUE(connection.IsConnected());
    // Right after SendMsg, the whole frame, 12 header bytes plus 204800 body bytes, sits in the
    // output stream.
    EXPECT_EQ(connection.GetOutputStream().GetLength(), 12 + big.GetPacketSize());
    PumpUntil(connection, [&] { return connection.GetOutputStream().GetLength() == 0; });
    ASSERT_TRUE(server.WaitForFrames(1, kWait));
    EXPECT_EQ(server.Received()[0].header.uiLength, static_cast<uint32_t>(big.GetPacketSize()));
}

TEST_F(ConnectionTest, PacketThatCannotFitBeforeTheMaximumIsRefused)
{
    LogCapture log;
    BulkPacket huge(0x80000 - 12);  // the frame is as long as the output stream's maximum
    // The send is refused, but the connection stays open and the output stream stays empty.
    EXPECT_FALSE(connection.SendMsg(&huge));
    EXPECT_TRUE(log.Contains("m_OutputStream Free space is not enough"));
    EXPECT_TRUE(connection.IsConnected());
    EXPECT_EQ(connection.GetOutputStream().GetLength(), 0);
    CSAskPlayerInfo small;
    // A small packet still fits afterwards, so the refusal left no partial frame behind.
    EXPECT_TRUE(connection.SendMsg(&small));
}

// A frame whose body is not the size its class claims is still sent, with a
// header that tells the real length, so the server drops it and stays in step.
TEST_F(ConnectionTest, SendSizeErrorIsReportedAndTheServerStaysInStep)
{
    LogCapture log;
    // The packet claims 8 bytes and writes 12.
    BulkPacket lying(8, 4);
    HeartBeatMsg beat;
    ASSERT_TRUE(connection.SendMsg(&lying));
    ASSERT_TRUE(connection.SendMsg(&beat));
    EXPECT_TRUE(log.Contains("packet send size error, pid=149, claimsize=8, WriteSizeToStream=12"));
    PumpUntil(connection, [&] { return connection.GetOutputStream().GetLength() == 0; });
    ASSERT_TRUE(server.WaitForFrames(2, kWait));
    const std::vector<testpeer::ReceivedFrame> frames = server.Received();
    // The header carries the 12 bytes actually written, not the 8 the packet claimed.
    EXPECT_EQ(frames[0].header.uiLength, 12u);
    // The heart beat is found at the next boundary, so the server stayed in step.
    EXPECT_EQ(frames[1].header.usPacketID, PacketID_t{HeartBeatMsg::PACKET_ID});
}

class ConnectTest : public ::testing::Test {
protected:
    // Nothing is connected in the constructor; each test picks its own peer.
    ConnectTest()
        : creator(MakeServerPacketCreator()), connection(-1, 0x1000, 0x1000, creator.get())
    {
        connection.SetMsgHanler(&handler);
    }

    std::unique_ptr<PacketFactoryManager> creator;
    RecordingHandler handler;
    ClientTcpConnection connection;
};

// A refused connect also makes the socket writable; it must not count as connected.
TEST_F(ConnectTest, RefusedPortFailsAndCloses)
{
    testpeer::RefusingPort refusing;
    connection.Connect("127.0.0.1", static_cast<unsigned short>(refusing.port()));
    // The refused connect ends in CONNECT_FAILED, and the connection is left closed with no
    // socket.
    EXPECT_EQ(FinishConnect(connection), CNetConnection::CONNECT_FAILED);
    EXPECT_FALSE(connection.IsConnected());
    EXPECT_EQ(connection.GetSocket(), -1);
}

TEST_F(ConnectTest, SilentPortStaysPendingUntilTheCallerGivesUp)
{
    testpeer::SilentPort silent;
    // Connect returns false because the connect to a silent port cannot complete at once.
    EXPECT_FALSE(connection.Connect("127.0.0.1", static_cast<unsigned short>(silent.port())));
    for (int round = 0; round < 3; ++round) {
        // Each 20 ms poll reports that the connect is still pending.
        EXPECT_EQ(connection.PollConnect(20), CNetConnection::CONNECT_PENDING);
    }
    EXPECT_FALSE(connection.IsConnected());
    // A connection still pending reads nothing.
    EXPECT_EQ(connection.ProcessInput(), 0);
    // The caller gives up by closing, which releases the socket.
    connection.Close();
    EXPECT_EQ(connection.GetSocket(), -1);
}

TEST_F(ConnectTest, ReconnectStartsWithEmptyStreams)
{
    ScriptedServer first{"first"};
    ScriptedServer second{"second"};
    connection.Connect("127.0.0.1", static_cast<unsigned short>(first.port()));
    ASSERT_EQ(FinishConnect(connection), CNetConnection::CONNECT_DONE);
    CSAskPlayerInfo stale;
    // This packet is buffered but never pumped while the connection is to first.
    connection.SendMsg(&stale);
    // Connecting again drops the first connection along with its buffered frame.
    connection.Connect("127.0.0.1", static_cast<unsigned short>(second.port()));
    ASSERT_EQ(FinishConnect(connection), CNetConnection::CONNECT_DONE);
    HeartBeatMsg beat;
    connection.SendMsg(&beat);
    PumpUntil(connection, [&] { return connection.GetOutputStream().GetLength() == 0; });
    ASSERT_TRUE(second.WaitForFrames(1, kWait));
    const std::vector<testpeer::ReceivedFrame> frames = second.Received();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].header.usPacketID, PacketID_t{HeartBeatMsg::PACKET_ID});
    // first receives nothing, so the stale packet was discarded rather than sent.
    EXPECT_EQ(first.Received().size(), 0u);
}

// What was buffered while no connection existed is not what a new
// connection's server reads first.
TEST_F(ConnectTest, NothingBufferedBeforeAConnectIsSentOnIt)
{
    ScriptedServer server{"game"};
    CSAskPlayerInfo early;
    // This packet is buffered while no connection exists at all.
    connection.SendMsg(&early);
    connection.Connect("127.0.0.1", static_cast<unsigned short>(server.port()));
    ASSERT_EQ(FinishConnect(connection), CNetConnection::CONNECT_DONE);
    HeartBeatMsg beat;
    connection.SendMsg(&beat);
    PumpUntil(connection, [&] { return connection.GetOutputStream().GetLength() == 0; });
    ASSERT_TRUE(server.WaitForFrames(1, kWait));
    const std::vector<testpeer::ReceivedFrame> frames = server.Received();
    ASSERT_EQ(frames.size(), 1u);
    // Only the heart beat arrives, so the earlier buffer was dropped at Connect.
    EXPECT_EQ(frames[0].header.usPacketID, PacketID_t{HeartBeatMsg::PACKET_ID});
}

}  // namespace
