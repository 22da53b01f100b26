#include "Public/Packets/HeroDynamicData.h"

#include <algorithm>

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
    std::fill(m_anSkillId, m_anSkillId + SKILL_SLOTS, -1);
}

HeroDynamicData::HeroDynamicData(const HeroDynamicData& other) : m_aucReserved{}
{
    CopyFields(other);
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
    std::copy(other.m_aucSkillLevel, other.m_aucSkillLevel + SKILL_SLOTS, m_aucSkillLevel);
    std::copy(other.m_anSkillId, other.m_anSkillId + SKILL_SLOTS, m_anSkillId);
    m_nAwakeLevel = other.m_nAwakeLevel;
}

bool HeroDynamicData::Read(InputPacketStream& stream)
{
    bool ok = m_Guid.Read(stream) && stream.ReadInt32(m_nHeroId) && stream.ReadInt32(m_nLevel) &&
              stream.ReadInt32(m_nExp) && stream.ReadInt32(m_nGrowth) &&
              stream.ReadInt32(m_nHpBonus) && stream.ReadInt32(m_nAttackBonus) &&
              stream.ReadFloat(m_fSpeedBonus) &&
              stream.ReadBytes(m_aucSkillLevel, sizeof m_aucSkillLevel);
    for (int slot = 0; ok && slot < SKILL_SLOTS; ++slot) {
        ok = stream.ReadInt32(m_anSkillId[slot]);
    }
    return ok && stream.ReadInt32(m_nAwakeLevel);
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
    return Read(stream) && stream.ReadBytes(m_aucReserved, sizeof m_aucReserved);
}

void HeroDynamicData::WriteRaw(OutputPacketStream& stream) const
{
    Write(stream);
    stream.WriteBytes(m_aucReserved, sizeof m_aucReserved);
}
