/*
 * Keeps the town's building objects in an id-keyed map that it owns, creating each one from a
 * record and deleting them all on removal or destruction. Each frame's update passes the raw frame
 * time to every object and, when the summed time crosses a second, also calls each object's
 * per-second tick. The queries by logic type walk the map in ascending id order and stop at the
 * first match, so level and unlock answers describe the lowest-id building of that type.
 */
#include "Classes/data/BuildingObjManager.h"

#include "Public/Packets/TownPackets.h"

BuildingObjManager::BuildingObjManager() : m_fSecondTimer(0) {}

BuildingObjManager::~BuildingObjManager()
{
    removeAll();
}

void BuildingObjManager::update(float dt)
{
    // Only one second is taken off per frame. For example, 0.7 plus a 0.5 frame gives 1.2, so one
    // tick fires and 0.2 is kept. A 2.5 s frame fires once and leaves 1.5, so the next frame fires
    // again.
    float timer = m_fSecondTimer + dt;
    const bool secondPassed = timer >= 1.0f;
    if (secondPassed) {
        timer -= 1.0f;
    }
    m_fSecondTimer = timer;
    for (const auto& entry : m_buildingObjs) {
        entry.second->update(dt);
        if (secondPassed) {
            entry.second->updatePerSecond();
        }
    }
}

BuildingObj* BuildingObjManager::createBuildingObj(int id, Building* building)
{
    // A duplicate id gives null and leaves the stored object in place, so pointers handed out
    // earlier keep pointing at it.
    if (building == nullptr || m_buildingObjs.count(id) != 0) {
        return nullptr;
    }
    auto* object = new BuildingObj(id);
    object->SetBuildingData(building);
    // The tables are read before the object joins the map, so its first tick already sees the
    // level's values.
    object->UpdateCfgFromTable();
    m_buildingObjs[id] = object;
    return object;
}

BuildingObj* BuildingObjManager::getBuildingObjById(int id) const
{
    const auto found = m_buildingObjs.find(id);
    return found != m_buildingObjs.end() ? found->second : nullptr;
}

void BuildingObjManager::removeAll()
{
    for (const auto& entry : m_buildingObjs) {
        // The map owns its objects, so each one is deleted before the entries are dropped.
        delete entry.second;
    }
    m_buildingObjs.clear();
}

const BuildingObj* BuildingObjManager::FirstOfLogicType(BUILDING_LOGIC_TYPE type) const
{
    for (const auto& entry : m_buildingObjs) {
        if (entry.second->getLogicType() == type) {
            return entry.second;
        }
    }
    return nullptr;
}

int BuildingObjManager::GetBuildingLevel(BUILDING_LOGIC_TYPE type) const
{
    const BuildingObj* building = FirstOfLogicType(type);
    return building != nullptr ? building->getBuildingData()->m_nLevel : 0;
}

bool BuildingObjManager::isUnlocked(BUILDING_LOGIC_TYPE type) const
{
    const BuildingObj* building = FirstOfLogicType(type);
    return building != nullptr &&
           building->getBuildingData()->m_nState != BuildingObj::STATE_LOCKED;
}

bool BuildingObjManager::isRedpointNeedNow() const
{
    for (const auto& entry : m_buildingObjs) {
        if (entry.second->IsRedPointNeedNow()) {
            return true;
        }
    }
    return false;
}
