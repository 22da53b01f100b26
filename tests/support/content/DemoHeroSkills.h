#ifndef TESTS_SUPPORT_CONTENT_DEMOHEROSKILLS_H
#define TESTS_SUPPORT_CONTENT_DEMOHEROSKILLS_H

#include <map>
#include <string>

#include "tests/support/content/ContentFolder.h"
#include "tests/support/tables/TableTree.h"

namespace contentkit {

// The hero-table cells that mark the skill slots in use of the demo hero at that place.
void AddSkillSlotCells(int heroPlace, std::map<int, std::string>& cells);
// The demo's friend and active skills, each with its icon.
void AddDemoSkillRows(tablefixture::TableTree& tree);
bool WriteDemoSkillIcons(ContentFolder& folder);

}  // namespace contentkit

#endif
