// The tower state of the player's base.
#include <algorithm>
#include <climits>
#include <map>

#include "Classes/Game/Game.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/UnlockType.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "base/DateTime.h"
#include "base/Utility.h"

namespace {

// Team slot keys are team x 4 + position, so active team 2 owns keys 8 to 11; kTeamSize is the
// tower's own slot count.
const int kTeamSize = BabelBattleData::TEAM_SIZE;
const int kPositionsPerTeam = 4;
// A member below this fraction has fallen.
const float kFallenHp = 0.001f;

// Today as year x 10000 + month x 100 + day, on the device's calendar.
int todayValue()
{
    const DateTime now(Game::sharedGame()->DeviceSeconds(), 0);
    return now.GetYear() * 10000 + now.GetMonth() * 100 + now.GetDay();
}

// The owned heroes of the active team's positions in order, empty positions skipped.
std::vector<HeroDynamicData> activeTeamHeroes(const PersonalBaseInfo& base)
{
    // Positions with no slot entry, or whose hero is no longer in the hero map, are skipped, so
    // the result has no gaps and can hold fewer than four heroes.
    std::vector<HeroDynamicData> heroes;
    for (int position = 0; position < kPositionsPerTeam; ++position) {
        const auto slot =
            base.m_mapTeamSlots.find(base.m_nActiveTeam * kPositionsPerTeam + position);
        if (slot == base.m_mapTeamSlots.end()) {
            continue;
        }
        const auto hero = base.m_mapHeroes.find(slot->second);
        if (hero != base.m_mapHeroes.end()) {
            heroes.push_back(hero->second);
        }
    }
    return heroes;
}

int playerLevel()
{
    // With no data center or player record the level is 0, which keeps a tower with an unlock row
    // locked.
    DataCenter* center = Game::sharedGame()->GetDataCenter();
    const PlayerData* player = center != nullptr ? center->getPlayerData() : nullptr;
    return player != nullptr ? player->m_playerInfo.m_nLevel : 0;
}

}  // namespace

BabelBattleData PersonalBaseData::InitialBabelData()
{
    BabelBattleData data;
    // A level of -1 makes GetNowBabelLevel report floor 1 until the server sends a record.
    data.m_nLevel = -1;
    // Until the server says when the daily reward was last taken, the tower shows no red point
    // for it.
    data.m_nDailyRewardDate = INT_MAX;
    return data;
}

void PersonalBaseData::SetBabelData(const BabelBattleData& data)
{
    m_babelData = data;
    // A hero no longer in the hero map is cleared from its slot, so the tower team names only
    // owned heroes.
    for (HeroGuid& slot : m_babelData.m_aTeam) {
        if (m_baseInfo.m_mapHeroes.find(slot) == m_baseInfo.m_mapHeroes.end()) {
            slot = InvalidHeroGuid;
        }
    }
}

int PersonalBaseData::GetNowBabelLevel() const
{
    // Any level of 0 or below, including the initial -1, reads as floor 1.
    return m_babelData.m_nLevel > 0 ? m_babelData.m_nLevel : 1;
}

void PersonalBaseData::SendBabelTeam() const
{
    NetWorkManager* network = Game::sharedGame()->GetNetworkManager();
    // Without a network the local team keeps its change but the server never hears of it.
    if (network == nullptr) {
        SDK_Log("tower team not sent: no network");
        return;
    }
    network->askBabelSetTeam(m_babelData.m_aTeam);
}

void PersonalBaseData::GetBabelBattleHeroInfo(std::vector<HeroDynamicData>& out)
{
    // A team is empty only when every slot holds InvalidHeroGuid; one filled slot skips the
    // refill.
    const bool empty = std::all_of(std::begin(m_babelData.m_aTeam), std::end(m_babelData.m_aTeam),
                                   [](const HeroGuid& slot) { return slot == InvalidHeroGuid; });
    // Example: an active team with three owned heroes fills tower slots 0 to 2; slot 3 gets a
    // default record and stays invalid, and the team is sent once.
    if (empty) {
        const std::vector<HeroDynamicData> team = activeTeamHeroes(m_baseInfo);
        for (int slot = 0; slot < kTeamSize; ++slot) {
            if (slot < static_cast<int>(team.size())) {
                out.push_back(team[slot]);
                m_babelData.m_aTeam[slot] = team[slot].m_Guid;
            } else {
                out.push_back(HeroDynamicData());
            }
        }
        SendBabelTeam();
        return;
    }
    // One record per slot in slot order; a slot whose hero is missing from the hero map yields a
    // default record instead of being dropped.
    for (const HeroGuid& slot : m_babelData.m_aTeam) {
        const auto hero = slot == InvalidHeroGuid ? m_baseInfo.m_mapHeroes.end()
                                                  : m_baseInfo.m_mapHeroes.find(slot);
        out.push_back(hero != m_baseInfo.m_mapHeroes.end() ? hero->second : HeroDynamicData());
    }
}

float PersonalBaseData::GetBabelHeroHpPercent(const HeroGuid& hero) const
{
    const auto found = m_babelData.m_mapTeamHp.find(hero);
    // A hero never recorded counts as full HP.
    return found != m_babelData.m_mapTeamHp.end() ? found->second : 1.0f;
}

void PersonalBaseData::setBabelHPPercent(const HeroGuid& hero, float percent)
{
    // Inserts the hero's entry or overwrites it.
    m_babelData.m_mapTeamHp[hero] = percent;
}

bool PersonalBaseData::isHeroInBabelTeam(const HeroGuid& hero)
{
    std::vector<HeroDynamicData> team;
    // Goes through GetBabelBattleHeroInfo, so asking about an empty team fills it and sends it to
    // the server.
    GetBabelBattleHeroInfo(team);
    return std::any_of(team.begin(), team.end(),
                       [&hero](const HeroDynamicData& member) { return member.m_Guid == hero; });
}

void PersonalBaseData::SetBabelTeam(const HeroGuid& hero)
{
    // Without a slot chosen through ReadySetBabelTeam nothing changes; the chosen slot is not
    // reset, so a second call fills the same slot again.
    if (m_nBabelSlotToSet < 0 || m_nBabelSlotToSet >= kTeamSize) {
        return;
    }
    m_babelData.m_aTeam[m_nBabelSlotToSet] = hero;
    SendBabelTeam();
}

bool PersonalBaseData::isBabelTeamFull() const
{
    // Counts slots only; whether each hero is still owned is not checked here.
    return std::none_of(std::begin(m_babelData.m_aTeam), std::end(m_babelData.m_aTeam),
                        [](const HeroGuid& slot) { return slot == InvalidHeroGuid; });
}

bool PersonalBaseData::isBabelTeamHPFull() const
{
    // Empty slots are ignored, and a member without a stored fraction counts as alive.
    for (const HeroGuid& slot : m_babelData.m_aTeam) {
        if (slot == InvalidHeroGuid) {
            continue;
        }
        const auto hp = m_babelData.m_mapTeamHp.find(slot);
        if (hp != m_babelData.m_mapTeamHp.end() && hp->second < kFallenHp) {
            return false;
        }
    }
    return true;
}

void PersonalBaseData::SetBabelTargetHpPercent(const std::vector<float>& percents)
{
    m_babelTargetHp = percents;
}

void PersonalBaseData::GetBabelTargetHpPercent(std::vector<float>& out) const
{
    out = m_babelTargetHp;
}

void PersonalBaseData::SetBabelCalcDropItem(const std::vector<_Babel_Reward_Info_>& drops)
{
    m_babelCalcDrops = drops;
}

void PersonalBaseData::GetBabelCalcDropItem(std::vector<_Babel_Reward_Info_>& out) const
{
    out = m_babelCalcDrops;
}

void PersonalBaseData::CalcNowBabelBattle(bool flag)
{
    NetWorkManager* network = Game::sharedGame()->GetNetworkManager();
    if (network == nullptr) {
        SDK_Log("tower floor settlement not sent: no network");
        return;
    }
    // The raw level is sent, so a record without a floor sends -1 rather than the 1 that
    // GetNowBabelLevel reports.
    network->askBabelCalc(flag, m_babelData.m_mapTeamHp, m_babelData.m_nLevel, m_babelTargetHp);
    if (flag) {
        Game::sharedGame()->beginWaitingSeverResponse();
    }
}

bool PersonalBaseData::isLevelRewardHaveGot(int floor) const
{
    const std::vector<int32_t>& taken = m_babelData.m_vecTakenRewards;
    return std::find(taken.begin(), taken.end(), floor) != taken.end();
}

bool PersonalBaseData::checkTodayRewardCanGot() const
{
    // The initial INT_MAX never compares below today, so no daily reward shows before the server's
    // record arrives.
    return m_babelData.m_nDailyRewardDate < todayValue();
}

int PersonalBaseData::GetTodayResetNum() const
{
    // A reset count from an earlier day reads as 0.
    return m_babelData.m_nResetDate == todayValue() ? m_babelData.m_nResetCount : 0;
}

bool PersonalBaseData::checkBabelRewardCanGot() const
{
    const int current = GetNowBabelLevel();
    bool floorReward = false;
    // Scans every tower row for a floor below the current one, not yet taken, whose B rewards are
    // non-empty; for current floor 5 only floors 1 to 4 can qualify, and the first hit stops
    // further checks.
    ForEachTableRow(TABLE_BABEL, [&](const FIELD* row) {
        const int floor = row[0].iValue;
        if (floorReward || floor >= current || isLevelRewardHaveGot(floor)) {
            return;
        }
        _Babel_Info_ info;
        GetBabelInfo(floor, info);
        floorReward = !info.m_vecRewardsB.empty();
    });
    // The unlock gate applies only while unlock checking is on, and then it overrides any reward
    // found above.
    if (Game::sharedGame()->getCheckUnLock()) {
        // Without its unlock row the tower counts as locked: no red point.
        const FIELD* unlock = FindTableRow(TABLE_UNLOCKLEVEL, UNLOCK_BABEL);
        if (unlock == nullptr || playerLevel() < unlock[kUnlockLevelColumn].iValue) {
            return false;
        }
    }
    return checkTodayRewardCanGot() || floorReward;
}
