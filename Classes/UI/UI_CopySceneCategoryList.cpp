/*
 * Lists the chapters of one stage kind (normal, elite or activity, held in the static
 * s_eCopySceneTypeSelected) as rows tagged with their category id, with two switch buttons leading
 * to the other kinds and a slider following the scroll position. onEnter rebuilds the rows from
 * the copy-scene table, then either announces a newly opened stage or reopens the remembered
 * chapter, and for activities starts a one-second countdown timer. Selecting a row expands it: a
 * UI_CopySceneList is inserted just below it and grown by a scale action, while scheduled steps
 * resize it and slide the list's inner container. Collapsing shrinks it the same way and removes
 * it after a delay. m_bExpanded, m_nExpandedIndex and m_bStageListPresent carry the state between
 * these steps.
 */
#include "Classes/UI/UI_CopySceneCategoryList.h"

#include <algorithm>
#include <string>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_CopySceneList.h"
#include "Classes/UI/UI_CopySceneMap.h"
#include "Classes/UI/UI_Item_Lock.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroCardBase.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/UnlockType.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/shaders/CCShaderCache.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/Slider.h"
#include "extensions/editor/Reader/GUIReader.h"

using engine::ui::Widget;

namespace {

const char* const kLayout = "ui_guanka_pt_c.ExportJson";
// Per kind: the row layout, the switch images (normal, pressed) and the title picture.
struct KindLook {
    const char* rowLayout;
    const char* switchNormal;
    const char* switchPressed;
    const char* title;
};
// Indexed by the kind's value. kSwitchTargets shows the order is normal, elite, activity, so
// s_eCopySceneTypeSelected must stay within the three kinds.
const KindLook kKindLooks[UI_CopySceneCategoryList::kCopySceneTypes] = {
    {"ui/ui_guanka_pt_d.ExportJson", "ui_all/ui_batton_normal_a.png",
     "ui_all/ui_batton_normal_b.png", "ui_all/ui_head_title_common.png"},
    {"ui/ui_guanka_jy_d.ExportJson", "ui_all/ui_batton_essence_a.png",
     "ui_all/ui_batton_essence_b.png", "ui_all/ui_head_title_elite.png"},
    {"ui/ui_guanka_hd_d.ExportJson", "ui_all/ui_batton_huodong_a.png",
     "ui_all/ui_batton_huodong_b.png", "ui_all/ui_head_title_act.png"},
};
// Where each switch button leads, by the kind shown: "Button_e", then "Button_f".
const int kSwitchTargets[UI_CopySceneCategoryList::kCopySceneTypes][2] = {
    {UI_CopySceneCategoryList::COPYSCENE_TYPE_ELITE,
     UI_CopySceneCategoryList::COPYSCENE_TYPE_ACTIVITY},
    {UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL,
     UI_CopySceneCategoryList::COPYSCENE_TYPE_ACTIVITY},
    {UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL,
     UI_CopySceneCategoryList::COPYSCENE_TYPE_ELITE},
};
const char* const kNewIcon = "ui_all/ui_icon_new.png";
// Stage ids are category times 100 plus a stage number, so stage 10305 belongs to category 103.
// This category is used when no normal stage has opened yet.
const int kFirstNormalCategory = 100;
// A new stage at or above this id is named from the stage table rather than from its chapter's two
// name columns.
const int kFirstActivityStage = 90000;
// Column indices into the copy-scene, activity and stage tables read through TableCellText and
// TableCellInt.
const int kChapterFirstName = 1;
const int kChapterSecondName = 2;
const int kChapterNature = 3;
const int kActivityHero = 1;
const int kActivityItem = 2;
const int kActivityBackground = 3;
// The activity table gives its running time and its advance-listing time in minutes; the code
// multiplies both by 60 to get seconds.
const int kActivityMinutes = 7;
const int kActivityLeadMinutes = 8;
const int kActivityExplain = 9;
const int kStageName = 2;
// The title layer rises by this much when a chapter opens and falls back by the same amount when
// it closes.
const float kTitleLift = 120;
const float kOpenSeconds = 0.3f;
const float kStepInterval = 0.01f;
const unsigned int kStepRepeats = 29;  // 30 steps
const float kRemovalDelay = 0.4f;
// Subtracted from the expanded row's bottom edge when expandListView computes where the inner
// container's top should end.
const float kTargetTopMargin = 40;
const engine::ccColor3B kLockedTint = {100, 100, 100};
const engine::ccColor3B kWhite = {255, 255, 255};
const float kLockScaleX = 0.25f;
const float kLockScaleY = 0.6f;

Game* game()
{
    return Game::sharedGame();
}

int playerLevel()
{
    return game()->GetDataCenter()->getPlayerData()->m_playerInfo.m_nLevel;
}

PersonalBaseData* base()
{
    return game()->GetDataCenter()->getPersonalBaseData();
}

std::string utf8(const char* gbk)
{
    return WordDictory::sharedWordDictory()->ToUTF8(gbk);
}

std::string dictionary(const char* key)
{
    return WordDictory::sharedWordDictory()->GetWordDictoryByKey(key);
}

std::string chapterNames(const FIELD* chapter, const char* format)
{
    // Joins the chapter's two name columns through format and converts the result to UTF-8 for the
    // labels.
    return utf8(FormatText(format, {TableCellText(TABLE_COPYSCENE, chapter, kChapterFirstName),
                                    TableCellText(TABLE_COPYSCENE, chapter, kChapterSecondName)})
                    .c_str());
}

const _DBC_T_ACTIVITY* activityRow(int category)
{
    return GetActivityCfg(category);
}

// The clock text of a span of seconds.
std::string clockText(int seconds)
{
    // For example, 3725 seconds gives "01:02:05". Hours do not wrap, so 90000 seconds gives
    // "25:00:00".
    return FormatText("%02d:%02d:%02d", {seconds / 3600, seconds / 60 % 60, seconds % 60});
}

void setShader(Widget* widget, engine::CCGLProgram* program)
{
    // Rows whose parts are missing from the layout are skipped rather than dereferenced.
    if (widget != nullptr && widget->getVirtualRenderer() != nullptr && program != nullptr) {
        widget->getVirtualRenderer()->setShaderProgram(program);
    }
}

}  // namespace

UI_CopySceneCategoryList* UI_CopySceneCategoryList::create()
{
    auto* screen = new UI_CopySceneCategoryList();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_CopySceneCategoryList::UI_CopySceneCategoryList()
    : m_pTitleLayer(nullptr),
      m_pList(nullptr),
      m_pSlider(nullptr),
      m_apSwitchButtons{},
      m_anSwitchTargets{},
      m_bScrolled(false),
      m_bExpanded(false),
      m_nExpandedIndex(-1),
      m_bStageListPresent(false),
      m_fSavedX(0),
      m_fContainerTop(0),
      m_fTargetTop(0),
      m_pEliteUnlockRow(nullptr),
      m_pActivityUnlockRow(nullptr)
{
}

UI_CopySceneCategoryList::~UI_CopySceneCategoryList() = default;

bool UI_CopySceneCategoryList::init()
{
    if (!Widget::init()) {
        return false;
    }
    // Activity lists auto-open only when s_bActiveAutoOpen is set, and onExit clears that flag.
    // Other kinds reopen their remembered chapter on every init.
    s_bAutoOpen = s_eCopySceneTypeSelected == COPYSCENE_TYPE_ACTIVITY ? s_bActiveAutoOpen : true;
    if (!loadLayout(kLayout)) {
        return false;
    }
    engine::ui::Button* back = nullptr;
    bool bound = BindWidget(m_pRootWidget, kLayout, "layer_title_1", m_pTitleLayer);
    bound &= BindWidget(m_pRootWidget, kLayout, "Slider", m_pSlider);
    bound &= BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_e", m_apSwitchButtons[0]);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_f", m_apSwitchButtons[1]);
    bound &= BindWidget(m_pRootWidget, kLayout, "List", m_pList);
    if (!bound) {
        return false;
    }
    m_pSlider->setPercent(5);
    m_pList->setTouchEnabled(true);
    back->addTouchEventListener(this,
                                toucheventselector(UI_CopySceneCategoryList::buttonBackTouched));
    // The tags 0 and 1 let switchButtonTouched read the button's index back from the sender.
    for (int i = 0; i < 2; ++i) {
        ListenByTag(m_apSwitchButtons[i], i, this,
                    toucheventselector(UI_CopySceneCategoryList::switchButtonTouched));
    }
    m_pList->addEventListenerListView(
        this, listvieweventselector(UI_CopySceneCategoryList::listViewEvent));
    m_pList->addEventListenerScrollView(
        this, scrollvieweventselector(UI_CopySceneCategoryList::listViewScrolled));
    // Only elite and activity have unlock rows; unlockRowOf returns null for normal, so the normal
    // kind is never locked.
    m_pEliteUnlockRow = FindTableRow(TABLE_UNLOCKLEVEL, UNLOCK_ELITE_COPYSCENE);
    m_pActivityUnlockRow = FindTableRow(TABLE_UNLOCKLEVEL, UNLOCK_ACTIVITY_COPYSCENE);
    game()->TransformEvent(EVENT_SHOW_POPUP_PANEL, PANEL_LEVEL_UP_REWARD, 0, 0);
    return true;
}

// ---- Switch buttons

const FIELD* UI_CopySceneCategoryList::unlockRowOf(int kind) const
{
    switch (kind) {
        case COPYSCENE_TYPE_ELITE:
            return m_pEliteUnlockRow;
        case COPYSCENE_TYPE_ACTIVITY:
            return m_pActivityUnlockRow;
        default:
            return nullptr;
    }
}

bool UI_CopySceneCategoryList::kindLocked(int kind) const
{
    const FIELD* row = unlockRowOf(kind);
    // For example, with a required level of 20 and a player level of 20 the kind is not locked.
    // Turning off the game's unlock check opens every kind.
    return row != nullptr && game()->getCheckUnLock() &&
           TableCellInt(TABLE_UNLOCKLEVEL, row, kUnlockLevelColumn) > playerLevel();
}

void UI_CopySceneCategoryList::updateSwitchButtonState()
{
    // shown indexes both tables, so it must be one of the three kinds.
    const int shown = s_eCopySceneTypeSelected;
    if (auto* title = FindWidget<engine::ui::ImageView>(m_pRootWidget, "pic_word_t")) {
        title->loadTexture(kKindLooks[shown].title, engine::ui::UI_TEX_TYPE_PLIST);
    }
    for (int i = 0; i < 2; ++i) {
        const int target = kSwitchTargets[shown][i];
        // The targets are kept so switchButtonTouched and onSwitchButtonTouched know where each
        // button leads for the kind now shown.
        m_anSwitchTargets[i] = target;
        m_apSwitchButtons[i]->loadTextures(kKindLooks[target].switchNormal,
                                           kKindLooks[target].switchPressed, "",
                                           engine::ui::UI_TEX_TYPE_PLIST);
        lockSwitchButton(m_apSwitchButtons[i], target);
    }
}

// The padlock stays until the unlock's announcement has been shown, even once the level is
// reached; only a level still too low refuses the tap.
void UI_CopySceneCategoryList::lockSwitchButton(engine::ui::Button* button, int kind)
{
    const FIELD* row = unlockRowOf(kind);
    if (row == nullptr) {
        return;
    }
    // The row's first cell is the unlock id, used both to ask whether it was announced and as the
    // padlock's type.
    const int unlockRow = row[0].iValue;
    // For example, with a required level of 20, a player at 21 gets no padlock. A player at 20
    // keeps the padlock until getUnlockById reports the id.
    if (TableCellInt(TABLE_UNLOCKLEVEL, row, kUnlockLevelColumn) < playerLevel() ||
        game()->getUnlockById(unlockRow)) {
        return;
    }
    // If init fails, the padlock is released here; otherwise it is autoreleased and kept alive by
    // the button it is added to.
    auto* padlock = new UI_Item_Lock();
    if (!padlock->init(LOCK_ALTERNATE, kLockScaleX, kLockScaleY)) {
        padlock->release();
        return;
    }
    padlock->autorelease();
    padlock->setTag(0);
    padlock->setType(unlockRow);
    button->addChild(padlock);
    button->setColor(kLockedTint);
}

void UI_CopySceneCategoryList::switchButtonTouched(engine::CCObject* sender,
                                                   engine::ui::TouchEventType type)
{
    // The tag is the button's index, 0 or 1, as set in init.
    const int index = static_cast<Widget*>(sender)->getTag();
    // "Button_e" switches when the finger lifts, "Button_f" as it goes down.
    const engine::ui::TouchEventType acting =
        index == 0 ? engine::ui::TOUCH_EVENT_ENDED : engine::ui::TOUCH_EVENT_BEGAN;
    if (type != acting) {
        return;
    }
    PlayClick();
    const int target = m_anSwitchTargets[index];
    // The click sounds even when the tap is refused.
    if (kindLocked(target)) {
        game()->PopupSystemTips(UnlockActionText(unlockRowOf(target)).c_str());
        return;
    }
    onSwitchButtonTouched(index);
}

void UI_CopySceneCategoryList::onSwitchButtonTouched(int index)
{
    const int target = m_anSwitchTargets[index];
    s_eCopySceneTypeSelected = static_cast<CopySceneType>(target);
    // Choosing activity replaces this panel with a fresh category list, whose init reads the new
    // kind. The other kinds go to the map, which has its own kind static.
    if (target == COPYSCENE_TYPE_ACTIVITY) {
        PlayClick();
        game()->TransformEvent(EVENT_REPLACE_PANEL, PANEL_COPY_SCENE_CATEGORY_LIST, 0, 0);
        return;
    }
    UI_CopySceneMap::s_eCopySceneTypeSelected = static_cast<CopySceneType>(target);
    game()->TransformEvent(EVENT_REPLACE_PANEL, PANEL_COPY_SCENE_MAP, 0, 0);
}

void UI_CopySceneCategoryList::buttonBackTouched(engine::CCObject* /*sender*/,
                                                 engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayBack();
    // Back leaves by popping the panel stack and does not change the selected kind.
    game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}

// ---- Rows

void UI_CopySceneCategoryList::onEnter()
{
    UI_MainCCSLayer::onEnter();
    game()->TransformEvent(EVENT_SHOW_BOTTOM_BAR, 0, 0, 0);
    game()->TransformEvent(EVENT_SHOW_TOP_BAR, 0, 0, 0);
    // The switch buttons and title are set before the rows, from the same kind.
    updateSwitchButtonState();
    Widget* model = engine::extension::GUIReader::shareReader()->widgetFromJsonFile(
        kKindLooks[s_eCopySceneTypeSelected].rowLayout);
    // Without a row template no rows are built. The later steps then find an empty list, and
    // openRemembered checks for a missing item.
    if (model == nullptr) {
        SDK_Log("chapter row layout %s cannot be read",
                kKindLooks[s_eCopySceneTypeSelected].rowLayout);
    } else {
        m_pList->setItemModel(model);
        buildRows();
    }
    if (s_eCopySceneTypeSelected == COPYSCENE_TYPE_ACTIVITY) {
        // The timer is also called once at once, so countdowns are filled before the first second
        // passes.
        schedule(schedule_selector(UI_CopySceneCategoryList::onTimerUpdateActivityStatus), 1.0f);
        onTimerUpdateActivityStatus(0);
    }
    // A pending new stage takes priority: it is announced and its chapter opened, and the
    // remembered chapter and the guide step are skipped. A later closing of the message box runs
    // showGuideStep through HandlerEvent.
    const int newStage = base()->GetNewActiveScene();
    if (newStage >= 1) {
        showNewStages(newStage);
    } else {
        if (s_bAutoOpen) {
            openRemembered();
        }
        showGuideStep();
    }
    // On the elite list with a chapter already open, the inserted stage list is asked to close its
    // item 0.
    if (s_eCopySceneTypeSelected == COPYSCENE_TYPE_ELITE && m_bExpanded) {
        if (auto* stages = dynamic_cast<UI_CopySceneList*>(stageListItem())) {
            stages->closeItem(0, true);
        }
    }
    // The flag is used for this entry only.
    s_bAutoOpen = false;
    beginHandler();
}

void UI_CopySceneCategoryList::onExit()
{
    // Resetting the find id to -1 makes openRemembered fall back to the latest entered stage next
    // time.
    s_bActiveAutoOpen = false;
    s_nFindEnteredCopysceneId = -1;
    unschedule(schedule_selector(UI_CopySceneCategoryList::onTimerUpdateActivityStatus));
    UI_MainCCSLayer::onExit();
    endHandler();
}

void UI_CopySceneCategoryList::onQuitAnimationStart()
{
    BeginnerGuideLayer::RemoveBeginnerGuide();
}

int UI_CopySceneCategoryList::newestCategory() const
{
    const PlayerData* player = game()->GetDataCenter()->getPlayerData();
    const int normal = player->getNewopenCommonCopysceneID();
    // For example, newest normal stage 10305 and newest elite stage 10201 give min(103, 102) =
    // 102.
    if (s_eCopySceneTypeSelected == COPYSCENE_TYPE_ELITE) {
        return std::min(normal / 100, player->getNewopenAdvanceCopysceneID() / 100);
    }
    // Below 1 means no normal stage has opened yet, so the first category is used.
    return normal < 1 ? kFirstNormalCategory : normal / 100;
}

void UI_CopySceneCategoryList::buildRows()
{
    const bool activity = s_eCopySceneTypeSelected == COPYSCENE_TYPE_ACTIVITY;
    const int newest = newestCategory();
    bool stopped = false;
    // Each row's first cell is its category id. Activity lists take categories at or above
    // kFirstActivityCategory, and the other kinds take those below it.
    ForEachTableRow(TABLE_COPYSCENE, [&](const FIELD* chapter) {
        const int category = chapter[0].iValue;
        if (stopped || (activity && category < kFirstActivityCategory) ||
            (!activity && category >= kFirstActivityCategory)) {
            return;
        }
        if (activity) {
            addActivityRow(chapter);
            return;
        }
        // Normal rows go in at the top, so they show in reverse of the table's order. After the
        // row whose category reaches newest, later rows are skipped.
        m_pList->insertDefaultItem(0);
        Widget* row = m_pList->getItem(0);
        fillRow(row, chapter);
        // Only the newest chapter carries a mark; the list ends with it.
        stopped = category >= newest;
        auto* state = FindWidget<engine::ui::ImageView>(row, "state");
        if (state != nullptr && stopped) {
            state->loadTexture(kNewIcon, engine::ui::UI_TEX_TYPE_PLIST);
        }
        ShowWidget(state, stopped);
    });
    // One refresh after all inserts lays out the list.
    m_pList->refreshView();
}

// Running activities go first, those about to start after them; one further off is not listed.
bool UI_CopySceneCategoryList::addActivityRow(const FIELD* chapter)
{
    const int category = chapter[0].iValue;
    const auto* activity = activityRow(category);
    const FIELD* cells = reinterpret_cast<const FIELD*>(activity);
    // A category with no activity config gets no row.
    if (cells == nullptr) {
        return false;
    }
    const int now = game()->GetServerTimeNow();
    const int start = GetActivityTime(now, activity);
    const int lead = TableCellInt(TABLE_ACTIVITY, cells, kActivityLeadMinutes) * 60;
    // For example, a lead column of 30 allows 1800 seconds. A start 2000 seconds away is not
    // listed, while one 1000 seconds away is appended at the end. A running activity goes in at
    // index 0.
    if (start > now && start - now > lead) {
        return false;
    }
    const int index = start > now ? static_cast<int>(m_pList->getItems()->count()) : 0;
    m_pList->insertDefaultItem(index);
    Widget* row = m_pList->getItem(static_cast<unsigned int>(index));
    fillRow(row, chapter);
    if (auto* explain = FindWidget<engine::ui::Label>(row, "Label_explain")) {
        explain->setText(utf8(TableCellText(TABLE_ACTIVITY, cells, kActivityExplain)));
    }
    auto* hero = FindWidget<engine::ui::ImageView>(row, "pic_hero");
    auto* item = FindWidget<engine::ui::ImageView>(row, "pic_item");
    const char* heroPicture = TableCellText(TABLE_ACTIVITY, cells, kActivityHero);
    // The hero and item pictures exclude each other: each non-empty one shows itself and hides the
    // other. When both are set, the item wins because it is handled second.
    if (heroPicture[0] != '\0' && hero != nullptr) {
        hero->loadTexture(heroPicture, engine::ui::UI_TEX_TYPE_PLIST);
        hero->setVisible(true);
        ShowWidget(item, false);
    }
    const char* itemPicture = TableCellText(TABLE_ACTIVITY, cells, kActivityItem);
    if (itemPicture[0] != '\0' && item != nullptr) {
        item->loadTexture(itemPicture);
        item->setVisible(true);
        ShowWidget(hero, false);
    }
    const char* background = TableCellText(TABLE_ACTIVITY, cells, kActivityBackground);
    auto* blue = FindWidget<engine::ui::Layout>(row, "layer_blue");
    if (background[0] != '\0' && blue != nullptr) {
        blue->setBackGroundImage(background, engine::ui::UI_TEX_TYPE_PLIST);
    }
    if (auto* state = FindWidget<engine::ui::ImageView>(row, "state")) {
        // The new icon's visibility follows the base data's per-activity flag.
        const bool fresh = base()->IsActivityNew(category);
        if (fresh) {
            state->loadTexture(kNewIcon, engine::ui::UI_TEX_TYPE_PLIST);
        }
        state->setVisible(fresh);
    }
    return true;
}

void UI_CopySceneCategoryList::fillRow(Widget* row, const FIELD* chapter)
{
    // The category id stored as the tag is what getItemIdxByCopySceneCategoryId and the countdown
    // timer look rows up by.
    row->setTag(chapter[0].iValue);
    row->setTouchEnabled(true);
    if (auto* element = FindWidget<engine::ui::ImageView>(row, "pic_element")) {
        element->loadTexture(UIHeroCardBase::getImgPathOfNatureProperty(
                                 TableCellInt(TABLE_COPYSCENE, chapter, kChapterNature)),
                             engine::ui::UI_TEX_TYPE_PLIST);
    }
    if (auto* name = FindWidget<engine::ui::Label>(row, "Label_name")) {
        name->setText(chapterNames(chapter, "%s %s"));
    }
}

// A newly opened chapter or activity stage is announced, and its chapter opened.
void UI_CopySceneCategoryList::showNewStages(int stage)
{
    std::string name;
    // For example, stage 10305 is named by chapter 103's two names, while a stage at or above
    // 90000 uses its own name from the stage table.
    if (stage < kFirstActivityStage) {
        name = chapterNames(GetCopySceneCategoryCfg(stage / 100), "%s  %s");
    } else {
        name = utf8(TableCellText(TABLE_COPYSCENEITEM, GetCopySceneItemCfg(stage), kStageName));
    }
    game()->PopupSystemMsgBox(
        FormatText(dictionary("IDS_2014_0707_NewSceneActive"), {name}).c_str());
    // The pending stage is cleared, so the next onEnter does not announce it again.
    base()->CleanupNewActiveScene();
    // The stage's chapter is opened only when that chapter has a row in this list.
    const int index = getItemIdxByCopySceneCategoryId(stage / 100);
    if (index >= 0) {
        selectAndExpand(index);
    }
}

void UI_CopySceneCategoryList::openRemembered()
{
    const int stage =
        s_nFindEnteredCopysceneId != -1 ? s_nFindEnteredCopysceneId : s_nLatestEnteredCopysceneId;
    // An unlisted chapter gives -1, which is clamped to row 0. The null check covers an empty
    // list.
    const int index = std::max(0, getItemIdxByCopySceneCategoryId(stage / 100));
    if (m_pList->getItem(static_cast<unsigned int>(index)) != nullptr) {
        selectAndExpand(index);
    }
}

void UI_CopySceneCategoryList::showGuideStep()
{
    const int current = BeginnerGuideLayer::getCurStepId();
    // Also run when a message box closes, through HandlerEvent.
    if (current == 68) {
        BeginnerGuideLayer::ShowBeginnerGuide(69, nullptr);
    } else if (current == 152 && s_eCopySceneTypeSelected == COPYSCENE_TYPE_ACTIVITY) {
        BeginnerGuideLayer::ShowBeginnerGuide(153, nullptr);
    }
}

void UI_CopySceneCategoryList::selectAndExpand(int index)
{
    m_pList->setCurSelectedIndex(index);
    expandListView(true);
}

int UI_CopySceneCategoryList::getItemIdxByCopySceneCategoryId(int category)
{
    engine::CCArray* items = m_pList->getItems();
    // This is a linear scan by tag; it returns -1 when no row carries the category.
    for (unsigned int i = 0; i < items->count(); ++i) {
        if (m_pList->getItem(i)->getTag() == category) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// ---- Activity countdowns

void UI_CopySceneCategoryList::onTimerUpdateActivityStatus(float /*elapsed*/)
{
    const int now = game()->GetServerTimeNow();
    engine::CCShaderCache* shaders = engine::CCShaderCache::sharedShaderCache();
    engine::CCGLProgram* grey = shaders->programForKey(engine::kCCShader_PositionTextureGray);
    engine::CCGLProgram* coloured = shaders->programForKey(engine::kCCShader_PositionTextureColor);
    engine::CCArray* items = m_pList->getItems();
    for (unsigned int i = 0; i < items->count(); ++i) {
        Widget* row = m_pList->getItem(i);
        // Rows with a negative tag, or whose tag has no activity config, are left as they are.
        if (row->getTag() < 0) {
            continue;
        }
        const auto* activity = activityRow(row->getTag());
        const FIELD* cells = reinterpret_cast<const FIELD*>(activity);
        if (cells == nullptr) {
            continue;
        }
        const int start = GetActivityTime(now, activity);
        auto* begin = FindWidget<engine::ui::Label>(row, "Label_time_begin");
        auto* end = FindWidget<engine::ui::Label>(row, "Label_time_end");
        Widget* button = FindWidget<Widget>(row, "Button_level_b");
        Widget* blue = FindWidget<Widget>(row, "layer_blue");
        // Before the start, the row shows time until the start and its button, background and
        // pictures are drawn with the grey shader.
        if (start > now) {
            ShowWidget(end, false);
            if (begin != nullptr) {
                begin->setVisible(true);
                begin->setText(FormatText(dictionary("IDS_2014_0702_Activity_begin"),
                                          {clockText(start - now)}));
            }
            for (Widget* part : {button, blue, FindWidget<Widget>(row, "pic_item"),
                                 FindWidget<Widget>(row, "pic_hero")}) {
                setShader(part, grey);
            }
            continue;
        }
        ShowWidget(begin, false);
        if (end != nullptr) {
            end->setVisible(true);
            // For example, with start 1000, a running time of 30 minutes and now 1600, left is
            // 1000 + 1800 - 1600 = 1200, shown as "00:20:00".
            const int left =
                start + TableCellInt(TABLE_ACTIVITY, cells, kActivityMinutes) * 60 - now;
            end->setText(FormatText(dictionary("IDS_2014_0702_Activity_end"), {clockText(left)}));
        }
        // A window that has just begun takes back its colours from the grey of the wait.
        for (Widget* part : {button, blue, FindWidget<Widget>(row, "pic_item"),
                             FindWidget<Widget>(row, "pic_hero")}) {
            setShader(part, coloured);
        }
        // Button and background also get a white colour, restoring full brightness.
        for (Widget* part : {button, blue}) {
            if (part != nullptr) {
                part->setColor(kWhite);
            }
        }
    }
}

// ---- Selection and scrolling

void UI_CopySceneCategoryList::listViewEvent(engine::CCObject* /*sender*/,
                                             engine::ui::ListViewEventType type)
{
    if (type == engine::ui::LISTVIEW_ONSELECTEDITEM_START) {
        m_bScrolled = false;
        return;
    }
    if (type != engine::ui::LISTVIEW_ONSELECTEDITEM_END) {
        return;
    }
    PlayClick();
    // The click sounds before the scroll check, so a drag that ends on a row still clicks.
    if (m_bScrolled) {
        return;
    }
    // A collapsed list expands the tapped row with animation. An open activity chapter collapses,
    // and an open normal or elite chapter goes to the map.
    if (!m_bExpanded) {
        expandListView(false);
        return;
    }
    if (s_eCopySceneTypeSelected == COPYSCENE_TYPE_ACTIVITY) {
        collapseListView();
        return;
    }
    UI_CopySceneMap::s_eCopySceneTypeSelected = s_eCopySceneTypeSelected;
    game()->TransformEvent(EVENT_REPLACE_PANEL, PANEL_COPY_SCENE_MAP, 0, 0);
}

void UI_CopySceneCategoryList::listViewScrolled(engine::CCObject* /*sender*/,
                                                engine::ui::ScrollviewEventType type)
{
    // Once a finger scroll is seen, the flag stays set until the next selection START. The slider
    // follows every scroll event.
    m_bScrolled = m_bScrolled || ScrolledByFinger(type);
    ShowScrollPosition(m_pList, m_pSlider);
}

// ---- Opening and closing a chapter

void UI_CopySceneCategoryList::expandListView(bool immediate)
{
    const int index = m_pList->getCurSelectedIndex();
    Widget* row = m_pList->getItem(static_cast<unsigned int>(index));
    // Only one chapter can be open at a time; a second expand while one is open does nothing.
    if (row == nullptr || m_bExpanded) {
        return;
    }
    if (s_eCopySceneTypeSelected == COPYSCENE_TYPE_ACTIVITY) {
        const int now = game()->GetServerTimeNow();
        // An activity that has not started yet cannot be opened.
        if (now < GetActivityTime(now, activityRow(row->getTag()))) {
            return;
        }
    }
    m_pTitleLayer->runAction(
        engine::CCMoveBy::create(kOpenSeconds, engine::CCPoint(0, kTitleLift)));
    m_bExpanded = true;
    m_nExpandedIndex = index;
    engine::ui::Layout* inner = m_pList->getInnerContainer();
    // The container's x and top edge are saved so that shrinkStep and removeStageList can put the
    // list back where it was.
    m_fSavedX = inner->getPosition().x;
    m_fContainerTop = inner->getPosition().y + inner->getSize().height;
    // For example, with a list height of 600, row height of 100 and index 2, the target top is 600
    // + 300 - 40 = 860.
    m_fTargetTop = m_pList->getSize().height + (index + 1) * m_pList->getItem(0)->getSize().height -
                   kTargetTopMargin;

    // The new stage list reads this static in its init, so it must be set first.
    UI_CopySceneList::s_nCopySceneCategoryId = row->getTag();
    auto* stages = new UI_CopySceneList();
    if (!stages->init()) {
        stages->release();
        return;
    }
    stages->autorelease();
    stages->addMoveEvent(
        this, static_cast<UI_CopySceneList::SEL_MoveEvent>(&UI_CopySceneCategoryList::smallMove));
    // Inserted at index + 1, the stage list sits directly under its chapter row, which is where
    // stageListItem looks for it.
    m_pList->insertCustomItem(stages, index + 1);
    m_pList->refreshView();
    // Touch stays off until removeStageList turns it back on.
    m_pList->setTouchEnabled(false);
    m_stageListSize = stages->getSize();
    // Immediate opening applies the full-scale layout in one step. Otherwise the list starts at 1%
    // height and scales to full over 0.3 s, while scaleStep runs every 0.01 s and follows the
    // current scale.
    if (immediate) {
        scaleStep(0);
    } else {
        stages->setScaleY(0.01f);
        stages->runAction(engine::CCScaleTo::create(kOpenSeconds, 1.0f));
        schedule(schedule_selector(UI_CopySceneCategoryList::scaleStep), kStepInterval,
                 kStepRepeats, 0);
    }
    // The size follows the current scale: full height when opened immediately, or 1% of it at the
    // start of the animation.
    stages->setSize(
        engine::CCSize(m_stageListSize.width, m_stageListSize.height * stages->getScaleY()));
    m_pList->refreshView();
    m_bStageListPresent = true;
}

engine::ui::Widget* UI_CopySceneCategoryList::stageListItem()
{
    // The stage list is found both while a chapter is open and during the collapse delay, when
    // m_bExpanded is already false but the item is still there.
    return m_bExpanded || m_bStageListPresent
               ? m_pList->getItem(static_cast<unsigned int>(m_nExpandedIndex + 1))
               : nullptr;
}

void UI_CopySceneCategoryList::scaleStep(float /*elapsed*/)
{
    Widget* stages = stageListItem();
    if (stages == nullptr) {
        return;
    }
    // The container's top moves from its saved top toward the target in proportion to the scale.
    // For example, from 600 to 860 at scale 0.5 gives 730; subtracting the container's height
    // turns that top into its y position.
    const float scale = stages->getScaleY();
    stages->setSize(engine::CCSize(m_stageListSize.width, m_stageListSize.height * scale));
    m_pList->refreshView();
    engine::ui::Layout* inner = m_pList->getInnerContainer();
    inner->setPosition(engine::CCPoint(
        m_fSavedX,
        m_fContainerTop + (m_fTargetTop - m_fContainerTop) * scale - inner->getSize().height));
}

void UI_CopySceneCategoryList::collapseListView()
{
    // Only the open chapter's own row can collapse it.
    if (m_pList->getCurSelectedIndex() != m_nExpandedIndex || !m_bExpanded) {
        return;
    }
    m_pTitleLayer->runAction(
        engine::CCMoveBy::create(kOpenSeconds, engine::CCPoint(0, -kTitleLift)));
    m_bExpanded = false;
    if (Widget* stages = stageListItem()) {
        // The list scales down to 1% over 0.3 s, while shrinkStep follows the scale.
        stages->runAction(engine::CCScaleTo::create(kOpenSeconds, 1.0f, 0.01f));
    }
    schedule(schedule_selector(UI_CopySceneCategoryList::shrinkStep), kStepInterval, kStepRepeats,
             0);
    // Removal comes at 0.4 s, after the 0.3 s shrink and its steps are done.
    scheduleOnce(schedule_selector(UI_CopySceneCategoryList::removeStageList), kRemovalDelay);
    m_pList->setTouchEnabled(false);
}

void UI_CopySceneCategoryList::shrinkStep(float /*elapsed*/)
{
    // Once removeStageList has run, steps still scheduled find nothing and stop.
    Widget* stages = m_bStageListPresent ? stageListItem() : nullptr;
    if (stages == nullptr) {
        return;
    }
    // This mirrors scaleStep: at scale 1 the top stays at the target, and as the scale nears 0.01
    // it returns almost to the saved top.
    const float scale = stages->getScaleY();
    stages->setSize(engine::CCSize(m_stageListSize.width, m_stageListSize.height * scale));
    m_pList->refreshView();
    engine::ui::Layout* inner = m_pList->getInnerContainer();
    inner->setPosition(engine::CCPoint(
        m_fSavedX,
        m_fTargetTop + (m_fContainerTop - m_fTargetTop) * (1 - scale) - inner->getSize().height));
}

void UI_CopySceneCategoryList::removeStageList(float /*elapsed*/)
{
    m_bStageListPresent = false;
    m_pList->setTouchEnabled(true);
    // The list is removed from the index it was inserted at, and the container is put back at its
    // saved top edge.
    m_pList->removeItem(m_nExpandedIndex + 1);
    m_pList->refreshView();
    engine::ui::Layout* inner = m_pList->getInnerContainer();
    inner->setPosition(engine::CCPoint(m_fSavedX, m_fContainerTop - inner->getSize().height));
}

void UI_CopySceneCategoryList::smallMove(bool up, float duration)
{
    // The whole list moves by one row height, up for true. With no valid selection the move is
    // zero.
    Widget* row = m_pList->getItem(static_cast<unsigned int>(m_pList->getCurSelectedIndex()));
    const float height = row != nullptr ? row->getSize().height : 0;
    m_pList->runAction(
        engine::CCMoveBy::create(duration, engine::CCPoint(0, up ? height : -height)));
}

int UI_CopySceneCategoryList::HandlerEvent(EventDefine const& event)
{
    switch (event.index) {
        // A scroll request moves up when nParam1 is 1 and uses fParam1 as the duration. Every
        // event returns 0.
        case EVENT_CATEGORY_LIST_SCROLL:
            smallMove(event.nParam1 == 1, event.fParam1);
            break;
        case EVENT_MSGBOX_CLOSED:
            showGuideStep();
            break;
        default:
            break;
    }
    return 0;
}
