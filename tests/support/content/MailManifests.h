#ifndef TESTS_SUPPORT_CONTENT_MAILMANIFESTS_H
#define TESTS_SUPPORT_CONTENT_MAILMANIFESTS_H

#include <vector>

#include "tests/support/content/Manifests.h"
#include "tests/support/content/SpriteSheet.h"
#include "tests/support/tables/TableTree.h"

namespace contentkit {

// The mail box with its row and the mail's popup; the rankings with their row and the player
// card.
std::vector<LayoutManifest> MailManifests();
// What the mail box and the rankings read besides their layouts.
StateContent MailContent();
// The demo's system mails, which the stand-in's mails name.
void AddMailRows(tablefixture::TableTree& tree);
// The rankings' pictures of the shared sheet: the types' captions and the medals of the first
// three, each with its words.
void AddRankingPictures(SpriteSheet& sheet);

}  // namespace contentkit

#endif
