/*
 * Shows the stages of one chapter as a list of rows and opens or closes a stage's details under a
 * tapped row. onEnter builds the rows from the stage table for the chapter in
 * s_nCopySceneCategoryId and the kind selected in UI_CopySceneCategoryList. closeItem toggles the
 * details: it disables list touches, scales the details item, and runs timed steps that resize it
 * and scroll so the row follows. An EVENT_OPEN_LIST_ITEM waits a short delay and then checks the
 * tapped stage in onTimerListItemTouched before the team choice opens. m_vRemaining holds the
 * entries left today for each row, top first, and is read by that check.
 */
#include "Classes/UI/UI_CopySceneList.h"

#include <algorithm>
#include <string>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UI_CopySceneCategoryList.h"
#include "Classes/UI/UI_CopySceneInfo.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroCardBase.h"
#include "Classes/data/CopySceneData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "engine/actions/CCActionInterval.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/Slider.h"
#include "extensions/editor/Reader/GUIReader.h"

using engine::ui::Widget;

namespace {

// The row model, the colours and the highlight below are indexed by the selected kind, so that
// kind must stay below kCopySceneTypes.
const char* const kLayout = "ui/ui_guanka_ys_1.ExportJson";
const char* const kRowLayouts[UI_CopySceneCategoryList::kCopySceneTypes] = {
    "ui/ui_guanka_pt_b.ExportJson", "ui/ui_guanka_jy_b.ExportJson", "ui/ui_guanka_hd_b.ExportJson"};
// The highlight of a stage to find, per kind: at once to the first colour, then the second and
// white in 0.2 s each, forever.
const engine::ccColor3B kHighlights[UI_CopySceneCategoryList::kCopySceneTypes][2] = {
    {{255, 180, 45}, {255, 165, 0}},
    {{255, 255, 255}, {246, 192, 246}},
    {{138, 43, 226}, {218, 112, 214}},
};
const engine::ccColor3B kShutTint = {166, 166, 166};
const char* const kNewIcon = "ui_all/ui_icon_new.png";
const char* const kClearedIcon = "ui_all/ui_icon_defeat.png";
// A stage id is chapter * 100 plus kEliteOffset for elite stages plus the position in the chapter.
// For example, chapter 3, elite, position 4 gives 354.
const int kStagesPerChapter = 15;
const int kEliteOffset = 50;
// Column indexes into the stage table, read through cell and TableCellText. kChapterName is a
// column of the chapter table.
const int kStageName = 2;
const int kStageStory = 3;
const int kStageLevel = 8;
const int kStageDailyLimit = 9;
const int kStageEnergy = 10;
const int kStageActivityNumber = 17;
const int kStageNature = 18;
const int kStageShutMessage = 21;
const int kStageBoss = 22;
const int kChapterName = 2;
// 30 steps at 0.01 s span about the 0.3 s of the scale action. Closing ends at 0.31 s, just after
// its last step.
const float kOpenSeconds = 0.3f;
const float kStepInterval = 0.01f;
const unsigned int kStepRepeats = 29;  // 30 steps
const float kOpeningSeconds = 0.4f;
const float kClosingSeconds = 0.31f;
const float kCheckDelay = 0.03f;
// The details start at 0.02 when they unfold and shrink to 0.01 when they fold. The item is
// removed only after it has shrunk.
const float kFoldedScale = 0.01f;
const float kUnfoldingScale = 0.02f;

Game* game()
{
    return Game::sharedGame();
}

PersonalBaseData* base()
{
    return game()->GetDataCenter()->getPersonalBaseData();
}

PlayerInfo& player()
{
    return game()->GetDataCenter()->getPlayerData()->m_playerInfo;
}

int kindShown()
{
    return UI_CopySceneCategoryList::s_eCopySceneTypeSelected;
}

// Reads an integer column of a stage row from the stage table.
int cell(const FIELD* row, int column)
{
    return TableCellInt(TABLE_COPYSCENEITEM, row, column);
}

std::string utf8(const char* gbk)
{
    return WordDictory::sharedWordDictory()->ToUTF8(gbk);
}

std::string dictionary(const char* key)
{
    return WordDictory::sharedWordDictory()->GetWordDictoryByKey(key);
}

std::string number(int value)
{
    return std::to_string(value);
}

void setLabel(Widget* row, const char* name, const std::string& text)
{
    if (auto* label = FindWidget<engine::ui::Label>(row, name)) {
        label->setText(text);
    }
}

void showIcon(engine::ui::ImageView* image, const char* icon)
{
    if (image != nullptr) {
        image->loadTexture(icon, engine::ui::UI_TEX_TYPE_PLIST);
        image->setVisible(true);
    }
}

// A star is shown when its position is below the count. For example, 2 shows star_1 and star_2 and
// hides star_3.
void showStars(Widget* row, int stars)
{
    const char* const names[3] = {"star_1", "star_2", "star_3"};
    for (int i = 0; i < 3; ++i) {
        ShowWidget(FindWidget<Widget>(row, names[i]), i < stars);
    }
}

// The widget a finger lands on in a row: its button where it has one.
Widget* tapTarget(Widget* row)
{
    Widget* button = FindWidget<Widget>(row, "Button_level_b");
    return button != nullptr ? button : row;
}

// The tint cycle repeats every 0.4 s until the button is removed or its actions are stopped.
void runActionForSelect(Widget* button)
{
    const engine::ccColor3B* colours = kHighlights[kindShown()];
    button->runAction(engine::CCRepeatForever::create(engine::CCSequence::create(
        engine::CCTintTo::create(0, colours[0].r, colours[0].g, colours[0].b),
        engine::CCTintTo::create(0.2f, colours[1].r, colours[1].g, colours[1].b),
        engine::CCTintTo::create(0.2f, 255, 255, 255), nullptr)));
}

}  // namespace

// This counts on the scroll event enum listing its scrolling kinds before
// SCROLLVIEW_EVENT_BOUNCE_TOP, so every bounce kind and any kind after them gives false.
bool ScrolledByFinger(engine::ui::ScrollviewEventType type)
{
    return type < engine::ui::SCROLLVIEW_EVENT_BOUNCE_TOP;
}

void ShowScrollPosition(engine::ui::ListView* list, engine::ui::Slider* slider)
{
    // At 0 or above the slider keeps its last position.
    const int y = static_cast<int>(list->getInnerContainer()->getPosition().y);
    if (y >= 0) {
        return;
    }
    // range is how far the inner container can move. It is zero or negative when the rows fit, and
    // then the slider is left alone.
    const int range = static_cast<int>(list->getInnerContainerSize().height) -
                      static_cast<int>(list->getSize().height);
    // range >= -y keeps overscroll past the end from giving less than 6. With range 1000: y -1000
    // gives 0*87/1000+6 = 6, y -500 gives 43+6 = 49, and y -1 gives 86+6 = 92 in integer
    // arithmetic.
    if (range > 0 && range >= -y) {
        slider->setPercent((range + y) * 87 / range + 6);
    }
}

UI_CopySceneList::UI_CopySceneList()
    : m_pList(nullptr),
      m_pSlider(nullptr),
      m_bScrolled(false),
      m_fCheckedY(0),
      m_fOpenedHeight(0),
      m_fRowDistance(0),
      m_bAnimating(false),
      m_bDetailsOpen(false),
      m_bMoved(false),
      m_pMoveTarget(nullptr),
      m_pMoveSelector(nullptr),
      m_bImmediate(false),
      m_nIndex(0)
{
}

UI_CopySceneList::~UI_CopySceneList() = default;

bool UI_CopySceneList::init()
{
    if (!Layout::init()) {
        return false;
    }
    Widget* root = engine::extension::GUIReader::shareReader()->widgetFromJsonFile(kLayout);
    if (root == nullptr) {
        SDK_Log("stage list layout %s cannot be read", kLayout);
        return false;
    }
    addChild(root);
    setSize(root->getSize());
    // The &= lets both bindings run before the result is checked, so a missing list or slider
    // fails init.
    bool bound = BindWidget(root, kLayout, "List", m_pList);
    bound &= BindWidget(root, kLayout, "Slider", m_pSlider);
    if (!bound) {
        return false;
    }
    // The list scrolls and takes row taps until details open under a row.
    m_pList->setTouchEnabled(true);
    m_pList->addEventListenerListView(this, listvieweventselector(UI_CopySceneList::listViewEvent));
    m_pList->addEventListenerScrollView(
        this, scrollvieweventselector(UI_CopySceneList::listViewScrolled));
    // This is the slider's starting position before any scroll event reports one.
    m_pSlider->setPercent(5);
    return true;
}

void UI_CopySceneList::addMoveEvent(engine::CCObject* target, SEL_MoveEvent selector)
{
    m_pMoveTarget = target;
    m_pMoveSelector = selector;
}

// ---- Rows

void UI_CopySceneList::onEnter()
{
    // The row model depends on the kind, so it is loaded here on each entry rather than in init.
    // Without it, no rows are built but the observer and handler still start.
    Layout::onEnter();
    Widget* model =
        engine::extension::GUIReader::shareReader()->widgetFromJsonFile(kRowLayouts[kindShown()]);
    if (model == nullptr) {
        SDK_Log("stage row layout %s cannot be read", kRowLayouts[kindShown()]);
    } else {
        m_pList->setItemModel(model);
        buildRows();
    }
    // The observer brings DataUpdate calls for personal base data, and the handler brings
    // HandlerEvent calls. onExit ends both.
    BeginObserver(SUBJECT_PERSONAL_BASE_DATA);
    beginHandler();
    showGuideStep();
}

void UI_CopySceneList::onExit()
{
    // These are cleared first so that a moveList still scheduled calls no one once the list is off
    // screen.
    m_pMoveTarget = nullptr;
    m_pMoveSelector = nullptr;
    Layout::onExit();
    EndObserver(SUBJECT_PERSONAL_BASE_DATA);
    endHandler();
}

void UI_CopySceneList::buildRows()
{
    // Elite and normal stages read different progress marks. The activity kind reads the normal
    // mark but never stops on it.
    const bool elite = kindShown() == UI_CopySceneCategoryList::COPYSCENE_TYPE_ELITE;
    const int offset = elite ? kEliteOffset : 0;
    const int progress = elite ? player().m_nMaxEliteStage : player().m_nMaxNormalStage;
    // Each row is inserted at index 0, so the last stage inserted ends up on top. Ids without a
    // stage config are skipped without stopping the loop.
    for (int count = 0; count < kStagesPerChapter; ++count) {
        const int id = s_nCopySceneCategoryId * 100 + offset + count;
        const FIELD* stage = GetCopySceneItemCfg(id);
        if (stage == nullptr) {
            continue;
        }
        m_pList->insertDefaultItem(0);
        Widget* row = m_pList->getItem(0);
        fillRow(row, stage, count);
        // The first stage past the player's progress is still inserted, then the loop stops. This
        // leaves exactly one unplayed normal or elite stage on show.
        if (kindShown() != UI_CopySceneCategoryList::COPYSCENE_TYPE_ACTIVITY && id > progress) {
            break;
        }
    }
    m_pList->refreshView();
}

// The row's tag becomes the stage id; updateEnterTimes and the entry check look the stage up from
// it.
void UI_CopySceneList::fillRow(Widget* row, const FIELD* stage, int count)
{
    const int id = stage[0].iValue;
    const int kind = kindShown();
    row->setTag(id);
    setLabel(row, "Label_name", utf8(TableCellText(TABLE_COPYSCENEITEM, stage, kStageName)));
    setLabel(row, "Label_power_nom", number(cell(stage, kStageEnergy)));
    setLabel(row, "Label_activity", number(cell(stage, kStageActivityNumber)));
    setLabel(row, "Label_num_Copy0", number(cell(stage, kStageLevel)));
    if (auto* element = FindWidget<engine::ui::ImageView>(row, "pic_element")) {
        element->loadTexture(UIHeroCardBase::getImgPathOfNatureProperty(cell(stage, kStageNature)),
                             engine::ui::UI_TEX_TYPE_PLIST);
    }
    auto* state = FindWidget<engine::ui::ImageView>(row, "state");
    Widget* button = FindWidget<Widget>(row, "Button_level_b");
    if (kind != UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL) {
        // Entries left equal the daily limit minus today's entries. For example, limit 3 with 1
        // entry gives 2, and it can go to 0 or below.
        const int remaining = cell(stage, kStageDailyLimit) - base()->getCopysceneTodayEnterNum(id);
        setLabel(row, "Label_Surplus_nom", number(remaining));
        // Inserting at the front mirrors the row insertion at index 0, so m_vRemaining[i] matches
        // row i while no details row sits above it.
        m_vRemaining.insert(m_vRemaining.begin(), remaining);
    }
    if (kind == UI_CopySceneCategoryList::COPYSCENE_TYPE_ACTIVITY) {
        // A stage that isn't active is greyed on its button and its blue layer, but it stays in
        // the list. The tap check then explains what opens it.
        const bool open = base()->IsActivitySceneActived(id);
        if (open && base()->IsCopysceneNew(id)) {
            showIcon(state, kNewIcon);
        } else {
            ShowWidget(state, false);
        }
        if (!open) {
            if (button != nullptr) {
                button->setColor(kShutTint);
            }
            if (auto* blue = FindWidget<engine::ui::Layout>(row, "layer_blue")) {
                blue->setBackGroundColor(kShutTint, kShutTint);
            }
        }
    } else {
        showStars(row, base()->getCopysceneStar(id));
        const bool elite = kind == UI_CopySceneCategoryList::COPYSCENE_TYPE_ELITE;
        const int progress = elite ? player().m_nMaxEliteStage : player().m_nMaxNormalStage;
        setLabel(row, "label_stage", dictionary(FormatText("IDS_Chapter%d", {count + 1}).c_str()));
        // A stage past the progress mark shows the new icon, and every other stage shows the
        // cleared icon.
        showIcon(state, id > progress ? kNewIcon : kClearedIcon);
        if (elite) {
            row->setTouchEnabled(true);
        } else {
            setLabel(row, "Label_story",
                     utf8(TableCellText(TABLE_COPYSCENEITEM, stage, kStageStory)));
            ShowWidget(FindWidget<Widget>(row, "pic_boss"), cell(stage, kStageBoss) != 0);
        }
    }
    // This is the stage the player was sent to find; its button runs the looping highlight of the
    // kind.
    if (UI_CopySceneCategoryList::s_nFindEnteredCopysceneId == id && button != nullptr) {
        runActionForSelect(button);
    }
}

void UI_CopySceneList::showGuideStep()
{
    // Pairs of guide steps (current, next). Only the first pair whose current step matches is
    // shown.
    const std::pair<int, int> steps[] = {{40, 41}, {94, 504}, {96, 1700}};
    const int current = BeginnerGuideLayer::getCurStepId();
    for (const auto& step : steps) {
        if (current == step.first) {
            BeginnerGuideLayer::ShowBeginnerGuide(step.second, nullptr);
            return;
        }
    }
}

void UI_CopySceneList::updateEnterTimes()
{
    engine::CCArray* items = m_pList->getItems();
    size_t entry = 0;
    // Rows whose tag has no stage config, such as a details item, are skipped without advancing
    // entry. That keeps entry in step with m_vRemaining.
    for (unsigned int i = 0; i < items->count(); ++i) {
        Widget* row = m_pList->getItem(i);
        const FIELD* stage = GetCopySceneItemCfg(row->getTag());
        if (stage == nullptr) {
            continue;
        }
        const int remaining =
            cell(stage, kStageDailyLimit) - base()->getCopysceneTodayEnterNum(row->getTag());
        setLabel(row, "Label_Surplus_nom", number(remaining));
        // The bound check stops a write past the vector, for example for the normal kind, which
        // never fills it.
        if (entry < m_vRemaining.size()) {
            m_vRemaining[entry] = remaining;
        }
        ++entry;
    }
}

void UI_CopySceneList::DataUpdate(DATA_SUBJECT_TYPE /*type*/, int kind)
{
    // Only kind 10 of the data update refreshes the counts, and only while elite stages are shown.
    const int kStageEntryRecorded = 10;
    if (kind == kStageEntryRecorded &&
        kindShown() == UI_CopySceneCategoryList::COPYSCENE_TYPE_ELITE) {
        updateEnterTimes();
    }
}

// ---- Taps and scrolling

void UI_CopySceneList::listViewEvent(engine::CCObject* /*sender*/,
                                     engine::ui::ListViewEventType type)
{
    // The list's touch is disabled while the details are open or animating, so its own events are
    // ignored then.
    if (!m_pList->isTouchEnabled()) {
        return;
    }
    switch (type) {
        case engine::ui::LISTVIEW_ONSELECTEDITEM_START:
            // START records where the list stood so listViewScrolled can tell whether a finger
            // moved it.
            m_bScrolled = false;
            m_fCheckedY = m_pList->getInnerContainer()->getPosition().y;
            break;
        case engine::ui::LISTVIEW_ONSELECTEDITEM_MOVED:
            // A move marks the touch as a drag only while the details are closed. Once set, it
            // stays set until the END of that touch clears it.
            m_bMoved = m_bMoved || !m_bDetailsOpen;
            break;
        case engine::ui::LISTVIEW_ONSELECTEDITEM_END:
            PlayClick();
            if (m_bMoved) {
                m_bMoved = false;
                break;
            }
            // A plain tap toggles the details of the row that was tapped.
            closeItem(m_pList->getCurSelectedIndex(), false);
            break;
    }
}

void UI_CopySceneList::listViewScrolled(engine::CCObject* /*sender*/,
                                        engine::ui::ScrollviewEventType type)
{
    // Rows resized by a refresh report a scroll too without moving the list.
    const float y = m_pList->getInnerContainer()->getPosition().y;
    // m_bScrolled latches once true and is reset only at a touch start or an EVENT_OPEN_LIST_ITEM.
    m_bScrolled = m_bScrolled || (ScrolledByFinger(type) && y != m_fCheckedY);
    ShowScrollPosition(m_pList, m_pSlider);
}

void UI_CopySceneList::closeItemEvent(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    // This is the tap on the open row's button that closes the details; it is ignored while an
    // animation runs.
    if (type == engine::ui::TOUCH_EVENT_ENDED && !m_bAnimating) {
        closeItem(m_pList->getCurSelectedIndex(), false);
    }
}

// ---- Opening and closing the details

void UI_CopySceneList::closeItem(int index, bool immediate)
{
    // The call is refused while an animation runs or when the index has no row. m_bDetailsOpen
    // decides whether this closes or opens.
    Widget* row = m_pList->getItem(static_cast<unsigned int>(index));
    if (m_bAnimating || row == nullptr) {
        return;
    }
    m_nIndex = index;
    m_bImmediate = immediate;
    // The list stays untouchable while details are open. Only endClosing turns it back on.
    m_pList->setTouchEnabled(false);
    m_bAnimating = true;
    Widget* tapped = tapTarget(row);
    if (m_bDetailsOpen) {
        // While closing, the details item shrinks from full height over 0.3 s. closingStep follows
        // it every 0.01 s, and endClosing removes it at 0.31 s.
        tapped->addTouchEventListener(nullptr, nullptr);
        m_bDetailsOpen = false;
        if (Widget* details = m_pList->getItem(static_cast<unsigned int>(index + 1))) {
            details->setScaleY(1);
            details->runAction(engine::CCScaleTo::create(kOpenSeconds, 1.0f, kFoldedScale));
        }
        schedule(schedule_selector(UI_CopySceneList::closingStep), kStepInterval, kStepRepeats, 0);
        scheduleOnce(schedule_selector(UI_CopySceneList::endClosing), kClosingSeconds);
        scheduleOnce(schedule_selector(UI_CopySceneList::moveList), kStepInterval);
        return;
    }
    tapped->setTouchEnabled(true);
    tapped->addTouchEventListener(this, toucheventselector(UI_CopySceneList::closeItemEvent));
    m_bDetailsOpen = true;
    // This is the distance from the top of the view to the top of the row. For example, a view 800
    // high with a row at y 300, 100 high, inside a container at y -200 gives 800 - (300+100-200) =
    // 600.
    m_fRowDistance = m_pList->getSize().height - (row->getPosition().y + row->getSize().height +
                                                  m_pList->getInnerContainer()->getPosition().y);
    auto* details = new UI_CopySceneInfo();
    // On a failed init the flags and list touch are restored, so the list behaves as if nothing
    // was tapped.
    if (!details->init()) {
        details->release();
        m_bAnimating = false;
        m_bDetailsOpen = false;
        m_pList->setTouchEnabled(true);
        return;
    }
    details->autorelease();
    details->initData(row->getTag());
    m_fOpenedHeight = m_pList->getInnerContainerSize().height + details->getSize().height;
    m_detailsSize = details->getSize();
    details->setScaleY(kUnfoldingScale);
    details->setTag(kDetailsTag);
    // The details always sit right after their row, at index + 1. The steps and endClosing find
    // them there through m_nIndex.
    m_pList->insertCustomItem(details, index + 1);
    m_pList->refreshView();
    // immediate skips the unfolding: it takes one step at full scale and ends the animation at
    // once. moveList then passes a duration of 0.
    if (immediate) {
        details->setScaleY(1);
        openingStep(0);
        m_bAnimating = false;
    } else {
        details->runAction(engine::CCScaleTo::create(kOpenSeconds, 1.0f));
        schedule(schedule_selector(UI_CopySceneList::openingStep), kStepInterval, kStepRepeats, 0);
        scheduleOnce(schedule_selector(UI_CopySceneList::endOpening), kOpeningSeconds);
    }
    // The mover is told about the new state 0.01 s later, after the first step has placed the
    // list.
    scheduleOnce(schedule_selector(UI_CopySceneList::moveList), kStepInterval);
}

void UI_CopySceneList::openingStep(float /*elapsed*/)
{
    // With no item after the row, the steps stop instead of following nothing.
    Widget* details = m_pList->getItem(static_cast<unsigned int>(m_nIndex + 1));
    if (details == nullptr) {
        unschedule(schedule_selector(UI_CopySceneList::openingStep));
        return;
    }
    followDetails(details);
}

void UI_CopySceneList::closingStep(float /*elapsed*/)
{
    Widget* details = m_pList->getItem(static_cast<unsigned int>(m_nIndex + 1));
    // The tag check covers a step that runs after endClosing has removed the details. The item at
    // index + 1 is then a stage row and must not be resized.
    if (details == nullptr || details->getTag() != kDetailsTag) {
        m_pList->refreshView();
        unschedule(schedule_selector(UI_CopySceneList::closingStep));
        return;
    }
    followDetails(details);
}

void UI_CopySceneList::followDetails(Widget* details)
{
    const float scale = details->getScaleY();
    // The item's height follows its scale, truncated to whole pixels. For example, 400 at scale
    // 0.5 gives 200.
    details->setSize(engine::CCSize(
        m_detailsSize.width, static_cast<float>(static_cast<int>(m_detailsSize.height * scale))));
    m_pList->refreshView();
    Widget* row = m_pList->getItem(static_cast<unsigned int>(m_nIndex));
    // This assumes every row above is as high as the opened row. For example, index 2 with
    // 100-pixel rows puts its top 200 down the container.
    const int rows = static_cast<int>(m_nIndex * (row != nullptr ? row->getSize().height : 0));
    const float top = static_cast<float>(std::max(rows, 0));
    // At scale 1 the row's top goes to the top of the view. Near scale 0 it stays m_fRowDistance
    // lower, where it was tapped.
    const float y = top - m_fRowDistance * (1 - scale);
    const float d = m_pList->getInnerContainerSize().height - y - m_pList->getSize().height;
    engine::ui::Layout* inner = m_pList->getInnerContainer();
    // d is how far the container must move up. For example, a container 1500 high, y 200 and a
    // view 800 high give d 500 and a position of -500. A negative d pins the container at 0.
    inner->setPosition(engine::CCPoint(inner->getPosition().x, d < 0 ? 0 : -d));
}

void UI_CopySceneList::endOpening(float /*elapsed*/)
{
    // The list's touch stays off, so only the row's button can close the details.
    m_bAnimating = false;
}

void UI_CopySceneList::endClosing(float /*elapsed*/)
{
    m_bAnimating = false;
    // Removing the details before touch returns means that the next tap sees the rows only.
    m_pList->removeItem(m_nIndex + 1);
    m_pList->setTouchEnabled(true);
}

void UI_CopySceneList::moveList(float /*elapsed*/)
{
    // The first argument is whether details are now open. The duration is 0 after an immediate
    // open, else 0.3 s.
    if (m_pMoveTarget != nullptr && m_pMoveSelector != nullptr) {
        (m_pMoveTarget->*m_pMoveSelector)(m_bDetailsOpen, m_bImmediate ? 0 : kOpenSeconds);
    }
}

// ---- Entry checks

int UI_CopySceneList::HandlerEvent(EventDefine const& event)
{
    // The handler always returns 0.
    switch (event.index) {
        case EVENT_OPEN_LIST_ITEM:
            // The entry check runs 0.03 s later, so a scroll that began with this touch can still
            // cancel it through m_bScrolled.
            m_bScrolled = false;
            m_fCheckedY = m_pList->getInnerContainer()->getPosition().y;
            scheduleOnce(schedule_selector(UI_CopySceneList::onTimerListItemTouched), kCheckDelay);
            break;
        case EVENT_CLOSE_LIST_ITEM:
            // nParam1 is taken as the row index to toggle.
            closeItem(event.nParam1, false);
            break;
        default:
            break;
    }
    return 0;
}

// A shut stage says which stage opens it; without a stage before it, it says nothing.
bool UI_CopySceneList::stageOpen(int stage, const FIELD* row)
{
    // An active stage passes. Every other stage fails, with the message shown only when the stage
    // before it has a config.
    if (base()->IsActivitySceneActived(stage)) {
        return true;
    }
    const FIELD* previous = GetCopySceneItemCfg(stage - 1);
    if (previous != nullptr) {
        // Column kShutMessage picks one of two messages: 1 selects the first key, any other value
        // the second.
        const char* key = cell(row, kStageShutMessage) == 1
                              ? "IDS_2014_0703_ActivitySceneActiveTips"
                              : "IDS_2014_0704_ActivitySceneActiveTips";
        // The message names the chapter of the stage, stage / 100, and the previous stage, joined
        // as "chapter-stage".
        const std::string names = utf8(
            FormatText("%s-%s", {TableCellText(TABLE_COPYSCENE,
                                               GetCopySceneCategoryCfg(stage / 100), kChapterName),
                                 TableCellText(TABLE_COPYSCENEITEM, previous, kStageName)})
                .c_str());
        game()->PopupSystemMsgBox(FormatText(dictionary(key), {names}).c_str());
    }
    return false;
}

void UI_CopySceneList::onTimerListItemTouched(float /*elapsed*/)
{
    // A scroll during the touch cancels the check silently, without a click.
    if (m_bScrolled) {
        return;
    }
    PlayClick();
    int index = m_pList->getCurSelectedIndex();
    Widget* item = m_pList->getItem(static_cast<unsigned int>(index));
    // A tap on the details item checks the stage row just above it.
    if (item != nullptr && item->getTag() == kDetailsTag) {
        item = m_pList->getItem(static_cast<unsigned int>(--index));
    }
    const FIELD* row = item != nullptr ? GetCopySceneItemCfg(item->getTag()) : nullptr;
    if (row == nullptr) {
        return;
    }
    const int stage = row[0].iValue;
    if (!stageOpen(stage, row)) {
        return;
    }
    // Entries are checked only for rows with a count, which means elite and activity kinds. Zero
    // or fewer left refuses entry.
    if (index >= 0 && static_cast<size_t>(index) < m_vRemaining.size() &&
        m_vRemaining[static_cast<size_t>(index)] <= 0) {
        game()->TransformEvent(EVENT_SYSTEM_TIP, dictionary("IDS_2013_0723_ENTERPVEMAX").c_str());
        return;
    }
    const int energy = cell(row, kStageEnergy);
    // Stages costing less than 1 energy skip the energy check.
    if (energy >= 1 && player().m_nEnergy < energy) {
        game()->TransformEvent(EVENT_NEED_ENERGY, 0, 0, 0);
        BeginnerGuideLayer::RemoveBeginnerGuide();
        return;
    }
    if (player().m_nLevel < cell(row, kStageLevel)) {
        game()->TransformEvent(EVENT_SYSTEM_TIP,
                               dictionary("IDS_2014_0910_LowLevelCannotEnterScene").c_str());
        return;
    }
    // In 64 bits: the last normal stage cleared is the server's, anywhere in 32 bits.
    if (kindShown() == UI_CopySceneCategoryList::COPYSCENE_TYPE_ELITE &&
        stage > static_cast<long long>(player().m_nMaxNormalStage) + kEliteOffset) {
        game()->PopupSystemTips(dictionary("IDS_20141024_NEED_SAME_NORMAL_SCENE_PASSED").c_str());
        return;
    }
    // The stage becomes the one to play only after every check has passed. The team choice panel
    // is then pushed on top.
    game()->GetDataCenter()->getCopysceneData()->setPVEReady(stage);
    game()->TransformEvent(EVENT_PUSH_PANEL, PANEL_HERO_TEAM_CHOICE, 0, 0);
}
