#ifndef TESTS_SUPPORT_CONTENT_DEMOHEROSKILLS_H
#define TESTS_SUPPORT_CONTENT_DEMOHEROSKILLS_H

#include <map>
#include <string>

#include "tests/support/content/Canvas.h"
#include "tests/support/content/ContentFolder.h"
#include "tests/support/tables/TableTree.h"

namespace contentkit {

// The hero-table cells that mark the skill slots in use of the demo hero at that place.
void AddSkillSlotCells(int heroPlace, std::map<int, std::string>& cells);
// The hero-table cells that give a demo hero met as an enemy its strike: the skill, where its
// countdown shows beside the figure and where the strike starts.
void AddEnemyStrikeCells(std::map<int, std::string>& cells);
// The demo's friend and active skills, each with its icon and its stage (its top level, the skill
// it evolves into and what that takes), the skill points' time and
// the skill and sell screens' texts; the enemies' strike and the player's super skill.
void AddDemoSkillRows(tablefixture::TableTree& tree);
// The gold each hero of the table so far sells for, by its stars, where its row names none.
void AddSellPrices(tablefixture::TableFile& heroes);
// The gold a skill level-up costs at this level, on the hero level table's row of that level.
void AddSkillGoldCell(int level, std::map<int, std::string>& cells);
// The skills' icons, and the super skill's in its picker.
bool WriteDemoSkillIcons(ContentFolder& folder);

// An active skill's close-up: a band of light across the field, then the hero's picture with
// the skill's name, and a burst of particles between the two.
const char* const kSkillShowBandLayout = "ui_skill_show_1.ExportJson";
const char* const kSkillShowHeroLayout = "ui_skill_show_2.ExportJson";
const char* const kSkillShowParticles = "effects/skill_show.plist";
// The close-up's burst, the glow round a hero whose active skill is chosen (until the skill has
// played) and the aura under a boss, these two in each element's colour.
bool WriteBattleEffects(ContentFolder& folder);

// The super skill's picture in its intro: a frame of the battle's head sheets.
const char* const kSuperSkillPicture = "sskill_1.png";
Canvas SuperSkillPicture();
// The file of the enemies' strike, which plays over the field as it hits the team.
const char* const kEnemyStrikeEffect = "effects/eff_enemy_strike.ExportJson";

}  // namespace contentkit

#endif
