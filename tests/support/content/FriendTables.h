#ifndef TESTS_SUPPORT_CONTENT_FRIENDTABLES_H
#define TESTS_SUPPORT_CONTENT_FRIENDTABLES_H

#include "tests/support/tables/TableTree.h"

namespace contentkit {

// The texts of the friend screens' tips and boxes and of the friend replies
// (tests/peer/DemoFriends.h). The gift limits ride in the VIP rows, which the shop writes.
void AddFriendRows(tablefixture::TableTree& tree);

}  // namespace contentkit

#endif
