#ifndef CLASSES_DATA_BUILDINGOBJ_H
#define CLASSES_DATA_BUILDINGOBJ_H

struct Building;
struct _DBC_T_BASEBUILDING;
struct _DBC_T_BUILDINGLEVELCFG;

// The logic types of the town's buildings (the record's logic type).
enum BUILDING_LOGIC_TYPE {
    BUILDING_LOGIC_TOWN_HALL = 0,
    BUILDING_LOGIC_GOLD_MINE = 1,
    BUILDING_LOGIC_PRODUCER = 4,
    BUILDING_LOGIC_MOON_WELL = 5,
    BUILDING_LOGIC_COUNTDOWN = 7,
    BUILDING_LOGIC_WAR_TREE = 9,
};

// One building of the town, alive between server messages: it binds the building's record (kept
// by PersonalBaseData, never owned here) to its rows of the building tables, runs the production
// and cooldown timers and answers what an upgrade costs, needs and whether it is possible now.
class BuildingObj {
public:
    // The record's states.
    static constexpr int STATE_LOCKED = -1;
    static constexpr int STATE_IDLE = 0;
    static constexpr int STATE_PRODUCING = 3;
    static constexpr int STATE_FULL = 4;

    explicit BuildingObj(int id);
    BuildingObj(const BuildingObj&) = delete;
    BuildingObj& operator=(const BuildingObj&) = delete;

    int getId() const { return m_nId; }
    void SetBuildingData(Building* building) { m_pBuilding = building; }
    Building* getBuildingData() const { return m_pBuilding; }
    // Reads the rows of the record's type and level, and copies the level's production values
    // into the record.
    void UpdateCfgFromTable();
    // After the record's level was raised.
    void OnUpgraded() { UpdateCfgFromTable(); }

    int getLogicType() const;
    const _DBC_T_BASEBUILDING* getBaseCfg() const { return m_pBaseCfg; }
    const _DBC_T_BUILDINGLEVELCFG* getLevelCfg() const { return m_pLevelCfg; }
    const _DBC_T_BUILDINGLEVELCFG* getNextLevelCfg() const { return m_pNextLevelCfg; }

    // Frame time, scaled by the speed bonus; at most one counted second per call.
    void update(float dt);
    // Once per real second.
    void updatePerSecond();

    // 0 without the level's row.
    int getGoldCostForUpgrade() const;
    int getEnergyCostForUpgrade() const;
    // The player level the town hall needs, or the town-hall level any other building needs, to
    // reach the next level; -1 at the top level.
    int getLevelRequirementForUpgrade() const;
    bool canLevelupNow() const;
    bool IsRedPointNeedNow() const;
    // Tells the town screen what a collection brought in.
    void popupCroppedNumber(int amount);

private:
    bool IsProducer() const;
    void StartProduction();
    void CountScaledSecond();

    int m_nId;
    float m_fSecondAccumulator;
    Building* m_pBuilding;
    const _DBC_T_BASEBUILDING* m_pBaseCfg;
    const _DBC_T_BUILDINGLEVELCFG* m_pLevelCfg;
    const _DBC_T_BUILDINGLEVELCFG* m_pNextLevelCfg;
};

#endif
