#include <algorithm>
#include <ctime>
#include <string>

#include "Public/Packets/CampaignPackets.h"
#include "Public/Packets/PlayerPackets.h"
#include "Public/Packets/SessionPackets.h"
#include "Public/PublicFunc.h"
#include "tests/peer/DemoShop.h"
#include "tests/peer/DemoSkills.h"
#include "tests/peer/StandIn.h"

namespace testpeer {

namespace {

// The timed shop's result codes.
enum TimerShopResult {
    // Codes of SCTimerShopRet.m_nResult. A paid renewal answers kRenewed rather than kBought.
    kBought = 0,
    kGoldShort = 1,
    kGemsShort = 2,
    kPartPointsShort = 3,
    kRenewalGemsShort = 4,
    kNoSuchGood = 5,
    kRenewed = 6,
};
// Gift-code results.
const int kGiftGiven = 0;
// Codes of SCPayCDKeyRet.m_ucResult. A wrong code answers kGiftUnknown even after the real one was
// taken.
const int kGiftUnknown = 1;
const int kGiftTaken = 3;
// A refused gold purchase; the client shows nothing for it.
const int kGoldRefused = 2;
// The hub's purchases by kind, as the client asks for them.
const int kShopEnergy = 0;
// BuyInShop maps these kinds to their purchases. Any other kind except gold is refused with
// kNotSoldCode.
const int kShopHeroPlace = 2;
const int kShopStageReset = 3;
const int kShopSkillPoints = 7;
// The refusals of the client's table of server codes: gems short, and a request it cannot have
// meant (a purchase beyond the day's or the places' limit, which the client checks first).
const int kGemsShortCode = 40;
const int kNotSoldCode = 47;

// Today on this machine's clock, as the player's daily counters store it.
int TodayKey()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The key is the month times 100 plus the day of the month: 14 March gives 314. It changes at
    // local midnight.
    return (local.tm_mon + 1) * 100 + local.tm_mday;
}

// The goods renewed: every tab's six in table order, each with the same stock; the next
// automatic renewal at 21:00 today.
TimerShopItemData FreshGoods()
{
    TimerShopItemData goods;
    for (int tab = 0; tab < demoshop::kTabs; ++tab) {
        for (int cell = 0; cell < demoshop::kGoodsPerTab; ++cell) {
            // Goods ids run on from kFirstGood in tab order: tab 1, cell 2 gets kFirstGood + 1 *
            // kGoodsPerTab + 2. SellGood inverts this to find a good's row in demoshop::kGoods.
            goods.m_aCells[tab][cell] = {demoshop::kFirstGood + tab * demoshop::kGoodsPerTab + cell,
                                         demoshop::kStock};
        }
    }
    goods.m_nRefreshStamp = 21;
    return goods;
}

// A renewal a player can see: each tab's goods move one place on, every one restocked.
TimerShopItemData RenewedGoods(const TimerShopItemData& now)
{
    // Starting from a copy keeps the fields other than the cells.
    TimerShopItemData goods = now;
    for (int tab = 0; tab < demoshop::kTabs; ++tab) {
        for (int cell = 0; cell < demoshop::kGoodsPerTab; ++cell) {
            // Cell c takes the goods of cell c + 1, and the last cell wraps to the first: a, b, c,
            // d, e, f becomes b, c, d, e, f, a.
            goods.m_aCells[tab][cell] = {
                now.m_aCells[tab][(cell + 1) % demoshop::kGoodsPerTab].m_nGoodsId,
                demoshop::kStock};
        }
    }
    return goods;
}

}  // namespace

void AddDemoShop(GameAccount& account)
{
    // The VIP level also picks the rows of the VIP tables that VipIndex reads.
    account.player.m_nVipLevel = demoshop::kAdvancedTabVip;
    // With goods set, BuyInTimerShop does not answer kNoSuchGood for lack of a shop.
    account.timerShop = FreshGoods();
}

PeerScript& StandIn::AnswerShop(PeerScript& script)
{
    // Each Answer returns the script, so the registrations chain and the caller can add more.
    return script
        .Answer<CSAskShopBuyItem>(
            [this](const CSAskShopBuyItem& ask, PeerLink& link) { BuyInShop(ask, link); })
        .Answer<CSAskBuyItemInTimerShop>([this](const CSAskBuyItemInTimerShop& ask,
                                                PeerLink& link) { BuyInTimerShop(ask, link); })
        .Answer<CSAskPayCDKey>(
            [this](const CSAskPayCDKey& ask, PeerLink& link) { PayGiftCode(ask, link); });
}

void StandIn::SendResources(PeerLink& link)
{
    SCPersonalBaseInfoChanged changed;
    // The whole simple info goes out each time: gold, gems, points and the rest together.
    changed.m_Data = m_account.base.m_SimpleInfo;
    link.Send(changed);
}

// ---- The shop's purchases

void StandIn::BuyInShop(const CSAskShopBuyItem& ask, PeerLink& link)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Unknown kinds keep this refusal.
    int refusal = kNotSoldCode;
    switch (ask.m_nKind) {
        case CSAskShopBuyItem::KIND_GOLD:
            // Gold answers with its own reply, including its refusal, so it returns before the
            // common answer below.
            BuyGold(ask, link);
            return;
        case kShopEnergy:
            refusal = BuyEnergy(link);
            break;
        case kShopHeroPlace:
            refusal = BuyHeroPlace(link);
            break;
        case kShopStageReset:
            refusal = BuyStageReset(ask.m_nParam, link);
            break;
        case kShopSkillPoints:
            refusal = BuySkillPoints(link);
            break;
        default:
            break;
    }
    // A purchase returns 0 when done. Any other value is a code from the client's table of server
    // codes, sent through Refuse.
    if (refusal != 0) {
        Log("game: shop purchase of kind " + std::to_string(ask.m_nKind) + " refused with code " +
            std::to_string(refusal));
        Refuse(link, refusal);
        return;
    }
    SCShopBuyItemRet reply;
    reply.m_nKind = ask.m_nKind;
    reply.m_nResult = 0;
    link.Send(reply);
}

void StandIn::BuyGold(const CSAskShopBuyItem& ask, PeerLink& link)
{
    SCShopBuyItemRet reply;
    reply.m_nKind = ask.m_nKind;
    PlayerInfo& player = m_account.player;
    PersonalBaseSimpleInfo& values = m_account.base.m_SimpleInfo;
    const int today = TodayKey();
    // A counter stamped with another day counts as no purchases yet.
    const int used = player.m_nGoldPurchaseDay == today ? player.m_nGoldPurchases : 0;
    // The limit is never above the ladder's rung count, so kLadder[used] below stays inside the
    // ladder.
    const int limit = std::min(demoshop::kVipLevels[VipIndex()].goldBuys, demoshop::kLadderRungs);
    if (used >= limit || values.m_nGems < demoshop::kLadder[used]) {
        reply.m_nResult = kGoldRefused;
        link.Send(reply);
        return;
    }
    const int gems = demoshop::kLadder[used];
    // Every kCriticalGap-th purchase of the day doubles its gold. With a gap of 3, the 3rd and 6th
    // purchases do.
    const bool critical = (used + 1) % demoshop::kCriticalGap == 0;
    // gGetHandOfMidas takes the purchase's 1-based number in the day.
    const int gold = gGetHandOfMidas(player.m_nLevel, used + 1) * (critical ? 2 : 1);
    values.m_nGems -= gems;
    values.m_nGold += gold;
    player.m_nGoldPurchaseDay = today;
    player.m_nGoldPurchases = used + 1;
    SendResources(link);
    SCPlayerInfoChange counted;
    counted.m_nChangeBits = PLAYER_CHANGE_PURCHASES;
    counted.m_PlayerInfo = player;
    link.Send(counted);
    // Both quest codes count each gold purchase.
    CountQuests(demoworld::kCodeBuyGold, link);
    CountQuests(demoworld::kCodeBuyGoldGrowth, link);
    // A result of 1 tells the client the purchase was critical. m_nValueQ carries the gems spent
    // and m_nValueP the gold gained.
    reply.m_nResult = critical ? 1 : 0;
    reply.m_nValueQ = gems;
    reply.m_nValueP = gold;
    link.Send(reply);
}

int StandIn::BuyEnergy(PeerLink& link)
{
    PlayerInfo& player = m_account.player;
    const int today = TodayKey();
    const int used = player.m_nEnergyPurchaseDay == today ? player.m_nEnergyPurchases : 0;
    // The day's limit is checked before the gems, so a player out of both is told of the limit.
    if (used >= demoshop::kEnergyBuysByVip[VipIndex()]) {
        return kNotSoldCode;
    }
    if (m_account.base.m_SimpleInfo.m_nGems < demoshop::kEnergyGems) {
        return kGemsShortCode;
    }
    player.m_nEnergy += demoshop::kEnergyPerPurchase;
    player.m_nEnergyPurchaseDay = today;
    player.m_nEnergyPurchases = used + 1;
    PayForPurchase(demoshop::kEnergyGems, PLAYER_CHANGE_ENERGY | PLAYER_CHANGE_PURCHASES, link);
    return 0;
}

int StandIn::BuyHeroPlace(PeerLink& link)
{
    PlayerInfo& player = m_account.player;
    // At the most places, the purchase is refused as one the client should not have offered.
    if (player.m_sHeroBagPlaces >= demoshop::kMostHeroPlaces) {
        return kNotSoldCode;
    }
    if (m_account.base.m_SimpleInfo.m_nGems < demoshop::kHeroPlaceGems) {
        return kGemsShortCode;
    }
    ++player.m_sHeroBagPlaces;
    PayForPurchase(demoshop::kHeroPlaceGems, PLAYER_CHANGE_HERO_BAG, link);
    return 0;
}

// Lets a test preset today's resets. Stamping them with today makes BuyStageReset read them
// instead of zero.
void StandIn::SetStageResetsToday(int resets)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_account.player.m_nStageResetDay = TodayKey();
    m_account.player.m_nStageResets = resets;
}

int StandIn::BuyStageReset(int stageId, PeerLink& link)
{
    PlayerInfo& player = m_account.player;
    const int today = TodayKey();
    const int used = player.m_nStageResetDay == today ? player.m_nStageResets : 0;
    const auto log = m_account.base.m_mapStageLogs.find(stageId);
    // A reset needs a log for the stage: without one, nothing is bought.
    if (used >= demoshop::kStageResetsByVip[VipIndex()] ||
        log == m_account.base.m_mapStageLogs.end()) {
        return kNotSoldCode;
    }
    if (m_account.base.m_SimpleInfo.m_nGems < demoshop::kStageResetGems) {
        return kGemsShortCode;
    }
    // Zeroing the day's entries gives the stage's daily entries back.
    log->second.m_ucEntriesToday = 0;
    player.m_nStageResetDay = today;
    player.m_nStageResets = used + 1;
    // The log first: the stage's details refresh on the player's change, and read the entries
    // given back then.
    SCAddBattleLog changed;
    changed.m_nCopysceneId = stageId;
    changed.m_Log = log->second;
    link.Send(changed);
    PayForPurchase(demoshop::kStageResetGems, PLAYER_CHANGE_PURCHASES, link);
    return 0;
}

// A purchase fills the points up to the cap of the player's VIP level, for as many gems as the
// cap; the skill screen offers it only once the points are spent.
int StandIn::BuySkillPoints(PeerLink& link)
{
    // Points regained over time are counted first, so a player refilled by the clock is not sold
    // points.
    RegainSkillPoints();
    PlayerInfo& player = m_account.player;
    const int cap = demoskills::SkillPointCap(player.m_nVipLevel);
    if (player.m_nSkillPoints >= cap) {
        return kNotSoldCode;
    }
    // The price in gems equals the cap: with a cap of 30, it costs 30 gems even with 10 points
    // left.
    if (m_account.base.m_SimpleInfo.m_nGems < cap) {
        return kGemsShortCode;
    }
    player.m_nSkillPoints = cap;
    // At full points, the recovery clock restarts now.
    player.m_nSkillPointRecoverSeconds = static_cast<int>(std::time(nullptr));
    PayForPurchase(cap, PLAYER_CHANGE_SKILL_POINTS, link);
    return 0;
}

void StandIn::PayForPurchase(int gems, uint32_t changed, PeerLink& link)
{
    // No check is made here: every caller has compared the gems with the price first. The balances
    // go out before the player change carrying the given bits.
    m_account.base.m_SimpleInfo.m_nGems -= gems;
    SendResources(link);
    SCPlayerInfoChange counted;
    counted.m_nChangeBits = changed;
    counted.m_PlayerInfo = m_account.player;
    link.Send(counted);
}

int StandIn::VipIndex() const
{
    // A VIP level outside the tables uses the first or last row: with 16 rows, level 20 reads row
    // 15.
    return std::clamp(m_account.player.m_nVipLevel, 0, demoshop::kVipLevelCount - 1);
}

// ---- The timed shop

void StandIn::BuyInTimerShop(const CSAskBuyItemInTimerShop& ask, PeerLink& link)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    SCTimerShopRet result;
    result.m_nStatus = 0;
    // With no timed shop or a tab out of range, nothing is bought or renewed.
    if (!m_account.timerShop || ask.m_nTab < 0 || ask.m_nTab >= demoshop::kTabs) {
        result.m_nResult = kNoSuchGood;
    } else if (ask.m_nGoodsId == CSAskBuyItemInTimerShop::RENEW_GOODS) {
        PersonalBaseSimpleInfo& values = m_account.base.m_SimpleInfo;
        if (values.m_nGems < demoshop::kRenewalGems) {
            result.m_nResult = kRenewalGemsShort;
        } else {
            values.m_nGems -= demoshop::kRenewalGems;
            m_account.timerShop = RenewedGoods(*m_account.timerShop);
            SendResources(link);
            result.m_nResult = kRenewed;
        }
    } else {
        result.m_nResult = SellGood(ask.m_nTab, ask.m_nGoodsId, link);
    }
    // The goods go out before the result, so the client holds the new stock when the result
    // arrives.
    if (m_account.timerShop) {
        SCSendTimerShopData goods;
        goods.m_Data = *m_account.timerShop;
        link.Send(goods);
    }
    link.Send(result);
}

// A good is sold only from the tab that holds it now and while it lasts: a row the client saw
// before a renewal is refused, never swapped for what stands in its place.
int StandIn::SellGood(int tab, int goodsId, PeerLink& link)
{
    TimerShopItemData::Cell* held = nullptr;
    // Sold-out cells never match. If a goods id stood twice in a tab, the last cell in stock would
    // be used.
    for (TimerShopItemData::Cell& cell : m_account.timerShop->m_aCells[tab]) {
        if (cell.m_nGoodsId == goodsId && cell.m_nStock > 0) {
            held = &cell;
        }
    }
    const int index = goodsId - demoshop::kFirstGood;
    // The range check on the derived index keeps the lookup in kGoods inside the table.
    if (held == nullptr || index < 0 || index >= demoshop::kTabs * demoshop::kGoodsPerTab) {
        return kNoSuchGood;
    }
    const demoshop::Good& good =
        demoshop::kGoods[index / demoshop::kGoodsPerTab][index % demoshop::kGoodsPerTab];
    PersonalBaseSimpleInfo& values = m_account.base.m_SimpleInfo;
    // Currency 0 is gold, 1 is gems, and any other value is hero-part points. The refusal code
    // below follows the same choice.
    int32_t* purse = good.currency == 0   ? &values.m_nGold
                     : good.currency == 1 ? &values.m_nGems
                                          : &values.m_nHeroPartPoints;
    if (*purse < good.price) {
        return good.currency == 0 ? kGoldShort : good.currency == 1 ? kGemsShort : kPartPointsShort;
    }
    *purse -= good.price;
    --held->m_nStock;
    // Kind 3 adds moonlight, kind 4 adds energy and announces it, and kind 0 grants the hero
    // through GainHero.
    if (good.kind == 3) {
        values.m_nMoonlight += good.amount;
    } else if (good.kind == 4) {
        m_account.player.m_nEnergy += good.amount;
        SCPlayerInfoChange energy;
        energy.m_nChangeBits = PLAYER_CHANGE_ENERGY;
        energy.m_PlayerInfo = m_account.player;
        link.Send(energy);
    } else if (good.kind == 0) {
        GainHero(good.id, 1, link);
    }
    SendResources(link);
    return kBought;
}

// ---- Gift codes

void StandIn::PayGiftCode(const CSAskPayCDKey& ask, PeerLink& link)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    SCPayCDKeyRet reply;
    // The code is checked before the taken flag, so a wrong code never reads as already taken.
    if (ask.GetCode() != demoshop::kGiftCode) {
        reply.m_ucResult = kGiftUnknown;
    } else if (m_bGiftCodeTaken) {
        reply.m_ucResult = kGiftTaken;
    } else {
        m_bGiftCodeTaken = true;
        m_account.base.m_SimpleInfo.m_nGems += demoshop::kGiftGems;
        m_account.base.m_SimpleInfo.m_nGold += demoshop::kGiftGold;
        SendResources(link);
        reply.m_ucResult = kGiftGiven;
        reply.SetText(demoshop::kGiftName);
        // For gems and gold, the listed item carries the amount in m_nId. The hero part carries
        // its id and count.
        DROP_ITEM_DEFINE gems;
        gems.m_nKind = eRes_Gem;
        gems.m_nId = demoshop::kGiftGems;
        reply.addItem(gems);
        DROP_ITEM_DEFINE gold;
        gold.m_nKind = eRes_Gold;
        gold.m_nId = demoshop::kGiftGold;
        reply.addItem(gold);
        // PayPrize grants the hero parts themselves. The reply only lists them.
        PayPrize(eRes_HeroPart, demoshop::kGiftPart, demoshop::kGiftPartCount, link);
        DROP_ITEM_DEFINE part;
        part.m_nKind = eRes_HeroPart;
        part.m_nId = demoshop::kGiftPart;
        part.m_nCount = demoshop::kGiftPartCount;
        reply.addItem(part);
    }
    link.Send(reply);
}

}  // namespace testpeer
