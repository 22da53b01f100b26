#include "tests/support/content/DemoHeroSkills.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Classes/table/TableDefine.h"
#include "tests/peer/DemoSkills.h"
#include "tests/peer/DemoWorld.h"
#include "tests/support/content/ContentKit.h"
#include "tests/support/content/DemoArt.h"
#include "tests/support/content/Particles.h"

namespace contentkit {

namespace {

// Columns 39 to 44 of a hero row: whether skill slots 0 to 5 are in use.
const int kFirstSlotColumn = 39;
const int kStarsColumn = 11;
const int kSellPriceColumn = 81;
// The active-skill table's columns of the turns between two uses and of the attack the skill adds
// to its hero's launch (a base and a growth by the skill's level).
const int kActiveCountdownColumn = 12;
const int kActiveAttackColumn = 17;
const int kActiveAttackGrowthColumn = 18;
const int kActiveAttack = 100;
const int kActiveAttackGrowth = 20;
// An enemy's skill entries in its hero row (skill, countdown widget x and y, strike offset x and
// y), and the skill table's columns of a full-screen strike.
const int kEnemySkillColumn = 46;
const int kSkillFileColumn = 12;
const int kSkillCodeColumn = 17;
const int kSkillCooldownColumn = 21;
const int kSkillPowerColumn = 30;
const int kSkillDamageRateColumn = 32;
// The super-skill table: its row is the skill's id x 100 + its level; the kind that launches all
// heroes, its picture and their speed bonus (in hundreds of points a second).
const int kSuperSkillKindColumn = 3;
const int kSuperSkillPictureColumn = 7;
const int kSuperSkillBonusColumn = 8;
const char* const kLaunchAllHeroes = "0";
const int kSuperSkillIconSize = 96;
const Colour kSuperSkillColour = {240, 170, 40, 255};
// The active-skill table's columns of its close-up: two layouts and the particles between them.
const int kCloseUpFirstColumn = 28;
const int kCloseUpSecondColumn = 29;
const int kCloseUpParticlesColumn = 30;
// The glow round a hero whose active skill is chosen, one pair per element: the element's
// number fills in the "%d".
struct GlowRing {
    const char* file;
    float radius;
};
const GlowRing kChosenGlow[] = {{"effects/skll_eff_01_%d_1.plist", 52},
                                {"effects/skll_eff_01_%d_2.plist", 36}};
const int kElements = 5;
// The aura under a boss, in its element's colour.
const char* const kBossAuraFile = "effects/eff_bossbg_0%d.plist";
// The hero-level table's column of the gold a skill level costs.
const int kSkillGoldColumn = 15;
const int kIconSize = 48;

// The texts the skill and sell screens show.
const std::pair<const char*, const char*> kTexts[] = {
    {"IDS_20141117_Skill_Up_Word_1", "%d级可进阶"},
    {"IDS_20141117_Skill_Up_Word_2", "可以进阶"},
    {"IDS_20141117_Skill_Up_Word_3", "已是最高阶"},
    {"IDS_20141203_skill_dengjitishi_1", "技能等级不能超过英雄等级"},
    {"IDS_20150206_skillup_ts", "VIP5可购买技能点"},
    {"IDS_UpgradeSkillNeedLvFull", "技能等级未满"},
    {"IDS_20141117_SkillUpgrade_Item_Not_Enough", "进阶材料不足"},
    {"IDS_Shop_BuySkillPoint", "花费%d钻石购买%d技能点?"},
    {"IDS_Qianghua_XingJi_4", "%s是四星以上的英雄,确定继续吗?"},
    {"IDS_20141208_hero_on_destiny", "该英雄在天命中"},
};

std::string SkillIcon(int skill)
{
    return "skill/skill_" + std::to_string(skill) + ".png";
}

// A skill's row: its name and icon, and its stage when the demo gives it one.
std::map<int, std::string> SkillCells(int id, const char* name)
{
    std::map<int, std::string> cells = {{0, std::to_string(id)}, {1, name}, {3, SkillIcon(id)}};
    if (const demoskills::SkillStage* stage = demoskills::FindStage(id)) {
        cells[2] = stage->description;
        cells[4] = std::to_string(stage->topLevel);
        cells[5] = std::to_string(stage->quality);
        cells[6] = std::to_string(stage->next);
        cells[7] = std::to_string(stage->evolveGold);
        for (int k = 0; k < 2; ++k) {
            cells[8 + 2 * k] = std::to_string(stage->materials[k].item);
            cells[9 + 2 * k] = std::to_string(stage->materials[k].count);
        }
    }
    return cells;
}

// An active skill's row: as any skill's, with the turns its hero waits to use it again and the
// harder strike it gives.
std::map<int, std::string> ActiveSkillCells(int id, const char* name)
{
    std::map<int, std::string> cells = SkillCells(id, name);
    cells[kActiveCountdownColumn] = std::to_string(demoworld::kActiveSkillTurns);
    cells[kActiveAttackColumn] = std::to_string(kActiveAttack);
    cells[kActiveAttackGrowthColumn] = std::to_string(kActiveAttackGrowth);
    cells[kCloseUpFirstColumn] = std::string("ui/") + kSkillShowBandLayout;
    cells[kCloseUpSecondColumn] = std::string("ui/") + kSkillShowHeroLayout;
    cells[kCloseUpParticlesColumn] = kSkillShowParticles;
    return cells;
}

}  // namespace

void AddSkillSlotCells(int heroPlace, std::map<int, std::string>& cells)
{
    for (int slot = 0; slot < demoworld::kHeroSkillSlots; ++slot) {
        cells[kFirstSlotColumn + slot] = demoworld::kHeroSkills[heroPlace][slot] > 0 ? "1" : "0";
    }
}

void AddEnemyStrikeCells(std::map<int, std::string>& cells)
{
    const std::string entry[] = {std::to_string(demoworld::kEnemyStrike.id), "36", "36", "0", "0"};
    for (int i = 0; i < static_cast<int>(std::size(entry)); ++i) {
        cells[kEnemySkillColumn + i] = entry[i];
    }
}

// The enemies' strike: every hero of the team takes its power, whatever the elements.
void AddEnemyStrikeRow(tablefixture::TableFile& skills)
{
    skills.Row({{0, std::to_string(demoworld::kEnemyStrike.id)},
                {1, demoworld::kEnemyStrike.name},
                {kSkillFileColumn, kEnemyStrikeEffect},
                {kSkillCodeColumn, "qpgj"},
                {kSkillCooldownColumn, std::to_string(demoworld::kEnemyStrikeTurns)},
                {kSkillPowerColumn, std::to_string(demoworld::kEnemyStrikePower)},
                {kSkillDamageRateColumn, "0"}});
}

void AddSuperSkillRow(tablefixture::TableFile& superSkills)
{
    superSkills.Row(
        {{0, std::to_string(demoworld::kSuperSkill.id * 100 + demoworld::kSuperSkillLevel)},
         {2, demoworld::kSuperSkill.name},
         {kSuperSkillKindColumn, kLaunchAllHeroes},
         {kSuperSkillPictureColumn, kSuperSkillPicture},
         {kSuperSkillBonusColumn, "1.0"}});
}

void AddDemoSkillRows(tablefixture::TableTree& tree)
{
    AddEnemyStrikeRow(tree.Table(TABLE_SKILLDATA));
    AddSuperSkillRow(tree.Table(TABLE_SUPERSKILL));
    for (const demoworld::Skill& skill : demoworld::kFriendSkills) {
        tree.Table(TABLE_SKILLDATA).Row(SkillCells(skill.id, skill.name));
    }
    for (const demoworld::Skill& skill : demoworld::kActiveSkills) {
        tree.Table(TABLE_ACTIVESKILLDATA).Row(ActiveSkillCells(skill.id, skill.name));
    }
    for (const demoskills::EvolvedSkill& skill : demoskills::kEvolved) {
        tree.Table(skill.active ? TABLE_ACTIVESKILLDATA : TABLE_SKILLDATA)
            .Row(skill.active ? ActiveSkillCells(skill.id, skill.name)
                              : SkillCells(skill.id, skill.name));
    }
    tree.Config().Set("skill", "one_skillpoint_time", std::to_string(demoskills::kSecondsPerPoint));
    tree.Table(TABLE_DICT).Texts(kTexts);
}

void AddSkillGoldCell(int level, std::map<int, std::string>& cells)
{
    if (level <= demoskills::kSkillLevels) {
        cells[kSkillGoldColumn] = std::to_string(demoskills::LevelUpGold(level));
    }
}

void AddSellPrices(tablefixture::TableFile& heroes)
{
    heroes.FillEmptyCells(kSellPriceColumn, [](const std::vector<std::string>& cells) {
        return std::to_string(demoskills::SellPrice(std::atoi(cells.at(kStarsColumn).c_str())));
    });
}

// A skill's icon in a colour of its own: an active skill a burst, as its strike lands; a friend
// skill a token with a plus, as it adds to the team.
static bool WriteSkillIcon(ContentFolder& folder, int skill, bool active)
{
    const std::string path = SkillIcon(skill);
    const Colour colour = ColourFor(path);
    const Canvas icon =
        active ? Burst(kIconSize, colour) : Token(kIconSize, kIconSize, colour, "+");
    return folder.Write(path, icon.Png());
}

bool WriteDemoSkillIcons(ContentFolder& folder)
{
    bool ok = true;
    for (const demoworld::Skill& skill : demoworld::kFriendSkills) {
        ok = WriteSkillIcon(folder, skill.id, false) && ok;
    }
    for (const demoworld::Skill& skill : demoworld::kActiveSkills) {
        ok = WriteSkillIcon(folder, skill.id, true) && ok;
    }
    for (const demoskills::EvolvedSkill& skill : demoskills::kEvolved) {
        ok = WriteSkillIcon(folder, skill.id, skill.active) && ok;
    }
    const Canvas icon = Token(kSuperSkillIconSize, kSuperSkillIconSize, kSuperSkillColour, "ALL");
    const std::string iconPath =
        "skill/icon/sskillicon_" + std::to_string(demoworld::kSuperSkill.id) + ".png";
    ok = folder.Write(iconPath, icon.Png()) && ok;
    return ok;
}

bool WriteBattleEffects(ContentFolder& folder)
{
    ParticleEffect burst;
    burst.path = kSkillShowParticles;
    burst.maxParticles = 160;
    burst.duration = 1.5f;
    burst.life = 1.0f;
    burst.angleVariance = 180;
    burst.speed = 260;
    burst.speedVariance = 80;
    burst.gravityY = 0;
    burst.startSize = 40;
    burst.finishSize = 8;
    burst.startColour = {255, 240, 160, 255};
    burst.finishColour = {255, 120, 40, 0};
    bool ok = burst.WriteTo(folder);
    for (int element = 1; element <= kElements; ++element) {
        for (const GlowRing& ring : kChosenGlow) {
            char path[64];
            std::snprintf(path, sizeof path, ring.file, element);
            ParticleEffect glow;
            glow.path = path;
            glow.duration = -1;
            glow.emitterType = 1;
            glow.maxRadius = ring.radius;
            glow.startSize = 20;
            glow.startColour = ElementColour(element);
            glow.finishColour = {255, 255, 255, 0};
            ok = glow.WriteTo(folder) && ok;
        }
        char path[64];
        std::snprintf(path, sizeof path, kBossAuraFile, element);
        ParticleEffect aura;
        aura.path = path;
        aura.duration = -1;
        aura.maxParticles = 60;
        aura.life = 1.2f;
        aura.angleVariance = 180;
        aura.speed = 40;
        aura.gravityY = 30;
        aura.startSize = 32;
        aura.finishSize = 12;
        aura.startColour = ElementColour(element);
        aura.finishColour = {255, 255, 255, 0};
        ok = aura.WriteTo(folder) && ok;
    }
    return ok;
}

Canvas SuperSkillPicture()
{
    return Captioned(320, 120, kSuperSkillColour, "ALL HEROES");
}

}  // namespace contentkit
