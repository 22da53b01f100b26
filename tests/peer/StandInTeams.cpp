#include <string>

#include "tests/peer/StandIn.h"

namespace testpeer {

namespace {

const int kPositions = PersonalBaseInfo::TEAM_POSITIONS;
const int kTeamSlots = PersonalBaseInfo::TEAMS * kPositions;

}  // namespace

PeerScript& StandIn::AnswerTeams(PeerScript& script)
{
    return script.Answer<CSChangeTeam>(
        [this](const CSChangeTeam& ask, PeerLink& link) { ChangeTeam(ask, link); });
}

// The battle fights the active team, so a team chosen before a stage becomes the active one
// here and is announced back.
void StandIn::ChangeTeam(const CSChangeTeam& ask, PeerLink& link)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    switch (ask.m_nCommand) {
        case CSChangeTeam::CMD_SET_ACTIVE_TEAM:
            if (ask.m_nTeamIndex < 0 || ask.m_nTeamIndex >= PersonalBaseInfo::TEAMS) {
                Log("game: no team " + std::to_string(ask.m_nTeamIndex) + " to make active");
                return;
            }
            m_account.base.m_nActiveTeam = ask.m_nTeamIndex;
            {
                SCHeroInfoChanged changed;
                changed.m_nKind = SCHeroInfoChanged::KIND_ACTIVE_TEAM;
                changed.m_nValue = ask.m_nTeamIndex;
                link.Send(changed);
            }
            return;
        case CSChangeTeam::CMD_SET_LEADER:
            SetLeader(ask.m_nLeader, link);
            return;
        case CSChangeTeam::CMD_CLEAR_TEAM:
            EmptyTeam(ask.m_nTeamIndex, link);
            return;
        case CSChangeTeam::CMD_CLEAR_DESTINY_CHAIN:
            EmptyDestinyChain(ask.m_nDestinyValue, link);
            return;
        case CSChangeTeam::CMD_UNLOCK_DESTINY_CELL:
            BuyDestinyCell(ask.m_nDestinyValue, link);
            return;
        default:
            Log("game: team command " + std::to_string(ask.m_nCommand) + " is not played here");
            return;
    }
}

// The leader is a position of the active team that holds a hero.
void StandIn::SetLeader(int position, PeerLink& link)
{
    PersonalBaseInfo& base = m_account.base;
    const int slot = base.m_nActiveTeam * kPositions + position;
    if (position < 0 || position >= kPositions || base.m_mapTeamSlots.count(slot) == 0) {
        Log("game: no hero in position " + std::to_string(position) + " to lead the team");
        return;
    }
    base.m_anTeamLeaders[base.m_nActiveTeam] = slot;
    SCHeroInfoChanged changed;
    changed.m_nKind = SCHeroInfoChanged::KIND_TEAM_LEADER;
    changed.m_nValue = slot;
    link.Send(changed);
}

// The first team always fights with someone: it is never emptied.
void StandIn::EmptyTeam(int team, PeerLink& link)
{
    if (team <= 0 || team >= PersonalBaseInfo::TEAMS) {
        Log("game: team " + std::to_string(team) + " cannot be emptied");
        return;
    }
    for (int position = 0; position < kPositions; ++position) {
        m_account.base.m_mapTeamSlots.erase(team * kPositions + position);
    }
    AnnounceTeamSlots(link);
}

// A hero of the player goes into a team slot, whose key rides in the count byte; a hero already
// in that team moves there from its old position.
void StandIn::SeatHero(const CSHeroOperation& ask, PeerLink& link)
{
    PersonalBaseInfo& base = m_account.base;
    const int slot = ask.m_ucCount;
    if (slot >= kTeamSlots || base.m_mapHeroes.count(ask.m_Target) == 0) {
        Log("game: hero " + std::to_string(ask.m_Target.m_nSerial) + " cannot go to slot " +
            std::to_string(slot));
        return;
    }
    const int team = slot / kPositions;
    for (int position = 0; position < kPositions; ++position) {
        const auto seated = base.m_mapTeamSlots.find(team * kPositions + position);
        if (seated != base.m_mapTeamSlots.end() && seated->second == ask.m_Target) {
            base.m_mapTeamSlots.erase(seated);
        }
    }
    base.m_mapTeamSlots[slot] = ask.m_Target;
    AnnounceTeamSlots(link);
}

void StandIn::AnnounceTeamSlots(PeerLink& link)
{
    SCHeroInfoChanged changed;
    changed.m_nKind = SCHeroInfoChanged::KIND_TEAM_SLOTS;
    changed.m_mapSlots = m_account.base.m_mapTeamSlots;
    link.Send(changed);
}

}  // namespace testpeer
