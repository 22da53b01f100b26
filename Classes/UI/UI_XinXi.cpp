#include "Classes/UI/UI_XinXi.h"

#include "Classes/Game/Game.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/GameSettingData.h"
#include "Classes/shell/PlatformHelper.h"
#include "extensions/editor/GUI/Button.h"

namespace {

const char* const kClickSound = "sound/btnclick.wav";
const char* const kBackSound = "sound/btnback.wav";

void playEffect(const char* file)
{
    Game::sharedGame()->GetDataCenter()->getGameSettingData()->playEffect(file, false);
}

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
    if (!engine::ui::Widget::init() || !loadLayout("ui_xinxi.ExportJson")) {
        return false;
    }
    const engine::ui::SEL_TouchEvent listener = toucheventselector(UI_XinXi::buttonEvent);
    m_pSetupButton = bindButton("Button_setup", kSetupTag, listener);
    m_pBackButton = bindButton("button_back", kBackTag, listener);
    bindButton("Button_tc", kToStartTag, listener);
    bindButton("Button_91", kUserCentreTag, listener);
    bindButton("Button_zx", kLogoutTag, listener);
    return true;
}

void UI_XinXi::onEnter()
{
    UI_MainCCSLayer::onEnter();
}

void UI_XinXi::onExit()
{
    UI_MainCCSLayer::onExit();
}

void UI_XinXi::buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (type != engine::ui::TOUCH_EVENT_ENDED || button == nullptr) {
        return;
    }
    Game* game = Game::sharedGame();
    switch (button->getTag()) {
        case kSetupTag:
            playEffect(kClickSound);
            game->TransformEvent(EVENT_PUSH_PANEL, PANEL_SET, 0, 0);
            break;
        case kBackTag:
            playEffect(kBackSound);
            game->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
            break;
        case kToStartTag:
            game->backToSplash();
            break;
        case kUserCentreTag:
            PlatformHelper::defaultHelper()->enterPlatform();
            break;
        case kLogoutTag:
            game->Logout();
            game->backToSplash();
            break;
        default:
            break;
    }
}
