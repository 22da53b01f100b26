#ifndef TESTS_SUPPORT_CONTENT_HEROSKILLMANIFESTS_H
#define TESTS_SUPPORT_CONTENT_HEROSKILLMANIFESTS_H

// The layouts of a hero's skills (the skill screen and its rows, the skill evolution) and of the
// sell screen's tool bar, and the rest those screens read.

#include <vector>

#include "tests/support/content/Manifests.h"

namespace contentkit {

std::vector<LayoutManifest> HeroSkillManifests();
StateContent HeroSkillContent();

}  // namespace contentkit

#endif
