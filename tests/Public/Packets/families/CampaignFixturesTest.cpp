/*
 * Pins the campaign packet formats: the stage record with its hero and drop maps, the battle
 * settlement request and its nested rounds, battle logs, stage and sweep results, the assistant
 * list with its player profiles, and fight log entries. The bodies are built with Bytes and the
 * Guid, Hero96 and Hero80 helpers, then read with ReadBodyInto or ReadsWhole, or compared with
 * WriteBody. Sample records such as SampleHero, SampleDrop, SampleResult and SampleProfile come
 * from the shared test support.
 */
#include <gtest/gtest.h>

#include "PacketTestSupport.h"
#include "Public/Packets/CampaignPackets.h"
#include "Samples.h"

using namespace packet_test;

namespace {

// The stage record's fixed head: ids, kind, values A to E, and the battle key.
Bytes& StageHead(Bytes& wire, int32_t stageId, const std::string& key)
{
    // 32 bytes of i32 values, then the key in a 64-byte fixed field: 96 bytes.
    return wire.i32(8).i32(stageId).i32(0).i32(1).i32(2).i32(3).i32(4).i32(5).field(key, 64);
}

TEST(CopysceneInfo, EmptyAndFilledSizes)
{
    SCSendCopysceneInfo packet;
    // The empty stage record is 96 head + two 4-byte map counts + 8 + a 40-byte text = 152; the
    // packet adds 4 bytes for the trailing i32.
    EXPECT_EQ(packet.m_Data.GetWireSize(), 152);
    EXPECT_EQ(packet.GetPacketSize(), 156);
    packet.m_Data.m_mapHeroes[0] = SampleHero(1);
    packet.m_Data.m_mapDrops[4] = SampleDrop(2);
    // One hero adds a 4-byte key plus the 96 raw bytes, and one drop adds 16 bytes: 152 + 100 + 16
    // = 268.
    EXPECT_EQ(packet.m_Data.GetWireSize(), 268);
    EXPECT_EQ(packet.GetPacketSize(), 272);
}

TEST(CopysceneInfo, ReadsBothMapsAndAnEnemyNamedTwiceKeepsTheSecondDrop)
{
    Bytes body;
    // Each drop entry is four i32 values: the key, kind, id and one more value. Both drops use key
    // 6, so the second (kind 7, id 701) replaces the first.
    StageHead(body, 1003, "battle-key")
        .i32(1)
        .i32(2)
        .bytes(Hero96(40, 10301, 9))
        .i32(2)
        .i32(6)
        .i32(3)
        .i32(300)
        .i32(1)
        .i32(6)
        .i32(7)
        .i32(701)
        .i32(2)
        .i32(11)
        .i32(12)
        .field("stage text", 40)
        .i32(-1);
    SCSendCopysceneInfo packet;
    const BodyReadResult outcome = ReadBodyInto(packet, body.data);
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.consumed, static_cast<int>(body.data.size()));
    const COPYSCENE_DATA data = packet.getCopyscenedata();
    EXPECT_EQ(data.m_nStageId, 1003);
    EXPECT_EQ(data.m_nValueE, 5);
    EXPECT_EQ(data.GetBattleKey(), "battle-key");
    ASSERT_EQ(data.m_mapHeroes.count(2), 1u);
    EXPECT_EQ(data.m_mapHeroes.at(2).m_nHeroId, 10301);
    ASSERT_EQ(data.m_mapDrops.size(), 1u);
    EXPECT_EQ(data.m_mapDrops.at(6).m_nKind, 7);
    EXPECT_EQ(data.m_mapDrops.at(6).m_nId, 701);
    EXPECT_EQ(data.m_nValueF, 11);
    EXPECT_EQ(data.m_nValueG, 12);
    EXPECT_EQ(PacketFields::FixedText(data.m_szText, sizeof data.m_szText), "stage text");
    EXPECT_EQ(packet.m_nTrailing, -1);
}

TEST(CopysceneInfo, ABattleKeyFillingItsFieldReadsAsSixtyThreeBytes)
{
    COPYSCENE_DATA data;
    // All 64 bytes are filled with no terminator, and the getter still returns at most 63.
    std::memset(data.m_szBattleKey, 'k', sizeof data.m_szBattleKey);
    EXPECT_EQ(data.GetBattleKey(), std::string(63, 'k'));
}

TEST(CalcBattle, GiveUpWithAnEmptyKeyIsTwentyFourBytes)
{
    CSAskCalcBattle packet;
    packet.setBattleResult(BATTLE_RESULT_GIVE_UP);
    packet.m_nRound = 2;
    packet.m_nBossHits = 5;
    // Result, round, boss hits, an i32 -1, a round count of 0 and a key length of 0: six i32
    // values, 24 bytes.
    EXPECT_EQ(WriteBody(packet), Bytes().i32(3).i32(2).i32(5).i32(-1).i32(0).i32(0).data);
}

TEST(CalcBattle, RoundsNestTheirHeroMapsInGuidOrder)
{
    CSAskCalcBattle packet;
    ONE_BATTLE_DATA round;
    round.m_aucId[0] = 1;
    round.m_mapValues[HeroGuid(1, -2)] = 20;  // serial 0xFFFFFFFE sorts after 3
    round.m_mapValues[HeroGuid(1, 3)] = 30;
    packet.setBattleData({round});
    packet.SetBattleKey("key");
    // The round is its 8 id bytes, a map count and two guid/value pairs; the key travels as an i32
    // length and its bytes.
    const ByteVector expected = Bytes()
                                    .i32(0)
                                    .i32(0)
                                    .i32(0)
                                    .i32(-1)
                                    .i32(1)
                                    .u8(1)
                                    .zeros(7)
                                    .i32(2)
                                    .bytes(Guid(1, 3))
                                    .i32(30)
                                    .bytes(Guid(1, -2))
                                    .i32(20)
                                    .i32(3)
                                    .text("key")
                                    .data;
    EXPECT_EQ(WriteBody(packet), expected);
    // 24 fixed bytes + 3 key bytes + 12 (8 id bytes and the count) + 24 (two 8-byte guids with a
    // 4-byte value each).
    EXPECT_EQ(packet.GetPacketSize(), 24 + 3 + 12 + 24);
}

TEST(CalcBattle, AKeyOfSixtyThreeBytesSurvivesAndLongerKeysAreCut)
{
    CSAskCalcBattle packet;
    packet.SetBattleKey(std::string(63, 'a'));
    CSAskCalcBattle received;
    // A key of 63 bytes survives a write and a full read unchanged.
    ASSERT_TRUE(ReadsWhole(received, WriteBody(packet)));
    EXPECT_EQ(received.GetBattleKey(), std::string(63, 'a'));

    packet.SetBattleKey(std::string(80, 'b'));
    // The setter cuts an 80-byte key to 63.
    EXPECT_EQ(packet.GetBattleKey(), std::string(63, 'b'));
}

TEST(AddBattleLog, StarsComeBeforeTheEntryCount)
{
    SCAddBattleLog packet;
    // The wire gives the stars byte (3) before the entries byte (2), then the passed byte, one
    // zero byte and the i32 stage id.
    ASSERT_TRUE(ReadsWhole(packet, Bytes().i32(1400000000).u8(3).u8(2).u8(1).u8(0).i32(1007)));
    EXPECT_EQ(packet.GetBattletLog().m_nLastTime, 1400000000);
    EXPECT_EQ(packet.GetBattletLog().m_ucStars, 3);
    EXPECT_EQ(packet.GetBattletLog().m_ucEntriesToday, 2);
    EXPECT_EQ(packet.GetBattletLog().m_ucPassed, 1);
    EXPECT_EQ(packet.GetCopysceneID(), 1007);
}

TEST(StageResult, ClearedResultWritesSeventyTwoBytesAndKeepsPrizeValues)
{
    CopyScene_Result_By_Server result = SampleResult(2, 2);
    result.clear();
    Bytes expected;
    // 16 + 24 = 40 bytes, then an 8-byte (kind, value) pair for each prize.
    expected.i32(0).i32(0).i32(0).i32(0).zeros(24);
    for (int i = 0; i < CopyScene_Result_By_Server::PRIZES; ++i) {
        // clear sets each prize kind to -1 but leaves its value (1000 + i) as it was.
        expected.i32(-1).i32(1000 + i);
    }
    EXPECT_EQ(WriteBody(result), expected.data);
}

TEST(SweepResult, RunsAreNestedAndEachStartsCleared)
{
    Bytes body;
    // Two runs follow; run 2 carries empty containers, so any hero or hero part it showed would
    // have to be left over from run 1.
    body.i32(2);
    // Run 1: a win with one hero and one hero part, stars 3, prize 3 a treasure.
    body.i32(1).i32(1).bytes(Hero96(5, 10501, 3)).i32(1).i32(61).i32(2).i32(0);
    body.i32(100).i32(20).i32(0).i32(0).i32(0).i32(3);
    body.i32(-1).i32(0).i32(-1).i32(0).i32(1).i32(808).i32(-1).i32(0);
    // Run 2: nothing gained.
    body.i32(1).i32(0).i32(0).i32(0).zeros(24);
    body.i32(-1).i32(0).i32(-1).i32(0).i32(-1).i32(0).i32(-1).i32(0);
    SCSweepResult packet;
    ASSERT_TRUE(ReadsWhole(packet, body));
    const std::vector<CopyScene_Result_By_Server> runs = packet.getResultData();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].m_vecHeroes.size(), 1u);
    EXPECT_EQ(runs[0].m_mapHeroParts.at(61), 2);
    EXPECT_EQ(runs[0].m_nGold, 100);
    EXPECT_EQ(runs[0].m_nStars, 3);
    EXPECT_EQ(runs[0].m_aPrizes[2].m_nKind, 1);
    EXPECT_EQ(runs[0].m_aPrizes[2].m_nValue, 808);
    EXPECT_TRUE(runs[1].m_vecHeroes.empty());
    EXPECT_TRUE(runs[1].m_mapHeroParts.empty());
}

TEST(SweepResult, NoRunsIsFourBytes)
{
    SCSweepResult packet;
    ASSERT_TRUE(ReadsWhole(packet, Bytes().i32(0)));
    EXPECT_TRUE(packet.getResultData().empty());
}

TEST(AssistantList, BothGroupsArriveInWireOrder)
{
    Bytes body;
    // Two counts (1 and 2) whose sum, 3, is the number of profiles that follow.
    body.i32(1).i32(2);
    for (int32_t id : {11, 12, 13}) {
        // Each profile is 40 name bytes, i32, i32 id, i64, i32, the 80-byte field-wise hero, a u8
        // friend flag and an i32: 145 bytes.
        body.field("p" + std::to_string(id), 40).i32(20).i32(id).i64(1400000000LL).i32(1);
        body.bytes(Hero80(id, 10301, 8)).u8(id == 11 ? 1 : 0).i32(-1);
    }
    SCAskBattleAssistantListRet packet;
    ASSERT_TRUE(ReadsWhole(packet, body));
    const std::vector<PlayerPrimInfoWithAssisHero> players = packet.getPlayers();
    ASSERT_EQ(players.size(), 3u);
    EXPECT_EQ(players[0].m_nPlayerId, 11);
    EXPECT_EQ(players[0].m_ucIsFriend, 1);
    EXPECT_EQ(players[2].GetName(), "p13");
    EXPECT_EQ(players[2].m_Hero.m_Guid, HeroGuid(1, 13));
    EXPECT_EQ(players[2].m_nExtra, -1);
}

TEST(PlayerProfile, IsOneHundredFortyFiveBytesAndItsNameIsBounded)
{
    PlayerPrimInfoWithAssisHero profile = SampleProfile(5);
    EXPECT_EQ(WriteBody(profile).size(), 145u);
    std::memset(profile.m_szName, 'n', sizeof profile.m_szName);
    // The 40-byte name field reads as at most 39 bytes, and the setter writes the NUL at index 39.
    EXPECT_EQ(profile.GetName(), std::string(39, 'n'));
    profile.SetName(std::string(50, 'm'));
    EXPECT_EQ(profile.GetName(), std::string(39, 'm'));
    EXPECT_EQ(profile.m_szName[39], '\0');
}

TEST(FightLog, EntriesAreRawBlocksOfOneHundredSeventySixBytes)
{
    FightLogDefine fresh;
    Bytes expected;
    // 72 bytes of head, then the default hero in its 96-byte raw form, reserved block included,
    // then 24 zero bytes: 176 in all.
    expected.i32(-1).zeros(40).i32(1).zeros(20).zeros(4);
    expected.bytes(Guid(0xFF, -1))
        .i32(-1)
        .i32(1)
        .zeros(16)
        .f32(0.0f)
        .zeros(8)
        .fill(32, 0xFF)
        .i32(0);
    expected.zeros(16).zeros(8);
    EXPECT_EQ(WriteBody(fresh), expected.data);
}

}  // namespace
