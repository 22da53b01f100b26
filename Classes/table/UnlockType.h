#ifndef CLASSES_TABLE_UNLOCKTYPE_H
#define CLASSES_TABLE_UNLOCKTYPE_H

// Rows of the unlock table (t_UnlockLevel), by the feature they open. Column 1 of a row is the
// player level at which the feature opens.
enum UNLOCK_TYPE {
    UNLOCK_ELITE_COPYSCENE = 1,
    UNLOCK_ACTIVITY_COPYSCENE = 2,
    UNLOCK_HERO_ENHANCE = 5,
    UNLOCK_HERO_EVOLUTION = 6,
    UNLOCK_TOWN = 10,
    UNLOCK_LOTTERY = 12,
    UNLOCK_SKILL_LVUP = 13,
    UNLOCK_TIMER_SHOP = 14,
    UNLOCK_BLOODLINE = 15,
    UNLOCK_DESTINY = 16,
    UNLOCK_BABEL = 17,
    UNLOCK_SAODANG = 18,
};

// The level column of a row of the unlock table, and the feature's name (GBK text).
const int kUnlockLevelColumn = 1;
const int kUnlockNameColumn = 2;

#endif
