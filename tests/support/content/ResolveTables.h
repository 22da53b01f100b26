#ifndef TESTS_SUPPORT_CONTENT_RESOLVETABLES_H
#define TESTS_SUPPORT_CONTENT_RESOLVETABLES_H

#include "tests/support/content/ContentFolder.h"
#include "tests/support/tables/TableTree.h"

namespace contentkit {

// The rows of the demo's decomposition and grow-stronger guide (tests/peer/DemoResolve.h): the
// heroes kept to decompose, the guide's suggestions and the screens' texts.
void AddResolveRows(tablefixture::TableTree& tree);

// The pictures those rows name: the heroes' heads and figures, the suggestions' icon.
bool WriteResolvePictures(ContentFolder& folder);

}  // namespace contentkit

#endif
