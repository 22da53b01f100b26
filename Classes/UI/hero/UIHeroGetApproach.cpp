/*
 * Builds the popup that shows where a hero kind comes from. init reads the layout and binds the
 * back button. onEnter plays the enter and back timelines, resets the stage list and, when
 * showWhenEntered named a hero, runs updateUiByTblIdx. That call shows the hero card and fills
 * each drop-stage slot from the chosen stages. A touched slot finds its stage by tag and must pass
 * the energy, entry and unlock checks before the popup closes and opens the stage. close removes
 * the popup once the quit timeline has run, or at once when there is none.
 */
#include "Classes/UI/hero/UIHeroGetApproach.h"

#include "Classes/Game/EventHandler.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UI_CopySceneCategoryList.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/Reader/GUIReader.h"

using engine::ui::Widget;

namespace {

const char* const kLayout = "ui/ui_tujian_drop.ExportJson";
const char* const kPassPicture = "ui_all/ui_icon_pass.png";
// Written as the game's own text, not the dictionary's.
const char* const kNoStageTip = "No Battle Scene!";
// Where the hero card sits inside the target_tujian holder.
const engine::CCPoint kCardPosition(60, 60);
// Columns of the hero table holding the name and the text; kStageChapter is a column of the
// copy-scene table.
const int kHeroName = 1;
const int kHeroText = 2;
const int kStageChapter = 1;

PersonalBaseData* base()
{
    return Game::sharedGame()->GetDataCenter()->getPersonalBaseData();
}

}  // namespace

UIHeroGetApproach* UIHeroGetApproach::create()
{
    auto* popup = new UIHeroGetApproach();
    return engine::autoreleasedIf(popup, popup->init());
}

UIHeroGetApproach::UIHeroGetApproach() : m_pHeroRow(nullptr), m_pRoot(nullptr), m_nHeroToShow(-1) {}

UIHeroGetApproach::~UIHeroGetApproach() = default;

bool UIHeroGetApproach::init()
{
    if (!Widget::init()) {
        return false;
    }
    m_pRoot = engine::extension::GUIReader::shareReader()->widgetFromJsonFile(kLayout);
    if (m_pRoot == nullptr) {
        SDK_Log("popup layout %s cannot be read: no popup", kLayout);
        return false;
    }
    engine::ui::Widget* back = nullptr;
    if (!BindWidget(m_pRoot, kLayout, "button_back", back)) {
        return false;
    }
    // The popup takes every touch of the screen beneath it.
    m_pRoot->setTouchEnabled(true);
    addChild(m_pRoot);
    back->addTouchEventListener(this, toucheventselector(UIHeroGetApproach::buttonBackTouched));
    return true;
}

void UIHeroGetApproach::onEnter()
{
    Widget::onEnter();
    PlayTimeline(m_pRoot, "enter");
    PlayTimeline(m_pRoot, "back");
    // The stage list is reset before filling, so a popup entered again starts from an empty list.
    m_aStages = DropStageList();
    // -1, the value set by the constructor, means no hero was named, and the popup stays unfilled.
    if (m_nHeroToShow >= 0) {
        updateUiByTblIdx(m_nHeroToShow);
    }
}

void UIHeroGetApproach::onExit()
{
    Widget::onExit();
}

void UIHeroGetApproach::getCopyScenesByDropItemId(int heroId)
{
    m_aStages = ChooseDropStages(DropsHeroOrItsPart(heroId));
}

void UIHeroGetApproach::updateUiByTblIdx(int heroId)
{
    m_pHeroRow = GetHeroStaticData(heroId);
    const FIELD* row = FindTableRow(TABLE_HERO, heroId);
    WordDictory* words = WordDictory::sharedWordDictory();
    // A label the layout lacks is skipped; it does not stop the fill.
    if (auto* name = FindWidget<engine::ui::Label>(m_pRoot, "target_tujian_name")) {
        name->setText(words->ToUTF8(TableCellText(TABLE_HERO, row, kHeroName)));
    }
    if (auto* text = FindWidget<engine::ui::Label>(m_pRoot, "hero_dource")) {
        text->setText(words->ToUTF8(TableCellText(TABLE_HERO, row, kHeroText)));
    }
    auto* holder = FindWidget<Widget>(m_pRoot, "target_tujian");
    if (UIHeroListCard* card = UIHeroListCard::create()) {
        HeroDynamicData shown;
        shown.m_nHeroId = heroId;
        card->initWithHeroData(shown);
        card->changeBottomShow(PROPERTY_LEVEL);
        card->setPosition(kCardPosition);
        // The card only shows the hero, so long-press is off; a hero absent from the player's
        // manual is drawn dark.
        card->setLongtouchEnabled(false);
        if (base()->getHeroesManualRef().count(heroId) == 0) {
            card->setHeadIconDark(true);
        }
        // Without the holder, the card is made but never added.
        if (holder != nullptr) {
            holder->addChild(card);
        }
    }
    getCopyScenesByDropItemId(heroId);
    bool anyShown = false;
    for (int k = 1; k <= kDropStageSlots; ++k) {
        DropStageSlot slot;
        if (!BindDropStageSlot(m_pRoot, kLayout, k, slot)) {
            continue;
        }
        // Slot k gets tag kFirstStageTag + k - 1, so slot 1 is 20141217 and slot 3 is 20141219.
        // The touch handler subtracts the base to recover the stage index.
        slot.slot->setTag(kFirstStageTag + k - 1);
        slot.slot->setTouchEnabled(true);
        slot.slot->addTouchEventListener(
            this, toucheventselector(UIHeroGetApproach::copySceneButtonTouched));
        const DropStage& stage = m_aStages[static_cast<size_t>(k - 1)];
        const FIELD* stageRow = GetCopySceneItemCfg(stage.stageId);
        // A slot whose stage has no config row is disabled, keeps its listener and does not count
        // as shown.
        if (stageRow == nullptr) {
            slot.slot->setEnabled(false);
            continue;
        }
        SetDropStageTexts(
            slot, DropStageChapterName(TableCellInt(TABLE_COPYSCENEITEM, stageRow, kStageChapter)),
            DropStageName(stageRow));
        if (stage.open && slot.state != nullptr) {
            slot.state->loadTexture(kPassPicture, engine::ui::UI_TEX_TYPE_PLIST);
        }
        anyShown = true;
    }
    // When no slot got a stage, the cometext label is shown instead.
    if (!anyShown) {
        ShowWidget(FindWidget<Widget>(m_pRoot, "cometext"), true);
    }
}

void UIHeroGetApproach::buttonBackTouched(engine::CCObject* /*sender*/,
                                          engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayBack();
    close();
}

void UIHeroGetApproach::copySceneButtonTouched(engine::CCObject* sender,
                                               engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    const int index = static_cast<Widget*>(sender)->getTag() - kFirstStageTag;
    // Tags outside the range of the slots are ignored.
    if (index < 0 || index >= kDropStageSlots) {
        return;
    }
    const int stageId = m_aStages[static_cast<size_t>(index)].stageId;
    const FIELD* stageRow = GetCopySceneItemCfg(stageId);
    if (stageRow == nullptr) {
        Game::sharedGame()->PopupSystemTips(
            WordDictory::sharedWordDictory()->ToUTF8(kNoStageTip).c_str());
        return;
    }
    // Energy is checked for every stage; daily entries and the kind's unlock are checked only for
    // stages that are not normal.
    if (!DropStageEnergyEnough(stageRow)) {
        return;
    }
    const int kind = UI_CopySceneCategoryList::kindOfStage(stageId);
    if (kind != UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL &&
        (!DropStageEntriesLeft(stageRow) || !DropStageKindUnlocked(kind))) {
        return;
    }
    close();
    // Activity stages open with -1 and false; the others open with the touched stage's id and
    // true.
    if (kind == UI_CopySceneCategoryList::COPYSCENE_TYPE_ACTIVITY) {
        OpenDropStage(-1, kind, false);
    } else {
        OpenDropStage(stageId, kind, true);
    }
}

void UIHeroGetApproach::close()
{
    engine::extension::ActionObject* quit = FindTimeline(m_pRoot, "quit");
    // Without a quit timeline the popup goes at once; otherwise it is removed once the timeline's
    // total time has passed.
    if (quit == nullptr) {
        removeFromParent();
        return;
    }
    quit->play();
    scheduleOnce(schedule_selector(UIHeroGetApproach::onTimerCloseAnimationCompleted),
                 quit->getTotalTime());
}

void UIHeroGetApproach::onTimerCloseAnimationCompleted(float /*elapsed*/)
{
    removeFromParent();
}
