#ifndef CLASSES_UI_UI_XINXI_H
#define CLASSES_UI_UI_XINXI_H

#include "Classes/UI/UI_MainCCSLayer.h"

namespace engine {
namespace ui {
class Button;
}
}  // namespace engine

// The account screen: opens the settings, goes back, returns to the start of the game, opens
// the channel account service's user centre, or logs out. The account's information itself is
// what its layout shows.
class UI_XinXi : public UI_MainCCSLayer {
public:
    // The buttons, by the tags the screen gives them.
    enum ButtonTag {
        kSetupTag = 0,
        kBackTag = 1,
        kToStartTag = 2,
        kUserCentreTag = 3,
        kLogoutTag = 4,
    };

    static UI_XinXi* create();

    UI_XinXi();
    ~UI_XinXi() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Acts when a touch ends on a button.
    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);

private:
    engine::ui::Button* m_pSetupButton;
    engine::ui::Button* m_pBackButton;
};

#endif
