/*
 * Declares the packets that carry the player's account record and personal-base record: client
 * requests, full snapshots and change notices. Each packet reports its own ID and wire size and
 * reads and writes itself through the packet streams. SCSendPlayerInfo and SCSendPersonalBaseInfo
 * carry a whole record, SCPlayerInfoChange carries only the PlayerInfo groups whose bits are set,
 * and SCPersonalBaseInfoChanged carries the simple form of the base record alone.
 */
#pragma once

#include <cstdint>

#include "Public/Packets/PersonalBaseInfo.h"
#include "Public/Packets/PlayerInfo.h"
#include "base/Packet.h"

// The player's account record and base record, whole and in partial updates.

class CSAskPlayerInfo : public Packet {
public:
    static const PacketID_t PACKET_ID = 11;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    // The 8 bytes are the two int32 fields, m_nFirstValue and m_nGuid.
    int GetPacketSize() const override { return 8; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nFirstValue = -1;
    int32_t m_nGuid = -1;
};

class SCSendPlayerInfo : public Packet {
public:
    static const PacketID_t PACKET_ID = 12;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    // The 12 bytes are the three int32 fields (m_nFirstValue, m_nSecondValue, m_nServerTime), so
    // the size follows whatever PlayerInfo reports for its own wire form.
    int GetPacketSize() const override { return 12 + m_PlayerInfo.GetWireSize(); }
    bool Read(InputPacketStream& stream) override;
    // Writes the time of writing as the server time.
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nFirstValue = -1;
    int32_t m_nSecondValue = -1;
    PlayerInfo m_PlayerInfo;
    int32_t m_nServerTime = 0;  // seconds
};

// The change bits of SCPlayerInfoChange, one per group of PlayerInfo fields.
enum PLAYER_INFO_CHANGE_BIT : uint32_t {
    // Each value is a distinct single bit, so several groups can be flagged at once in
    // m_nChangeBits by OR-ing them; 0x4 and 0x2000 have no name here.
    PLAYER_CHANGE_EXP = 0x1,
    PLAYER_CHANGE_LEVEL = 0x2,
    PLAYER_CHANGE_GUIDE_FLAGS = 0x8,
    PLAYER_CHANGE_CLAN = 0x10,
    PLAYER_CHANGE_NICKNAME = 0x20,
    PLAYER_CHANGE_SIGN_IN = 0x40,
    PLAYER_CHANGE_LOGIN_REWARD = 0x80,
    PLAYER_CHANGE_STAGES = 0x100,
    PLAYER_CHANGE_FRIEND_COUNT = 0x200,
    PLAYER_CHANGE_FRIEND_PLACES = 0x400,
    PLAYER_CHANGE_GIFTS_TAKEN = 0x800,
    PLAYER_CHANGE_GIFTS_SENT = 0x1000,
    PLAYER_CHANGE_ENERGY = 0x4000,
    PLAYER_CHANGE_HERO_BAG = 0x8000,
    PLAYER_CHANGE_LOTTERY = 0x10000,
    PLAYER_CHANGE_VIP = 0x20000,
    PLAYER_CHANGE_PURCHASES = 0x40000,
    PLAYER_CHANGE_VALUE_80000 = 0x80000,
    PLAYER_CHANGE_DAY_BLOCK = 0x100000,
    PLAYER_CHANGE_VALUE_200000 = 0x200000,
    PLAYER_CHANGE_SKILL_POINTS = 0x400000,
};

// A partial update of PlayerInfo: only the groups named by the change bits
// travel, in a fixed group order (not bit order).
class SCPlayerInfoChange : public Packet {
public:
    static const PacketID_t PACKET_ID = 13;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    // True when any bit of the given mask is set, so a mask of several bits asks whether at least
    // one of those groups changed, not all of them.
    bool HasChange(uint32_t bit) const { return (m_nChangeBits & bit) != 0; }

    // Decides which PlayerInfo groups Read and Write handle; groups whose bits are clear keep
    // whatever m_PlayerInfo held before.
    uint32_t m_nChangeBits = 0;
    int32_t m_nSecondValue = -1;
    PlayerInfo m_PlayerInfo;
};

class CSAskEnterPersonalBase : public Packet {
public:
    static const PacketID_t PACKET_ID = 14;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 8; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nFirstValue = -1;
    int32_t m_nGuid = -1;
};

class SCEnterPersonalBaseRet : public Packet {
public:
    static const PacketID_t PACKET_ID = 16;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    // Three int32 fields at 4 bytes each.
    int GetPacketSize() const override { return 12; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nFirstValue = -1;
    int32_t m_nResult = -1;
    int32_t m_nSecondValue = -1;
};

class SCSendPersonalBaseInfo : public Packet {
public:
    static const PacketID_t PACKET_ID = 17;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    // The 8 bytes are the two int32 fields that come before the base record.
    int GetPacketSize() const override { return 8 + m_BaseInfo.GetWireSize(); }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nFirstValue = -1;
    int32_t m_nSecondValue = -1;
    PersonalBaseInfo m_BaseInfo;
};

class SCPersonalBaseInfoChanged : public Packet {
public:
    static const PacketID_t PACKET_ID = 18;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    // No header fields travel: the packet is exactly one PersonalBaseSimpleInfo.
    int GetPacketSize() const override { return PersonalBaseSimpleInfo::WIRE_SIZE; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    // The reference points into this packet, so it stays valid only while the packet lives and
    // changes when the next Read fills m_Data.
    const PersonalBaseSimpleInfo& GetData() const { return m_Data; }

    PersonalBaseSimpleInfo m_Data;
};
