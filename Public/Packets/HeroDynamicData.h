#pragma once

#include <cstdint>

#include "Public/Packets/HeroGuid.h"

class InputPacketStream;
class OutputPacketStream;
class PacketFieldView;

// The state of one owned hero: 80 bytes of fields and a 16-byte reserved block.
struct HeroDynamicData {
    static const int SKILL_SLOTS = 8;
    static const int RESERVED_SIZE = 16;
    // The field-wise form (Read/Write) and the raw form (ReadRaw/WriteRaw).
    static const int FIELDS_WIRE_SIZE = 80;
    static const int RAW_WIRE_SIZE = 96;

    HeroGuid m_Guid;
    int32_t m_nHeroId;  // row of the hero table
    int32_t m_nLevel;
    int32_t m_nExp;
    int32_t m_nGrowth;
    int32_t m_nHpBonus;
    int32_t m_nAttackBonus;
    float m_fSpeedBonus;
    uint8_t m_aucSkillLevel[SKILL_SLOTS];
    int32_t m_anSkillId[SKILL_SLOTS];  // 0 or less: the slot is empty
    int32_t m_nAwakeLevel;
    uint8_t m_aucReserved[RESERVED_SIZE];

    HeroDynamicData();
    // Copies carry the fields only; a target keeps its own reserved block.
    HeroDynamicData(const HeroDynamicData& other);
    HeroDynamicData& operator=(const HeroDynamicData& other);

    // The wing level the server keeps in the last four bytes of the reserved block (0: none).
    int32_t GetWingLevel() const;

    bool Read(InputPacketStream& stream);
    void Write(OutputPacketStream& stream) const;
    bool ReadRaw(InputPacketStream& stream);
    void WriteRaw(OutputPacketStream& stream) const;

private:
    void ReadFields(PacketFieldView& view);
    void CopyFields(const HeroDynamicData& other);
};
