/*
 * The shop tab binds a scroll view and four entry buttons and routes each button to buttonEvent by
 * its tag. A tap sends that tag as the kind of EVENT_SHOW_BUY_DIALOG. The timed shop's unlock row
 * is looked up once in init, and timerShopLocked reuses it both for the padlock at init and for
 * every tap. Once the enter animation completes, the screen moves certain beginner-guide steps
 * forward.
 */
#include "Classes/UI/UI_Shop.h"

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_Item_Lock.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Public/TableRows.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ScrollView.h"

namespace {

const char* const kLayout = "ui_shop.ExportJson";
const float kPadlockScale = 0.6f;
// How far the padlock's corner sits in from the entry's right end.
const float kPadlockInset = 100;
// Guide steps that go on from the shop tab: (shown when the current step is, next step).
const int kGuideSteps[][2] = {{160, 161}, {1300, 1301}};

// The level is read afresh on each call, so each tap sees the current level.
int playerLevel()
{
    return Game::sharedGame()->GetDataCenter()->getPlayerData()->m_playerInfo.m_nLevel;
}

}  // namespace

UI_Shop* UI_Shop::create()
{
    auto* screen = new UI_Shop();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_Shop::UI_Shop()
    : m_pScrollView(nullptr),
      m_pEnergyButton(nullptr),
      m_pHeroSlotsButton(nullptr),
      m_pGoldButton(nullptr),
      m_pTimerShopButton(nullptr),
      m_pTimerShopUnlockRow(nullptr)
{
}

bool UI_Shop::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    bool bound = BindWidget(m_pRootWidget, kLayout, "ScrollView", m_pScrollView);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_tili", m_pEnergyButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_gezi", m_pHeroSlotsButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_gezi_Copy0", m_pGoldButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_sshop", m_pTimerShopButton);
    if (!bound) {
        return false;
    }
    const engine::ui::SEL_TouchEvent listener = toucheventselector(UI_Shop::buttonEvent);
    ListenByTag(m_pEnergyButton, kEnergyTag, this, listener);
    ListenByTag(m_pHeroSlotsButton, kHeroSlotsTag, this, listener);
    ListenByTag(m_pGoldButton, kGoldTag, this, listener);
    ListenByTag(m_pTimerShopButton, kTimerShopTag, this, listener);
    for (engine::ui::Button* button :
         {m_pEnergyButton, m_pHeroSlotsButton, m_pGoldButton, m_pTimerShopButton}) {
        // Touch is switched on for all four entries, whatever the layout set.
        button->setTouchEnabled(true);
    }
    // When the table lacks the row, it stays null and timerShopLocked is false, so the entry is
    // never locked.
    m_pTimerShopUnlockRow = FindTableRow(TABLE_UNLOCKLEVEL, UNLOCK_TIMER_SHOP);
    if (timerShopLocked()) {
        if (UI_Item_Lock* padlock =
                UI_Item_Lock::lockButton(m_pTimerShopButton, UNLOCK_TIMER_SHOP, LOCK_ALTERNATE,
                                         kPadlockScale, kPadlockTag)) {
            // At the entry's right end, clear of its title.
            const engine::CCSize& size = m_pTimerShopButton->getSize();
            // For an entry 400 points wide the padlock is placed at (100, -50).
            padlock->setPosition(
                engine::CCPoint(size.width / 2 - kPadlockInset, -kPadlockInset / 2));
        }
    }
    return true;
}

bool UI_Shop::timerShopLocked() const
{
    // Locked only when the game's unlock checks are on, the row exists and the level is below the
    // row's unlock level: level 12 against 15 is locked, level 15 against 15 is open.
    return Game::sharedGame()->getCheckUnLock() && m_pTimerShopUnlockRow != nullptr &&
           playerLevel() <
               TableCellInt(TABLE_UNLOCKLEVEL, m_pTimerShopUnlockRow, kUnlockLevelColumn);
}

void UI_Shop::buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    // Unlike the settings screen, the shop acts when the touch ends.
    if (type != engine::ui::TOUCH_EVENT_ENDED || button == nullptr) {
        return;
    }
    // The click plays before the lock check, so a locked tap still clicks.
    PlayClick();
    const int tag = button->getTag();
    // A locked tap shows the row's unlock text and returns before any buy dialog is asked for.
    if (tag == kTimerShopTag && timerShopLocked()) {
        Game::sharedGame()->PopupSystemTips(UnlockActionText(m_pTimerShopUnlockRow).c_str());
        return;
    }
    Game::sharedGame()->TransformEvent(EVENT_SHOW_BUY_DIALOG, tag, 0, 0);
}

void UI_Shop::onEnterAnimationCompleted()
{
    // Each pair is checked against the current step; the two trigger steps differ, so at most one
    // next step is shown.
    for (const auto& step : kGuideSteps) {
        if (BeginnerGuideLayer::getCurStepId() == step[0]) {
            BeginnerGuideLayer::ShowBeginnerGuide(step[1], nullptr);
        }
    }
}
