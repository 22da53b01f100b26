/*
 * Tests the value records HeroGuid, HeroDynamicData, PlayerInfo and PersonalBaseInfo by pinning
 * their ordering and equality, the exact bytes their writers emit, what their readers consume and
 * keep, their copy behaviour and the PersonalBaseInfo team queries. Expected wire bytes are built
 * with the Bytes builder and compared with BytesOf(record, &Writer), and reads go through
 * ReadBodyInto, whose result carries ok and the consumed byte count. SampleHero and
 * SampleHeroFields pair one record with its field-wise bytes so several tests share them.
 * PlayerHead/PlayerTail and BaseHead supply the fixed parts that surround the containers under
 * test.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Public/Packets/HeroDynamicData.h"
#include "Public/Packets/HeroGuid.h"
#include "Public/Packets/PersonalBaseInfo.h"
#include "Public/Packets/PlayerInfo.h"
#include "tests/support/PacketBytes.h"

namespace {

// ---- HeroGuid --------------------------------------------------------------

TEST(HeroGuidTest, OrderIsBySerialComparedUnsigned)
{
    // Serials are compared as unsigned, so 0x80000000 (negative as int32) sorts after 0x7FFFFFFF,
    // and InvalidHeroGuid's serial -1 (0xFFFFFFFF) sorts last; every serial differs, so tags play
    // no part in the order here.
    std::set<HeroGuid> guids = {HeroGuid(1, 5), InvalidHeroGuid, HeroGuid(2, 0x7FFFFFFF),
                                HeroGuid(3, 0), HeroGuid(4, static_cast<int32_t>(0x80000000))};
    std::vector<int32_t> serials;
    for (const HeroGuid& guid : guids) {
        serials.push_back(guid.m_nSerial);
    }
    EXPECT_EQ((std::vector<int32_t>{0, 5, 0x7FFFFFFF, static_cast<int32_t>(0x80000000), -1}),
              serials);
}

TEST(HeroGuidTest, EqualityNeedsTagAndSerial)
{
    EXPECT_EQ(HeroGuid(1, 9), HeroGuid(1, 9));
    EXPECT_NE(HeroGuid(1, 9), HeroGuid(2, 9));
    EXPECT_NE(HeroGuid(1, 9), HeroGuid(1, 8));
    // A default-constructed guid equals InvalidHeroGuid, and that value reports itself as not
    // valid.
    EXPECT_FALSE(InvalidHeroGuid.IsValid());
    EXPECT_EQ(InvalidHeroGuid, HeroGuid());
}

TEST(HeroGuidTest, WireFormIsTagThreeUnusedBytesAndSerial)
{
    // Eight bytes: the tag as one byte, three zero bytes, then the serial as an i32.
    const ByteVector expected = Bytes().u8(7).zeros(3).i32(0x01020304).data;
    EXPECT_EQ(expected, BytesOf(HeroGuid(7, 0x01020304), &HeroGuid::Write));
    HeroGuid read;
    // Reading those same bytes back must give a guid equal to the one written, so Write and the
    // reader are exact inverses.
    EXPECT_TRUE(ReadBodyInto(read, expected).ok);
    EXPECT_EQ(HeroGuid(7, 0x01020304), read);
}

// ---- HeroDynamicData -------------------------------------------------------

HeroDynamicData SampleHero()
{
    // Each field gets a distinct nonzero value so a field written in the wrong place shows up;
    // slot s gets skill level s+1 and skill id 500+s, and the reserved block keeps its default.
    HeroDynamicData hero;
    hero.m_Guid = HeroGuid(1, 42);
    hero.m_nHeroId = 1001;
    hero.m_nLevel = 30;
    hero.m_nExp = 1234;
    hero.m_nGrowth = 7;
    hero.m_nHpBonus = 100;
    hero.m_nAttackBonus = 50;
    hero.m_fSpeedBonus = 1.5f;
    for (int slot = 0; slot < HeroDynamicData::SKILL_SLOTS; ++slot) {
        hero.m_aucSkillLevel[slot] = static_cast<uint8_t>(slot + 1);
        hero.m_anSkillId[slot] = 500 + slot;
    }
    hero.m_nAwakeLevel = 2;
    return hero;
}

// 80 bytes in write order: the 8-byte guid, six i32 fields and the f32 speed (28), eight one-byte
// skill levels, eight i32 skill ids (32) and the i32 awakening level; the loops hard-code the
// eight slots.
ByteVector SampleHeroFields()
{
    Bytes bytes;
    bytes.u8(1).zeros(3).i32(42).i32(1001).i32(30).i32(1234).i32(7).i32(100).i32(50).f32(1.5f);
    for (int slot = 0; slot < 8; ++slot) {
        bytes.u8(slot + 1);
    }
    for (int slot = 0; slot < 8; ++slot) {
        bytes.i32(500 + slot);
    }
    return bytes.i32(2).data;
}

// 96 bytes in all: the 80 field bytes of the default record followed by the 16-byte reserved
// block.
TEST(HeroDynamicDataTest, DefaultRawFormIs96Bytes)
{
    // clang-format off
    const ByteVector expected = Bytes()
        .u8(0xFF).zeros(3).fill(4, 0xFF)  // the empty guid
        .fill(4, 0xFF)                    // hero table id -1
        .u8(1).zeros(3)                   // level 1
        .zeros(28)                        // counters, speed, skill levels
        .fill(32, 0xFF)                   // eight skill ids -1
        .zeros(20)                        // awakening and the reserved block
        .data;
    // clang-format on
    EXPECT_EQ(expected, BytesOf(HeroDynamicData(), &HeroDynamicData::WriteRaw));
}

TEST(HeroDynamicDataTest, FieldWiseFormIs80BytesInFieldOrder)
{
    // Write stops after the awakening level and emits no reserved bytes.
    EXPECT_EQ(SampleHeroFields(), BytesOf(SampleHero(), &HeroDynamicData::Write));
}

TEST(HeroDynamicDataTest, RawFormIsTheFieldsThenTheReservedBlock)
{
    HeroDynamicData hero = SampleHero();
    // Index 15 is the last byte of the 16-byte reserved block, so 0xAB must be the final byte of
    // the 96.
    hero.m_aucReserved[15] = 0xAB;
    const ByteVector expected = Bytes().bytes(SampleHeroFields()).zeros(15).u8(0xAB).data;
    EXPECT_EQ(expected, BytesOf(hero, &HeroDynamicData::WriteRaw));
}

TEST(HeroDynamicDataTest, FieldWiseReadLeavesTheReservedBlockUntouched)
{
    // The reserved byte is set before the read to show that the 80-byte field-wise read does not
    // overwrite it.
    HeroDynamicData hero;
    hero.m_aucReserved[0] = 0x5A;
    BodyReadResult result = ReadBodyInto(hero, SampleHeroFields());
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(80, result.consumed);
    EXPECT_EQ(1001, hero.m_nHeroId);
    EXPECT_EQ(1.5f, hero.m_fSpeedBonus);
    // Slot 7 holds 500 + 7, which proves all eight skill ids were read.
    EXPECT_EQ(507, hero.m_anSkillId[7]);
    EXPECT_EQ(0x5A, hero.m_aucReserved[0]);
}

TEST(HeroDynamicDataTest, CopiesCarryTheFieldsButNotTheReservedBlock)
{
    // Assignment keeps the target's own reserved byte (0x22), while copy construction yields a
    // zeroed reserved block instead of the source's 0x11; both carry every field.
    HeroDynamicData source = SampleHero();
    source.m_aucReserved[3] = 0x11;
    HeroDynamicData target;
    target.m_aucReserved[3] = 0x22;
    target = source;
    EXPECT_EQ(0x22, target.m_aucReserved[3]);
    EXPECT_EQ(SampleHeroFields(), BytesOf(target, &HeroDynamicData::Write));
    HeroDynamicData copied(source);
    EXPECT_EQ(0, copied.m_aucReserved[3]);
    EXPECT_EQ(42, copied.m_Guid.m_nSerial);
}

// ---- PlayerInfo ------------------------------------------------------------

// The full wire form of a record whose containers are given by the caller.
// clang-format off
Bytes PlayerHead()
{
    // 184 bytes of fixed fields that precede the containers: 4 + 52 + 12 + 60 + 12 + 8 + 36.
    return Bytes()
        .i32(1)                             // level
        .zeros(4 * 13)                      // experience .. sign-in days that may be signed
        .i32(-1).i32(-1).i32(-1)            // guid, clan guid, clan value
        .zeros(20 + 40)                     // clan name, nickname
        .i32(-1).i32(0).i32(0)              // 0x80 extra, 0x40 extra, guide flags
        .i32(-1).i32(-1)                    // highest stages
        .zeros(2 * 4 + 8 + 2 + 8 + 8 + 2);  // friend counts .. hero bag places
}
// clang-format on

Bytes PlayerTail(Bytes bytes)
{
    // The 88 bytes of fixed fields that follow the containers.
    return bytes.zeros(4 * 8 + 48 + 8);
}

TEST(PlayerInfoTest, AnEmptyRecordIs285Bytes)
{
    // The five empty counts are i32 achievements, i32 daily quests, i16 quests, i16 completed
    // quests and u8 open-server rewards: 184 + 13 + 88 = 285.
    const ByteVector expected = PlayerTail(PlayerHead().i32(0).i32(0).i16(0).i16(0).u8(0)).data;
    ASSERT_EQ(285u, expected.size());
    PlayerInfo info;
    EXPECT_EQ(expected, BytesOf(info, &PlayerInfo::Write));
    EXPECT_EQ(285, info.GetWireSize());
}

TEST(PlayerInfoTest, ContainersFollowTheirCountsInKeyOrder)
{
    PlayerInfo info;
    AchievementItem achievement;
    achievement.m_sId = 3;
    achievement.m_ucState = 1;
    achievement.m_nProgress = 99;
    achievement.m_aucRewardTaken[2] = 1;
    info.m_Achievements.m_vItems.push_back(achievement);
    DailyQuestItem daily;
    daily.m_sId = 8;
    daily.m_sState = 2;
    daily.m_nProgress = 5;
    info.m_DailyQuests.m_vItems.push_back(daily);
    // The quests are inserted with 20 first, yet the wire carries 10 first, because the map is
    // written in key order.
    info.m_Quests.m_mapItems[20] = QuestItem{20, 4};
    info.m_Quests.m_mapItems[10] = QuestItem{10, 6};
    // Both sets go out sorted: 100 before 300, and 1 before 2.
    info.m_setCompletedQuests = {300, 100};
    info.m_setOpenServerRewardsTaken = {2, 1};

    // Achievement entry: i16 id, u8 state, one zero byte, i32 progress and four reward bytes with
    // index 2 set. Daily entry: i16 id, i16 state, i32 progress. Each quest is an i16 id and an
    // i16 value. Completed quests are i16 ids after an i16 count. Rewards are u8 values after a u8
    // count.
    const ByteVector expected = PlayerTail(PlayerHead()
                                               .i32(1)
                                               .i16(3)
                                               .u8(1)
                                               .u8(0)
                                               .i32(99)
                                               .u8(0)
                                               .u8(0)
                                               .u8(1)
                                               .u8(0)
                                               .i32(1)
                                               .i16(8)
                                               .i16(2)
                                               .i32(5)
                                               .i16(2)
                                               .i16(10)
                                               .i16(6)
                                               .i16(20)
                                               .i16(4)
                                               .i16(2)
                                               .i16(100)
                                               .i16(300)
                                               .u8(2)
                                               .u8(1)
                                               .u8(2))
                                    .data;
    EXPECT_EQ(expected, BytesOf(info, &PlayerInfo::Write));
    EXPECT_EQ(static_cast<int>(expected.size()), info.GetWireSize());

    // Reading the expected bytes and writing them again must reproduce them exactly, which checks
    // every container reader against its writer.
    PlayerInfo read;
    BodyReadResult result = ReadBodyInto(read, expected);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(static_cast<int>(expected.size()), result.consumed);
    EXPECT_EQ(expected, BytesOf(read, &PlayerInfo::Write));
    ASSERT_NE(nullptr, read.m_Quests.GetItemById(20));
    EXPECT_EQ(4, read.m_Quests.GetItemById(20)->m_sValue);
    // GetItemById gives nullptr for an id that is not in the map.
    EXPECT_EQ(nullptr, read.m_Quests.GetItemById(30));
}

TEST(PlayerInfoTest, NegativeCountsReadNoEntries)
{
    // Counts of -3, -1, -2 and -7, and 0x80 in the one-byte count, all read as no entries, and the
    // read still consumes the whole body.
    const ByteVector body = PlayerTail(PlayerHead().i32(-3).i32(-1).i16(-2).i16(-7).u8(0x80)).data;
    PlayerInfo read;
    BodyReadResult result = ReadBodyInto(read, body);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(static_cast<int>(body.size()), result.consumed);
    EXPECT_TRUE(read.m_Achievements.m_vItems.empty());
    EXPECT_TRUE(read.m_setOpenServerRewardsTaken.empty());
}

TEST(PlayerInfoTest, AGrowthQuestReadTwiceKeepsTheLaterItem)
{
    // An i16 count of 2 followed by (5,1) and (5,9): both entries use id 5, so the map keeps one
    // item holding the later value 9.
    const ByteVector body = Bytes().i16(2).i16(5).i16(1).i16(5).i16(9).data;
    QuestsData quests;
    ASSERT_TRUE(ReadBodyInto(quests, body).ok);
    ASSERT_EQ(1u, quests.m_mapItems.size());
    EXPECT_EQ(9, quests.GetItemById(5)->m_sValue);
}

TEST(PlayerInfoTest, ClearRestoresEveryDefault)
{
    PlayerInfo info;
    info.m_nLevel = 40;
    info.m_nMaxEliteStage = 12;
    info.SetNickName("hero");
    info.m_setCompletedQuests.insert(4);
    info.clear();
    // After clear, the record must write the same bytes as a freshly constructed one, so all five
    // changes, the nickname included, are reset.
    EXPECT_EQ(BytesOf(PlayerInfo(), &PlayerInfo::Write), BytesOf(info, &PlayerInfo::Write));
}

TEST(PlayerInfoTest, AssignmentCopiesEverythingAndEndsTheNicknameWithNul)
{
    PlayerInfo source;
    source.m_nLevel = 17;
    source.m_setCompletedQuests = {1, 2};
    // The nickname buffer is filled to its full 40 bytes with no terminator; the copy must still
    // read as 39 characters.
    std::memset(source.m_szNickName, 'n', sizeof source.m_szNickName);
    PlayerInfo target;
    target = source;
    EXPECT_EQ(17, target.m_nLevel);
    EXPECT_EQ(source.m_setCompletedQuests, target.m_setCompletedQuests);
    EXPECT_EQ(std::string(39, 'n'), target.GetNickName());
    // Self-assignment must leave the values intact.
    target = *&target;
    EXPECT_EQ(17, target.m_nLevel);
}

TEST(PlayerInfoTest, TextFieldsAreReadWithinTheirWidth)
{
    PlayerInfo info;
    // The 20-byte clan name is filled with no terminator, and GetClanName still stops at the
    // field's width and returns all 20 characters.
    std::memset(info.m_szClanName, 'c', sizeof info.m_szClanName);
    EXPECT_EQ(std::string(20, 'c'), info.GetClanName());
    // The setter cuts a 100-character name to the 39 characters that fit ahead of the NUL.
    info.SetNickName(std::string(100, 'x'));
    EXPECT_EQ(std::string(39, 'x'), info.GetNickName());
}

// ---- PersonalBaseInfo ------------------------------------------------------

Bytes BaseHead(int gold, int resource, int gems, int moonlight)
{
    // 64 bytes: the wire order is resource counter, gems, moonlight, then gold, so gold comes
    // fourth even though it is the first parameter; the constants after it are the record's
    // default values.
    return Bytes()
        .i32(resource)
        .i32(gems)
        .i32(moonlight)
        .i32(gold)
        .i32(100)
        .i32(0)
        .i32(100)
        .i32(0)
        .i32(1000000)
        .zeros(20)
        .i32(-1)
        .f32(0.0f);
}

TEST(PersonalBaseInfoTest, AnEmptyRecordIs258BytesWithGoldFourth)
{
    PersonalBaseInfo base;
    // Distinct values 11 to 44 pin each of the four currency fields to its own wire position.
    base.m_SimpleInfo.m_nGold = 11;
    base.m_SimpleInfo.m_nResourceCounter = 22;
    base.m_SimpleInfo.m_nGems = 33;
    base.m_SimpleInfo.m_nMoonlight = 44;
    // clang-format off
    const ByteVector expected = BaseHead(11, 22, 33, 44)
        .i32(0)                                  // moon-well list
        .i32(0).i32(0).i32(0).i32(0)             // items, heroes, handbook, team slots
        .i32(0)                                  // active team
        .i32(1).i32(1).i32(1).i32(1).i32(1)      // team leaders
        .i32(0).i32(0)                           // hero parts, stage logs
        .zeros(8 + 120)                          // friend request time, super items
        .i32(0)                                  // destiny slots
        .zeros(10)                               // destiny cells
        .data;
    // clang-format on
    ASSERT_EQ(258u, expected.size());
    EXPECT_EQ(expected, BytesOf(base, &PersonalBaseInfo::Write));
    EXPECT_EQ(258, base.GetWireSize());

    PersonalBaseInfo read;
    ASSERT_TRUE(ReadBodyInto(read, expected).ok);
    EXPECT_EQ(11, read.m_SimpleInfo.m_nGold);
    EXPECT_EQ(22, read.m_SimpleInfo.m_nResourceCounter);
    EXPECT_EQ(44, read.m_SimpleInfo.m_nMoonlight);
}

TEST(PersonalBaseInfoTest, TheMoonWellListReadsBackReversed)
{
    PersonalBaseInfo base;
    // Written {1,2,3} and read back, the moon-well deque comes out as {3,2,1}.
    base.m_dqFaneResults = {1, 2, 3};
    PersonalBaseInfo read;
    ASSERT_TRUE(ReadBodyInto(read, BytesOf(base, &PersonalBaseInfo::Write)).ok);
    EXPECT_EQ((std::deque<int32_t>{3, 2, 1}), read.m_dqFaneResults);
}

TEST(PersonalBaseInfoTest, ContainersTravelInKeyOrderAndHeroesAreKeptByGuid)
{
    PersonalBaseInfo base;
    // The items are inserted 7 first, but the wire carries (3,30) then (7,70).
    base.m_mapItems = {{7, 70}, {3, 30}};
    HeroDynamicData hero = SampleHero();
    base.m_mapHeroes[hero.m_Guid] = hero;
    base.m_mapTeamSlots[4] = HeroGuid(1, 42);
    Battle_Log log;
    log.m_nLastTime = 1000;
    log.m_ucEntriesToday = 2;
    log.m_ucStars = 3;
    log.m_ucPassed = 1;
    base.m_mapStageLogs[101] = log;
    base.m_aSuperItems[4].m_anCellLevel[4] = 9;
    base.m_aucDestinyCells[9] = 1;

    // Each hero goes out in its 96-byte raw form (the 80 field bytes plus 16 reserved zeros) with
    // no separate key, since the guid is inside the record. The team slot is key 4 followed by the
    // guid's 8 bytes. The stage log is key 101, i32 time, then entries, stars and passed bytes and
    // one zero byte. m_aSuperItems[4].m_anCellLevel[4] lands in the last 4 bytes of the 120-byte
    // super-item block, and destiny cell 9 is the last of 10.
    const ByteVector expected = BaseHead(0, 0, 0, 0)
                                    .i32(0)
                                    .i32(2)
                                    .i32(3)
                                    .i32(30)
                                    .i32(7)
                                    .i32(70)
                                    .i32(1)
                                    .bytes(SampleHeroFields())
                                    .zeros(16)
                                    .i32(0)
                                    .i32(1)
                                    .i32(4)
                                    .u8(1)
                                    .zeros(3)
                                    .i32(42)
                                    .i32(0)
                                    .i32(1)
                                    .i32(1)
                                    .i32(1)
                                    .i32(1)
                                    .i32(1)
                                    .i32(0)
                                    .i32(1)
                                    .i32(101)
                                    .i32(1000)
                                    .u8(2)
                                    .u8(3)
                                    .u8(1)
                                    .u8(0)
                                    .zeros(8 + 116)
                                    .i32(9)
                                    .i32(0)
                                    .zeros(9)
                                    .u8(1)
                                    .data;
    EXPECT_EQ(expected, BytesOf(base, &PersonalBaseInfo::Write));
    EXPECT_EQ(static_cast<int>(expected.size()), base.GetWireSize());

    PersonalBaseInfo read;
    ASSERT_TRUE(ReadBodyInto(read, expected).ok);
    // On read, heroes are keyed by the guid inside each raw record.
    ASSERT_EQ(1u, read.m_mapHeroes.count(HeroGuid(1, 42)));
    EXPECT_EQ(1001, read.m_mapHeroes.at(HeroGuid(1, 42)).m_nHeroId);
    EXPECT_EQ(3, read.m_mapStageLogs.at(101).m_ucStars);
}

// Servers send their maps in key order, and the reader takes that order as a hint; a record
// that breaks it must still keep every key, and the later of a repeated one.
TEST(PersonalBaseInfoTest, KeysOutOfOrderOrRepeatedKeepTheLaterEntry)
{
    // Builds a 96-byte raw hero that differs only in its guid serial and level, so the later copy
    // of serial 5 can be told apart by its level.
    auto rawHero = [](int serial, int level) {
        HeroDynamicData hero;
        hero.m_Guid = HeroGuid(1, serial);
        hero.m_nLevel = level;
        return BytesOf(hero, &HeroDynamicData::WriteRaw);
    };
    // clang-format off
    const ByteVector body = BaseHead(0, 0, 0, 0)
        .i32(0)                                                          // moon-well list
        .i32(3).i32(7).i32(70).i32(3).i32(30).i32(7).i32(71)             // items
        .i32(3).bytes(rawHero(5, 10)).bytes(rawHero(2, 20)).bytes(rawHero(5, 30))
        .i32(0).i32(0)                                                   // handbook, team slots
        .i32(0)                                                          // active team
        .i32(1).i32(1).i32(1).i32(1).i32(1)                              // team leaders
        .i32(0).i32(0)                                                   // hero parts, stage logs
        .zeros(8 + 120)                                                  // request time, super items
        .i32(0)                                                          // destiny slots
        .zeros(10)                                                       // destiny cells
        .data;
    // clang-format on
    PersonalBaseInfo read;
    ASSERT_TRUE(ReadBodyInto(read, body).ok);
    // The items (7,70), (3,30), (7,71) give two keys, and key 7 holds 71.
    EXPECT_EQ((std::map<int32_t, int32_t>{{3, 30}, {7, 71}}), read.m_mapItems);
    ASSERT_EQ(2u, read.m_mapHeroes.size());
    EXPECT_EQ(20, read.m_mapHeroes.at(HeroGuid(1, 2)).m_nLevel);
    // Serial 5 appears twice, with levels 10 and 30; the second one, level 30, is kept.
    EXPECT_EQ(30, read.m_mapHeroes.at(HeroGuid(1, 5)).m_nLevel);
}

// The slot keys are team * 4 + position.
class TeamQueryTest : public ::testing::Test {
protected:
    // Adds the hero to the hero map and puts its guid in the given team slot, so every slot filled
    // this way refers to a hero that exists.
    void AddHero(int serial, int heroId, int slotKey)
    {
        HeroDynamicData hero;
        hero.m_Guid = HeroGuid(1, serial);
        hero.m_nHeroId = heroId;
        base.m_mapHeroes[hero.m_Guid] = hero;
        base.m_mapTeamSlots[slotKey] = hero.m_Guid;
    }

    PersonalBaseInfo base;
};

TEST_F(TeamQueryTest, TheActiveTeamListsPresentHeroesByPosition)
{
    base.m_nActiveTeam = 1;
    // The heroes are added out of position order, so the result order can only come from the
    // position.
    AddHero(2, 200, 1 * 4 + 2);
    AddHero(1, 100, 1 * 4 + 0);
    AddHero(3, 300, 0 * 4 + 1);                        // another team
    base.m_mapTeamSlots[1 * 4 + 3] = HeroGuid(1, 99);  // no such hero
    // Slot 1 belongs to team 0 and slot 7 names a guid with no hero, so only the positions 0 and 2
    // heroes of team 1 come back, in that order.
    std::vector<HeroDynamicData> team = base.getCurHeroTeamData();
    ASSERT_EQ(2u, team.size());
    EXPECT_EQ(100, team[0].m_nHeroId);
    EXPECT_EQ(200, team[1].m_nHeroId);
}

TEST_F(TeamQueryTest, TheLeaderIsFoundThroughItsSlotKey)
{
    base.m_nActiveTeam = 2;
    AddHero(5, 500, 2 * 4 + 1);
    // The leader entry for team 2 holds the slot key 9, which leads to serial 5.
    base.m_anTeamLeaders[2] = 2 * 4 + 1;
    EXPECT_EQ(500, base.getCurHeroTeamLeaderData().m_nHeroId);
}

TEST_F(TeamQueryTest, WithoutALeaderTheDefaultRecordIsReturned)
{
    // Team 0's default leader key is 1, and no team slot exists there, so the default record (hero
    // id -1, level 1) comes back.
    EXPECT_EQ(-1, base.getCurHeroTeamLeaderData().m_nHeroId);
    EXPECT_EQ(1, base.getCurHeroTeamLeaderData().m_nLevel);
    base.m_nActiveTeam = 7;  // a team index from a malformed record
    // Index 7 is past the five leader entries, yet the query still returns the default record and
    // an empty team.
    EXPECT_EQ(-1, base.getCurHeroTeamLeaderData().m_nHeroId);
    EXPECT_TRUE(base.getCurHeroTeamData().empty());
}

}  // namespace
