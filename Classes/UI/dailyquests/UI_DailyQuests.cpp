/*
 * Runs the quests screen, which has two tabs: growth quests drawn from the quests table and daily
 * quests drawn from the player's records. Every list rebuild starts with startList, which
 * refreshes the red points and tab brightness, measures one row and clears the list. The rebuild
 * then stacks rows upward from y 0 and ends in finishList, which lifts a short list to the top of
 * the view. HandlerEvent runs between onEnter and onExit. It redraws one row when its quest
 * changes, pops a reward box and rebuilds the list when a quest is taken, and tells the rows when
 * a claim wait ends. Several steps also move the beginner guide along its quest steps.
 */
#include "Classes/UI/dailyquests/UI_DailyQuests.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/dailyquests/UI_QuestItems.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/UnlockType.h"
#include "Public/Packets/PlayerInfo.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ScrollView.h"

namespace {

const char* const kLayout = "ui_mrrw.ExportJson";

// t_Quests.
const int kGrowthKindColumn = 4;
const int kGrowthConditionColumn = 5;
const int kGrowthTargetColumn = 8;
const int kGrowthOrderColumn = 15;
// Values of the kind column: the quest opens at a player level, or after another quest. The
// condition column holds that level or that quest's id.
const int kGrowthFromLevel = 0;
const int kGrowthAfterQuest = 1;

// t_DailyQuests.
const int kDailyCodeColumn = 13;
const int kDailyLevelColumn = 14;
const int kDailyHoursColumn = 16;
// A daily record in this state is neither listed nor redrawn; its change pops the reward box
// instead.
const int kDailyTaken = 2;

// The quests' guide: entering, a growth reward taken, its box closed, the daily tab.
const int kGuideEntered = 1501;
const int kGuideQuestsShown = 1502;
const int kGuideRewardTaken = 1503;
const int kGuideBoxShown = 1504;
const int kGuideBoxClosed = 1505;
const int kGuideDailyTab = 1506;

// Daily quests of features the player may not have opened yet.
struct FeatureGate {
    const char* code;
    UNLOCK_TYPE feature;
};
// A daily quest whose code matches an entry stays hidden while that feature is locked; two codes
// share the activity-scene gate.
const FeatureGate kDailyGates[] = {
    {"jyfb", UNLOCK_ELITE_COPYSCENE},
    {"jn", UNLOCK_SKILL_LVUP},
    {"jyjqfb", UNLOCK_ACTIVITY_COPYSCENE},
    {"jhfb", UNLOCK_ACTIVITY_COPYSCENE},
    {"ldjz", UNLOCK_TOWN},
};

PlayerData* player()
{
    return Game::sharedGame()->GetDataCenter()->getPlayerData();
}

int growthProgress(int questId)
{
    const QuestItem* record = player()->getQuestItemById(questId);
    // A quest with no record counts as no progress.
    return record != nullptr ? record->m_sValue : 0;
}

// Whether the growth quest of that row is offered: open, and its level or prerequisite reached.
bool growthQuestOpen(const FIELD* row)
{
    PlayerData* data = player();
    const int id = TableCellInt(TABLE_QUESTS, row, 0);
    // A quest for which getQuestSuccessById holds is not offered; the same check on the condition
    // id opens the quests that follow it.
    if (data->getQuestSuccessById(id)) {
        return false;
    }
    const int condition = TableCellInt(TABLE_QUESTS, row, kGrowthConditionColumn);
    switch (TableCellInt(TABLE_QUESTS, row, kGrowthKindColumn, -1)) {
        case kGrowthFromLevel:
            return data->m_playerInfo.m_nLevel >= condition;
        case kGrowthAfterQuest:
            return data->getQuestSuccessById(condition);
        default:
            // An unknown or missing kind, read as -1, hides the quest.
            return false;
    }
}

// Unfinished quests first; then the greater display order first.
bool growUpQuestsSort(const FIELD* a, const FIELD* b)
{
    const bool aDone = growthProgress(TableCellInt(TABLE_QUESTS, a, 0)) >=
                       TableCellInt(TABLE_QUESTS, a, kGrowthTargetColumn);
    const bool bDone = growthProgress(TableCellInt(TABLE_QUESTS, b, 0)) >=
                       TableCellInt(TABLE_QUESTS, b, kGrowthTargetColumn);
    if (aDone != bDone) {
        // True when only a is unfinished, so unfinished rows sort first. Progress 3 of target 5
        // comes before 5 of 5.
        return !aDone;
    }
    // Among rows in the same state, the larger order value comes first.
    return TableCellInt(TABLE_QUESTS, a, kGrowthOrderColumn) >
           TableCellInt(TABLE_QUESTS, b, kGrowthOrderColumn);
}

// Whether a daily quest is offered now: not taken, its feature open, its VIP level, player level
// and hours of the day reached.
bool dailyQuestShown(const DailyQuestItem& record)
{
    const FIELD* row = GetDailyQuestsCfg(record.m_sId);
    if (row == nullptr || record.m_sState == kDailyTaken) {
        return false;
    }
    const PlayerInfo& info = player()->m_playerInfo;
    const std::string code = TableCellText(TABLE_DAILYQUESTS, row, kDailyCodeColumn);
    for (const FeatureGate& gate : kDailyGates) {
        if (code == gate.code && gIsLock(gate.feature)) {
            return false;
        }
    }
    // The code "cdj" also needs VIP level 1 or more.
    if (code == "cdj" && info.m_nVipLevel < 1) {
        return false;
    }
    if (info.m_nLevel < TableCellInt(TABLE_DAILYQUESTS, row, kDailyLevelColumn)) {
        return false;
    }
    const char* hours = TableCellText(TABLE_DAILYQUESTS, row, kDailyHoursColumn);
    // "-1" allows any hour; otherwise the server's current time must fall within the span the cell
    // gives.
    return std::strcmp(hours, "-1") == 0 ||
           isTimeInTimespan(Game::sharedGame()->GetServerTimeNow(), hours);
}

}  // namespace

UI_DailyQuests* UI_DailyQuests::create()
{
    auto* screen = new UI_DailyQuests();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_DailyQuests::UI_DailyQuests()
    : m_pBackButton(nullptr),
      m_pGrowthTab(nullptr),
      m_pDailyTab(nullptr),
      m_pList(nullptr),
      m_nTab(kNoTab)
{
}

UI_DailyQuests::~UI_DailyQuests() = default;

bool UI_DailyQuests::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", m_pBackButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_rw", m_pGrowthTab);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_mrhd", m_pDailyTab);
    bound &= BindWidget(m_pRootWidget, kLayout, "ScrollView", m_pList);
    if (!bound) {
        return false;
    }
    const engine::ui::SEL_TouchEvent listener = toucheventselector(UI_DailyQuests::buttonEvent);
    ListenByTag(m_pBackButton, kBackTag, this, listener);
    ListenByTag(m_pGrowthTab, kGrowthTabTag, this, listener);
    ListenByTag(m_pDailyTab, kDailyTabTag, this, listener);
    // The screen opens on the growth tab.
    createGrowUpQuestsList();
    return true;
}

void UI_DailyQuests::onEnter()
{
    UI_MainCCSLayer::onEnter();
    beginHandler();
    if (BeginnerGuideLayer::getCurStepId() == kGuideEntered) {
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideQuestsShown, nullptr);
    }
}

void UI_DailyQuests::onExit()
{
    UI_MainCCSLayer::onExit();
    endHandler();
}

void UI_DailyQuests::buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (type != engine::ui::TOUCH_EVENT_ENDED || button == nullptr) {
        return;
    }
    switch (button->getTag()) {
        case kBackTag:
            PlayBack();
            Game::sharedGame()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
            break;
        case kGrowthTabTag:
            PlayClick();
            // Tapping the tab already shown rebuilds nothing.
            if (m_nTab != kGrowthTab) {
                createGrowUpQuestsList();
            }
            break;
        case kDailyTabTag:
            PlayClick();
            if (m_nTab != kDailyTab) {
                createDailyQuestsList();
                // The daily-tab guide step follows only when the tab really switched while the
                // box-closed step is current.
                if (BeginnerGuideLayer::getCurStepId() == kGuideBoxClosed) {
                    BeginnerGuideLayer::ShowBeginnerGuide(kGuideDailyTab, nullptr);
                }
            }
            break;
        default:
            break;
    }
}

// Sets m_nTab before any rows are made, so HandlerEvent matches later events against this tab.
// Returns the row height, or 0 if the probe fails to init, in which case every row lands at y 0.
int UI_DailyQuests::startList(Tab tab)
{
    PlayerData* data = player();
    const engine::CCPoint noOffset(0, 0);
    UIUtil::setRedPointVisible(m_pGrowthTab, data->hasRedPointGrowQuests(), noOffset);
    UIUtil::setRedPointVisible(m_pDailyTab, data->hasRedPointDailyQuests(), noOffset);
    m_nTab = tab;
    m_pGrowthTab->setBright(tab == kGrowthTab);
    m_pDailyTab->setBright(tab == kDailyTab);
    // Every row has the height of the row layout.
    auto* probe = new UI_DailyQuestsItem();
    const int height = probe->init() ? static_cast<int>(probe->getRowSize().height) : 0;
    // The probe only measures; release drops the reference new gave it, since it was never
    // autoreleased or added.
    probe->release();
    // Clearing removes the old tab's rows, so getChildByTag later finds only rows of this tab.
    m_pList->removeAllChildrenWithCleanup(true);
    return height;
}

void UI_DailyQuests::createGrowUpQuestsList()
{
    const int rowHeight = startList(kGrowthTab);
    // Every row of the table, so that a gap in its ids hides no quest after it.
    std::vector<const FIELD*> rows;
    ForEachTableRow(TABLE_QUESTS, [&rows](const FIELD* row) {
        if (growthQuestOpen(row)) {
            rows.push_back(row);
        }
    });
    // A stable sort keeps table order among rows that compare equal.
    std::stable_sort(rows.begin(), rows.end(), growUpQuestsSort);
    int placed = 0;
    for (const FIELD* row : rows) {
        auto* item = new UI_GrowUpQuestsItem();
        // A row that fails to init is deleted at once and takes no place, so the rows after it
        // close up.
        if (!item->init()) {
            delete item;
            continue;
        }
        item->autorelease();
        const int id = TableCellInt(TABLE_QUESTS, row, 0);
        // The tag is the quest id, which onGrowthQuestChanged uses to find the row.
        item->setTag(id);
        // Rows stack upward: the first sorted row sits at y 0 and the third at 2 × rowHeight.
        item->setPosition(engine::CCPoint(0, static_cast<float>(placed * rowHeight)));
        item->initData(id);
        m_pList->addChild(item);
        ++placed;
    }
    finishList(static_cast<float>(placed * rowHeight));
}

void UI_DailyQuests::createDailyQuestsList()
{
    const int rowHeight = startList(kDailyTab);
    std::vector<DailyQuestItem>& records = player()->getDailyQuestVector();
    // The sort reorders the player's own vector, and each row below is handed the address of its
    // record inside it.
    std::stable_sort(records.begin(), records.end(), dailyQuestsSort);
    int placed = 0;
    for (DailyQuestItem& record : records) {
        if (!dailyQuestShown(record)) {
            continue;
        }
        auto* item = new UI_DailyQuestsItem();
        if (!item->init()) {
            delete item;
            continue;
        }
        item->autorelease();
        item->setTag(record.m_sId);
        item->setPosition(engine::CCPoint(0, static_cast<float>(placed * rowHeight)));
        item->initData(&record);
        m_pList->addChild(item);
        ++placed;
    }
    // As high as the rows placed: a quest the player has no record of takes no room.
    finishList(static_cast<float>(placed * rowHeight));
}

void UI_DailyQuests::finishList(float height)
{
    const float viewHeight = m_pList->getSize().height;
    // Truncation keeps the shift whole. A view 405.5 high over 300 of rows raises each row by 105,
    // and the content then takes the view's height.
    const float rise = std::trunc(viewHeight - height);
    if (rise > 0) {
        engine::CCArray* rows = m_pList->getChildren();
        for (unsigned int i = 0; rows != nullptr && i < rows->count(); ++i) {
            auto* row = static_cast<engine::CCNode*>(rows->objectAtIndex(i));
            row->setPositionY(row->getPositionY() + rise);
        }
        // Short lists fill the view so their rows sit at its top; taller lists keep their own
        // height and scroll.
        height = viewHeight;
    }
    m_pList->setInnerContainerSize(engine::CCSize(m_pList->getInnerContainerSize().width, height));
    m_pList->jumpToTop();
}

int UI_DailyQuests::HandlerEvent(EventDefine const& event)
{
    switch (event.index) {
        case EVENT_MSGBOX_CLOSED:
            // A level reached meanwhile shows its popup once the reward box is gone.
            Game::sharedGame()->TransformEvent(EVENT_SHOW_POPUP_PANEL, PANEL_LEVEL_UP_REWARD, 0, 0);
            // Once the reward box closes, the guide moves from the box-shown step to the
            // box-closed step.
            if (BeginnerGuideLayer::getCurStepId() == kGuideBoxShown) {
                BeginnerGuideLayer::ShowBeginnerGuide(kGuideBoxClosed, nullptr);
            }
            break;
        case EVENT_GROW_QUEST_CHANGED:
            // nParam2 of 1 marks the quest's reward as taken.
            onGrowthQuestChanged(event.nParam1, event.nParam2 == 1);
            break;
        case EVENT_DAILY_QUEST_CHANGED:
            onDailyQuestChanged(event.nParam1);
            break;
        case EVENT_WAITING:
            // Only the end of a wait, nParam1 0, reaches the rows.
            if (event.nParam1 == 0) {
                onClaimWaitEnded();
            }
            break;
        default:
            break;
    }
    // Returns 1 for every event, whether or not it was acted on.
    return 1;
}

void UI_DailyQuests::onGrowthQuestChanged(int questId, bool taken)
{
    // Events for the tab not shown are dropped, since its rows are not in the list.
    auto* row = m_nTab == kGrowthTab
                    ? dynamic_cast<UI_GrowUpQuestsItem*>(m_pList->getChildByTag(questId))
                    : nullptr;
    if (row == nullptr) {
        return;
    }
    // A quest not yet taken redraws its row in place.
    if (!taken) {
        row->initData(questId);
        return;
    }
    std::vector<std::string> args = {std::to_string(questId)};
    // The reward box gets the quest id as its only argument, and the list is rebuilt and sorted
    // again.
    Game::sharedGame()->PopupSystemMsgBox(MSGBOX_GROW_QUEST, &args);
    createGrowUpQuestsList();
    if (BeginnerGuideLayer::getCurStepId() == kGuideRewardTaken) {
        // Marks the daily-quests guide as done before showing the box-shown step.
        Game::sharedGame()->GetDataCenter()->getBeginnerData()->SetDailyQuestsGuided();
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideBoxShown, nullptr);
    }
}

void UI_DailyQuests::onDailyQuestChanged(int questId)
{
    auto* row = m_nTab == kDailyTab
                    ? dynamic_cast<UI_DailyQuestsItem*>(m_pList->getChildByTag(questId))
                    : nullptr;
    // The event is ignored unless both the row and the player's record exist.
    DailyQuestItem* record = player()->getDailyQuestItemById(questId);
    if (row == nullptr || record == nullptr) {
        return;
    }
    if (record->m_sState != kDailyTaken) {
        row->initData(record);
        return;
    }
    std::vector<std::string> args = {std::to_string(questId)};
    Game::sharedGame()->PopupSystemMsgBox(MSGBOX_DAILY_QUEST, &args);
    // The rebuild drops the taken quest, since dailyQuestShown hides records in the taken state.
    createDailyQuestsList();
}

void UI_DailyQuests::onClaimWaitEnded()
{
    // Every child that is a UI_QuestItem hears that the wait ended, on either tab; other children
    // are skipped.
    engine::CCArray* rows = m_pList->getChildren();
    for (unsigned int i = 0; rows != nullptr && i < rows->count(); ++i) {
        if (auto* row = dynamic_cast<UI_QuestItem*>(rows->objectAtIndex(i))) {
            row->claimAnswered();
        }
    }
}
