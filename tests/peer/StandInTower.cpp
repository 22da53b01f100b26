// The tower as the stand-in keeps it: the player's climb, the tower team and its health, the
// rewards taken and the day's resets.
#include <algorithm>
#include <string>
#include <vector>

#include "Classes/UI/Babel/BabelShowSim.h"
#include "Public/Packets/HeroPackets.h"
#include "Public/Packets/TowerPackets.h"
#include "Public/PublicFunc.h"
#include "base/DateTime.h"
#include "tests/peer/DemoShop.h"
#include "tests/peer/DemoTower.h"
#include "tests/peer/StandIn.h"

namespace testpeer {

namespace {

enum TowerKind { kHero = 0, kHeroPart = 1, kTreasure = 2, kGold = 3, kGems = 4 };

// Today as the tower counts days: year x 10000 + month x 100 + day.
int TowerToday()
{
    const DateTime now;
    return now.GetYear() * 10000 + now.GetMonth() * 100 + now.GetDay();
}

// The enemies' health as a server states it: a floor not yet fought has its enemies whole, where
// the stand-in keeps no wounds.
std::vector<float> StatedEnemyFractions(const BabelBattleData& tower)
{
    if (tower.m_vecEnemyHp.empty()) {
        return std::vector<float>(BabelShowSim::kDuels, 1.0f);
    }
    return tower.m_vecEnemyHp;
}

SCAskBabelInfoRet TowerReply(const BabelBattleData& tower, uint8_t kind)
{
    SCAskBabelInfoRet reply;
    reply.m_nLevel = tower.m_nLevel;
    reply.m_nDailyRewardDate = tower.m_nDailyRewardDate;
    reply.m_mapTeamHp = tower.m_mapTeamHp;
    reply.m_vecEnemyHp = StatedEnemyFractions(tower);
    reply.m_vecTakenRewards = tower.m_vecTakenRewards;
    for (int slot = 0; slot < BabelBattleData::TEAM_SIZE; ++slot) {
        reply.m_aTeam[slot] = tower.m_aTeam[slot];
    }
    reply.m_nResetDate = tower.m_nResetDate;
    reply.m_nResetCount = tower.m_nResetCount;
    reply.m_ucReplyKind = kind;
    return reply;
}

}  // namespace

BabelBattleData DemoTower()
{
    BabelBattleData tower;
    tower.m_nLevel = 1;
    return tower;
}

PeerScript& StandIn::AnswerTower(PeerScript& script)
{
    return script
        .Answer<CSAskBabelInfo>([this](const CSAskBabelInfo&, PeerLink& link) {
            std::lock_guard<std::mutex> lock(m_mutex);
            link.Send(TowerReply(m_tower, SCAskBabelInfoRet::REPLY_STATE));
        })
        .Answer<CSBabelSetTeam>([this](const CSBabelSetTeam& ask, PeerLink&) { SetTowerTeam(ask); })
        .Answer<CSBabelGetReward>([this](const CSBabelGetReward& ask, PeerLink& link) {
            TakeTowerReward(ask.m_nLevel, link);
        })
        .Answer<CSResetBabel>(
            [this](const CSResetBabel& ask, PeerLink& link) { ResetTower(ask.m_nKind, link); })
        .Answer<CSBabelCalc>(
            [this](const CSBabelCalc& ask, PeerLink& link) { SettleTowerFloor(ask, link); });
}

BabelBattleData StandIn::Tower() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tower;
}

void StandIn::SetTower(const BabelBattleData& tower)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tower = tower;
}

// The client keeps its own copy of the team it sends; only owned heroes, each once, are kept.
void StandIn::SetTowerTeam(const CSBabelSetTeam& ask)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto& heroes = m_account.base.m_mapHeroes;
    for (int slot = 0; slot < BabelBattleData::TEAM_SIZE; ++slot) {
        const HeroGuid& hero = ask.m_aTeam[slot];
        bool repeated = false;
        for (int other = 0; other < slot; ++other) {
            repeated = repeated || (hero != InvalidHeroGuid && ask.m_aTeam[other] == hero);
        }
        if (hero != InvalidHeroGuid && (heroes.count(hero) == 0 || repeated)) {
            Log("game: tower team refused: hero " + std::to_string(hero.m_nSerial) +
                " is not the player's or stands twice");
            return;
        }
    }
    for (int slot = 0; slot < BabelBattleData::TEAM_SIZE; ++slot) {
        m_tower.m_aTeam[slot] = ask.m_aTeam[slot];
    }
}

// The daily reward is the floor below the current one's (floor 1's at the first), once a day;
// a floor's own reward once, for a floor below the current one. The answer comes either way, so
// that the client stops waiting; a refusal changes nothing.
void StandIn::TakeTowerReward(int level, PeerLink& link)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int today = TowerToday();
    std::vector<demotower::Reward> paid;
    if (level == CSBabelGetReward::DAILY_REWARD) {
        const demotower::Floor* floor = demotower::FindFloor(std::max(m_tower.m_nLevel - 1, 1));
        if (floor != nullptr && m_tower.m_nDailyRewardDate < today) {
            paid.assign(std::begin(floor->daily), std::end(floor->daily));
            m_tower.m_nDailyRewardDate = today;
        }
    } else {
        const demotower::Floor* floor = demotower::FindFloor(level);
        const auto& taken = m_tower.m_vecTakenRewards;
        if (floor != nullptr && level < m_tower.m_nLevel && floor->floorReward.kind >= 0 &&
            std::find(taken.begin(), taken.end(), level) == taken.end()) {
            paid.push_back(floor->floorReward);
            m_tower.m_vecTakenRewards.push_back(level);
        }
    }
    if (paid.empty()) {
        Log("game: tower reward " + std::to_string(level) + " refused");
    }
    for (const demotower::Reward& reward : paid) {
        PayTowerReward(reward.kind, reward.id, reward.count, link);
    }
    SendResources(link);
    link.Send(TowerReply(m_tower, SCAskBabelInfoRet::REPLY_REWARD_TAKEN));
}

void StandIn::PayTowerReward(int kind, int id, int count, PeerLink& link)
{
    PersonalBaseInfo& base = m_account.base;
    switch (kind) {
        case kHero:
            for (int i = 0; i < count; ++i) {
                GainHero(id, 1, link);
            }
            break;
        case kHeroPart: {
            base.m_mapHeroParts[id] += count;
            SCHeropartOperateionRet gained;
            gained.m_nKind = 0;
            gained.m_mapParts[id] = count;
            link.Send(gained);
            break;
        }
        case kTreasure: {
            base.m_mapItems[id] += count;
            SCTreasureInfoChanged gained;
            gained.m_nKind = 0;
            gained.m_mapItems[id] = count;
            link.Send(gained);
            break;
        }
        case kGold:
            base.m_SimpleInfo.m_nGold += count;
            break;
        case kGems:
            base.m_SimpleInfo.m_nGems += count;
            break;
        default:
            Log("game: no tower reward of kind " + std::to_string(kind));
            break;
    }
}

// An ordinary reset while the day's count lasts (by the VIP level); a bought one, for a VIP,
// paid in gems. A reset starts the climb again from floor 1 with the team whole.
void StandIn::ResetTower(int kind, PeerLink& link)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int today = TowerToday();
    const int used = m_tower.m_nResetDate == today ? m_tower.m_nResetCount : 0;
    const int vip = std::clamp(m_account.player.m_nVipLevel, 0, demoshop::kVipLevelCount - 1);
    PersonalBaseSimpleInfo& purse = m_account.base.m_SimpleInfo;
    bool allowed = false;
    if (kind == CSResetBabel::RESET_ORDINARY) {
        allowed = used < demotower::kResetsByVip[vip];
    } else if (kind == CSResetBabel::RESET_BOUGHT) {
        allowed = vip >= 1 && purse.m_nGems >= demotower::kBoughtResetGems;
        if (allowed) {
            purse.m_nGems -= demotower::kBoughtResetGems;
            SendResources(link);
        }
    }
    if (allowed) {
        m_tower.m_nLevel = 1;
        m_tower.m_mapTeamHp.clear();
        m_tower.m_vecEnemyHp.clear();
        m_tower.m_nResetDate = today;
        m_tower.m_nResetCount = used + 1;
    } else {
        Log("game: tower reset " + std::to_string(kind) + " refused");
    }
    link.Send(TowerReply(m_tower, SCAskBabelInfoRet::REPLY_NEXT_LEVEL));
}

// The client's report is not taken at its word: the floor is played again here on the state kept,
// by the show's own rule, and that result stands. A win climbs a floor, pays its drops and
// answers with the gift; a loss keeps the fallen team and the enemies' wounds, and the client,
// which waits for nothing then, rebuilds the floor from what it stored itself. A report that
// says otherwise climbs and pays nothing, as a loss: it is answered with the state this play
// left, which the client stores and shows the floor of, as it may be waiting on a win it showed.
void StandIn::SettleTowerFloor(const CSBabelCalc& ask, PeerLink& link)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const demotower::Floor* floor = demotower::FindFloor(m_tower.m_nLevel);
    const auto& heroes = m_account.base.m_mapHeroes;
    std::vector<BabelShowSim::Fighter> team;
    for (const HeroGuid& slot : m_tower.m_aTeam) {
        const auto hero = heroes.find(slot);
        if (hero == heroes.end()) {
            break;
        }
        const auto hp = m_tower.m_mapTeamHp.find(slot);
        team.push_back({hero->second.m_nHeroId, gGetHeroBattleScore(hero->second),
                        hp != m_tower.m_mapTeamHp.end() ? hp->second : 1.0f});
    }
    if (floor == nullptr || team.size() != BabelShowSim::kDuels) {
        Log("game: tower floor " + std::to_string(m_tower.m_nLevel) +
            " cannot be settled: no such floor or no full team");
        return;
    }
    const bool wounded = m_tower.m_vecEnemyHp.size() == BabelShowSim::kDuels;
    std::vector<BabelShowSim::Fighter> enemies;
    for (int i = 0; i < BabelShowSim::kDuels; ++i) {
        enemies.push_back(
            {floor->enemies[i], floor->scores[i], wounded ? m_tower.m_vecEnemyHp[i] : 1.0f});
    }
    BabelShowSim show(team, enemies);
    show.runToEnd();
    const std::vector<float> kept = show.heroResultFractions();
    for (int slot = 0; slot < BabelShowSim::kDuels; ++slot) {
        m_tower.m_mapTeamHp[m_tower.m_aTeam[slot]] = kept[slot];
    }
    m_tower.m_vecEnemyHp = show.enemyFractions();
    if (show.won() != (ask.m_nWaitFlag == 1)) {
        Log("game: tower floor " + std::to_string(m_tower.m_nLevel) +
            " reported otherwise than it was played: answered as a loss");
        link.Send(TowerReply(m_tower, SCAskBabelInfoRet::REPLY_NEXT_LEVEL));
        return;
    }
    if (!show.won()) {
        Log("game: tower floor " + std::to_string(m_tower.m_nLevel) + " lost");
        return;
    }
    m_tower.m_nLevel += 1;
    m_tower.m_vecEnemyHp.clear();
    SCAskBabelInfoRet reply = TowerReply(m_tower, SCAskBabelInfoRet::REPLY_FLOOR_SETTLED);
    for (const demotower::Reward& drop : floor->drops) {
        PayTowerReward(drop.kind, drop.id, drop.count, link);
        _Babel_Reward_Info_ shown;
        shown.m_nKind = drop.kind;
        shown.m_nId = drop.id;
        shown.m_nCount = drop.count;
        reply.m_vecDrops.push_back(shown);
    }
    SendResources(link);
    link.Send(reply);
}

}  // namespace testpeer
