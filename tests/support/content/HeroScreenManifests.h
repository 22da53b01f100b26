#ifndef TESTS_SUPPORT_CONTENT_HEROSCREENMANIFESTS_H
#define TESTS_SUPPORT_CONTENT_HEROSCREENMANIFESTS_H

// The hero menu, the treasure bag with its grid and the hero details popup; the rest of what
// they read, and the demo's rows of the handbook and the bag.

#include <vector>

#include "tests/support/content/ContentFolder.h"
#include "tests/support/content/Manifests.h"
#include "tests/support/tables/TableTree.h"

namespace contentkit {

std::vector<LayoutManifest> HeroScreenManifests();
StateContent HeroScreenContent();

// The picture of a bag item, a file the item table names.
std::string BagItemPicture(int itemId);

// The demo's heroes of the handbook that the player does not own, the bag's items and the
// texts of the details popup.
void AddHeroScreenRows(tablefixture::TableTree& tree);
// The faces of those heroes of the handbook, each in his element's colour.
bool WriteHandbookHeroFaces(ContentFolder& folder);

}  // namespace contentkit

#endif
