#ifndef TESTS_SUPPORT_CONTENT_HEROOBTAINMANIFESTS_H
#define TESTS_SUPPORT_CONTENT_HEROOBTAINMANIFESTS_H

#include <vector>

#include "tests/support/content/Manifests.h"
#include "tests/support/content/SpriteSheet.h"

namespace contentkit {

// The hero reveal, the where-to-obtain popup, the hero parts with their compound, and the item
// synthesis with its two panels.
std::vector<LayoutManifest> HeroObtainManifests();

// What those screens read besides their layouts (state "hero_obtain"): the reveal's background
// and sounds, the compound's and the synthesis's sounds.
StateContent HeroObtainContent();

// The pictures of the hero parts' sort orders in the shared sheet, each saying its order: the
// stars of the part's hero, the parts ready to compound first.
void AddPartSortPictures(SpriteSheet& sheet);
// The reveal's pictures in the shared sheet: the eggs and the captions of the heroes' grades.
void AddRevealPictures(SpriteSheet& sheet);
// The marks of a stage that drops what the player wants, in the shared sheet: reached or not,
// in words.
void AddStageMarkPictures(SpriteSheet& sheet);

}  // namespace contentkit

#endif
