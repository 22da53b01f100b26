#ifndef TESTS_SUPPORT_CONTENT_HEROTEAMMANIFESTS_H
#define TESTS_SUPPORT_CONTENT_HEROTEAMMANIFESTS_H

#include <vector>

#include "tests/support/content/Manifests.h"

namespace contentkit {

// The team card, the hero-part card, team management and the hero list for a team slot.
std::vector<LayoutManifest> HeroTeamManifests();

}  // namespace contentkit

#endif
