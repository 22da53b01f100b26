#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "Public/Packets/HeroDynamicData.h"
#include "Public/Packets/HeroGuid.h"

class InputPacketStream;
class OutputPacketStream;

// The head of the base record: resources and counters, carried raw (56 bytes)
// in memory order.
struct PersonalBaseSimpleInfo {
    static const int WIRE_SIZE = 56;
    static const int MORE_COUNTERS = 5;

    int32_t m_nGold = 0;
    int32_t m_nResourceCounter = 0;
    int32_t m_nGems = 0;
    int32_t m_nMoonlight = 0;
    int32_t m_nCounter16 = 100;
    int32_t m_nCounter20 = 0;
    int32_t m_nCounter24 = 100;
    int32_t m_nHeroPartPoints = 0;
    int32_t m_nCounter32 = 1000000;
    int32_t m_anMoreCounters[MORE_COUNTERS] = {0, 0, 0, 0, 0};

    bool Read(InputPacketStream& stream);
    void Write(OutputPacketStream& stream) const;
};

// One stage's log of the player's battles.
struct Battle_Log {
    int32_t m_nLastTime = 0;  // server seconds of the last entry
    uint8_t m_ucEntriesToday = 0;
    uint8_t m_ucStars = 0;
    uint8_t m_ucPassed = 0;
    uint8_t m_ucExtra = 0;
};

struct SuperItemBag {
    static const int CELLS = 5;

    int32_t m_nItemLevel = 0;
    int32_t m_anCellLevel[CELLS] = {0, 0, 0, 0, 0};
};

// The player's base record.
struct PersonalBaseInfo {
    static const int TEAMS = 5;
    static const int TEAM_POSITIONS = 4;
    static const int DESTINY_CELLS = 10;
    static const int SUPER_ITEMS = 5;
    // Wire size with every container empty.
    static const int EMPTY_WIRE_SIZE = 258;

    PersonalBaseSimpleInfo m_SimpleInfo;
    int32_t m_nFaneType;  // moon-well result kind
    float m_fFaneValue;
    std::deque<int32_t> m_dqFaneResults;
    std::map<int32_t, int32_t> m_mapItems;      // item id -> count
    std::map<int32_t, int32_t> m_mapHeroParts;  // hero-part id -> count
    std::map<HeroGuid, HeroDynamicData> m_mapHeroes;
    std::map<int32_t, int32_t> m_mapHandbook;  // hero table id -> value
    int32_t m_nActiveTeam;
    int32_t m_anTeamLeaders[TEAMS];              // team-slot key of each team's leader
    std::map<int32_t, HeroGuid> m_mapTeamSlots;  // team x 4 + position -> hero
    std::map<int32_t, HeroGuid> m_mapDestinySlots;
    uint8_t m_aucDestinyCells[DESTINY_CELLS];  // 1: unlocked
    std::map<int32_t, Battle_Log> m_mapStageLogs;
    int64_t m_llLastFriendRequestRead;
    SuperItemBag m_aSuperItems[SUPER_ITEMS];

    PersonalBaseInfo();

    void clear();
    bool Read(InputPacketStream& stream);
    void Write(OutputPacketStream& stream) const;
    int GetWireSize() const;

    // Copies of the active team's heroes, by position; empty and unknown slots skipped.
    std::vector<HeroDynamicData> getCurHeroTeamData() const;
    // The active team's leader, or a shared default record when there is none.
    const HeroDynamicData& getCurHeroTeamLeaderData() const;
};
