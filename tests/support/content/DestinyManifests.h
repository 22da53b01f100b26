#ifndef TESTS_SUPPORT_CONTENT_DESTINYMANIFESTS_H
#define TESTS_SUPPORT_CONTENT_DESTINYMANIFESTS_H

#include <vector>

#include "tests/support/content/Manifests.h"

namespace contentkit {

// The destiny chain screen with its hero-team page, chain page, cell and fate line, and the
// destiny details.
std::vector<LayoutManifest> DestinyManifests();

}  // namespace contentkit

#endif
