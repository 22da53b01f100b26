/*
 * Runs the rewards hub screen. init binds four buttons by name, gives each a tag and routes all of
 * them to buttonEvent. That handler turns a finished tap into a Game event that pops the panel,
 * pushes the gift-code panel or opens the sign-in popup. The calendar path first sets the static
 * UI_LoginReward state that the login-reward panel reads. A one-second schedule started in init
 * refreshes both badges, and onExit removes it.
 */
#include "Classes/UI/UI_AllReward.h"

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_LoginReward.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PlayerData.h"
#include "Public/PublicFunc.h"
#include "base/DateTime.h"
#include "extensions/editor/GUI/Button.h"

namespace {

const char* const kLayout = "ui_rewards.ExportJson";
// This multiplier gives the same month x 100 + day form as TodayKey, so the calendar's id and the
// player's daily counters use one layout.
const int kDaysPerMonth = 100;

PlayerData* player()
{
    return Game::sharedGame()->GetDataCenter()->getPlayerData();
}

}  // namespace

UI_AllReward* UI_AllReward::create()
{
    auto* screen = new UI_AllReward();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_AllReward::UI_AllReward()
    : m_pBackButton(nullptr),
      m_pCalendarButton(nullptr),
      m_pGiftCodeButton(nullptr),
      m_pSignInButton(nullptr)
{
}

bool UI_AllReward::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    // Using &= instead of && keeps each BindWidget call running after an earlier failure, so every
    // button is looked up before init gives up.
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", m_pBackButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_setup", m_pCalendarButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_zcm", m_pGiftCodeButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_qdjl", m_pSignInButton);
    if (!bound) {
        return false;
    }
    const engine::ui::SEL_TouchEvent listener = toucheventselector(UI_AllReward::buttonEvent);
    ListenByTag(m_pBackButton, kBackTag, this, listener);
    ListenByTag(m_pCalendarButton, kCalendarTag, this, listener);
    ListenByTag(m_pGiftCodeButton, kGiftCodeTag, this, listener);
    ListenByTag(m_pSignInButton, kSignInTag, this, listener);
    schedule(schedule_selector(UI_AllReward::updateRedPoint), kBadgeInterval);
    return true;
}

void UI_AllReward::onExit()
{
    UI_MainCCSLayer::onExit();
    unscheduleAllSelectors();
}

void UI_AllReward::buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    // Only a finished tap acts. The cast is needed because the tag lives on the Widget, and a
    // sender that is not a widget is ignored.
    if (type != engine::ui::TOUCH_EVENT_ENDED || button == nullptr) {
        return;
    }
    Game* game = Game::sharedGame();
    switch (button->getTag()) {
        case kBackTag:
            PlayBack();
            game->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
            break;
        case kCalendarTag:
            openCalendar();
            break;
        case kGiftCodeTag:
            game->TransformEvent(EVENT_PUSH_PANEL, PANEL_CDKEY, 0, 0);
            break;
        case kSignInTag:
            game->TransformEvent(EVENT_SHOW_POPUP_PANEL, PANEL_SIGN_IN_REWARD, 0, 0);
            break;
        default:
            break;
    }
}

// A grant not yet closed shows itself being taken; otherwise this month up to the player's login
// day, by the server's clock.
void UI_AllReward::openCalendar()
{
    // A non-zero RewardID is kept as it is, and IsGet tells the login-reward panel that this grant
    // is being taken. The calendar badge below shows for as long as the id is not 0.
    if (UI_LoginReward::RewardID != 0) {
        UI_LoginReward::IsGet = true;
    } else {
        UI_LoginReward::IsGet = false;
        const int month = DateTime(Game::sharedGame()->GetServerTimeNow(), 0).GetMonth();
        // In 64 bits: the login day is the server's, anywhere in 32 bits.
        UI_LoginReward::RewardID = ClampToInt(static_cast<long long>(month) * kDaysPerMonth +
                                              player()->m_playerInfo.m_nLoginRewardProgress);
    }
    PlayClick();
    Game::sharedGame()->TransformEvent(EVENT_SHOW_LOGIN_REWARD, 0, 0, 0);
}

void UI_AllReward::updateRedPoint(float /*elapsed*/)
{
    // The offset is zero, so each badge sits at the button's corner. Later calls only toggle the
    // dot made by the first showing.
    UIUtil::setRedPointVisible(m_pCalendarButton, UI_LoginReward::RewardID != 0, engine::CCPoint());
    UIUtil::setRedPointVisible(m_pSignInButton, player()->hasRedPointSignInReward(),
                               engine::CCPoint());
}
