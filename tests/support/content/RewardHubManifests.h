#ifndef TESTS_SUPPORT_CONTENT_REWARDHUBMANIFESTS_H
#define TESTS_SUPPORT_CONTENT_REWARDHUBMANIFESTS_H

// The rewards hub, the login calendar with its day cell, and the sign-in and open-server popups
// with their row; the rest of what they read, and the demo's rows of their tables.

#include <vector>

#include "tests/support/content/ContentFolder.h"
#include "tests/support/content/Manifests.h"
#include "tests/support/content/SpriteSheet.h"
#include "tests/support/tables/TableTree.h"

namespace contentkit {

std::vector<LayoutManifest> RewardHubManifests();
StateContent RewardHubContent();
// The claim button's picture of a reward taken, in the shared sheet.
void AddRewardHubSheetPictures(SpriteSheet& sheet);
// The demo's sign-in, open-server and login-calendar rows (every month), the prize hero's row
// and the texts of the rewards' cards and boxes.
void AddRewardHubRows(tablefixture::TableTree& tree);
// The prize hero's faces in his element's colour.
bool WritePrizeHeroFaces(ContentFolder& folder);

}  // namespace contentkit

#endif
