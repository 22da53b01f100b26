/*
 * Shows one item and either how to make it from a material or which stages drop it. m_vChain holds
 * the path of items walked: onEnter appends s_nTargetItem, tapping the material card appends the
 * material, and tapping a breadcrumb trims the chain back to it. UpdateUI draws the chain's last
 * item. An item whose gold cell reads -1 gets the drop panel, with stages from ChooseDropStages;
 * any other gets the item panel with the material, counts and cost. The synthesise button checks
 * material and gold locally, sends one request and waits in m_synthesis until HandlerEvent
 * receives the operation reply, which redraws on success.
 */
#include "Classes/UI/UI_ItemSynthesize.h"

#include <cstdio>
#include <string>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UITreasureCard.h"
#include "Classes/UI/UI_CopySceneCategoryList.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/reward/RewardCards.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/Reader/GUIReader.h"

using engine::ui::Widget;

namespace {

const char* const kLayout = "ui_jhjm_vs_1.ExportJson";
const char* const kItemPanelLayout = "ui/ui_jhjm_item.ExportJson";
const char* const kDropPanelLayout = "ui/ui_jhjm_drop.ExportJson";
const char* const kDropTitle = "ui_all/ui_head_title_itemgive.png";
const char* const kSynthesisTitle = "ui_all/ui_head_title_itemc.png";
const char* const kPassPicture = "ui_all/ui_icon_pass.png";
const char* const kUnpassPicture = "ui_all/ui_icon_unpass.png";
// Item columns.
const int kItemText = 4;
// A gold cost of -1, the fallback UpdateUI passes, marks an item that can only be dropped.
const int kItemGold = 8;
const int kItemMaterial = 9;
const int kItemMaterialCount = 10;
// The enemy rows' dropped item, the stage's chapter, and an activity's name.
const int kEnemyItem = 16;
const int kStageChapter = 1;
const int kActivityName = 10;
// Guide steps of the item-synthesis guide.
const int kGuideEnterFinds = 142;
const int kGuideEnterShows = 143;
const int kGuideDoneFinds = 144;
const int kGuideDoneShows = 145;

Game* game()
{
    return Game::sharedGame();
}

PersonalBaseData* base()
{
    return game()->GetDataCenter()->getPersonalBaseData();
}

// Callers pass -1 as the fallback and treat a -1 result as having no such cell.
int itemCell(const FIELD* row, int column, int fallback = 0)
{
    return TableCellInt(TABLE_TREASURE, row, column, fallback);
}

// An item the player does not hold counts as 0.
int ownedItems(int item)
{
    const std::map<int32_t, int32_t>& items = base()->getTreasuresRef();
    const auto found = items.find(item);
    return found != items.end() ? found->second : 0;
}

// A card in the middle of its holder, which keeps only it.
UITreasureCard* putCard(Widget* holder, int item)
{
    // The holder is emptied before the card is made, so a failed card leaves it empty.
    holder->removeAllChildren();
    UITreasureCard* card = UITreasureCardHelper::createCard(item);
    if (card == nullptr) {
        return nullptr;
    }
    PutRewardCard(holder, card);
    return card;
}

void setLabel(Widget* panel, const char* name, const std::string& text)
{
    if (auto* label = FindWidget<engine::ui::Label>(panel, name)) {
        label->setText(text);
    }
}

// The chapter's name, or for a chapter without one its activity's.
std::string chapterText(int chapterId)
{
    std::string name = DropStageChapterName(chapterId);
    if (name.empty()) {
        name = WordDictory::sharedWordDictory()->ToUTF8(
            TableCellText(TABLE_ACTIVITY, FindTableRow(TABLE_ACTIVITY, chapterId), kActivityName));
    }
    return name;
}

}  // namespace

UI_ItemSynthesize* UI_ItemSynthesize::create()
{
    auto* screen = new UI_ItemSynthesize();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_ItemSynthesize::UI_ItemSynthesize()
    : m_pTitleImg(nullptr),
      m_arrItemBgInList(),
      m_arrArrow(),
      m_pItemPanel(nullptr),
      m_pDropPanel(nullptr)
{
}

UI_ItemSynthesize::~UI_ItemSynthesize() = default;

bool UI_ItemSynthesize::init()
{
    // init fails if the layout, any named widget or either panel is missing.
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    Widget* back = nullptr;
    // &= keeps binding after a failure, so every bind is still attempted.
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= BindWidget(m_pRootWidget, kLayout, "pic_word_q", m_pTitleImg);
    bound &= assignCCSMemberVariable();
    if (!bound || !bindPanels()) {
        return false;
    }
    back->addTouchEventListener(this, toucheventselector(UI_ItemSynthesize::buttonBackTouched));
    return true;
}

bool UI_ItemSynthesize::assignCCSMemberVariable()
{
    bool bound = true;
    char name[24];
    for (int k = 0; k < kBreadcrumbs; ++k) {
        std::snprintf(name, sizeof name, "item_list_%d", k + 1);
        // The tag k lets onPressedTargetItemInList read a breadcrumb's index from a card's parent.
        if (BindWidget(m_pRootWidget, kLayout, name, m_arrItemBgInList[k])) {
            m_arrItemBgInList[k]->setTag(k);
        } else {
            bound = false;
        }
    }
    // An arrow sits between each pair of breadcrumbs, so there is one fewer arrow.
    for (int k = 0; k < kBreadcrumbs - 1; ++k) {
        std::snprintf(name, sizeof name, "arrow_%d", k + 1);
        bound &= BindWidget(m_pRootWidget, kLayout, name, m_arrArrow[k]);
    }
    return bound;
}

// The item panel and the drop panel over the screen's own layout; only one shows at a time.
bool UI_ItemSynthesize::bindPanels()
{
    engine::extension::GUIReader* reader = engine::extension::GUIReader::shareReader();
    m_pItemPanel = reader->widgetFromJsonFile(kItemPanelLayout);
    m_pDropPanel = reader->widgetFromJsonFile(kDropPanelLayout);
    if (m_pItemPanel == nullptr || m_pDropPanel == nullptr) {
        SDK_Log("item synthesis: its panel layouts cannot be read");
        return false;
    }
    Widget* synthesise = nullptr;
    bool bound = BindWidget(m_pItemPanel, kItemPanelLayout, "Button_material", synthesise);
    // The stage slots are bound here only to check that they exist; showDropOnly binds them again
    // on each draw.
    for (int k = 1; k <= kDropStageSlots; ++k) {
        DropStageSlot slot;
        bound &= BindDropStageSlot(m_pDropPanel, kDropPanelLayout, k, slot);
    }
    if (!bound) {
        return false;
    }
    synthesise->addTouchEventListener(
        this, toucheventselector(UI_ItemSynthesize::buttonSynthesizeTouched));
    m_pRootWidget->addChild(m_pItemPanel);
    m_pRootWidget->addChild(m_pDropPanel);
    // The item panel shows first; UpdateUI then hides whichever panel the item does not use.
    m_pDropPanel->setVisible(false);
    return true;
}

void UI_ItemSynthesize::onEnter()
{
    UI_MainCCSLayer::onEnter();
    beginHandler();
    // Each entry appends the requested item, and it becomes the item drawn.
    m_vChain.push_back(s_nTargetItem);
    UpdateUI();
    if (BeginnerGuideLayer::getCurStepId() == kGuideEnterFinds) {
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideEnterShows, nullptr);
    }
}

void UI_ItemSynthesize::onExit()
{
    endHandler();
    UI_MainCCSLayer::onExit();
}

void UI_ItemSynthesize::UpdateUI()
{
    // The guide check runs before the empty-chain return, so it happens even with nothing to draw.
    if (BeginnerGuideLayer::getCurStepId() == kGuideDoneFinds) {
        game()->GetDataCenter()->getBeginnerData()->SetItemCompoundGuided();
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideDoneShows, nullptr);
    }
    if (m_vChain.empty()) {
        return;
    }
    const int current = m_vChain.back();
    showBreadcrumbs();
    const FIELD* row = FindTableRow(TABLE_TREASURE, current);
    if (itemCell(row, kItemGold, -1) == -1) {
        showDropOnly(current);
    } else {
        showSynthesis(current, row);
    }
}

void UI_ItemSynthesize::showBreadcrumbs()
{
    // Every breadcrumb is cleared and its arrow hidden, then refilled only for k below the chain's
    // size. A chain of 2 shows cards 0 and 1 with arrow 0; only the first kBreadcrumbs entries
    // ever appear.
    for (int k = 0; k < kBreadcrumbs; ++k) {
        m_arrItemBgInList[k]->removeAllChildren();
        if (k >= 1) {
            m_arrArrow[k - 1]->setVisible(false);
        }
        if (static_cast<int>(m_vChain.size()) <= k) {
            continue;
        }
        if (UITreasureCard* card =
                putCard(m_arrItemBgInList[k], m_vChain[static_cast<size_t>(k)])) {
            card->setCountVisible(false);
            card->setCardTouchEnabled(true);
            card->addCardTouchEventListener(
                this, toucheventselector(UI_ItemSynthesize::onPressedTargetItemInList));
        }
        if (k >= 1) {
            m_arrArrow[k - 1]->setVisible(true);
        }
    }
}

void UI_ItemSynthesize::showDropOnly(int item)
{
    m_pTitleImg->loadTexture(kDropTitle, engine::ui::UI_TEX_TYPE_PLIST);
    m_pItemPanel->setEnabled(false);
    m_pItemPanel->setVisible(false);
    // m_aStages is refreshed before the slots below read it.
    getCopyScenesByDropItemId(item);
    for (int k = 1; k <= kDropStageSlots; ++k) {
        DropStageSlot slot;
        BindDropStageSlot(m_pDropPanel, kDropPanelLayout, k, slot);
        slot.slot->setTouchEnabled(true);
        // Tags run from kFirstStageTag up, so copySceneButtonTouched recovers a record index from
        // 0 to kDropStageSlots-1.
        ListenByTag(slot.slot, kFirstStageTag + k - 1, this,
                    toucheventselector(UI_ItemSynthesize::copySceneButtonTouched));
        const DropStage& stage = m_aStages[static_cast<size_t>(k - 1)];
        const FIELD* stageRow = GetCopySceneItemCfg(stage.stageId);
        // A stage with no config row gets blank texts, and its pass picture is left as it was.
        if (stageRow == nullptr) {
            SetDropStageTexts(slot, "", "");
            continue;
        }
        SetDropStageTexts(slot,
                          chapterText(TableCellInt(TABLE_COPYSCENEITEM, stageRow, kStageChapter)),
                          DropStageName(stageRow));
        if (slot.state != nullptr) {
            slot.state->loadTexture(stage.open ? kPassPicture : kUnpassPicture,
                                    engine::ui::UI_TEX_TYPE_PLIST);
        }
    }
    showCurrent(m_pDropPanel, "item_text", item);
}

void UI_ItemSynthesize::showSynthesis(int item, const FIELD* row)
{
    m_pTitleImg->loadTexture(kSynthesisTitle, engine::ui::UI_TEX_TYPE_PLIST);
    m_pDropPanel->setEnabled(false);
    m_pDropPanel->setVisible(false);
    // A -1 material means the item panel's material holder is left as it was.
    const int material = itemCell(row, kItemMaterial, -1);
    auto* holder = FindWidget<Widget>(m_pItemPanel, "material_item_1");
    if (material != -1 && holder != nullptr) {
        if (UITreasureCard* card = putCard(holder, material)) {
            // The card shows the count needed from the row against the count the player owns.
            card->setNeedAndHaveCount(itemCell(row, kItemMaterialCount), ownedItems(material));
            card->setCardTouchEnabled(true);
            card->addCardTouchEventListener(
                this, toucheventselector(UI_ItemSynthesize::onPressedSrcItem));
            setLabel(m_pItemPanel, "material_name_1", card->getCardName());
        }
    }
    setLabel(m_pItemPanel, "cost_num", std::to_string(itemCell(row, kItemGold)));
    showCurrent(m_pItemPanel, "item_text_1", item);
}

void UI_ItemSynthesize::showCurrent(Widget* panel, const char* description, int item)
{
    // Only the given panel is shown here; the caller has already hidden the other.
    panel->setEnabled(true);
    panel->setVisible(true);
    if (auto* holder = FindWidget<Widget>(panel, "target_item")) {
        if (UITreasureCard* card = putCard(holder, item)) {
            card->setCount(ownedItems(item));
            setLabel(panel, "target_item_name", card->getCardName());
        }
    }
    setLabel(panel, description,
             WordDictory::sharedWordDictory()->ToUTF8(
                 TableCellText(TABLE_TREASURE, FindTableRow(TABLE_TREASURE, item), kItemText)));
}

void UI_ItemSynthesize::getCopyScenesByDropItemId(int itemId)
{
    m_aStages = ChooseDropStages(DropsInColumn(kEnemyItem, itemId));
}

void UI_ItemSynthesize::buttonBackTouched(engine::CCObject* /*sender*/,
                                          engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayBack();
    game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}

void UI_ItemSynthesize::onPressedSrcItem(engine::CCObject* card, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    m_vChain.push_back(static_cast<UITreasureCard*>(card)->getTreasureId());
    UpdateUI();
}

void UI_ItemSynthesize::onPressedTargetItemInList(engine::CCObject* card,
                                                  engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    // The card's parent is the breadcrumb tagged k, so the chain is cut to k + 1 items. Tapping
    // breadcrumb 0 of [A, B, C] leaves [A]; tapping the last one only redraws.
    const size_t kept = static_cast<size_t>(static_cast<Widget*>(card)->getParent()->getTag()) + 1;
    if (m_vChain.size() > kept) {
        m_vChain.resize(kept);
    }
    UpdateUI();
}

// A second tap before the reply would spend the materials twice, so nothing more goes out
// while one synthesis is unanswered.
void UI_ItemSynthesize::buttonSynthesizeTouched(engine::CCObject* /*sender*/,
                                                engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED || m_vChain.empty()) {
        return;
    }
    PlayClick();
    // The click sound plays even when a reply is still awaited.
    if (m_synthesis.waiting()) {
        return;
    }
    const int current = m_vChain.back();
    const FIELD* row = FindTableRow(TABLE_TREASURE, current);
    // Material is checked before gold, so a player short of both sees only the material tip.
    if (ownedItems(itemCell(row, kItemMaterial, -1)) < itemCell(row, kItemMaterialCount)) {
        PopupTipByKey("IDS_Stuff_Not_Enough");
        return;
    }
    if (base()->getPersonalBaseData()->m_SimpleInfo.m_nGold < itemCell(row, kItemGold)) {
        game()->TransformEvent(EVENT_GOLD_NOT_ENOUGH, 0, 0, 0);
        return;
    }
    // The wait is marked before the request goes out.
    m_synthesis.begin(1);
    game()->GetNetworkManager()->askSynthesizeItem(current);
}

int UI_ItemSynthesize::HandlerEvent(EventDefine const& event)
{
    if (event.index != EVENT_OPERATION_RESPONSE) {
        return 0;
    }
    // Any operation response ends the wait. nParam1 of 1 is success, and the redraw then shows the
    // new counts.
    m_synthesis.replied();
    if (event.nParam1 == 1) {
        UpdateUI();
        PlayUIEffect("sound/hecheng.wav");
    } else {
        game()->PopupSystemTips("failed");
    }
    return 0;
}

void UI_ItemSynthesize::copySceneButtonTouched(engine::CCObject* sender,
                                               engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    // The tag set in showDropOnly gives the stage's record. Any other tag is ignored.
    const int record = static_cast<Widget*>(sender)->getTag() - kFirstStageTag;
    if (record < 0 || record >= kDropStageSlots) {
        return;
    }
    const int stageId = m_aStages[static_cast<size_t>(record)].stageId;
    const FIELD* row = GetCopySceneItemCfg(stageId);
    // A missing config row, too little energy or a stage not yet opened leaves the tap with no
    // effect.
    if (row == nullptr || !DropStageEnergyEnough(row) ||
        !game()->GetDataCenter()->getPlayerData()->isCopySceneOpened(stageId)) {
        return;
    }
    const int kind = UI_CopySceneCategoryList::kindOfStage(stageId);
    // Normal stages open without the entry and kind checks below.
    if (kind == UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL) {
        OpenDropStage(stageId, kind, true);
        return;
    }
    if (!DropStageEntriesLeft(row) || !DropStageKindUnlocked(kind)) {
        return;
    }
    if (kind == UI_CopySceneCategoryList::COPYSCENE_TYPE_ACTIVITY) {
        // An activity opens s_nFindEnteredCopysceneId, not the tapped stage's id, and passes false
        // where the other kinds pass true.
        OpenDropStage(UI_CopySceneCategoryList::s_nFindEnteredCopysceneId, kind, false);
    } else {
        OpenDropStage(stageId, kind, true);
    }
}
