/*
 * Checks the byte layout of the player and base packets against bodies written by hand.
 * SamplePlayerRecord is a full record read field by field, and ChangedRecord gives every
 * changeable field its own value so that each SCPlayerInfoChange bit can be traced to exactly the
 * bytes of its group. The parameterized change test writes, compares, reads back and writes again
 * for each mask. The remaining tests fix the empty sizes, the defaults left by a partial change,
 * and the layout of the raw summary and fixed packets.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "Public/Packets/PlayerPackets.h"
#include "tests/support/PacketBytes.h"

namespace {

// The full player record as the server sends it, written by hand: level 25,
// guid 4242, nickname "Ayla", VIP level 3, one completed growth quest.
// clang-format off
ByteVector SamplePlayerRecord()
{
    // Totals 287 bytes, two more than the 285-byte empty record, because of the single completed
    // quest id.
    return Bytes()
        .i32(25).i32(300).i32(60).i32(0).i32(120).i32(5).i32(30)  // fields 1 to 7
        .i32(0).i32(0).i32(0).i32(2).i32(3).i32(4).i32(5)         // fields 8 to 14
        .i32(4242).i32(-1).i32(-1)                                // guid, clan
        .zeros(20)                                                // clan name
        .field("Ayla", 40)                                        // nickname
        .i32(-1).i32(0).i32(0x00010002)                           // fields 20 to 22
        .i32(105).i32(-1)                                         // highest stages
        .i16(3).i16(0).i16(1).i16(0)                              // fields 25 to 28
        .i64(20260312)                                            // gifts taken day
        .i16(2).i64(20260312)                                     // gifts sent and day
        .i64(0)                                                   // field 32
        .i16(80)                                                  // hero bag places
        .i32(0).i32(0).i16(0)                                     // no quests
        .i16(1).i16(601)                                          // one completed quest
        .u8(0)                                                    // no reward days
        .i32(3).i32(150).i32(0).i32(0)                            // fields 39 to 42
        .i32(1).i32(312).i32(0).i32(0)                            // fields 43 to 46
        .zeros(48)                                                // field 47
        .i32(312).i32(2)                                          // field 48
        .data;
}
// clang-format on

TEST(SCSendPlayerInfoTest, AnEmptyRecordMakesA297ByteBody)
{
    // 297 = 8 leading bytes + a 285-byte empty record + 4 bytes of server time.
    SCSendPlayerInfo packet;
    EXPECT_EQ(297, packet.GetPacketSize());
    // The server time is stamped during the write, so it must fall between the clock readings
    // taken before and after BodyOf.
    const std::time_t before = std::time(nullptr);
    const ByteVector body = BodyOf(packet);
    const std::time_t after = std::time(nullptr);
    ASSERT_EQ(297u, body.size());
    PlayerInfo empty;
    // The two leading values are -1 by default, and the record bytes come from PlayerInfo::Write
    // itself, so only the trailing time is left out.
    const ByteVector expectedHead =
        Bytes().i32(-1).i32(-1).bytes(BytesOf(empty, &PlayerInfo::Write)).data;
    EXPECT_EQ(expectedHead, ByteVector(body.begin(), body.end() - 4));

    SCSendPlayerInfo read;
    ASSERT_TRUE(ReadBodyInto(read, body).ok);
    EXPECT_GE(read.m_nServerTime, before);
    EXPECT_LE(read.m_nServerTime, after);
}

TEST(SCSendPlayerInfoTest, AServerRecordIsReadFieldByField)
{
    // 8 + 287 + 4 = 299 bytes; the reader must consume them all, and GetPacketSize must give 299
    // for the decoded record.
    const ByteVector body = Bytes().i32(0).i32(0).bytes(SamplePlayerRecord()).i32(1700000000).data;
    SCSendPlayerInfo packet;
    BodyReadResult result = ReadBodyInto(packet, body);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(static_cast<int>(body.size()), result.consumed);
    EXPECT_EQ(packet.GetPacketSize(), result.consumed);
    const PlayerInfo& info = packet.m_PlayerInfo;
    EXPECT_EQ(25, info.m_nLevel);
    EXPECT_EQ(120, info.m_nEnergyRecoverSeconds);
    EXPECT_EQ(4242, info.m_nGuid);
    EXPECT_EQ("Ayla", info.GetNickName());
    EXPECT_EQ(0x00010002, info.m_nBeginnerGuideFlags);
    EXPECT_EQ(105, info.m_nMaxNormalStage);
    EXPECT_EQ(3, info.m_sFriendCount);
    EXPECT_EQ(2, info.m_sEnergyGiftsSent);
    EXPECT_EQ(20260312, info.m_llEnergyGiftsSentDay);
    EXPECT_EQ(80, info.m_sHeroBagPlaces);
    // The one completed quest id, 601, follows the count of 1 after the empty quest lists.
    EXPECT_EQ(std::set<int16_t>{601}, info.m_setCompletedQuests);
    EXPECT_EQ(3, info.m_nVipLevel);
    EXPECT_EQ(312, info.m_nEnergyPurchaseDay);
    EXPECT_EQ(2, info.m_nGoldPurchases);
    EXPECT_EQ(1700000000, packet.m_nServerTime);
}

// ---- SCPlayerInfoChange -----------------------------------------------------

// A record whose every changeable field holds a distinct value.
PlayerInfo ChangedRecord()
{
    // The values run from 101 to 140 and are all different, so any group written out of place or
    // with the wrong field is visible in the bytes.
    PlayerInfo info;
    info.m_nExp = 101;
    info.m_nEnergy = 102;
    info.m_nEnergyRecoverSeconds = 103;
    info.m_sEnergyGiftsSent = 104;
    info.m_llEnergyGiftsSentDay = 105;
    info.m_sEnergyGiftsTaken = 106;
    info.m_llEnergyGiftsTakenDay = 107;
    info.m_nSkillPoints = 108;
    info.m_nSkillPointRecoverSeconds = 109;
    info.m_nLastFreeGemLotteryTime = 110;
    info.m_nLastFreeFriendLotteryTime = 111;
    info.m_nFreeFriendLotteryCount = 112;
    info.m_nLotteryExtra = 113;
    info.m_sHeroBagPlaces = 114;
    info.m_nLevel = 115;
    info.m_nLevelExtra = 116;
    info.m_nBeginnerGuideFlags = 117;
    info.m_nClanGuid = 118;
    info.m_nClanValue = 119;
    info.SetClanName("Wolves");
    info.SetNickName("Ayla");
    info.m_nSignInExtra = 120;
    info.m_nSignInDays = 121;
    info.m_nSignInAvailableDays = 122;
    info.m_nMaxNormalStage = 123;
    info.m_nMaxEliteStage = 124;
    info.m_nLoginRewardExtra = 125;
    info.m_nLoginRewardProgress = 126;
    info.m_nOpenServerRewardProgress = 127;
    info.m_sFriendCount = 128;
    info.m_sExtraFriendPlaces = 129;
    info.m_nVipLevel = 130;
    info.m_nVipExp = 131;
    info.m_nEnergyPurchases = 132;
    info.m_nEnergyPurchaseDay = 133;
    info.m_nStageResets = 134;
    info.m_nStageResetDay = 135;
    info.m_nGoldPurchaseDay = 136;
    info.m_nGoldPurchases = 137;
    info.m_nValue80000 = 138;
    info.m_aucDayBlock[47] = 139;
    info.m_nValue200000 = 140;
    return info;
}

struct ChangeCase {
    const char* name;
    uint32_t bits;
    // Only the groups whose bits are set appear here, in the order the writer uses.
    ByteVector groups;  // the bytes after the bits and the second value
};

class SCPlayerInfoChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(SCPlayerInfoChangeTest, CarriesTheGroupsOfTheSetBitsInGroupOrder)
{
    const ChangeCase& c = GetParam();
    SCPlayerInfoChange packet;
    packet.m_nChangeBits = c.bits;
    // The second value is fixed at 0 so the expected prefix is just the bits and a zero.
    packet.m_nSecondValue = 0;
    packet.m_PlayerInfo = ChangedRecord();
    const ByteVector expected = Bytes().i32(c.bits).i32(0).bytes(c.groups).data;
    EXPECT_EQ(expected, BodyOf(packet));
    EXPECT_EQ(static_cast<int>(expected.size()), packet.GetPacketSize());

    SCPlayerInfoChange read;
    BodyReadResult result = ReadBodyInto(read, expected);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(static_cast<int>(expected.size()), result.consumed);
    // Writing the read object again must repeat the bytes, which shows the reader put each group
    // back into the right fields.
    EXPECT_EQ(expected, BodyOf(read));
}

// Single bits show each group's layout; 0x4, 0x800000 and 0x80000000 write nothing. The combined
// masks show that order follows groups, not bit values: 0x400000|0x2 writes skill points (108,
// 109) before level (115, 116).
INSTANTIATE_TEST_SUITE_P(
    Masks, SCPlayerInfoChangeTest,
    ::testing::Values(
        ChangeCase{"none", 0, {}}, ChangeCase{"exp", 0x1, Bytes().i32(101).data},
        ChangeCase{"energy", 0x4000, Bytes().i32(102).i32(103).data},
        ChangeCase{"gifts_sent", 0x1000, Bytes().i16(104).i64(105).data},
        ChangeCase{"gifts_taken", 0x800, Bytes().i16(106).i64(107).data},
        ChangeCase{"skill_points", 0x400000, Bytes().i32(108).i32(109).data},
        ChangeCase{"lottery_carries_four_values", 0x10000,
                   Bytes().i32(110).i32(111).i32(112).i32(113).data},
        ChangeCase{"hero_bag", 0x8000, Bytes().i16(114).data},
        ChangeCase{"level", 0x2, Bytes().i32(115).i32(116).data},
        ChangeCase{"guide_flags", 0x8, Bytes().i32(117).data},
        ChangeCase{"clan", 0x10, Bytes().i32(118).i32(119).field("Wolves", 20).data},
        ChangeCase{"nickname", 0x20, Bytes().field("Ayla", 40).data},
        ChangeCase{"sign_in", 0x40, Bytes().i32(120).i32(121).i32(122).data},
        ChangeCase{"stages", 0x100, Bytes().i32(123).i32(124).data},
        ChangeCase{"login_reward", 0x80, Bytes().i32(125).i32(126).i32(127).data},
        ChangeCase{"friend_count", 0x200, Bytes().i16(128).data},
        ChangeCase{"friend_places", 0x400, Bytes().i16(129).data},
        ChangeCase{"vip", 0x20000, Bytes().i32(130).i32(131).data},
        ChangeCase{"purchases", 0x40000,
                   Bytes().i32(132).i32(133).i32(134).i32(135).i32(136).i32(137).data},
        ChangeCase{"value_80000", 0x80000, Bytes().i32(138).data},
        ChangeCase{"day_block", 0x100000, Bytes().zeros(47).u8(139).data},
        ChangeCase{"value_200000", 0x200000, Bytes().i32(140).data},
        ChangeCase{"unused_bits_carry_nothing", 0x4 | 0x800000 | 0x80000000u, {}},
        ChangeCase{"level_before_nickname", 0x2 | 0x20,
                   Bytes().i32(115).i32(116).field("Ayla", 40).data},
        ChangeCase{"exp_before_gifts_sent", 0x1000 | 0x1, Bytes().i32(101).i16(104).i64(105).data},
        ChangeCase{"skill_points_before_level", 0x400000 | 0x2,
                   Bytes().i32(108).i32(109).i32(115).i32(116).data}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

// 8 bytes of bits and second value + 8 for level + 40 for the nickname field = 56; with no bits
// set only the 8 remain.
TEST(SCPlayerInfoChangeSizeTest, LevelAndNicknameMake56Bytes)
{
    SCPlayerInfoChange packet;
    packet.m_nChangeBits = 0x2 | 0x20;
    EXPECT_EQ(56, packet.GetPacketSize());
    packet.m_nChangeBits = 0;
    EXPECT_EQ(8, packet.GetPacketSize());
}

// Only the exp group is present, so level keeps its default of 1 and the highest normal stage
// keeps -1.
TEST(SCPlayerInfoChangeTest, UnchangedFieldsKeepTheirDefaults)
{
    SCPlayerInfoChange read;
    ASSERT_TRUE(ReadBodyInto(read, Bytes().i32(0x1).i32(0).i32(55).data).ok);
    EXPECT_EQ(55, read.m_PlayerInfo.m_nExp);
    EXPECT_EQ(1, read.m_PlayerInfo.m_nLevel);
    EXPECT_EQ(-1, read.m_PlayerInfo.m_nMaxNormalStage);
}

// ---- base packets -----------------------------------------------------------

TEST(SCSendPersonalBaseInfoTest, AnEmptyRecordMakesA266ByteBody)
{
    // The 266-byte empty body starts with the same two -1 values as the player packet.
    SCSendPersonalBaseInfo packet;
    EXPECT_EQ(266, packet.GetPacketSize());
    const ByteVector body = BodyOf(packet);
    ASSERT_EQ(266u, body.size());
    EXPECT_EQ(Bytes().i32(-1).i32(-1).data, ByteVector(body.begin(), body.begin() + 8));
}

// Fourteen 4-byte values make 56 bytes, read by position: the first is gold, the fourth moonlight,
// the eighth hero part points, and the last lands in m_anMoreCounters[4].
TEST(SCPersonalBaseInfoChangedTest, TheSummaryTravelsRawInMemoryOrder)
{
    const ByteVector body = Bytes()
                                .i32(1000)
                                .i32(2)
                                .i32(30)
                                .i32(400)
                                .i32(5)
                                .i32(6)
                                .i32(7)
                                .i32(8)
                                .i32(9)
                                .i32(10)
                                .i32(11)
                                .i32(12)
                                .i32(13)
                                .i32(14)
                                .data;
    SCPersonalBaseInfoChanged packet;
    ASSERT_TRUE(ReadBodyInto(packet, body).ok);
    EXPECT_EQ(1000, packet.GetData().m_nGold);
    EXPECT_EQ(400, packet.GetData().m_nMoonlight);
    EXPECT_EQ(8, packet.GetData().m_nHeroPartPoints);
    EXPECT_EQ(14, packet.GetData().m_anMoreCounters[4]);
    EXPECT_EQ(body, BodyOf(packet));
    EXPECT_EQ(56, packet.GetPacketSize());
}

// The ask packets write -1 before the guid; the enter reply reads three values, with the result
// second and the second value third.
TEST(FixedPlayerPacketsTest, BodiesAreTheirValuesInOrder)
{
    CSAskPlayerInfo ask;
    ask.m_nGuid = 4242;
    EXPECT_EQ(Bytes().i32(-1).i32(4242).data, BodyOf(ask));
    CSAskEnterPersonalBase enter;
    enter.m_nGuid = 4242;
    EXPECT_EQ(Bytes().i32(-1).i32(4242).data, BodyOf(enter));
    SCEnterPersonalBaseRet enterRet;
    ASSERT_TRUE(ReadBodyInto(enterRet, Bytes().i32(0).i32(1).i32(2).data).ok);
    EXPECT_EQ(1, enterRet.m_nResult);
    EXPECT_EQ(2, enterRet.m_nSecondValue);
}

}  // namespace
