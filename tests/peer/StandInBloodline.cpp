/*
 * Seeds the demo player with bloodline heroes and bring-up items, and plays two hero operations on
 * them: awakening and bring-up. Both check the request against the demobloodline tables and the
 * player held in m_account, with the lock already held by the caller. A refusal sends only a
 * result of 0. A success changes the player, then sends the changed heroes or items, the resources
 * and finally a result of 1, and then logs the change.
 */
#include <algorithm>
#include <map>
#include <string>

#include "Public/Packets/HeroPackets.h"
#include "Public/Packets/SessionPackets.h"
#include "tests/peer/DemoBloodline.h"
#include "tests/peer/StandIn.h"

namespace testpeer {

namespace {

// The client waits for this result: 0 means refused and 1 means done. Each operation sends it
// last.
void SendResult(int result, PeerLink& link)
{
    SCOperationResponse response;
    response.m_nResult = result;
    link.Send(response);
}

// True when any slot of the map holds the guid. It is used for both team slots and destiny slots,
// so a placed hero is never consumed.
bool Placed(const std::map<int32_t, HeroGuid>& slots, const HeroGuid& guid)
{
    return std::any_of(slots.begin(), slots.end(),
                       [&guid](const auto& slot) { return slot.second == guid; });
}

void SendUpdated(const HeroDynamicData& hero, PeerLink& link)
{
    SCHeroInfoChanged updated;
    updated.m_nKind = SCHeroInfoChanged::KIND_HEROES_UPDATED;
    updated.m_vecHeroes.push_back(hero);
    link.Send(updated);
}

}  // namespace

// The bag gets room for these heroes, so that the stages the demo plays still open.
void AddDemoBloodline(GameAccount& account)
{
    // Each copy gets its own guid, (0, serial), with serials counting up from kFirstSerial across
    // all heroes and copies.
    int serial = demobloodline::kFirstSerial;
    for (const demobloodline::Hero& hero : demobloodline::kHeroes) {
        for (int copy = 0; copy < hero.copies; ++copy) {
            HeroDynamicData data;
            data.m_Guid = HeroGuid(0, serial++);
            data.m_nHeroId = hero.id;
            data.m_nLevel = hero.level;
            data.m_nAwakeLevel = hero.awakened;
            // A pre-awakened hero gets the bonuses of every awake row from 1 up to his level. For
            // example, awakened 2 sums the hp of rows 1 and 2. A row that is not found adds
            // nothing.
            for (int level = 1; level <= hero.awakened; ++level) {
                const demobloodline::AwakeLevel* row =
                    demobloodline::FindAwakeLevel(hero.stars, level);
                data.m_nHpBonus += row != nullptr ? row->hp : 0;
                data.m_nAttackBonus += row != nullptr ? row->attack : 0;
                data.m_fSpeedBonus += row != nullptr ? row->speed : 0;
            }
            account.base.m_mapHeroes[data.m_Guid] = data;
            account.base.m_mapHandbook[hero.id] = 1;
            ++account.player.m_sHeroBagPlaces;
        }
    }
    // Sets the held count outright, replacing any count set earlier for the same id.
    for (const demobloodline::Item& item : demobloodline::kItems) {
        account.base.m_mapItems[item.id] = item.held;
    }
}

// The material must be the one the hero's level names, the player's, free of teams and chains;
// the hero below his star count, with the next level's gold paid.
void StandIn::AwakenHero(const CSHeroOperation& ask, PeerLink& link)
{
    PersonalBaseInfo& base = m_account.base;
    const auto target = base.m_mapHeroes.find(ask.m_Target);
    const demobloodline::Hero* hero = target != base.m_mapHeroes.end()
                                          ? demobloodline::FindHero(target->second.m_nHeroId)
                                          : nullptr;
    // The hero's current awake level. The row he would reach is level + 1, and its gold is the
    // price.
    const int level = hero != nullptr ? target->second.m_nAwakeLevel : 0;
    const demobloodline::AwakeLevel* next =
        hero != nullptr ? demobloodline::FindAwakeLevel(hero->stars, level + 1) : nullptr;
    // The material is indexed by the current level, and only for levels 0 to 2. For example, level
    // 1 uses materials[1]. At level 3 or above the material is 0, so no material hero may be sent.
    const int material = hero != nullptr && level < 3 ? hero->materials[level] : 0;
    // The list must hold exactly one guid when a material is named, and none when it is not.
    bool valid = hero != nullptr && hero->bloodline && next != nullptr && level < hero->stars &&
                 base.m_SimpleInfo.m_nGold >= next->gold &&
                 ask.m_vecHeroes.size() == (material > 0 ? 1u : 0u);
    // Each guid must be owned, must not be the target, must be of the material's kind, and must be
    // in no team or destiny slot.
    for (const HeroGuid& guid : ask.m_vecHeroes) {
        const auto found = base.m_mapHeroes.find(guid);
        valid = valid && guid != ask.m_Target && found != base.m_mapHeroes.end() &&
                found->second.m_nHeroId == material && !Placed(base.m_mapTeamSlots, guid) &&
                !Placed(base.m_mapDestinySlots, guid);
    }
    if (!valid) {
        Log("game: an awakening the hero, the gold or the material do not allow is refused");
        SendResult(0, link);
        return;
    }
    // Only the front guid is removed. Validation allowed at most one.
    if (!ask.m_vecHeroes.empty()) {
        base.m_mapHeroes.erase(ask.m_vecHeroes.front());
        SCHeroInfoChanged removed;
        removed.m_nKind = SCHeroInfoChanged::KIND_HEROES_REMOVED;
        removed.m_vecGuids.push_back(ask.m_vecHeroes.front());
        link.Send(removed);
    }
    // target and next are valid here, because valid required a found hero and a next row.
    HeroDynamicData& awakened = target->second;
    awakened.m_nAwakeLevel += 1;
    awakened.m_nHpBonus += next->hp;
    awakened.m_nAttackBonus += next->attack;
    awakened.m_fSpeedBonus += next->speed;
    base.m_SimpleInfo.m_nGold -= next->gold;
    SendUpdated(awakened, link);
    SendResources(link);
    SendResult(1, link);
    Log("game: hero " + std::to_string(awakened.m_Guid.m_nSerial) + " awakened to level " +
        std::to_string(awakened.m_nAwakeLevel));
}

// Every item must be held as often as it is named; what it adds stops at the caps of the level
// above the hero's awakening. An empty list trains nothing and is refused.
void StandIn::BringUpHero(const CSHeroOperation& ask, PeerLink& link)
{
    PersonalBaseInfo& base = m_account.base;
    const auto target = base.m_mapHeroes.find(ask.m_Target);
    const demobloodline::Hero* hero = target != base.m_mapHeroes.end()
                                          ? demobloodline::FindHero(target->second.m_nHeroId)
                                          : nullptr;
    // Counts how often each id is named, checked against the held count. For example, an id named
    // twice but held once fails on the second increment (2 > 1).
    std::map<int32_t, int32_t> used;
    int hp = 0, attack = 0, gold = 0;
    float speed = 0;
    bool valid = hero != nullptr && target->second.m_nAwakeLevel > 0 && !ask.m_vecItems.empty();
    for (int32_t id : ask.m_vecItems) {
        const demobloodline::Item* item = demobloodline::FindItem(id);
        const auto held = base.m_mapItems.find(id);
        valid =
            valid && item != nullptr && held != base.m_mapItems.end() && ++used[id] <= held->second;
        // Effects and gold are summed even for a request that turns out invalid. They are only
        // used after the check passes.
        if (item != nullptr) {
            hp += item->hp;
            attack += item->attack;
            speed += item->speed;
            gold += item->gold;
        }
    }
    if (!valid || base.m_SimpleInfo.m_nGold < gold) {
        Log("game: a bring-up the hero, the items or the gold do not allow is refused");
        SendResult(0, link);
        return;
    }
    HeroDynamicData& trained = target->second;
    // The caps come from the row above the current awakening. With no such row every cap is 0, so
    // no bonus can grow.
    const demobloodline::AwakeLevel* caps =
        demobloodline::FindAwakeLevel(hero->stars, trained.m_nAwakeLevel + 1);
    const int hpCap = caps != nullptr ? caps->hpCap : 0;
    const int attackCap = caps != nullptr ? caps->attackCap : 0;
    const float speedCap = caps != nullptr ? caps->speedCap : 0;
    // The bonus is raised up to the cap but never lowered. For example, 80 + 30 with cap 100 gives
    // 100, and a bonus already at 120 with cap 100 stays 120.
    trained.m_nHpBonus = std::max(trained.m_nHpBonus, std::min(trained.m_nHpBonus + hp, hpCap));
    trained.m_nAttackBonus =
        std::max(trained.m_nAttackBonus, std::min(trained.m_nAttackBonus + attack, attackCap));
    trained.m_fSpeedBonus =
        std::max(trained.m_fSpeedBonus, std::min(trained.m_fSpeedBonus + speed, speedCap));
    // Kind 1 tells the client the counts spent. An item whose count reaches 0 is erased from the
    // bag.
    SCTreasureInfoChanged spent;
    spent.m_nKind = 1;
    for (const auto& [id, count] : used) {
        base.m_mapItems[id] -= count;
        if (base.m_mapItems[id] == 0) {
            base.m_mapItems.erase(id);
        }
        spent.m_mapItems[id] = count;
    }
    // The item change goes out before the gold is taken, then the hero, the resources and the
    // result follow in that order.
    link.Send(spent);
    base.m_SimpleInfo.m_nGold -= gold;
    SendUpdated(trained, link);
    SendResources(link);
    SendResult(1, link);
    Log("game: hero " + std::to_string(trained.m_Guid.m_nSerial) + " brought up with " +
        std::to_string(ask.m_vecItems.size()) + " items");
}

}  // namespace testpeer
