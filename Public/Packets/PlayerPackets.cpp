/*
 * Reads and writes the player packets. The request packets carry two int32 values,
 * SCSendPlayerInfo wraps the full PlayerInfo plus a server time, and the personal-base packets
 * wrap a base record. SCPlayerInfoChange carries a bit mask and then only the field groups whose
 * bits are set. One table, CHANGE_GROUPS, drives its size, read and write, so all three walk the
 * groups in the same order and count the same bytes. Read fills only the groups present and leaves
 * the other fields of m_PlayerInfo as they were.
 */
#include "Public/Packets/PlayerPackets.h"

#include <ctime>

#include "base/PacketStream.h"

bool CSAskPlayerInfo::Read(InputPacketStream& s)
{
    // Two int32 values, in the order Write sends them.
    return s.ReadInt32(m_nFirstValue) && s.ReadInt32(m_nGuid);
}

void CSAskPlayerInfo::Write(OutputPacketStream& s) const
{
    s.WriteInt32(m_nFirstValue);
    s.WriteInt32(m_nGuid);
}

bool SCSendPlayerInfo::Read(InputPacketStream& s)
{
    // The server time follows the whole player record.
    return s.ReadInt32(m_nFirstValue) && s.ReadInt32(m_nSecondValue) && m_PlayerInfo.Read(s) &&
           s.ReadInt32(m_nServerTime);
}

void SCSendPlayerInfo::Write(OutputPacketStream& s) const
{
    s.WriteInt32(m_nFirstValue);
    s.WriteInt32(m_nSecondValue);
    m_PlayerInfo.Write(s);
    // Write ignores m_nServerTime and stamps the current clock cut to int32, so reading and then
    // writing a packet changes that value.
    s.WriteInt32(static_cast<int32_t>(std::time(nullptr)));
}

// ---------------------------------------------------------------------------

namespace {

typedef InputPacketStream In;
typedef OutputPacketStream Out;

// bit is tested against m_nChangeBits, and bytes is what GetPacketSize adds for the group. The
// read and write lambdas in the table have no captures, so they convert to these function
// pointers.
struct ChangeGroup {
    uint32_t bit;
    int bytes;
    bool (*read)(In&, PlayerInfo&);
    void (*write)(Out&, const PlayerInfo&);
};

// The wire order of the groups.
const ChangeGroup CHANGE_GROUPS[] = {
    {PLAYER_CHANGE_EXP, 4, [](In& s, PlayerInfo& p) { return s.ReadInt32(p.m_nExp); },
     [](Out& s, const PlayerInfo& p) { s.WriteInt32(p.m_nExp); }},
    {PLAYER_CHANGE_ENERGY, 8,
     [](In& s, PlayerInfo& p) {
         // Each group's bytes must equal what its two functions move: here 4 + 4 = 8.
         return s.ReadInt32(p.m_nEnergy) && s.ReadInt32(p.m_nEnergyRecoverSeconds);
     },
     [](Out& s, const PlayerInfo& p) {
         s.WriteInt32(p.m_nEnergy);
         s.WriteInt32(p.m_nEnergyRecoverSeconds);
     }},
    {PLAYER_CHANGE_GIFTS_SENT, 10,
     [](In& s, PlayerInfo& p) {
         // 2 + 8 = 10 bytes: the int16 count, then the int64 day.
         return s.ReadInt16(p.m_sEnergyGiftsSent) && s.ReadInt64(p.m_llEnergyGiftsSentDay);
     },
     [](Out& s, const PlayerInfo& p) {
         s.WriteInt16(p.m_sEnergyGiftsSent);
         s.WriteInt64(p.m_llEnergyGiftsSentDay);
     }},
    {PLAYER_CHANGE_GIFTS_TAKEN, 10,
     [](In& s, PlayerInfo& p) {
         return s.ReadInt16(p.m_sEnergyGiftsTaken) && s.ReadInt64(p.m_llEnergyGiftsTakenDay);
     },
     [](Out& s, const PlayerInfo& p) {
         s.WriteInt16(p.m_sEnergyGiftsTaken);
         s.WriteInt64(p.m_llEnergyGiftsTakenDay);
     }},
    {PLAYER_CHANGE_SKILL_POINTS, 8,
     [](In& s, PlayerInfo& p) {
         return s.ReadInt32(p.m_nSkillPoints) && s.ReadInt32(p.m_nSkillPointRecoverSeconds);
     },
     [](Out& s, const PlayerInfo& p) {
         s.WriteInt32(p.m_nSkillPoints);
         s.WriteInt32(p.m_nSkillPointRecoverSeconds);
     }},
    {PLAYER_CHANGE_LOTTERY, 16,
     [](In& s, PlayerInfo& p) {
         // The fourth value, m_nLotteryExtra, travels only in this group and never in the full
         // record. Total: 4 × 4 = 16 bytes.
         return s.ReadInt32(p.m_nLastFreeGemLotteryTime) &&
                s.ReadInt32(p.m_nLastFreeFriendLotteryTime) &&
                s.ReadInt32(p.m_nFreeFriendLotteryCount) && s.ReadInt32(p.m_nLotteryExtra);
     },
     [](Out& s, const PlayerInfo& p) {
         s.WriteInt32(p.m_nLastFreeGemLotteryTime);
         s.WriteInt32(p.m_nLastFreeFriendLotteryTime);
         s.WriteInt32(p.m_nFreeFriendLotteryCount);
         s.WriteInt32(p.m_nLotteryExtra);
     }},
    {PLAYER_CHANGE_HERO_BAG, 2,
     [](In& s, PlayerInfo& p) { return s.ReadInt16(p.m_sHeroBagPlaces); },
     [](Out& s, const PlayerInfo& p) { s.WriteInt16(p.m_sHeroBagPlaces); }},
    {PLAYER_CHANGE_LEVEL, 8,
     [](In& s, PlayerInfo& p) { return s.ReadInt32(p.m_nLevel) && s.ReadInt32(p.m_nLevelExtra); },
     [](Out& s, const PlayerInfo& p) {
         s.WriteInt32(p.m_nLevel);
         s.WriteInt32(p.m_nLevelExtra);
     }},
    {PLAYER_CHANGE_GUIDE_FLAGS, 4,
     [](In& s, PlayerInfo& p) { return s.ReadInt32(p.m_nBeginnerGuideFlags); },
     [](Out& s, const PlayerInfo& p) { s.WriteInt32(p.m_nBeginnerGuideFlags); }},
    {PLAYER_CHANGE_CLAN, 28,
     [](In& s, PlayerInfo& p) {
         // 4 + 4 + 20 name bytes = 28. The name is copied raw, with no NUL forced.
         return s.ReadInt32(p.m_nClanGuid) && s.ReadInt32(p.m_nClanValue) &&
                s.ReadBytes(p.m_szClanName, sizeof p.m_szClanName);
     },
     [](Out& s, const PlayerInfo& p) {
         s.WriteInt32(p.m_nClanGuid);
         s.WriteInt32(p.m_nClanValue);
         s.WriteBytes(p.m_szClanName, sizeof p.m_szClanName);
     }},
    {PLAYER_CHANGE_NICKNAME, 40,
     [](In& s, PlayerInfo& p) { return s.ReadBytes(p.m_szNickName, sizeof p.m_szNickName); },
     [](Out& s, const PlayerInfo& p) { s.WriteBytes(p.m_szNickName, sizeof p.m_szNickName); }},
    {PLAYER_CHANGE_SIGN_IN, 12,
     [](In& s, PlayerInfo& p) {
         // The extra value comes first here, an order that differs from the full record's, where
         // the two day counts come earlier. Total: 12 bytes.
         return s.ReadInt32(p.m_nSignInExtra) && s.ReadInt32(p.m_nSignInDays) &&
                s.ReadInt32(p.m_nSignInAvailableDays);
     },
     [](Out& s, const PlayerInfo& p) {
         s.WriteInt32(p.m_nSignInExtra);
         s.WriteInt32(p.m_nSignInDays);
         s.WriteInt32(p.m_nSignInAvailableDays);
     }},
    {PLAYER_CHANGE_STAGES, 8,
     [](In& s, PlayerInfo& p) {
         return s.ReadInt32(p.m_nMaxNormalStage) && s.ReadInt32(p.m_nMaxEliteStage);
     },
     [](Out& s, const PlayerInfo& p) {
         s.WriteInt32(p.m_nMaxNormalStage);
         s.WriteInt32(p.m_nMaxEliteStage);
     }},
    {PLAYER_CHANGE_LOGIN_REWARD, 12,
     [](In& s, PlayerInfo& p) {
         // The extra value again comes first. Total: 3 × 4 = 12 bytes.
         return s.ReadInt32(p.m_nLoginRewardExtra) && s.ReadInt32(p.m_nLoginRewardProgress) &&
                s.ReadInt32(p.m_nOpenServerRewardProgress);
     },
     [](Out& s, const PlayerInfo& p) {
         s.WriteInt32(p.m_nLoginRewardExtra);
         s.WriteInt32(p.m_nLoginRewardProgress);
         s.WriteInt32(p.m_nOpenServerRewardProgress);
     }},
    {PLAYER_CHANGE_FRIEND_COUNT, 2,
     [](In& s, PlayerInfo& p) { return s.ReadInt16(p.m_sFriendCount); },
     [](Out& s, const PlayerInfo& p) { s.WriteInt16(p.m_sFriendCount); }},
    {PLAYER_CHANGE_FRIEND_PLACES, 2,
     [](In& s, PlayerInfo& p) { return s.ReadInt16(p.m_sExtraFriendPlaces); },
     [](Out& s, const PlayerInfo& p) { s.WriteInt16(p.m_sExtraFriendPlaces); }},
    {PLAYER_CHANGE_VIP, 8,
     [](In& s, PlayerInfo& p) { return s.ReadInt32(p.m_nVipLevel) && s.ReadInt32(p.m_nVipExp); },
     [](Out& s, const PlayerInfo& p) {
         s.WriteInt32(p.m_nVipLevel);
         s.WriteInt32(p.m_nVipExp);
     }},
    {PLAYER_CHANGE_PURCHASES, 24,
     [](In& s, PlayerInfo& p) {
         // Six int32 values = 24 bytes. The day block, which lies between these fields in the full
         // record, travels as its own group.
         return s.ReadInt32(p.m_nEnergyPurchases) && s.ReadInt32(p.m_nEnergyPurchaseDay) &&
                s.ReadInt32(p.m_nStageResets) && s.ReadInt32(p.m_nStageResetDay) &&
                s.ReadInt32(p.m_nGoldPurchaseDay) && s.ReadInt32(p.m_nGoldPurchases);
     },
     [](Out& s, const PlayerInfo& p) {
         s.WriteInt32(p.m_nEnergyPurchases);
         s.WriteInt32(p.m_nEnergyPurchaseDay);
         s.WriteInt32(p.m_nStageResets);
         s.WriteInt32(p.m_nStageResetDay);
         s.WriteInt32(p.m_nGoldPurchaseDay);
         s.WriteInt32(p.m_nGoldPurchases);
     }},
    {PLAYER_CHANGE_VALUE_80000, 4,
     [](In& s, PlayerInfo& p) { return s.ReadInt32(p.m_nValue80000); },
     [](Out& s, const PlayerInfo& p) { s.WriteInt32(p.m_nValue80000); }},
    {PLAYER_CHANGE_DAY_BLOCK, 48,
     [](In& s, PlayerInfo& p) { return s.ReadBytes(p.m_aucDayBlock, sizeof p.m_aucDayBlock); },
     [](Out& s, const PlayerInfo& p) { s.WriteBytes(p.m_aucDayBlock, sizeof p.m_aucDayBlock); }},
    {PLAYER_CHANGE_VALUE_200000, 4,
     [](In& s, PlayerInfo& p) { return s.ReadInt32(p.m_nValue200000); },
     [](Out& s, const PlayerInfo& p) { s.WriteInt32(p.m_nValue200000); }},
};

}  // namespace

int SCPlayerInfoChange::GetPacketSize() const
{
    // 8 bytes for the mask and the second value, then each set group's bytes. Example: the EXP and
    // CLAN bits give 8 + 4 + 28 = 40. Mask bits with no table entry add nothing.
    int size = 8;
    for (const ChangeGroup& group : CHANGE_GROUPS) {
        if (HasChange(group.bit)) {
            size += group.bytes;
        }
    }
    return size;
}

bool SCPlayerInfoChange::Read(InputPacketStream& s)
{
    // The mask must be read first because it decides which groups follow.
    if (!s.ReadUInt32(m_nChangeBits) || !s.ReadInt32(m_nSecondValue)) {
        return false;
    }
    for (const ChangeGroup& group : CHANGE_GROUPS) {
        // Groups are taken in table order whatever their bit values. Unflagged groups leave
        // m_PlayerInfo unchanged, and the first failed group ends the read.
        if (HasChange(group.bit) && !group.read(s, m_PlayerInfo)) {
            return false;
        }
    }
    return true;
}

void SCPlayerInfoChange::Write(OutputPacketStream& s) const
{
    // Writes the mask as stored. A group is emitted only when its bit is set, in table order, so
    // Read on the other side walks the same sequence.
    s.WriteUInt32(m_nChangeBits);
    s.WriteInt32(m_nSecondValue);
    for (const ChangeGroup& group : CHANGE_GROUPS) {
        if (HasChange(group.bit)) {
            group.write(s, m_PlayerInfo);
        }
    }
}

// ---------------------------------------------------------------------------

bool CSAskEnterPersonalBase::Read(InputPacketStream& s)
{
    // The same two-value layout as CSAskPlayerInfo.
    return s.ReadInt32(m_nFirstValue) && s.ReadInt32(m_nGuid);
}

void CSAskEnterPersonalBase::Write(OutputPacketStream& s) const
{
    s.WriteInt32(m_nFirstValue);
    s.WriteInt32(m_nGuid);
}

bool SCEnterPersonalBaseRet::Read(InputPacketStream& s)
{
    // The result sits between the two other values.
    return s.ReadInt32(m_nFirstValue) && s.ReadInt32(m_nResult) && s.ReadInt32(m_nSecondValue);
}

void SCEnterPersonalBaseRet::Write(OutputPacketStream& s) const
{
    s.WriteInt32(m_nFirstValue);
    s.WriteInt32(m_nResult);
    s.WriteInt32(m_nSecondValue);
}

bool SCSendPersonalBaseInfo::Read(InputPacketStream& s)
{
    // The base record follows the two int32 values.
    return s.ReadInt32(m_nFirstValue) && s.ReadInt32(m_nSecondValue) && m_BaseInfo.Read(s);
}

void SCSendPersonalBaseInfo::Write(OutputPacketStream& s) const
{
    s.WriteInt32(m_nFirstValue);
    s.WriteInt32(m_nSecondValue);
    m_BaseInfo.Write(s);
}

bool SCPersonalBaseInfoChanged::Read(InputPacketStream& s)
{
    // The packet is the record's own wire form, with no header values.
    return m_Data.Read(s);
}

void SCPersonalBaseInfoChanged::Write(OutputPacketStream& s) const
{
    m_Data.Write(s);
}
