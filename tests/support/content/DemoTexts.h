#ifndef TESTS_SUPPORT_CONTENT_DEMOTEXTS_H
#define TESTS_SUPPORT_CONTENT_DEMOTEXTS_H

#include "tests/support/tables/TableTree.h"

namespace contentkit {

// The demo dictionary's texts of the tips and boxes no screen's own rows bring: refusals of the
// servers, the hub's purchases, the campaign's, the team screens' and the enhance screen's words.
void AddGameTextRows(tablefixture::TableTree& tree);

}  // namespace contentkit

#endif  // TESTS_SUPPORT_CONTENT_DEMOTEXTS_H
