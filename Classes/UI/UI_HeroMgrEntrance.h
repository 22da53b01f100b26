#ifndef CLASSES_UI_UI_HEROMGRENTRANCE_H
#define CLASSES_UI_UI_HEROMGRENTRANCE_H

#include "Classes/UI/UI_MainCCSLayer.h"
#include "base/DataTable.h"

// The hero tab's page: a menu of the hero screens. A button only queues the panel of its screen,
// acting as soon as the finger touches it; a button of a feature the player's level has not
// opened carries a padlock and answers with a tip. Buttons whose feature has something to do
// show a red point, and guides that pass through the hero tab take their next step here.
class UI_HeroMgrEntrance : public UI_MainCCSLayer {
public:
    static const int kButtonCount = 11;
    // The padlock's tag on a closed feature's button.
    static const int kPadlockTag = 100;
    // The buttons by name, in the order of the menu.
    static const char* const s_allButtonName[kButtonCount];

    static UI_HeroMgrEntrance* create();

    UI_HeroMgrEntrance();

    bool init() override;
    void onEnter() override;
    void onEnterAnimationCompleted() override;
    void onQuitAnimationStart() override;

    void buttonTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    // The button of that place of the menu; null when the layout lacks it.
    engine::ui::Button* getButton(int index) const { return m_aButtons[index]; }

private:
    void lockClosedFeatures();
    // Whether the button's feature is still closed to the player.
    bool isClosed(int index) const;

    engine::ui::Button* m_aButtons[kButtonCount];
};

#endif
