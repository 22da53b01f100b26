/*
 * Builds the two kinds of quest rows from the quest tables and the player's records.
 * `UI_QuestItem::init` binds the shared layout's widgets. `fillFromRow` writes the icon, texts and
 * rewards, then `changeState` picks the claimable or in-progress look. The subclasses supply the
 * row's code, claimability, progress text, claim request and jump. A go button looks its code up
 * in a per-kind `Jump` table, which may set stage-screen statics before sending a panel or tab
 * event. A claim goes out once and is blocked by `m_bClaimSent` until `claimAnswered` or the timer
 * clears it; each refill clears it too.
 */
#include "Classes/UI/dailyquests/UI_QuestItems.h"

#include <cstring>

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UI_CopySceneCategoryList.h"
#include "Classes/UI/UI_CopySceneMap.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/dailyquests/QuestRewardCell.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PlayerData.h"
#include "Classes/gamestate/StateMachine.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/Packets/PlayerInfo.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"

using engine::ui::Widget;

namespace {

// One layout for both row kinds; `init` finds each widget in it by name, so renaming a widget in
// the layout fails `init`.
const char* const kLayout = "ui_mrrw_ys.ExportJson";

// Columns shared by both quest tables.
const int kTitleColumn = 1;
// Columns read through `TableCellText`. The title and description are converted with `ToUTF8`; the
// icon text is loaded as a local texture path.
const int kDescriptionColumn = 2;
const int kIconColumn = 3;

// t_DailyQuests.
const int kDailyTargetColumn = 5;
// Handed to `ShowQuestRewards` as the first reward column of a daily row.
const int kDailyFirstRewardColumn = 6;
// Holds the code that picks the progress text and the jump entry; "tl" and "cdj" are handled apart
// from the counted codes.
const int kDailyCodeColumn = 13;
// The `m_sState` value of a daily record that makes the row claimable; any other value shows the
// in-progress look.
const int kDailyClaimable = 1;

// t_Quests.
const int kGrowthStageColumn = 7;
// Read as an int and compared with the player's progress: progress at or above it makes the row
// claimable.
const int kGrowthTargetColumn = 8;
const int kGrowthFirstRewardColumn = 9;
// Holds the growth code; an empty cell hides the go button.
const int kGrowthCodeColumn = 16;
// The progress stands above the row's other parts.
const int kGrowthProgressZ = 100;

// How a go button leaves the quest screen.
enum class Move { Push, Tab, Replace };

// Which stage screen a jump prepares: none, the map's kind, the chapter list's kind, or the
// chapter list's kind with the quest's stage opened by itself.
enum class StageChoice { None, MapKind, ListKind, ListKindAndStage };

// One go-button target. `code` is matched against the row's code. `move` picks the event by its
// position in `Move`, and `target` is passed as that event's first parameter. `stages` and
// `stageKind` prime the stage screens before the event is sent.
struct Jump {
    const char* code;
    Move move;
    int target;
    StageChoice stages = StageChoice::None;
    int stageKind = 0;
};

// Daily codes missing here make the go button do nothing. No daily entry asks for
// `ListKindAndStage`, so the stage id passed for daily rows is never read.
const Jump kDailyJumps[] = {
    {"fb", Move::Push, PANEL_COPY_SCENE_MAP, StageChoice::MapKind, 0},
    {"jyfb", Move::Push, PANEL_COPY_SCENE_MAP, StageChoice::MapKind, 1},
    {"jn", Move::Push, PANEL_HERO_LIST_FOR_SKILL_LVUP},
    {"zh", Move::Tab, MAIN_TAB_LOTTERY},
    {"bz", Move::Push, PANEL_HAND_OF_MIDAS},
    {"jyjqfb", Move::Replace, PANEL_COPY_SCENE_CATEGORY_LIST, StageChoice::ListKind, 2},
    {"jhfb", Move::Replace, PANEL_COPY_SCENE_CATEGORY_LIST, StageChoice::ListKind, 2},
    {"ldjz", Move::Tab, MAIN_TAB_TOWN},
    {"fvit", Move::Push, PANEL_FRIEND_LIST},
};

// "fb" and "jyfb" push the map panel but prime the chapter list with kind 0 or 1. They also set
// the quest's stage and the auto-open flag.
const Jump kGrowthJumps[] = {
    {"fb", Move::Push, PANEL_COPY_SCENE_MAP, StageChoice::ListKindAndStage, 0},
    {"jyfb", Move::Push, PANEL_COPY_SCENE_MAP, StageChoice::ListKindAndStage, 1},
    {"qh", Move::Push, PANEL_HERO_LIST_FOR_ENHANCE},
    {"jh", Move::Push, PANEL_HERO_LIST_FOR_EVOLUTION},
    {"jn", Move::Push, PANEL_HERO_LIST_FOR_SKILL_LVUP},
    {"zsgs", Move::Push, PANEL_TOWN_TREE},
    {"xm", Move::Push, PANEL_BLOODLINE_LIST},
    {"mysl", Move::Push, PANEL_DESTINY},
    {"sp", Move::Push, PANEL_HERO_PARTS},
    {"fj", Move::Push, PANEL_HERO_RESOLVE},
    {"zh", Move::Tab, MAIN_TAB_LOTTERY},
    {"lt", Move::Tab, MAIN_TAB_TOWN},
    {"hd", Move::Replace, PANEL_COPY_SCENE_CATEGORY_LIST, StageChoice::ListKind, 2},
    {"ttt", Move::Push, PANEL_BABEL_BATTLE},
    {"hy", Move::Push, PANEL_FRIEND},
    {"shop", Move::Tab, MAIN_TAB_SHOP},
    {"lzbz", Move::Push, PANEL_HAND_OF_MIDAS},
    {"sshop", Move::Push, PANEL_TIMER_SHOP},
    {"fvit", Move::Push, PANEL_FRIEND_LIST},
};

// Codes whose progress reads "done/target".
const char* const kDailyCountedCodes[] = {"fb",     "jyfb", "jn",   "zh",  "bz",
                                          "jyjqfb", "jhfb", "ldjz", "fvit"};
// Growth codes outside this list keep the progress text as laid out. An empty code still writes
// the count (see `showProgress`).
const char* const kGrowthCountedCodes[] = {"fb",   "jyfb", "qh",   "jh",    "jn",  "zsgs", "xm",
                                           "mysl", "sp",   "fj",   "zh",    "lt",  "hd",   "ttt",
                                           "hy",   "shop", "lzbz", "sshop", "fvit"};

// Linear scan comparing string contents (`std::string == const char*`), not pointers.
template <size_t N>
bool isOneOf(const std::string& code, const char* const (&codes)[N])
{
    for (const char* listed : codes) {
        if (code == listed) {
            return true;
        }
    }
    return false;
}

// The first entry whose code matches wins; a code with no entry sends no event.
template <size_t N>
void jumpBy(const std::string& code, const Jump (&jumps)[N], int stageId)
{
    for (const Jump& jump : jumps) {
        if (code != jump.code) {
            continue;
        }
        // Computed for every entry but read only by the three stage choices below.
        const auto kind = static_cast<UI_CopySceneCategoryList::CopySceneType>(jump.stageKind);
        switch (jump.stages) {
            case StageChoice::MapKind:
                UI_CopySceneMap::s_eCopySceneTypeSelected = kind;
                break;
            case StageChoice::ListKindAndStage:
                UI_CopySceneCategoryList::s_nFindEnteredCopysceneId = stageId;
                UI_CopySceneCategoryList::s_bAutoOpen = true;
                UI_CopySceneCategoryList::s_eCopySceneTypeSelected = kind;
                break;
            case StageChoice::ListKind:
                UI_CopySceneCategoryList::s_eCopySceneTypeSelected = kind;
                break;
            case StageChoice::None:
                break;
        }
        // Indexed by the `Move` value (`Push` 0, `Tab` 1, `Replace` 2), so reordering `Move` or
        // this array sends the wrong event.
        const EVENT_INDEX_DEFINE events[] = {EVENT_PUSH_PANEL, EVENT_GOTO_TAB, EVENT_REPLACE_PANEL};
        Game::sharedGame()->TransformEvent(events[static_cast<int>(jump.move)], jump.target, 0, 0);
        return;
    }
}

PlayerData* player()
{
    return Game::sharedGame()->GetDataCenter()->getPlayerData();
}

// A hidden button is also made untouchable, so an invisible go, claim or wait button can't fire
// `buttonEvent`.
void showTouchable(Widget* widget, bool shown)
{
    widget->setVisible(shown);
    widget->setTouchEnabled(shown);
}

}  // namespace

// ---- Both rows

UI_QuestItem::UI_QuestItem()
    : m_pIcon(nullptr),
      m_pTitle(nullptr),
      m_pDescription(nullptr),
      m_pGoButton(nullptr),
      m_pRewardPictures{},
      m_pRewardNumbers{},
      m_pProgress(nullptr),
      m_pNote(nullptr),
      m_pGiftMark(nullptr),
      m_pClaimButton(nullptr),
      m_pWaitButton(nullptr),
      m_bClaimSent(false)
{
}

UI_QuestItem::~UI_QuestItem() = default;

bool UI_QuestItem::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    // `&=` keeps binding after a failure, so every widget is tried, and any single failure fails
    // `init`. Reward slot 0 is the layout's "pic_2"/"Label_num_2" pair and slot 1 is
    // "pic_1"/"Label_num_1".
    bool bound = BindWidget(m_pRootWidget, kLayout, "pic_item", m_pIcon);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_title", m_pTitle);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_s", m_pDescription);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_back_Copy0", m_pGoButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "pic_2", m_pRewardPictures[0]);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_num_2", m_pRewardNumbers[0]);
    bound &= BindWidget(m_pRootWidget, kLayout, "pic_1", m_pRewardPictures[1]);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_num_1", m_pRewardNumbers[1]);
    bound &= BindWidget(m_pRootWidget, kLayout, "pic_times_num_Copy0", m_pProgress);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_time", m_pNote);
    bound &= BindWidget(m_pRootWidget, kLayout, "pic_gift", m_pGiftMark);
    bound &= BindWidget(m_pRootWidget, kLayout, "pic_batton_yidu", m_pClaimButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "pic_batton_weidu", m_pWaitButton);
    if (!bound) {
        return false;
    }
    // One handler serves all three buttons; `buttonEvent` tells them apart by these tags.
    const engine::ui::SEL_TouchEvent listener = toucheventselector(UI_QuestItem::buttonEvent);
    ListenByTag(m_pGoButton, kGoTag, this, listener);
    ListenByTag(m_pClaimButton, kClaimTag, this, listener);
    ListenByTag(m_pWaitButton, kWaitTag, this, listener);
    m_pNote->setVisible(true);
    // The list scrolls through a row.
    m_pRootWidget->setTouchEnabled(false);
    return true;
}

engine::CCSize UI_QuestItem::getRowSize() const
{
    // Without a loaded layout the row reports (0, 0), so callers sizing a list get zero height
    // from it.
    return m_pRootWidget != nullptr ? m_pRootWidget->getSize() : engine::CCSize(0, 0);
}

void UI_QuestItem::fillFromRow(int tableId, const FIELD* row, int firstRewardColumn,
                               bool countFromVip)
{
    // A refill means the quest changed, so any pending claim is treated as answered and its timer
    // is dropped before the new look is drawn.
    claimAnswered();
    WordDictory* words = WordDictory::sharedWordDictory();
    m_pIcon->loadTexture(TableCellText(tableId, row, kIconColumn), engine::ui::UI_TEX_TYPE_LOCAL);
    m_pTitle->setText(words->ToUTF8(TableCellText(tableId, row, kTitleColumn)));
    m_pDescription->setText(words->ToUTF8(TableCellText(tableId, row, kDescriptionColumn)));
    ShowQuestRewards(tableId, row, firstRewardColumn, countFromVip, m_pRewardPictures,
                     m_pRewardNumbers);
    // Comes last because `code()` and `isClaimable()` read the row pointer the subclass's
    // `initData` set before calling `fillFromRow`.
    changeState();
}

void UI_QuestItem::hideGoButton()
{
    showTouchable(m_pGoButton, false);
}

void UI_QuestItem::changeState()
{
    // Claimable shows the gift mark and claim button. Otherwise the row shows the progress, go
    // button, note and wait button.
    const bool claimable = isClaimable();
    m_pGiftMark->setVisible(claimable);
    m_pProgress->setVisible(!claimable);
    showTouchable(m_pGoButton, !claimable);
    m_pNote->setVisible(!claimable);
    showTouchable(m_pClaimButton, claimable);
    showTouchable(m_pWaitButton, !claimable);
    // The note is cleared before `showProgress`, so only a code that writes it, such as daily
    // "tl", shows text there.
    m_pNote->setText("");
    // May override the visibility set above, such as hiding the go button or the progress.
    showProgress(code());
}

void UI_QuestItem::buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    auto* button = dynamic_cast<Widget*>(sender);
    if (type != engine::ui::TOUCH_EVENT_ENDED || button == nullptr) {
        return;
    }
    PlayClick();
    // The go button jumps even while a claim is pending. The claim and wait buttons fall through
    // to the claim path.
    if (button->getTag() == kGoTag) {
        jump(code());
        return;
    }
    // The wait button reaches here only when the row is not claimable, so it returns. A second tap
    // on the claim button is stopped by `m_bClaimSent`.
    if (!isClaimable() || m_bClaimSent) {
        return;
    }
    m_bClaimSent = true;
    // The timer, set to the waiting indicator's limit, clears `m_bClaimSent` even when no answer
    // arrives, so the row can claim again. The row's tag is sent as the quest id.
    scheduleOnce(schedule_selector(UI_QuestItem::onClaimWaitExpired), BaseState::kWaitLimit);
    Game::sharedGame()->beginWaitingSeverResponse();
    sendClaim(getTag());
}

void UI_QuestItem::claimAnswered()
{
    m_bClaimSent = false;
    // Without this, a timer left from an earlier claim could clear the flag of a newer claim
    // early.
    unschedule(schedule_selector(UI_QuestItem::onClaimWaitExpired));
}

void UI_QuestItem::onClaimWaitExpired(float /*elapsed*/)
{
    // Only lifts the block on claiming; it does not end the waiting indicator.
    m_bClaimSent = false;
}

// ---- Daily quests

UI_DailyQuestsItem::UI_DailyQuestsItem() : m_pRow(nullptr), m_pRecord(nullptr) {}

void UI_DailyQuestsItem::initData(DailyQuestItem* record)
{
    m_pRecord = record;
    // A null record gives a null row, and `isClaimable` is then false.
    m_pRow = record != nullptr ? GetDailyQuestsCfg(record->m_sId) : nullptr;
    // `code()` reads the `m_pRow` set just above, so these two lines can't swap. Only a "cdj"
    // quest counts its rewards from VIP.
    fillFromRow(TABLE_DAILYQUESTS, m_pRow, kDailyFirstRewardColumn, code() == "cdj");
}

bool UI_DailyQuestsItem::isClaimable() const
{
    return m_pRecord != nullptr && m_pRecord->m_sState == kDailyClaimable;
}

std::string UI_DailyQuestsItem::code() const
{
    return TableCellText(TABLE_DAILYQUESTS, m_pRow, kDailyCodeColumn);
}

void UI_DailyQuestsItem::showProgress(const std::string& code)
{
    // "tl" shows no progress and no go button, only the dictionary note in `m_pNote`. The note is
    // visible only while the row is not claimable.
    if (code == "tl") {
        hideGoButton();
        m_pProgress->setVisible(false);
        m_pNote->setText(
            WordDictory::sharedWordDictory()->GetWordDictoryByKey("IDS_20141106_Mrhd_2"));
    } else if (code == "cdj") {
        m_pProgress->setVisible(false);
    } else if (isOneOf(code, kDailyCountedCodes) && m_pRecord != nullptr) {
        const std::string target = WordDictory::sharedWordDictory()->ToUTF8(
            TableCellText(TABLE_DAILYQUESTS, m_pRow, kDailyTargetColumn));
        m_pProgress->setStringValue(FormatText("%d/%s", {m_pRecord->m_nProgress, target}));
    }
}

void UI_DailyQuestsItem::sendClaim(int questId)
{
    Game::sharedGame()->GetNetworkManager()->askGetDailyQuestReward(questId);
}

void UI_DailyQuestsItem::jump(const std::string& code)
{
    // 0 as the stage id, since daily entries never use it.
    jumpBy(code, kDailyJumps, 0);
}

// ---- Growth quests

UI_GrowUpQuestsItem::UI_GrowUpQuestsItem() : m_pRow(nullptr), m_nProgress(0) {}

bool UI_GrowUpQuestsItem::init()
{
    if (!UI_QuestItem::init()) {
        return false;
    }
    // Keeps the progress count drawn above the row's other widgets.
    m_pProgress->setZOrder(kGrowthProgressZ);
    return true;
}

void UI_GrowUpQuestsItem::initData(int questId)
{
    m_pRow = GetQuestsCfg(questId);
    const QuestItem* record = player()->getQuestItemById(questId);
    // No player record counts as progress 0. With a target of 10, the row becomes claimable once
    // the record's value reaches 10.
    m_nProgress = record != nullptr ? record->m_sValue : 0;
    fillFromRow(TABLE_QUESTS, m_pRow, kGrowthFirstRewardColumn, false);
}

bool UI_GrowUpQuestsItem::isClaimable() const
{
    return m_pRow != nullptr &&
           m_nProgress >= TableCellInt(TABLE_QUESTS, m_pRow, kGrowthTargetColumn);
}

std::string UI_GrowUpQuestsItem::code() const
{
    return TableCellText(TABLE_QUESTS, m_pRow, kGrowthCodeColumn);
}

void UI_GrowUpQuestsItem::showProgress(const std::string& code)
{
    // An empty code hides the go button and then still writes the count below. A non-empty code
    // outside the counted list returns, keeping the laid-out text.
    if (code.empty()) {
        hideGoButton();
    } else if (!isOneOf(code, kGrowthCountedCodes)) {
        return;
    }
    // Both numbers are ints, such as progress 7 against target 10 showing "7/10".
    m_pProgress->setStringValue(FormatText(
        "%d/%d", {m_nProgress, TableCellInt(TABLE_QUESTS, m_pRow, kGrowthTargetColumn)}));
}

void UI_GrowUpQuestsItem::sendClaim(int questId)
{
    Game::sharedGame()->GetNetworkManager()->askGetQuestReward(questId);
}

void UI_GrowUpQuestsItem::jump(const std::string& code)
{
    // The row's stage column is read only by the "fb" and "jyfb" entries, which open that stage in
    // the chapter list.
    jumpBy(code, kGrowthJumps, TableCellInt(TABLE_QUESTS, m_pRow, kGrowthStageColumn));
}
