/*
 * Shows one hero part, selectHeroPartID, and asks the server to compound it into its hero. init
 * binds the widgets, finds the part and hero rows, places a card and fills the drop-stage slots.
 * The less and more buttons then choose how many part points to spend, within m_nMinPoints and
 * m_nMaxPoints. buttonCompound checks the parts and gold locally, then sends the request and
 * records m_bCompoundOut together with the owned count. The answer arrives through the base-data
 * observer in DataUpdate, which shows the reveal, while HandlerEvent clears the pending flag on a
 * refusal.
 */
#include "Classes/UI/UI_HeroPartCompound.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UI_CopySceneCategoryList.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UI_HeroPartCard.h"
#include "Classes/UI/hero/UI_HeroReveal.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"

using engine::ui::Widget;

namespace {

const char* const kLayout = "ui_suipian_2.ExportJson";
const char* const kPassPicture = "ui_all/ui_icon_pass.png";
const char* const kUnpassPicture = "ui_all/ui_icon_unpass.png";
// Each tip takes one %d, filled with the shortfall.
const char* const kPartsShortTip = "碎片数量缺少%d个!";
const char* const kGoldShortTip = "金币缺少%d个!";
// Part columns.
const int kPartName = 1;
const int kPartText = 3;
const int kPartHero = 4;
const int kPartNeed = 5;
const int kPartPointsCap = 6;
const int kPartGold = 7;
const int kStageChapter = 1;
// The column matched against the part id when getCopyScenesByDropItemId gathers the stages that
// drop it.
const int kEnemyPart = 18;
// What the base announces when the part counts change.
const int kPartsChanged = 7;
// The result of an operation's answer that carried it out.
const int kOperationDone = 1;
// Raises the card by this much above the centre of m_pHeadImg.
const float kCardLift = 5;
// Guide steps of the parts' guide.
const int kGuideEnterFinds = 403;
const int kGuideEnterShows = 404;
const int kGuideCompoundShows = 405;

Game* game()
{
    return Game::sharedGame();
}

PersonalBaseData* base()
{
    return game()->GetDataCenter()->getPersonalBaseData();
}

// Returns a reference to the live info, so every call reads the current gold and points.
const PersonalBaseSimpleInfo& values()
{
    return base()->getPersonalBaseData()->m_SimpleInfo;
}

int partCell(const FIELD* row, int column)
{
    return TableCellInt(TABLE_HEROPART, row, column);
}

}  // namespace

UI_HeroPartCompound* UI_HeroPartCompound::create()
{
    auto* screen = new UI_HeroPartCompound();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_HeroPartCompound::UI_HeroPartCompound()
    : m_pHeadImg(nullptr),
      m_pName(nullptr),
      m_pCont(nullptr),
      m_pCompound(nullptr),
      m_pNeedMoney(nullptr),
      m_pTitleImg(nullptr),
      m_pPartRow(nullptr),
      m_pHeroRow(nullptr),
      m_pPoints(nullptr),
      m_pPointsToUseLabel(nullptr),
      m_pLessButton(nullptr),
      m_pMoreButton(nullptr),
      m_nPointsToUse(0),
      m_nMinPoints(0),
      m_nMaxPoints(0),
      m_bCompoundOut(false),
      m_nPartsAtAsking(0)
{
}

UI_HeroPartCompound::~UI_HeroPartCompound() = default;

bool UI_HeroPartCompound::bindWidgets()
{
    Widget* back = nullptr;
    // Each binding is tried even after one fails; the back listener is attached only when all
    // succeed, and init fails otherwise.
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= BindWidget(m_pRootWidget, kLayout, "pic_word_q", m_pTitleImg);
    bound &= BindWidget(m_pRootWidget, kLayout, "chip", m_pHeadImg);
    bound &= BindWidget(m_pRootWidget, kLayout, "chip_name", m_pName);
    bound &= BindWidget(m_pRootWidget, kLayout, "chip_text", m_pCont);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_material", m_pCompound);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_gold", m_pNeedMoney);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_4", m_pPoints);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_2", m_pPointsToUseLabel);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_zj", m_pLessButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_js", m_pMoreButton);
    if (bound) {
        back->addTouchEventListener(this,
                                    toucheventselector(UI_HeroPartCompound::buttonBackTouched));
    }
    return bound;
}

bool UI_HeroPartCompound::init()
{
    if (!Widget::init() || !loadLayout(kLayout) || !bindWidgets()) {
        return false;
    }
    // A missing row is only logged; init carries on, and buttonCompound refuses to act while the
    // row is null.
    m_pPartRow = FindTableRow(TABLE_HEROPART, selectHeroPartID);
    if (m_pPartRow == nullptr) {
        SDK_Log("hero part %d has no row: nothing to compound", selectHeroPartID);
    }
    m_pHeroRow = FindTableRow(TABLE_HERO, partCell(m_pPartRow, kPartHero));
    // On success the card is autoreleased and kept by m_pHeadImg; on failure it is released here.
    auto* card = new UI_HeroPartCard();
    if (card->init()) {
        card->autorelease();
        card->initDataById(selectHeroPartID, true);
        const engine::CCSize size = card->getSize();
        card->setPosition(engine::CCPoint(0.5f * size.width, 0.5f * size.height + kCardLift));
        // Tag 0 is how showReveal finds the card again to reset its count.
        card->setTag(0);
        m_pHeadImg->addChild(card);
    } else {
        card->release();
    }
    WordDictory* words = WordDictory::sharedWordDictory();
    m_pName->setText(words->ToUTF8(TableCellText(TABLE_HEROPART, m_pPartRow, kPartName)));
    m_pCont->setText(words->ToUTF8(TableCellText(TABLE_HEROPART, m_pPartRow, kPartText)));
    m_pNeedMoney->setStringValue(std::to_string(partCell(m_pPartRow, kPartGold)));
    m_pCompound->addTouchEventListener(this,
                                       toucheventselector(UI_HeroPartCompound::buttonCompound));
    m_pLessButton->addTouchEventListener(this,
                                         toucheventselector(UI_HeroPartCompound::buttonEvent));
    m_pMoreButton->addTouchEventListener(this,
                                         toucheventselector(UI_HeroPartCompound::buttonEvent));
    // The stages must be chosen first, because fillStageSlots reads m_aStages.
    getCopyScenesByDropItemId(selectHeroPartID);
    fillStageSlots();
    UpdateUI();
    return true;
}

void UI_HeroPartCompound::fillStageSlots()
{
    // Slots are numbered from 1, and each slot's tag k maps to m_aStages[k - 1], which
    // copySceneButtonTouched undoes by subtracting 1.
    for (int k = 1; k <= kDropStageSlots; ++k) {
        DropStageSlot slot;
        if (!BindDropStageSlot(m_pRootWidget, kLayout, k, slot)) {
            continue;
        }
        slot.slot->setTouchEnabled(true);
        ListenByTag(slot.slot, k, this,
                    toucheventselector(UI_HeroPartCompound::copySceneButtonTouched));
        const DropStage& stage = m_aStages[static_cast<size_t>(k - 1)];
        const FIELD* row = GetCopySceneItemCfg(stage.stageId);
        // A stage with no config leaves its slot disabled with empty texts.
        if (row == nullptr) {
            slot.slot->setEnabled(false);
            SetDropStageTexts(slot, "", "");
            continue;
        }
        SetDropStageTexts(
            slot, DropStageChapterName(TableCellInt(TABLE_COPYSCENEITEM, row, kStageChapter)),
            DropStageName(row));
        if (slot.state != nullptr) {
            // An open stage shows the pass picture; any other shows the unpass picture.
            slot.state->loadTexture(stage.open ? kPassPicture : kUnpassPicture,
                                    engine::ui::UI_TEX_TYPE_PLIST);
        }
    }
}

void UI_HeroPartCompound::onEnter()
{
    UI_MainCCSLayer::onEnter();
    // The observer and handler start here and stop in onExit in the reverse order.
    BeginObserver(SUBJECT_PERSONAL_BASE_DATA);
    beginHandler();
    // Guide step 403 moves on to 404 on entering this screen.
    if (BeginnerGuideLayer::getCurStepId() == kGuideEnterFinds) {
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideEnterShows, nullptr);
    }
}

void UI_HeroPartCompound::onExit()
{
    endHandler();
    EndObserver(SUBJECT_PERSONAL_BASE_DATA);
    UI_MainCCSLayer::onExit();
}

void UI_HeroPartCompound::getCopyScenesByDropItemId(int itemId)
{
    m_aStages = ChooseDropStages(DropsInColumn(kEnemyPart, itemId));
}

int UI_HeroPartCompound::ownedParts() const
{
    const std::map<int32_t, int32_t>& owned = base()->getPersonalBaseData()->m_mapHeroParts;
    const auto found = owned.find(selectHeroPartID);
    // 0 when the player owns none of this part.
    return found != owned.end() ? found->second : 0;
}

// At least one real part is always needed, and a negative cap or a part that needs none leave
// nothing to spend rather than a range below 0.
void UI_HeroPartCompound::UpdateUI()
{
    const int points = values().m_nHeroPartPoints;
    // For example, with a cap of 10, 4 points owned and a need of 3, the range is min(10, 4, 2) =
    // 2; with a need of 0 it becomes -1 and is raised to 0.
    m_nMaxPoints = std::max(
        0, std::min({partCell(m_pPartRow, kPartPointsCap), points,
                     ClampToInt(static_cast<long long>(partCell(m_pPartRow, kPartNeed)) - 1)}));
    // Every update, including any change to the base data, puts the chosen points back to 0.
    m_nPointsToUse = 0;
    m_pPointsToUseLabel->setText("0");
    m_pPoints->setStringValue(std::to_string(points));
}

void UI_HeroPartCompound::buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    // m_nMinPoints stays at 0 from construction, so a press never takes the count below 0 or above
    // m_nMaxPoints.
    if (sender == m_pLessButton && m_nPointsToUse > m_nMinPoints) {
        --m_nPointsToUse;
    } else if (sender == m_pMoreButton && m_nPointsToUse < m_nMaxPoints) {
        ++m_nPointsToUse;
    }
    m_pPointsToUseLabel->setText(std::to_string(m_nPointsToUse));
}

void UI_HeroPartCompound::buttonCompound(engine::CCObject* /*sender*/,
                                         engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    if (m_pPartRow == nullptr) {
        return;
    }
    // The counts are the server's: a shortfall past int's range reads as its end.
    const int missing = ClampToInt(static_cast<long long>(partCell(m_pPartRow, kPartNeed)) -
                                   ownedParts() - m_nPointsToUse);
    // For example, a need of 5 with 3 owned and 1 point chosen leaves 1 missing, so the tip shows
    // 1; with 2 points chosen, missing is 0 and the check passes.
    if (missing >= 1) {
        game()->PopupSystemTips(FormatText(kPartsShortTip, {missing}).c_str());
        return;
    }
    const int goldMissing =
        ClampToInt(static_cast<long long>(partCell(m_pPartRow, kPartGold)) - values().m_nGold);
    if (goldMissing >= 1) {
        game()->PopupSystemTips(FormatText(kGoldShortTip, {goldMissing}).c_str());
        return;
    }
    game()->beginWaitingSeverResponse();
    // The owned count at asking is what DataUpdate compares against to recognise the answer.
    m_bCompoundOut = true;
    m_nPartsAtAsking = ownedParts();
    game()->GetNetworkManager()->askExchangeHeropart(selectHeroPartID, m_nPointsToUse);
}

void UI_HeroPartCompound::DataUpdate(DATA_SUBJECT_TYPE subject, int code)
{
    if (subject != SUBJECT_PERSONAL_BASE_DATA) {
        return;
    }
    // The compound's answer takes the parts it used; parts gained meanwhile are no answer.
    if (code == kPartsChanged && m_bCompoundOut && ownedParts() < m_nPartsAtAsking) {
        m_bCompoundOut = false;
        game()->endWaitingSeverResponse();
        showReveal();
    }
    // Runs after every base-data change, not only the answer, so the range follows the current
    // points.
    UpdateUI();
}

void UI_HeroPartCompound::showReveal()
{
    // The reveal reads the hero's table index from the first field of the hero row, or -1 when no
    // hero row was found.
    UI_HeroReveal::s_nHeroTblIndex = m_pHeroRow != nullptr ? m_pHeroRow[0].iValue : -1;
    if (UI_HeroReveal* reveal = UI_HeroReveal::create()) {
        m_pRootWidget->addChild(reveal, kRevealZOrder);
    }
    // The bars get -1 while the reveal shows; HandlerEvent sends 0 once it closes.
    game()->TransformEvent(EVENT_SHOW_TOP_BAR, -1, 0, 0);
    game()->TransformEvent(EVENT_SHOW_BOTTOM_BAR, -1, 0, 0);
    // Finds the card placed with tag 0 in init; if it is missing, the reset is skipped.
    if (auto* card = dynamic_cast<UI_HeroPartCard*>(m_pHeadImg->getChildByTag(0))) {
        card->reSetNum();
    }
    PlayUIEffect("sound/hecheng.wav");
    // Guide step 404 moves on to 405 after a compound.
    if (BeginnerGuideLayer::getCurStepId() == kGuideEnterShows) {
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideCompoundShows, nullptr);
    }
}

bool UI_HeroPartCompound::refusesCompound(EventDefine const& event)
{
    // A refusal is an operation answer whose result is not kOperationDone, or a server refusal of
    // any kind.
    return (event.index == EVENT_OPERATION_RESPONSE && event.nParam1 != kOperationDone) ||
           event.index == EVENT_SERVER_REFUSAL;
}

int UI_HeroPartCompound::HandlerEvent(EventDefine const& event)
{
    // Only a refusal answers the compound without its parts: any other reply may end the wait
    // before the compound's own answer arrives.
    if (refusesCompound(event)) {
        m_bCompoundOut = false;
    }
    // Closing the reveal sends 0 to both bars, undoing the -1 sent by showReveal.
    if (event.index == EVENT_HERO_REVEAL_CLOSED) {
        game()->TransformEvent(EVENT_SHOW_TOP_BAR, 0, 0, 0);
        game()->TransformEvent(EVENT_SHOW_BOTTOM_BAR, 0, 0, 0);
    }
    return 0;
}

void UI_HeroPartCompound::buttonBackTouched(engine::CCObject* /*sender*/,
                                            engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayBack();
    game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}

// Energy first; an elite index then needs an entry left today, and an activity stage (its
// leading digit 9) opens the activity list whatever its index made it.
void UI_HeroPartCompound::copySceneButtonTouched(engine::CCObject* sender,
                                                 engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    // The slot tag set in fillStageSlots minus 1; any tag outside the slots is ignored.
    const int record = static_cast<Widget*>(sender)->getTag() - 1;
    if (record < 0 || record >= kDropStageSlots) {
        return;
    }
    const int stageId = m_aStages[static_cast<size_t>(record)].stageId;
    const FIELD* row = GetCopySceneItemCfg(stageId);
    // A stage with no config, or one without enough energy, opens nothing.
    if (row == nullptr || !DropStageEnergyEnough(row)) {
        return;
    }
    int kind = UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL;
    if (UI_CopySceneCategoryList::hasEliteIndex(stageId)) {
        if (!DropStageEntriesLeft(row)) {
            return;
        }
        kind = UI_CopySceneCategoryList::COPYSCENE_TYPE_ELITE;
    }
    if (UI_CopySceneCategoryList::kindOfStage(stageId) ==
        UI_CopySceneCategoryList::COPYSCENE_TYPE_ACTIVITY) {
        kind = UI_CopySceneCategoryList::COPYSCENE_TYPE_ACTIVITY;
    }
    OpenDropStage(stageId, kind, false);
}
