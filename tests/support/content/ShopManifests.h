#ifndef TESTS_SUPPORT_CONTENT_SHOPMANIFESTS_H
#define TESTS_SUPPORT_CONTENT_SHOPMANIFESTS_H

#include <vector>

#include "tests/support/content/Manifests.h"

namespace contentkit {

// The shop's layouts: the shop tab, the timed shop with its cell and buy popup, gold buying with
// its result row, the VIP levels with a page per demo level, and the gift code.
std::vector<LayoutManifest> ShopManifests();

// The VIP levels the demo's tables hold, each with its own page layout.
const int kShopVipLevels = 4;

}  // namespace contentkit

#endif
