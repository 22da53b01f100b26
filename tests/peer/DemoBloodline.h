#ifndef TESTS_PEER_DEMOBLOODLINE_H
#define TESTS_PEER_DEMOBLOODLINE_H

// The demo's bloodlines, shared by the stand-in (the heroes and bring-up items the player holds,
// what an awakening and a bring-up take and give) and the demo content (their rows). Header-only.
//
// One hero waits for his first awakening with its material hero at hand; his next levels need
// gold only. Two heroes only: the hero lists of other screens show all the demo's heroes in
// view.

#include <cstddef>

namespace demobloodline {

// A hero of the bloodline demo: stars (also the highest awakening level and the quality whose
// awakening rows apply), element, level, awakening level, whether he has a bloodline, and the
// material hero of each awakening level from 0 (0: none needed).
struct Hero {
    int id;
    const char* name;  // in UTF-8
    int stars;
    int nature;
    int level;
    int awakened;
    bool bloodline;
    int materials[3];
    int copies;  // how many the player holds
};
const Hero kHeroes[] = {
    {1120, "甘宁", 3, 2, 20, 0, true, {1121, 0, 0}, 1},
    {1121, "锦帆贼", 2, 2, 5, 0, false, {0, 0, 0}, 1},
};
const int kFirstSerial = 1120;

inline const Hero* FindHero(int id)
{
    for (const Hero& hero : kHeroes) {
        if (hero.id == id) {
            return &hero;
        }
    }
    return nullptr;
}

// The awakening rows of the demo's quality (3): what each level adds, the caps of bring-up it
// sets and the gold it costs. Row id = quality x 10 + level.
struct AwakeLevel {
    int level;
    int hp, attack;
    float speed;
    int hpCap, attackCap;
    float speedCap;
    int gold;
};
const int kQuality = 3;
const AwakeLevel kAwakeLevels[] = {
    {1, 120, 40, 0.5f, 300, 120, 1.5f, 1000},
    {2, 150, 50, 0.5f, 400, 160, 2.5f, 2000},
    {3, 200, 60, 0.75f, 600, 220, 3.5f, 3000},
};

inline const AwakeLevel* FindAwakeLevel(int quality, int level)
{
    for (const AwakeLevel& row : kAwakeLevels) {
        if (quality == kQuality && row.level == level) {
            return &row;
        }
    }
    return nullptr;
}

// The bring-up materials 6000 to 6005 (item kind 3): what each adds, its gold and how many the
// player holds. The fill buttons pair 6000 with 6003, 6001 with 6004, 6002 with 6005.
struct Item {
    int id;
    const char* name;  // in UTF-8
    int hp, attack;
    float speed;
    int gold;
    int held;
};
const int kBringUpKind = 3;
const Item kItems[] = {
    {6000, "血石", 30, 0, 0.0f, 100, 3},     {6001, "战魂石", 0, 10, 0.0f, 100, 2},
    {6002, "疾风石", 0, 0, 0.1f, 100, 2},    {6003, "大血石", 60, 0, 0.0f, 200, 4},
    {6004, "大战魂石", 0, 20, 0.0f, 200, 5}, {6005, "大疾风石", 0, 0, 0.2f, 200, 2},
};

inline const Item* FindItem(int id)
{
    for (const Item& item : kItems) {
        if (item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

// The bloodline screens' texts, in UTF-8.
struct Text {
    const char* key;
    const char* text;
};
const Text kTexts[] = {
    {"IDS_20150107_awake_plus", "上限"},
    {"IDS_20150117_awake_plus", "已满"},
    {"IDS_20141127_GetGold", "金币不足，是否前往购买？"},
    {"IDS_20141127_hpMax", "生命已达上限，是否继续培养？"},
    {"IDS_20141127_atkMax", "攻击已达上限，是否继续培养？"},
    {"IDS_20141127_speedMax", "速度已达上限，是否继续培养？"},
    {"IDS_20141127_juexing_yijuexing", "该英雄已完全觉醒"},
    {"IDS_20141127_juexing_duiwuzhong", "觉醒材料在队伍中"},
    {"IDS_20141127_juexing_cailiaobuzu", "觉醒材料不足"},
    {"IDS_20141127_juexing_weijuexing", "该英雄尚未觉醒"},
};

}  // namespace demobloodline

#endif  // TESTS_PEER_DEMOBLOODLINE_H
