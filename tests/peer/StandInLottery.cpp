#include <ctime>
#include <iterator>
#include <string>

#include "Public/Packets/CampaignRecords.h"
#include "Public/Packets/HeroPackets.h"
#include "Public/Packets/PlayerPackets.h"
#include "Public/Packets/SessionPackets.h"
#include "base/DateTime.h"
#include "tests/peer/DemoLottery.h"
#include "tests/peer/StandIn.h"

namespace testpeer {

namespace {

// Compares calendar days, not elapsed time, so a draw late one day and one early the next fall on
// different dates.
bool SameDate(long long a, long long b)
{
    const DateTime first(a, 0), second(b, 0);
    return first.GetYear() == second.GetYear() && first.GetMonth() == second.GetMonth() &&
           first.GetDay() == second.GetDay();
}

}  // namespace

PeerScript& StandIn::AnswerLottery(PeerScript& script)
{
    // Registers DrawLottery as the reply to each CSAskLottery the script receives.
    return script.Answer<CSAskLottery>(
        [this](const CSAskLottery& ask, PeerLink& link) { DrawLottery(ask, link); });
}

// A draw is free when it is a single one whose free offer stands (the gold draws a few times a
// day with a cooldown between them, the gem draw after a long cooldown), else paid for; the
// prizes come before the purse, the free offers' change and, last, the draw's result, on which
// the client shows them.
void StandIn::DrawLottery(const CSAskLottery& ask, PeerLink& link)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    PlayerInfo& player = m_account.player;
    PersonalBaseSimpleInfo& purse = m_account.base.m_SimpleInfo;
    const bool gems = ask.m_nCurrency == eRes_Gem;
    const long long now = std::time(nullptr);
    // Today's count of free gold draws holds only when the last free gold draw fell on today's
    // date; on any other day it starts again from 0.
    const int usedToday =
        SameDate(now, player.m_nLastFreeFriendLotteryTime) ? player.m_nFreeFriendLotteryCount : 0;
    const bool single = ask.m_nDraws == 1;
    // Only a single draw can be free; a ten draw is paid even while a free offer stands.
    const bool free =
        single &&
        (gems ? now - player.m_nLastFreeGemLotteryTime > demolottery::kFreeGemCooldown
              : usedToday < demolottery::kFreeGoldDraws &&
                    now - player.m_nLastFreeFriendLotteryTime > demolottery::kFreeGoldCooldown);
    const int price = gems ? (single ? demolottery::kGemOne : demolottery::kGemTen)
                           : (single ? demolottery::kGoldOne : demolottery::kGoldTen);
    // A reference, so the deduction below lands on the currency the request named.
    int& held = gems ? purse.m_nGems : purse.m_nGold;
    const bool known = (single || ask.m_nDraws == 10) && (gems || ask.m_nCurrency == eRes_Gold);
    // The bag needs a free place before any draw, whatever prizes the pool would deal.
    const bool room = static_cast<int>(m_account.base.m_mapHeroes.size()) < player.m_sHeroBagPlaces;
    // A refusal sends a result of 0 and changes nothing; a free draw skips the purse check.
    if (!known || !room || (!free && held < price)) {
        Log("game: a draw of " + std::to_string(ask.m_nDraws) + " for currency " +
            std::to_string(ask.m_nCurrency) + " refused");
        SCOperationResponse refused;
        refused.m_nResult = 0;
        link.Send(refused);
        return;
    }
    // A free draw stamps its time, which starts the cooldown, and a free gold draw also raises
    // today's count; only a paid draw spends the price.
    if (free && gems) {
        player.m_nLastFreeGemLotteryTime = static_cast<int32_t>(now);
    } else if (free) {
        player.m_nLastFreeFriendLotteryTime = static_cast<int32_t>(now);
        player.m_nFreeFriendLotteryCount = usedToday + 1;
    } else {
        held -= price;
    }
    SCAskLotteryRet result;
    for (int i = 0; i < ask.m_nDraws; ++i) {
        // The counter walks the pool in order and wraps, so draws repeat. With a pool of 5 and the
        // counter at 3, a ten draw deals entries 3, 4, 0, 1, 2, 3, 4, 0, 1, 2.
        const demolottery::Prize& prize =
            demolottery::kPool[m_nLotteryDealt++ % std::size(demolottery::kPool)];
        PayPrize(prize.kind, prize.id, prize.count, link);
        DROP_ITEM_DEFINE item;
        item.m_nKind = prize.kind;
        item.m_nId = prize.id;
        item.m_nCount = prize.count;
        result.m_vecItems.push_back(item);
    }
    SendResources(link);
    // The offers change is sent only after a free draw, since only then did the player's offer
    // fields move.
    if (free) {
        SCPlayerInfoChange offers;
        offers.m_nChangeBits = PLAYER_CHANGE_LOTTERY;
        offers.m_PlayerInfo = player;
        link.Send(offers);
    }
    link.Send(result);
    Log("game: " + std::string(free ? "a free " : "a paid ") + "draw of " +
        std::to_string(ask.m_nDraws));
}

void StandIn::PayPrize(int kind, int id, int count, PeerLink& link)
{
    PersonalBaseInfo& base = m_account.base;
    switch (kind) {
        case eRes_Hero:
            // A hero prize gives one hero whatever its count.
            GainHero(id, 1, link);
            break;
        case eRes_HeroPart: {
            // The message carries only the gained count, not the new total.
            base.m_mapHeroParts[id] += count;
            SCHeropartOperateionRet gained;
            gained.m_nKind = 0;
            gained.m_mapParts[id] = count;
            link.Send(gained);
            break;
        }
        case eRes_Treasure: {
            base.m_mapItems[id] += count;
            SCTreasureInfoChanged gained;
            gained.m_nKind = 0;
            gained.m_mapItems[id] = count;
            link.Send(gained);
            break;
        }
        default:
            // The amount kinds carry their amount in the id.
            PayReward(kind, id, link);
            break;
    }
}

}  // namespace testpeer
