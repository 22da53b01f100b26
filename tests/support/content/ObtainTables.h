#ifndef TESTS_SUPPORT_CONTENT_OBTAINTABLES_H
#define TESTS_SUPPORT_CONTENT_OBTAINTABLES_H

#include "tests/support/content/ContentFolder.h"
#include "tests/support/tables/TableTree.h"

namespace contentkit {

// The rows of the demo's hero parts and items (tests/peer/DemoObtain.h): the heroes the parts
// make, the part kinds, the item chain, and the texts of the tips the compound and synthesis
// show. Stage drops go with the stages' own rows.
void AddObtainRows(tablefixture::TableTree& tree);

// The pictures those rows name: the new heroes' heads and figures, the items' icons.
bool WriteObtainPictures(ContentFolder& folder);

}  // namespace contentkit

#endif
