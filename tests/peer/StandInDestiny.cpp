#include <string>

#include "Public/Packets/SessionPackets.h"
#include "tests/peer/DemoDestiny.h"
#include "tests/peer/StandIn.h"

namespace testpeer {

namespace {

const int kCells = PersonalBaseInfo::DESTINY_CELLS;
const int kTeams = PersonalBaseInfo::TEAMS;
// The server's refusal of a purchase the player cannot pay in gold.
const int kGoldNotEnough = 31;

}  // namespace

void AddDemoDestiny(GameAccount& account)
{
    int serial = demodestiny::kFirstSerial;
    for (const demoworld::Hero& hero : demodestiny::kHeroes) {
        HeroDynamicData data;
        data.m_Guid = HeroGuid(0, serial++);
        data.m_nHeroId = hero.id;
        data.m_nLevel = hero.level;
        account.base.m_mapHeroes[data.m_Guid] = data;
        account.base.m_mapHandbook[hero.id] = 1;
    }
    for (int cell : demodestiny::kOpenCells) {
        account.base.m_aucDestinyCells[cell] = 1;
    }
}

// The cell's key (team x 10 + cell) rides in the count byte. An owned hero outside the hero
// teams goes into an open cell; a hero already in that team's chain moves there.
void StandIn::PlaceInDestinyChain(const CSHeroOperation& ask, PeerLink& link)
{
    PersonalBaseInfo& base = m_account.base;
    const int slot = ask.m_ucCount;
    const bool placeable = slot < kTeams * kCells && base.m_aucDestinyCells[slot % kCells] == 1 &&
                           base.m_mapHeroes.count(ask.m_Target) != 0;
    bool seated = false;
    for (const auto& member : base.m_mapTeamSlots) {
        seated = seated || member.second == ask.m_Target;
    }
    if (!placeable || seated) {
        Log("game: hero " + std::to_string(ask.m_Target.m_nSerial) + " cannot go to destiny slot " +
            std::to_string(slot));
        return;
    }
    const int team = slot / kCells;
    for (int cell = 0; cell < kCells; ++cell) {
        const auto placed = base.m_mapDestinySlots.find(team * kCells + cell);
        if (placed != base.m_mapDestinySlots.end() && placed->second == ask.m_Target) {
            base.m_mapDestinySlots.erase(placed);
        }
    }
    base.m_mapDestinySlots[slot] = ask.m_Target;
    AnnounceDestinySlots(link);
}

void StandIn::EmptyDestinyChain(int team, PeerLink& link)
{
    if (team < 0 || team >= kTeams) {
        Log("game: no team " + std::to_string(team) + " to empty the destiny chain of");
        return;
    }
    for (int cell = 0; cell < kCells; ++cell) {
        m_account.base.m_mapDestinySlots.erase(team * kCells + cell);
    }
    AnnounceDestinySlots(link);
}

// Only the cells with a gold price are sold, each once, and only for gold the player holds.
void StandIn::BuyDestinyCell(int cell, PeerLink& link)
{
    PersonalBaseInfo& base = m_account.base;
    if (cell < 0 || cell >= kCells || demodestiny::kCells[cell].gold <= 0 ||
        base.m_aucDestinyCells[cell] == 1) {
        Log("game: destiny cell " + std::to_string(cell) + " is not for sale");
        return;
    }
    const int price = demodestiny::kCells[cell].gold;
    if (base.m_SimpleInfo.m_nGold < price) {
        Refuse(link, kGoldNotEnough);
        return;
    }
    base.m_SimpleInfo.m_nGold -= price;
    base.m_aucDestinyCells[cell] = 1;
    SendResources(link);
    SCHeroInfoChanged opened;
    opened.m_nKind = SCHeroInfoChanged::KIND_DESTINY_CELL;
    opened.m_nValue = cell;
    link.Send(opened);
}

void StandIn::AnnounceDestinySlots(PeerLink& link)
{
    SCHeroInfoChanged changed;
    changed.m_nKind = SCHeroInfoChanged::KIND_DESTINY_SLOTS;
    changed.m_mapSlots = m_account.base.m_mapDestinySlots;
    link.Send(changed);
}

}  // namespace testpeer
