#ifndef TESTS_PEER_DEMOHEROES_H
#define TESTS_PEER_DEMOHEROES_H

// The heroes the demo player keeps to feed to others, and the experience hero levels need:
// shared by the stand-in (the player's heroes, the enhancement's rule) and the demo content (their
// table rows). Header-only, like DemoWorld.h.

#include "tests/peer/DemoWorld.h"

namespace demoworld {

// One of each, at level 1, of one star and quality 1; each hero's guid number is its id.
const Hero kSpareHeroes[] = {
    {1020, "新兵", 1, 1, 1}, {1021, "弓手", 1, 2, 1}, {1022, "枪兵", 1, 3, 1},
    {1023, "骑兵", 1, 4, 1}, {1024, "斥候", 1, 5, 1}, {1025, "鼓手", 1, 5, 1},
};
// What a spare hero gives as a material besides the experience of its level.
const int kSpareHeroWorth = 60;
const int kSpareHeroQuality = 1;

// Heroes rise to kMaxHeroLevel; a level needs more the higher it is and the more stars the hero
// has.
const int kMaxHeroLevel = 60;
const int kMaxHeroStars = 7;
inline int HeroLevelNeed(int level, int stars)
{
    return 20 * level + 10 * stars;
}

}  // namespace demoworld

#endif  // TESTS_PEER_DEMOHEROES_H
