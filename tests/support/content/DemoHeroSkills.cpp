#include "tests/support/content/DemoHeroSkills.h"

#include "Classes/table/TableDefine.h"
#include "tests/peer/DemoWorld.h"
#include "tests/support/content/ContentKit.h"

namespace contentkit {

namespace {

// Columns 39 to 44 of a hero row: whether skill slots 0 to 5 are in use.
const int kFirstSlotColumn = 39;
const int kIconSize = 48;

std::string SkillIcon(int skill)
{
    return "skill/skill_" + std::to_string(skill) + ".png";
}

}  // namespace

void AddSkillSlotCells(int heroPlace, std::map<int, std::string>& cells)
{
    for (int slot = 0; slot < demoworld::kHeroSkillSlots; ++slot) {
        cells[kFirstSlotColumn + slot] = demoworld::kHeroSkills[heroPlace][slot] > 0 ? "1" : "0";
    }
}

void AddDemoSkillRows(tablefixture::TableTree& tree)
{
    for (const demoworld::Skill& skill : demoworld::kFriendSkills) {
        tree.Table(TABLE_SKILLDATA)
            .Row({{0, std::to_string(skill.id)}, {1, skill.name}, {3, SkillIcon(skill.id)}});
    }
    for (const demoworld::Skill& skill : demoworld::kActiveSkills) {
        tree.Table(TABLE_ACTIVESKILLDATA)
            .Row({{0, std::to_string(skill.id)}, {1, skill.name}, {3, SkillIcon(skill.id)}});
    }
}

bool WriteDemoSkillIcons(ContentFolder& folder)
{
    bool ok = true;
    for (const demoworld::Skill& skill : demoworld::kFriendSkills) {
        ok = WritePicture(folder, SkillIcon(skill.id), kIconSize, kIconSize) && ok;
    }
    for (const demoworld::Skill& skill : demoworld::kActiveSkills) {
        ok = WritePicture(folder, SkillIcon(skill.id), kIconSize, kIconSize) && ok;
    }
    return ok;
}

}  // namespace contentkit
