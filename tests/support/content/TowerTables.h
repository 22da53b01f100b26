#ifndef TESTS_SUPPORT_CONTENT_TOWERTABLES_H
#define TESTS_SUPPORT_CONTENT_TOWERTABLES_H

#include "tests/support/tables/TableTree.h"

namespace contentkit {

// The rows of the demo's tower (tests/peer/DemoTower.h): the floors in the tower's own item
// kinds, the restraint groups, the tower's unlock row and the screen's texts. The enemies' hero
// rows go with the demo world's heroes, whose pictures they share.
void AddTowerRows(tablefixture::TableTree& tree);

}  // namespace contentkit

#endif
