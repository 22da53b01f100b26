#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Public/Packets/HeroDynamicData.h"
#include "Public/Packets/HeroGuid.h"

class InputPacketStream;
class OutputPacketStream;

// The kind of a reward, drop or price. For the resources (gold, energy, gems, moonlight, part
// points, experience) the amount travels in the id.
enum eResType {
    eRes_Hero = 0,
    eRes_Treasure = 1,
    eRes_HeroPart = 2,
    eRes_Gold = 3,
    eRes_Energy = 4,
    eRes_Gem = 5,
    eRes_GemAlt = 6,
    eRes_Item = 7,
    eRes_Moonlight = 8,
    eRes_PartPoint = 10,
    eRes_Exp = 11,
};

// One dropped or rewarded item, carried raw. The kind is an eResType value;
// -1 means none.
struct DROP_ITEM_DEFINE {
    static constexpr int WIRE_SIZE = 12;

    int32_t m_nKind = -1;
    int32_t m_nId = 1;
    int32_t m_nCount = 1;

    bool Read(InputPacketStream& stream);
    void Write(OutputPacketStream& stream) const;
};

// The stage about to be played, as the server sends it.
struct COPYSCENE_DATA {
    static constexpr int KEY_SIZE = 64;
    static constexpr int TEXT_SIZE = 40;
    static constexpr int EMPTY_WIRE_SIZE = 152;
    static constexpr int HERO_ENTRY_SIZE = 4 + HeroDynamicData::RAW_WIRE_SIZE;
    static constexpr int DROP_ENTRY_SIZE = 4 + DROP_ITEM_DEFINE::WIRE_SIZE;

    int32_t m_nFirstId;
    int32_t m_nStageId;  // row of the stage table
    int32_t m_nKind;     // 0 an ordinary stage, anything else a player-versus-player battle
    int32_t m_nValueA;
    int32_t m_nValueB;
    int32_t m_nValueC;
    int32_t m_nValueD;
    int32_t m_nValueE;
    char m_szBattleKey[KEY_SIZE];                    // echoed back in the battle settlement
    std::map<int32_t, HeroDynamicData> m_mapHeroes;  // slot -> hero
    std::map<int32_t, DROP_ITEM_DEFINE> m_mapDrops;  // enemy serial number -> its drop
    int32_t m_nValueF;
    int32_t m_nValueG;
    char m_szText[TEXT_SIZE];
    bool m_bFlag;  // kept with the stage in memory only

    COPYSCENE_DATA();
    void clear();

    std::string GetBattleKey() const;
    void SetBattleKey(const std::string& key);

    // Reads into the record as it stands: the maps keep entries they already held.
    bool Read(InputPacketStream& stream);
    void Write(OutputPacketStream& stream) const;
    int GetWireSize() const;
};

// One round's record in the battle settlement.
struct ONE_BATTLE_DATA {
    static constexpr int ID_SIZE = 8;
    static constexpr int MIN_WIRE_SIZE = 12;
    static constexpr int ENTRY_SIZE = HeroGuid::WIRE_SIZE + 4;

    uint8_t m_aucId[ID_SIZE] = {};
    std::map<HeroGuid, int32_t> m_mapValues;

    bool Read(InputPacketStream& stream);
    void Write(OutputPacketStream& stream) const;
    int GetWireSize() const;
};

// One fight-log entry, carried raw (176 bytes).
struct FightLogDefine {
    static constexpr int WIRE_SIZE = 176;
    static constexpr int TEXT_SIZE = 40;
    static constexpr int VALUES = 5;

    int32_t m_nValue = -1;
    char m_szText[TEXT_SIZE] = {};
    int32_t m_nValue2 = 1;
    int32_t m_anValues[VALUES] = {};
    uint8_t m_aucReserved1[4] = {};
    HeroDynamicData m_Hero;
    uint8_t m_aucReserved2[8] = {};

    bool Read(InputPacketStream& stream);
    void Write(OutputPacketStream& stream) const;
};

// An extra prize of a stage run: kind (eResType, -1 none) and its value.
struct ExtraPrize {
    int32_t m_nKind = -1;
    int32_t m_nValue = 0;
};

// The result of one stage run as the server computed it.
struct CopyScene_Result_By_Server {
    static constexpr int EMPTY_WIRE_SIZE = 72;
    static constexpr int FURTHER_VALUES = 3;
    static constexpr int PRIZES = 4;

    int32_t m_nResult;                          // 1 a win
    std::vector<HeroDynamicData> m_vecHeroes;   // raw form on the wire
    std::map<int32_t, int32_t> m_mapHeroParts;  // hero-part id -> count
    std::map<int32_t, int32_t> m_mapTreasures;  // treasure id -> count
    int32_t m_nGold;
    int32_t m_nExp;
    int32_t m_anFurther[FURTHER_VALUES];
    int32_t m_nStars;
    ExtraPrize m_aPrizes[PRIZES];  // the third is the luck gift

    CopyScene_Result_By_Server();
    // Empties the collections, zeroes the numbers and the prize kinds to -1;
    // the prize values stay.
    void clear();

    // Reads into the record as it stands: collections keep what they held.
    bool Read(InputPacketStream& stream);
    void Write(OutputPacketStream& stream) const;
    int GetWireSize() const;
};

// A short profile of another player with the hero that player lends (145 bytes
// on the wire; the hero travels in its 80-byte field-wise form).
struct PlayerPrimInfoWithAssisHero {
    static constexpr int NAME_SIZE = 40;
    static constexpr int WIRE_SIZE = 145;

    char m_szName[NAME_SIZE] = {};
    int32_t m_nLevel = 0;
    int32_t m_nPlayerId = 0;
    int64_t m_llLastOnline = 0;  // server seconds
    int32_t m_nVipLevel = 0;
    HeroDynamicData m_Hero;
    uint8_t m_ucIsFriend = 0;
    int32_t m_nExtra = 0;  // stored with the stage data when this hero assists

    std::string GetName() const;
    void SetName(const std::string& name);

    bool Read(InputPacketStream& stream);
    void Write(OutputPacketStream& stream) const;
};
