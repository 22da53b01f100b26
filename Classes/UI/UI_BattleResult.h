#ifndef CLASSES_UI_UI_BATTLERESULT_H
#define CLASSES_UI_UI_BATTLERESULT_H

// The battle result screen. It compares the player's level and experience after a battle with
// the values the home state keeps when the stage starts.
class UI_BattleResult {
public:
    inline static int s_nOldLevel = 0;
    inline static int s_nOldExp = 0;
};

#endif
