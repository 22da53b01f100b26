#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "Public/Packets/HeroDynamicData.h"
#include "Public/Packets/HeroGuid.h"
#include "base/Packet.h"

// Operations on heroes, teams, destiny chains, hero parts, items and super items,
// and the server's reports of what changed.

enum HERO_OPERATION_TYPE {
    HERO_OP_ADD_TO_TEAM = 0,
    HERO_OP_SELL = 2,
    HERO_OP_UPGRADE = 3,
    HERO_OP_EVOLVE = 4,
    HERO_OP_SPLIT = 5,
    HERO_OP_BLOOD_AWAKE = 6,
    HERO_OP_BLOOD_BRINGUP = 7,
    HERO_OP_SKILL_LEVELUP = 8,
    HERO_OP_SKILL_UPGRADE = 9,
    HERO_OP_ADD_TO_DESTINY = 10,
};

// One operation on one target hero. Byte 4 counts the listed heroes or item ids,
// or carries a slot number for the operations without a list.
class CSHeroOperation : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 78;
    static constexpr int HEAD_SIZE = 15;
    // Upgrade materials and growth items allowed in one request.
    static constexpr size_t MAX_MATERIALS = 6;
    // The count byte cannot name a longer list.
    static constexpr size_t MAX_LIST = 255;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    // Append to the list and set byte 4 to its length; past the operation's
    // limit they add nothing.
    void AddHero(const HeroGuid& hero);
    void AddTreasure(int itemId);

    HeroGuid m_Target = InvalidHeroGuid;
    uint8_t m_ucOperation = 0;  // a HERO_OPERATION_TYPE
    int32_t m_nParam = -1;
    uint8_t m_ucCount = 0;
    uint8_t m_ucChoice = 0;  // evolution choice
    std::vector<HeroGuid> m_vecHeroes;
    std::vector<int32_t> m_vecItems;

private:
    size_t ListLimit(uint8_t listOperation) const;
};

// Team and destiny-cell commands.
class CSChangeTeam : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 64;

    enum Command {
        CMD_SET_ACTIVE_TEAM = 0,
        CMD_SET_LEADER = 1,
        CMD_CLEAR_TEAM = 2,
        CMD_SET_TEAM = 3,
        CMD_CLEAR_DESTINY_CHAIN = 4,
        CMD_UNLOCK_DESTINY_CELL = 5,
    };

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nCommand = 0;
    int32_t m_nTeamIndex = -1;                   // commands 0 and 2
    int32_t m_nLeader = -1;                      // command 1: the leader's team-slot key
    int32_t m_nDestinyValue = -1;                // commands 4 and 5, and any unknown command
    std::map<int32_t, HeroGuid> m_mapTeamSlots;  // command 3

private:
    static bool CarriesTeamIndex(int32_t command) { return command == 0 || command == 2; }
};

// What changed in the heroes, teams or destiny chains.
class SCHeroInfoChanged : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 79;

    enum Kind {
        KIND_HEROES_GAINED = 0,
        KIND_HEROES_REMOVED = 1,
        KIND_HEROES_UPDATED = 2,
        KIND_TEAM_SLOTS = 3,
        KIND_ACTIVE_TEAM = 4,
        KIND_TEAM_LEADER = 5,
        KIND_DESTINY_SLOTS = 6,
        KIND_DESTINY_CELL = 7,
    };

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nKind = -1;
    // The count as received; for the list kinds the written count is the list's.
    int32_t m_nCount = 0;
    std::vector<HeroDynamicData> m_vecHeroes;  // kinds 0 and 2, raw form
    std::vector<HeroGuid> m_vecGuids;          // kind 1
    std::map<int32_t, HeroGuid> m_mapSlots;    // kinds 3 and 6: slot key -> hero
    int32_t m_nValue = -1;                     // kinds 4, 5 and 7

private:
    bool CarriesHeroes() const;
    bool CarriesSlots() const;
    bool CarriesValue() const;
    int32_t WrittenCount() const;
};

class CSExchangeHeropart : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 32;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 8; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    void setHeropartInfo(int heropartId) { m_nHeropartId = heropartId; }

    int32_t m_nHeropartId = -1;
    int32_t m_nUniversalParts = 0;  // added to complete the stack
};

class SCHeropartOperateionRet : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 33;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nKind = 0;                    // 0 parts gained, 1 parts consumed
    std::map<int32_t, int32_t> m_mapParts;  // hero-part id -> amount
};

class CSTreasureOperate : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 48;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    void setItemId(int itemId) { m_nItemId = itemId; }

    int32_t m_nMode = 0;                    // 0: synthesise one item
    int32_t m_nItemId = -1;                 // mode 0
    std::map<int32_t, int32_t> m_mapItems;  // other modes: item id -> amount
};

class SCTreasureInfoChanged : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 42;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nKind = 0;                    // 0 items gained, 1 items consumed
    std::map<int32_t, int32_t> m_mapItems;  // item id -> amount
};

class CSSuperItemOperate : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 45;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 12; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nOperation = 0;  // 0: level up one cell
    int32_t m_nItemIndex = 0;
    int32_t m_nCellIndex = 0;
};

class SCSuperItemInfoChanged : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 46;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 8; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nFirstValue = 0;
    uint8_t m_ucItemIndex = 0;
    uint8_t m_ucCellIndex = 0;
    uint8_t m_ucItemLevel = 0;
    uint8_t m_ucCellLevel = 0;
};

class SCHeroesManualChanged : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 44;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 8; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nHeroId = -1;  // row of the hero table
    int32_t m_nValue = 0;
};

// The result of a decomposition. Both lists are counted by one byte each.
class SCHeroSplitResult : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 52;
    static constexpr size_t MAX_LIST = 255;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    // Writes at most MAX_LIST entries of each list, as the count bytes allow.
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nGold = 0;
    uint16_t m_usSecondAmount = 0;
    std::map<int32_t, int32_t> m_mapItems;  // item id -> count
    std::vector<HeroGuid> m_vecHeroes;      // in wire order

private:
    size_t WrittenItems() const;
    size_t WrittenHeroes() const;
};
