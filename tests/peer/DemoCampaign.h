#ifndef TESTS_PEER_DEMOCAMPAIGN_H
#define TESTS_PEER_DEMOCAMPAIGN_H

// What a won stage of the demo's first chapter drops besides its gold and experience, shared by
// the stand-in (which pays it) and the demo content (whose tables name it). Header-only.

#include "tests/peer/DemoWorld.h"

namespace demoworld {

// An item (the first of the war tree's materials) and a part of the drop hero, every win; the
// hero itself with the first win only, as the player's handbook does not hold it at the start.
const int kStageDropItem = kFirstMaterial;
const int kStageDropPart = 3080;
const Hero kStageDropHero = {1080, "貂蝉", 3, 2, 1};

// The gems a sweep run costs once the sweep tickets are used up.
const int kSweepGems = 1;

}  // namespace demoworld

#endif
