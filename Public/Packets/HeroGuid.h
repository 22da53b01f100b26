#pragma once

#include <cstdint>

class InputPacketStream;
class OutputPacketStream;
class PacketFieldView;

// The identity of one owned hero: a tag byte (0xFF names no hero), three unused
// bytes and a serial number unique among the player's heroes.
struct HeroGuid {
    static const int WIRE_SIZE = 8;
    static const uint8_t EMPTY_TAG = 0xFF;

    uint8_t m_ucTag;
    uint8_t m_aucUnused[3];
    int32_t m_nSerial;

    constexpr HeroGuid() : m_ucTag(EMPTY_TAG), m_aucUnused{0, 0, 0}, m_nSerial(-1) {}
    constexpr HeroGuid(uint8_t tag, int32_t serial)
        : m_ucTag(tag), m_aucUnused{0, 0, 0}, m_nSerial(serial)
    {
    }

    bool IsValid() const { return m_ucTag != EMPTY_TAG; }

    // Maps and sets of guids are ordered by the serial alone, compared unsigned,
    // so that the empty guid (serial -1) sorts last.
    bool operator<(const HeroGuid& other) const
    {
        return static_cast<uint32_t>(m_nSerial) < static_cast<uint32_t>(other.m_nSerial);
    }
    bool operator==(const HeroGuid& other) const
    {
        return m_ucTag == other.m_ucTag && m_nSerial == other.m_nSerial;
    }
    bool operator!=(const HeroGuid& other) const { return !(*this == other); }

    bool Read(InputPacketStream& stream);
    // From a group that holds WIRE_SIZE bytes for it.
    void Read(PacketFieldView& view);
    void Write(OutputPacketStream& stream) const;
};

// The guid of no hero; empty team and chain slots hold it.
inline constexpr HeroGuid InvalidHeroGuid{};
