#ifndef TESTS_PEER_DEMOOBTAIN_H
#define TESTS_PEER_DEMOOBTAIN_H

// What the demo holds of hero parts and items, shared by the stand-in (what the player holds and
// what a compound or a synthesis takes and gives) and the demo content (the rows). Header-only.

#include "tests/peer/DemoCampaign.h"

namespace demoobtain {

// Heroes the player has never had, made from parts.
struct Hero {
    int id;
    const char* name;  // in UTF-8
    const char* story;
    int stars;
    int nature;
};
const Hero kHeroes[] = {
    {1040, "貂蝉", "闭月之貌，舞姿倾城。", 4, 4},
    {1041, "吕布", "人中吕布，马中赤兔。", 5, 5},
};

// A kind of hero part: the hero it makes, the parts a compound needs, the most hero-part points
// one compound may stand in with, its gold, and how many the player holds.
struct Part {
    int id;
    int hero;
    const char* name;
    int need;
    int pointsCap;
    int gold;
    int held;
};
// The first can be compounded at once (8 held and up to 3 points for 10) and drops from the
// elite stage; the second from the first chapter's first stage.
const Part kParts[] = {
    {3040, 1040, "貂蝉碎片", 10, 3, 800, 8},
    {3041, 1041, "吕布碎片", 20, 5, 2000, 2},
};
const int kPartPoints = 5;

// An item: the gold one synthesis costs (-1: it only drops), its material and how many, and how
// many the player holds. A chain of two steps: the sword from iron, the iron from ore.
struct Item {
    int id;
    const char* name;
    const char* text;
    int gold;
    int material;
    int materialCount;
    int held;
};
const Item kItems[] = {
    {5040, "玄铁剑", "以玄铁锻成的利剑。", 300, 5041, 3, 1},
    {5041, "玄铁", "精炼的铁块。", 100, 5042, 2, 4},
    {5042, "铁矿石", "第一章的守将身上常有。", -1, -1, 0, 3},
};

// What an enemy of a stage drops besides the stage's gold and experience: a hero, paid while the
// player's handbook lacks him, and an item and a hero part, paid every win (-1 for none). The
// enemy is its place in the stage's row, the boss last; the stage's enemy rows name the same
// drops, so that the stage details and where to obtain a hero say what a win pays. Every hero of
// the handbook the player has never had comes from a stage: the first chapter's drop hero and the
// parts' heroes from stages open from the start (so that the stage list a drop stage opens has
// its row), the heroes a draw, an evolution or a sign-in day gives from the stages reached later
// and the activity's. A stage drops four kinds at most, the cards its details show side by side.
struct EnemyDrop {
    int stage;
    int enemy;
    int hero;
    int item;
    int part;
};
const int kNoDrop = -1;
const EnemyDrop kEnemyDrops[] = {
    {10000, 0, demoworld::kStageDropHero.id, demoworld::kStageDropItem, demoworld::kStageDropPart},
    {10000, 2, kNoDrop, kNoDrop, 3041},
    {10001, 0, kNoDrop, demoworld::kStageDropItem, demoworld::kStageDropPart},
    {10001, 1, 1203, kNoDrop, kNoDrop},  // the lottery's 黄忠
    {10001, 2, 1201, kNoDrop, kNoDrop},  // the lottery's 张飞
    {10002, 0, kNoDrop, demoworld::kStageDropItem, demoworld::kStageDropPart},
    {10002, 1, 1101, kNoDrop, kNoDrop},  // the ordinary evolution target
    {10002, 2, 1102, kNoDrop, kNoDrop},  // the special evolution target
    {10050, 0, demoworld::kStageDropHero.id, kNoDrop, kNoDrop},
    {10050, 2, kNoDrop, 5042, 3040},
    {90000, 0, 1210, kNoDrop, kNoDrop},  // the sign-in day's hero
    {90000, 1, 1200, kNoDrop, kNoDrop},  // the lottery's 关羽
    {90000, 2, 1202, kNoDrop, kNoDrop},  // the lottery's 赵云
};

inline const Part* FindPart(int id)
{
    for (const Part& part : kParts) {
        if (part.id == id) {
            return &part;
        }
    }
    return nullptr;
}

inline const Item* FindItem(int id)
{
    for (const Item& item : kItems) {
        if (item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

// The drops of a stage's enemy at that place; none for an enemy that drops nothing.
inline EnemyDrop DropOf(int stage, int enemy)
{
    for (const EnemyDrop& drop : kEnemyDrops) {
        if (drop.stage == stage && drop.enemy == enemy) {
            return drop;
        }
    }
    return {stage, enemy, kNoDrop, kNoDrop, kNoDrop};
}

}  // namespace demoobtain

#endif  // TESTS_PEER_DEMOOBTAIN_H
