#ifndef CLASSES_UI_UI_LEVELUPREWARD_H
#define CLASSES_UI_UI_LEVELUPREWARD_H

// The level-up popup; the player data raises the flag when the level rises to 2 or more.
class UI_LevelUpReward {
public:
    inline static bool Is_LevelUp = false;
};

#endif
