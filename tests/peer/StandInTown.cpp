#include <algorithm>
#include <ctime>

#include "Public/Packets/PlayerPackets.h"
#include "tests/peer/DemoWorld.h"
#include "tests/peer/StandIn.h"

// The stand-in's town: a locked building opens, a building rises a level when the player can pay
// for it and its cooldown has run, a production building hands over what it made, and an
// artifact's cell rises when the player holds its material.

namespace testpeer {

namespace {

// The kinds sent in SCSendBuildInfo's m_nKind, one for each building step.
enum BuildingNotice {
    NOTICE_OPENED = 1,
    NOTICE_UPGRADED = 3,
    NOTICE_COLLECTED = 6,
};

// The state a building is put in after a collect; it is also sent as the collect notice's second
// parameter.
const int kProducing = 3;
const int kGoldMine = 1;
const int kMoonWell = 5;
// A cell at this level rises no further.
const int kTopCellLevel = 5;

// Whole seconds since the epoch; production and cooldowns are counted in these.
long long Now()
{
    return std::time(nullptr);
}

// Only gold mines and moon wells make anything to collect, so collecting from any other building
// is refused.
bool IsProducer(const Building& building)
{
    return building.m_nLogicType == kGoldMine || building.m_nLogicType == kMoonWell;
}

// The war tree has its own level count; every other building shares one.
int LevelCount(const Building& building)
{
    return building.m_nLogicType == demoworld::kWarTreeLogicType ? demoworld::kWarTreeLevels
                                                                 : demoworld::kBuildingLevels;
}

void SendNotice(PeerLink& link, const Building& building, int kind, int a = 0, int b = 0)
{
    SCSendBuildInfo notice;
    notice.m_nObjectId = building.m_nObjectId;
    notice.m_nKind = kind;
    notice.m_nParam1 = a;
    notice.m_nParam2 = b;
    link.Send(notice);
}

}  // namespace

PeerScript& StandIn::AnswerTown(PeerScript& script)
{
    return script
        .Answer<CSBuildingOperation>(
            [this](const CSBuildingOperation& ask, PeerLink& link) { OperateBuilding(ask, link); })
        .Answer<CSSuperItemOperate>([this](const CSSuperItemOperate& ask, PeerLink& link) {
            LevelUpArtifactCell(ask, link);
        });
}

void StandIn::OperateBuilding(const CSBuildingOperation& ask, PeerLink& link)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto building =
        std::find_if(m_account.buildings.begin(), m_account.buildings.end(),
                     [&ask](const Building& held) { return held.m_nObjectId == ask.m_nObjectId; });
    if (building == m_account.buildings.end()) {
        Log("game: no building " + std::to_string(ask.m_nObjectId) + " in the demo town");
        return;
    }
    switch (ask.m_nOperation) {
        case CSBuildingOperation::BO_UNLOCK:
            UnlockBuilding(*building, link);
            break;
        case CSBuildingOperation::BO_LEVEL_UP:
            LevelUpBuilding(*building, link);
            break;
        case CSBuildingOperation::BO_COLLECT:
            CollectBuilding(*building, link);
            break;
        default:
            Log("game: building operation " + std::to_string(ask.m_nOperation) +
                " is not played here");
            break;
    }
}

void StandIn::UnlockBuilding(Building& building, PeerLink& link)
{
    // A state of -1 marks a locked building; opening it starts its production count from now, with
    // nothing stored.
    if (building.m_nState != -1) {
        Log("game: building " + std::to_string(building.m_nObjectId) + " is open already");
        return;
    }
    building.m_nState = 0;
    m_productionSince[building.m_nObjectId] = Now();
    building.m_nStored = 0;
    SendNotice(link, building, NOTICE_OPENED);
}

void StandIn::LevelUpBuilding(Building& building, PeerLink& link)
{
    PersonalBaseSimpleInfo& purse = m_account.base.m_SimpleInfo;
    const int level = building.m_nLevel;
    const int gold = demoworld::UpgradeGold(level);
    const int moonlight = demoworld::UpgradeMoonlight(level);
    // Costs and cooldown are looked up by the level being left, and the cooldown runs from the
    // last rise.
    const bool cooling = Now() - building.m_nLastLevelTime < demoworld::UpgradeCooldown(level);
    if (level >= LevelCount(building) || purse.m_nGold < gold || purse.m_nMoonlight < moonlight ||
        cooling) {
        Log("game: building " + std::to_string(building.m_nObjectId) + " cannot rise now");
        return;
    }
    purse.m_nGold -= gold;
    purse.m_nMoonlight -= moonlight;
    building.m_nLevel = level + 1;
    building.m_nLastLevelTime = static_cast<int32_t>(Now());
    // Output not yet collected is dropped here: both the stored amount and the production start
    // are reset, so the new level counts from zero.
    building.m_nStored = 0;
    m_productionSince[building.m_nObjectId] = Now();
    SendPurse(link);
    SendNotice(link, building, NOTICE_UPGRADED);
}

void StandIn::CollectBuilding(Building& building, PeerLink& link)
{
    const int amount = IsProducer(building) ? StoredNow(building) : 0;
    if (amount < 1) {
        Log("game: building " + std::to_string(building.m_nObjectId) + " holds nothing");
        return;
    }
    PersonalBaseSimpleInfo& purse = m_account.base.m_SimpleInfo;
    (building.m_nLogicType == kGoldMine ? purse.m_nGold : purse.m_nMoonlight) += amount;
    building.m_nStored = 0;
    building.m_nState = kProducing;
    m_productionSince[building.m_nObjectId] = Now();
    SendPurse(link);
    SendNotice(link, building, NOTICE_COLLECTED, amount, kProducing);
}

int StandIn::StoredNow(const Building& building) const
{
    auto since = m_productionSince.find(building.m_nObjectId);
    const long long elapsed = since != m_productionSince.end() ? Now() - since->second : 0;
    // Multiplying before dividing keeps part-hours: 600 seconds at 360 an hour make 600 × 360 /
    // 3600 = 60. A building with no recorded start has made nothing.
    const long long made = elapsed * demoworld::HourlyOutput(building.m_nLevel) / 3600;
    // The result never passes the level's capacity, however long the building has waited.
    return static_cast<int>(
        std::min<long long>(demoworld::Capacity(building.m_nLevel), building.m_nStored + made));
}

void StandIn::SendPurse(PeerLink& link) const
{
    SCPersonalBaseInfoChanged changed;
    changed.m_Data = m_account.base.m_SimpleInfo;
    link.Send(changed);
}

// A cell needs its level + 1 of its material; the artifact stands at its lowest cell's level.
void StandIn::LevelUpArtifactCell(const CSSuperItemOperate& ask, PeerLink& link)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int artifact = ask.m_nItemIndex;
    const int cell = ask.m_nCellIndex;
    const int artifacts = static_cast<int>(std::size(demoworld::kDoorLevels));
    // The artifact count is the length of kDoorLevels; an artifact index outside it, or a cell
    // outside the bag, is refused before any lookup.
    if (artifact < 0 || artifact >= artifacts || cell < 0 || cell >= SuperItemBag::CELLS) {
        Log("game: no artifact cell " + std::to_string(artifact) + "/" + std::to_string(cell));
        return;
    }
    SuperItemBag& bag = m_account.base.m_aSuperItems[artifact];
    // Each cell index has its own material, counted from kFirstMaterial.
    const int material = demoworld::kFirstMaterial + cell;
    const int need = bag.m_anCellLevel[cell] + 1;
    // Indexing the map adds a zero entry for a material never held, which then fails the check
    // below.
    int& held = m_account.base.m_mapItems[material];
    if (bag.m_anCellLevel[cell] >= kTopCellLevel || held < need) {
        Log("game: artifact cell " + std::to_string(artifact) + "/" + std::to_string(cell) +
            " cannot rise now");
        return;
    }
    held -= need;
    ++bag.m_anCellLevel[cell];
    // For example, cells at 3, 2 and 5 leave the artifact at level 2.
    bag.m_nItemLevel =
        *std::min_element(bag.m_anCellLevel, bag.m_anCellLevel + SuperItemBag::CELLS);
    SCTreasureInfoChanged used;
    // Sent with kind 1 and the amount taken from the material.
    used.m_nKind = 1;
    used.m_mapItems[material] = need;
    link.Send(used);
    SCSuperItemInfoChanged changed;
    // Levels never pass kTopCellLevel, so the byte fields hold them.
    changed.m_ucItemIndex = static_cast<uint8_t>(artifact);
    changed.m_ucCellIndex = static_cast<uint8_t>(cell);
    changed.m_ucItemLevel = static_cast<uint8_t>(bag.m_nItemLevel);
    changed.m_ucCellLevel = static_cast<uint8_t>(bag.m_anCellLevel[cell]);
    link.Send(changed);
}

}  // namespace testpeer
