#ifndef CLASSES_UI_UI_ALLREWARD_H
#define CLASSES_UI_UI_ALLREWARD_H

#include "Classes/UI/UI_MainCCSLayer.h"

namespace engine {
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

// The rewards hub: the login calendar, the gift code and the continuous sign-in rewards, the
// calendar's and the sign-in's buttons badged while they have something to show, refreshed once
// a second.
class UI_AllReward : public UI_MainCCSLayer {
public:
    enum ButtonTag {
        kBackTag = 1,
        kCalendarTag = 2,
        kGiftCodeTag = 3,
        kSignInTag = 4,
    };
    static constexpr float kBadgeInterval = 1.0f;

    static UI_AllReward* create();

    UI_AllReward();

    bool init() override;
    void onExit() override;

    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    void updateRedPoint(float elapsed);

private:
    void openCalendar();

    engine::ui::Button* m_pBackButton;
    engine::ui::Button* m_pCalendarButton;
    engine::ui::Button* m_pGiftCodeButton;
    engine::ui::Button* m_pSignInButton;
};

#endif
