// Sections, in order; each starts at a "// ---- " line:
//   Table columns and helpers
//   The record
//   Buildings
//   Stage logs
//   New-hero marks
//   Heroes, teams and items
//   Red points: skills, hero parts, evolution, awakening
//   Red points: war-tree doors and super items
//   Red points: destiny chains

#include "Classes/data/PersonalBaseData.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "Classes/Game/Game.h"
#include "Classes/data/HeldCounts.h"
#include "Classes/table/TableDefine.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "base/DateTime.h"
#include "base/Utility.h"
#include "engine/support/user_default/CCUserDefault.h"

// ---- Table columns and helpers

namespace {

// Stage table (9).
const int kStageGroup = 1;
// Column positions in a stage row, read through Cell. A group value at or above
// kActivityStageGroups marks the stage rows that OnCopyScenePassed treats specially.
const int kStageAlwaysOpen = 20;
const int kStageOpenRule = 21;
const int kActivityStageGroups = 900;

// Hero table (6).
const int kHeroStarRank = 11;
const int kHeroMaxLevel = 18;
const int kHeroAwakeable = 32;
const int kHeroAwakeMaterial = 33;
const int kHeroFirstEvoTarget = 83;
const int kHeroFirstEvoNeed = 88;
const int kHeroEvoNeeds = 5;
const int kHeroAwakeGroup = 101;

// Skill rows.
const int kSkillUpgradeLevel = 4;
const int kSkillUpgradesInto = 6;
const int kSkillMaterials[2][2] = {{8, 9}, {10, 11}};

// Hero-part table (10).
const int kPartNeed = 5;
const int kPartPointsCap = 6;

// Super-item bag (20) and level (21) tables.
const int kBagTreeLevel = 1;
const int kLevelItem = 1;
const int kLevelFirstNeed = 2;
const int kLevelElement = 7;

// Evolution targets sit in kEvoPaths consecutive columns starting at kHeroFirstEvoTarget. kNoneId
// marks an empty target or need column.
const int kEvoPaths = 4;
const int kTreeLogicType = 9;
const int kNoneId = -1;

// Stored under a key made per server through keyStrWithSrvId, so each server keeps its own marks.
const char* const kNewHeroesKey = "newheroes";

// The column is not checked here. Callers that derive a column from server data, such as the awake
// level or the super-item level, bound it first.
int Cell(const FIELD* row, int column)
{
    return row[column].iValue;
}

// Matches on tag and serial only.
bool SameHero(const HeroGuid& a, const HeroGuid& b)
{
    return a.m_ucTag == b.m_ucTag && a.m_nSerial == b.m_nSerial;
}

// For example, index 5 with count 5 logs "outside 0 to 4" and returns false.
bool ValidIndex(int index, int count, const char* what)
{
    if (index >= 0 && index < count) {
        return true;
    }
    SDK_Log("PersonalBaseData: %s %d outside 0 to %d, ignored", what, index, count - 1);
    return false;
}

}  // namespace

// ---- The record

PersonalBaseData::PersonalBaseData()
    : m_nHomeReturnCode(HOME_RETURN_NOTHING),
      m_nLastBuildingId(-1),
      m_bBaseInfoReceived(false),
      m_pGuide(nullptr)
{
    // Resets the building list, the record, the received flag and the babel slot. m_newHeroes and
    // m_newActiveScenes are left alone.
    CleanUp();
}

PersonalBaseData::~PersonalBaseData() = default;

void PersonalBaseData::setPersonalBaseData(const PersonalBaseInfo& info)
{
    m_baseInfo = info;
    m_bBaseInfoReceived = true;
    // Each setter announces with its own code: 0 for the full record, 1 for the simple info, 3 for
    // a building state, 4 for a building level, 7 for hero parts, 8 for fane results, 9 for super
    // items, 10 for a battle log, 11 for the timer shop and 12 for the team.
    DataUpdate(0);
}

void PersonalBaseData::updatePersonalBaseSimpleInfo(const PersonalBaseSimpleInfo& info)
{
    m_baseInfo.m_SimpleInfo = info;
    DataUpdate(1);
}

void PersonalBaseData::CleanUp()
{
    m_buildings.clear();
    m_baseInfo.clear();
    m_bBaseInfoReceived = false;
    m_nBabelSlotToSet = -1;
}

void PersonalBaseData::setFaneOperateRet(int type, float value, const std::deque<int>& list)
{
    m_baseInfo.m_nFaneType = type;
    m_baseInfo.m_fFaneValue = value;
    // Replaces the stored results with the deque's elements, in order.
    m_baseInfo.m_dqFaneResults.assign(list.begin(), list.end());
    DataUpdate(8);
}

void PersonalBaseData::setFightLogData(const std::list<FightLogDefine>& logs)
{
    // Stored without an announcement, as are the lottery result and the friend-request read time.
    m_fightLogs = logs;
}

void PersonalBaseData::setLotteryResult(const std::list<DROP_ITEM_DEFINE>& items)
{
    m_lotteryResult = items;
}

void PersonalBaseData::setTimerShopItemData(const TimerShopItemData& data)
{
    m_timerShopData = data;
    DataUpdate(11);
}

void PersonalBaseData::setLatestReadFriendRequestMsgTime(long long time)
{
    m_baseInfo.m_llLastFriendRequestRead = time;
}

void PersonalBaseData::addHeroparts(const std::map<int, int>& parts)
{
    // Adding and taking both announce code 7.
    AddHeldCounts(m_baseInfo.m_mapHeroParts, parts);
    DataUpdate(7);
}

void PersonalBaseData::delHeroparts(const std::map<int, int>& parts)
{
    TakeHeldCounts(m_baseInfo.m_mapHeroParts, parts);
    DataUpdate(7);
}

// ---- Buildings

int PersonalBaseData::addBuilding(const Building* building)
{
    // A null record is logged and gives -1. No copy is stored.
    if (building == nullptr) {
        SDK_Log("PersonalBaseData: no building record to add");
        return -1;
    }
    // The record owns the copy through a unique_ptr. m_buildings holds the raw pointer, which
    // stays valid as the vector grows because the building itself never moves.
    m_buildingRecords.push_back(std::make_unique<Building>(*building));
    m_buildings.push_back(m_buildingRecords.back().get());
    // A second building with an id already present is added again. Lookups by id return the first
    // match.
    m_nLastBuildingId = building->m_nObjectId;
    return m_nLastBuildingId;
}

Building* PersonalBaseData::getBuildingDataByIndex(int index)
{
    // Any index outside 0 to count - 1 gives null.
    return index >= 0 && index < getBuildingCount() ? m_buildings[index] : nullptr;
}

Building* PersonalBaseData::getBuildingDataByObjID(int id)
{
    for (Building* building : m_buildings) {
        if (building->m_nObjectId == id) {
            return building;
        }
    }
    return nullptr;
}

void PersonalBaseData::setBuildingState(int id, int state)
{
    Building* building = getBuildingDataByObjID(id);
    if (building == nullptr) {
        return;
    }
    // The id is recorded even when the state is unchanged. Only a real change is announced.
    m_nLastBuildingId = id;
    if (building->m_nState == state) {
        return;
    }
    building->m_nState = state;
    DataUpdate(3);
}

void PersonalBaseData::changeBuildingLevel(int level, int id)
{
    Building* building = getBuildingDataByObjID(id);
    if (building == nullptr) {
        return;
    }
    // Announced even when the level is the same.
    building->m_nLevel = level;
    DataUpdate(4);
}

// ---- Stage logs

const Battle_Log* PersonalBaseData::StageLog(int stage) const
{
    // The pointer refers into the log map. It stays valid until the record is cleared or replaced.
    const auto found = m_baseInfo.m_mapStageLogs.find(stage);
    return found != m_baseInfo.m_mapStageLogs.end() ? &found->second : nullptr;
}

int PersonalBaseData::getCopysceneTodayEnterNum(int stage) const
{
    const Battle_Log* log = StageLog(stage);
    if (log == nullptr) {
        return 0;
    }
    const DateTime now(Game::sharedGame()->GetServerTimeNow(), 0);
    const DateTime last(log->m_nLastTime, 0);
    // Compares calendar dates. For example, a log last written on an earlier day gives 0, whatever
    // m_ucEntriesToday holds.
    const bool today = now.GetYear() == last.GetYear() && now.GetMonth() == last.GetMonth() &&
                       now.GetDay() == last.GetDay();
    return today ? log->m_ucEntriesToday : 0;
}

bool PersonalBaseData::IsCopysceneNew(int stage) const
{
    return StageLog(stage) == nullptr;
}

bool PersonalBaseData::IsActivityNew(int activity) const
{
    for (const auto& log : m_baseInfo.m_mapStageLogs) {
        // A stage's activity is its id divided by 100, so stage 1203 belongs to activity 12.
        if (log.first / 100 == activity) {
            return false;
        }
    }
    return true;
}

int PersonalBaseData::getCopysceneStar(int stage) const
{
    const Battle_Log* log = StageLog(stage);
    return log != nullptr ? log->m_ucStars : 0;
}

void PersonalBaseData::addBattleLog(int stage, const Battle_Log& log)
{
    // Overwrites any earlier log for the stage.
    m_baseInfo.m_mapStageLogs[stage] = log;
    DataUpdate(10);
}

bool PersonalBaseData::IsActivitySceneActived(int stage) const
{
    const FIELD* row = GetCopySceneItemCfg(stage);
    if (row == nullptr) {
        return false;
    }
    // A positive always-open cell opens the stage on its own. Otherwise the stage before it must
    // have a log marked passed.
    if (Cell(row, kStageAlwaysOpen) > 0) {
        return true;
    }
    const Battle_Log* previous = StageLog(stage - 1);
    return previous != nullptr && previous->m_ucPassed == 1;
}

void PersonalBaseData::OnCopyScenePassed(int stage, bool flag)
{
    const FIELD* row = GetCopySceneItemCfg(stage);
    // The stage is the server's: one at the top of the range has no stage after it.
    const std::optional<int> after = IntAfter(stage);
    const FIELD* next = after ? GetCopySceneItemCfg(*after) : nullptr;
    // Marks the next stage only when the current stage's group is an activity group and the next
    // stage is not always open.
    if (row != nullptr && next != nullptr && Cell(row, kStageGroup) >= kActivityStageGroups &&
        Cell(next, kStageAlwaysOpen) == 0) {
        const int rule = Cell(next, kStageOpenRule);
        const Battle_Log* log = StageLog(stage);
        const bool passedBefore = log != nullptr && log->m_ucPassed == 1;
        // Rule 1 marks on any pass and rule 2 only when the flag is false. Either rule marks
        // nothing if the stored log already shows this stage passed.
        if ((rule == 1 || (rule == 2 && !flag)) && !passedBefore) {
            setNewActiveScene(*after);
        }
    }
    if (m_pGuide == nullptr) {
        return;
    }
    // Only the first guide step that is in progress is marked done.
    if (m_pGuide->isGuidingEnterBattle()) {
        m_pGuide->SetEnterBattleGuided();
    } else if (m_pGuide->isGuidingEnterBattle_2()) {
        m_pGuide->SetEnterBattle_2_Guided();
    } else if (m_pGuide->isGuidingEnterBattle_3()) {
        m_pGuide->SetEnterBattle_3_Guided();
    }
}

void PersonalBaseData::setNewActiveScene(int stage)
{
    // Duplicates are kept. GetNewActiveScene reports only the last one added.
    m_newActiveScenes.push_back(stage);
}

void PersonalBaseData::CleanupNewActiveScene()
{
    m_newActiveScenes.clear();
}

int PersonalBaseData::GetNewActiveScene() const
{
    return m_newActiveScenes.empty() ? -1 : m_newActiveScenes.back();
}

// ---- New-hero marks

void PersonalBaseData::AddNewHero(const HeroGuid& guid)
{
    // Each change rewrites and flushes the whole set.
    m_newHeroes.insert(guid);
    SaveNewHeroesToStorage();
}

void PersonalBaseData::RemoveNewHero(const HeroGuid& guid)
{
    m_newHeroes.erase(guid);
    SaveNewHeroesToStorage();
}

void PersonalBaseData::SaveNewHeroesToStorage()
{
    std::string text;
    for (const HeroGuid& guid : m_newHeroes) {
        if (!text.empty()) {
            text += ";";
        }
        // The tag is written as a number. For example, tag 3 with serial 1205 gives "3,1205", and
        // entries are joined by ";".
        text += std::to_string(static_cast<unsigned>(guid.m_ucTag)) + "," +
                std::to_string(guid.m_nSerial);
    }
    engine::CCUserDefault* settings = engine::CCUserDefault::sharedUserDefault();
    settings->setStringForKey(Game::sharedGame()->keyStrWithSrvId(kNewHeroesKey).c_str(), text);
    settings->flush();
}

void PersonalBaseData::LoadNewHeroesFromStorage()
{
    // Cleared first, so marks from another server's key never linger.
    m_newHeroes.clear();
    const std::string text = engine::CCUserDefault::sharedUserDefault()->getStringForKey(
        Game::sharedGame()->keyStrWithSrvId(kNewHeroesKey).c_str());
    std::vector<std::string> items;
    StringToSubStrings(text, ";", items);
    for (const std::string& item : items) {
        // Empty pieces, such as those from an empty stored string, are skipped.
        if (item.empty()) {
            continue;
        }
        std::vector<std::string> parts;
        StringToSubStrings(item, ",", parts);
        if (parts.empty()) {
            continue;
        }
        // The first field is the tag, truncated to 8 bits, and the last field is the serial. A
        // piece with a single number uses it for both. Text that is not a number reads as 0.
        m_newHeroes.insert(HeroGuid(static_cast<uint8_t>(std::atoi(parts.front().c_str())),
                                    std::atoi(parts.back().c_str())));
    }
}

void PersonalBaseData::LoadLocalStorageForServer()
{
    LoadNewHeroesFromStorage();
    // The new-hero marks are loaded first, then Game's InitUnlockLv runs.
    Game::sharedGame()->InitUnlockLv();
}

// ---- Heroes, teams and items

int PersonalBaseData::ItemCount(int itemId) const
{
    const auto found = m_baseInfo.m_mapItems.find(itemId);
    return found != m_baseInfo.m_mapItems.end() ? found->second : 0;
}

void PersonalBaseData::setHeroTeam(std::map<int, HeroGuid>& slots)
{
    m_baseInfo.m_mapTeamSlots.clear();
    // Replaces all slots with a copy of the given map. The argument itself is not changed.
    m_baseInfo.m_mapTeamSlots.insert(slots.begin(), slots.end());
    DataUpdate(12);
}

void PersonalBaseData::setActiveHeroTeam(int team)
{
    // Not checked here. setAsTeamLeader validates the index before using it.
    m_baseInfo.m_nActiveTeam = team;
}

void PersonalBaseData::setAsTeamLeader(int slotKey)
{
    // An active team outside the team range is logged, and the leader is left unchanged.
    if (ValidIndex(m_baseInfo.m_nActiveTeam, PersonalBaseInfo::TEAMS, "active team")) {
        m_baseInfo.m_anTeamLeaders[m_baseInfo.m_nActiveTeam] = slotKey;
    }
}

void PersonalBaseData::setHeroDestinyChain(std::map<int, HeroGuid>& cells)
{
    m_baseInfo.m_mapDestinySlots.clear();
    // Replaced without an announcement.
    m_baseInfo.m_mapDestinySlots.insert(cells.begin(), cells.end());
}

void PersonalBaseData::onDestinyCellUnlocked(int cell)
{
    if (ValidIndex(cell, PersonalBaseInfo::DESTINY_CELLS, "destiny cell")) {
        // A 1 here marks the cell unlocked for every team. The destiny red-point check reads it.
        m_baseInfo.m_aucDestinyCells[cell] = 1;
    }
}

void PersonalBaseData::updateSuperItemBagLevel(int bag, int cell, int bagLevel, int cellLevel)
{
    if (!ValidIndex(bag, PersonalBaseInfo::SUPER_ITEMS, "super-item bag") ||
        !ValidIndex(cell, SuperItemBag::CELLS, "super-item cell")) {
        return;
    }
    m_baseInfo.m_aSuperItems[bag].m_nItemLevel = bagLevel;
    m_baseInfo.m_aSuperItems[bag].m_anCellLevel[cell] = cellLevel;
    DataUpdate(9);
}

bool PersonalBaseData::getHeroDataByGuid(const HeroGuid& guid, HeroDynamicData& out) const
{
    const auto found = m_baseInfo.m_mapHeroes.find(guid);
    if (found == m_baseInfo.m_mapHeroes.end()) {
        return false;
    }
    // Copies the hero into out. On false, out is left untouched.
    out = found->second;
    return true;
}

void PersonalBaseData::getHeroTeam(std::map<int, HeroDynamicData>& out) const
{
    // out is not cleared first. A slot whose guid matches no held hero is skipped.
    for (const auto& slot : m_baseInfo.m_mapTeamSlots) {
        const auto hero = m_baseInfo.m_mapHeroes.find(slot.second);
        if (hero != m_baseInfo.m_mapHeroes.end()) {
            out[slot.first] = hero->second;
        }
    }
}

void PersonalBaseData::getNowHeroTeam(std::map<int, HeroDynamicData>& out) const
{
    const std::vector<HeroDynamicData> team = m_baseInfo.getCurHeroTeamData();
    for (size_t place = 0; place < team.size(); ++place) {
        out[static_cast<int>(place)] = team[place];
    }
}

bool PersonalBaseData::isHeroInTeam(const HeroGuid& guid) const
{
    // Searches the slots of every team, not just the active one.
    for (const auto& slot : m_baseInfo.m_mapTeamSlots) {
        if (SameHero(slot.second, guid)) {
            return true;
        }
    }
    return false;
}

void PersonalBaseData::getHeroDestinyChain(std::map<int, HeroDynamicData>& out) const
{
    for (const auto& cell : m_baseInfo.m_mapDestinySlots) {
        const auto hero = m_baseInfo.m_mapHeroes.find(cell.second);
        if (hero != m_baseInfo.m_mapHeroes.end()) {
            out[cell.first] = hero->second;
        }
    }
}

std::set<HeroGuid> PersonalBaseData::getDestinyChainGuids() const
{
    std::map<int, HeroDynamicData> chains;
    getHeroDestinyChain(chains);
    std::set<HeroGuid> guids;
    for (const auto& cell : chains) {
        guids.insert(cell.second.m_Guid);
    }
    return guids;
}

int PersonalBaseData::getTeamTotalBattleScore(int team) const
{
    std::map<int, HeroDynamicData> heroes;
    getHeroTeam(heroes);
    int score = 0;
    for (const auto& hero : heroes) {
        // A slot key is team * TEAM_POSITIONS + position, so dividing by TEAM_POSITIONS gives the
        // team. The sum is clamped to int.
        if (hero.first / PersonalBaseInfo::TEAM_POSITIONS == team) {
            score = ClampToInt(static_cast<long long>(score) + gGetHeroBattleScore(hero.second));
        }
    }
    // A team with no score gets no super-skill bonus and stays 0.
    if (score == 0) {
        return 0;
    }
    return gAddSuperSkillBonus(score, getSuperSkills());
}

std::map<int, int> PersonalBaseData::getSuperSkills() const
{
    std::map<int, int> skills = gGetSuperSkills(&m_baseInfo);
    // The first battle is fought with the first super skill, whatever the bags hold.
    if (m_pGuide != nullptr && m_pGuide->isBattleGuiding()) {
        skills[1] = 1;
    }
    return skills;
}

// ---- Red points: skills, hero parts, evolution, awakening

int PersonalBaseData::canSkillUpgrade(const HeroDynamicData& hero, int slot) const
{
    const FIELD* row = gGetSkillBaseCfg(hero, slot);
    if (row == nullptr) {
        return 0;
    }
    // No upgrade while the skill is below the level in the upgrade column, or while the row names
    // nothing to upgrade into.
    if (hero.m_aucSkillLevel[slot] < Cell(row, kSkillUpgradeLevel) ||
        Cell(row, kSkillUpgradesInto) < 1) {
        return 0;
    }
    // Each pair gives an item column and a count column. An item id below 1 means the pair needs
    // nothing.
    for (const auto& material : kSkillMaterials) {
        const int item = Cell(row, material[0]);
        if (item >= 1 && ItemCount(item) < Cell(row, material[1])) {
            return 0;
        }
    }
    return 1;
}

int PersonalBaseData::hasCanUpgradeSkill(const HeroDynamicData& hero) const
{
    for (int slot = 0; slot < HeroDynamicData::SKILL_SLOTS; ++slot) {
        if (hero.m_anSkillId[slot] > 0 && canSkillUpgrade(hero, slot) != 0) {
            return 1;
        }
    }
    return 0;
}

int PersonalBaseData::hasCanUpgradeSkillHero() const
{
    for (const auto& hero : m_baseInfo.m_mapHeroes) {
        if (hasCanUpgradeSkill(hero.second) != 0) {
            return 1;
        }
    }
    return 0;
}

int PersonalBaseData::canHeroPartCompount(int partId, int count) const
{
    const FIELD* row = reinterpret_cast<const FIELD*>(GetHeroPartStaticData(partId));
    if (row == nullptr) {
        return 0;
    }
    const int need = Cell(row, kPartNeed);
    const int cap = std::max(Cell(row, kPartPointsCap), 0);
    const int points = m_baseInfo.m_SimpleInfo.m_nHeroPartPoints;
    // Computed in 64 bits, and a negative cap counts as 0. For example, with need 30, count 20,
    // points 50 and cap 10: 20 + 10 = 30, which gives 1.
    return static_cast<long long>(count) + std::min(cap, points) >= need ? 1 : 0;
}

int PersonalBaseData::hasCanCompountHeroPart() const
{
    for (const auto& part : m_baseInfo.m_mapHeroParts) {
        if (canHeroPartCompount(part.first, part.second) != 0) {
            return 1;
        }
    }
    return 0;
}

int PersonalBaseData::heroEvoTargetHasEnoughSrc(const HeroDynamicData& hero, int path) const
{
    if (path < 0 || path >= kEvoPaths) {
        return 0;
    }
    const FIELD* row = reinterpret_cast<const FIELD*>(GetHeroStaticData(hero.m_nHeroId));
    if (row == nullptr) {
        return 0;
    }
    const FIELD* target =
        reinterpret_cast<const FIELD*>(GetHeroStaticData(Cell(row, kHeroFirstEvoTarget + path)));
    if (target == nullptr) {
        return 0;
    }
    for (int need = 0; need < kHeroEvoNeeds; ++need) {
        // Need n sits in columns kHeroFirstEvoNeed + 2n (id) and + 2n + 1 (count). For example,
        // need 2 reads columns 92 and 93.
        const int id = Cell(target, kHeroFirstEvoNeed + need * 2);
        const int count = Cell(target, kHeroFirstEvoNeed + need * 2 + 1);
        if (id == kNoneId) {
            continue;
        }
        // Path 0 pays with items. The other paths need some held hero with that id and at least
        // that growth. Any held hero meets a need, and one hero may meet several.
        if (path == 0) {
            if (ItemCount(id) < count) {
                return 0;
            }
            continue;
        }
        const auto& heroes = m_baseInfo.m_mapHeroes;
        const bool found = std::any_of(heroes.begin(), heroes.end(), [&](const auto& owned) {
            return owned.second.m_nHeroId == id && owned.second.m_nGrowth >= count;
        });
        if (!found) {
            return 0;
        }
    }
    return 1;
}

int PersonalBaseData::heroIsFullLvAndHasEvoTargetWithEnoughResouceNow(
    const HeroDynamicData& hero) const
{
    const FIELD* row = reinterpret_cast<const FIELD*>(GetHeroStaticData(hero.m_nHeroId));
    // Only a hero at or above the row's max level can show this point.
    if (row == nullptr || hero.m_nLevel < Cell(row, kHeroMaxLevel)) {
        return 0;
    }
    for (int path = 0; path < kEvoPaths; ++path) {
        // True as soon as any filled path has enough.
        if (Cell(row, kHeroFirstEvoTarget + path) != kNoneId &&
            heroEvoTargetHasEnoughSrc(hero, path) != 0) {
            return 1;
        }
    }
    return 0;
}

int PersonalBaseData::hasHeroWithEnoughEvoResource() const
{
    for (const auto& hero : m_baseInfo.m_mapHeroes) {
        if (heroIsFullLvAndHasEvoTargetWithEnoughResouceNow(hero.second) != 0) {
            return 1;
        }
    }
    return 0;
}

int PersonalBaseData::heroHasEnoughAwakeSrc(const HeroDynamicData& hero) const
{
    const FIELD* row = reinterpret_cast<const FIELD*>(GetHeroStaticData(hero.m_nHeroId));
    if (row == nullptr) {
        return 0;
    }
    const int awake = hero.m_nAwakeLevel;
    // The hero must be awakeable, below its star rank, and there must be an awake config for the
    // next level.
    if (Cell(row, kHeroAwakeable) < 1 || awake >= Cell(row, kHeroStarRank) ||
        GetHeroAwakeCfg(Cell(row, kHeroAwakeGroup), awake + 1) == nullptr) {
        return 0;
    }
    // A level far below 0 would name a column before the row: it needs no material.
    const int column = kHeroAwakeMaterial + awake;
    const int need = column >= 0 ? Cell(row, column) : 0;
    if (need < 1) {
        // A need below 1 means no material hero is required.
        return 1;
    }
    for (const auto& owned : m_baseInfo.m_mapHeroes) {
        // The material must be a different held hero with the needed id that sits in no team and
        // no destiny cell.
        if (SameHero(owned.first, hero.m_Guid) || owned.second.m_nHeroId != need ||
            isHeroInTeam(owned.first)) {
            continue;
        }
        const auto& cells = m_baseInfo.m_mapDestinySlots;
        const bool placed = std::any_of(cells.begin(), cells.end(), [&](const auto& cell) {
            return SameHero(cell.second, owned.first);
        });
        if (!placed) {
            return 1;
        }
    }
    return 0;
}

int PersonalBaseData::hasCanAwakeHeroWithEnoughSrc() const
{
    for (const auto& hero : m_baseInfo.m_mapHeroes) {
        // Only heroes that have not awakened yet are considered.
        if (hero.second.m_nAwakeLevel == 0 && heroHasEnoughAwakeSrc(hero.second) != 0) {
            return 1;
        }
    }
    return 0;
}

// ---- Red points: war-tree doors and super items

int PersonalBaseData::SuperCellLevel(int bag, int cell) const
{
    // Not bounds-checked. Every caller validates bag and cell before calling.
    return m_baseInfo.m_aSuperItems[bag].m_anCellLevel[cell];
}

int PersonalBaseData::isTreeDoorUnloacked(int door) const
{
    const FIELD* row = FindTableRow(TABLE_SUPERITEMBAG, door);
    if (row == nullptr) {
        return 0;
    }
    for (const Building* building : m_buildings) {
        if (building->m_nLogicType == kTreeLogicType) {
            // The first tree building decides. For example, a level-5 tree with a door that needs
            // 6 gives 0. With no tree building the result is also 0.
            return building->m_nLevel >= Cell(row, kBagTreeLevel) ? 1 : 0;
        }
    }
    return 0;
}

int PersonalBaseData::_superitem_subcell_has_enough_item(int bag, int cell) const
{
    if (!ValidIndex(bag, PersonalBaseInfo::SUPER_ITEMS, "super-item bag") ||
        !ValidIndex(cell, SuperItemBag::CELLS, "super-item cell")) {
        return 0;
    }
    // The level row for a cell has id bag * CELLS + cell.
    const FIELD* row = FindTableRow(TABLE_SUPERITEMLEVELCFG, bag * SuperItemBag::CELLS + cell);
    const int need = row != nullptr ? superItemCellNeed(row, SuperCellLevel(bag, cell)) : -1;
    // Gives 0 when there is no row or the cell is at its top. A need of 0 always counts as enough.
    return need >= 0 && ItemCount(Cell(row, kLevelItem)) >= need ? 1 : 0;
}

// The needs run from the first need column up to the element's column: a cell whose level
// reaches that column is at its top and has no next step to pay for.
int PersonalBaseData::superItemCellNeed(const FIELD* levelRow, int level)
{
    const CDataTable* table = FindTable(TABLE_SUPERITEMLEVELCFG);
    // In 64 bits: the level is the server's, anywhere in 32 bits.
    const long long column = static_cast<long long>(kLevelFirstNeed) + level;
    if (table == nullptr || column < kLevelFirstNeed ||
        column >= std::min(kLevelElement, table->GetFieldsNum())) {
        return -1;
    }
    return Cell(levelRow, static_cast<int>(column));
}

int PersonalBaseData::canSuperItemSubcellUnlockNow(int bag, int cell) const
{
    if (!ValidIndex(bag, PersonalBaseInfo::SUPER_ITEMS, "super-item bag") ||
        !ValidIndex(cell, SuperItemBag::CELLS, "super-item cell")) {
        return 0;
    }
    // Unlock applies while the level is below 1. Level-up applies at any level other than 0.
    return SuperCellLevel(bag, cell) < 1 && _superitem_subcell_has_enough_item(bag, cell) != 0;
}

int PersonalBaseData::canSuperItemSubcellLevelupNow(int bag, int cell) const
{
    if (!ValidIndex(bag, PersonalBaseInfo::SUPER_ITEMS, "super-item bag") ||
        !ValidIndex(cell, SuperItemBag::CELLS, "super-item cell")) {
        return 0;
    }
    return SuperCellLevel(bag, cell) != 0 && _superitem_subcell_has_enough_item(bag, cell) != 0;
}

int PersonalBaseData::isTreeDoorRedPointNeedShowNow(int door) const
{
    if (isTreeDoorUnloacked(door) == 0 ||
        !ValidIndex(door, PersonalBaseInfo::SUPER_ITEMS, "war-tree door")) {
        return 0;
    }
    for (int cell = 0; cell < SuperItemBag::CELLS; ++cell) {
        // Any cell with enough items lights the door, whatever that cell's level.
        if (_superitem_subcell_has_enough_item(door, cell) != 0) {
            return 1;
        }
    }
    return 0;
}

int PersonalBaseData::hasWorldTreasureCanUnlockOrLvup() const
{
    for (int door = 0; door < PersonalBaseInfo::SUPER_ITEMS; ++door) {
        if (isTreeDoorRedPointNeedShowNow(door) != 0) {
            return 1;
        }
    }
    return 0;
}

// ---- Red points: destiny chains

int PersonalBaseData::isHeroTeamMemeberHavingDestinyHero(int team, int position) const
{
    std::map<int, HeroDynamicData> members;
    getHeroTeam(members);
    // Team members use the key team * TEAM_POSITIONS + position.
    const auto member = members.find(team * PersonalBaseInfo::TEAM_POSITIONS + position);
    if (member == members.end()) {
        return 0;
    }
    const int cells = PersonalBaseInfo::DESTINY_CELLS;
    bool emptyCell = false;
    // The team needs at least one cell that is unlocked and has no hero placed under the key team
    // * cells + cell.
    for (int cell = 0; cell < cells && !emptyCell; ++cell) {
        emptyCell = m_baseInfo.m_aucDestinyCells[cell] != 0 &&
                    m_baseInfo.m_mapDestinySlots.count(team * cells + cell) == 0;
    }
    if (!emptyCell) {
        return 0;
    }
    std::vector<int> chains;
    // A member whose hero belongs to no chain cannot light the point.
    gGetDestinyChainsOfHero(GetHeroStaticData(member->second.m_nHeroId), chains);
    if (chains.empty()) {
        return 0;
    }

    // A candidate sits in no team, in no other team's destiny cell, and shares no hero line
    // with a hero already in this team's cells.
    std::map<int, HeroDynamicData> placed;
    getHeroDestinyChain(placed);
    std::vector<int> candidates;
    for (const auto& owned : m_baseInfo.m_mapHeroes) {
        if (isHeroInTeam(owned.first)) {
            continue;
        }
        bool fits = true;
        // Checks every destiny key across all teams. In another team's cell the candidate must not
        // be the hero placed there. In this team's cells its id / 100 must differ from the placed
        // id / 100, so 1203 is kept out by 1207.
        for (int key = 0; key < PersonalBaseInfo::TEAMS * cells && fits; ++key) {
            const auto there = placed.find(key);
            if (key / cells != team) {
                fits = there == placed.end() || !SameHero(there->second.m_Guid, owned.first);
            } else {
                const int placedId = there != placed.end() ? there->second.m_nHeroId : -1;
                fits = owned.second.m_nHeroId / 100 != placedId / 100;
            }
        }
        if (fits) {
            candidates.push_back(owned.second.m_nHeroId);
        }
    }
    // Chains with no config are skipped. Any candidate found in any chain gives 1.
    for (int chainId : chains) {
        const _DBC_T_DESTINY_CHAIN* chain = GetDestinyChainCfg(chainId);
        if (chain == nullptr) {
            continue;
        }
        std::vector<int> heroIds;
        gGetHeroTblIdInDestinyChain(chain, heroIds);
        for (int candidate : candidates) {
            if (gIsHeroOneOfThem(candidate, heroIds)) {
                return 1;
            }
        }
    }
    return 0;
}

int PersonalBaseData::hasHeroCanAddToDestinyChain() const
{
    // Stops at the first team position that can take a destiny hero.
    for (int team = 0; team < PersonalBaseInfo::TEAMS; ++team) {
        for (int position = 0; position < PersonalBaseInfo::TEAM_POSITIONS; ++position) {
            if (isHeroTeamMemeberHavingDestinyHero(team, position) != 0) {
                return 1;
            }
        }
    }
    return 0;
}
