/*
 * Computes and shows a hero team's HP, its attack by nature and its battle score, adding war tree
 * and super item bonuses from player level kHeroTeamBonusLevel on. ShowHeroTeamSummary gathers the
 * team figures and the bonuses, then writes them into widgets that BindHeroTeamSummary must have
 * bound first. It returns the bonuses so the caller uses the same ones that were shown. Sums are
 * taken in 64 bits and clamped back through ClampToInt.
 */
#include "Classes/UI/hero/HeroTeamSummary.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Game/Game.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroCardBase.h"
#include "Classes/data/BuildingObj.h"
#include "Classes/data/BuildingObjManager.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"

namespace {

const int kSuperItems = 5;
const int kSuperItemNatureColumn = 7;
const int kSuperItemFirstLevelColumn = 8;
const int kNatures = 6;

std::string printed(const char* format, int value)
{
    // 32 bytes hold any int with its sign and a leading "+".
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The attack sums by nature, in the order the natures first appear by position; heroes without a
// nature add none.
struct TeamFigures {
    int hp = 0;
    std::vector<std::pair<int, int>> attacks;
};

TeamFigures teamFigures(int team)
{
    std::map<int, HeroDynamicData> slots;
    Game::sharedGame()->GetDataCenter()->getPersonalBaseData()->getHeroTeam(slots);
    TeamFigures figures;
    for (int position = 0; position < PersonalBaseInfo::TEAM_POSITIONS; ++position) {
        // Slots are keyed team * TEAM_POSITIONS + position, so team 2, position 1 reads key 2 *
        // TEAM_POSITIONS + 1.
        const auto slot = slots.find(team * PersonalBaseInfo::TEAM_POSITIONS + position);
        const _DBC_T_HERO* row =
            slot != slots.end() ? GetHeroStaticData(slot->second.m_nHeroId) : nullptr;
        // An empty slot, or a hero with no row, adds nothing.
        if (row == nullptr) {
            continue;
        }
        // Each step in 64 bits: the level and the bonuses are the server's, anywhere in 32 bits.
        const HeroDynamicData& hero = slot->second;
        const int hp =
            gGetHeroWholeAttribValue(static_cast<float>(row->col23), row->col24, hero.m_nLevel);
        figures.hp = ClampToInt(static_cast<long long>(figures.hp) + hp + hero.m_nHpBonus);
        // A hero with a nature below 1 still adds its HP, but it gets no attack row.
        if (row->nNature < 1) {
            continue;
        }
        const int ownAttack =
            gGetHeroWholeAttribValue(static_cast<float>(row->col25), row->col26, hero.m_nLevel);
        const int attack = ClampToInt(static_cast<long long>(ownAttack) + hero.m_nAttackBonus);
        // A linear search keeps the natures in the order they first appear. If more than
        // kAttackRows natures appear, ShowHeroTeamSummary shows only the first ones.
        auto known = figures.attacks.begin();
        while (known != figures.attacks.end() && known->first != row->nNature) {
            ++known;
        }
        if (known != figures.attacks.end()) {
            known->second = ClampToInt(static_cast<long long>(known->second) + attack);
        } else {
            figures.attacks.emplace_back(row->nNature, attack);
        }
    }
    return figures;
}

// The war tree's HP bonus; none without a war tree.
int warTreeHpBonus()
{
    // Each step is checked for null, so a missing manager, tree or level config gives a bonus of
    // 0.
    const BuildingObjManager* buildings = Game::sharedGame()->GetBuildingObjManager();
    const BuildingObj* tree =
        buildings != nullptr ? buildings->FirstOfLogicType(BUILDING_LOGIC_WAR_TREE) : nullptr;
    const _DBC_T_BUILDINGLEVELCFG* level = tree != nullptr ? tree->getLevelCfg() : nullptr;
    return level != nullptr ? level->col13 : 0;
}

// Each super-item part of level 1 or more adds its level's bonus to the nature its row names.
std::map<int, float> superItemNatureBonuses()
{
    // Indexed by nature 0 to 5. Nature 0 is summed here but never copied out.
    int bonus[kNatures] = {};
    const SuperItemBag* bags =
        Game::sharedGame()->GetDataCenter()->getPersonalBaseData()->getSuperItemBagRef();
    for (int item = 0; item < kSuperItems; ++item) {
        for (int part = 0; part < SuperItemBag::CELLS; ++part) {
            const int level = bags[item].m_anCellLevel[part];
            // The row id is item * CELLS + part: item 1, part 2 reads row CELLS + 2.
            const FIELD* row =
                FindTableRow(TABLE_SUPERITEMLEVELCFG, item * SuperItemBag::CELLS + part);
            const int nature =
                TableCellInt(TABLE_SUPERITEMLEVELCFG, row, kSuperItemNatureColumn, -1);
            if (level < 1 || nature < 0 || nature >= kNatures) {
                continue;
            }
            // In 64 bits: the level is the server's, and one past the row's columns has no bonus.
            const int column =
                ClampToInt(static_cast<long long>(kSuperItemFirstLevelColumn) + level);
            bonus[nature] = ClampToInt(static_cast<long long>(bonus[nature]) +
                                       TableCellInt(TABLE_SUPERITEMLEVELCFG, row, column));
        }
    }
    std::map<int, float> natures;
    // Only natures 1 to 5 are copied out.
    for (int nature = 1; nature < kNatures; ++nature) {
        natures[nature] = static_cast<float>(bonus[nature]);
    }
    return natures;
}

HeroTeamBonuses teamBonuses()
{
    HeroTeamBonuses bonuses;
    const int level = Game::sharedGame()->GetDataCenter()->getPlayerData()->m_playerInfo.m_nLevel;
    // Below the level, the result keeps apply false, hp 0 and an empty map.
    if (level < kHeroTeamBonusLevel) {
        return bonuses;
    }
    bonuses.apply = true;
    bonuses.hp = warTreeHpBonus();
    bonuses.natures = superItemNatureBonuses();
    return bonuses;
}

// The super items' bonus to a nature; a nature past the five they serve (a table's mistake,
// which the cards show as no nature) has none.
float natureBonus(const HeroTeamBonuses& bonuses, int nature)
{
    // find is used because the map is const here. Unknown natures get 0.
    const auto found = bonuses.natures.find(nature);
    return found != bonuses.natures.end() ? found->second : 0.0f;
}

// A "+N" label follows the label it adds to.
void placeAfter(engine::ui::Widget* bonus, engine::ui::LabelAtlas* value)
{
    // The bonus is placed 1 point past the value's right edge, on the same y.
    bonus->setPosition(engine::CCPoint(value->getPosition().x + value->getContentSize().width + 1,
                                       value->getPosition().y));
}

}  // namespace

HeroTeamBonuses ShowHeroTeamSummary(int team, const HeroTeamSummaryWidgets& widgets)
{
    const TeamFigures figures = teamFigures(team);
    const HeroTeamBonuses bonuses = teamBonuses();
    widgets.hp->setStringValue(printed("%d", figures.hp));
    widgets.battleScore->setStringValue(printed(
        "%d",
        Game::sharedGame()->GetDataCenter()->getPersonalBaseData()->getTeamTotalBattleScore(team)));
    widgets.bonusCaption->setVisible(bonuses.apply);
    // An empty string blanks the bonus when the bonuses do not apply.
    widgets.hpBonus->setStringValue(bonuses.apply ? printed("+%d", bonuses.hp) : "");
    if (bonuses.apply) {
        // This runs after the HP text is set, so the content width it reads is that of the new
        // number.
        placeAfter(widgets.hpBonus, widgets.hp);
    }
    for (int row = 0; row < HeroTeamSummaryWidgets::kAttackRows; ++row) {
        // Rows past the number of natures are hidden together with their bonus, icon and caption.
        const bool shown = row < static_cast<int>(figures.attacks.size());
        widgets.attacks[row]->setVisible(shown);
        widgets.attackBonuses[row]->setVisible(shown);
        widgets.natureIcons[row]->setVisible(shown);
        widgets.attackCaptions[row]->setVisible(shown);
        if (!shown) {
            continue;
        }
        const int nature = figures.attacks[row].first;
        widgets.attacks[row]->setStringValue(printed("%d", figures.attacks[row].second));
        if (bonuses.apply) {
            widgets.attackBonuses[row]->setStringValue(
                printed("+%d", ClampToInt(natureBonus(bonuses, nature))));
            // Placed only after the attack text is set, for the same width reason as the HP.
            placeAfter(widgets.attackBonuses[row], widgets.attacks[row]);
        } else {
            widgets.attackBonuses[row]->setStringValue("");
        }
        widgets.natureIcons[row]->loadTexture(UIHeroCardBase::getImgPathOfNatureProperty(nature),
                                              engine::ui::UI_TEX_TYPE_PLIST);
    }
    return bonuses;
}

bool BindHeroTeamSummary(engine::ui::Widget* root, const char* layout, const char* captionName,
                         HeroTeamSummaryWidgets& w)
{
    // &= keeps binding after a failure, so every widget is tried and each missing one is reported.
    bool bound = BindWidget(root, layout, captionName, w.bonusCaption);
    bound &= BindWidget(root, layout, "Label_add_hp", w.hp);
    bound &= BindWidget(root, layout, "Label_add_hpewai", w.hpBonus);
    bound &= BindWidget(root, layout, "fightpiont_num", w.battleScore);
    for (int row = 0; row < HeroTeamSummaryWidgets::kAttackRows; ++row) {
        char name[32];
        // Widget names count from 1: row 0 binds "pic_element1".
        std::snprintf(name, sizeof name, "pic_element%d", row + 1);
        bound &= BindWidget(root, layout, name, w.natureIcons[row]);
        std::snprintf(name, sizeof name, "Label_add_atk%d", row + 1);
        bound &= BindWidget(root, layout, name, w.attacks[row]);
        std::snprintf(name, sizeof name, "Label_add_atk%dewai", row + 1);
        bound &= BindWidget(root, layout, name, w.attackBonuses[row]);
        std::snprintf(name, sizeof name, "word_atk%d", row + 1);
        bound &= BindWidget(root, layout, name, w.attackCaptions[row]);
    }
    return bound;
}
