#ifndef CLASSES_BATTLE_UI_UI_STORY_H
#define CLASSES_BATTLE_UI_UI_STORY_H

// The battle's story dialog. The home page reads which story scene it showed last.
class UI_Story {
public:
    // The story scene after the first battle.
    static constexpr int kFirstBattleStory = 100001;
    inline static int SceenId = 0;
};

#endif
