/*
 * Tests of InputPacketStream body reads. Each case writes raw bytes into the stream, marks how
 * many of them form the current body with BeginBody, then reads typed values, counted texts, fixed
 * text fields, checked counts and skips. The cases show that values are little-endian and that
 * EndBody reports how many body bytes were consumed. A read that would cross the body's end fails,
 * raises the read error and leaves its output untouched.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/PacketStream.h"

namespace {

// An input stream holding the given bytes, its reads bounded to bodyLength.
class BodyReadTest : public ::testing::Test {
protected:
    // The stream is bound to no connection, so it holds only what the test writes.
    BodyReadTest() : stream(1 << 12, 1 << 15) { stream.Init(nullptr); }

    void Hold(const std::vector<unsigned char>& bytes, int bodyLength)
    {
        stream.Write(bytes.data(), static_cast<int>(bytes.size()));
        stream.BeginBody(bodyLength);
    }

    // The count is a little-endian 32-bit prefix set apart from the text, so a case can claim more
    // or fewer bytes than it supplies.
    static std::vector<unsigned char> CountedText(uint32_t count, const std::string& text)
    {
        std::vector<unsigned char> bytes = {
            static_cast<unsigned char>(count), static_cast<unsigned char>(count >> 8),
            static_cast<unsigned char>(count >> 16), static_cast<unsigned char>(count >> 24)};
        bytes.insert(bytes.end(), text.begin(), text.end());
        return bytes;
    }

    InputPacketStream stream;
};

TEST_F(BodyReadTest, ValuesAreLittleEndianOfTheirOwnWidth)
{
    // 0xFE is -2, and 34 12 and 78 56 34 12 read back as 0x1234 and 0x12345678. 00 00 80 3F is the
    // IEEE single 1.0, and the last eight bytes give 0x8807060504030201. In all, 1+2+4+4+8 = 19
    // bytes.
    Hold({0xFE, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0x00, 0x00, 0x80, 0x3F, 0x01, 0x02, 0x03, 0x04,
          0x05, 0x06, 0x07, 0x88},
         19);
    int8_t i8 = 0;
    int16_t i16 = 0;
    int32_t i32 = 0;
    float f = 0;
    int64_t i64 = 0;
    ASSERT_TRUE(stream.ReadInt8(i8) && stream.ReadInt16(i16) && stream.ReadInt32(i32) &&
                stream.ReadFloat(f) && stream.ReadInt64(i64));
    EXPECT_EQ(-2, i8);
    EXPECT_EQ(0x1234, i16);
    EXPECT_EQ(0x12345678, i32);
    EXPECT_EQ(1.0f, f);
    EXPECT_EQ(static_cast<int64_t>(0x8807060504030201ULL), i64);
    EXPECT_EQ(19, stream.EndBody());
}

TEST_F(BodyReadTest, AReadPastTheBodyFailsAndLeavesTheNextFrameAlone)
{
    Hold({1, 0, 0, 0, 2, 0, 0, 0}, 6);
    int32_t first = 0;
    int32_t second = 77;
    EXPECT_TRUE(stream.ReadInt32(first));
    // Only 2 of the 6 body bytes remain after the first read, so the second read needs 4 and
    // fails.
    EXPECT_FALSE(stream.ReadInt32(second));
    EXPECT_EQ(77, second);
    EXPECT_TRUE(stream.HasReadError());
    EXPECT_EQ(4, stream.EndBody());
    // The failed read consumed nothing, so 4 of the 8 written bytes are still in the stream.
    EXPECT_EQ(4, stream.GetLength());
}

TEST_F(BodyReadTest, ATextOfExactly1023BytesIsKeptWhole)
{
    const std::string text(1023, 'q');
    Hold(CountedText(1023, text), 4 + 1023);
    std::string read;
    ASSERT_TRUE(stream.ReadString(read));
    EXPECT_EQ(text, read);
    EXPECT_EQ(4 + 1023, stream.EndBody());
}

TEST_F(BodyReadTest, ALongerTextKeeps1023BytesAndConsumesItsWholeLength)
{
    std::string text(1500, 'a');
    // A 'b' at index 1023 would show up if the kept text ran one byte too far.
    text[1023] = 'b';
    std::vector<unsigned char> bytes = CountedText(1500, text);
    bytes.push_back(0x2A);
    Hold(bytes, static_cast<int>(bytes.size()));
    std::string read;
    uint8_t after = 0;
    ASSERT_TRUE(stream.ReadString(read));
    ASSERT_TRUE(stream.ReadUInt8(after));
    EXPECT_EQ(std::string(1023, 'a'), read);
    // The byte after the 1500 counted ones reads correctly, so the whole count was consumed
    // although only 1023 bytes were kept.
    EXPECT_EQ(0x2A, after);
}

TEST_F(BodyReadTest, ATextIsKeptUpToItsFirstNul)
{
    Hold(CountedText(5, std::string("ab\0cd", 5)), 9);
    std::string read;
    ASSERT_TRUE(stream.ReadString(read));
    // All 5 counted bytes are consumed, but only the part before the NUL is kept.
    EXPECT_EQ("ab", read);
    EXPECT_EQ(9, stream.EndBody());
}

TEST_F(BodyReadTest, ATextCountAboveTheBodyFailsWithoutReading)
{
    // The count far exceeds the 7-byte body, so the read fails before any text is taken.
    Hold(CountedText(0x7FFFFFF0, "abc"), 7);
    std::string read = "unchanged";
    EXPECT_FALSE(stream.ReadString(read));
    EXPECT_EQ("unchanged", read);
    EXPECT_TRUE(stream.HasReadError());
}

struct FieldCase {
    const char* name;
    uint32_t count;
    bool accepted;
};

class StringFieldTest : public BodyReadTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(StringFieldTest, AFixedFieldTakesAtMostItsSizeLessOne)
{
    const FieldCase& c = GetParam();
    Hold(CountedText(c.count, std::string(c.count, 'z')), 4 + c.count);
    char field[9];
    std::memset(field, '#', sizeof field);
    // A 9-byte field takes at most 8 text bytes plus a terminating NUL; the accepted cases build a
    // std::string from it, which needs that NUL.
    EXPECT_EQ(c.accepted, stream.ReadStringField(field, sizeof field));
    if (c.accepted) {
        EXPECT_EQ(std::string(c.count, 'z'), std::string(field));
    } else {
        // A refused count leaves the field untouched.
        EXPECT_EQ('#', field[0]);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StringFieldTest,
                         ::testing::Values(FieldCase{"empty", 0, true}, FieldCase{"full", 8, true},
                                           FieldCase{"one_too_long", 9, false},
                                           FieldCase{"far_too_long", 4000, false}),
                         [](const ::testing::TestParamInfo<FieldCase>& info) {
                             return info.param.name;
                         });

struct CountCase {
    const char* name;
    uint32_t count;
    uint32_t capacity;
    int elementBytes;
    bool accepted;
};

class CountCheckTest : public BodyReadTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountCheckTest, ACountMustFitItsCapacityAndTheBytesLeft)
{
    const CountCase& c = GetParam();
    // The body has 24 bytes and none have been read. A count passes only if count × elementBytes ≤
    // 24 and count ≤ capacity: 3 × 8 = 24 fits, but 4 × 8 = 32 does not. "huge" meets its capacity
    // and is refused by the bytes left.
    Hold(std::vector<unsigned char>(24, 0), 24);
    uint32_t count = c.count;
    EXPECT_EQ(c.accepted, stream.CheckCount(count, c.capacity, c.elementBytes));
    // A refused count is set to 0 and the read error is raised.
    EXPECT_EQ(c.accepted ? c.count : 0u, count);
    EXPECT_EQ(!c.accepted, stream.HasReadError());
}

INSTANTIATE_TEST_SUITE_P(Cases, CountCheckTest,
                         ::testing::Values(CountCase{"fills_the_body", 3, 100, 8, true},
                                           CountCase{"one_more_than_the_body", 4, 100, 8, false},
                                           CountCase{"at_capacity", 8, 8, 1, true},
                                           CountCase{"above_capacity", 9, 8, 1, false},
                                           CountCase{"huge", 0xFFFFFFFFu, 0xFFFFFFFFu, 1, false}),
                         [](const ::testing::TestParamInfo<CountCase>& info) {
                             return info.param.name;
                         });

TEST_F(BodyReadTest, SkipStaysInsideTheBody)
{
    Hold(std::vector<unsigned char>(10, 0), 6);
    // Asking for 7 bytes exceeds the 6-byte body even though 10 bytes were written. Asking for 6
    // ends exactly at the body's end and leaves the 4 bytes beyond it.
    EXPECT_FALSE(stream.Skip(7));
    EXPECT_TRUE(stream.Skip(6));
    EXPECT_EQ(6, stream.EndBody());
    EXPECT_EQ(4, stream.GetLength());
}

}  // namespace
