#include <algorithm>
#include <ctime>

#include "Public/Packets/HeroPackets.h"
#include "Public/Packets/PlayerPackets.h"
#include "Public/Packets/SessionPackets.h"
#include "tests/peer/DemoCampaign.h"
#include "tests/peer/DemoObtain.h"
#include "tests/peer/DemoWorld.h"
#include "tests/peer/StandIn.h"

namespace testpeer {

namespace {

const int kSweepTicket = 90004;
const int kFullStars = 3;
const int kEliteFirstIndex = 50;
const int kDropHeroLevel = 1;
// The refusals the client's table of server codes knows: a request it cannot have meant, energy
// short, gems short.
const int kRefused = 47;
const int kEnergyShort = 25;
const int kGemsShort = 40;

bool SameDay(std::time_t left, std::time_t right)
{
    std::tm a{};
    std::tm b{};
    gmtime_r(&left, &a);
    gmtime_r(&right, &b);
    return a.tm_year == b.tm_year && a.tm_yday == b.tm_yday;
}

// The player's progress in the stage's kind moved up to a stage won of the campaign; false
// when it was there already.
bool AdvanceProgress(PlayerInfo& player, int stageId)
{
    int& progress =
        stageId % 100 >= kEliteFirstIndex ? player.m_nMaxEliteStage : player.m_nMaxNormalStage;
    if (stageId / 100 >= demoworld::kActivityChapter || stageId <= progress) {
        return false;
    }
    progress = stageId;
    return true;
}

}  // namespace

// The energy goes when the stage is entered, won or not, as the client's own check before it asks
// for the stage expects; a sweep's runs take theirs as they are made.
bool StandIn::TakeEntryEnergy(int stageId, PeerLink& link)
{
    const int energy = demoworld::FindStage(stageId)->energy;
    if (m_account.player.m_nEnergy < energy) {
        Log("game: stage " + std::to_string(stageId) + " needs more energy");
        Refuse(link, kEnergyShort);
        return false;
    }
    SpendEnergy(energy, link);
    return true;
}

void StandIn::SpendEnergy(int energy, PeerLink& link)
{
    PlayerInfo& player = m_account.player;
    player.m_nEnergy -= energy;
    SCPlayerInfoChange spent;
    spent.m_nChangeBits = PLAYER_CHANGE_ENERGY;
    spent.m_PlayerInfo = player;
    link.Send(spent);
}

CopyScene_Result_By_Server StandIn::PayRun(int stageId, PeerLink& link)
{
    const demoworld::Stage& stage = *demoworld::FindStage(stageId);
    CopyScene_Result_By_Server result;
    result.m_nResult = 1;
    result.m_nGold = stage.gold;
    result.m_nExp = stage.exp;
    result.m_nStars = kFullStars;
    m_account.base.m_SimpleInfo.m_nGold += stage.gold;
    const uint32_t advanced =
        AdvanceProgress(m_account.player, stageId) ? uint32_t{PLAYER_CHANGE_STAGES} : 0u;
    GainExperience(stage.exp, advanced, link);
    CountQuests(demoworld::kCodeStageWin, link);
    const std::time_t now = std::time(nullptr);
    Battle_Log& log = m_account.base.m_mapStageLogs[stageId];
    const int entries = SameDay(log.m_nLastTime, now) ? log.m_ucEntriesToday : 0;
    log.m_nLastTime = static_cast<int32_t>(now);
    log.m_ucEntriesToday = static_cast<uint8_t>(std::min(entries + 1, 255));
    log.m_ucStars = kFullStars;
    log.m_ucPassed = 1;
    SCAddBattleLog changed;
    changed.m_nCopysceneId = stageId;
    changed.m_Log = log;
    link.Send(changed);
    PayDrops(stageId, result, link);
    return result;
}

// What the stage's enemies drop: their items and parts every win, their heroes while the
// handbook lacks them.
void StandIn::PayDrops(int stageId, CopyScene_Result_By_Server& result, PeerLink& link)
{
    for (const demoobtain::EnemyDrop& drop : demoobtain::kEnemyDrops) {
        if (drop.stage != stageId) {
            continue;
        }
        if (drop.item != demoobtain::kNoDrop) {
            PayDroppedItem(drop.item, result, link);
        }
        if (drop.part != demoobtain::kNoDrop) {
            PayDroppedPart(drop.part, result, link);
        }
        if (drop.hero != demoobtain::kNoDrop &&
            m_account.base.m_mapHandbook.count(drop.hero) == 0) {
            result.m_vecHeroes.push_back(GainHero(drop.hero, kDropHeroLevel, link));
        }
    }
}

// The prize boxes' gold and gems and the luck's item, into the result in the client's places for
// them and into the player.
void StandIn::PayPrizes(CopyScene_Result_By_Server& result, PeerLink& link)
{
    const int kFirstPrize = 1;
    const int kLuckyDrop = 2;
    const int kSecondPrize = 3;
    PersonalBaseSimpleInfo& purse = m_account.base.m_SimpleInfo;
    purse.m_nGold += demoworld::kFirstPrizeGold;
    result.m_aPrizes[kFirstPrize] = {eRes_Gold, demoworld::kFirstPrizeGold};
    purse.m_nGems += demoworld::kSecondPrizeGems;
    result.m_aPrizes[kSecondPrize] = {eRes_Gem, demoworld::kSecondPrizeGems};
    ++m_account.base.m_mapItems[demoworld::kLuckyItem];
    result.m_aPrizes[kLuckyDrop] = {eRes_Treasure, demoworld::kLuckyItem};
    SCTreasureInfoChanged items;
    items.m_nKind = 0;
    items.m_mapItems[demoworld::kLuckyItem] = 1;
    link.Send(items);
    // The purse with the run's gold and the prizes, for the top bar when the result shows.
    SendResources(link);
}

void StandIn::PayDroppedItem(int item, CopyScene_Result_By_Server& result, PeerLink& link)
{
    ++result.m_mapTreasures[item];
    ++m_account.base.m_mapItems[item];
    SCTreasureInfoChanged items;
    items.m_nKind = 0;
    items.m_mapItems[item] = 1;
    link.Send(items);
}

void StandIn::PayDroppedPart(int part, CopyScene_Result_By_Server& result, PeerLink& link)
{
    ++result.m_mapHeroParts[part];
    ++m_account.base.m_mapHeroParts[part];
    SCHeropartOperateionRet parts;
    parts.m_nKind = 0;
    parts.m_mapParts[part] = 1;
    link.Send(parts);
}

// A sweep replays a stage won with three stars: each run costs its energy, and one ticket while
// tickets last or the configured gems after them, and pays and counts as a won run. A sweep it
// cannot make is refused with the code the client shows, so that the client stops waiting.
void StandIn::Sweep(const CSSweepPVE& ask, PeerLink& link)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const demoworld::Stage* stage = demoworld::FindStage(ask.m_nStageId);
    const auto log = m_account.base.m_mapStageLogs.find(ask.m_nStageId);
    if (stage == nullptr || log == m_account.base.m_mapStageLogs.end() ||
        log->second.m_ucStars < kFullStars || ask.m_nTimes < 1) {
        Log("game: stage " + std::to_string(ask.m_nStageId) + " cannot be swept " +
            std::to_string(ask.m_nTimes) + " times");
        Refuse(link, kRefused);
        return;
    }
    PlayerInfo& player = m_account.player;
    const int runs = std::min(ask.m_nTimes, player.m_nEnergy / std::max(stage->energy, 1));
    if (runs < 1) {
        Refuse(link, kEnergyShort);
        return;
    }
    int& tickets = m_account.base.m_mapItems[kSweepTicket];
    const int ticketsUsed = std::min(tickets, runs);
    int& gems = m_account.base.m_SimpleInfo.m_nGems;
    const int gemsDue = (runs - ticketsUsed) * demoworld::kSweepGems;
    if (gems < gemsDue) {
        Refuse(link, kGemsShort);
        return;
    }
    tickets -= ticketsUsed;
    if (ticketsUsed > 0) {
        SCTreasureInfoChanged used;
        used.m_nKind = 1;
        used.m_mapItems[kSweepTicket] = ticketsUsed;
        link.Send(used);
    }
    gems -= gemsDue;
    SpendEnergy(runs * stage->energy, link);
    SCSweepResult results;
    for (int run = 0; run < runs; ++run) {
        results.m_vecResults.push_back(PayRun(ask.m_nStageId, link));
    }
    // The purse with the gems spent and the gold won, so that the top bar has both when the
    // results show.
    SendResources(link);
    link.Send(results);
}

void StandIn::SetStageLog(int stageId, const Battle_Log& log)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_account.base.m_mapStageLogs[stageId] = log;
    if (log.m_ucPassed != 0) {
        AdvanceProgress(m_account.player, stageId);
    }
}

}  // namespace testpeer
