#ifndef TESTS_SUPPORT_CONTENT_HEROEVOLVEMANIFESTS_H
#define TESTS_SUPPORT_CONTENT_HEROEVOLVEMANIFESTS_H

#include <vector>

#include "tests/support/content/ContentFolder.h"
#include "tests/support/content/Manifests.h"
#include "tests/support/tables/TableTree.h"

namespace contentkit {

// The evolution screen, its target panel and the evolution result.
std::vector<LayoutManifest> HeroEvolveManifests();
// What those screens read besides the home state's files.
StateContent HeroEvolveContent();

// The demo's heroes to evolve, their targets and the items an evolution takes, with the screens'
// texts; and their faces, figures and item icons.
void AddEvolveRows(tablefixture::TableTree& tree);
bool WriteEvolvePictures(ContentFolder& folder);

}  // namespace contentkit

#endif
