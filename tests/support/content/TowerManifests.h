#ifndef TESTS_SUPPORT_CONTENT_TOWERMANIFESTS_H
#define TESTS_SUPPORT_CONTENT_TOWERMANIFESTS_H

#include <utility>
#include <vector>

#include "tests/support/content/Manifests.h"

namespace contentkit {

// The tower screen over its map, its hero and enemy slot, the rewards popup with its row, the
// restraint popup, the floor's gift, the second battle's bars and the tower's item icon.
std::vector<LayoutManifest> TowerManifests();

// What the tower reads besides its layouts (state "tower"): the floors' maps, the health bars'
// pictures, the figures' and effects' armatures and the sounds of the show.
StateContent TowerContent();

// The pictures of the shared sheet the tower loads by name: its buttons' captions, each with
// the words it says.
std::vector<std::pair<const char*, const char*>> TowerSheetFrames();

}  // namespace contentkit

#endif
