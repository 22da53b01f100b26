/*
 * Draws one day cell of the login calendar from a layout, and the calendar positions it by its
 * centre. setData sets the day number, the granted tick and dim cover, and the login-day frame. It
 * then looks up the day's reward row by month × 100 + day and adds a non-touchable reward card.
 * showGetAction hides the tick, and after kGrantDelay showAction shows it again and plays an
 * armature effect. The effect is created on first use and stopped when the cell leaves.
 */
#include "Classes/UI/UI_LoginRewardItem.h"

#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/reward/RewardCards.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/Layout.h"

namespace {

const char* const kLayout = "ui_qiandao_ys.ExportJson";
const char* const kGrantArmature = "anim_qiandao";
const int kDaysPerMonth = 100;

// t_LoginReward.
const int kKindColumn = 1;
const int kValueColumn = 2;
const int kCountColumn = 3;
const int kNameColumn = 4;

}  // namespace

UI_LoginRewardItem::UI_LoginRewardItem()
    : m_pCardHolder(nullptr),
      m_pTick(nullptr),
      m_pCover(nullptr),
      m_pDay(nullptr),
      m_pName(nullptr),
      m_pTodayFrame(nullptr),
      m_pRow(nullptr),
      m_pGrantEffect(nullptr)
{
}

bool UI_LoginRewardItem::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    bool bound = BindWidget(m_pRootWidget, kLayout, "layer_tou", m_pCardHolder);
    bound &= BindWidget(m_pRootWidget, kLayout, "pic_gou", m_pTick);
    bound &= BindWidget(m_pRootWidget, kLayout, "pic_black", m_pCover);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_day", m_pDay);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_shuoming", m_pName);
    bound &= BindWidget(m_pRootWidget, kLayout, "pic_xuanzhong", m_pTodayFrame);
    if (!bound) {
        return false;
    }
    m_pTodayFrame->setVisible(false);
    // The cell stands on its centre, where the calendar puts it; its touches are the grid's.
    const engine::CCSize size = m_pRootWidget->getSize();
    // Offsetting the root by half its size puts the cell's centre on its node origin.
    m_pRootWidget->setPosition(engine::CCPoint(-size.width / 2, -size.height / 2));
    // Root touch stays off so touches pass through to the grid, where they can close or scroll the
    // calendar.
    m_pRootWidget->setTouchEnabled(false);
    return true;
}

void UI_LoginRewardItem::onExit()
{
    UIBase::onExit();
    // The effect exists only if showAction has run. It is stopped after the base onExit.
    if (m_pGrantEffect != nullptr) {
        m_pGrantEffect->getAnimation()->stop();
    }
}

void UI_LoginRewardItem::setData(int day, int today, int month)
{
    m_pDay->setText(FormatText("%d", {day}));
    // Every day up to and including the login day shows as granted. Later days stay plain.
    showGranted(day <= today);
    m_pTodayFrame->setVisible(day == today);
    // Day 12 of month 3 reads row 312. With no such row, the cell shows no card and no name.
    m_pRow = GetLoginRewards(month * kDaysPerMonth + day);
    if (m_pRow != nullptr) {
        addCard();
    }
}

void UI_LoginRewardItem::setItemName(const char* gbkName)
{
    // The table text is passed through the dictionary's ToUTF8 before it is shown.
    m_pName->setText(WordDictory::sharedWordDictory()->ToUTF8(gbkName));
}

void UI_LoginRewardItem::showGetAction()
{
    // The login day was already marked granted by setData. Hiding the mark lets it appear again
    // when the delay ends.
    showGranted(false);
    scheduleOnce(schedule_selector(UI_LoginRewardItem::showAction), kGrantDelay);
}

void UI_LoginRewardItem::showAction(float /*elapsed*/)
{
    showGranted(true);
    // The effect is created once and added to the tick. A later call only replays it.
    if (m_pGrantEffect == nullptr) {
        m_pGrantEffect = engine::extension::CCArmature::create(kGrantArmature);
        if (m_pGrantEffect == nullptr) {
            SDK_Log("login calendar: no %s armature for the grant", kGrantArmature);
            // Without the armature, the tick still shows and only the effect is missing.
            return;
        }
        m_pTick->addNode(m_pGrantEffect);
    }
    m_pGrantEffect->getAnimation()->playByIndex(0, -1, -1, -1, 10000);
}

void UI_LoginRewardItem::showGranted(bool granted)
{
    m_pTick->setVisible(granted);
    m_pCover->setVisible(granted);
}

// The calendar's cards take no touch: a tap on a day closes the calendar like any other.
void UI_LoginRewardItem::addCard()
{
    const int kind = TableCellInt(TABLE_LOGINREWARD, m_pRow, kKindColumn, -1);
    // An unknown kind, or the -1 read from a missing kind cell if IsRewardKind rejects it, leaves
    // the cell without a card or a name.
    if (!IsRewardKind(kind)) {
        return;
    }
    const char* name = TableCellText(TABLE_LOGINREWARD, m_pRow, kNameColumn);
    setItemName(name);
    RewardCardStyle style;
    style.named = false;
    style.inert = true;
    style.amountName = name;
    if (engine::ui::Widget* card =
            CreateRewardCard(kind, TableCellInt(TABLE_LOGINREWARD, m_pRow, kValueColumn),
                             TableCellInt(TABLE_LOGINREWARD, m_pRow, kCountColumn), style)) {
        PutRewardCard(m_pCardHolder, card);
    }
}
