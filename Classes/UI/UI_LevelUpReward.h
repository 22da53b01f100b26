#ifndef CLASSES_UI_UI_LEVELUPREWARD_H
#define CLASSES_UI_UI_LEVELUPREWARD_H

#include "Classes/UI/UI_MainCCSLayer.h"
#include "base/DataTable.h"

namespace engine {
namespace ui {
class Label;
class LabelAtlas;
class Layout;
}  // namespace ui
}  // namespace engine

// The popup after the player's level rises: the new level, energy and friend limits, the energy
// granted, and the rewards of this level and of the next level that has any, shown in timed
// steps once the popup stands. It can be dismissed only after the last step; a tap opens the
// unlock notice of a feature this level opens, or closes the popup.
class UI_LevelUpReward : public UI_MainCCSLayer {
public:
    // Raised by the player data when the level rises to 2 or more, lowered when the popup
    // leaves; the hub opens the popup only while it is raised.
    inline static bool Is_LevelUp = false;

    // Rewards of this level: scale, placeholder number and the tag of the first icon.
    static constexpr float kThisLevelScale = 0.8f;
    static constexpr int kThisLevelPlaceholder = 1;
    static constexpr int kThisLevelFirstTag = 9;
    // The next reward level's.
    static constexpr float kNextLevelScale = 0.6f;
    static constexpr int kNextLevelPlaceholder = 6;
    static constexpr int kNextLevelFirstTag = 99;
    // Icons stand this far apart beyond their scaled placeholder's width.
    static constexpr float kIconGap = 30;

    static UI_LevelUpReward* create();

    UI_LevelUpReward();
    ~UI_LevelUpReward() override;

    bool init() override;
    void onExit() override;
    void onEnterAnimationCompleted() override;

    void initForData();
    void showNextAnimation1(float elapsed);
    void showNextAnimation2(float elapsed);
    void showNextAnimation3(float elapsed);
    void showNextReward(float elapsed);
    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);

private:
    // Makes an icon for each reward of the row around the placeholder's parent, centred on x 0.
    void placeRewardIcons(const FIELD* row, float scale, int placeholder, int firstTag);

    engine::ui::Layout* m_pNextBlock;
    engine::ui::LabelAtlas* m_pNextLevel;
    engine::ui::Layout* m_pGiftBlock;
    engine::ui::Label* m_pTexts[4];
    engine::ui::LabelAtlas* m_pLevel;
    int m_nLevel;
    const FIELD* m_pThisRow;
    const FIELD* m_pNextRow;
};

#endif
