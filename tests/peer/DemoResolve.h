#ifndef TESTS_PEER_DEMORESOLVE_H
#define TESTS_PEER_DEMORESOLVE_H

// The demo's hero decomposition and grow-stronger guide, shared by the stand-in (the heroes the
// player keeps to decompose and what a decomposition pays) and the demo content (their hero rows,
// the guide's suggestions and the screens' texts). Header-only, as DemoWorld.h.

#include "tests/peer/DemoWorld.h"

namespace demoresolve {

// A hero of quality 2 (its stars) the player keeps to decompose beside the spare heroes of
// quality 1, with its id as its guid's number. One only: the demo player's heroes stay below his
// hero places, which the stage entry checks.
const demoworld::Hero kHeroes[] = {
    {1140, "游侠", 2, 4, 3},
};

// What one decomposed hero pays, by its quality: part points and gold; and the item every
// decomposition adds.
inline int PointsFor(int quality)
{
    return 5 * quality;
}
inline int GoldFor(int quality)
{
    return 100 * quality;
}
const int kItem = 5041;
const int kItemCount = 1;

// The guide's suggestions: group (1 the first tab, 2 and 3 the second tab's lists, 4 the third),
// words, stars and the code of the feature a tap leads to.
struct Suggestion {
    int id;
    int group;
    const char* text;  // in UTF-8
    int stars;
    const char* code;
};
const Suggestion kSuggestions[] = {
    {1, 1, "强化英雄，提升等级", 4, "qh"},   {2, 1, "天命羁绊，战力倍增", 3, "mysl"},
    {3, 1, "觉醒血统，突破极限", 5, "xm"},   {4, 2, "集齐碎片，合成英雄", 3, "sp"},
    {5, 2, "精英副本，掉落丰厚", 4, "jy"},   {6, 3, "活动副本，每日必做", 3, "hd"},
    {7, 3, "世界宝物，守护城池", 2, "sjbw"}, {8, 4, "点金之手，金币无忧", 2, "lzbz"},
    {9, 4, "成为贵族，尊享特权", 1, "vip"},
};
// The icon every suggestion shows.
const char* const kSuggestionIcon = "ui/other/ui_wybq_icon.png";

// The screens' texts, in UTF-8.
struct Text {
    const char* key;
    const char* text;
};
const Text kTexts[] = {
    {"IDS_20141203_resolve_selecthero", "请先选择要分解的英雄"},
    {"IDS_2014_1221_UnlockAction", "%d级开启"},
};

}  // namespace demoresolve

#endif  // TESTS_PEER_DEMORESOLVE_H
