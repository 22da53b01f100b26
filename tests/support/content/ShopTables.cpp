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

const std::vector<std::pair<const char*, const char*>> kTexts = {
    {"IDS_2014_0901_UnlockAction", "%s opens at level %d"},
    {"IDS_20141229_fresh_tody_1", "New goods at 8:00"},
    {"IDS_20141229_fresh_tody_2", "New goods at 14:00"},
    {"IDS_20141229_fresh_tody_3", "New goods at 19:00"},
    {"IDS_20141229_fresh_tody_4", "New goods at 21:00"},
    {"IDS_20141229_fresh_tomorrow", "New goods tomorrow at 8:00"},
    {"IDS_20141229_buy_fresh", "Renew the goods for %d gems?"},
    {"IDS_20141229_yueguang", "月光"},
    {"IDS_20141229_yueguang_desc", "Moonlight grows the war tree."},
    {"IDS_20141229_tili", "体力"},
    {"IDS_20141229_tili_desc", "Energy takes you into stages."},
    {"IDS_20141201_advancetimershop_noopen", "The advanced shop opens at a higher VIP level"},
    {"IDS_20141201_supertimershop_noopen", "The super shop opens at a higher VIP level"},
    {"IDS_20150302_Timershop_cannotbuy", "Your hero slots are full"},
    {"IDS_20150302_Timershop_cannotbuy2", "This good cannot be bought"},
    {"IDS_20141229_buy_ok", "Bought!"},
    {"IDS_20141229_gold_not_enough", "Not enough gold"},
    {"IDS_20141229_gem_not_enough", "Not enough gems"},
    {"IDS_20141229_herostuff_not_enough", "Not enough part points"},
    {"IDS_20141229_gem_not_enough_fresh", "Not enough gems to renew"},
    {"IDS_20141229_id_error", "That good is gone"},
    {"IDS_20141229_ok_fresh", "The goods are renewed"},
    {"IDS_20141031_Money_1", "Buy gold %d times?"},
    {"IDS_20141129_get_money", "+%d gold"},
    {"IDS_2013_0608_Not_ENUPH_GEM", "Not enough gems"},
    {"IDS_20150311_cdkey_1", "That code is not valid"},
    {"IDS_20150311_cdkey_2", "That code has been used"},
    {"IDS_20150311_cdkey_3", "That code has expired"},
    {"IDS_20150311_cdkey_4", "You have claimed this gift already"},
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
