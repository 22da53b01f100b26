#ifndef PUBLIC_BUILDINGCONFIG_H
#define PUBLIC_BUILDINGCONFIG_H

#include <map>
#include <vector>

struct _DBC_T_BASEBUILDING;
struct _DBC_T_BUILDINGLEVELCFG;

// The building tables indexed by building type: each type's base row and its level rows. A
// type's level rows are listed from level 1 upward without gaps, so a level is found by its
// position. Rows stay owned by the table registry: rebuild after the tables are reloaded.
class BuildingConfig {
public:
    static BuildingConfig* getSingleton();

    BuildingConfig() = default;
    BuildingConfig(const BuildingConfig&) = delete;
    BuildingConfig& operator=(const BuildingConfig&) = delete;
    ~BuildingConfig();

    // Rebuilds both indexes; false when a building table is not loaded (the base rows stay
    // when only the level table is missing).
    bool init();

    // Null for an unknown type.
    const _DBC_T_BASEBUILDING* getBaseCfg(int type) const;
    // 0 for an unknown type.
    int getLevelCount(int type) const;
    // Null unless 1 <= level <= getLevelCount(type).
    const _DBC_T_BUILDINGLEVELCFG* getLevelCfg(int type, int level) const;
    // The row of the level after level; null at or beyond the type's last level. The level may
    // come from the server anywhere in 32 bits: it is never raised past the last.
    const _DBC_T_BUILDINGLEVELCFG* getNextLevelCfg(int type, int level) const;

private:
    void clear();

    std::map<int, const _DBC_T_BASEBUILDING*> m_mapBaseCfg;
    std::map<int, std::vector<const _DBC_T_BUILDINGLEVELCFG*>> m_mapLevelCfg;
};

#endif
