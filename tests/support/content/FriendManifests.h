#ifndef TESTS_SUPPORT_CONTENT_FRIENDMANIFESTS_H
#define TESTS_SUPPORT_CONTENT_FRIENDMANIFESTS_H

#include <utility>
#include <vector>

#include "tests/support/content/Manifests.h"

namespace contentkit {

// The friends hub, list and row, the requests and their row, the search and the player card,
// and the battle companions' picker and companion card.
std::vector<LayoutManifest> FriendManifests();
// The shared sheet's pictures the friend screens load by name, with their words: the take-gift
// button's look while it can be taken (the taken look is the shared sheet's own).
std::vector<std::pair<const char*, const char*>> FriendSheetFrames();

}  // namespace contentkit

#endif
