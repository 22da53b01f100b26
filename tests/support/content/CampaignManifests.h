#ifndef TESTS_SUPPORT_CONTENT_CAMPAIGNMANIFESTS_H
#define TESTS_SUPPORT_CONTENT_CAMPAIGNMANIFESTS_H

#include <vector>

#include "tests/support/content/Manifests.h"

namespace contentkit {

// The campaign's chapter list with its chapter rows, the stage list with its stage rows, and
// the stage details, one of each per kind of stage where the kinds differ.
std::vector<LayoutManifest> CampaignScreens();

}  // namespace contentkit

#endif
