/*
 * The friends hub. Each entry of s_allButtonName ties a button name to the panel it opens, and
 * buttonTouched finds the entry by the sender's name. The unread badge and the gift red point are
 * redrawn on entry and on every update of the friend-request subject. The subscription starts in
 * onEnter and ends in onExit before the base class exits.
 */
#include "Classes/UI/friend/UI_Friend.h"

#include <string>

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/SocialData.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/LabelAtlas.h"

namespace {

const char* const kLayout = "ui_haoyou.ExportJson";

// The hub's buttons and the screens they open.
struct Way {
    // Widget name in the hub layout.
    const char* button;
    // Panel id pushed when that button is touched.
    int panel;
};
// Order matters: updateBadge treats entry 0 as the friend-list button that carries the gift red
// point.
const Way s_allButtonName[] = {
    {"Button_yl", PANEL_FRIEND_LIST},
    {"Button_bd", PANEL_FRIEND_SEARCH},
    {"Button_qh", PANEL_FRIEND_APPLY_MSG},
};

Game* game()
{
    return Game::sharedGame();
}

}  // namespace

UI_Friend* UI_Friend::create()
{
    auto* screen = new UI_Friend();
    return engine::autoreleasedIf(screen, screen->init());
}

bool UI_Friend::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    engine::ui::Button* back = nullptr;
    // Sized to the table, so adding an entry to it needs no other change here.
    engine::ui::Button* ways[std::size(s_allButtonName)] = {};
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", back);
    for (size_t i = 0; i < std::size(s_allButtonName); ++i) {
        bound &= BindWidget(m_pRootWidget, kLayout, s_allButtonName[i].button, ways[i]);
    }
    if (!bound) {
        return false;
    }
    back->addTouchEventListener(this, toucheventselector(UI_Friend::buttonBackTouched));
    // Every pointer is non-null here, because init has already returned if any binding failed.
    for (engine::ui::Button* way : ways) {
        way->addTouchEventListener(this, toucheventselector(UI_Friend::buttonTouched));
    }
    return true;
}

void UI_Friend::onEnter()
{
    UI_MainCCSLayer::onEnter();
    updateBadge();
    BeginObserver(SUBJECT_FRIEND_REQUEST_DATA);
}

void UI_Friend::onExit()
{
    EndObserver(SUBJECT_FRIEND_REQUEST_DATA);
    UI_MainCCSLayer::onExit();
}

// A closing hub opens nothing more.
void UI_Friend::onQuitAnimationStart()
{
    for (const Way& way : s_allButtonName) {
        if (auto* button = FindWidget<engine::ui::Button>(m_pRootWidget, way.button)) {
            // A null target and selector clear the button's listener, so touches during the
            // closing animation push no panel.
            button->addTouchEventListener(nullptr, nullptr);
        }
    }
}

void UI_Friend::DataUpdate(DATA_SUBJECT_TYPE /*type*/, int /*code*/)
{
    updateBadge();
}

void UI_Friend::updateBadge()
{
    DataCenter* center = game()->GetDataCenter();
    const int unread = center->getFriendRequestData()->getNoReadMsgCount();
    // Both the badge and its number must exist. The badge hides at 0 unread, while the number is
    // written whatever the count.
    engine::ui::Widget* badge = engine::ui::UIHelper::seekWidgetByTag(m_pRootWidget, kBadgeTag);
    auto* number = FindWidget<engine::ui::LabelAtlas>(m_pRootWidget, "point_num");
    if (badge != nullptr && number != nullptr) {
        badge->setVisible(unread >= 1);
        number->setStringValue(std::to_string(unread));
    }
    if (auto* list = FindWidget<engine::ui::Button>(m_pRootWidget, s_allButtonName[0].button)) {
        // The red point shows exactly while the friend data reports a gift that can be taken.
        UIUtil::setRedPointVisible(list, center->getFriendData()->hasCanTakeVitGift(),
                                   engine::CCPoint(0, 0));
    }
}

void UI_Friend::buttonBackTouched(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayBack();
    game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}

void UI_Friend::buttonTouched(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    // This handler acts when the touch begins, unlike the back button, which waits for the touch
    // to end.
    if (type != engine::ui::TOUCH_EVENT_BEGAN || button == nullptr) {
        return;
    }
    PlayClick();
    for (const Way& way : s_allButtonName) {
        // A sender whose name matches no entry plays the click but opens nothing.
        if (std::string(button->getName()) == way.button) {
            game()->TransformEvent(EVENT_PUSH_PANEL, way.panel, 0, 0);
            return;
        }
    }
}
