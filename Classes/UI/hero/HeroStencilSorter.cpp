/*
 * Builds the handbook's hero list from the hero table and the player's handbook map, then reorders
 * it by a chosen property. init has to run before sortHero. It fills m_vStencils and copies it
 * into m_vToLoad, so both start in table order. sortHero applies one comparator, from the table
 * the constructor fills, to both vectors, so the load queue keeps the display order. The
 * comparators read the hero table again on every comparison.
 */
#include "Classes/UI/hero/HeroStencilSorter.h"

#include <algorithm>

#include "Classes/Game/Game.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/table/TableDefine.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"

namespace {

const int kHandbookColumn = 98;
const int kNatureColumn = 13;
const int kHpColumns[] = {23, 24};
const int kAttackColumns[] = {25, 26};
const int kSpeedColumns[] = {27, 28};

const FIELD* heroRow(const HeroStencil& stencil)
{
    return FindTableRow(TABLE_HERO, stencil.heroId);
}

int heroInt(const HeroStencil& stencil, int column)
{
    return TableCellInt(TABLE_HERO, heroRow(stencil), column);
}

// A value of the hero at level 1, from its base and growth columns.
float levelOneValue(const HeroStencil& stencil, const int (&columns)[2])
{
    const FIELD* row = heroRow(stencil);
    // Base and growth at level 1.
    return gGetHeroAttribValue(TableCellFloat(TABLE_HERO, row, columns[0]),
                               TableCellFloat(TABLE_HERO, row, columns[1]), 1);
}

int levelOneScore(const HeroStencil& stencil)
{
    // A default HeroDynamicData with only the hero id set, so the score is the one for otherwise
    // default fields.
    HeroDynamicData hero;
    hero.m_nHeroId = stencil.heroId;
    return gGetHeroBattleScore(hero);
}

bool byNumber(const HeroStencil& a, const HeroStencil& b)
{
    return a.atlasNo < b.atlasNo;
}

// The heroes in the handbook first; two out of it by handbook number; two in it by `inOrder`.
template <bool (*inOrder)(const HeroStencil&, const HeroStencil&)>
bool collectedFirst(const HeroStencil& a, const HeroStencil& b)
{
    // init gives -1 to heroes absent from the handbook, so any value of 0 or more counts as
    // collected.
    const bool aIn = a.manualState >= 0;
    const bool bIn = b.manualState >= 0;
    if (aIn != bIn) {
        return aIn;
    }
    // Collected heroes go by the chosen order and uncollected ones by handbook number, which gives
    // a single consistent order for std::sort.
    return aIn ? inOrder(a, b) : byNumber(a, b);
}

bool byNature(const HeroStencil& a, const HeroStencil& b)
{
    // The operands are swapped, so higher nature values come first.
    return heroInt(b, kNatureColumn) < heroInt(a, kNatureColumn);
}

bool byHp(const HeroStencil& a, const HeroStencil& b)
{
    // A greater value sorts first, so the list descends.
    return levelOneValue(a, kHpColumns) > levelOneValue(b, kHpColumns);
}

bool byAttack(const HeroStencil& a, const HeroStencil& b)
{
    return levelOneValue(a, kAttackColumns) > levelOneValue(b, kAttackColumns);
}

bool bySpeed(const HeroStencil& a, const HeroStencil& b)
{
    return levelOneValue(a, kSpeedColumns) > levelOneValue(b, kSpeedColumns);
}

bool byScore(const HeroStencil& a, const HeroStencil& b)
{
    return levelOneScore(a) > levelOneScore(b);
}

}  // namespace

// Each index matches a value of HeroListCardForSelectProperty. Index 4 is null, so sortHero
// ignores that property. Index 5 orders by number alone, without putting collected heroes first.
HeroStencilSorter::HeroStencilSorter()
    : m_comparators{collectedFirst<byNature>,
                    collectedFirst<byHp>,
                    collectedFirst<byAttack>,
                    collectedFirst<bySpeed>,
                    nullptr,
                    byNumber,
                    collectedFirst<byScore>}
{
}

void HeroStencilSorter::init()
{
    // The map is keyed by hero id and holds the player's handbook value.
    const std::map<int32_t, int32_t> handbook =
        Game::sharedGame()->GetDataCenter()->getPersonalBaseData()->getHeroesManualRef();
    m_vStencils.clear();
    if (const CDataTable* heroes = FindTable(TABLE_HERO)) {
        // Reserve room for every record. Rows without a handbook number are skipped, so fewer may
        // be stored.
        m_vStencils.reserve(static_cast<size_t>(heroes->GetRecordsNum()));
    }
    ForEachTableRow(TABLE_HERO, [&](const FIELD* row) {
        const int number = TableCellInt(TABLE_HERO, row, kHandbookColumn);
        // A number of 0 or less keeps the row out of the handbook.
        if (number <= 0) {
            return;
        }
        // The row's first cell is taken as the hero id.
        const int heroId = row[0].iValue;
        const auto entry = handbook.find(heroId);
        // A hero missing from the player's map gets -1, meaning it was never owned.
        m_vStencils.push_back({number, heroId, entry != handbook.end() ? entry->second : -1});
    });
    // The queue starts as a copy, so both vectors hold the same heroes in the same order.
    m_vToLoad = m_vStencils;
}

void HeroStencilSorter::sortHero(HeroListCardForSelectProperty property)
{
    const int index = static_cast<int>(property);
    // An out-of-range or null property leaves both orders as they were.
    if (index < 0 || index >= kProperties || m_comparators[index] == nullptr) {
        return;
    }
    // std::sort is not stable, so heroes that compare equal, such as two with the same HP, may
    // come out in any order.
    std::sort(m_vStencils.begin(), m_vStencils.end(), m_comparators[index]);
    std::sort(m_vToLoad.begin(), m_vToLoad.end(), m_comparators[index]);
}
