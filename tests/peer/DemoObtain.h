#ifndef TESTS_PEER_DEMOOBTAIN_H
#define TESTS_PEER_DEMOOBTAIN_H

// What the demo holds of hero parts and items, shared by the stand-in (what the player holds and
// what a compound or a synthesis takes and gives) and the demo content (the rows). Header-only.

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

// What a stage's boss drops besides its hero: an item and a hero part (-1 for none). Only stages
// open from the start drop them, so that the stage list a drop stage opens has its row (a stage
// not reached yet has none there).
struct StageDrop {
    int stage;
    int item;
    int part;
};
const StageDrop kStageDrops[] = {{10000, -1, 3041}, {10050, 5042, 3040}};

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

// The drops of a stage's boss; none for a stage that drops nothing more.
inline StageDrop DropsOf(int stage)
{
    for (const StageDrop& drop : kStageDrops) {
        if (drop.stage == stage) {
            return drop;
        }
    }
    return {stage, -1, -1};
}

}  // namespace demoobtain

#endif  // TESTS_PEER_DEMOOBTAIN_H
