#include "Classes/UI/cdkey/UI_CDKEY.h"

#include <string>

#include "Classes/Game/Game.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/network/NetWorkManager.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/TextField.h"

namespace {

const char* const kLayout = "ui_dhm.ExportJson";

}  // namespace

UI_CDKEY* UI_CDKEY::create()
{
    auto* screen = new UI_CDKEY();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_CDKEY::UI_CDKEY() : m_pBackButton(nullptr), m_pCodeField(nullptr), m_pSendButton(nullptr) {}

bool UI_CDKEY::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", m_pBackButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "TextField_import", m_pCodeField);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_search", m_pSendButton);
    if (!bound) {
        return false;
    }
    const engine::ui::SEL_TouchEvent listener = toucheventselector(UI_CDKEY::touchEvent);
    ListenByTag(m_pBackButton, kBackTag, this, listener);
    ListenByTag(m_pSendButton, kSendTag, this, listener);
    if (m_pCodeField->getMaxLength() == kShortCodeLimit) {
        m_pCodeField->setMaxLength(kCodeLimit);
    }
    return true;
}

void UI_CDKEY::onEnter()
{
    UI_MainCCSLayer::onEnter();
    beginHandler();
}

void UI_CDKEY::onExit()
{
    UI_MainCCSLayer::onExit();
    endHandler();
}

// Every reply ends the waiting indicator; the gift code's is the one this screen waits for, and
// while it waits the indicator lets no other request out of the screens.
int UI_CDKEY::HandlerEvent(EventDefine const& event)
{
    if (event.index == EVENT_WAITING && event.nParam1 == 0) {
        m_reply.replied();
    }
    return 0;
}

void UI_CDKEY::touchEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (type != engine::ui::TOUCH_EVENT_ENDED || button == nullptr) {
        return;
    }
    if (button->getTag() == kBackTag) {
        Game::sharedGame()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
    } else if (button->getTag() == kSendTag) {
        sendCode();
    }
}

// The code goes as typed: the server alone judges it. An empty one is not a code at all (the
// request's reader refuses it).
void UI_CDKEY::sendCode()
{
    const char* typed = m_pCodeField->getStringValue();
    const std::string code = typed != nullptr ? typed : "";
    if (code.empty() || m_reply.waiting()) {
        return;
    }
    m_reply.begin(1);
    Game::sharedGame()->beginWaitingSeverResponse();
    Game::sharedGame()->GetNetworkManager()->askPayCDKey(code);
}
