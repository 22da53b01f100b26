#ifndef TESTS_SUPPORT_CONTENT_RESOLVEMANIFESTS_H
#define TESTS_SUPPORT_CONTENT_RESOLVEMANIFESTS_H

#include <vector>

#include "tests/support/content/Manifests.h"

namespace contentkit {

// The hero decomposition with its picker's tool bar, result and explanation, and the
// grow-stronger guide with its tabs and rows.
std::vector<LayoutManifest> ResolveManifests();

}  // namespace contentkit

#endif
