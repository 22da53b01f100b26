#include "Classes/UI/UI_Set.h"

#include "Classes/Game/Game.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/GameSettingData.h"
#include "extensions/editor/GUI/Button.h"

namespace {

const char* const kClickSound = "sound/btnclick.wav";
const char* const kBackSound = "sound/btnback.wav";

GameSettingData* settings()
{
    return Game::sharedGame()->GetDataCenter()->getGameSettingData();
}

void showSwitch(engine::ui::Button* button, bool on)
{
    if (button != nullptr) {
        button->setBright(on);
    }
}

}  // namespace

UI_Set* UI_Set::create()
{
    auto* screen = new UI_Set();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_Set::UI_Set()
    : m_pBackButton(nullptr),
      m_pMusicButton(nullptr),
      m_pEffectButton(nullptr),
      m_bMusicOn(true),
      m_bEffectOn(true)
{
}

UI_Set::~UI_Set() = default;

bool UI_Set::init()
{
    if (!engine::ui::Widget::init() || !loadLayout("ui_xinxi_setup.ExportJson")) {
        return false;
    }
    m_bMusicOn = settings()->getBackMusicMode();
    m_bEffectOn = settings()->getOtherMusicMode();
    const engine::ui::SEL_TouchEvent listener = toucheventselector(UI_Set::buttonEvent);
    m_pBackButton = bindButton("button_back", kBackTag, listener);
    m_pMusicButton = bindButton("Button_m", kMusicTag, listener);
    m_pEffectButton = bindButton("Button_s", kEffectsTag, listener);
    showSwitch(m_pMusicButton, m_bMusicOn);
    showSwitch(m_pEffectButton, m_bEffectOn);
    return true;
}

void UI_Set::onEnter()
{
    UI_MainCCSLayer::onEnter();
}

void UI_Set::onExit()
{
    UI_MainCCSLayer::onExit();
    if (!m_bMusicOn) {
        settings()->stopMusic();
    }
}

// The click is asked for before the switch changes, so switching effects on is silent and
// switching them off still clicks.
void UI_Set::buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (type != engine::ui::TOUCH_EVENT_BEGAN || button == nullptr) {
        return;
    }
    switch (button->getTag()) {
        case kMusicTag:
            settings()->playEffect(kClickSound, false);
            m_bMusicOn = !m_bMusicOn;
            showSwitch(m_pMusicButton, m_bMusicOn);
            settings()->setBackMusicMode(m_bMusicOn);
            break;
        case kEffectsTag:
            settings()->playEffect(kClickSound, false);
            m_bEffectOn = !m_bEffectOn;
            showSwitch(m_pEffectButton, m_bEffectOn);
            settings()->setOtherMusicMode(m_bEffectOn);
            break;
        case kBackTag:
            settings()->playEffect(kBackSound, false);
            Game::sharedGame()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
            break;
        default:
            break;
    }
}
