#ifndef TESTS_SUPPORT_CONTENT_HEROENHANCEMANIFESTS_H
#define TESTS_SUPPORT_CONTENT_HEROENHANCEMANIFESTS_H

#include <vector>

#include "tests/support/content/Manifests.h"

namespace contentkit {

// The enhance screen, its bottom bar of cost and experience (which the material list shows too)
// and the enhance result.
std::vector<LayoutManifest> HeroEnhanceManifests();

// The pictures and sounds those screens read besides their layouts, for the home state.
extern const char* const kHeroEnhancePictures[1];
extern const char* const kHeroEnhanceSounds[2];

}  // namespace contentkit

#endif
