// Sections, in order; each starts at a "// ---- " line:
//   Helpers
//   Hero operations and teams
//   Hero changes
//   Hero parts, treasures and super items
//   Handbook and hero decomposition

#include "Public/Packets/HeroPackets.h"

#include <algorithm>

#include "Public/Packets/PacketFields.h"
#include "base/PacketStream.h"

using PacketFields::NO_CAPACITY;
using PacketFields::ReadSlotEntries;
using PacketFields::SLOT_ENTRY_SIZE;
using PacketFields::WriteSlotEntries;

// ---- Helpers

namespace {

bool ReadSlotMap(InputPacketStream& stream, std::map<int32_t, HeroGuid>& slots)
{
    // ReadEntryCount is given SLOT_ENTRY_SIZE and no capacity limit. The entries are read only if
    // it succeeds.
    uint32_t count;
    return PacketFields::ReadEntryCount(stream, count, NO_CAPACITY, SLOT_ENTRY_SIZE) &&
           ReadSlotEntries(stream, count, slots);
}

bool ListsHeroes(uint8_t operation)
{
    // Operation codes from HERO_OP_SELL to HERO_OP_BLOOD_AWAKE, inclusive, carry a list of hero
    // guids.
    return operation >= HERO_OP_SELL && operation <= HERO_OP_BLOOD_AWAKE;
}

}  // namespace

// ---- Hero operations and teams

int CSHeroOperation::GetPacketSize() const
{
    // Items take precedence over heroes, as they do in Write. For example, three items give
    // HEAD_SIZE + 12 however many guids are held.
    if (!m_vecItems.empty()) {
        return HEAD_SIZE + 4 * static_cast<int>(m_vecItems.size());
    }
    return HEAD_SIZE + HeroGuid::WIRE_SIZE * static_cast<int>(m_vecHeroes.size());
}

size_t CSHeroOperation::ListLimit(uint8_t listOperation) const
{
    // Only the operation named by the argument gets MAX_MATERIALS. Every other operation is capped
    // at MAX_LIST.
    return m_ucOperation == listOperation ? MAX_MATERIALS : MAX_LIST;
}

void CSHeroOperation::AddHero(const HeroGuid& hero)
{
    // Guids past the limit are dropped without notice. m_ucCount follows the list size, so the
    // count that is written matches the guids that follow it.
    if (m_vecHeroes.size() >= ListLimit(HERO_OP_UPGRADE)) {
        return;
    }
    m_vecHeroes.push_back(hero);
    m_ucCount = static_cast<uint8_t>(m_vecHeroes.size());
}

void CSHeroOperation::AddTreasure(int itemId)
{
    // Item ids follow the same rule, but the limit changes only when the operation is
    // HERO_OP_BLOOD_BRINGUP.
    if (m_vecItems.size() >= ListLimit(HERO_OP_BLOOD_BRINGUP)) {
        return;
    }
    m_vecItems.push_back(itemId);
    m_ucCount = static_cast<uint8_t>(m_vecItems.size());
}

bool CSHeroOperation::Read(InputPacketStream& stream)
{
    // Both lists are cleared first, so a reused packet never keeps a list from an earlier read.
    m_vecHeroes.clear();
    m_vecItems.clear();
    if (!m_Target.Read(stream) || !stream.ReadUInt8(m_ucOperation) || !stream.ReadInt32(m_nParam) ||
        !stream.ReadUInt8(m_ucCount) || !stream.ReadUInt8(m_ucChoice)) {
        return false;
    }
    if (ListsHeroes(m_ucOperation)) {
        // The count byte is passed with the upgrade limit and the 8-byte guid size. Any operation
        // outside the hero range that is not HERO_OP_BLOOD_BRINGUP carries no list, and its count
        // byte stays unused.
        return PacketFields::ReadCountedList(
            stream, m_ucCount, ListLimit(HERO_OP_UPGRADE), HeroGuid::WIRE_SIZE, m_vecHeroes,
            [&stream](HeroGuid& hero) { return hero.Read(stream); });
    }
    if (m_ucOperation == HERO_OP_BLOOD_BRINGUP) {
        return PacketFields::ReadCountedList(
            stream, m_ucCount, ListLimit(HERO_OP_BLOOD_BRINGUP), 4, m_vecItems,
            [&stream](int32_t& item) { return stream.ReadInt32(item); });
    }
    return true;
}

void CSHeroOperation::Write(OutputPacketStream& stream) const
{
    m_Target.Write(stream);
    stream.WriteUInt8(m_ucOperation);
    stream.WriteInt32(m_nParam);
    stream.WriteUInt8(m_ucCount);
    stream.WriteUInt8(m_ucChoice);
    // The list to send is chosen by its content, not by m_ucOperation. For Read to decode the
    // packet again, the operation must match the list that was filled.
    if (!m_vecItems.empty()) {
        for (int32_t item : m_vecItems) {
            stream.WriteInt32(item);
        }
        return;
    }
    for (const HeroGuid& hero : m_vecHeroes) {
        hero.Write(stream);
    }
}

int CSChangeTeam::GetPacketSize() const
{
    // The 8 bytes are the command plus one int. For CMD_SET_TEAM that int is the entry count, and
    // each slot entry adds SLOT_ENTRY_SIZE.
    if (m_nCommand == CMD_SET_TEAM) {
        return 8 + SLOT_ENTRY_SIZE * static_cast<int>(m_mapTeamSlots.size());
    }
    return 8;
}

bool CSChangeTeam::Read(InputPacketStream& stream)
{
    m_mapTeamSlots.clear();
    if (!stream.ReadInt32(m_nCommand)) {
        return false;
    }
    // Exactly one payload follows the command, and the checks run in this order. Any command not
    // matched above carries the destiny value.
    if (CarriesTeamIndex(m_nCommand)) {
        return stream.ReadInt32(m_nTeamIndex);
    }
    if (m_nCommand == CMD_SET_LEADER) {
        return stream.ReadInt32(m_nLeader);
    }
    if (m_nCommand == CMD_SET_TEAM) {
        return ReadSlotMap(stream, m_mapTeamSlots);
    }
    return stream.ReadInt32(m_nDestinyValue);
}

void CSChangeTeam::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nCommand);
    if (CarriesTeamIndex(m_nCommand)) {
        stream.WriteInt32(m_nTeamIndex);
    } else if (m_nCommand == CMD_SET_LEADER) {
        stream.WriteInt32(m_nLeader);
    } else if (m_nCommand == CMD_SET_TEAM) {
        // The count goes first, so ReadSlotMap can read it before the entries.
        PacketFields::WriteEntryCount(stream, m_mapTeamSlots.size());
        WriteSlotEntries(stream, m_mapTeamSlots);
    } else {
        stream.WriteInt32(m_nDestinyValue);
    }
}

// ---- Hero changes

bool SCHeroInfoChanged::CarriesHeroes() const
{
    return m_nKind == KIND_HEROES_GAINED || m_nKind == KIND_HEROES_UPDATED;
}

bool SCHeroInfoChanged::CarriesSlots() const
{
    return m_nKind == KIND_TEAM_SLOTS || m_nKind == KIND_DESTINY_SLOTS;
}

bool SCHeroInfoChanged::CarriesValue() const
{
    return m_nKind == KIND_ACTIVE_TEAM || m_nKind == KIND_TEAM_LEADER ||
           m_nKind == KIND_DESTINY_CELL;
}

int32_t SCHeroInfoChanged::WrittenCount() const
{
    // The count comes from the collection that the kind uses, so Write never announces more
    // entries than it sends. Other kinds send m_nCount as it stands.
    if (CarriesHeroes()) {
        return static_cast<int32_t>(m_vecHeroes.size());
    }
    if (m_nKind == KIND_HEROES_REMOVED) {
        return static_cast<int32_t>(m_vecGuids.size());
    }
    if (CarriesSlots()) {
        return static_cast<int32_t>(m_mapSlots.size());
    }
    return m_nCount;
}

int SCHeroInfoChanged::GetPacketSize() const
{
    if (CarriesHeroes()) {
        return 8 + HeroDynamicData::RAW_WIRE_SIZE * static_cast<int>(m_vecHeroes.size());
    }
    if (m_nKind == KIND_HEROES_REMOVED) {
        return 8 + HeroGuid::WIRE_SIZE * static_cast<int>(m_vecGuids.size());
    }
    if (CarriesSlots()) {
        return 8 + SLOT_ENTRY_SIZE * static_cast<int>(m_mapSlots.size());
    }
    // The kind and the count take 8 bytes, and a value kind adds 4. Example: three raw heroes give
    // 8 + 3*96 = 296.
    return CarriesValue() ? 12 : 8;
}

bool SCHeroInfoChanged::Read(InputPacketStream& stream)
{
    m_vecHeroes.clear();
    m_vecGuids.clear();
    m_mapSlots.clear();
    if (!stream.ReadInt32(m_nKind) || !stream.ReadInt32(m_nCount)) {
        return false;
    }
    // A negative count from the wire is read as zero entries.
    uint32_t count = m_nCount > 0 ? static_cast<uint32_t>(m_nCount) : 0;
    if (CarriesHeroes()) {
        return PacketFields::ReadCountedList(
            stream, count, NO_CAPACITY, HeroDynamicData::RAW_WIRE_SIZE, m_vecHeroes,
            [&stream](HeroDynamicData& hero) { return hero.ReadRaw(stream); });
    }
    if (m_nKind == KIND_HEROES_REMOVED) {
        return PacketFields::ReadCountedList(
            stream, count, NO_CAPACITY, HeroGuid::WIRE_SIZE, m_vecGuids,
            [&stream](HeroGuid& hero) { return hero.Read(stream); });
    }
    if (CarriesSlots()) {
        return ReadSlotEntries(stream, count, m_mapSlots);
    }
    // A kind that carries neither a list nor a value ends after the count and succeeds.
    return !CarriesValue() || stream.ReadInt32(m_nValue);
}

void SCHeroInfoChanged::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nKind);
    stream.WriteInt32(WrittenCount());
    if (CarriesHeroes()) {
        for (const HeroDynamicData& hero : m_vecHeroes) {
            hero.WriteRaw(stream);
        }
    } else if (m_nKind == KIND_HEROES_REMOVED) {
        for (const HeroGuid& hero : m_vecGuids) {
            hero.Write(stream);
        }
    } else if (CarriesSlots()) {
        WriteSlotEntries(stream, m_mapSlots);
    } else if (CarriesValue()) {
        stream.WriteInt32(m_nValue);
    }
}

// ---- Hero parts, treasures and super items

bool CSExchangeHeropart::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nHeropartId) && stream.ReadInt32(m_nUniversalParts);
}

void CSExchangeHeropart::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nHeropartId);
    stream.WriteInt32(m_nUniversalParts);
}

int SCHeropartOperateionRet::GetPacketSize() const
{
    // The 4 is the kind. IntMapWireSize gives whatever WriteIntMap emits for the map.
    return 4 + PacketFields::IntMapWireSize(m_mapParts);
}

bool SCHeropartOperateionRet::Read(InputPacketStream& stream)
{
    // The map is cleared so that ReadIntMap starts from empty.
    m_mapParts.clear();
    return stream.ReadInt32(m_nKind) && PacketFields::ReadIntMap(stream, m_mapParts);
}

void SCHeropartOperateionRet::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nKind);
    PacketFields::WriteIntMap(stream, m_mapParts);
}

int CSTreasureOperate::GetPacketSize() const
{
    // Mode 0 sends one item id, 4 + 4 bytes. Any other mode sends the map instead.
    return m_nMode == 0 ? 8 : 4 + PacketFields::IntMapWireSize(m_mapItems);
}

bool CSTreasureOperate::Read(InputPacketStream& stream)
{
    m_mapItems.clear();
    if (!stream.ReadInt32(m_nMode)) {
        return false;
    }
    return m_nMode == 0 ? stream.ReadInt32(m_nItemId)
                        : PacketFields::ReadIntMap(stream, m_mapItems);
}

void CSTreasureOperate::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nMode);
    if (m_nMode == 0) {
        stream.WriteInt32(m_nItemId);
    } else {
        PacketFields::WriteIntMap(stream, m_mapItems);
    }
}

int SCTreasureInfoChanged::GetPacketSize() const
{
    return 4 + PacketFields::IntMapWireSize(m_mapItems);
}

bool SCTreasureInfoChanged::Read(InputPacketStream& stream)
{
    m_mapItems.clear();
    return stream.ReadInt32(m_nKind) && PacketFields::ReadIntMap(stream, m_mapItems);
}

void SCTreasureInfoChanged::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nKind);
    PacketFields::WriteIntMap(stream, m_mapItems);
}

bool CSSuperItemOperate::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nOperation) && stream.ReadInt32(m_nItemIndex) &&
           stream.ReadInt32(m_nCellIndex);
}

void CSSuperItemOperate::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nOperation);
    stream.WriteInt32(m_nItemIndex);
    stream.WriteInt32(m_nCellIndex);
}

bool SCSuperItemInfoChanged::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nFirstValue) && stream.ReadUInt8(m_ucItemIndex) &&
           stream.ReadUInt8(m_ucCellIndex) && stream.ReadUInt8(m_ucItemLevel) &&
           stream.ReadUInt8(m_ucCellLevel);
}

void SCSuperItemInfoChanged::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nFirstValue);
    stream.WriteUInt8(m_ucItemIndex);
    stream.WriteUInt8(m_ucCellIndex);
    stream.WriteUInt8(m_ucItemLevel);
    stream.WriteUInt8(m_ucCellLevel);
}

// ---- Handbook and hero decomposition

bool SCHeroesManualChanged::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nHeroId) && stream.ReadInt32(m_nValue);
}

void SCHeroesManualChanged::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nHeroId);
    stream.WriteInt32(m_nValue);
}

size_t SCHeroSplitResult::WrittenItems() const
{
    // Write sends each count as a single byte. The same cap in GetPacketSize and Write keeps the
    // count, the size and the entries in agreement.
    return std::min(m_mapItems.size(), MAX_LIST);
}

size_t SCHeroSplitResult::WrittenHeroes() const
{
    return std::min(m_vecHeroes.size(), MAX_LIST);
}

int SCHeroSplitResult::GetPacketSize() const
{
    // The 8 bytes are 4 for gold, 2 for the second amount and two one-byte counts.
    return 8 + PacketFields::INT_PAIR_SIZE * static_cast<int>(WrittenItems()) +
           HeroGuid::WIRE_SIZE * static_cast<int>(WrittenHeroes());
}

bool SCHeroSplitResult::Read(InputPacketStream& stream)
{
    m_mapItems.clear();
    m_vecHeroes.clear();
    uint8_t itemCount;
    uint8_t heroCount;
    if (!stream.ReadInt32(m_nGold) || !stream.ReadUInt16(m_usSecondAmount) ||
        !stream.ReadUInt8(itemCount) || !stream.ReadUInt8(heroCount)) {
        return false;
    }
    uint32_t items = itemCount;
    // The item count is passed to CheckCount with MAX_LIST and the pair size, and no item is read
    // if that fails. A repeated id overwrites, so the map can end up smaller than the count.
    if (!stream.CheckCount(items, MAX_LIST, PacketFields::INT_PAIR_SIZE)) {
        return false;
    }
    for (uint32_t i = 0; i < items; ++i) {
        int32_t id;
        int32_t count;
        if (!stream.ReadInt32(id) || !stream.ReadInt32(count)) {
            return false;
        }
        m_mapItems[id] = count;
    }
    return PacketFields::ReadCountedList(stream, heroCount, MAX_LIST, HeroGuid::WIRE_SIZE,
                                         m_vecHeroes,
                                         [&stream](HeroGuid& hero) { return hero.Read(stream); });
}

void SCHeroSplitResult::Write(OutputPacketStream& stream) const
{
    const size_t items = WrittenItems();
    const size_t heroes = WrittenHeroes();
    stream.WriteInt32(m_nGold);
    stream.WriteUInt16(m_usSecondAmount);
    // The counts are taken after capping, so the count bytes match the entries that follow. Items
    // go out as the first entries of the map in ascending id order.
    stream.WriteUInt8(static_cast<uint8_t>(items));
    stream.WriteUInt8(static_cast<uint8_t>(heroes));
    auto item = m_mapItems.begin();
    for (size_t i = 0; i < items; ++i, ++item) {
        stream.WriteInt32(item->first);
        stream.WriteInt32(item->second);
    }
    // Only the first `heroes` guids are sent, in vector order, and any guids past the cap are left
    // out.
    for (size_t i = 0; i < heroes; ++i) {
        m_vecHeroes[i].Write(stream);
    }
}
