#ifndef TESTS_SUPPORT_CONTENT_SHOPTABLES_H
#define TESTS_SUPPORT_CONTENT_SHOPTABLES_H

#include "tests/support/tables/TableTree.h"

namespace contentkit {

// The shop's rows from the demo's shop (tests/peer/DemoShop.h): the timed shop's unlock row
// (open at level 8), the VIP levels (experience to the next level in column 1, gold buys a day in
// column 5), the price ladder, the timed shop's goods (rows 3001 to 3018), the shop's
// configuration and the texts of its keys. The stand-in and the tests sell from these.
void AddShopRows(tablefixture::TableTree& tree);

}  // namespace contentkit

#endif
