/*
 * Drives the packet streams' ring buffer through fixed cases with known head and tail positions,
 * and checks their sizing limits and their Fill and Flush loops. The ring-buffer fixture uses a
 * 16-byte output stream that may grow to 128 bytes, so a few bytes are enough to reach its end.
 * The connection tests script a FakeConnection through its fields: the incoming bytes, a per-call
 * receive or send cap, would-block and over-report switches. They then read back the call
 * counters, the sent bytes and the closed flag. A stream pushed into connection.streams is the one
 * whose contents are checked after the connection closes. PatternBytes and ReadAll supply test
 * bytes and drain a stream into a string.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/PacketStream.h"
#include "tests/base/packet/FakeConnection.h"

namespace {

class RingBufferTest : public ::testing::Test {
protected:
    RingBufferTest() : stream(16, 128) { stream.Init(&connection); }

    // Moves head and tail to position by writing and consuming filler bytes.
    void MoveTo(int position)
    {
        std::string filler(position, 'x');
        ASSERT_TRUE(stream.Write(filler.data(), position));
        ReadAll(stream);
        ASSERT_EQ(position, stream.GetHead());
        ASSERT_EQ(position, stream.GetTail());
    }

    FakeConnection connection;
    OutputPacketStream stream;
};

TEST_F(RingBufferTest, WriteEndingAtTheBufferEndWrapsTailToZero)
{
    // 10 + 6 = 16 ends exactly at the buffer's end, so the tail must wrap to 0, not sit at 16.
    MoveTo(10);
    ASSERT_TRUE(stream.Write("abcdef", 6));
    EXPECT_EQ(0, stream.GetTail());
    EXPECT_EQ(6, stream.GetLength());
    EXPECT_EQ("abcdef", ReadAll(stream));
}

TEST_F(RingBufferTest, WrappedReadKeepsOrderAndWrapsHead)
{
    // The 10 bytes land as "0123" at 12..15 and "456789" at 0..5, leaving the tail at 6. Reading 6
    // takes the 4 upper bytes and then 2 from the front, so the head ends at 2.
    MoveTo(12);
    ASSERT_TRUE(stream.Write("0123456789", 10));
    char out[7] = {};
    ASSERT_TRUE(stream.Read(out, 6));
    EXPECT_EQ(std::string("012345"), out);
    EXPECT_EQ(2, stream.GetHead());
    EXPECT_EQ("6789", ReadAll(stream));
}

TEST_F(RingBufferTest, SkipAcrossTheEndWrapsHead)
{
    // A separate 16-byte input stream, since the fixture's stream is an output stream with no
    // Skip.
    InputPacketStream input(16, 128);
    input.Init(nullptr);
    std::string filler(11, 'x');
    input.Write(filler.data(), 11);
    input.Skip(11);
    ASSERT_TRUE(input.Write("0123456789", 10));
    // After 11 filler bytes are skipped, the 10 new bytes take 11..15 and 0..4. Skipping 7 passes
    // the end, so the head ends at 11 + 7 - 16 = 2.
    ASSERT_TRUE(input.Skip(7));
    EXPECT_EQ(11 + 7 - 16, input.GetHead());
    EXPECT_EQ("789", ReadAll(input));
}

TEST_F(RingBufferTest, GrowthMovesWrappedBytesBehindTheOldEnd)
{
    MoveTo(10);
    ASSERT_TRUE(stream.Write("ABCDEFGHI", 9));  // wraps: tail at 3
    ASSERT_LT(stream.GetTail(), stream.GetHead());
    // 9 bytes already held plus 10 more is 19, which does not fit in 16. The buffer doubles to 32,
    // and the head stays at 10. The expected contents come back in order, so the 3 bytes that had
    // wrapped to 0..2 must now follow the old end.
    ASSERT_TRUE(stream.Write("jklmnopqrs", 10));
    EXPECT_EQ(32, stream.GetBufferLength());
    EXPECT_EQ(10, stream.GetHead());
    EXPECT_EQ("ABCDEFGHIjklmnopqrs", ReadAll(stream));
}

TEST_F(RingBufferTest, ShortReadAndPeekLeaveTheDestinationAndStreamAlone)
{
    stream.Write("abc", 3);
    char out[5] = {'-', '-', '-', '-', '\0'};
    // Read and Peek are all or nothing: with 3 bytes held, asking for 4 fails without writing into
    // out.
    EXPECT_FALSE(stream.Read(out, 4));
    EXPECT_FALSE(stream.Peek(out, 4));
    EXPECT_EQ(std::string("----"), out);
    // Peek does not consume, so the length stays 3 after a successful peek.
    EXPECT_TRUE(stream.Peek(out, 3));
    EXPECT_EQ(3, stream.GetLength());
}

TEST(PacketStreamSizeTest, FreeLengthIsMeasuredAgainstTheMaximum)
{
    OutputPacketStream output(0x10000, 0x80000);
    output.Init(nullptr);
    // Free length is counted against the 0x80000 maximum, not the 0x10000 buffer actually
    // allocated.
    EXPECT_EQ(0x80000, output.GetFreeLength());
    output.Write("abcd", 4);
    EXPECT_EQ(0x80000 - 4, output.GetFreeLength());
}

TEST(PacketStreamSizeTest, IncreaseBufferDoublesUpToTheMaximumOnly)
{
    OutputPacketStream output(16, 32);
    output.Init(nullptr);
    EXPECT_TRUE(output.IncreaseBuffer());
    EXPECT_EQ(32, output.GetBufferLength());
    // At the maximum, IncreaseBuffer fails and leaves the size unchanged.
    EXPECT_FALSE(output.IncreaseBuffer());
    EXPECT_EQ(32, output.GetBufferLength());
}

// One overflow scenario: the stream's start and maximum sizes, bytes written before, the size of
// the write under test, and whether it must succeed.
struct OverflowCase {
    const char* name;
    int initial;
    int maximum;
    int prefill;
    int write;
    bool accepted;
};

class WriteOverflowTest : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(WriteOverflowTest, AWriteGrowsAtMostOnceAndAnOverflowClosesTheConnection)
{
    const OverflowCase& c = GetParam();
    FakeConnection connection;
    OutputPacketStream output(c.initial, c.maximum);
    output.Init(&connection);
    connection.streams.push_back(&output);
    const std::string prefill = PatternBytes(c.prefill);
    output.WriteBytes(prefill.data(), c.prefill);
    const std::string bytes = PatternBytes(c.write);
    EXPECT_EQ(c.accepted, output.Write(bytes.data(), c.write));
    // A refused write must close the connection and leave the stream empty; an accepted one must
    // not close it.
    EXPECT_EQ(!c.accepted, connection.closed);
    if (c.accepted) {
        EXPECT_EQ(prefill + bytes, ReadAll(output));
    } else {
        EXPECT_EQ(0, output.GetLength());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteOverflowTest,
    ::testing::Values(OverflowCase{"fits", 16, 128, 0, 15, true},
                      OverflowCase{"grows_once", 16, 128, 10, 21, true},
                      OverflowCase{"needs_two_doublings", 16, 128, 0, 32, false},
                      OverflowCase{"at_maximum", 16, 32, 20, 12, false},
                      OverflowCase{"doubling_passes_maximum", 16, 24, 10, 10, false}),
    [](const ::testing::TestParamInfo<OverflowCase>& info) { return info.param.name; });

TEST(PacketStreamWriteTest, WithoutConnectionAnOverflowOnlyFails)
{
    OutputPacketStream output(16, 32);
    output.Init(nullptr);
    const std::string bytes = PatternBytes(40);
    EXPECT_FALSE(output.Write(bytes.data(), 40));
    // Without a connection even a zero-length write returns false here, after the failed 40-byte
    // write.
    EXPECT_FALSE(output.Write(bytes.data(), 0));
}

TEST(InputFillTest, FillStopsAfterTenReceiveCallsAndKeepsTheRestForLater)
{
    FakeConnection connection;
    connection.incoming = PatternBytes(1 << 20);
    InputPacketStream input(1024, 1 << 21);
    input.Init(&connection);

    // 1 MiB is waiting. One Fill must stop after 10 receive calls, return what they delivered, and
    // leave the rest on the connection.
    const int first = input.Fill();
    EXPECT_EQ(10, connection.recvCalls);
    EXPECT_EQ(static_cast<int>(connection.readPos), first);
    EXPECT_LT(connection.readPos, connection.incoming.size());
    EXPECT_FALSE(connection.closed);

    std::string received = ReadAll(input);
    // Later Fills must each bring in more bytes until all have arrived in order.
    while (connection.readPos < connection.incoming.size()) {
        ASSERT_GT(input.Fill(), 0);
        received += ReadAll(input);
    }
    EXPECT_EQ(connection.incoming, received);
}

TEST(InputFillTest, FillEndsWhenTheSocketHasNoMoreData)
{
    FakeConnection connection;
    connection.incoming = PatternBytes(300);
    connection.maxRecvPerCall = 100;
    InputPacketStream input(1024, 8192);
    input.Init(&connection);
    // With at most 100 bytes per receive, one Fill makes a single call and returns 100 bytes,
    // though 200 more are waiting.
    EXPECT_EQ(100, input.Fill());
    EXPECT_EQ(1, connection.recvCalls);
}

TEST(InputFillTest, FillAtTheMaximumWithLittleRoomClosesTheConnection)
{
    FakeConnection connection;
    connection.incoming = PatternBytes(100);
    InputPacketStream input(1024, 2048);
    input.Init(&connection);
    connection.streams.push_back(&input);
    const std::string held = PatternBytes(1100);
    // 1100 bytes do not fit in 1024, so the buffer grows to the 2048 maximum, leaving 948 free.
    ASSERT_TRUE(input.Write(held.data(), 1100));
    ASSERT_EQ(2048, input.GetBufferLength());

    // At the maximum, Fill must close the connection without calling receive at all.
    EXPECT_EQ(0, input.Fill());
    EXPECT_TRUE(connection.closed);
    EXPECT_EQ(0, connection.recvCalls);
}

TEST(InputFillTest, FillIntoWrappedSpaceKeepsOrder)
{
    FakeConnection connection;
    InputPacketStream input(2048, 1 << 16);
    input.Init(&connection);
    const std::string filler = PatternBytes(1500);
    input.Write(filler.data(), 1500);
    // The head sits at 1400 and the tail at 1500. The 1000 incoming bytes fill 1500..2047 (548
    // bytes) and wrap the other 452 to the front.
    input.Skip(1400);
    connection.incoming = PatternBytes(1000);
    EXPECT_EQ(1000, input.Fill());
    EXPECT_LT(input.GetTail(), input.GetHead());
    EXPECT_EQ(filler.substr(1400) + connection.incoming, ReadAll(input));
}

TEST(OutputFlushTest, FlushStopsAfterTenSendCalls)
{
    FakeConnection connection;
    connection.maxSendPerCall = 1;
    OutputPacketStream output(64, 512);
    output.Init(&connection);
    const std::string bytes = PatternBytes(25);
    output.Write(bytes.data(), 25);

    // One byte per send and at most 10 sends per Flush: 25 bytes go out as 10, 10 and 5.
    EXPECT_EQ(10, output.Flush());
    EXPECT_EQ(10, connection.sendCalls);
    EXPECT_EQ(10, output.Flush());
    EXPECT_EQ(5, output.Flush());
    EXPECT_EQ(bytes, connection.sent);
    // Once the stream is empty, head and tail are both back at 0.
    EXPECT_EQ(0, output.GetHead());
    EXPECT_EQ(0, output.GetTail());
}

TEST(OutputFlushTest, WrappedBytesAreSentInOrder)
{
    FakeConnection connection;
    OutputPacketStream output(16, 128);
    output.Init(&connection);
    const std::string filler = PatternBytes(12);
    output.Write(filler.data(), 12);
    char consumed[10];
    // The head is now at 10 and the tail at 12. The next 10 bytes wrap, and the tail ends at 6.
    output.Read(consumed, 10);
    output.Write("0123456789", 10);
    ASSERT_LT(output.GetTail(), output.GetHead());
    EXPECT_EQ(12, output.Flush());
    // 12 bytes held across the wrap go out as two sends, first the 6 up to the end and then the 6
    // at the front.
    EXPECT_EQ(2, connection.sendCalls);
    EXPECT_EQ(filler.substr(10) + "0123456789", connection.sent);
}

TEST(OutputFlushTest, WouldBlockEndsTheFlushAndKeepsTheBytes)
{
    FakeConnection connection;
    connection.wouldBlock = true;
    OutputPacketStream output(16, 128);
    output.Init(&connection);
    output.Write("abc", 3);
    EXPECT_EQ(0, output.Flush());
    // A would-block send ends Flush after one call, returning 0 and keeping all 3 bytes.
    EXPECT_EQ(1, connection.sendCalls);
    EXPECT_EQ(3, output.GetLength());
}

TEST(OutputFlushTest, ASendReportingMoreThanOfferedIsAnInternalError)
{
    FakeConnection connection;
    connection.overReport = 1;
    OutputPacketStream output(16, 128);
    output.Init(&connection);
    output.Write("abc", 3);
    // A send claiming more bytes than it was offered makes Flush throw std::runtime_error.
    EXPECT_THROW(output.Flush(), std::runtime_error);
}

}  // namespace
