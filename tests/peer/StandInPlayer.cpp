#include <string>

#include "Public/Packets/PlayerPackets.h"
#include "Public/Packets/SessionPackets.h"
#include "tests/peer/DemoFriends.h"
#include "tests/peer/DemoQuests.h"
#include "tests/peer/DemoWorld.h"
#include "tests/peer/StandIn.h"

namespace testpeer {

namespace {

// The client's code for a nickname it may not have.
const int kNameUnavailable = 10;

// A name one of the demo's other players holds, or one the player's record cannot hold whole.
bool NameUnavailable(const std::string& name)
{
    if (name.empty() || name.size() >= static_cast<size_t>(PlayerInfo::NICK_NAME_SIZE)) {
        return true;
    }
    for (const demofriends::Player& friendOf : demofriends::kFriends) {
        if (name == friendOf.name) {
            return true;
        }
    }
    return name == demofriends::kRequester.name || name == demofriends::kStranger.name;
}

}  // namespace

PeerScript& StandIn::AnswerPlayer(PeerScript& script)
{
    return script
        .Answer<CSInputNickName>(
            [this](const CSInputNickName& ask, PeerLink& link) { RenamePlayer(ask, link); })
        // The client has its own record changed already and waits for nothing: the word is kept
        // for the next login.
        .Answer<CSUpdateBeginnerGuideFlags>(
            [this](const CSUpdateBeginnerGuideFlags& ask, PeerLink&) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_account.player.m_nBeginnerGuideFlags = ask.getFlags();
            });
}

void StandIn::RenamePlayer(const CSInputNickName& ask, PeerLink& link)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (NameUnavailable(ask.m_strNickName)) {
        Log("game: the nickname asked for is not available");
        Refuse(link, kNameUnavailable);
        return;
    }
    m_account.player.SetNickName(ask.m_strNickName);
    SCPlayerInfoChange renamed;
    renamed.m_nChangeBits = PLAYER_CHANGE_NICKNAME;
    renamed.m_PlayerInfo = m_account.player;
    link.Send(renamed);
}

void StandIn::GainExperience(int exp, uint32_t alsoChanged, PeerLink& link)
{
    PlayerInfo& player = m_account.player;
    const int levelBefore = player.m_nLevel;
    demoworld::GainExperience(player.m_nLevel, player.m_nExp, exp);
    const int levelAfter = player.m_nLevel;
    SCPlayerInfoChange grown;
    grown.m_nChangeBits = PLAYER_CHANGE_EXP | alsoChanged;
    if (levelAfter != levelBefore) {
        grown.m_nChangeBits |= PLAYER_CHANGE_LEVEL;
    }
    grown.m_PlayerInfo = player;
    link.Send(grown);
    // A level's experience reward may bring further levels, which that payment grants itself.
    for (int level = levelBefore + 1; level <= levelAfter; ++level) {
        GrantLevel(level, link);
    }
}

void StandIn::GrantLevel(int level, PeerLink& link)
{
    PayReward(eRes_Energy, demoworld::kEnergyPerLevel, link);
    for (const demoworld::LevelRewards& row : demoworld::kLevelRewards) {
        if (row.level != level) {
            continue;
        }
        for (const demoworld::Reward& reward : row.rewards) {
            if (reward.kind >= 0) {
                PayPrize(reward.kind, reward.value, reward.count, link);
            }
        }
    }
    Log("game: level " + std::to_string(level) + " granted");
}

}  // namespace testpeer
