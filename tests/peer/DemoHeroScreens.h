#ifndef TESTS_PEER_DEMOHEROSCREENS_H
#define TESTS_PEER_DEMOHEROSCREENS_H

// What the stand-in's player and the demo's tables must agree on for the hero menu's browsing
// screens: the handbook's numbers and the heroes in it, and the items of the treasure bag.

namespace demoworld {

// The handbook numbers of the player's heroes (kHeroes), in their order: 1 up.
inline int HandbookNumber(int heroPlace)
{
    return heroPlace + 1;
}

// Heroes of the handbook the player does not own and has had once: the handbook value is 0 (a
// grey card). The heroes never had are those the demo gives later (by a stage, a compound, a
// draw, a prize): a blank card each, whose where-to-obtain names the stages that drop them.
struct HandbookHero {
    int id;
    const char* name;  // in UTF-8
    int stars;
    int nature;
    int number;  // in the handbook
    int value;   // the player's handbook value, -1 for never had
};
const HandbookHero kHandbookHeroes[] = {
    {1012, "典韦", 3, 3, 6, 0},
};

// The items of the treasure bag, each a cell of the bag's grid tagged with its id, and how many
// the player holds. An item that can be obtained (dropped by a stage) opens its synthesis. The
// war tree's materials (kFirstMaterial on) have cells too.
struct BagItem {
    int id;
    const char* name;
    int held;
    bool obtainable;
};
const BagItem kBagItems[] = {
    {7101, "回春丹", 4, true},
    {7102, "古玉", 0, false},
    {7103, "兵书", 12, true},
};

}  // namespace demoworld

#endif
