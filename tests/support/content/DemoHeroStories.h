#ifndef TESTS_SUPPORT_CONTENT_DEMOHEROSTORIES_H
#define TESTS_SUPPORT_CONTENT_DEMOHEROSTORIES_H

#include <string>

#include "tests/support/tables/TableTree.h"

namespace contentkit {

// The short story the demo tells of a hero (in UTF-8), whatever brings him to the player: each
// hero his own. Empty for a hero the demo does not know.
std::string HeroStory(int heroId);
// Gives every hero row so far without a story the hero's own.
void TellHeroStories(tablefixture::TableFile& heroes);

}  // namespace contentkit

#endif
