#ifndef PUBLIC_DATACONFIGS_H
#define PUBLIC_DATACONFIGS_H

// Static tables indexed by meaning rather than by row id. Each index is one static object,
// filled by init() once the tables are loaded and rebuilt by a later init(); rows stay owned by
// the table registry. A later row with the same keys replaces the earlier one.

#include <map>

struct _DBC_T_STORY_DATA_;
struct _DBC_T_ACHIEVEMENTS;
struct _DBC_T_REWARDS;
struct _DBC_T_COPY_SCENE_ENEMY_DATA;

// Story dialogs by stage and moment: key column 1 x 100 + column 2, then column 3.
class StoryConfig {
public:
    typedef std::map<int, const _DBC_T_STORY_DATA_*> Dialogs;

    static StoryConfig* getSingleton();
    // False when the story table is not loaded (the index is then empty).
    bool init();
    // The dialogs of key a x 100 + b by column 3, or none.
    const Dialogs* getCfg(int a, int b) const;

private:
    std::map<int, Dialogs> m_mapStories;
};

// Achievements by id.
class AchievementsConfig {
public:
    static AchievementsConfig* getSingleton();
    bool init();

private:
    std::map<int, const _DBC_T_ACHIEVEMENTS*> m_mapAchievements;
};

// Rewards by id.
class RewardsConfig {
public:
    static RewardsConfig* getSingleton();
    bool init();
    // The reward row, or none.
    const _DBC_T_REWARDS* getCfgById(int id) const;

private:
    std::map<int, const _DBC_T_REWARDS*> m_mapRewards;
};

// The enemy rows of each stage (column 1), by row id.
class CopySceneEnemiesConfig {
public:
    typedef std::map<int, const _DBC_T_COPY_SCENE_ENEMY_DATA*> Enemies;

    static CopySceneEnemiesConfig* getSingleton();
    bool init();
    // The stage's enemy rows ordered by row id, or none.
    const Enemies* getCfg(int stageId) const;

private:
    std::map<int, Enemies> m_mapEnemies;
};

#endif
