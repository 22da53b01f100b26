#ifndef TESTS_PEER_DEMOTOWER_H
#define TESTS_PEER_DEMOTOWER_H

// The demo's tower, shared by the stand-in (which pays its rewards, counts its resets and keeps
// the player's climb) and the demo content (the floors' rows, the restraint rows, the resets of
// each VIP level, the enemies' hero rows and the screen's texts). Header-only, as DemoWorld.h.
//
// Item kinds here are the tower's own: 0 hero, 1 hero part, 2 treasure, 3 gold, 4 gems.

#include <string>

#include "tests/peer/DemoWorld.h"

namespace demotower {

// The floors' enemies, a family of their own.
const demoworld::Hero kEnemies[] = {
    {1220, "黄巾力士", 2, 1, 5}, {1221, "黄巾弓手", 2, 2, 5}, {1222, "张宝", 3, 3, 8},
    {1223, "张梁", 3, 4, 8},     {1224, "张角", 4, 5, 10},
};

// One reward or drop: kind, id (0 for the amounts) and count.
struct Reward {
    int kind;
    int id;
    int count;
};

struct Floor {
    int level;
    int enemies[4];  // rows of kEnemies
    int scores[4];
    int restraintGroup;  // the restraint table's column is this plus 1
    const char* map;
    Reward drops[2];
    Reward daily[2];
    Reward floorReward;  // kind -1: none
    int levelNeeded;
};

const int kTowerMaps = 2;
const Floor kFloors[] = {
    {1,
     {1220, 1221, 1220, 1221},
     {900, 1000, 900, 1000},
     0,
     "ui/other/ui_ttt_map_1.jpg",
     {{3, 0, 500}, {0, 1220, 1}},
     {{3, 0, 300}, {4, 0, 5}},
     {4, 0, 20},
     1},
    {2,
     {1221, 1222, 1221, 1222},
     {1200, 1500, 1200, 1500},
     1,
     "ui/other/ui_ttt_map_2.jpg",
     {{3, 0, 800}, {2, 5041, 1}},
     {{3, 0, 400}, {4, 0, 5}},
     {1, 3040, 2},
     1},
    {3,
     {1222, 1223, 1222, 1223},
     {1600, 1800, 1600, 1800},
     2,
     "ui/other/ui_ttt_map_1.jpg",
     {{3, 0, 1000}, {4, 0, 10}},
     {{3, 0, 500}, {4, 0, 10}},
     {-1, 0, 0},
     5},
    {4,
     {1223, 1224, 1223, 1224},
     {2000, 2400, 2000, 2400},
     0,
     "ui/other/ui_ttt_map_2.jpg",
     {{3, 0, 1500}, {2, 5040, 1}},
     {{3, 0, 600}, {4, 0, 10}},
     {4, 0, 50},
     10},
    {5,
     {1224, 1224, 1224, 1224},
     {3000, 3000, 3000, 3000},
     1,
     "ui/other/ui_ttt_map_1.jpg",
     {{3, 0, 2000}, {0, 1224, 1}},
     {{3, 0, 800}, {4, 0, 20}},
     {0, 1222, 1},
     15},
};
const int kFloorCount = 5;

// The restraint table: six rows of three groups (columns 1 to 3).
const int kRestraintRows[6][3] = {
    {1001, 1220, 1222}, {1002, 1221, 1223}, {1003, 1222, 1224},
    {1004, 1223, 1220}, {1005, 1224, 1221}, {1220, 1001, 1003},
};

// Resets a day by VIP level (rows 0 to 3 of the VIP table); a reset beyond them costs gems.
const int kResetsByVip[] = {1, 2, 3, 4};
const int kBoughtResetGems = 50;

inline const Floor* FindFloor(int level)
{
    for (const Floor& floor : kFloors) {
        if (floor.level == level) {
            return &floor;
        }
    }
    return nullptr;
}

// A list column of a floor row: the values joined by "%".
template <typename Value>
std::string Joined(const Value* values, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += (i == 0 ? "" : "%") + std::to_string(values[i]);
    }
    return text;
}

// The screen's texts, in UTF-8.
struct Text {
    const char* key;
    const char* text;
};
const Text kTexts[] = {
    {"IDS_20150302_Babel_levelneed", "需要等级%d才能挑战"},
    {"IDS_20141206_babel_team_not_full", "请先选满四名英雄"},
    {"IDS_20141206_babel_team_not_HPfull", "有英雄已阵亡,请先重置"},
    {"IDS_20141215_RESETCONFIRM", "确定要重置通天塔吗?"},
    {"IDS_20141215_RESETERROR_novip", "今日重置次数已用完"},
    {"IDS_20141215_RESETERROR_vip", "花费50钻石再重置一次?"},
    {"IDS_20150121_babelbattle_nowLv", "当前第%d层"},
    {"IDS_20141212_GETREWARD", "领取成功"},
    {"IDS_20141213_GOLD", "金币"},
    {"IDS_20141212_GEM", "钻石"},
};

}  // namespace demotower

#endif
