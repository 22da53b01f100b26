#ifndef TESTS_PEER_DEMOCAMPAIGN_H
#define TESTS_PEER_DEMOCAMPAIGN_H

// What a won stage of the demo's first chapter drops besides its gold and experience, shared by
// the stand-in (which pays it) and the demo content (whose enemy rows name it). Header-only.

#include "tests/peer/DemoWorld.h"

namespace demoworld {

// What the normal stages of the first chapter drop from their first enemy every win: an item (the
// first of the war tree's materials) and a part of the drop hero; and the drop hero himself,
// whom the stages open from the start drop while the player's handbook lacks him.
const int kStageDropItem = kFirstMaterial;
const int kStageDropPart = 3080;
const Hero kStageDropHero = {1080, "大乔", 3, 2, 1};

// The gems a sweep run costs once the sweep tickets are used up.
const int kSweepGems = 1;

}  // namespace demoworld

#endif
