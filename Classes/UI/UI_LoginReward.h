#ifndef CLASSES_UI_UI_LOGINREWARD_H
#define CLASSES_UI_UI_LOGINREWARD_H

// The monthly login calendar: the calendar to show as month x 100 + day, 0 for none.
class UI_LoginReward {
public:
    inline static int RewardID = 0;
    // The calendar opens on a reward just granted, which it shows being taken.
    inline static bool IsGet = false;
};

#endif
