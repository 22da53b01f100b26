#ifndef TESTS_PEER_DEMOSHOP_H
#define TESTS_PEER_DEMOSHOP_H

// What the stand-in's shop and the demo's shop tables must agree on: the VIP levels, the price
// ladder of gold buying and the timed shop's goods.

#include "tests/peer/DemoObtain.h"

namespace demoshop {

// A VIP level's experience to the next level (0 at the top) and gold buys a day.
struct VipLevel {
    int toNext;
    int goldBuys;
};
const VipLevel kVipLevels[] = {{100, 5}, {500, 10}, {2000, 15}, {0, 20}};
const int kVipLevelCount = 4;

// Gems of the n-th gold purchase of the day, from the first; the first two make a batch.
const int kLadder[] = {5, 5, 8, 8, 8, 10, 10, 10, 20, 20};
const int kLadderRungs = 10;
// Every this-many-th purchase of the day doubles its gold.
const int kCriticalGap = 5;

// A good of the timed shop.
struct Good {
    int kind;  // 0 hero, 3 moonlight, 4 energy
    int id;    // the hero's row; not read for the amounts
    int amount;
    int currency;  // 0 gold, 1 gems, 2 part points
    int price;
};
const int kTabs = 3;
const int kGoodsPerTab = 6;
// Tab t sells the rows kFirstGood + 6 t to kFirstGood + 6 t + 5, in this order.
const int kFirstGood = 3001;
const Good kGoods[kTabs][kGoodsPerTab] = {
    {{4, 0, 30, 0, 1000},
     {3, 0, 500, 0, 2000},
     {0, 1005, 1, 1, 100},
     {0, 1004, 1, 1, 200},
     {4, 0, 60, 1, 50},
     {3, 0, 2000, 2, 30}},
    {{4, 0, 120, 1, 80},
     {3, 0, 3000, 0, 9000},
     {0, 1003, 1, 1, 400},
     {0, 1002, 1, 1, 600},
     {4, 0, 200, 2, 60},
     {3, 0, 5000, 2, 90}},
    {{0, 1001, 1, 1, 1200},
     {3, 0, 10000, 1, 300},
     {4, 0, 300, 1, 150},
     {0, 1002, 1, 2, 500},
     {3, 0, 8000, 0, 30000},
     {4, 0, 500, 1, 240}},
};
// The hub's purchases for gems, each at one price on every rung of the ladder: energy (as much
// a purchase, so many purchases a day by VIP level), one more hero place up to the most, and a
// stage's entries of the day given back (so many resets a day by VIP level).
const int kEnergyGems = 10;
const int kEnergyPerPurchase = 60;
const int kEnergyBuysByVip[] = {3, 5, 8, 12};
const int kHeroPlaceGems = 20;
const int kHeroPlacesAtStart = 40;
const int kMostHeroPlaces = 60;
const int kStageResetGems = 30;
const int kStageResetsByVip[] = {2, 3, 5, 8};
// How many of each good a tab holds after a renewal.
const int kStock = 2;
// Gems a renewal costs.
const int kRenewalGems = 20;
// The VIP levels that open the advanced and super tabs.
const int kAdvancedTabVip = 1;
const int kSuperTabVip = 3;

// The one gift code the stand-in knows, and what it gives.
const char* const kGiftCode = "RAVLIN2024";
const char* const kGiftName = "新手礼包";
const int kGiftGems = 50;
const int kGiftGold = 5000;
// Parts of a hero the player has never had, so that the gift's box shows a hero part's card too;
// too few to compound him.
const int kGiftPart = demoobtain::kParts[1].id;
const int kGiftPartCount = 2;

}  // namespace demoshop

#endif
