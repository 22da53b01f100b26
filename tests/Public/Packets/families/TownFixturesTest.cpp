/*
 * Tests the town packets: the 92-byte building record and the packets that carry it, the timer
 * shop grid, the moon well values, and the lottery, quest, reward and gift code packets. Most
 * tests build a body with the chained Bytes writer, read it with ReadsWhole and check the fields,
 * and several write the record back to compare bytes. OffsetMarkedBuilding gives each 4-byte slot
 * of a building a value that names its offset, so a field read from the wrong place shows which
 * offset it came from.
 */
#include <gtest/gtest.h>

#include "PacketTestSupport.h"
#include "Public/Packets/TownPackets.h"
#include "Samples.h"

using namespace packet_test;

namespace {

// A building record whose int32 at byte offset o holds 1000 + o.
ByteVector OffsetMarkedBuilding()
{
    Bytes wire;
    // The record is 92 bytes, as the fresh record test shows, so this writes 23 ints running from
    // 1000 to 1088.
    for (int offset = 0; offset < Building::WIRE_SIZE; offset += 4) {
        wire.i32(1000 + offset);
    }
    return wire.data;
}

TEST(BuildingRecord, FieldsSitAtTheirOffsets)
{
    SCCreateBuilding packet;
    // The int after the record is SCCreateBuilding's own trailing field.
    ASSERT_TRUE(ReadsWhole(packet, Bytes().bytes(OffsetMarkedBuilding()).i32(-1)));
    const Building& b = packet.getBuildingData();
    EXPECT_EQ(b.m_nObjectId, 1000);
    EXPECT_EQ(b.m_nType, 1004);
    EXPECT_EQ(b.m_nLogicType, 1008);
    // Offsets 12 to 20, 32, 76 and 84 have no assertion here, but the round trip at the end still
    // covers them.
    EXPECT_EQ(b.m_nLevel, 1024);
    EXPECT_EQ(b.m_nState, 1028);
    EXPECT_EQ(b.m_nCountdown, 1036);
    EXPECT_EQ(b.m_nLastLevelTime, 1040);
    EXPECT_EQ(b.m_anProduction[0], 1044);
    EXPECT_EQ(b.m_anProduction[5], 1064);
    EXPECT_EQ(b.m_nStored, 1068);
    EXPECT_EQ(b.m_nSpeedBonus, 1072);
    EXPECT_EQ(b.m_nSecondCountdown, 1080);
    EXPECT_EQ(b.m_nToProduce, 1088);
    // Writing back every slot in place proves that no field is dropped or moved.
    EXPECT_EQ(WriteBody(b), OffsetMarkedBuilding());
}

TEST(BuildingRecord, FreshRecordBytes)
{
    // A fresh building has -1 in its first four slots, zeros at 16 and 20, level 1 at 24, state -1
    // at 28 and zeros for the remaining 60 bytes.
    const ByteVector expected =
        Bytes().i32(-1).i32(-1).i32(-1).i32(-1).i32(0).i32(0).i32(1).i32(-1).zeros(60).data;
    EXPECT_EQ(WriteBody(Building()), expected);
}

TEST(AllBuildings, CompleteTownOfSixteenAndAnEmptyUpdate)
{
    SCSendAllBuildingData town;
    town.m_nUpdateFlag = 0;
    for (int i = 0; i < 16; ++i) {
        town.m_vecBuildings.push_back(SampleBuilding(i));
    }
    // Sixteen records of 92 bytes plus 16 bytes of header (two ints, the update flag and the
    // count) make 1488.
    EXPECT_EQ(town.GetPacketSize(), 1488);

    SCSendAllBuildingData update;
    ASSERT_TRUE(ReadsWhole(update, Bytes().i32(-1).i32(-1).i32(1).i32(0)));
    EXPECT_EQ(update.m_nUpdateFlag, 1);
    EXPECT_EQ(update.GetBuildingCount(), 0);
    // GetBuildingDataByIndex checks the count, so index 0 of an empty update gives null.
    EXPECT_EQ(update.GetBuildingDataByIndex(0), nullptr);
}

TEST(AllBuildings, RecordsAreFoundByIndexOnly)
{
    SCSendAllBuildingData packet;
    ASSERT_TRUE(
        ReadsWhole(packet, Bytes().i32(1).i32(2).i32(0).i32(1).bytes(OffsetMarkedBuilding())));
    ASSERT_NE(packet.GetBuildingDataByIndex(0), nullptr);
    EXPECT_EQ(packet.GetBuildingDataByIndex(0)->m_nObjectId, 1000);
    EXPECT_EQ(packet.GetBuildingDataByIndex(1), nullptr);
    EXPECT_EQ(packet.GetBuildingDataByIndex(-1), nullptr);
}

TEST(TimerShop, CellsSitAtFortyEightPerTabAndEightPerCell)
{
    Bytes body;
    for (int tab = 0; tab < 3; ++tab) {
        for (int cell = 0; cell < 6; ++cell) {
            // Cells are written as goods id then stock, 8 bytes each and six per tab; the stock is
            // cell - 1, so cell 0 has -1.
            body.i32(100 * tab + cell).i32(cell - 1);
        }
    }
    body.i32(2015010112);
    SCSendTimerShopData packet;
    ASSERT_TRUE(ReadsWhole(packet, body));
    EXPECT_EQ(packet.GetData().m_aCells[1][4].m_nGoodsId, 104);
    EXPECT_EQ(packet.GetData().m_aCells[2][0].m_nStock, -1);
    EXPECT_EQ(packet.GetData().m_nRefreshStamp, 2015010112);
}

TEST(MoonWell, ValuesReadBackReversed)
{
    SCFaneOperateRet packet;
    ASSERT_TRUE(ReadsWhole(packet, Bytes().i32(3).i32(1).i32(2).i32(3).i32(4).f32(0.5f)));
    // Each value read is put at the front, so 1, 2, 3 on the wire become 3, 2, 1; writing keeps
    // the deque's order, so a round trip reverses the values.
    EXPECT_EQ(packet.m_dqValues, (std::deque<int32_t>{3, 2, 1}));
    EXPECT_EQ(packet.m_nType, 4);
    EXPECT_EQ(packet.m_fValue, 0.5f);
    EXPECT_EQ(WriteBody(packet), Bytes().i32(3).i32(3).i32(2).i32(1).i32(4).f32(0.5f).data);
}

TEST(Lottery, CurrencyGoesBeforeTheDraws)
{
    CSAskLottery packet;
    packet.m_nCurrency = 5;
    packet.m_nDraws = 10;
    EXPECT_EQ(WriteBody(packet), Bytes().i32(5).i32(10).data);
}

TEST(Lottery, DrawsKeepTheirOrder)
{
    SCAskLotteryRet packet;
    ASSERT_TRUE(
        ReadsWhole(packet, Bytes().i32(2).i32(0).i32(10301).i32(1).i32(3).i32(-1).i32(500)));
    ASSERT_EQ(packet.m_vecItems.size(), 2u);
    EXPECT_EQ(packet.m_vecItems[0].m_nId, 10301);
    EXPECT_EQ(packet.m_vecItems[1].m_nKind, 3);
    EXPECT_EQ(packet.m_vecItems[1].m_nCount, 500);
}

TEST(Quests, NarrowFieldsAreSignExtendedWhereSigned)
{
    SCDailyQuestDataChanged daily;
    // A second byte is read between the id and the progress, and 0xFF in the signed progress reads
    // as -1.
    ASSERT_TRUE(ReadsWhole(daily, Bytes().u8(5).u8(0).u8(0xFF).u8(2)));
    EXPECT_EQ(daily.m_cQuestId, 5);
    EXPECT_EQ(daily.m_cProgress, -1);
    EXPECT_EQ(daily.m_cState, 2);

    SCQuestDataChanged growth;
    ASSERT_TRUE(ReadsWhole(growth, Bytes().i16(300).u8(1).i16(-2)));
    EXPECT_EQ(growth.m_sQuestId, 300);
    EXPECT_EQ(growth.m_ucCompleted, 1);
    EXPECT_EQ(growth.m_sValue, -2);

    SCGetRewardResult reward;
    // The reward id is the middle one of three int16 fields.
    ASSERT_TRUE(ReadsWhole(reward, Bytes().i16(2).i16(7).i16(1)));
    EXPECT_EQ(reward.m_sId, 7);

    CSGetReward ask;
    ask.m_sKind = CSGetReward::REWARD_CONTINUOUS_SIGN_IN;
    ask.m_sId = 12;
    // REWARD_CONTINUOUS_SIGN_IN is written as 3.
    EXPECT_EQ(WriteBody(ask), Bytes().i16(3).i16(12).data);
}

TEST(GiftCode, ReplyCarriesItsTextAndRewards)
{
    SCPayCDKeyRet packet;
    ASSERT_TRUE(
        ReadsWhole(packet, Bytes().u8(0).i32(5).text("hello").i32(1).i32(3).i32(0).i32(900)));
    EXPECT_EQ(packet.m_ucResult, 0);
    EXPECT_EQ(packet.GetText(), "hello");
    ASSERT_EQ(packet.m_vecItems.size(), 1u);
    EXPECT_EQ(packet.m_vecItems[0].m_nCount, 900);
    // cleanup empties the item list.
    packet.cleanup();
    EXPECT_TRUE(packet.m_vecItems.empty());
}

TEST(GiftCode, CodeIsACountedTextCutToItsBuffer)
{
    CSAskPayCDKey packet;
    packet.SetCode("ABC-123");
    EXPECT_EQ(WriteBody(packet), Bytes().i32(7).text("ABC-123").data);
    packet.SetCode(std::string(600, 'z'));
    // The code buffer holds 511 characters, so a 600-character code is cut to 511.
    EXPECT_EQ(packet.GetCode().size(), 511u);
}

}  // namespace
