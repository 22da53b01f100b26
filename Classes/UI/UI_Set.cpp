/*
 * The settings screen binds three buttons to one handler by their tags. At init it copies the
 * stored music and effect modes into its two flags and into the switches' brightness. Each tap on
 * a switch flips the flag, the brightness and the stored setting together, and the back button
 * pops the panel. Leaving the screen stops the music only when its flag is off.
 */
#include "Classes/UI/UI_Set.h"

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/GameSettingData.h"
#include "extensions/editor/GUI/Button.h"

namespace {

const char* const kLayout = "ui_xinxi_setup.ExportJson";

// The setting data is fetched through the game each time, not cached.
GameSettingData* settings()
{
    return Game::sharedGame()->GetDataCenter()->getGameSettingData();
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
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", m_pBackButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_m", m_pMusicButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_s", m_pEffectButton);
    if (!bound) {
        return false;
    }
    const engine::ui::SEL_TouchEvent listener = toucheventselector(UI_Set::buttonEvent);
    ListenByTag(m_pBackButton, kBackTag, this, listener);
    ListenByTag(m_pMusicButton, kMusicTag, this, listener);
    ListenByTag(m_pEffectButton, kEffectsTag, this, listener);
    // The constructor's true values hold only until here; from then on the flags mirror the stored
    // modes.
    m_bMusicOn = settings()->getBackMusicMode();
    m_bEffectOn = settings()->getOtherMusicMode();
    m_pMusicButton->setBright(m_bMusicOn);
    m_pEffectButton->setBright(m_bEffectOn);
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
    // Moved, ended and cancelled touches are ignored, so one tap flips a switch once; senders that
    // are not widgets are ignored too.
    if (type != engine::ui::TOUCH_EVENT_BEGAN || button == nullptr) {
        return;
    }
    switch (button->getTag()) {
        case kMusicTag:
            PlayClick();
            m_bMusicOn = !m_bMusicOn;
            m_pMusicButton->setBright(m_bMusicOn);
            settings()->setBackMusicMode(m_bMusicOn);
            break;
        case kEffectsTag:
            PlayClick();
            m_bEffectOn = !m_bEffectOn;
            m_pEffectButton->setBright(m_bEffectOn);
            settings()->setOtherMusicMode(m_bEffectOn);
            break;
        case kBackTag:
            PlayBack();
            // Back sends EVENT_POP_PANEL with zero arguments through the game; the flags need no
            // saving here because every change was stored when it was made.
            Game::sharedGame()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
            break;
        default:
            break;
    }
}
