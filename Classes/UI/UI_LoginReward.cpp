/*
 * Shows the month's login calendar chosen by the static RewardID, which is month × 100 + day, so
 * 312 is day 12 of month 3. initList counts the month's days in the reward table and sizes the
 * scroll grid to fit them. It then places one UI_LoginRewardItem per day, four to a row, from the
 * top. The root and the grid share one touch handler. A tap closes the calendar and clears
 * RewardID both in memory and in the per-server saved setting. onEnter may then scroll to the foot
 * when the login day lies low in the grid.
 */
#include "Classes/UI/UI_LoginReward.h"

#include <algorithm>

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UI_LoginRewardItem.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/table/TableDefine.h"
#include "Classes/utility/TextFormat.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "engine/support/user_default/CCUserDefault.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/ScrollView.h"

namespace {

const char* const kLayout = "ui_qiandao.ExportJson";
const char* const kGrantArmatureFile = "effects/anim_qiandao.ExportJson";
const char* const kRewardIdKey = "rewardId";
const int kDaysPerMonth = 100;
// The grid opens at its foot when the login day's row lies below this part of the view.
const float kScrolledBelow = 0.8f;

engine::extension::CCArmatureDataManager* armatures()
{
    return engine::extension::CCArmatureDataManager::sharedArmatureDataManager();
}

// The days of the month the table holds, from day 1 to the first missing one.
int daysOfMonth(int month)
{
    const CDataTable* table = FindTable(TABLE_LOGINREWARD);
    const int rows = table != nullptr ? table->GetRecordsNum() : 0;
    int days = 0;
    // Row count bounds the loop, and it stops at the first missing day. If ids 301–330 and 332
    // exist, month 3 has 30 days.
    while (days < rows && GetLoginRewards(month * kDaysPerMonth + days + 1) != nullptr) {
        ++days;
    }
    return days;
}

}  // namespace

UI_LoginReward* UI_LoginReward::create()
{
    // No calendar object is built while no grant is pending.
    if (RewardID == 0) {
        return nullptr;
    }
    auto* calendar = new UI_LoginReward();
    return engine::autoreleasedIf(calendar, calendar->init());
}

UI_LoginReward::UI_LoginReward()
    : m_pDay(nullptr), m_pGrid(nullptr), m_bTapOnGrid(false), m_bOpenAtFoot(false)
{
}

bool UI_LoginReward::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    engine::ui::Button* back = nullptr;
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= BindWidget(m_pRootWidget, kLayout, "num", m_pDay);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_item", m_pGrid);
    if (!bound) {
        return false;
    }
    m_pRootWidget->setTouchEnabled(true);
    back->setVisible(false);
    back->setTouchEnabled(false);
    // Paired with its removal in onExit, the grant effect's armature data is loaded only while the
    // calendar is up.
    armatures()->addArmatureFileInfo(kGrantArmatureFile);
    initList();
    m_pRootWidget->addTouchEventListener(this, toucheventselector(UI_LoginReward::buttonEvent));
    return true;
}

// Entering sizes the grid again, which puts its content back at the top.
void UI_LoginReward::onEnter()
{
    UIBase::onEnter();
    if (m_bOpenAtFoot) {
        m_pGrid->jumpToPercentVertical(100);
    }
}

void UI_LoginReward::onExit()
{
    // Clearing it here makes create return null until a new grant sets RewardID again.
    RewardID = 0;
    UIBase::onExit();
    armatures()->removeArmatureFileInfo(kGrantArmatureFile);
}

void UI_LoginReward::initList()
{
    const int month = RewardID / kDaysPerMonth;
    const int today = RewardID - month * kDaysPerMonth;
    m_pDay->setStringValue(FormatText("%d", {today}));
    const int days = daysOfMonth(month);
    const engine::CCSize view = m_pGrid->getSize();
    const int rows = (days + kColumns - 1) / kColumns;
    // Thirty days make (30 + 3) / 4 = 8 rows, so the content is 8 × 156 = 1248 tall. It is never
    // shorter than the view, so a short month still fills it.
    const float height = std::max(rows * kCellHeight, view.height);
    m_pGrid->setInnerContainerSize(engine::CCSize(view.width, height));
    m_pGrid->addTouchEventListener(this, toucheventselector(UI_LoginReward::buttonEvent));
    for (int day = 1; day <= days; ++day) {
        auto* cell = new UI_LoginRewardItem();
        if (!cell->init()) {
            delete cell;
            continue;
        }
        cell->autorelease();
        cell->setData(day, today, month);
        // Only the login day of a calendar opened on a fresh grant plays the grant animation.
        if (day == today && IsGet) {
            cell->showGetAction();
        }
        const int index = day - 1;
        // Cells are positioned by their centres, with rows counted down from the top. Day 6 (index
        // 5) lands at x = 136 + 68 = 204 and y = height − 234.
        cell->setPosition(
            engine::CCPoint((index % kColumns) * kCellWidth + kCellWidth / 2,
                            height - ((index / kColumns) * kCellHeight + kCellHeight / 2)));
        // Each cell's tag is its day number.
        m_pGrid->addChild(cell, 0, day);
    }
    // For day 12: 12 / 4 = 3, and 3 × 156 = 468. With a 500-tall view that is more than 400, so
    // the grid opens at its foot.
    m_bOpenAtFoot = (today / kColumns) * kCellHeight > kScrolledBelow * view.height;
}

void UI_LoginReward::buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    if (sender == m_pGrid) {
        if (type == engine::ui::TOUCH_EVENT_BEGAN) {
            m_bTapOnGrid = true;
        } else if (type == engine::ui::TOUCH_EVENT_MOVED) {
            // Any movement turns the touch into a drag. The grid then scrolls and the calendar
            // stays open.
            m_bTapOnGrid = false;
        } else if (type == engine::ui::TOUCH_EVENT_ENDED && m_bTapOnGrid) {
            m_bTapOnGrid = false;
            close();
        }
        return;
    }
    if (sender == m_pRootWidget && type == engine::ui::TOUCH_EVENT_ENDED) {
        close();
    }
}

// Closed for good: the grant shown is forgotten here and in the settings, so that the calendar
// comes back only with the server's next grant.
void UI_LoginReward::close()
{
    RewardID = 0;
    engine::CCUserDefault::sharedUserDefault()->setIntegerForKey(
        Game::sharedGame()->keyStrWithSrvId(kRewardIdKey).c_str(), 0);
    PlayBack();
    // Detaching both listeners keeps later touch events from reaching the calendar while it is
    // being removed.
    m_pRootWidget->addTouchEventListener(nullptr, nullptr);
    m_pGrid->addTouchEventListener(nullptr, nullptr);
    removeFromParentAndCleanup(true);
}
