#ifndef CLASSES_DATA_BUILDINGOBJMANAGER_H
#define CLASSES_DATA_BUILDINGOBJMANAGER_H

#include <map>

#include "Classes/data/BuildingObj.h"

// The town's building objects by object id, owned here. The home state rebuilds them from the
// building records and ticks them every frame; whole seconds are counted from the frame times,
// at most one per frame.
class BuildingObjManager {
public:
    BuildingObjManager();
    ~BuildingObjManager();
    BuildingObjManager(const BuildingObjManager&) = delete;
    BuildingObjManager& operator=(const BuildingObjManager&) = delete;

    void Instance() { m_fSecondTimer = 0; }
    void update(float dt);

    // None when an object with the id exists already, or without a record.
    BuildingObj* createBuildingObj(int id, Building* building);
    BuildingObj* getBuildingObjById(int id) const;
    const std::map<int, BuildingObj*>& getAllBuildings() const { return m_buildingObjs; }
    void removeAll();
    void Exit() { removeAll(); }

    // Levels of the first building of a logic type, in id order; 0 when there is none.
    int GetTownHallLevel() const { return GetBuildingLevel(BUILDING_LOGIC_TOWN_HALL); }
    int GetBuildingLevel(BUILDING_LOGIC_TYPE type) const;
    // Whether the first building of the logic type is open; false when there is none.
    bool isUnlocked(BUILDING_LOGIC_TYPE type) const;
    bool isRedpointNeedNow() const;

    // The first building of the logic type, in id order; none when there is none.
    const BuildingObj* FirstOfLogicType(BUILDING_LOGIC_TYPE type) const;

    // The building the town screen last opened a screen for; -1 before any.
    void setSelectedBuildingId(int id) { m_nSelectedBuildingId = id; }
    int getSelectedBuildingId() const { return m_nSelectedBuildingId; }

private:
    std::map<int, BuildingObj*> m_buildingObjs;
    float m_fSecondTimer;
    int m_nSelectedBuildingId = -1;
};

#endif
