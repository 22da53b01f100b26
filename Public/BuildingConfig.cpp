/*
 * Builds two indexes over the building tables: base rows by building type, and level rows grouped
 * by type in table order. init clears both, fills the base index, and returns false at once if the
 * base table is missing; otherwise it fills the level index. getLevelCfg turns a 1-based level
 * into a vector position, and getNextLevelCfg reuses it after comparing against the level count.
 */
#include "Public/BuildingConfig.h"

#include "Classes/table/TableDefine.h"
#include "Public/TableRows.h"

namespace {

// Level rows are grouped by the value in this column.
const int kLevelTypeColumn = 1;

BuildingConfig s_BuildingsConfig;

}  // namespace

BuildingConfig* BuildingConfig::getSingleton()
{
    return &s_BuildingsConfig;
}

BuildingConfig::~BuildingConfig()
{
    clear();
}

void BuildingConfig::clear()
{
    m_mapBaseCfg.clear();
    m_mapLevelCfg.clear();
}

bool BuildingConfig::init()
{
    clear();
    const bool baseLoaded = ForEachTableRow(TABLE_BASEBUILDINGS, [this](const FIELD* row) {
        // A repeated type id keeps the last row read.
        m_mapBaseCfg[row[0].iValue] = RowAs<_DBC_T_BASEBUILDING>(row);
    });
    if (!baseLoaded) {
        return false;
    }
    return ForEachTableRow(TABLE_BUILDINGLEVELCFG, [this](const FIELD* row) {
        // Rows are appended in table order, so position level - 1 holds a level only when the
        // table lists each type's levels in order.
        m_mapLevelCfg[row[kLevelTypeColumn].iValue].push_back(RowAs<_DBC_T_BUILDINGLEVELCFG>(row));
    });
}

const _DBC_T_BASEBUILDING* BuildingConfig::getBaseCfg(int type) const
{
    const auto found = m_mapBaseCfg.find(type);
    return found != m_mapBaseCfg.end() ? found->second : nullptr;
}

int BuildingConfig::getLevelCount(int type) const
{
    const auto found = m_mapLevelCfg.find(type);
    return found != m_mapLevelCfg.end() ? static_cast<int>(found->second.size()) : 0;
}

const _DBC_T_BUILDINGLEVELCFG* BuildingConfig::getLevelCfg(int type, int level) const
{
    if (level < 1 || level > getLevelCount(type)) {
        return nullptr;
    }
    // The range check above guarantees the type exists, so at() finds it; level 3 reads position
    // 2.
    return m_mapLevelCfg.at(type)[level - 1];
}

const _DBC_T_BUILDINGLEVELCFG* BuildingConfig::getNextLevelCfg(int type, int level) const
{
    // With 5 levels: level 4 gives the level-5 row, level 5 gives null, and INT_MAX fails the
    // comparison before level + 1 could overflow.
    return level < getLevelCount(type) ? getLevelCfg(type, level + 1) : nullptr;
}
