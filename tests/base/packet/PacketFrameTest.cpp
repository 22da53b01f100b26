/*
 * Tests of the frame layer. WritePacketFrame puts a 12-byte header and a packet body into an
 * OutputPacketStream. ReadPacketFrame takes one frame at a time from an InputPacketStream and uses
 * the factory manager to build the packet for the header's id. Each call reports a status: a
 * packet, more bytes needed, too large, no class for the id, or a read or size error. After a
 * packet, a missing class or a read or size error, the next frame is read at its boundary, and
 * every returned packet is kept in owned until the fixture ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Public/Packets/HeartBeatMsg.h"
#include "Public/Packets/SessionPackets.h"
#include "base/PacketFactoryManager.h"
#include "base/PacketFrame.h"
#include "base/PacketStream.h"
#include "tests/base/packet/FakeConnection.h"

namespace {

std::string Header(uint16_t id, uint32_t length, uint16_t index = 0, uint8_t flag1 = 0)
{
    // The header is little-endian: two fixed bytes 0xFF 0xEE, a flag byte, a zero byte, the 16-bit
    // index, the 16-bit id and the 32-bit body length. For example, id 0 with length 8 gives FF EE
    // 00 00 00 00 00 00 08 00 00 00.
    const unsigned char bytes[] = {0xFF,
                                   0xEE,
                                   flag1,
                                   0,
                                   static_cast<unsigned char>(index),
                                   static_cast<unsigned char>(index >> 8),
                                   static_cast<unsigned char>(id),
                                   static_cast<unsigned char>(id >> 8),
                                   static_cast<unsigned char>(length),
                                   static_cast<unsigned char>(length >> 8),
                                   static_cast<unsigned char>(length >> 16),
                                   static_cast<unsigned char>(length >> 24)};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

std::string Int32(int32_t value)
{
    const uint32_t bits = static_cast<uint32_t>(value);
    const char bytes[] = {static_cast<char>(bits), static_cast<char>(bits >> 8),
                          static_cast<char>(bits >> 16), static_cast<char>(bits >> 24)};
    return std::string(bytes, 4);
}

// An error-code frame: the smallest fixed body among the registered classes.
std::string ErrorFrame(int32_t code, uint16_t index = 0)
{
    // The 8-byte body holds the code and then -1.
    return Header(SCErrorCode::PACKET_ID, 8, index) + Int32(code) + Int32(-1);
}

class PacketFrameTest : public ::testing::Test {
protected:
    PacketFrameTest() : input(1 << 12, 1 << 20)
    {
        // Only the error-code and broadcast classes are registered, in a table of 150 ids.
        creator.Init(150);
        creator.RegisterFactory(new PacketFactory_T<SCErrorCode>(), nullptr);
        creator.RegisterFactory(new PacketFactory_T<SCSendBroadcast>(), nullptr);
        input.Init(nullptr);
    }

    void Receive(const std::string& bytes)
    {
        ASSERT_TRUE(input.Write(bytes.data(), static_cast<int>(bytes.size())));
    }

    PacketFrameResult Next()
    {
        PacketFrameResult result = ReadPacketFrame(input, creator);
        // Every result's packet, null or not, goes into owned, so each packet made is freed with
        // the fixture.
        owned.emplace_back(result.packet);
        return result;
    }

    int32_t NextErrorCode()
    {
        PacketFrameResult result = Next();
        EXPECT_EQ(FRAME_PACKET, result.status);
        auto* packet = dynamic_cast<SCErrorCode*>(result.packet);
        // Gives -999 when the frame produced no error-code packet, a value no test expects.
        return packet ? packet->m_nErrorCode : -999;
    }

    PacketFactoryManager creator;
    InputPacketStream input;
    std::vector<std::unique_ptr<Packet>> owned;
};

TEST_F(PacketFrameTest, HeartBeatIsTwentyBytesOnTheWire)
{
    OutputPacketStream output(64, 512);
    output.Init(nullptr);
    HeartBeatMsg heartBeat;
    PacketFrameWriteResult written = WritePacketFrame(output, heartBeat);
    EXPECT_TRUE(written.headerWritten);
    EXPECT_EQ(8, written.bodyWritten);
    // Twelve header bytes (id 0, body length 8) followed by an 8-byte body of zeros make 20 bytes.
    const unsigned char expected[] = {0xFF, 0xEE, 0, 0, 0, 0, 0, 0, 8, 0,
                                      0,    0,    0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(expected), sizeof expected),
              ReadAll(output));
}

TEST_F(PacketFrameTest, TwoFramesInOneReceiveAreReadInOrderWithTheirIndex)
{
    Receive(ErrorFrame(11, 5) + ErrorFrame(22));
    PacketFrameResult first = Next();
    ASSERT_EQ(FRAME_PACKET, first.status);
    EXPECT_EQ(5, first.packet->GetPacketIndex());
    EXPECT_EQ(11, static_cast<SCErrorCode*>(first.packet)->m_nErrorCode);
    EXPECT_EQ(22, NextErrorCode());
    // With both frames taken the stream is empty, and an empty stream asks for more.
    EXPECT_EQ(FRAME_NEED_MORE, Next().status);
}

TEST_F(PacketFrameTest, AFrameSplitAcrossReceivesIsReadOnceComplete)
{
    const std::string frame = ErrorFrame(33);
    // 7 bytes are fewer than the 12-byte header.
    Receive(frame.substr(0, 7));
    EXPECT_EQ(FRAME_NEED_MORE, Next().status);
    Receive(frame.substr(7, 8));
    EXPECT_EQ(FRAME_NEED_MORE, Next().status);
    // The 15 bytes hold the header and 3 of the 8 body bytes; nothing is consumed until the whole
    // frame is there.
    EXPECT_EQ(15, input.GetLength());
    Receive(frame.substr(15));
    EXPECT_EQ(33, NextErrorCode());
}

TEST_F(PacketFrameTest, TheLargestBodyIsAwaitedAndALargerOneIsFatal)
{
    // A body of 0x40000 (262144 bytes) is the largest accepted, so it is awaited, not refused.
    Receive(Header(SCErrorCode::PACKET_ID, 0x40000));
    EXPECT_EQ(FRAME_NEED_MORE, Next().status);
    // Cleanup drops the waiting header, so the next header is read from the start.
    input.Cleanup();
    Receive(Header(SCErrorCode::PACKET_ID, 0x40001));
    PacketFrameResult result = Next();
    EXPECT_EQ(FRAME_TOO_LARGE, result.status);
    // The rejected header is still reported to the caller.
    EXPECT_EQ(0x40001u, result.header.uiLength);
}

TEST_F(PacketFrameTest, AFrameWithoutClassIsSkippedWhole)
{
    // Id 11 has no class, and id 200 lies beyond the table. Both bodies, 6 and 2 bytes, are
    // skipped by their declared lengths, so the error frame after them reads normally.
    Receive(Header(11, 6) + "abcdef" + Header(200, 2) + "xy" + ErrorFrame(44));
    EXPECT_EQ(FRAME_CREATE_FAILED, Next().status);
    EXPECT_EQ(FRAME_CREATE_FAILED, Next().status);
    EXPECT_EQ(44, NextErrorCode());
}

struct MalformedCase {
    const char* name;
    std::string frame;
    PacketFrameStatus status;
};

class MalformedFrameTest : public PacketFrameTest,
                           public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedFrameTest, TheBadFrameIsDroppedAndTheNextOneIsReadAtItsBoundary)
{
    Receive(GetParam().frame + ErrorFrame(55));
    PacketFrameResult result = Next();
    EXPECT_EQ(GetParam().status, result.status);
    EXPECT_EQ(nullptr, result.packet);
    EXPECT_EQ(55, NextErrorCode());
    // The bad frame was dropped by its declared length, so nothing is left over once the next
    // frame is read.
    EXPECT_EQ(0, input.GetLength());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedFrameTest,
    ::testing::Values(MalformedCase{"four_bytes_too_many",
                                    Header(72, 12) + Int32(1) + Int32(2) + Int32(3),
                                    FRAME_READ_SIZE_ERROR},
                      MalformedCase{"truncated_body", Header(72, 4) + Int32(1), FRAME_READ_ERROR},
                      MalformedCase{"empty_body", Header(72, 0), FRAME_READ_ERROR},
                      MalformedCase{"count_above_the_body",
                                    Header(73, 8) + Int32(1) + Int32(1000000), FRAME_READ_ERROR},
                      MalformedCase{"text_longer_than_its_field",
                                    Header(73, 12 + 600) + Int32(1) + Int32(1) + Int32(600) +
                                        std::string(600, 'p'),
                                    FRAME_READ_ERROR},
                      MalformedCase{"text_running_past_the_body",
                                    Header(73, 14) + Int32(1) + Int32(1) + Int32(6) + "ab",
                                    FRAME_READ_ERROR}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

TEST_F(PacketFrameTest, AFrameWithExtensionFlagsIsDeliveredAndItsBodySkipped)
{
    // An id-72 frame with the flag byte set to 1, followed by an error frame.
    Receive(Header(72, 8, 0, 1) + Int32(1) + Int32(2) + ErrorFrame(66));
    PacketFrameResult flagged = Next();
    ASSERT_EQ(FRAME_PACKET, flagged.status);
    // The packet comes back with nothing read from its body, and that body is skipped, so the
    // error frame after it is read.
    EXPECT_EQ(0, flagged.consumed);
    EXPECT_EQ(66, NextErrorCode());
}

TEST_F(PacketFrameTest, AWrittenFrameReadsBack)
{
    OutputPacketStream output(64, 512);
    output.Init(nullptr);
    SCSendBroadcast broadcast;
    broadcast.m_nKind = 9;
    // The empty middle text checks that a zero-length string survives the round trip.
    broadcast.m_vParams = {"one", "", "three"};
    broadcast.SetPacketIndex(3);
    WritePacketFrame(output, broadcast);
    Receive(ReadAll(output));
    PacketFrameResult result = Next();
    ASSERT_EQ(FRAME_PACKET, result.status);
    EXPECT_EQ(3, result.packet->GetPacketIndex());
    // The index from the header and all three texts survive the write and the read.
    EXPECT_EQ(broadcast.m_vParams, static_cast<SCSendBroadcast*>(result.packet)->getParams());
}

}  // namespace
