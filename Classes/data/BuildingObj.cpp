/*
 * Pairs one town building's server record with the config rows for its type and level, and runs
 * its production clock on the client. UpdateCfgFromTable must run after the record's type or level
 * changes, so that cost, requirement and production reads use matching rows. update adds frame
 * time scaled by the speed bonus and, per whole scaled second, ticks the countdown and recomputes
 * the store from it. StartProduction gives an idle producer a countdown from its capacity and
 * hourly output.
 */
#include "Classes/data/BuildingObj.h"

#include <algorithm>

#include "Classes/Game/Game.h"
#include "Classes/data/BuildingObjManager.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Public/BuildingConfig.h"
#include "Public/Packets/TownPackets.h"
#include "Public/PublicFunc.h"

namespace {

const float kSecondsPerHour = 3600.0f;

int PlayerLevel()
{
    DataCenter* center = Game::sharedGame()->GetDataCenter();
    return center != nullptr ? center->getPlayerData()->m_playerInfo.m_nLevel : 0;
}

PersonalBaseData* Base()
{
    DataCenter* center = Game::sharedGame()->GetDataCenter();
    return center != nullptr ? center->getPersonalBaseData() : nullptr;
}

int TownHallLevel()
{
    BuildingObjManager* buildings = Game::sharedGame()->GetBuildingObjManager();
    return buildings != nullptr ? buildings->GetTownHallLevel() : 0;
}

}  // namespace

BuildingObj::BuildingObj(int id)
    : m_nId(id),
      m_fSecondAccumulator(0),
      m_pBuilding(nullptr),
      m_pBaseCfg(nullptr),
      m_pLevelCfg(nullptr),
      m_pNextLevelCfg(nullptr)
{
}

void BuildingObj::UpdateCfgFromTable()
{
    // Without a record, the config pointers keep their previous rows.
    if (m_pBuilding == nullptr) {
        return;
    }
    const BuildingConfig* config = BuildingConfig::getSingleton();
    const int type = m_pBuilding->m_nType;
    const int level = m_pBuilding->m_nLevel;
    m_pBaseCfg = config->getBaseCfg(type);
    m_pLevelCfg = config->getLevelCfg(type, level);
    m_pNextLevelCfg = config->getNextLevelCfg(type, level);
    if (m_pLevelCfg == nullptr) {
        return;
    }
    const _DBC_T_BUILDINGLEVELCFG& row = *m_pLevelCfg;
    // The level row's six production columns are copied into the record on each reconfiguration.
    const int production[Building::PRODUCTION_VALUES] = {row.col13, row.col14, row.col15,
                                                         row.col16, row.col17, row.col18};
    std::copy(production, production + Building::PRODUCTION_VALUES, m_pBuilding->m_anProduction);
}

int BuildingObj::getLogicType() const
{
    return m_pBuilding != nullptr ? m_pBuilding->m_nLogicType : -1;
}

bool BuildingObj::IsProducer() const
{
    const int type = getLogicType();
    return type == BUILDING_LOGIC_GOLD_MINE || type == BUILDING_LOGIC_PRODUCER ||
           type == BUILDING_LOGIC_MOON_WELL;
}

// A building with no output per hour would take forever to fill: it is left idle rather than
// given a countdown no integer holds.
void BuildingObj::StartProduction()
{
    // A store of 1000 at 200 per hour gives 1000 / 200 * 3600 = 18000 seconds, and the store
    // restarts at 0.
    const int capacity = m_pLevelCfg->col13;
    const int perHour = m_pLevelCfg->col14;
    if (perHour <= 0) {
        return;
    }
    m_pBuilding->m_nState = STATE_PRODUCING;
    m_pBuilding->m_nCountdown =
        ClampToInt(static_cast<float>(capacity) / static_cast<float>(perHour) * kSecondsPerHour);
    m_pBuilding->m_nStored = 0;
}

void BuildingObj::CountScaledSecond()
{
    Building& record = *m_pBuilding;
    if (record.m_nCountdown < 1 || record.m_nState != STATE_PRODUCING) {
        return;
    }
    // Countdown buildings only count down; nothing is stored.
    if (record.m_nLogicType == BUILDING_LOGIC_COUNTDOWN) {
        record.m_nCountdown = record.m_nCountdown < 2 ? 0 : record.m_nCountdown - 1;
        return;
    }
    --record.m_nCountdown;
    if (m_pLevelCfg == nullptr) {
        return;
    }
    // Capacity less what the remaining time would still produce.
    const float capacity = static_cast<float>(static_cast<int>(m_pLevelCfg->col13));
    const float perHour = static_cast<float>(static_cast<int>(m_pLevelCfg->col14));
    // The countdown is the server's: a long one leaves a shortfall no int holds.
    record.m_nStored = ClampToInt(static_cast<double>(
        capacity + static_cast<float>(record.m_nCountdown) * perHour / -kSecondsPerHour));
}

void BuildingObj::update(float dt)
{
    if (m_pBuilding == nullptr) {
        return;
    }
    // An idle producer with a level row starts a new cycle on its next update.
    if (IsProducer() && m_pBuilding->m_nState == STATE_IDLE && m_pLevelCfg != nullptr) {
        StartProduction();
    }
    // A bonus of 50 makes each real second count as 1.5. At most one scaled second is counted per
    // call, and any excess stays in the accumulator for later calls.
    m_fSecondAccumulator += dt * (static_cast<float>(m_pBuilding->m_nSpeedBonus) / 100.0f + 1.0f);
    if (m_fSecondAccumulator >= 1.0f) {
        m_fSecondAccumulator -= 1.0f;
        CountScaledSecond();
    }
}

void BuildingObj::updatePerSecond()
{
    // Stops at 0.
    if (m_pBuilding != nullptr && m_pBuilding->m_nSecondCountdown > 0) {
        --m_pBuilding->m_nSecondCountdown;
    }
}

int BuildingObj::getGoldCostForUpgrade() const
{
    return m_pLevelCfg != nullptr ? static_cast<int>(m_pLevelCfg->col8) : 0;
}

int BuildingObj::getEnergyCostForUpgrade() const
{
    return m_pLevelCfg != nullptr ? static_cast<int>(m_pLevelCfg->col9) : 0;
}

int BuildingObj::getLevelRequirementForUpgrade() const
{
    if (m_pNextLevelCfg == nullptr) {
        // -1 when there is no next level.
        return -1;
    }
    // updateLvupRequirementUI compares this against the player's level for the city hall and
    // against the city hall's level for other buildings.
    return getLogicType() == BUILDING_LOGIC_TOWN_HALL ? m_pNextLevelCfg->col6
                                                      : m_pNextLevelCfg->col5;
}

bool BuildingObj::canLevelupNow() const
{
    PersonalBaseData* base = Base();
    if (m_pBuilding == nullptr || m_pLevelCfg == nullptr || m_pNextLevelCfg == nullptr ||
        base == nullptr) {
        return false;
    }
    const PersonalBaseSimpleInfo& purse = base->getPersonalBaseData()->m_SimpleInfo;
    // Costs come from the current level row and requirements from the next row. Both requirements
    // are checked for every building: player level against col6 and city-hall level against col5.
    if (purse.m_nGold < m_pLevelCfg->col8 || purse.m_nMoonlight < m_pLevelCfg->col9) {
        return false;
    }
    if (PlayerLevel() < m_pNextLevelCfg->col6 || TownHallLevel() < m_pNextLevelCfg->col5) {
        return false;
    }
    // Summed in long long so a large cooldown plus the last level-up time cannot overflow int;
    // ready once server time has reached the end.
    const long long cooldownEnd =
        static_cast<long long>(m_pLevelCfg->col7) + m_pBuilding->m_nLastLevelTime;
    return cooldownEnd - Game::sharedGame()->GetServerTimeNow() <= 0;
}

bool BuildingObj::IsRedPointNeedNow() const
{
    if (canLevelupNow()) {
        return true;
    }
    // Apart from the level-up check above, a locked building never shows a red point.
    if (m_pBuilding == nullptr || m_pBuilding->m_nState == STATE_LOCKED) {
        return false;
    }
    switch (getLogicType()) {
        case BUILDING_LOGIC_GOLD_MINE:
        case BUILDING_LOGIC_MOON_WELL:
            return m_pBuilding->m_nState == STATE_FULL;
        case BUILDING_LOGIC_WAR_TREE: {
            PersonalBaseData* base = Base();
            return base != nullptr && base->hasWorldTreasureCanUnlockOrLvup() != 0;
        }
        default:
            return false;
    }
}

void BuildingObj::popupCroppedNumber(int amount)
{
    // Raises the produced event with this building's id and the amount, for listeners to show.
    Game::sharedGame()->TransformEvent(EVENT_BUILDING_PRODUCED, m_nId, amount, 0);
}
