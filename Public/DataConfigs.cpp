/*
 * Four singleton indexes over static tables. Each init clears its map, then walks its table with
 * ForEachTableRow and stores row pointers under keys taken from row columns. Story rows nest under
 * column 1 × 100 + column 2, then column 3. Enemy rows nest under column 1, then column 0.
 * Achievements and rewards use column 0. FindEntry serves the lookups, returning a pointer to the
 * value stored in the map, or null.
 */
#include "Public/DataConfigs.h"

#include "Classes/table/TableDefine.h"
#include "Public/TableRows.h"

namespace {

StoryConfig s_StoryConfig;
AchievementsConfig s_AchievementsConfig;
RewardsConfig s_RewardsConfig;
CopySceneEnemiesConfig s_CopySceneEnemiesConfig;

// The returned pointer points into the map and is invalidated when the next init clears it.
template <typename Map>
const typename Map::mapped_type* FindEntry(const Map& map, int key)
{
    const auto found = map.find(key);
    return found != map.end() ? &found->second : nullptr;
}

}  // namespace

StoryConfig* StoryConfig::getSingleton()
{
    return &s_StoryConfig;
}

bool StoryConfig::init()
{
    m_mapStories.clear();
    return ForEachTableRow(TABLE_STORY, [this](const FIELD* row) {
        // Columns 1, 2, 3 = 3, 7, 2 give outer key 307 and inner key 2. Keys stay distinct only
        // while column 2 is between 0 and 99: (1, 105) and (2, 5) both give 205.
        m_mapStories[row[1].iValue * 100 + row[2].iValue][row[3].iValue] =
            RowAs<_DBC_T_STORY_DATA_>(row);
    });
}

const StoryConfig::Dialogs* StoryConfig::getCfg(int a, int b) const
{
    // Uses the same a × 100 + b combination as init, so callers pass the two column values
    // separately.
    return FindEntry(m_mapStories, a * 100 + b);
}

AchievementsConfig* AchievementsConfig::getSingleton()
{
    return &s_AchievementsConfig;
}

bool AchievementsConfig::init()
{
    m_mapAchievements.clear();
    return ForEachTableRow(TABLE_ACHIEVEMENTS, [this](const FIELD* row) {
        m_mapAchievements[row[0].iValue] = RowAs<_DBC_T_ACHIEVEMENTS>(row);
    });
}

RewardsConfig* RewardsConfig::getSingleton()
{
    return &s_RewardsConfig;
}

bool RewardsConfig::init()
{
    m_mapRewards.clear();
    return ForEachTableRow(TABLE_REWARDS, [this](const FIELD* row) {
        m_mapRewards[row[0].iValue] = RowAs<_DBC_T_REWARDS>(row);
    });
}

const _DBC_T_REWARDS* RewardsConfig::getCfgById(int id) const
{
    const auto* entry = FindEntry(m_mapRewards, id);
    // FindEntry yields a pointer to the stored row pointer. Dereferencing it gives the caller the
    // row itself, or null.
    return entry != nullptr ? *entry : nullptr;
}

CopySceneEnemiesConfig* CopySceneEnemiesConfig::getSingleton()
{
    return &s_CopySceneEnemiesConfig;
}

bool CopySceneEnemiesConfig::init()
{
    m_mapEnemies.clear();
    return ForEachTableRow(TABLE_COPYSCENEENEMY, [this](const FIELD* row) {
        // Column 0 as the inner key keeps each stage's enemies in ascending row-id order.
        m_mapEnemies[row[1].iValue][row[0].iValue] = RowAs<_DBC_T_COPY_SCENE_ENEMY_DATA>(row);
    });
}

const CopySceneEnemiesConfig::Enemies* CopySceneEnemiesConfig::getCfg(int stageId) const
{
    return FindEntry(m_mapEnemies, stageId);
}
