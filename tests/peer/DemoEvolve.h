#ifndef TESTS_PEER_DEMOEVOLVE_H
#define TESTS_PEER_DEMOEVOLVE_H

// What the demo holds for evolving heroes, shared by the stand-in (the player's heroes and items,
// and what an evolution takes and gives) and the demo content (the heroes' rows and the items').
// Header-only.

#include "tests/peer/DemoWorld.h"

namespace demoevolve {

// The hero the player evolves: at its maximum level, with an ordinary target whose items the
// player holds and a special target whose hero requirement only one of the player's copies meets.
const demoworld::Hero kSource = {1100, "白马义从", 3, 2, 60};
// The ordinary target (column 83) and the special one (column 85).
const demoworld::Hero kOrdinary = {1101, "白马将军", 4, 2, 1};
const demoworld::Hero kSpecial = {1102, "白马神将", 5, 2, 1};
const int kOrdinaryIndex = 0;
const int kSpecialIndex = 2;
// The kind the special target uses up, and the least luck it takes.
const demoworld::Hero kMaterial = {1103, "白马骑兵", 1, 2, 5};
const int kMaterialLeastLuck = 2;

// The player's heroes of this block, each with the serial of its guid: the source, and a copy of
// the material kind with the luck it takes. Not at level 1, so that no one-key choice of the
// enhance screens takes them; and few, so that the hero lists of the other roads keep the heroes
// they touch in view. The player gets a hero slot for each.
struct OwnedHero {
    int serial;
    const demoworld::Hero* kind;
    int level;
    int luck;
};
const OwnedHero kOwned[] = {
    {1100, &kSource, 60, 4},
    {1105, &kMaterial, 7, 3},
};

// The items the ordinary evolution uses up, with what it takes and what the player holds.
struct Item {
    int id;
    const char* name;
    int need;
    int held;
};
const Item kItems[] = {
    {11100, "白马鞍", 2, 3},
    {11101, "银枪", 1, 1},
};
const int kOrdinaryGold = 1000;
const int kSpecialGold = 3000;

}  // namespace demoevolve

#endif
