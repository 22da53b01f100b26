/*
 * Serializes the tower packets: the state reply, setting the team, reward claims, floor settlement
 * and resets. Helpers in the anonymous namespace encode the team HP map, the float lists and the
 * four-slot team, and both the state reply and CSBabelCalc use them, so the two share one layout
 * for these parts. Each Read chains its fields with &&, so the first failed read stops parsing and
 * returns false. Each Write emits the fields in the exact order its Read consumes them. The state
 * reply carries a drop list only when its reply-kind byte marks a settled floor.
 */
#include "Public/Packets/TowerPackets.h"

#include <algorithm>

#include "Public/Packets/PacketFields.h"
#include "base/PacketStream.h"

using PacketFields::NO_CAPACITY;

namespace {

// A guid read twice keeps the later fraction.
bool ReadHpMap(InputPacketStream& stream, std::map<HeroGuid, float>& hp)
{
    // Cleared first so the map holds only this packet's entries; ReadEntries then calls the lambda
    // once per counted entry, each entry being HP_ENTRY_SIZE bytes.
    hp.clear();
    return PacketFields::ReadEntries(stream, NO_CAPACITY, BabelBattleData::HP_ENTRY_SIZE, [&]() {
        HeroGuid hero;
        float value;
        if (!hero.Read(stream) || !stream.ReadFloat(value)) {
            return false;
        }
        hp[hero] = value;
        return true;
    });
}

void WriteHpMap(OutputPacketStream& stream, const std::map<HeroGuid, float>& hp)
{
    // The count comes first, then the entries in std::map key order, which is sorted by HeroGuid,
    // not the order the fractions were added.
    PacketFields::WriteEntryCount(stream, hp.size());
    for (const auto& entry : hp) {
        entry.first.Write(stream);
        stream.WriteFloat(entry.second);
    }
}

bool ReadFloatList(InputPacketStream& stream, std::vector<float>& values)
{
    values.clear();
    return PacketFields::ReadEntries(stream, NO_CAPACITY, 4, [&]() {
        // A zero slot is pushed first and then filled in place, so each float is read straight
        // into the vector.
        values.push_back(0.0f);
        return stream.ReadFloat(values.back());
    });
}

void WriteFloatList(OutputPacketStream& stream, const std::vector<float>& values)
{
    PacketFields::WriteEntryCount(stream, values.size());
    for (float value : values) {
        stream.WriteFloat(value);
    }
}

bool ReadTeam(InputPacketStream& stream, HeroGuid (&team)[BabelBattleData::TEAM_SIZE])
{
    // std::all_of stops at the first guid that fails to read, leaving the later slots as they
    // were, and returns false.
    return std::all_of(team, team + BabelBattleData::TEAM_SIZE,
                       [&stream](HeroGuid& hero) { return hero.Read(stream); });
}

void WriteTeam(OutputPacketStream& stream, const HeroGuid (&team)[BabelBattleData::TEAM_SIZE])
{
    for (const HeroGuid& hero : team) {
        hero.Write(stream);
    }
}

}  // namespace

bool _Babel_Reward_Info_::Read(InputPacketStream& stream)
{
    // Three int32s in the order kind, id, count, 12 bytes in all, matching WIRE_SIZE.
    return stream.ReadInt32(m_nKind) && stream.ReadInt32(m_nId) && stream.ReadInt32(m_nCount);
}

void _Babel_Reward_Info_::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nKind);
    stream.WriteInt32(m_nId);
    stream.WriteInt32(m_nCount);
}

int SCAskBabelInfoRet::GetPacketSize() const
{
    // With no list entries the body is EMPTY_WIRE_SIZE, 69 bytes. For example, one HP entry, two
    // enemy fractions and one taken reward give 69 + HP_ENTRY_SIZE + 4 × 3 = 81 + HP_ENTRY_SIZE.
    int size = EMPTY_WIRE_SIZE +
               BabelBattleData::HP_ENTRY_SIZE * static_cast<int>(m_mapTeamHp.size()) +
               4 * static_cast<int>(m_vecEnemyHp.size() + m_vecTakenRewards.size());
    if (CarriesDrops()) {
        size += PacketFields::RecordListWireSize(m_vecDrops);
    }
    return size;
}

bool SCAskBabelInfoRet::Read(InputPacketStream& stream)
{
    // The taken rewards and drops are filled by appending, so they are cleared here; the HP map
    // and enemy list are cleared inside their helpers.
    m_vecTakenRewards.clear();
    m_vecDrops.clear();
    const bool ok = stream.ReadInt32(m_nLevel) && stream.ReadInt32(m_nDailyRewardDate) &&
                    stream.ReadInt32(m_nValueY) && ReadHpMap(stream, m_mapTeamHp) &&
                    ReadFloatList(stream, m_vecEnemyHp) &&
                    PacketFields::ReadEntries(stream, NO_CAPACITY, 4,
                                              [&]() {
                                                  m_vecTakenRewards.push_back(0);
                                                  return stream.ReadInt32(m_vecTakenRewards.back());
                                              }) &&
                    ReadTeam(stream, m_aTeam) && stream.ReadInt32(m_nValueX) &&
                    stream.ReadInt32(m_nResetDate) && stream.ReadInt32(m_nResetCount) &&
                    stream.ReadUInt8(m_ucReplyKind);
    // The reply kind is the last fixed field read above, so CarriesDrops can be checked only here.
    // After a failed read it returns false without touching the drops.
    if (!ok || !CarriesDrops()) {
        return ok;
    }
    return PacketFields::ReadRecordList(stream, m_vecDrops, NO_CAPACITY);
}

void SCAskBabelInfoRet::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nLevel);
    stream.WriteInt32(m_nDailyRewardDate);
    stream.WriteInt32(m_nValueY);
    WriteHpMap(stream, m_mapTeamHp);
    WriteFloatList(stream, m_vecEnemyHp);
    // Count then levels, the layout the ReadEntries lambda in Read expects.
    PacketFields::WriteEntryCount(stream, m_vecTakenRewards.size());
    for (int32_t level : m_vecTakenRewards) {
        stream.WriteInt32(level);
    }
    WriteTeam(stream, m_aTeam);
    stream.WriteInt32(m_nValueX);
    stream.WriteInt32(m_nResetDate);
    stream.WriteInt32(m_nResetCount);
    stream.WriteUInt8(m_ucReplyKind);
    // Mirrors Read: only a settled-floor reply appends the drop list.
    if (CarriesDrops()) {
        PacketFields::WriteRecordList(stream, m_vecDrops);
    }
}

void SCAskBabelInfoRet::GetBabelBattleData(BabelBattleData& data) const
{
    // Copies every state field but leaves out the reply kind and the drops, and does not touch
    // data.m_nFourthValue.
    data.m_nLevel = m_nLevel;
    data.m_nDailyRewardDate = m_nDailyRewardDate;
    data.m_nValueY = m_nValueY;
    data.m_mapTeamHp = m_mapTeamHp;
    data.m_vecEnemyHp = m_vecEnemyHp;
    data.m_vecTakenRewards = m_vecTakenRewards;
    std::copy(m_aTeam, m_aTeam + BabelBattleData::TEAM_SIZE, data.m_aTeam);
    data.m_nValueX = m_nValueX;
    data.m_nResetDate = m_nResetDate;
    data.m_nResetCount = m_nResetCount;
}

void CSBabelSetTeam::SetTeam(int slot, const HeroGuid& hero)
{
    // The unsigned cast turns -1 into 4294967295, so this one comparison rejects negative slots
    // and slots from 4 up.
    if (static_cast<unsigned>(slot) < static_cast<unsigned>(BabelBattleData::TEAM_SIZE)) {
        m_aTeam[slot] = hero;
    }
}

bool CSBabelSetTeam::Read(InputPacketStream& stream)
{
    return ReadTeam(stream, m_aTeam);
}

void CSBabelSetTeam::Write(OutputPacketStream& stream) const
{
    WriteTeam(stream, m_aTeam);
}

bool CSBabelGetReward::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nLevel);
}

void CSBabelGetReward::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nLevel);
}

int CSBabelCalc::GetPacketSize() const
{
    // 16 covers the level, the wait flag and the two empty lists. For example, two HP entries and
    // three enemy fractions give 16 + 2 × HP_ENTRY_SIZE + 12.
    return 16 + BabelBattleData::HP_ENTRY_SIZE * static_cast<int>(m_mapTeamHp.size()) +
           4 * static_cast<int>(m_vecEnemyHp.size());
}

bool CSBabelCalc::Read(InputPacketStream& stream)
{
    // The order is the HP map, the enemy fractions, the level and then the wait flag, matching
    // Write.
    return ReadHpMap(stream, m_mapTeamHp) && ReadFloatList(stream, m_vecEnemyHp) &&
           stream.ReadInt32(m_nLevel) && stream.ReadInt32(m_nWaitFlag);
}

void CSBabelCalc::Write(OutputPacketStream& stream) const
{
    WriteHpMap(stream, m_mapTeamHp);
    WriteFloatList(stream, m_vecEnemyHp);
    stream.WriteInt32(m_nLevel);
    stream.WriteInt32(m_nWaitFlag);
}

bool CSResetBabel::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nKind);
}

void CSResetBabel::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nKind);
}
