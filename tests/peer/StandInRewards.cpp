// The stand-in's day rewards: the continuous sign-in and open-server claims, and the login
// calendar's grant of the day, announced when the player logs in.
#include <ctime>
#include <string>

#include "Public/Packets/CampaignRecords.h"
#include "Public/Packets/PlayerPackets.h"
#include "base/DateTime.h"
#include "tests/peer/DemoRewardsHub.h"
#include "tests/peer/StandIn.h"

namespace testpeer {

namespace {

// The login reward id puts the month above the day: a month of 3 and a progress of 5 give 3 * 100
// + 5 = 305, so the day count must stay below 100.
const int kDaysPerMonth = 100;
// Result codes sent back in SCGetRewardResult.m_sResult.
const int kPaid = 1;
const int kRefused = 0;

// Scans a fixed table for the first row with this day. A null result means the client named a day
// the table lacks, and the caller refuses it.
template <size_t N>
const demorewards::Day* FindDay(const demorewards::Day (&days)[N], int day)
{
    for (const demorewards::Day& row : days) {
        if (row.day == day) {
            return &row;
        }
    }
    return nullptr;
}

void SendResult(const CSGetReward& ask, int result, PeerLink& link)
{
    // The answer echoes the kind and id of the claim, so the client can match it to the reward it
    // asked for.
    SCGetRewardResult answer;
    answer.m_sKind = ask.m_sKind;
    answer.m_sId = ask.m_sId;
    answer.m_sResult = static_cast<int16_t>(result);
    link.Send(answer);
}

}  // namespace

void AddDemoRewardsHub(GameAccount& account)
{
    PlayerInfo& player = account.player;
    player.m_nSignInDays = demorewards::kSignedDays;
    player.m_nSignInAvailableDays = demorewards::kSignableDays;
    player.m_nOpenServerRewardProgress = demorewards::kOpenServerDay;
    for (int day : demorewards::kOpenServerTaken) {
        player.m_setOpenServerRewardsTaken.insert(static_cast<int8_t>(day));
    }
    // Today's login is granted as the stand-in starts: the calendar shows it on entering home.
    player.m_nLoginRewardProgress = demorewards::kLoginDaysBefore + 1;
    const int month = DateTime(std::time(nullptr), 0).GetMonth();
    account.loginRewardId = month * kDaysPerMonth + player.m_nLoginRewardProgress;
}

bool StandIn::ClaimDayReward(const CSGetReward& ask, PeerLink& link)
{
    const bool signIn = ask.m_sKind == CSGetReward::REWARD_CONTINUOUS_SIGN_IN;
    if (!signIn && ask.m_sKind != CSGetReward::REWARD_OPEN_SERVER) {
        // Returning false leaves every other reward kind to another handler. True means this claim
        // was answered, whether paid or refused.
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    PlayerInfo& player = m_account.player;
    const demorewards::Day* day = signIn ? FindDay(demorewards::kSignIn, ask.m_sId)
                                         : FindDay(demorewards::kOpenServer, ask.m_sId);
    // A sign-in pays only the exact day that is now open, and only while the signed days lag
    // behind it. With 3 signed and 4 open, day 4 pays and day 3 is refused. Open-server days pay
    // in any order, up to the progress, each once.
    const bool payable =
        day != nullptr &&
        (signIn
             ? ask.m_sId == player.m_nSignInAvailableDays &&
                   player.m_nSignInDays < player.m_nSignInAvailableDays
             : ask.m_sId <= player.m_nOpenServerRewardProgress &&
                   player.m_setOpenServerRewardsTaken.count(static_cast<int8_t>(ask.m_sId)) == 0);
    Log(std::string("game: ") + (signIn ? "sign-in" : "open-server") + " day " +
        std::to_string(ask.m_sId) + (payable ? " paid" : " refused"));
    if (!payable) {
        SendResult(ask, kRefused, link);
        return true;
    }
    // The rewards are paid before the claim is marked. The success result goes out last, after
    // their packets.
    for (const demoworld::Reward& reward : day->rewards) {
        PayDayReward(reward, link);
    }
    if (signIn) {
        // Setting the signed days equal to the open ones closes the sign-in until the open count
        // rises.
        player.m_nSignInDays = player.m_nSignInAvailableDays;
        SCPlayerInfoChange signed_;
        signed_.m_nChangeBits = PLAYER_CHANGE_SIGN_IN;
        signed_.m_PlayerInfo = player;
        link.Send(signed_);
    } else {
        player.m_setOpenServerRewardsTaken.insert(static_cast<int8_t>(ask.m_sId));
    }
    SendResult(ask, kPaid, link);
    return true;
}

void StandIn::PayDayReward(const demoworld::Reward& reward, PeerLink& link)
{
    // Heroes are paid through GainHero. Treasure, hero-part and item rewards are only logged.
    // Other non-negative kinds go to PayReward, and negative kinds are dropped without a log.
    switch (reward.kind) {
        case eRes_Hero:
            GainHero(reward.value, 1, link);
            return;
        case eRes_Treasure:
        case eRes_HeroPart:
        case eRes_Item:
            Log("game: a day's reward of kind " + std::to_string(reward.kind) +
                " is not paid here");
            return;
        default:
            if (reward.kind >= 0) {
                PayReward(reward.kind, reward.value, link);
            }
            return;
    }
}

}  // namespace testpeer
