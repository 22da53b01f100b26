/*
 * Shows the daily rewards from a table, one row per record with day 1 at the top. Each row has its
 * day number, up to four reward cards and a claim button whose look follows claimOf for that day.
 * Claiming sends one request under the waiting indicator, and m_claim blocks further claims until
 * an answer, or the end of the wait, is handled. An answer rebuilds the whole list. The table and
 * widget names come from look().
 */
#include "Classes/UI/reward/DayRewardPopup.h"

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/reward/RewardCards.h"
#include "Classes/utility/TextFormat.h"
#include "Public/TableRows.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/ListView.h"
#include "extensions/editor/Reader/GUIReader.h"

using engine::ui::Widget;

namespace {

const char* const kLayout = "ui_lxdl.ExportJson";
const char* const kRowLayout = "ui/ui_lxdl_ys.ExportJson";
const char* const kTakenPicture = "ui_all/ui_batton_ylq.png";
const int kPlaces = 4;
const int kFirstRewardColumn = 1;
const int kColumnsPerReward = 3;

}  // namespace

DayRewardPopup::DayRewardPopup() : m_pBackButton(nullptr), m_pList(nullptr) {}

bool DayRewardPopup::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    // The layout's other title is hidden.
    ShowWidget(FindWidget<Widget>(m_pRootWidget, look().otherTitle), false);
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", m_pBackButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "ListView", m_pList);
    if (!bound) {
        return false;
    }
    // The back button is tagged kBackTag, which touchEvent checks before closing.
    ListenByTag(m_pBackButton, kBackTag, this, toucheventselector(DayRewardPopup::touchEvent));
    // Read once per popup; the list copies it for every row.
    if (Widget* model =
            engine::extension::GUIReader::shareReader()->widgetFromJsonFile(kRowLayout)) {
        // Without a row model, initList leaves the list empty.
        m_pList->setItemModel(model);
    }
    return true;
}

void DayRewardPopup::onEnter()
{
    UI_MainCCSLayer::onEnter();
    // The list is rebuilt on every entry, so claim states are current.
    initList();
    beginHandler();
}

void DayRewardPopup::onExit()
{
    UI_MainCCSLayer::onExit();
    endHandler();
}

// Every reply ends the waiting indicator; while a claim is out no other request leaves the
// screens, so its end is the claim's answer or the wait given up.
int DayRewardPopup::HandlerEvent(EventDefine const& event)
{
    // A waiting event with nParam1 0 is taken as the wait ending; it releases the claim lock
    // without rebuilding the list.
    if (event.index == EVENT_WAITING && event.nParam1 == 0) {
        m_claim.replied();
    } else if (onAnswer(event)) {
        m_claim.replied();
        initList();
    }
    // Every event returns 0.
    return 0;
}

void DayRewardPopup::touchEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    auto* button = dynamic_cast<Widget*>(sender);
    if (type != engine::ui::TOUCH_EVENT_ENDED || button == nullptr ||
        button->getTag() != kBackTag) {
        return;
    }
    PlayBack();
    Game::sharedGame()->TransformEvent(EVENT_SHOW_POPUP_PANEL, -1, 0, 0);
}

void DayRewardPopup::touchGetRewardEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    auto* button = dynamic_cast<Widget*>(sender);
    // While a claim is out, further taps are ignored.
    if (type != engine::ui::TOUCH_EVENT_ENDED || button == nullptr || m_claim.waiting()) {
        return;
    }
    // The day comes from the tag that showClaim gave the button.
    const int day = button->getTag();
    // The state is checked again, so a button that is no longer claimable sends nothing.
    if (claimOf(day) != Claim::Claimable) {
        return;
    }
    PlayClick();
    // The lock is taken before the wait begins and the request leaves, so it is already held when
    // any reply is handled.
    m_claim.begin(1);
    Game::sharedGame()->beginWaitingSeverResponse();
    sendClaim(day);
}

void DayRewardPopup::initList()
{
    // Old rows are removed before the model check, so a list without a model ends up empty.
    m_pList->removeAllItems();
    if (m_pList->getItemModel() == nullptr) {
        return;
    }
    const CDataTable* table = FindTable(look().table);
    // A missing table gives zero days and an empty list.
    const int days = table != nullptr ? table->GetRecordsNum() : 0;
    // Each day is inserted at index 0, from the last day down, so day 1 ends on top. For example,
    // with 3 days, day 2 goes above day 3 and day 1 above both. A failed insert drops only that
    // day.
    for (int day = days; day >= 1; --day) {
        if (!m_pList->insertDefaultItem(0)) {
            continue;
        }
        fillRow(m_pList->getItem(0), day, FindTableRow(look().table, day));
    }
    m_pList->refreshView();
}

void DayRewardPopup::fillRow(Widget* row, int day, const FIELD* rewards)
{
    ShowWidget(FindWidget<Widget>(row, look().otherRowTitle), false);
    if (auto* label = FindWidget<engine::ui::LabelAtlas>(row, look().dayLabel)) {
        label->setStringValue(FormatText("%d", {day}));
    }
    showClaim(row, day);
    // Reward place p reads columns 1+3p to 3+3p: the kind, then two values. For example, place 2
    // reads columns 7, 8 and 9. A null row gets no cards.
    for (int place = 0; place < kPlaces && rewards != nullptr; ++place) {
        const int column = kFirstRewardColumn + place * kColumnsPerReward;
        const int kind = TableCellInt(look().table, rewards, column, -1);
        // A kind below 0, including the -1 default, leaves that place empty.
        if (kind < 0) {
            continue;
        }
        // The holders are named layer_i_1 to layer_i_4.
        Widget* holder = FindWidget<Widget>(row, FormatText("layer_i_%d", {place + 1}).c_str());
        if (holder == nullptr) {
            continue;
        }
        if (Widget* card = getRewardItem(kind, TableCellInt(look().table, rewards, column + 1),
                                         TableCellInt(look().table, rewards, column + 2))) {
            PutRewardCard(holder, card);
        }
    }
}

void DayRewardPopup::showClaim(Widget* row, int day)
{
    auto* button = FindWidget<engine::ui::Button>(row, "Button_lq");
    if (button == nullptr) {
        return;
    }
    const Claim claim = claimOf(day);
    // Only a claimable day's button is bright; a taken day's button also gets the taken picture.
    button->setBright(claim == Claim::Claimable);
    if (claim == Claim::Taken) {
        if (auto* mark = FindWidget<engine::ui::ImageView>(button, "lq")) {
            mark->loadTexture(kTakenPicture, engine::ui::UI_TEX_TYPE_PLIST);
        }
    }
    // Only claimable buttons get the day as tag and the claim listener; other buttons get no
    // listener here.
    if (claim == Claim::Claimable) {
        button->setTag(day);
        button->addTouchEventListener(this,
                                      toucheventselector(DayRewardPopup::touchGetRewardEvent));
    }
}
