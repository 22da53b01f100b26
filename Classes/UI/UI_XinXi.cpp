/*
 * Builds the account screen. init binds five buttons, tags each with its ButtonTag and routes all
 * of them to buttonEvent, which acts by the tag of the button touched. A missing button fails
 * init.
 */
#include "Classes/UI/UI_XinXi.h"

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/shell/PlatformHelper.h"
#include "extensions/editor/GUI/Button.h"

namespace {

const char* const kLayout = "ui_xinxi.ExportJson";

}  // namespace

UI_XinXi* UI_XinXi::create()
{
    auto* screen = new UI_XinXi();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_XinXi::UI_XinXi() : m_pSetupButton(nullptr), m_pBackButton(nullptr) {}

UI_XinXi::~UI_XinXi() = default;

bool UI_XinXi::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    engine::ui::Button* toStart = nullptr;
    engine::ui::Button* userCentre = nullptr;
    engine::ui::Button* logout = nullptr;
    bool bound = BindWidget(m_pRootWidget, kLayout, "Button_setup", m_pSetupButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "button_back", m_pBackButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_tc", toStart);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_91", userCentre);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_zx", logout);
    if (!bound) {
        return false;
    }
    // One listener serves all five buttons; buttonEvent switches on the tags set here, so each tag
    // must stay unique.
    const engine::ui::SEL_TouchEvent listener = toucheventselector(UI_XinXi::buttonEvent);
    ListenByTag(m_pSetupButton, kSetupTag, this, listener);
    ListenByTag(m_pBackButton, kBackTag, this, listener);
    ListenByTag(toStart, kToStartTag, this, listener);
    ListenByTag(userCentre, kUserCentreTag, this, listener);
    ListenByTag(logout, kLogoutTag, this, listener);
    return true;
}

void UI_XinXi::onEnter()
{
    // Only forwards to the base; nothing is set up on entering or leaving.
    UI_MainCCSLayer::onEnter();
}

void UI_XinXi::onExit()
{
    UI_MainCCSLayer::onExit();
}

void UI_XinXi::buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    // Senders that are not widgets are ignored, as are touches that do not end.
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (type != engine::ui::TOUCH_EVENT_ENDED || button == nullptr) {
        return;
    }
    Game* game = Game::sharedGame();
    switch (button->getTag()) {
        case kSetupTag:
            PlayClick();
            game->TransformEvent(EVENT_PUSH_PANEL, PANEL_SET, 0, 0);
            break;
        case kBackTag:
            PlayBack();
            game->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
            break;
        case kToStartTag:
            // Returns to the start without logging out; the logout case logs out first.
            game->backToSplash();
            break;
        case kUserCentreTag:
            // Opens the channel's user centre through the platform helper.
            PlatformHelper::defaultHelper()->enterPlatform();
            break;
        case kLogoutTag:
            game->Logout();
            game->backToSplash();
            break;
        // Other tags do nothing.
        default:
            break;
    }
}
