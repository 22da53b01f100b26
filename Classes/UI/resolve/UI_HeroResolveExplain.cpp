/*
 * Builds the decomposition explanation page from its layout, binds the back button and the balance
 * label, and fills the label with the part-points balance. Releasing back closes the page through
 * the game's popup event.
 */
#include "Classes/UI/resolve/UI_HeroResolveExplain.h"

#include <string>

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/resolve/UI_HeroResolve.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/Label.h"

namespace {

const char* const kLayout = "ui_fenjie_sm.ExportJson";

}  // namespace

UI_HeroResolveExplain* UI_HeroResolveExplain::create()
{
    auto* popup = new UI_HeroResolveExplain();
    return engine::autoreleasedIf(popup, popup->init());
}

UI_HeroResolveExplain::UI_HeroResolveExplain() : m_pBack(nullptr), m_pBalance(nullptr) {}

UI_HeroResolveExplain::~UI_HeroResolveExplain() = default;

bool UI_HeroResolveExplain::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", m_pBack);
    bound &= BindWidget(m_pRootWidget, kLayout, "money", m_pBalance);
    if (!bound) {
        return false;
    }
    m_pBack->addTouchEventListener(this, toucheventselector(UI_HeroResolveExplain::buttonEvent));
    // The balance is written only when the page is built; nothing here refreshes it while the page
    // stays open.
    m_pBalance->setText(std::to_string(PartPointsBalance()).c_str());
    m_pRootWidget->setTouchEnabled(true);
    return true;
}

void UI_HeroResolveExplain::buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    // The root also takes touches, so only a finished touch on the back button closes the page;
    // every other touch does nothing.
    if (type != engine::ui::TOUCH_EVENT_ENDED || sender != m_pBack) {
        return;
    }
    PlayBack();
    Game::sharedGame()->TransformEvent(EVENT_SHOW_POPUP_PANEL, -1, 0, 0);
}
