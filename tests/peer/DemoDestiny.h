#ifndef TESTS_PEER_DEMODESTINY_H
#define TESTS_PEER_DEMODESTINY_H

// The demo's destiny chains, shared by the stand-in (the heroes the player owns for the chains
// and the cells open) and the demo content (their hero rows, the fates and the cells' rows).
// Header-only, as DemoWorld.h.
//
// The demo world's heroes (1001 to 1005) are all one family (a hero's family is his table id
// divided by 100), so the chains' partners come from families of their own, 1050 to 1052: the
// destiny picker offers no hero of a family seated in a hero team.

#include "tests/peer/DemoWorld.h"

namespace demodestiny {

// The partners the player owns, with the serials of their guids.
const demoworld::Hero kHeroes[] = {
    {105001, "貂蝉", 3, 4, 5},
    {105101, "吕布", 4, 5, 7},
    {105201, "孙尚香", 3, 2, 4},
};
const int kFirstSerial = 1050;

struct Fate {
    int id;
    const char* name;    // in UTF-8
    const char* heroes;  // table ids separated by ","
    const char* hpRate;
    const char* attackRate;
    const char* speedRate;
};
const Fate kFates[] = {
    {1050, "红颜", "1001,105001", "0.1", "0.05", "0"},
    {1051, "三英战吕布", "1001,105101,105201", "0.05", "0.1", "0.1"},
    {1052, "燕人", "1002,105101", "0", "0.1", "0"},
};

// The fates of a demo hero, as his hero row lists them; "-1" for none.
inline const char* FatesOf(int heroId)
{
    switch (heroId) {
        case 1001:
            return "1050,1051";
        case 1002:
            return "1052";
        default:
            return "-1";
    }
}

// Each cell's row: the player level that opens it (cells 1 to 3), its gold price (4 and 5) and
// the VIP level that opens it (6 to 9). Nothing opens cell 0, which every player holds open
// from the start: the chain draws a locked cell 0 with whatever text its slot showed before. The
// player starts with cells 0 to 3 open.
struct Cell {
    int level;
    int gold;
    int vip;
};
const Cell kCells[] = {{1, 0, 0},    {3, 0, 0}, {5, 0, 0}, {8, 0, 0}, {1, 2000, 0},
                       {1, 5000, 0}, {1, 0, 1}, {1, 0, 3}, {1, 0, 5}, {1, 0, 7}};
const int kOpenCells[] = {0, 1, 2, 3};

// The destiny screens' texts, in UTF-8.
struct Text {
    const char* key;
    const char* text;
};
const Text kTexts[] = {
    {"IDS_20141206_destiny_money_2", "花费%d金币开启此格?"},
    {"IDS_20141206_destiny_vip_2", "VIP%d开启此格"},
    {"IDS_20141206_destiny_lv_2", "%d级开启此格"},
    {"IDS_20141206_destiny_lv", "%d级开启"},
    {"IDS_20141206_destiny_money", "%d金币"},
    {"IDS_20141206_destiny_vip", "VIP%d"},
    {"IDS_20141204_fate_xinxi_1", "%s %s"},
    {"IDS_20141204_fate_xinxi_2", "攻击"},
    {"IDS_20141204_fate_xinxi_3", "速度"},
    {"IDS_20141204_fate_xinxi_4", "生命"},
};

}  // namespace demodestiny

#endif  // TESTS_PEER_DEMODESTINY_H
