/*
 * Answers the hero operations for skills and sales: raising a skill's level, evolving a skill into
 * the next of its chain, and selling free heroes. OperateSkillsOrSale picks the operation and
 * sends one SCOperationResponse of 1 or 0 after the handler's own change packets. It returns false
 * for other operations, so another handler can take them. Skill points come back over time:
 * RegainSkillPoints turns the seconds since m_nSkillPointRecoverSeconds into whole points up to
 * the VIP cap, and runs before points are read. AddDemoSkills seeds the demo account with starting
 * points, one skill grown to its top and spare heroes.
 */
#include <algorithm>
#include <ctime>
#include <iterator>
#include <string>

#include "Classes/table/TableDefine.h"
#include "Public/Packets/PlayerPackets.h"
#include "Public/Packets/SessionPackets.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "tests/peer/DemoSkills.h"
#include "tests/peer/DemoWorld.h"
#include "tests/peer/StandIn.h"

namespace testpeer {

namespace {

const int kSkillSlots = HeroDynamicData::SKILL_SLOTS;

void SendResult(bool done, PeerLink& link)
{
    SCOperationResponse reply;
    // 1 tells the client the operation was done, 0 that it was refused.
    reply.m_nResult = done ? 1 : 0;
    link.Send(reply);
}

void SendHero(const HeroDynamicData& hero, PeerLink& link)
{
    SCHeroInfoChanged changed;
    changed.m_nKind = SCHeroInfoChanged::KIND_HEROES_UPDATED;
    // The hero is sent whole, as an update of the heroes the client holds.
    changed.m_vecHeroes.push_back(hero);
    link.Send(changed);
}

// A hero sells for the price its hero row names, which the client's sell screen adds up too; 0
// for a hero the tables do not know.
int SellPriceOf(int heroId)
{
    const int kSellPriceColumn = 81;
    return TableCellInt(TABLE_HERO, reinterpret_cast<const FIELD*>(GetHeroStaticData(heroId)),
                        kSellPriceColumn, 0);
}

}  // namespace

void AddDemoSkills(GameAccount& account)
{
    account.player.m_nSkillPoints = demoskills::kStartPoints;
    account.player.m_nSkillPointRecoverSeconds = static_cast<int>(std::time(nullptr));
    const HeroGuid grown(0, demoskills::kGrownHero + 1);
    // If no hero has this guid yet, operator[] inserts a default one.
    HeroDynamicData& hero = account.base.m_mapHeroes[grown];
    if (const demoskills::SkillStage* stage =
            demoskills::FindStage(hero.m_anSkillId[demoskills::kGrownSlot])) {
        hero.m_aucSkillLevel[demoskills::kGrownSlot] = static_cast<uint8_t>(stage->topLevel);
    }
    for (const demoskills::SpareHero& spare : demoskills::kSpareHeroes) {
        HeroDynamicData data;
        data.m_Guid = HeroGuid(0, spare.serial);
        // The hero id is taken from demoworld::kHeroes by the spare's position in that table.
        data.m_nHeroId = demoworld::kHeroes[spare.heroPlace].id;
        data.m_nLevel = spare.level;
        account.base.m_mapHeroes[data.m_Guid] = data;
    }
}

bool StandIn::OperateSkillsOrSale(const CSHeroOperation& ask, PeerLink& link)
{
    switch (ask.m_ucOperation) {
        case HERO_OP_SKILL_LEVELUP:
            SendResult(LevelUpSkill(ask, link), link);
            return true;
        case HERO_OP_SKILL_UPGRADE:
            SendResult(EvolveSkill(ask, link), link);
            return true;
        case HERO_OP_SELL:
            SendResult(SellHeroes(ask, link), link);
            return true;
        default:
            return false;
    }
}

void StandIn::RegainSkillPoints()
{
    PlayerInfo& player = m_account.player;
    const int cap = demoskills::SkillPointCap(player.m_nVipLevel);
    const int now = static_cast<int>(std::time(nullptr));
    if (player.m_nSkillPoints >= cap) {
        // At the cap, the clock keeps restarting, so time spent full never turns into a backlog of
        // points.
        player.m_nSkillPointRecoverSeconds = now;
        return;
    }
    // With kSecondsPerPoint at 300 and 750 seconds gone, 2 points come back.
    const int regained = (now - player.m_nSkillPointRecoverSeconds) / demoskills::kSecondsPerPoint;
    if (regained > 0) {
        player.m_nSkillPoints = std::min(cap, player.m_nSkillPoints + regained);
        // The clock moves by whole points only: 600 seconds in that example, leaving 150 toward
        // the next point.
        player.m_nSkillPointRecoverSeconds += regained * demoskills::kSecondsPerPoint;
    }
}

// The slot rides in the count byte. A level costs one point and the gold of the level it rises
// from; a skill goes no higher than its hero or its stage's top.
bool StandIn::LevelUpSkill(const CSHeroOperation& ask, PeerLink& link)
{
    const auto owned = m_account.base.m_mapHeroes.find(ask.m_Target);
    const int slot = ask.m_ucCount;
    if (owned == m_account.base.m_mapHeroes.end() || slot >= kSkillSlots) {
        Log("game: no skill " + std::to_string(slot) + " of hero " +
            std::to_string(ask.m_Target.m_nSerial) + " to raise");
        return false;
    }
    HeroDynamicData& hero = owned->second;
    const demoskills::SkillStage* stage = demoskills::FindStage(hero.m_anSkillId[slot]);
    RegainSkillPoints();
    PlayerInfo& player = m_account.player;
    int& gold = m_account.base.m_SimpleInfo.m_nGold;
    const int level = hero.m_aucSkillLevel[slot];
    // The gold is that of the current level: raising level 4 to 5 costs LevelUpGold(4).
    const int cost = demoskills::LevelUpGold(level);
    // A skill stays below its hero's level: a level-10 skill on a level-10 hero is refused.
    if (stage == nullptr || level >= stage->topLevel || level >= hero.m_nLevel || gold < cost ||
        player.m_nSkillPoints < 1) {
        Log("game: skill " + std::to_string(slot) + " of hero " +
            std::to_string(ask.m_Target.m_nSerial) + " is not raised");
        return false;
    }
    // If the points were full before this spend, the clock restarts now, so regaining counts from
    // the spend and not from an old stamp.
    if (player.m_nSkillPoints >= demoskills::SkillPointCap(player.m_nVipLevel)) {
        player.m_nSkillPointRecoverSeconds = static_cast<int>(std::time(nullptr));
    }
    hero.m_aucSkillLevel[slot] = static_cast<uint8_t>(level + 1);
    gold -= cost;
    player.m_nSkillPoints -= 1;
    SendHero(hero, link);
    SendResources(link);
    SCPlayerInfoChange points;
    points.m_nChangeBits = PLAYER_CHANGE_SKILL_POINTS;
    points.m_PlayerInfo = player;
    link.Send(points);
    return true;
}

// A skill at its stage's top becomes the next of its chain, for the stage's gold and items.
bool StandIn::EvolveSkill(const CSHeroOperation& ask, PeerLink& link)
{
    const auto owned = m_account.base.m_mapHeroes.find(ask.m_Target);
    const int slot = ask.m_ucCount;
    if (owned == m_account.base.m_mapHeroes.end() || slot >= kSkillSlots) {
        Log("game: no skill " + std::to_string(slot) + " of hero " +
            std::to_string(ask.m_Target.m_nSerial) + " to evolve");
        return false;
    }
    HeroDynamicData& hero = owned->second;
    const demoskills::SkillStage* stage = demoskills::FindStage(hero.m_anSkillId[slot]);
    int& gold = m_account.base.m_SimpleInfo.m_nGold;
    std::map<int32_t, int32_t>& items = m_account.base.m_mapItems;
    // A material with no item (id 0 or less) is an empty row and always counts as held.
    const auto held = [&items](const demoskills::Material& material) {
        const auto count = items.find(material.item);
        return material.item <= 0 || (count != items.end() && count->second >= material.count);
    };
    // A skill evolves only if its stage has a next skill and the skill has reached the stage's top
    // level.
    if (stage == nullptr || stage->next <= 0 || hero.m_aucSkillLevel[slot] < stage->topLevel ||
        gold < stage->evolveGold ||
        !std::all_of(std::begin(stage->materials), std::end(stage->materials), held)) {
        Log("game: skill " + std::to_string(slot) + " of hero " +
            std::to_string(ask.m_Target.m_nSerial) + " does not evolve");
        return false;
    }
    hero.m_anSkillId[slot] = stage->next;
    gold -= stage->evolveGold;
    SCTreasureInfoChanged used;
    // Kind 1 reports items used. The packet goes out only if some item was spent.
    used.m_nKind = 1;
    for (const demoskills::Material& material : stage->materials) {
        if (material.item > 0) {
            items[material.item] -= material.count;
            used.m_mapItems[material.item] = material.count;
        }
    }
    SendHero(hero, link);
    SendResources(link);
    if (!used.m_mapItems.empty()) {
        link.Send(used);
    }
    return true;
}

// Every hero listed must be the player's and free (in no team and no destiny chain), or none is
// sold; the gold is the sum of their prices.
bool StandIn::SellHeroes(const CSHeroOperation& ask, PeerLink& link)
{
    PersonalBaseInfo& base = m_account.base;
    int price = 0;
    // Every hero is checked before any is removed, so one refusal leaves all of them with the
    // player.
    for (const HeroGuid& guid : ask.m_vecHeroes) {
        const auto owned = base.m_mapHeroes.find(guid);
        const auto bound = [&guid](const std::pair<const int32_t, HeroGuid>& slot) {
            return slot.second == guid;
        };
        if (owned == base.m_mapHeroes.end() ||
            std::any_of(base.m_mapTeamSlots.begin(), base.m_mapTeamSlots.end(), bound) ||
            std::any_of(base.m_mapDestinySlots.begin(), base.m_mapDestinySlots.end(), bound)) {
            Log("game: hero " + std::to_string(guid.m_nSerial) + " cannot be sold");
            return false;
        }
        price += SellPriceOf(owned->second.m_nHeroId);
    }
    // An empty list is refused, after the loop has found nothing to check.
    if (ask.m_vecHeroes.empty()) {
        return false;
    }
    SCHeroInfoChanged removed;
    removed.m_nKind = SCHeroInfoChanged::KIND_HEROES_REMOVED;
    for (const HeroGuid& guid : ask.m_vecHeroes) {
        base.m_mapHeroes.erase(guid);
        removed.m_vecGuids.push_back(guid);
    }
    // The gold is added after the heroes are removed. The removal is announced before the new
    // balances.
    base.m_SimpleInfo.m_nGold += price;
    link.Send(removed);
    SendResources(link);
    return true;
}

}  // namespace testpeer
