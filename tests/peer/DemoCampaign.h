#ifndef TESTS_PEER_DEMOCAMPAIGN_H
#define TESTS_PEER_DEMOCAMPAIGN_H

// What a won stage of the demo's first chapter drops besides its gold and experience, shared by
// the stand-in (which pays it) and the demo content (whose enemy rows name it), and the prizes
// of a won battle. Header-only.

#include "tests/peer/DemoWorld.h"

namespace demoworld {

// What the normal stages of the first chapter drop from their first enemy every win: an item (the
// first of the war tree's materials) and a part of the drop hero; and the drop hero himself,
// whom the stages open from the start drop while the player's handbook lacks him.
const int kStageDropItem = kFirstMaterial;
const int kStageDropPart = 3080;
const Hero kStageDropHero = {1080, "大乔", 3, 2, 1};

// The prizes of a won battle beyond its gold, experience and drops, which the prize boxes show:
// gold in the first box, gems in the second, and the luck's gift, one more of the stages' item.
// A sweep's runs, which no battle is fought for, have none.
const int kFirstPrizeGold = 100;
const int kSecondPrizeGems = 5;
const int kLuckyItem = kStageDropItem;

// The gems a sweep run costs once the sweep tickets are used up.
const int kSweepGems = 1;

}  // namespace demoworld

#endif
