#ifndef TESTS_SUPPORT_CONTENT_CAMPAIGNRESULTMANIFESTS_H
#define TESTS_SUPPORT_CONTENT_CAMPAIGNRESULTMANIFESTS_H

#include <vector>

#include "tests/support/content/Manifests.h"

namespace contentkit {

// The chapter map with its chapter nodes and clouds, the victory screen with its gift box, the
// prize boxes with their box and luck panel, and the sweep results with their run row.
std::vector<LayoutManifest> CampaignResultScreens();

// How many chapter places the map has, and where the n-th (from 1) lies in its scroll view.
const int kMapChapterPlaces = 15;
Box MapChapterPlace(int number);

}  // namespace contentkit

#endif
