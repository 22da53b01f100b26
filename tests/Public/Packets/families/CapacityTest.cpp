/*
 * Checks, with one parameterised test, that packet readers accept bodies at the format's count and
 * length limits and refuse bodies just past them. Each LimitCase pairs a name, a factory for a
 * fresh packet of the type under test, a body and the expected outcome. The cases also cover
 * counts that promise more entries than the body holds, which must fail, and counts of 0 or less,
 * which read no entries. An accepted body must also be consumed in full.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "PacketTestSupport.h"
#include "Public/Packets/CampaignPackets.h"
#include "Public/Packets/HeroPackets.h"
#include "Public/Packets/SocialPackets.h"
#include "Public/Packets/TownPackets.h"

using namespace packet_test;

namespace {

// A received body at or just past one of the format's limits.
struct LimitCase {
    std::string name;
    std::function<std::unique_ptr<Packet>()> make;
    ByteVector body;
    bool accepted;
};

// gtest calls this to print a case, so failure messages show the case name instead of raw bytes.
void PrintTo(const LimitCase& c, std::ostream* os)
{
    *os << c.name;
}

template <typename T>
LimitCase Limit(const std::string& name, const Bytes& body, bool accepted)
{
    // The lambda builds a new T on every call, so no case reuses a packet left over from another
    // case's read.
    return LimitCase{name, []() { return std::unique_ptr<Packet>(new T()); }, body.data, accepted};
}

Bytes Buildings(int32_t count)
{
    // A 16-byte head ending in the count, then 92 zero bytes per entry; std::max keeps a negative
    // count from asking for a negative size.
    return Bytes().i32(-1).i32(-1).i32(0).i32(count).zeros(92 * std::max(count, 0));
}

Bytes EmptyMails(int count)
{
    Bytes wire;
    for (int i = 0; i < count; ++i) {
        wire.bytes(WriteBody(Mail()));
    }
    return wire;
}

// A routed mail notice whose mail (kind 13, no attachments) declares a text of length bytes.
Bytes MailWithText(size_t length)
{
    Bytes wire;
    // The text length is a single byte, so 255 is the longest that can be declared.
    wire.i32(-1).u8(0).u8(2).i32(0).i64(0).i64(0).i32(13).u8(static_cast<uint8_t>(length));
    return wire.fill(length, 'm').i32(0).i32(0).zeros(91).zeros(3).i32(0).i32(0).u8(0);
}

Bytes Profiles(int count)
{
    // Each profile is a zero block of WIRE_SIZE bytes, with no count of its own.
    return Bytes().zeros(PlayerPrimInfoWithAssisHero::WIRE_SIZE * count);
}

Bytes SettlementWithKey(size_t length)
{
    // The settlement carries one round and then the key as an i32 length followed by that many
    // bytes.
    return Bytes()
        .i32(1)
        .i32(1)
        .i32(0)
        .i32(-1)
        .i32(0)
        .i32(static_cast<int32_t>(length))
        .fill(length, 'k');
}

Bytes UpgradeWith(uint8_t operation, uint8_t count, int entryBytes)
{
    // The entry count is one byte, and each entry takes entryBytes: 8 for upgrade and sell, 4 for
    // bring-up.
    return Bytes()
        .bytes(Guid(1, 1))
        .u8(operation)
        .i32(-1)
        .u8(count)
        .u8(0)
        .zeros(count * entryBytes);
}

std::vector<LimitCase> Cases()
{
    // The limits pinned here: 16 buildings, 50 friend requests, mails or clans, 100 friends, 50
    // members, 8 assistants across both counts, 128 mail text bytes, a 63-byte battle key, a gift
    // code of 1 to 511 bytes, a 127-byte reply, 6 upgrade entries, 255 sell entries.
    return {
        Limit<SCSendAllBuildingData>("buildings_16", Buildings(16), true),
        Limit<SCSendAllBuildingData>("buildings_17", Buildings(17), false),
        Limit<SCAskFriendReqMsgRet>("friend_requests_50",
                                    Bytes().i32(0).i32(50).bytes(EmptyMails(50).data), true),
        Limit<SCAskFriendReqMsgRet>("friend_requests_51",
                                    Bytes().i32(0).i32(51).bytes(EmptyMails(51).data), false),
        Limit<SCAskFriendMsgRet>("mail_box_51", Bytes().i32(51).bytes(EmptyMails(51).data), false),
        Limit<SCAskClanMessageRet>("clan_messages_51",
                                   Bytes().i32(0).i32(51).bytes(EmptyMails(51).data), false),
        Limit<SCAskFriendListRet>("friends_100",
                                  Bytes().i32(100).bytes(Profiles(100).data).i32(0).i32(0), true),
        Limit<SCAskFriendListRet>("friends_101",
                                  Bytes().i32(101).bytes(Profiles(101).data).i32(0).i32(0), false),
        Limit<SCSearchClanRet>("clans_50", Bytes().i32(0).zeros(20).i32(50).zeros(32 * 50), true),
        Limit<SCSearchClanRet>("clans_51", Bytes().i32(0).zeros(20).i32(51).zeros(32 * 51), false),
        Limit<SCAskClanMemberInfoRet>(
            "members_50", Bytes().zeros(4 + 100 + 8 + 20 + 3).i32(50).zeros(46 * 50), true),
        Limit<SCAskClanMemberInfoRet>(
            "members_51", Bytes().zeros(4 + 100 + 8 + 20 + 3).i32(51).zeros(46 * 51), false),
        Limit<SCAskBattleAssistantListRet>("assistants_8",
                                           Bytes().i32(5).i32(3).bytes(Profiles(8).data), true),
        Limit<SCAskBattleAssistantListRet>("assistants_9",
                                           Bytes().i32(5).i32(4).bytes(Profiles(9).data), false),
        Limit<SCAskBattleAssistantListRet>("assistants_negative",
                                           Bytes().i32(-1).i32(2).bytes(Profiles(2).data), false),
        Limit<SCMail>("mail_text_128", MailWithText(128).u8(0), true),
        Limit<SCMail>("mail_text_129", MailWithText(129).u8(0), false),
        Limit<SCMail>("mail_text_255", MailWithText(255).u8(0), false),
        Limit<CSAskCalcBattle>("battle_key_63", SettlementWithKey(63), true),
        Limit<CSAskCalcBattle>("battle_key_64", SettlementWithKey(64), false),
        Limit<CSAskPayCDKey>("gift_code_511", Bytes().i32(511).fill(511, 'c'), true),
        Limit<CSAskPayCDKey>("gift_code_512", Bytes().i32(512).fill(512, 'c'), false),
        Limit<CSAskPayCDKey>("gift_code_empty", Bytes().i32(0), false),
        Limit<CSAskPayCDKey>("gift_code_negative", Bytes().i32(-5), false),
        Limit<SCPayCDKeyRet>("gift_reply_127", Bytes().u8(0).i32(127).fill(127, 'r').i32(0), true),
        Limit<SCPayCDKeyRet>("gift_reply_128", Bytes().u8(0).i32(128).fill(128, 'r').i32(0), false),
        Limit<SCPayCDKeyRet>("gift_reply_negative", Bytes().u8(0).i32(-1).i32(0), false),
        Limit<CSHeroOperation>("upgrade_6", UpgradeWith(HERO_OP_UPGRADE, 6, 8), true),
        Limit<CSHeroOperation>("upgrade_7", UpgradeWith(HERO_OP_UPGRADE, 7, 8), false),
        Limit<CSHeroOperation>("bringup_7", UpgradeWith(HERO_OP_BLOOD_BRINGUP, 7, 4), false),
        Limit<CSHeroOperation>("sell_255", UpgradeWith(HERO_OP_SELL, 255, 8), true),
        // Counts that promise more entries than the body holds.
        Limit<SCAskLotteryRet>("lottery_count_past_body", Bytes().i32(0x7FFFFFFF).zeros(12), false),
        Limit<SCHeroInfoChanged>("heroes_count_past_body", Bytes().i32(0).i32(1000).zeros(96),
                                 false),
        Limit<SCHeroSplitResult>("split_count_past_body",
                                 Bytes().i32(0).i16(0).u8(200).u8(0).zeros(8), false),
        Limit<SCRankingListRet>("ranking_count_past_body", Bytes().i32(0).i32(0).i32(2).zeros(469),
                                false),
        Limit<SCSweepResult>("sweep_count_past_body", Bytes().i32(3).zeros(72), false),
        // A count of 0 or less carries no entries.
        Limit<SCAskLotteryRet>("lottery_negative_count", Bytes().i32(-1), true),
        Limit<SCFaneOperateRet>("fane_negative_count", Bytes().i32(-7).i32(1).f32(0.5f), true),
    };
}

class FormatLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(FormatLimits, ReadAcceptsOrRefusesTheBody)
{
    const LimitCase& c = GetParam();
    const auto packet = c.make();
    const BodyReadResult outcome = ReadBodyInto(*packet, c.body);
    EXPECT_EQ(outcome.ok, c.accepted);
    // The consumed count is checked only for accepted bodies, since a refused read makes no
    // promise about it.
    if (c.accepted) {
        EXPECT_EQ(outcome.consumed, static_cast<int>(c.body.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(AllFamilies, FormatLimits, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LimitCase>& info) {
                             // Each instance is named after its case, for example buildings_17.
                             return info.param.name;
                         });

}  // namespace
