#ifndef TESTS_SUPPORT_CONTENT_DEMOHEROSKILLS_H
#define TESTS_SUPPORT_CONTENT_DEMOHEROSKILLS_H

#include <map>
#include <string>

#include "tests/support/content/ContentFolder.h"
#include "tests/support/tables/TableTree.h"

namespace contentkit {

// The hero-table cells that mark the skill slots in use of the demo hero at that place.
void AddSkillSlotCells(int heroPlace, std::map<int, std::string>& cells);
// The demo's friend and active skills, each with its icon and its stage (its top level, the skill
// it evolves into and what that takes), the skill points' time and
// the skill and sell screens' texts.
void AddDemoSkillRows(tablefixture::TableTree& tree);
// The gold each hero of the table so far sells for, by its stars, where its row names none.
void AddSellPrices(tablefixture::TableFile& heroes);
// The gold a skill level-up costs at this level, on the hero level table's row of that level.
void AddSkillGoldCell(int level, std::map<int, std::string>& cells);
bool WriteDemoSkillIcons(ContentFolder& folder);

}  // namespace contentkit

#endif
