#ifndef TESTS_PEER_DEMOWORLD_H
#define TESTS_PEER_DEMOWORLD_H

// The demo's world, shared by the stand-in servers (the player's heroes, zone and address) and
// the demo content (the table rows those heroes need), so that the two always agree.
// Header-only: the content kit reads it without linking the servers.

namespace demoworld {

// The stand-in's HTTP port, named by the demo content's "client.ini"; the login and game servers
// take ports the system picks and are found through the server list.
const int kHttpPort = 47810;
const int kZoneId = 1;
const char* const kZoneName = "本机 Local";

struct Hero {
    int id;            // row of the hero table
    const char* name;  // in UTF-8
    int stars;         // 1 to 5
    int nature;        // the element, 1 to 5
    int level;
};

// The player's heroes; the first four make the active team, the first leads it.
const Hero kHeroes[] = {
    {1001, "关羽", 5, 1, 12}, {1002, "张飞", 4, 2, 10}, {1003, "赵云", 4, 3, 9},
    {1004, "黄忠", 3, 4, 6},  {1005, "马超", 2, 5, 3},
};
const int kTeamSize = 4;

// The player's town: each building's type is its row of the base-building table, and the level
// table has a row for every level up to kBuildingLevels.
struct Building {
    int objectId;
    int type;
    int logicType;  // 0 town hall, 1 gold mine, 5 moon well, 9 war tree
    int level;
    int state;  // -1 locked, 0 idle, 3 producing
};
const Building kBuildings[] = {
    {1, 1, 0, 3, 0},
    {2, 2, 1, 2, 3},
    {3, 5, 5, 1, 3},
    {4, 9, 9, 1, 0},
};
const int kBuildingLevels = 5;

// The first chapter: its stages are the chapter's id x 100 plus 1, 2, ...; each stage's enemies
// are heroes of the demo world, the last of them its boss. A won stage pays its gold and
// experience.
const int kFirstChapter = 1;
const char* const kFirstChapterNames[2] = {"第一章", "初出茅庐"};
struct Stage {
    const char* name;  // in UTF-8
    int energy;
    int enemies[3];
    int gold;
    int exp;
};
const Stage kFirstChapterStages[] = {
    {"桃园结义", 4, {1005, 1004, 1003}, 120, 30},
    {"黄巾之乱", 4, {1004, 1005, 1002}, 150, 40},
    {"虎牢关", 5, {1003, 1002, 1001}, 200, 60},
};

// The stage of the first chapter with the id given; null for any other.
inline const Stage* FirstChapterStage(int stageId)
{
    const int index = stageId - kFirstChapter * 100 - 1;
    const int count = static_cast<int>(sizeof(kFirstChapterStages) / sizeof(Stage));
    return index >= 0 && index < count ? &kFirstChapterStages[index] : nullptr;
}

// The player's levels, a row of the player-level table each: the experience a level needs to
// reach the next and the most energy it holds. The demo player starts at kStartLevel.
const int kStartLevel = 8;
const int kTopLevel = 30;
inline int NextLevelExp(int level)
{
    return 40 + 20 * level;
}
inline int MaxEnergy(int level)
{
    return 50 + 2 * level;
}
// The energy a level grants when it is reached.
const int kEnergyPerLevel = 10;

// Experience gained: every time it reaches what the level needs, the level rises and the rest
// carries over; at the top level it no longer counts.
inline void GainExperience(int& level, int& exp, int gained)
{
    if (level >= kTopLevel) {
        return;
    }
    exp += gained;
    while (level < kTopLevel && exp >= NextLevelExp(level)) {
        exp -= NextLevelExp(level);
        ++level;
    }
    if (level >= kTopLevel) {
        exp = 0;
    }
}

}  // namespace demoworld

#endif  // TESTS_PEER_DEMOWORLD_H
