#ifndef TESTS_SUPPORT_CONTENT_DEMOREWARDS_H
#define TESTS_SUPPORT_CONTENT_DEMOREWARDS_H

#include "tests/support/tables/TableTree.h"

namespace contentkit {

// The demo's growth and daily quests, the rewards of its levels and the texts their screens
// format.
void AddDemoRewardRows(tablefixture::TableTree& tree);

}  // namespace contentkit

#endif
