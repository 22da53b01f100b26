#ifndef TESTS_PEER_DEMOLOTTERY_H
#define TESTS_PEER_DEMOLOTTERY_H

// The demo's lottery, shared by the stand-in (what a draw deals and what it costs) and the demo
// content (the rows of what may be drawn, the prices and the screen's texts). Header-only, as
// DemoWorld.h.

#include <utility>

namespace demolottery {

// Heroes a draw brings, one of each rarity (column 101: 1 common, 2 and 3 good, 4 and up rare);
// stages reached later drop them too (DemoObtain.h), so that where to obtain them names a stage.
struct Hero {
    int id;
    const char* name;  // in UTF-8
    int stars;
    int nature;
    int quality;
};
const Hero kHeroes[] = {
    {1200, "关羽", 4, 1, 3},
    {1201, "张飞", 3, 3, 2},
    {1202, "赵云", 5, 2, 5},
    {1203, "黄忠", 2, 5, 1},
};

// Parts of those heroes, and items of each quality (column 2).
struct Part {
    int id;
    int hero;
    const char* name;
};
const Part kParts[] = {{3200, 1202, "赵云碎片"}, {3201, 1201, "张飞碎片"}};
struct Item {
    int id;
    const char* name;
    int quality;
};
const Item kItems[] = {{5200, "铜镜", 1}, {5201, "玉佩", 3}, {5202, "金印", 5}};

// What draws deal, in turn from the start of the list for every run of the servers: the first
// draw brings a hero the player has never had, and the ten after it a second new hero, the
// first one again, parts and items. Kinds as the client's eResType: 0 hero, 1 item, 2 hero part.
// No gold: its box opens empty, so a draw paying gold back would seem to cost less than its
// price.
struct Prize {
    int kind;
    int id;
    int count;
};
const Prize kPool[] = {
    {0, 1200, 1}, {1, 5200, 2}, {2, 3200, 5}, {0, 1202, 1}, {1, 5201, 1}, {2, 3201, 1},
    {0, 1200, 1}, {2, 3201, 3}, {1, 5202, 1}, {0, 1203, 1}, {1, 5200, 1},
};

// The prices: gold for one and for ten, gems for one and for ten.
const int kGoldOne = 200;
const int kGoldTen = 1800;
const int kGemOne = 30;
const int kGemTen = 270;
const int kFreeGoldDraws = 5;
const int kFreeGoldCooldown = 600;
const int kFreeGemCooldown = 180000;

// The lottery's texts, in UTF-8.
const std::pair<const char*, const char*> kTexts[] = {
    {"IDS_FreeLotteryCountTip", "今日免费 %d/%d"},
    {"IDS_FreeAfterTime", "%s 后免费"},
    {"IDS_HeroCellFull_Lottery", "英雄格子已满，请先强化、扩充或分解英雄。"},
};

}  // namespace demolottery

#endif  // TESTS_PEER_DEMOLOTTERY_H
