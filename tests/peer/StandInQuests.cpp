// The stand-in's quests: the demo player's progress, the claims of growth and daily quest
// rewards, and stage wins counted for the stage quests.
#include <string>

#include "Public/Packets/CampaignRecords.h"
#include "Public/Packets/PlayerPackets.h"
#include "tests/peer/DemoQuests.h"
#include "tests/peer/DemoWorld.h"
#include "tests/peer/StandIn.h"

namespace testpeer {

namespace {

// The client's code for a request it cannot have meant.
const int kNotHeldCode = 47;

// Linear search of the growth quest table; returns a pointer into the table, or nullptr when no
// quest has the id.
const demoworld::GrowthQuest* FindGrowthQuest(int id)
{
    for (const demoworld::GrowthQuest& quest : demoworld::kGrowthQuests) {
        if (quest.id == id) {
            return &quest;
        }
    }
    return nullptr;
}

// The same search over the daily quest table.
const demoworld::DailyQuest* FindDailyQuest(int id)
{
    for (const demoworld::DailyQuest& quest : demoworld::kDailyQuests) {
        if (quest.id == id) {
            return &quest;
        }
    }
    return nullptr;
}

// Id and progress are narrowed to 16 bits for the message; closed sets the completed byte.
SCQuestDataChanged GrowthChange(int id, int progress, bool closed)
{
    SCQuestDataChanged change;
    change.m_sQuestId = static_cast<int16_t>(id);
    change.m_sValue = static_cast<int16_t>(progress);
    change.m_ucCompleted = closed ? 1 : 0;
    return change;
}

// The daily fields are narrowed to 8 bits for the message.
SCDailyQuestDataChanged DailyChange(const DailyQuestItem& record)
{
    SCDailyQuestDataChanged change;
    change.m_cQuestId = static_cast<int8_t>(record.m_sId);
    change.m_cState = static_cast<int8_t>(record.m_sState);
    change.m_cProgress = static_cast<int8_t>(record.m_nProgress);
    return change;
}

}  // namespace

// Growth records are keyed by id, so a repeated id keeps the last one; daily records are appended
// in table order.
void AddDemoQuests(GameAccount& account)
{
    for (const demoworld::GrowthQuest& quest : demoworld::kGrowthQuests) {
        QuestItem item;
        item.m_sId = static_cast<int16_t>(quest.id);
        item.m_sValue = static_cast<int16_t>(quest.progress);
        account.player.m_Quests.m_mapItems[item.m_sId] = item;
    }
    for (const demoworld::DailyQuest& quest : demoworld::kDailyQuests) {
        DailyQuestItem item;
        item.m_sId = static_cast<int16_t>(quest.id);
        item.m_sState = static_cast<int16_t>(quest.state);
        item.m_nProgress = quest.progress;
        account.player.m_DailyQuests.m_vItems.push_back(item);
    }
}

PeerScript& StandIn::AnswerQuests(PeerScript& script)
{
    // ClaimDayReward sees the claim first, and the quest claim runs only when it returns false.
    return script.Answer<CSGetReward>([this](const CSGetReward& ask, PeerLink& link) {
        if (!ClaimDayReward(ask, link)) {
            ClaimQuestReward(ask, link);
        }
    });
}

void StandIn::ClaimQuestReward(const CSGetReward& ask, PeerLink& link)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    PlayerInfo& player = m_account.player;
    if (ask.m_sKind == CSGetReward::REWARD_GROWTH_QUEST) {
        const demoworld::GrowthQuest* quest = FindGrowthQuest(ask.m_sId);
        QuestItem* record = nullptr;
        // count is checked before operator[], so an unknown id creates no record.
        if (quest != nullptr && player.m_Quests.m_mapItems.count(ask.m_sId) != 0) {
            record = &player.m_Quests.m_mapItems[ask.m_sId];
        }
        // A record is only taken when the quest was found. A growth quest pays once, when its
        // progress is at or above the target and its id is not yet in the completed set.
        const bool payable = record != nullptr && record->m_sValue >= quest->target &&
                             player.m_setCompletedQuests.count(ask.m_sId) == 0;
        if (payable) {
            // The id goes into the completed set before the rewards are paid, which bars a second
            // payment.
            player.m_setCompletedQuests.insert(ask.m_sId);
            for (const demoworld::Reward& reward : quest->rewards) {
                PayReward(reward.kind, reward.value, link);
            }
        }
        Log("game: growth quest " + std::to_string(ask.m_sId) + (payable ? " paid" : " not paid"));
        // A reply goes out whether or not the quest paid, with the completed flag set only on
        // payment, so the client stops waiting either way.
        link.Send(GrowthChange(ask.m_sId, record != nullptr ? record->m_sValue : 0, payable));
        return;
    }
    if (ask.m_sKind == CSGetReward::REWARD_DAILY_QUEST) {
        for (DailyQuestItem& record : player.m_DailyQuests.m_vItems) {
            if (record.m_sId != ask.m_sId) {
                continue;
            }
            const demoworld::DailyQuest* quest = FindDailyQuest(ask.m_sId);
            // Only the claimable state pays and moves the record to taken. A taken or under-way
            // quest is answered with its unchanged record.
            const bool payable = quest != nullptr && record.m_sState == demoworld::kDailyClaimable;
            if (payable) {
                record.m_sState = demoworld::kDailyTaken;
                for (const demoworld::Reward& reward : quest->rewards) {
                    PayReward(reward.kind, reward.value, link);
                }
            }
            Log("game: daily quest " + std::to_string(ask.m_sId) +
                (payable ? " paid" : " not paid"));
            link.Send(DailyChange(record));
            return;
        }
    }
    // A claim of nothing the player holds: refused, so that the client stops waiting.
    Log("game: reward claim of kind " + std::to_string(ask.m_sKind) + " for " +
        std::to_string(ask.m_sId) + " refused");
    // Reached for an unknown kind, or for a daily id the player has no record of.
    Refuse(link, kNotHeldCode);
}

// Takes no lock of its own. Each growth and daily quest whose code matches the one given advances
// by one step.
void StandIn::CountQuests(const char* code, PeerLink& link)
{
    PlayerInfo& player = m_account.player;
    for (const demoworld::GrowthQuest& quest : demoworld::kGrowthQuests) {
        if (std::string(quest.code) != code) {
            continue;
        }
        // operator[] creates a record for a quest the player has none of, then sets its id.
        QuestItem& record = player.m_Quests.m_mapItems[static_cast<int16_t>(quest.id)];
        record.m_sId = static_cast<int16_t>(quest.id);
        // Progress stops at the target: with a target of 3 and progress already at 3, nothing
        // changes and no message is sent.
        if (player.m_setCompletedQuests.count(record.m_sId) != 0 ||
            record.m_sValue >= quest.target) {
            continue;
        }
        ++record.m_sValue;
        link.Send(GrowthChange(quest.id, record.m_sValue, false));
    }
    for (DailyQuestItem& record : player.m_DailyQuests.m_vItems) {
        const demoworld::DailyQuest* quest = FindDailyQuest(record.m_sId);
        if (quest == nullptr || std::string(quest->code) != code ||
            record.m_sState != demoworld::kDailyUnderWay) {
            continue;
        }
        ++record.m_nProgress;
        // The daily target is kept as text and read with std::stoi. Reaching it makes the quest
        // claimable, and from then on it no longer counts.
        if (record.m_nProgress >= std::stoi(quest->target)) {
            record.m_sState = demoworld::kDailyClaimable;
        }
        link.Send(DailyChange(record));
    }
}

void StandIn::SetDailyQuest(int id, int state, int progress)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Every record with the id is set, and nothing is sent to the client.
    for (DailyQuestItem& record : m_account.player.m_DailyQuests.m_vItems) {
        if (record.m_sId == id) {
            record.m_sState = static_cast<int16_t>(state);
            record.m_nProgress = progress;
        }
    }
}

void StandIn::PayReward(int kind, int value, PeerLink& link)
{
    PersonalBaseSimpleInfo& base = m_account.base.m_SimpleInfo;
    PlayerInfo& player = m_account.player;
    // Gold, both gem kinds and moonlight fall through to one purse message after the switch.
    switch (kind) {
        case eRes_Gold:
            base.m_nGold += value;
            break;
        case eRes_Gem:
        case eRes_GemAlt:
            base.m_nGems += value;
            break;
        case eRes_Moonlight:
            base.m_nMoonlight += value;
            break;
        // Energy is kept in the player record, so it is reported with a player change and returns
        // early.
        case eRes_Energy: {
            player.m_nEnergy += value;
            SCPlayerInfoChange grown;
            grown.m_nChangeBits = PLAYER_CHANGE_ENERGY;
            grown.m_PlayerInfo = player;
            link.Send(grown);
            return;
        }
        case eRes_Exp:
            GainExperience(value, 0, link);
            return;
        // Any other kind is ignored and no message is sent.
        default:
            return;
    }
    SCPersonalBaseInfoChanged changed;
    changed.m_Data = base;
    link.Send(changed);
}

}  // namespace testpeer
