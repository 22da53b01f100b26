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
const char* const kZoneName = "本机";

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

// The skills of the demo's heroes, by the hero's place in kHeroes: friend skills in slots 0 to 2
// and active skills in slots 3 to 5 of the hero's record, 0 for a slot not in use; the hero
// table marks the slots in use. The first hero's friend skills and the second's active ones take
// turns on a team card. Every hero of the team has an active skill, so each head in a battle
// counts down to one.
const int kHeroSkillSlots = 6;
const int kHeroSkills[][kHeroSkillSlots] = {
    {9001, 9002, 9003, 9101, 0, 0}, {9001, 0, 0, 9101, 9102, 0}, {9002, 0, 0, 9102, 0, 0},
    {9003, 0, 0, 9102, 0, 0},       {0, 0, 0, 9101, 0, 0},
};
// The turns of the team before an active skill can be used again: a battle starts with each
// head counting down from it, so the first stage sees every hero's skill ready.
const int kActiveSkillTurns = 2;
// The friend skills (slots 0 to 2) and the active skills (slots 3 to 5), named in UTF-8.
struct Skill {
    int id;
    const char* name;
};
const Skill kFriendSkills[] = {{9001, "鼓舞"}, {9002, "坚守"}, {9003, "疾风"}};
const Skill kActiveSkills[] = {{9101, "突击"}, {9102, "烈焰"}};

// The enemies strike back: every demo hero met as a stage's enemy carries this skill, which
// strikes every hero of the team at each enemy turn for its power. Each hero hit adds 20 to the
// team's anger, so that three enemies fill the gauge in the first stage's first turns.
const Skill kEnemyStrike = {9201, "反击"};
const int kEnemyStrikePower = 100;
const int kEnemyStrikeTurns = 1;

// The player's super skill, which all heroes launch at once: the war tree's first artifact
// gives it, and the player holds that artifact at level 1, each of its cells unlocked (the
// artifact's level is the skill's).
const Skill kSuperSkill = {1, "万箭齐发"};
const int kSuperSkillLevel = 1;
const int kSuperSkillArtifact = 0;

// The player's town: each building's type is its row of the base-building table, and the level
// table has a row for every level up to kBuildingLevels (the war tree's up to kWarTreeLevels).
struct Building {
    int objectId;
    int type;
    int logicType;  // 0 town hall, 1 gold mine, 5 moon well, 9 war tree
    int level;
    int state;   // -1 locked, 0 idle, 3 producing
    int stored;  // what a production building holds when the demo starts
};
const Building kBuildings[] = {
    {1, 1, 0, 3, 0, 0},
    {2, 2, 1, 2, 3, 800},
    {3, 5, 5, 1, 3, 300},
    {4, 9, 9, 1, 0, 0},
};
const int kBuildingLevels = 5;
const int kWarTreeLevels = 20;
const int kWarTreeLogicType = 9;

inline int LevelsOf(const Building& building)
{
    return building.logicType == kWarTreeLogicType ? kWarTreeLevels : kBuildingLevels;
}
// A level's row: what rising from it costs and needs, and what the level holds and yields.
inline int UpgradeGold(int level)
{
    return level * 500;
}
inline int UpgradeMoonlight(int level)
{
    return level * 20;
}
inline int UpgradeCooldown(int level)
{
    return level * 60;
}
inline int Capacity(int level)
{
    return level * 1000;
}
inline int HourlyOutput(int level)
{
    return level * 100;
}

// The war tree's doors open at these levels, one artifact behind each (the first one open from
// the start); the player holds the materials its cells take (items from kFirstMaterial on, one
// per cell).
const int kDoorLevels[] = {1, 15};
const int kFirstMaterial = 7001;
const int kMaterialsHeld[] = {3, 1, 0, 2, 5};

// The first chapter: its stages are the chapter's id x 100 plus 0, 1, 2, ...; each stage's enemies
// are heroes of the demo world, the last of them its boss. A won stage pays its gold and
// experience. The chapter has one elite stage too (index 50), and the activity chapter one stage
// open every day.
const int kFirstChapter = 100;
const char* const kFirstChapterNames[2] = {"第一章", "初出茅庐"};
struct Stage {
    int id;
    const char* name;  // in UTF-8
    int energy;
    int enemies[3];
    int gold;
    int exp;
};
const Stage kFirstChapterStages[] = {
    {10000, "桃园结义", 4, {1005, 1004, 1003}, 120, 30},
    {10001, "黄巾之乱", 4, {1004, 1005, 1002}, 150, 40},
    {10002, "虎牢关", 5, {1003, 1002, 1001}, 200, 60},
};
const Stage kEliteStage = {10050, "精英·桃园", 6, {1004, 1003, 1002}, 240, 60};
const int kActivityChapter = 900;
const char* const kActivityChapterNames[2] = {"活动", "金币试炼"};
const Stage kActivityStage = {90000, "金币试炼", 5, {1005, 1005, 1004}, 500, 20};
// The activity's window: every day from its start, for its minutes.
const char* const kActivityStart = "00:00";
const int kActivityMinutes = 24 * 60;
// Entries a day of the elite and activity stages; sweeps a player starts with.
const int kDailyEntries = 10;
const int kSweepTickets = 5;

// Every stage of the demo: the first chapter's, the elite and the activity stage.
const Stage* const kStages[] = {&kFirstChapterStages[0], &kFirstChapterStages[1],
                                &kFirstChapterStages[2], &kEliteStage, &kActivityStage};

// The demo's stage with the id given; null for any other.
inline const Stage* FindStage(int stageId)
{
    for (const Stage* stage : kStages) {
        if (stage->id == stageId) {
            return stage;
        }
    }
    return nullptr;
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
