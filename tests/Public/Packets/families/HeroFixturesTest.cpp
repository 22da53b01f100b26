/*
 * Pins the exact byte layouts of the hero packet family using hand-built bodies. Each test does
 * one of two things. It fills a packet and compares WriteBody with the expected bytes, or it reads
 * a hand-written body through ReadsWhole and checks the decoded fields. ReadsWhole also requires
 * every byte to be consumed and GetPacketSize to equal the body length. The cases cover list caps,
 * duplicate map keys, unknown kinds and the raw 96-byte hero form.
 */
#include <gtest/gtest.h>

#include "PacketTestSupport.h"
#include "Public/Packets/HeroPackets.h"

using namespace packet_test;

namespace {

// Seven materials are added but only six are written and counted. The size is the head plus six
// guids: an 8-byte guid, op byte, 4-byte int, count byte and zero byte make 15, and 15 + 6 × 8 =
// 63.
TEST(HeroOperation, UpgradeKeepsSixMaterialsAndCountsThemInByteFour)
{
    CSHeroOperation packet;
    packet.m_Target = HeroGuid(1, 100);
    packet.m_ucOperation = HERO_OP_UPGRADE;
    for (int serial = 1; serial <= 7; ++serial) {
        packet.AddHero(HeroGuid(1, serial));
    }
    Bytes expected;
    expected.bytes(Guid(1, 100)).u8(3).i32(-1).u8(6).u8(0);
    for (int serial = 1; serial <= 6; ++serial) {
        expected.bytes(Guid(1, serial));
    }
    EXPECT_EQ(WriteBody(packet), expected.data);
    EXPECT_EQ(packet.GetPacketSize(), 63);
}

// With no list the body is only the 15-byte head, and m_ucCount itself travels in the count
// position.
TEST(HeroOperation, SkillLevelUpIsFifteenBytesWithTheSlotInByteFour)
{
    CSHeroOperation packet;
    packet.m_Target = HeroGuid(2, 77);
    packet.m_ucOperation = HERO_OP_SKILL_LEVELUP;
    packet.m_ucCount = 3;
    EXPECT_EQ(WriteBody(packet), Bytes().bytes(Guid(2, 77)).u8(8).i32(-1).u8(3).u8(0).data);
}

TEST(HeroOperation, AddToTeamReadsTheSlotKeyWithoutAList)
{
    CSHeroOperation packet;
    // ReadsWhole passes only if this 15-byte head is the whole body, so the count byte is read as
    // a value with no list after it.
    ASSERT_TRUE(
        ReadsWhole(packet, Bytes().bytes(Guid(1, 5)).u8(HERO_OP_ADD_TO_TEAM).i32(-1).u8(9).u8(0)));
    EXPECT_EQ(packet.m_ucCount, 9);
    EXPECT_TRUE(packet.m_vecHeroes.empty());
}

TEST(HeroOperation, GrowthItemsTravelAsIdsAfterTheHead)
{
    CSHeroOperation packet;
    packet.m_ucOperation = HERO_OP_BLOOD_BRINGUP;
    for (int item = 0; item < 8; ++item) {
        packet.AddTreasure(500 + item);
    }
    Bytes expected;
    // No target was set, so the default target is expected to write as tag 0xFF with serial -1. Of
    // the eight treasures added, only six 4-byte ids follow the head.
    expected.bytes(Guid(0xFF, -1)).u8(7).i32(-1).u8(6).u8(0);
    for (int item = 0; item < 6; ++item) {
        expected.i32(500 + item);
    }
    EXPECT_EQ(WriteBody(packet), expected.data);
}

TEST(HeroOperation, ASellListStopsWhereTheCountByteEnds)
{
    CSHeroOperation packet;
    packet.m_ucOperation = HERO_OP_SELL;
    // Adding 300 heroes stops at 255, the largest value a one-byte count holds, and the vector
    // size and count stay equal.
    for (int serial = 0; serial < 300; ++serial) {
        packet.AddHero(HeroGuid(1, serial));
    }
    EXPECT_EQ(packet.m_vecHeroes.size(), 255u);
    EXPECT_EQ(packet.m_ucCount, 255);
}

TEST(ChangeTeam, EachCommandWritesItsOwnValue)
{
    CSChangeTeam packet;
    packet.m_nTeamIndex = 2;
    packet.m_nLeader = 9;
    packet.m_nDestinyValue = 4;
    const struct {
        int32_t command;
        int32_t value;
    } cases[] = {{0, 2}, {1, 9}, {2, 2}, {4, 4}, {5, 4}, {-3, 4}, {17, 4}};
    for (const auto& c : cases) {
        packet.m_nCommand = c.command;
        EXPECT_EQ(WriteBody(packet), Bytes().i32(c.command).i32(c.value).data) << c.command;
    }
}

TEST(ChangeTeam, ASlotKeyReadTwiceKeepsTheLaterHero)
{
    CSChangeTeam packet;
    const BodyReadResult outcome = ReadBodyInto(
        packet, Bytes().i32(3).i32(2).i32(5).bytes(Guid(1, 10)).i32(5).bytes(Guid(1, 11)).data);
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.consumed, 32);
    ASSERT_EQ(packet.m_mapTeamSlots.size(), 1u);
    EXPECT_EQ(packet.m_mapTeamSlots[5], HeroGuid(1, 11));
}

TEST(HeroInfoChanged, ValueKindsCarryTheCountAndOneInteger)
{
    SCHeroInfoChanged packet;
    ASSERT_TRUE(
        ReadsWhole(packet, Bytes().i32(SCHeroInfoChanged::KIND_ACTIVE_TEAM).i32(77).i32(2)));
    EXPECT_EQ(packet.m_nValue, 2);
    // The kind is expected to encode as 4, and the body is kind, count 77 and one integer value:
    // 12 bytes read and written.
    EXPECT_EQ(WriteBody(packet), Bytes().i32(4).i32(77).i32(2).data);
}

TEST(HeroInfoChanged, GainedHeroesTravelRawWithTheirReservedBlock)
{
    SCHeroInfoChanged packet;
    // Kind 0 with a count of 2 is followed by two raw 96-byte heroes, 200 bytes in all. The heroes
    // carry different reserved markers, so writing back must reproduce those bytes exactly.
    const ByteVector body = Bytes()
                                .i32(0)
                                .i32(2)
                                .bytes(Hero96(11, 10301, 5, 0xAA))
                                .bytes(Hero96(12, 10401, 6, 0xBB))
                                .data;
    ASSERT_TRUE(ReadsWhole(packet, body));
    ASSERT_EQ(packet.m_vecHeroes.size(), 2u);
    EXPECT_EQ(packet.m_vecHeroes[1].m_Guid, HeroGuid(1, 12));
    EXPECT_EQ(packet.m_vecHeroes[1].m_nHeroId, 10401);
    EXPECT_EQ(packet.m_vecHeroes[1].m_nLevel, 6);
    // Hero80 fills the eight skill slots with 0xFF bytes, so the last slot reads as -1.
    EXPECT_EQ(packet.m_vecHeroes[1].m_anSkillId[7], -1);
    EXPECT_EQ(packet.m_vecHeroes[0].m_aucReserved[15], 0xAA);
    EXPECT_EQ(WriteBody(packet), body);
}

TEST(HeroInfoChanged, UnknownKindsCarryNothingAfterTheCount)
{
    for (int32_t kind : {-1, 8, 1000}) {
        SCHeroInfoChanged packet;
        // Each unknown kind must consume exactly the 8-byte kind-and-count body and report that
        // size.
        EXPECT_TRUE(ReadsWhole(packet, Bytes().i32(kind).i32(3))) << kind;
    }
}

TEST(HeroSplitResult, ByteCountsLeadBothLists)
{
    SCHeroSplitResult packet;
    // The layout is gold, a 16-bit amount, an item-count byte of 2, a hero-count byte of 1, two
    // id/amount pairs and one guid: 4 + 2 + 1 + 1 + 16 + 8 = 32 bytes.
    const ByteVector body = Bytes()
                                .i32(1500)
                                .i16(40000)
                                .u8(2)
                                .u8(1)
                                .i32(7)
                                .i32(3)
                                .i32(4)
                                .i32(1)
                                .bytes(Guid(1, 99))
                                .data;
    ASSERT_TRUE(ReadsWhole(packet, body));
    EXPECT_EQ(packet.m_nGold, 1500);
    // 40000 is beyond the signed 16-bit range but reads back into the unsigned field unchanged.
    EXPECT_EQ(packet.m_usSecondAmount, 40000);
    // The items arrive as 7 then 4, yet the map holds them ordered by key.
    EXPECT_EQ(packet.m_mapItems, (std::map<int32_t, int32_t>{{4, 1}, {7, 3}}));
    ASSERT_EQ(packet.m_vecHeroes.size(), 1u);
    EXPECT_EQ(packet.m_vecHeroes[0], HeroGuid(1, 99));
}

TEST(HeroSplitResult, EmptyResultIsEightBytes)
{
    SCHeroSplitResult packet;
    // With nothing set only the fixed head is written: 4 + 2 + 1 + 1 = 8 bytes.
    EXPECT_EQ(WriteBody(packet), Bytes().i32(0).i16(0).u8(0).u8(0).data);
}

TEST(HeroSmallPackets, FixedLayouts)
{
    CSExchangeHeropart exchange;
    exchange.setHeropartInfo(31);
    exchange.m_nUniversalParts = 2;
    EXPECT_EQ(WriteBody(exchange), Bytes().i32(31).i32(2).data);

    CSTreasureOperate synthesise;
    synthesise.setItemId(808);
    // setItemId leaves the mode at 0, and the mode is written before the id.
    EXPECT_EQ(WriteBody(synthesise), Bytes().i32(0).i32(808).data);

    SCSuperItemInfoChanged superItem;
    // A leading int of -1 comes before four one-byte fields; the first is the item index and the
    // last is the cell level.
    ASSERT_TRUE(ReadsWhole(superItem, Bytes().i32(-1).u8(2).u8(3).u8(4).u8(5)));
    EXPECT_EQ(superItem.m_ucItemIndex, 2);
    EXPECT_EQ(superItem.m_ucCellLevel, 5);

    SCTreasureInfoChanged treasures;
    ASSERT_TRUE(ReadsWhole(treasures, Bytes().i32(1).i32(2).i32(9).i32(1).i32(3).i32(6)));
    EXPECT_EQ(treasures.m_nKind, 1);
    EXPECT_EQ(treasures.m_mapItems, (std::map<int32_t, int32_t>{{3, 6}, {9, 1}}));
}

}  // namespace
