#ifndef TESTS_SUPPORT_CONTENT_REWARDMANIFESTS_H
#define TESTS_SUPPORT_CONTENT_REWARDMANIFESTS_H

#include <vector>

#include "tests/support/content/Manifests.h"

namespace contentkit {

// The reward icon, the quest screen with its row, and the level-up popup.
std::vector<LayoutManifest> RewardScreens();

}  // namespace contentkit

#endif
