/*
 * Reads and writes a player's base record and the smaller simple record, and looks up the active
 * team's heroes and leader within it. The anonymous-namespace helpers read each counted list of
 * the record with a uint32 count, which the stream checks before any entry is read. The int32 maps
 * are written through PacketFields. PersonalBaseInfo::Read and Write walk the fields in one fixed
 * order, and GetWireSize sizes that same layout. Read stops at the first failing field and leaves
 * the later fields as they were; clear() sets the defaults the constructor starts from.
 */
#include "Public/Packets/PersonalBaseInfo.h"

#include <algorithm>
#include <cstring>

#include "Public/Packets/PacketFields.h"
#include "Public/PublicFunc.h"
#include "base/PacketStream.h"

using PacketFields::INT_PAIR_SIZE;
using PacketFields::NO_CAPACITY;
using PacketFields::SLOT_ENTRY_SIZE;

namespace {

// A stage log on the wire is an int32 stage id, an int32 last time and four single bytes: 4 + 4 +
// 4 = 12.
const int STAGE_LOG_ENTRY_SIZE = 12;

// The base record counts its lists in uint32, unlike the int32 counts of PacketFields.
bool ReadIntMap(InputPacketStream& stream, std::map<int32_t, int32_t>& map)
{
    uint32_t count;
    // Unqualified calls in this file resolve to this helper, not to PacketFields::ReadIntMap. The
    // count is checked against the body at 8 bytes a pair before any pair is read, and a repeated
    // key keeps its later value.
    if (!stream.ReadCount(count, NO_CAPACITY, INT_PAIR_SIZE)) {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        int32_t key;
        int32_t value;
        if (!PacketFields::ReadIntPair(stream, key, value)) {
            return false;
        }
        PacketFields::StoreEntry(map, key, value);
    }
    return true;
}

bool ReadSlotMap(InputPacketStream& stream, std::map<int32_t, HeroGuid>& map)
{
    uint32_t count;
    // The uint32 count is read here; ReadSlotEntries then checks it against the bytes left, at
    // SLOT_ENTRY_SIZE per slot.
    return stream.ReadUInt32(count) && PacketFields::ReadSlotEntries(stream, count, map);
}

void WriteSlotMap(OutputPacketStream& stream, const std::map<int32_t, HeroGuid>& map)
{
    PacketFields::WriteEntryCount(stream, map.size());
    PacketFields::WriteSlotEntries(stream, map);
}

bool ReadHeroes(InputPacketStream& stream, std::map<HeroGuid, HeroDynamicData>& heroes)
{
    uint32_t count;
    // Heroes are read in raw form, RAW_WIRE_SIZE bytes each, and keyed by their own guid, so when
    // two records share a guid only the later one is kept.
    if (!stream.ReadCount(count, NO_CAPACITY, HeroDynamicData::RAW_WIRE_SIZE)) {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        HeroDynamicData hero;
        if (!hero.ReadRaw(stream)) {
            return false;
        }
        PacketFields::StoreEntry(heroes, hero.m_Guid, hero);
    }
    return true;
}

void WriteHeroes(OutputPacketStream& stream, const std::map<HeroGuid, HeroDynamicData>& heroes)
{
    // Heroes are written in guid order, the map's order, whatever order they arrived in.
    stream.WriteUInt32(static_cast<uint32_t>(heroes.size()));
    for (const auto& entry : heroes) {
        entry.second.WriteRaw(stream);
    }
}

bool ReadFaneResults(InputPacketStream& stream, std::deque<int32_t>& results)
{
    uint32_t count;
    if (!stream.ReadCount(count, NO_CAPACITY, 4)) {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        int32_t value;
        if (!stream.ReadInt32(value)) {
            return false;
        }
        // Each value is pushed to the front, so receiving 1, 2, 3 leaves the deque as 3, 2, 1.
        results.push_front(value);
    }
    return true;
}

void WriteFaneResults(OutputPacketStream& stream, const std::deque<int32_t>& results)
{
    stream.WriteUInt32(static_cast<uint32_t>(results.size()));
    for (int32_t value : results) {
        stream.WriteInt32(value);
    }
}

bool ReadStageLogs(InputPacketStream& stream, std::map<int32_t, Battle_Log>& logs)
{
    uint32_t count;
    if (!stream.ReadCount(count, NO_CAPACITY, STAGE_LOG_ENTRY_SIZE)) {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        int32_t stageId;
        Battle_Log log;
        // The log is stored only after all six fields have been read, so a partial entry never
        // reaches the map.
        if (!stream.ReadInt32(stageId) || !stream.ReadInt32(log.m_nLastTime) ||
            !stream.ReadUInt8(log.m_ucEntriesToday) || !stream.ReadUInt8(log.m_ucStars) ||
            !stream.ReadUInt8(log.m_ucPassed) || !stream.ReadUInt8(log.m_ucExtra)) {
            return false;
        }
        PacketFields::StoreEntry(logs, stageId, log);
    }
    return true;
}

void WriteStageLogs(OutputPacketStream& stream, const std::map<int32_t, Battle_Log>& logs)
{
    stream.WriteUInt32(static_cast<uint32_t>(logs.size()));
    for (const auto& entry : logs) {
        stream.WriteInt32(entry.first);
        stream.WriteInt32(entry.second.m_nLastTime);
        stream.WriteUInt8(entry.second.m_ucEntriesToday);
        stream.WriteUInt8(entry.second.m_ucStars);
        stream.WriteUInt8(entry.second.m_ucPassed);
        stream.WriteUInt8(entry.second.m_ucExtra);
    }
}

bool ReadSuperItems(InputPacketStream& stream, SuperItemBag (&bags)[PersonalBaseInfo::SUPER_ITEMS])
{
    // Super items carry no count. Exactly SUPER_ITEMS bags are read, each an int32 item level
    // followed by one int32 per cell of m_anCellLevel.
    for (SuperItemBag& bag : bags) {
        if (!stream.ReadInt32(bag.m_nItemLevel)) {
            return false;
        }
        for (int32_t& cell : bag.m_anCellLevel) {
            if (!stream.ReadInt32(cell)) {
                return false;
            }
        }
    }
    return true;
}

void WriteSuperItems(OutputPacketStream& stream,
                     const SuperItemBag (&bags)[PersonalBaseInfo::SUPER_ITEMS])
{
    for (const SuperItemBag& bag : bags) {
        stream.WriteInt32(bag.m_nItemLevel);
        for (int32_t cell : bag.m_anCellLevel) {
            stream.WriteInt32(cell);
        }
    }
}

}  // namespace

bool PersonalBaseSimpleInfo::Read(InputPacketStream& s)
{
    // Nine named int32 counters come first, then MORE_COUNTERS more. The && chain and the loop
    // guard both stop at the first failed read.
    bool ok = s.ReadInt32(m_nGold) && s.ReadInt32(m_nResourceCounter) && s.ReadInt32(m_nGems) &&
              s.ReadInt32(m_nMoonlight) && s.ReadInt32(m_nCounter16) && s.ReadInt32(m_nCounter20) &&
              s.ReadInt32(m_nCounter24) && s.ReadInt32(m_nHeroPartPoints) &&
              s.ReadInt32(m_nCounter32);
    for (int i = 0; ok && i < MORE_COUNTERS; ++i) {
        ok = s.ReadInt32(m_anMoreCounters[i]);
    }
    return ok;
}

void PersonalBaseSimpleInfo::Write(OutputPacketStream& s) const
{
    s.WriteInt32(m_nGold);
    s.WriteInt32(m_nResourceCounter);
    s.WriteInt32(m_nGems);
    s.WriteInt32(m_nMoonlight);
    s.WriteInt32(m_nCounter16);
    s.WriteInt32(m_nCounter20);
    s.WriteInt32(m_nCounter24);
    s.WriteInt32(m_nHeroPartPoints);
    s.WriteInt32(m_nCounter32);
    for (int32_t counter : m_anMoreCounters) {
        s.WriteInt32(counter);
    }
}

// ---------------------------------------------------------------------------

PersonalBaseInfo::PersonalBaseInfo()
{
    clear();
}

void PersonalBaseInfo::clear()
{
    m_SimpleInfo = PersonalBaseSimpleInfo();
    m_nFaneType = -1;
    m_fFaneValue = 0.0f;
    m_dqFaneResults.clear();
    m_mapItems.clear();
    m_mapHeroParts.clear();
    m_mapHeroes.clear();
    m_mapHandbook.clear();
    m_nActiveTeam = 0;
    // Each team's leader starts as slot key 1; getCurHeroTeamLeaderData looks this key up in
    // m_mapTeamSlots.
    std::fill(m_anTeamLeaders, m_anTeamLeaders + TEAMS, 1);
    m_mapTeamSlots.clear();
    m_mapDestinySlots.clear();
    std::memset(m_aucDestinyCells, 0, sizeof m_aucDestinyCells);
    m_mapStageLogs.clear();
    m_llLastFriendRequestRead = 0;
    std::fill(m_aSuperItems, m_aSuperItems + SUPER_ITEMS, SuperItemBag());
}

bool PersonalBaseInfo::Read(InputPacketStream& s)
{
    PersonalBaseSimpleInfo& simple = m_SimpleInfo;
    // Inside the base record the counters run resource counter, gems, moonlight, then gold. This
    // differs from PersonalBaseSimpleInfo::Read, which begins with gold, so that reader is not
    // reused here. Write keeps this same order.
    bool ok = s.ReadInt32(simple.m_nResourceCounter) && s.ReadInt32(simple.m_nGems) &&
              s.ReadInt32(simple.m_nMoonlight) && s.ReadInt32(simple.m_nGold) &&
              s.ReadInt32(simple.m_nCounter16) && s.ReadInt32(simple.m_nCounter20) &&
              s.ReadInt32(simple.m_nCounter24) && s.ReadInt32(simple.m_nHeroPartPoints) &&
              s.ReadInt32(simple.m_nCounter32);
    for (int i = 0; ok && i < PersonalBaseSimpleInfo::MORE_COUNTERS; ++i) {
        ok = s.ReadInt32(simple.m_anMoreCounters[i]);
    }
    // Read does not empty the maps or the deque first. Received entries are added to whatever they
    // already hold, and a received key replaces an existing one. The field order here must match
    // Write field for field.
    ok = ok && s.ReadInt32(m_nFaneType) && s.ReadFloat(m_fFaneValue) &&
         ReadFaneResults(s, m_dqFaneResults) && ReadIntMap(s, m_mapItems) &&
         ReadHeroes(s, m_mapHeroes) && ReadIntMap(s, m_mapHandbook) &&
         ReadSlotMap(s, m_mapTeamSlots) && s.ReadInt32(m_nActiveTeam);
    // One int32 leader key per team follows the active team index, TEAMS of them in all.
    for (int team = 0; ok && team < TEAMS; ++team) {
        ok = s.ReadInt32(m_anTeamLeaders[team]);
    }
    // The destiny cells close the record as sizeof m_aucDestinyCells raw bytes, with no count.
    return ok && ReadIntMap(s, m_mapHeroParts) && ReadStageLogs(s, m_mapStageLogs) &&
           s.ReadInt64(m_llLastFriendRequestRead) && ReadSuperItems(s, m_aSuperItems) &&
           ReadSlotMap(s, m_mapDestinySlots) &&
           s.ReadBytes(m_aucDestinyCells, sizeof m_aucDestinyCells);
}

void PersonalBaseInfo::Write(OutputPacketStream& s) const
{
    const PersonalBaseSimpleInfo& simple = m_SimpleInfo;
    s.WriteInt32(simple.m_nResourceCounter);
    s.WriteInt32(simple.m_nGems);
    s.WriteInt32(simple.m_nMoonlight);
    s.WriteInt32(simple.m_nGold);
    s.WriteInt32(simple.m_nCounter16);
    s.WriteInt32(simple.m_nCounter20);
    s.WriteInt32(simple.m_nCounter24);
    s.WriteInt32(simple.m_nHeroPartPoints);
    s.WriteInt32(simple.m_nCounter32);
    for (int32_t counter : simple.m_anMoreCounters) {
        s.WriteInt32(counter);
    }
    s.WriteInt32(m_nFaneType);
    s.WriteFloat(m_fFaneValue);
    WriteFaneResults(s, m_dqFaneResults);
    PacketFields::WriteIntMap(s, m_mapItems);
    WriteHeroes(s, m_mapHeroes);
    PacketFields::WriteIntMap(s, m_mapHandbook);
    WriteSlotMap(s, m_mapTeamSlots);
    s.WriteInt32(m_nActiveTeam);
    for (int32_t leader : m_anTeamLeaders) {
        s.WriteInt32(leader);
    }
    PacketFields::WriteIntMap(s, m_mapHeroParts);
    WriteStageLogs(s, m_mapStageLogs);
    s.WriteInt64(m_llLastFriendRequestRead);
    WriteSuperItems(s, m_aSuperItems);
    WriteSlotMap(s, m_mapDestinySlots);
    s.WriteBytes(m_aucDestinyCells, sizeof m_aucDestinyCells);
}

int PersonalBaseInfo::GetWireSize() const
{
    // Only the entries of the counted lists are added to EMPTY_WIRE_SIZE. For example, two items
    // and one team slot add 2 * 8 + SLOT_ENTRY_SIZE bytes.
    return EMPTY_WIRE_SIZE + 4 * static_cast<int>(m_dqFaneResults.size()) +
           INT_PAIR_SIZE * static_cast<int>(m_mapItems.size()) +
           HeroDynamicData::RAW_WIRE_SIZE * static_cast<int>(m_mapHeroes.size()) +
           INT_PAIR_SIZE * static_cast<int>(m_mapHandbook.size()) +
           SLOT_ENTRY_SIZE * static_cast<int>(m_mapTeamSlots.size()) +
           INT_PAIR_SIZE * static_cast<int>(m_mapHeroParts.size()) +
           STAGE_LOG_ENTRY_SIZE * static_cast<int>(m_mapStageLogs.size()) +
           SLOT_ENTRY_SIZE * static_cast<int>(m_mapDestinySlots.size());
}

std::vector<HeroDynamicData> PersonalBaseInfo::getCurHeroTeamData() const
{
    std::vector<HeroDynamicData> team;
    // Team t owns slot keys t * TEAM_POSITIONS through t * TEAM_POSITIONS + TEAM_POSITIONS - 1. A
    // position with no slot, or whose hero is not in m_mapHeroes, is skipped. The result can
    // therefore be shorter than TEAM_POSITIONS, and a hero's index need not equal its position.
    for (int position = 0; position < TEAM_POSITIONS; ++position) {
        // The active team is the server's: a slot key past int's range holds no hero.
        const long long key = static_cast<long long>(m_nActiveTeam) * TEAM_POSITIONS + position;
        if (!FitsInInt(key)) {
            continue;
        }
        auto slot = m_mapTeamSlots.find(static_cast<int>(key));
        if (slot == m_mapTeamSlots.end()) {
            continue;
        }
        auto hero = m_mapHeroes.find(slot->second);
        if (hero != m_mapHeroes.end()) {
            // The vector holds copies of the records, so later changes to m_mapHeroes do not alter
            // the returned team.
            team.push_back(hero->second);
        }
    }
    return team;
}

const HeroDynamicData& PersonalBaseInfo::getCurHeroTeamLeaderData() const
{
    static const HeroDynamicData noLeader;
    // An active team outside 0 to TEAMS - 1 would index past m_anTeamLeaders, so it yields the
    // default-constructed leader instead.
    if (m_nActiveTeam < 0 || m_nActiveTeam >= TEAMS) {
        return noLeader;
    }
    // The stored leader value is itself a team-slot key, which maps to the leader's guid.
    auto slot = m_mapTeamSlots.find(m_anTeamLeaders[m_nActiveTeam]);
    if (slot == m_mapTeamSlots.end()) {
        return noLeader;
    }
    auto hero = m_mapHeroes.find(slot->second);
    // The result refers either into m_mapHeroes or to the function's static default record. A
    // reference into the map stays valid only while that hero's entry remains.
    return hero == m_mapHeroes.end() ? noLeader : hero->second;
}
