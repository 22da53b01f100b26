/*
 * Helpers that the hero enhance screens share: a hero's stats at a level, a level label that turns
 * into a looping armature at the top level, a hero's figure, the bottom bar with the cost and the
 * levels, and the one-key choice of materials. The bottom bar reads the statics of
 * UI_HeroListForEnhance, so that list must fill its gold, experience and before-and-after heroes
 * before show is called. The one-key choice filters the offered heroes, puts a fixed range of ids
 * first and fills at most five places.
 */
#include "Classes/UI/hero/HeroEnhanceParts.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "Classes/Game/Game.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UI_HeroListForEnhance.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/utility/TextFormat.h"
#include "Classes/utility/Util.h"
#include "Public/GameConfig.h"
#include "Public/PublicFunc.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"

namespace {

const char* const kMaxLevelArmature = "lvmax";
const char* const kHeroFolder = "role/";
const int kMaxMaterials = 5;

// Heroes that are fed first, whatever their quality.
const int kFixedMaterialFirst = 169003;
const int kFixedMaterialLast = 169005;
// Heroes never fed by a one-key choice.
const std::pair<int, int> kNeverFed[] = {
    {168003, 168005}, {170003, 170004}, {171003, 171004}, {172003, 172004}};
const int kHighestQualityFed = 2;
const int kHighestLevelFed = 1;

bool Within(int id, const std::pair<int, int>& range)
{
    return id >= range.first && id <= range.second;
}

// Leaves no text on the label and puts the looping armature on it instead; nothing when the
// armature is not loaded, which is logged.
void ShowMaxArmature(engine::ui::Widget* label, float scale)
{
    // The old nodes are removed first, so showing the top level twice leaves only one armature.
    label->removeAllNodes();
    engine::extension::CCArmature* top = engine::extension::CCArmature::create(kMaxLevelArmature);
    if (top == nullptr) {
        SDK_Log("enhance: no %s armature for a hero at the top level", kMaxLevelArmature);
        return;
    }
    top->setScale(scale);
    label->addNode(top);
    top->getAnimation()->playByIndex(0, -1, -1, 1);
}

PersonalBaseData* Base()
{
    return Game::sharedGame()->GetDataCenter()->getPersonalBaseData();
}

}  // namespace

HeroLevelStats HeroStatsAtLevel(const _DBC_T_HERO& row, int level)
{
    HeroLevelStats stats;
    // Each stat comes from a pair of the row's columns at the given level. HP and attack go
    // through the whole-value function, and speed goes through the other one.
    stats.hp = gGetHeroWholeAttribValue(static_cast<float>(row.col23), row.col24, level);
    stats.attack = gGetHeroWholeAttribValue(static_cast<float>(row.col25), row.col26, level);
    stats.speed = gGetHeroAttribValue(row.col27, row.col28, level);
    return stats;
}

int StatGain(int from, int to)
{
    // The difference is taken in 64 bits before ClampToInt, so extreme inputs such as INT_MAX −
    // (−1) do not overflow int on the way.
    return ClampToInt(static_cast<long long>(to) - from);
}

void ShowLevelOrMax(engine::ui::Label* label, int level, int maxLevel, float scale)
{
    if (level == maxLevel) {
        label->setText("");
        ShowMaxArmature(label, scale);
        return;
    }
    label->setText(FormatText("%d", {level}));
    // Removing the nodes drops any armature left by an earlier top-level display on this label.
    label->removeAllNodes();
}

void ShowLevelOrMax(engine::ui::LabelAtlas* label, int level, int maxLevel, float scale)
{
    if (level == maxLevel) {
        label->setStringValue("");
        ShowMaxArmature(label, scale);
        return;
    }
    label->setStringValue(FormatText("%d", {level}));
    label->removeAllNodes();
}

void ShowHeroFigure(engine::ui::ImageView* image, const char* picture)
{
    LoadHeroAssets(picture, kHeroFolder);
    // The frame comes from the sprite sheets when the config uses PVR files or the frame is
    // already cached; otherwise the picture is loaded as a local file.
    const bool packed =
        GameConfig::GetInstancePtr()->m_nUsePvrFile > 0 ||
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(picture) != nullptr;
    image->loadTexture(picture,
                       packed ? engine::ui::UI_TEX_TYPE_PLIST : engine::ui::UI_TEX_TYPE_LOCAL);
}

// ---- The bottom bar

const char* const EnhanceToolBar::kLayout = "ui/ui_qhjm_js.ExportJson";

EnhanceToolBar::EnhanceToolBar()
    : m_pMoney(nullptr), m_pExp(nullptr), m_pLevelBefore(nullptr), m_pLevelAfter(nullptr)
{
}

bool EnhanceToolBar::bind(engine::ui::Widget* bar)
{
    // &= makes sure every bind is tried; the result is false when any widget is missing.
    bool bound = BindWidget(bar, kLayout, "word_money", m_pMoney);
    bound &= BindWidget(bar, kLayout, "word_exp", m_pExp);
    bound &= BindWidget(bar, kLayout, "word_lv_a", m_pLevelBefore);
    bound &= BindWidget(bar, kLayout, "word_lv_b", m_pLevelAfter);
    return bound;
}

void EnhanceToolBar::show() const
{
    m_pMoney->setText(FormatText("%d", {UI_HeroListForEnhance::s_nCostGold}));
    m_pExp->setText(FormatText("%d", {UI_HeroListForEnhance::s_nExpGot}));
    const _DBC_T_HERO* row = GetHeroStaticData(UI_HeroListForEnhance::s_oldHeroData.m_nHeroId);
    // Without a table row the top level is -1, so a hero's ordinary level never matches it and
    // both labels show numbers.
    const int maxLevel = row != nullptr ? static_cast<int>(row->nMaxLevel) : -1;
    ShowLevelOrMax(m_pLevelBefore, UI_HeroListForEnhance::s_oldHeroData.m_nLevel, maxLevel);
    ShowLevelOrMax(m_pLevelAfter, UI_HeroListForEnhance::s_newHeroData.m_nLevel, maxLevel);
}

// ---- One-key choice

std::vector<HeroGuid> ChooseOneKeyMaterials(const std::vector<SortedHeroList::Entry>& heroes,
                                            const HeroGuid& mainHero, const OneKeyRule& rule)
{
    // The chain guids are read once. They serve the filter below when the rule leaves destiny
    // heroes out, and they also keep ordinary materials off chains.
    const std::set<HeroGuid> onChains = Base()->getDestinyChainGuids();
    std::vector<SortedHeroList::Entry> fixed;
    std::vector<SortedHeroList::Entry> ordinary;
    for (const SortedHeroList::Entry& entry : heroes) {
        const HeroDynamicData& hero = entry.second;
        const _DBC_T_HERO* row = GetHeroStaticData(hero.m_nHeroId);
        // Skipped here: heroes with no table row, the hero being enhanced, and any hero in a team.
        if (row == nullptr || entry.first == mainHero || Base()->isHeroInTeam(entry.first) ||
            (rule.destinyLeftOut && onChains.count(entry.first) > 0)) {
            continue;
        }
        const int id = hero.m_nHeroId;
        if (std::any_of(std::begin(kNeverFed), std::end(kNeverFed),
                        [id](const std::pair<int, int>& range) { return Within(id, range); })) {
            continue;
        }
        // Fixed ids join whatever their quality and level. Other heroes join only up to awakening
        // group 2 and level 1, and with no experience when the rule asks for that.
        if (Within(id, {kFixedMaterialFirst, kFixedMaterialLast})) {
            fixed.push_back(entry);
        } else if (static_cast<int>(row->nAwakeningGroup) <= kHighestQualityFed &&
                   hero.m_nLevel <= kHighestLevelFed &&
                   (!rule.needsNoExperience || hero.m_nExp == 0)) {
            ordinary.push_back(entry);
        }
    }
    std::sort(fixed.begin(), fixed.end(), compareForStarLv);
    std::sort(ordinary.begin(), ordinary.end(), compareForQuality);
    std::vector<HeroGuid> chosen;
    // Fixed heroes fill the five places first. Three fixed and four ordinary heroes give the three
    // fixed ones and then the first two ordinary ones in quality order.
    for (const SortedHeroList::Entry& entry : fixed) {
        if (static_cast<int>(chosen.size()) < kMaxMaterials) {
            chosen.push_back(entry.first);
        }
    }
    for (const SortedHeroList::Entry& entry : ordinary) {
        // Ordinary heroes on a destiny chain are left out even when the rule keeps destiny heroes
        // in. Fixed heroes on chains are still taken in that case.
        if (static_cast<int>(chosen.size()) < kMaxMaterials && onChains.count(entry.first) == 0) {
            chosen.push_back(entry.first);
        }
    }
    return chosen;
}
