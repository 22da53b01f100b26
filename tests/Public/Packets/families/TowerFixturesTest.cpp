/*
 * Tests the tower packets: the state reply with its maps, lists, team and optional drop list, the
 * team and calculation requests, and three small requests. StateTail writes the fixed part of the
 * state reply from the team on. Each state test builds its own leading collections and appends
 * whatever extra data the reply kind needs after the tail. The reply is read with ReadsWhole and
 * then unpacked through GetBabelBattleData and GetCalcDropItem.
 */
#include <gtest/gtest.h>

#include "PacketTestSupport.h"
#include "Public/Packets/TowerPackets.h"

using namespace packet_test;

namespace {

// The state reply's fields from the team on, with no collections before them.
Bytes& StateTail(Bytes& wire, uint8_t replyKind)
{
    // Four 8-byte guids make up the team, the third being the invalid Guid(0xFF, -1); three ints
    // and the reply kind byte follow.
    return wire.bytes(Guid(1, 1))
        .bytes(Guid(1, 2))
        .bytes(Guid(0xFF, -1))
        .bytes(Guid(1, 4))
        .i32(70)
        .i32(20150102)
        .i32(2)
        .u8(replyKind);
}

TEST(TowerState, EmptyRepliesAreSixtyNineAndSeventyThreeBytes)
{
    SCAskBabelInfoRet plain;
    // Three ints and three zero counts give 24 bytes, the four guids 32 and the tail 13, for 69; a
    // settled floor adds a 4-byte drop count, for 73.
    EXPECT_EQ(plain.GetPacketSize(), 69);
    EXPECT_EQ(WriteBody(plain).size(), 69u);
    SCAskBabelInfoRet settled;
    settled.m_ucReplyKind = SCAskBabelInfoRet::REPLY_FLOOR_SETTLED;
    EXPECT_EQ(settled.GetPacketSize(), 73);
    EXPECT_EQ(WriteBody(settled).size(), 73u);
}

TEST(TowerState, ReadsEveryFieldInWireOrder)
{
    Bytes body;
    body.i32(12).i32(20150101).i32(60);
    body.i32(2).bytes(Guid(1, 9)).f32(0.25f).bytes(Guid(1, 3)).f32(0.75f);
    body.i32(2).f32(1.0f).f32(0.5f);
    body.i32(2).i32(5).i32(10);
    // Reply kind 1 is followed by a drop count and one drop of kind, id and count.
    StateTail(body, 1).i32(1).i32(3).i32(808).i32(2);
    SCAskBabelInfoRet packet;
    ASSERT_TRUE(ReadsWhole(packet, body));

    BabelBattleData data;
    packet.GetBabelBattleData(data);
    EXPECT_EQ(data.m_nLevel, 12);
    EXPECT_EQ(data.m_nDailyRewardDate, 20150101);
    EXPECT_EQ(data.m_nValueY, 60);
    EXPECT_EQ(data.m_nValueX, 70);
    EXPECT_EQ(data.m_nResetDate, 20150102);
    EXPECT_EQ(data.m_nResetCount, 2);
    EXPECT_EQ(data.m_mapTeamHp.at(HeroGuid(1, 3)), 0.75f);
    // The team map is ordered by guid, so serial 3 comes first although serial 9 was read first.
    EXPECT_EQ(data.m_mapTeamHp.begin()->first, HeroGuid(1, 3));
    EXPECT_EQ(data.m_vecEnemyHp, (std::vector<float>{1.0f, 0.5f}));
    EXPECT_EQ(data.m_vecTakenRewards, (std::vector<int32_t>{5, 10}));
    EXPECT_EQ(data.m_aTeam[1], HeroGuid(1, 2));
    EXPECT_FALSE(data.m_aTeam[2].IsValid());

    // The list starts with three entries, which shows that GetCalcDropItem replaces the contents
    // instead of appending to them.
    std::vector<_Babel_Reward_Info_> drops(3);
    packet.GetCalcDropItem(drops);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].m_nKind, 3);
    EXPECT_EQ(drops[0].m_nId, 808);
    EXPECT_EQ(drops[0].m_nCount, 2);
}

TEST(TowerState, OnlyASettledFloorCarriesDrops)
{
    // None of these kinds is followed by drop data, so a body ending at the kind byte reads whole
    // for each of them.
    for (uint8_t kind : {0, 2, 3, 9}) {
        Bytes body;
        body.i32(1).i32(0).i32(0).i32(0).i32(0).i32(0);
        StateTail(body, kind);
        SCAskBabelInfoRet packet;
        EXPECT_TRUE(ReadsWhole(packet, body)) << int(kind);
    }
}

TEST(TowerTeam, SlotsOutsideTheTeamAreIgnored)
{
    CSBabelSetTeam packet;
    const ByteVector before = WriteBody(packet);
    // Slots run from 0 to 3, so 4 and -1 leave the body unchanged.
    packet.SetTeam(4, HeroGuid(1, 5));
    packet.SetTeam(-1, HeroGuid(1, 5));
    EXPECT_EQ(WriteBody(packet), before);
    packet.SetTeam(3, HeroGuid(1, 5));
    EXPECT_EQ(WriteBody(packet), Bytes()
                                     .bytes(Guid(0xFF, -1))
                                     .bytes(Guid(0xFF, -1))
                                     .bytes(Guid(0xFF, -1))
                                     .bytes(Guid(1, 5))
                                     .data);
}

TEST(TowerCalc, TeamInGuidOrderThenEnemiesLevelAndFlag)
{
    CSBabelCalc packet;
    for (int32_t serial : {4, 2, 3, 1}) {
        packet.AddHeroHPPercent(HeroGuid(1, serial), 0.5f);
    }
    // Adding serial 1 again replaces its 0.5 with 0.25 instead of adding a fifth entry.
    packet.AddHeroHPPercent(HeroGuid(1, 1), 0.25f);
    packet.SetTargetPercent({1.0f, 0.0f, 0.5f});
    packet.m_nLevel = 0;
    packet.m_nWaitFlag = 1;
    Bytes expected;
    // The team is written sorted by guid, not in insertion order.
    expected.i32(4).bytes(Guid(1, 1)).f32(0.25f);
    for (int32_t serial : {2, 3, 4}) {
        expected.bytes(Guid(1, serial)).f32(0.5f);
    }
    expected.i32(3).f32(1.0f).f32(0.0f).f32(0.5f).i32(0).i32(1);
    EXPECT_EQ(WriteBody(packet), expected.data);
    // The team takes 4 + 4 × 12 bytes, the enemies take 4 + 3 × 4, and the level and flag take 8,
    // which makes 76.
    EXPECT_EQ(packet.GetPacketSize(), 76);
}

TEST(TowerRequests, SmallBodies)
{
    CSBabelGetReward daily;
    EXPECT_EQ(WriteBody(daily), Bytes().i32(-1).data);
    CSResetBabel reset;
    reset.m_nKind = CSResetBabel::RESET_BOUGHT;
    EXPECT_EQ(WriteBody(reset), Bytes().i32(10).data);
    EXPECT_TRUE(WriteBody(CSAskBabelInfo()).empty());
}

}  // namespace
