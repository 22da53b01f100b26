/*
 * Serializes a hero's state in two forms: field-wise, 80 bytes, and raw, the same 80 followed by
 * the 16-byte reserved block. Each read first takes the whole group from the stream into a stack
 * buffer and then decodes the fields from it without checking each one. A short stream therefore
 * fails before any field changes. Copying and assignment both go through CopyFields, which never
 * touches the reserved block.
 */
#include "Public/Packets/HeroDynamicData.h"

#include <algorithm>
#include <cstring>

#include "base/PacketStream.h"

HeroDynamicData::HeroDynamicData()
    : m_nHeroId(-1),
      m_nLevel(1),
      m_nExp(0),
      m_nGrowth(0),
      m_nHpBonus(0),
      m_nAttackBonus(0),
      m_fSpeedBonus(0.0f),
      m_aucSkillLevel{},
      m_nAwakeLevel(0),
      m_aucReserved{}
{
    // Skill ids start at -1, so every slot reads as empty.
    std::fill(m_anSkillId, m_anSkillId + SKILL_SLOTS, -1);
}

// The reserved block is zeroed here because CopyFields never copies it.
HeroDynamicData::HeroDynamicData(const HeroDynamicData& other) : m_aucReserved{}
{
    CopyFields(other);
}

int32_t HeroDynamicData::GetWingLevel() const
{
    int32_t wing = 0;
    // Copies out bytes 12 to 15 of the reserved block with memcpy, which avoids type-punning. The
    // value is read in host byte order.
    std::memcpy(&wing, m_aucReserved + RESERVED_SIZE - sizeof(wing), sizeof(wing));
    return wing;
}

HeroDynamicData& HeroDynamicData::operator=(const HeroDynamicData& other)
{
    CopyFields(other);
    return *this;
}

void HeroDynamicData::CopyFields(const HeroDynamicData& other)
{
    m_Guid = other.m_Guid;
    m_nHeroId = other.m_nHeroId;
    m_nLevel = other.m_nLevel;
    m_nExp = other.m_nExp;
    m_nGrowth = other.m_nGrowth;
    m_nHpBonus = other.m_nHpBonus;
    m_nAttackBonus = other.m_nAttackBonus;
    m_fSpeedBonus = other.m_fSpeedBonus;
    std::memcpy(m_aucSkillLevel, other.m_aucSkillLevel, sizeof m_aucSkillLevel);
    std::memcpy(m_anSkillId, other.m_anSkillId, sizeof m_anSkillId);
    m_nAwakeLevel = other.m_nAwakeLevel;
}

bool HeroDynamicData::Read(InputPacketStream& stream)
{
    char scratch[FIELDS_WIRE_SIZE];
    PacketFieldView view;
    if (!stream.TakeGroup(FIELDS_WIRE_SIZE, scratch, view)) {
        return false;
    }
    ReadFields(view);
    return true;
}

void HeroDynamicData::ReadFields(PacketFieldView& view)
{
    m_Guid.Read(view);
    view.Read(m_nHeroId);
    view.Read(m_nLevel);
    view.Read(m_nExp);
    view.Read(m_nGrowth);
    view.Read(m_nHpBonus);
    view.Read(m_nAttackBonus);
    view.Read(m_fSpeedBonus);
    // Eight one-byte skill levels and then eight 4-byte skill ids take 8 + 32 of the 80 bytes.
    view.ReadBytes(m_aucSkillLevel, sizeof m_aucSkillLevel);
    for (int32_t& skillId : m_anSkillId) {
        view.Read(skillId);
    }
    view.Read(m_nAwakeLevel);
}

void HeroDynamicData::Write(OutputPacketStream& stream) const
{
    m_Guid.Write(stream);
    stream.WriteInt32(m_nHeroId);
    stream.WriteInt32(m_nLevel);
    stream.WriteInt32(m_nExp);
    stream.WriteInt32(m_nGrowth);
    stream.WriteInt32(m_nHpBonus);
    stream.WriteInt32(m_nAttackBonus);
    stream.WriteFloat(m_fSpeedBonus);
    stream.WriteBytes(m_aucSkillLevel, sizeof m_aucSkillLevel);
    for (int32_t skillId : m_anSkillId) {
        stream.WriteInt32(skillId);
    }
    stream.WriteInt32(m_nAwakeLevel);
}

bool HeroDynamicData::ReadRaw(InputPacketStream& stream)
{
    char scratch[RAW_WIRE_SIZE];
    PacketFieldView view;
    if (!stream.TakeGroup(RAW_WIRE_SIZE, scratch, view)) {
        return false;
    }
    ReadFields(view);
    // The reserved block follows the 80 field bytes inside the same 96-byte group.
    view.ReadBytes(m_aucReserved, sizeof m_aucReserved);
    return true;
}

void HeroDynamicData::WriteRaw(OutputPacketStream& stream) const
{
    // Writes the field-wise form and then the reserved block, matching the layout ReadRaw expects.
    Write(stream);
    stream.WriteBytes(m_aucReserved, sizeof m_aucReserved);
}
