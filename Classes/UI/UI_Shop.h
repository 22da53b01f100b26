#ifndef CLASSES_UI_UI_SHOP_H
#define CLASSES_UI_UI_SHOP_H

#include "Classes/UI/UI_MainCCSLayer.h"
#include "base/DataTable.h"

namespace engine {
namespace ui {
class Button;
class ScrollView;
}  // namespace ui
}  // namespace engine

// The shop tab: four entries that each ask the main panel for their purchase box or screen. The
// timed shop opens from a level; below it its entry carries a padlock, placed once, while a tap
// asks the current level, so a level gained on the screen opens it at the next tap.
class UI_Shop : public UI_MainCCSLayer {
public:
    // The entries' tags, sent as the kind of the buy dialog.
    enum EntryTag {
        kEnergyTag = 0,
        kHeroSlotsTag = 1,
        kGoldTag = 3,
        kTimerShopTag = 4,
    };
    // The padlock on the timed shop's entry.
    static const int kPadlockTag = 0;

    static UI_Shop* create();

    UI_Shop();

    bool init() override;
    void onEnterAnimationCompleted() override;

    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);

private:
    bool timerShopLocked() const;

    engine::ui::ScrollView* m_pScrollView;
    engine::ui::Button* m_pEnergyButton;
    engine::ui::Button* m_pHeroSlotsButton;
    engine::ui::Button* m_pGoldButton;
    engine::ui::Button* m_pTimerShopButton;
    const FIELD* m_pTimerShopUnlockRow;
};

#endif
