/*
 * Fills a test table tree with shop data taken from the demo peer modules: an unlock row for the
 * timed shop, one VIP row per demo level, one price-ladder row per ladder step, one timed-shop row
 * per good, the shop's configuration keys and the dictionary texts. The VIP, ladder and timed-shop
 * tables are cleared before their loops, so only these rows remain there. Every figure comes from
 * demoshop or a sibling demo module, so the tables and the tests that read those modules agree.
 */
#include "tests/support/content/ShopTables.h"

#include <string>
#include <utility>
#include <vector>

#include "Classes/table/TableDefine.h"
#include "Classes/table/UnlockType.h"
#include "tests/peer/DemoFriends.h"
#include "tests/peer/DemoShop.h"
#include "tests/peer/DemoSkills.h"
#include "tests/peer/DemoTower.h"

namespace contentkit {

namespace {

// Key and text pairs for the dictionary table; the %s and %d specifiers stay in the text for the
// code that formats them.
const std::vector<std::pair<const char*, const char*>> kTexts = {
    {"IDS_2014_0901_UnlockAction", "%s将在%d级开启"},
    {"IDS_20141229_fresh_tody_1", "今日8:00刷新"},
    {"IDS_20141229_fresh_tody_2", "今日14:00刷新"},
    {"IDS_20141229_fresh_tody_3", "今日19:00刷新"},
    {"IDS_20141229_fresh_tody_4", "今日21:00刷新"},
    {"IDS_20141229_fresh_tomorrow", "明日8:00刷新"},
    {"IDS_20141229_buy_fresh", "花费%d钻石刷新商品?"},
    {"IDS_20141229_yueguang", "月光"},
    {"IDS_20141229_yueguang_desc", "月光可以让战争之树成长。"},
    {"IDS_20141229_tili", "体力"},
    {"IDS_20141229_tili_desc", "进入关卡需要消耗体力。"},
    {"IDS_20141201_advancetimershop_noopen", "提升VIP等级后可开启高级商店"},
    {"IDS_20141201_supertimershop_noopen", "提升VIP等级后可开启超级商店"},
    {"IDS_20150302_Timershop_cannotbuy", "英雄格位已满,无法购买英雄"},
    {"IDS_20150302_Timershop_cannotbuy2", "该商品无法购买"},
    {"IDS_20141229_buy_ok", "购买成功"},
    {"IDS_20141229_gold_not_enough", "金币不足"},
    {"IDS_20141229_gem_not_enough", "钻石不足"},
    {"IDS_20141229_herostuff_not_enough", "魂晶不足"},
    {"IDS_20141229_gem_not_enough_fresh", "钻石不足,无法刷新"},
    {"IDS_20141229_id_error", "该商品已下架"},
    {"IDS_20141229_ok_fresh", "商品已刷新"},
    {"IDS_20141031_Money_1", "确定使用点金手%d次吗?"},
    {"IDS_20141129_get_money", "金币+%d"},
    {"IDS_2013_0608_Not_ENUPH_GEM", "钻石不足"},
    {"IDS_20150311_cdkey_1", "兑换码无效"},
    {"IDS_20150311_cdkey_2", "该兑换码已被使用"},
    {"IDS_20150311_cdkey_3", "该兑换码已过期"},
    {"IDS_20150311_cdkey_4", "你已经领取过该礼包"},
};

}  // namespace

void AddShopRows(tablefixture::TableTree& tree)
{
    // The timed shop opens at the demo player's first level.
    tree.Table(TABLE_UNLOCKLEVEL)
        .Row({{0, std::to_string(UNLOCK_TIMER_SHOP)},
              {1, "8"},
              {2, "限时商店"},
              {3, "ui_all/ui_lock_2.png"}});
    // VIP rows are numbered from 0 by the loop counter. That counter also indexes the per-VIP
    // arrays from the shop, tower and skill modules, so each array needs at least as many entries
    // as kVipLevels. Columns 4 and 6 are not written.
    tablefixture::TableFile& vip = tree.Table(TABLE_VIP).ClearRows();
    int level = 0;
    for (const demoshop::VipLevel& row : demoshop::kVipLevels) {
        vip.Row({{0, std::to_string(level)},
                 {1, std::to_string(row.toNext)},
                 {2, std::to_string(demoshop::kEnergyBuysByVip[level])},
                 {3, std::to_string(demoshop::kStageResetsByVip[level])},
                 {5, std::to_string(row.goldBuys)},
                 {7, std::to_string(demoskills::SkillPointCap(level))},
                 {8, std::to_string(demotower::kResetsByVip[level])},
                 {9, std::to_string(demofriends::kGiftSends)},
                 {10, std::to_string(demofriends::kGiftTakes)}});
        ++level;
    }
    // Ladder rows are keyed by purchase count from 1: the first price in kLadder becomes row 1,
    // the second row 2. Only column 1 changes from row to row; columns 3 to 6 repeat the same
    // fixed costs.
    tablefixture::TableFile& ladder = tree.Table(TABLE_PRICELADDER).ClearRows();
    int purchase = 1;
    for (int price : demoshop::kLadder) {
        ladder.Row({{0, std::to_string(purchase++)},
                    {1, std::to_string(price)},
                    {3, std::to_string(demoshop::kEnergyGems)},
                    {4, std::to_string(demoshop::kEnergyPerPurchase)},
                    {5, std::to_string(demoshop::kHeroPlaceGems)},
                    {6, std::to_string(demoshop::kStageResetGems)}});
    }
    // Row ids run on from kFirstGood across every tab in order. If the first tab held 6 goods, the
    // second tab's first good would get kFirstGood + 6. Column 3 holds the good's own id, which is
    // separate from the row id.
    tablefixture::TableFile& goods = tree.Table(TABLE_TIMERSHOP).ClearRows();
    int id = demoshop::kFirstGood;
    for (const auto& tab : demoshop::kGoods) {
        for (const demoshop::Good& good : tab) {
            goods.Row({{0, std::to_string(id++)},
                       {2, std::to_string(good.kind)},
                       {3, std::to_string(good.id)},
                       {4, std::to_string(good.amount)},
                       {5, std::to_string(good.currency)},
                       {6, std::to_string(good.price)},
                       {11, "0"}});
        }
    }
    // The configuration keys go into three sections, timershop, init and hero, each with its value
    // from demoshop.
    tree.Config()
        .Set("timershop", "advanceshopviplevel", std::to_string(demoshop::kAdvancedTabVip))
        .Set("timershop", "supershopviplevel", std::to_string(demoshop::kSuperTabVip))
        .Set("timershop", "timershopfreshneedgem", std::to_string(demoshop::kRenewalGems))
        .Set("init", "midas_crit_gap", std::to_string(demoshop::kCriticalGap))
        .Set("init", "herocell", std::to_string(demoshop::kHeroPlacesAtStart))
        .Set("hero", "max_hero_cell", std::to_string(demoshop::kMostHeroPlaces));
    tree.Table(TABLE_DICT).Texts(kTexts);
}

}  // namespace contentkit
