/*
 * Checks that every packet class of the session and player families survives a write and read,
 * that each class a server sends registers under a fixed id, and that malformed bodies fail.
 * AllCases gives each class a builder and a fresh-object callback. The round-trip test writes the
 * built packet with WritePacketFrame, moves the frame bytes into an input stream and reads them
 * back with ReadPacketFrame through a SingleClassCreator. It then writes the received packet again
 * and compares the two bodies. The malformed suite passes truncated or hand-built bodies to
 * ReadBodyInto and expects a failure that stays within the body.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Public/Packets/HeartBeatMsg.h"
#include "Public/Packets/PlayerPackets.h"
#include "Public/Packets/SessionPackets.h"
#include "base/PacketFactory.h"
#include "base/PacketFactoryManager.h"
#include "base/PacketFrame.h"
#include "tests/support/PacketBytes.h"

namespace {

// One class of these families: how to build it as sent with empty and with
// filled containers and texts, and a fresh object to read into.
struct RoundTripCase {
    // Shown by SCOPED_TRACE and also matched literally in the round-trip test to trim the server
    // time, so renaming the SCSendPlayerInfo case silently drops that exception.
    std::string name;
    // Returns a default-constructed object of the case's class; the reader fills this one, so it
    // must carry nothing from the sent packet.
    std::function<std::unique_ptr<Packet>()> fresh;
    // With full false, containers and optional texts stay empty; with true they are filled, so
    // both branches of every counted section are written.
    std::function<std::unique_ptr<Packet>(bool full)> build;
};

// Turns a typed fill function into the two type-erased callbacks; T must be default-constructible
// and convertible to Packet. fill is captured by value, so the case outlives the argument.
template <typename T>
RoundTripCase Case(const char* name, std::function<void(T&, bool)> fill)
{
    return {name, [] { return std::unique_ptr<Packet>(new T()); },
            [fill](bool full) {
                std::unique_ptr<T> packet(new T());
                fill(*packet, full);
                return std::unique_ptr<Packet>(std::move(packet));
            }};
}

// Every value derives from serial, so heroes with different serials write different bytes; for
// example, serial 2 gives id 1002, level 2 and bonus 0.5f, and serial -7 gives id 993, level -7
// and bonus -1.75f.
HeroDynamicData Hero(int serial)
{
    HeroDynamicData hero;
    hero.m_Guid = HeroGuid(1, serial);
    hero.m_nHeroId = 1000 + serial;
    hero.m_nLevel = serial;
    hero.m_fSpeedBonus = 0.25f * serial;
    // Only one element of each fixed array is non-zero, so a reader that shifted or dropped
    // elements would change the bytes written again.
    hero.m_aucSkillLevel[0] = 3;
    hero.m_anSkillId[2] = 77;
    hero.m_aucReserved[1] = 9;
    return hero;
}

// The scalar fields and the nickname are always set; the five containers are filled only when full
// is true.
void FillPlayer(PlayerInfo& info, bool full)
{
    info.m_nLevel = 33;
    info.m_nGuid = 4242;
    info.SetNickName("Ayla");
    info.m_aucDayBlock[5] = 6;
    if (!full) {
        return;
    }
    // For i = 0..2 this adds achievement ids 0..2, daily ids 10..12, quests keyed 20..22,
    // completed quests -5..-3 and reward ids 1..3.
    for (int i = 0; i < 3; ++i) {
        AchievementItem achievement;
        achievement.m_sId = static_cast<int16_t>(i);
        achievement.m_aucRewardTaken[i] = 1;
        info.m_Achievements.m_vItems.push_back(achievement);
        DailyQuestItem daily;
        daily.m_sId = static_cast<int16_t>(10 + i);
        info.m_DailyQuests.m_vItems.push_back(daily);
        info.m_Quests.m_mapItems[static_cast<int16_t>(20 + i)] =
            QuestItem{static_cast<int16_t>(20 + i), static_cast<int16_t>(i)};
        // The completed-quest ids are negative, so the 16-bit values must keep their sign through
        // the write and read.
        info.m_setCompletedQuests.insert(static_cast<int16_t>(-5 + i));
        info.m_setOpenServerRewardsTaken.insert(static_cast<int8_t>(i + 1));
    }
}

// Scalars and fixed arrays are set every time; maps, the deque and the stage log are added only
// when full is true.
void FillBase(PersonalBaseInfo& base, bool full)
{
    base.m_SimpleInfo.m_nGold = 5000;
    base.m_nFaneType = 2;
    base.m_fFaneValue = 1.5f;
    base.m_nActiveTeam = 1;
    base.m_aSuperItems[2].m_anCellLevel[3] = 4;
    base.m_aucDestinyCells[0] = 1;
    base.m_llLastFriendRequestRead = 1700000000123LL;
    if (!full) {
        return;
    }
    base.m_dqFaneResults = {4, 9, 4};  // reads back reversed, so symmetric here
    base.m_mapItems = {{1, 10}, {2, 20}};
    base.m_mapHeroParts = {{5, 50}};
    // Heroes with serials 1..3 go into team slots 5..7, so each slot value names a hero that is in
    // the map.
    for (int serial = 1; serial <= 3; ++serial) {
        base.m_mapHeroes[HeroGuid(1, serial)] = Hero(serial);
        base.m_mapTeamSlots[4 + serial] = HeroGuid(1, serial);
    }
    // This fourth hero has a negative serial and is not placed in any slot.
    base.m_mapHeroes[HeroGuid(1, -7)] = Hero(-7);
    base.m_mapHandbook = {{1001, 1}, {1002, 2}};
    base.m_mapDestinySlots[3] = HeroGuid(1, 2);
    Battle_Log log;
    log.m_nLastTime = 99;
    log.m_ucStars = 3;
    base.m_mapStageLogs[10101] = log;
}

// Builds a new list on each call; the order only affects trace output.
std::vector<RoundTripCase> AllCases()
{
    return {
        Case<HeartBeatMsg>("HeartBeatMsg", [](HeartBeatMsg&, bool) {}),
        Case<CLAskLogin>("CLAskLogin",
                         [](CLAskLogin& p, bool full) {
                             p.m_nGuid = 5;
                             p.m_nChannelId = 2;
                             if (full) {
                                 p.m_strAccountId = "account";
                                 // A 1023-byte token puts one long text among the short ones.
                                 p.m_strToken = std::string(1023, 't');
                                 p.m_strDeviceId = "device";
                                 p.m_strDeviceName = "name";
                                 p.m_strSystemName = "Linux";
                                 p.m_strSystemVersion = "6";
                                 p.m_strModel = "pc";
                                 p.m_strLocalizedModel = "PC";
                             }
                         }),
        Case<LCAskLoginRet>("LCAskLoginRet",
                            [](LCAskLoginRet& p, bool full) {
                                p.m_nGuid = 9;
                                p.m_nPort = 8000;
                                if (full) {
                                    // The 15-character address fits the 16-byte address field, and
                                    // the 128-byte key fills the key field exactly (see the setter
                                    // test in SessionPacketsTest).
                                    p.SetAddress("192.168.100.200");
                                    p.SetKey(std::string(128, 'k'));
                                }
                            }),
        Case<CSAskLoginGame>("CSAskLoginGame",
                             [](CSAskLoginGame& p, bool full) {
                                 p.m_nGuid = 9;
                                 if (full) {
                                     p.m_strKey = "key";
                                     p.m_strDeviceId = "device";
                                 }
                             }),
        Case<SCAskLoginGameRet>("SCAskLoginGameRet",
                                [](SCAskLoginGameRet& p, bool) { p.m_nGuid = 9; }),
        Case<CSAskReconnectGame>("CSAskReconnectGame",
                                 [](CSAskReconnectGame& p, bool full) {
                                     p.m_nGuid = 9;
                                     if (full) {
                                         p.m_strDeviceId = "device";
                                     }
                                 }),
        Case<SCAskReconnectGameRet>("SCAskReconnectGameRet",
                                    [](SCAskReconnectGameRet& p, bool) { p.m_nResult = 0; }),
        Case<SCOperationResponse>("SCOperationResponse",
                                  [](SCOperationResponse& p, bool) {
                                      p.m_nResult = 1;
                                      p.m_nOperationData = 4;
                                  }),
        Case<SCErrorCode>("SCErrorCode", [](SCErrorCode& p, bool) { p.m_nErrorCode = 12; }),
        Case<SCSendBroadcast>("SCSendBroadcast",
                              [](SCSendBroadcast& p, bool full) {
                                  p.m_nKind = 3;
                                  if (full) {
                                      // The parameters include an empty text in the middle and one
                                      // of 511 bytes, the longest a reader accepts.
                                      p.m_vParams = {"a", "", std::string(511, 'b')};
                                  }
                              }),
        // An empty nickname is refused by the reader; one byte is the least.
        Case<CSInputNickName>("CSInputNickName",
                              [](CSInputNickName& p, bool full) {
                                  // When full, the nickname is 511 bytes, the upper end of the
                                  // range the reader accepts.
                                  p.m_strNickName = full ? std::string(511, 'n') : "n";
                              }),
        Case<CSUpdateBeginnerGuideFlags>(
            "CSUpdateBeginnerGuideFlags",
            [](CSUpdateBeginnerGuideFlags& p, bool) { p.setFlags(0x70005); }),
        Case<CSAskPlayerInfo>("CSAskPlayerInfo", [](CSAskPlayerInfo& p, bool) { p.m_nGuid = 1; }),
        Case<SCSendPlayerInfo>(
            "SCSendPlayerInfo",
            [](SCSendPlayerInfo& p, bool full) { FillPlayer(p.m_PlayerInfo, full); }),
        Case<SCPlayerInfoChange>("SCPlayerInfoChange",
                                 [](SCPlayerInfoChange& p, bool full) {
                                     // 0x7FFFFF sets bits 0 through 22, so every group is written;
                                     // 0x20 alone carries only the nickname group.
                                     p.m_nChangeBits = full ? 0x7FFFFFu : 0x20u;
                                     FillPlayer(p.m_PlayerInfo, full);
                                 }),
        Case<CSAskEnterPersonalBase>("CSAskEnterPersonalBase",
                                     [](CSAskEnterPersonalBase& p, bool) { p.m_nGuid = 1; }),
        Case<SCEnterPersonalBaseRet>("SCEnterPersonalBaseRet",
                                     [](SCEnterPersonalBaseRet& p, bool) { p.m_nResult = 0; }),
        Case<SCSendPersonalBaseInfo>(
            "SCSendPersonalBaseInfo",
            [](SCSendPersonalBaseInfo& p, bool full) { FillBase(p.m_BaseInfo, full); }),
        Case<SCPersonalBaseInfoChanged>("SCPersonalBaseInfoChanged",
                                        [](SCPersonalBaseInfoChanged& p, bool) {
                                            // The summary is written raw, so setting a field near
                                            // the start and one in the last array covers both
                                            // ends.
                                            p.m_Data.m_nGold = 7;
                                            p.m_Data.m_anMoreCounters[4] = 8;
                                        }),
    };
}

// Reads a frame through the frame reader with a creator for one class.
class SingleClassCreator : public IPacketCreator {
public:
    // Keeps the fresh-object callback of one case, so a single creator serves exactly one class.
    explicit SingleClassCreator(std::function<std::unique_ptr<Packet>()> fresh) : m_fresh(fresh) {}
    // Ignores the id and always creates the case's class; release hands ownership to the reader's
    // result, and the test takes it back with a unique_ptr.
    Packet* CreatePacket(unsigned short) override { return m_fresh().release(); }
    void DestroyPacket(Packet* packet) override { delete packet; }

private:
    std::function<std::unique_ptr<Packet>()> m_fresh;
};

// The bool parameter is passed to build; false means empty containers and true means filled ones.
class PacketRoundTripTest : public ::testing::TestWithParam<bool> {};

// A body that the writer wrote is read back whole, and written again gives the
// same bytes (the server time of the player record excepted).
TEST_P(PacketRoundTripTest, EveryClassReadsBackWhatItWrote)
{
    const bool full = GetParam();
    for (const RoundTripCase& c : AllCases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Packet> sent = c.build(full);
        // Both streams are created with the same two size arguments, 65536 and 1048576.
        OutputPacketStream output(1 << 16, 1 << 20);
        output.Init(nullptr);
        PacketFrameWriteResult written = WritePacketFrame(output, *sent);
        ASSERT_TRUE(written.headerWritten);
        // The writer's body byte count must equal the size the packet computes, so GetPacketSize
        // and Write cannot drift apart.
        EXPECT_EQ(sent->GetPacketSize(), written.bodyWritten);

        // Drains the whole frame, header and body, so the input stream receives exactly what was
        // sent.
        ByteVector frame(output.GetLength());
        output.Read(frame.data(), static_cast<int>(frame.size()));
        InputPacketStream input(1 << 16, 1 << 20);
        input.Init(nullptr);
        input.Write(frame.data(), static_cast<int>(frame.size()));
        SingleClassCreator creator(c.fresh);
        PacketFrameResult result = ReadPacketFrame(input, creator);
        // ASSERT stops at the first case that does not decode to a packet, since received would
        // otherwise be null.
        ASSERT_EQ(FRAME_PACKET, result.status);
        std::unique_ptr<Packet> received(result.packet);
        EXPECT_EQ(sent->GetPacketID(), received->GetPacketID());

        ByteVector again = BodyOf(*received);
        // Drops the PacketHeader::SIZE header bytes, because BodyOf returns only the body.
        ByteVector original(frame.begin() + PacketHeader::SIZE, frame.end());
        if (c.name == "SCSendPlayerInfo") {
            // The last 4 bytes of this body are the server time, which each write stamps anew, so
            // both copies lose them before comparing.
            again.resize(again.size() - 4);
            original.resize(original.size() - 4);
        }
        EXPECT_EQ(original, again);
    }
}

// The name generator appends "empty" or "full" to each test name.
INSTANTIATE_TEST_SUITE_P(Containers, PacketRoundTripTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("full") : std::string("empty");
                         });

// Every class a server sends gets a factory that the id table can register.
TEST(PacketFactoryTest, EveryServerClassRegistersUnderItsId)
{
    PacketFactoryManager manager;
    // Every id registered below is under 150.
    manager.Init(150);
    // Each factory is paired with the id it should report; the ids are not contiguous.
    const std::vector<std::pair<PacketFactory*, PacketID_t>> factories = {
        {new PacketFactory_T<LCAskLoginRet>(), 4},
        {new PacketFactory_T<SCAskLoginGameRet>(), 6},
        {new PacketFactory_T<SCAskReconnectGameRet>(), 8},
        {new PacketFactory_T<SCSendPlayerInfo>(), 12},
        {new PacketFactory_T<SCPlayerInfoChange>(), 13},
        {new PacketFactory_T<SCEnterPersonalBaseRet>(), 16},
        {new PacketFactory_T<SCSendPersonalBaseInfo>(), 17},
        {new PacketFactory_T<SCPersonalBaseInfoChanged>(), 18},
        {new PacketFactory_T<SCOperationResponse>(), 51},
        {new PacketFactory_T<SCErrorCode>(), 72},
        {new PacketFactory_T<SCSendBroadcast>(), 73},
    };
    for (const auto& entry : factories) {
        // Checks the factory's own id before registering it, so a wrong id fails here rather than
        // at lookup.
        EXPECT_EQ(entry.second, entry.first->GetPacketID());
        EXPECT_TRUE(manager.RegisterFactory(entry.first, nullptr));
    }
    for (const auto& entry : factories) {
        // Creating by id through the manager must return a packet of that id, which goes back to
        // the manager for destruction.
        Packet* packet = manager.CreatePacket(entry.second);
        ASSERT_NE(nullptr, packet);
        EXPECT_EQ(entry.second, packet->GetPacketID());
        manager.DestroyPacket(packet);
    }
}

// Bodies cut short or claiming more than they hold fail cleanly.
struct MalformedCase {
    const char* name;
    std::function<std::unique_ptr<Packet>()> fresh;
    ByteVector body;
};

class MalformedBodyTest : public ::testing::TestWithParam<MalformedCase> {};

// Besides the failure, consumed must not exceed the body size, so a bad count cannot make the
// reader claim bytes it never had.
TEST_P(MalformedBodyTest, ReadFailsWithinTheBody)
{
    std::unique_ptr<Packet> packet = GetParam().fresh();
    BodyReadResult result = ReadBodyInto(*packet, GetParam().body);
    EXPECT_FALSE(result.ok);
    EXPECT_LE(result.consumed, static_cast<int>(GetParam().body.size()));
}

template <typename T>
std::function<std::unique_ptr<Packet>()> Fresh()
{
    return [] { return std::unique_ptr<Packet>(new T()); };
}

// dropped must not exceed the body size; for example, the empty SCSendPlayerInfo body of 297 bytes
// becomes 287.
ByteVector Truncated(const Packet& packet, size_t dropped)
{
    ByteVector body = BodyOf(packet);
    body.resize(body.size() - dropped);
    return body;
}

// 8 bytes for the two leading values plus 184 bytes of record up to the hero bag places
// (28+28+12+20+40+12+8+8+8+10+8+2), so the next four bytes are the achievement count.
ByteVector PlayerBodyBeforeAchievements()
{
    ByteVector body = BodyOf(SCSendPlayerInfo());
    body.resize(8 + 184);
    return body;
}

// The cases below expect a failure even for a count of one, since the 20 trailing zero bytes must
// not read as complete heroes.
ByteVector BaseWithHeroCount(uint32_t count)
{
    // Resources, counters, the moon-well pair, an empty moon-well list and no
    // items; then the hero count with nothing behind it.
    return Bytes().zeros(64).i32(0).i32(0).i32(count).zeros(20).data;
}

// The 8 leading zero bytes stand for the two values ahead of the base record. The change case sets
// the nickname bit 0x20, whose 40-byte group gets only 39 bytes. The login reply gives guid, a
// second value and port 2, then the address, then a key count of 0xFFFFFFFF. The login and
// broadcast cases give a huge count ahead of a short text, and the summary gets 55 of its 56
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedBodyTest,
    ::testing::Values(
        MalformedCase{"player_record_cut_short", Fresh<SCSendPlayerInfo>(),
                      Truncated(SCSendPlayerInfo(), 10)},
        MalformedCase{"achievement_count_above_the_body", Fresh<SCSendPlayerInfo>(),
                      Bytes().bytes(PlayerBodyBeforeAchievements()).i32(0x10000000).data},
        MalformedCase{"base_record_cut_short", Fresh<SCSendPersonalBaseInfo>(),
                      Truncated(SCSendPersonalBaseInfo(), 1)},
        MalformedCase{"base_hero_count_huge", Fresh<SCSendPersonalBaseInfo>(),
                      Bytes().zeros(8).bytes(BaseWithHeroCount(0xFFFFFFFFu)).data},
        MalformedCase{"base_hero_count_one_too_many", Fresh<SCSendPersonalBaseInfo>(),
                      Bytes().zeros(8).bytes(BaseWithHeroCount(1)).data},
        MalformedCase{"change_group_cut_short", Fresh<SCPlayerInfoChange>(),
                      Bytes().i32(0x20).i32(0).zeros(39).data},
        MalformedCase{"login_key_count_huge", Fresh<LCAskLoginRet>(),
                      Bytes().i32(1).i32(0).i32(2).str("1.2.3.4").i32(0xFFFFFFFFu).data},
        MalformedCase{"login_text_count_huge", Fresh<CLAskLogin>(),
                      Bytes().i32(1).i32(0x7FFFFFFF).text("abc").data},
        MalformedCase{"broadcast_count_huge", Fresh<SCSendBroadcast>(),
                      Bytes().i32(1).i32(0x7FFFFFFF).str("x").data},
        MalformedCase{"summary_cut_short", Fresh<SCPersonalBaseInfoChanged>(),
                      Bytes().zeros(55).data}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

}  // namespace
