/*
 * Builds the enhance screen from one layout plus a separately loaded tool bar, and keeps it in
 * step with the selection held as statics of UI_HeroListForEnhance: the main hero, the material
 * guids, the before and after records and the gold cost. Entering fills the figure and material
 * slots, recomputes the selection's figures and refreshes the preview. The change, one-key and
 * cleanup controls rewrite that selection and repeat the same refresh. Confirm runs its checks and
 * sends the upgrade request. A successful operation reply plays the enhance timeline and, when it
 * ends, replaces this panel with the result panel.
 */
#include "Classes/UI/hero/UI_HeroEnhance.h"

#include <cstdio>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/hero/UI_HeroListForEnhance.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Classes/utility/Util.h"
#include "Public/PublicFunc.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/Reader/GUIReader.h"

using engine::ui::Widget;
// The statics of UI_HeroListForEnhance hold the selection that this screen and the list screen
// both read and write; the alias only shortens their uses.
typedef UI_HeroListForEnhance Selection;

namespace {

const char* const kLayout = "ui_qhjm_1.ExportJson";
const char* const kBackground = "ui/other/ui_ani_evo_d.jpg";
const char* const kIdleTimeline = "nomal";
const char* const kEnhanceTimeline = "intensify";
const char* const kEnhanceSound = "sound/qianghua.wav";
const char* const kCancelSound = "sound/quxiao.wav";
const char* const kRareMaterialBox = "ui_tishijm_4.ExportJson";
const char* const kRareMaterialPrompt = "IDS_Qianghua_XingJi_4";
const char* const kNoMaterials = "IDS_NO_SRC_FOR_ENHANCE";
const char* const kAtMaxLevel = "IDS_20150312_strength";
// Vertical offset at which the tool bar is placed inside the root widget.
const float kBarHeight = 110;
// Tag under which each material card is added to its slot.
const int kSlotCardTag = 10;
// Message box button tag that sends the request; any other tag sends nothing.
const int kConfirmTag = 2;
// Star rank from which a material counts as rare and needs confirming in a box.
const int kRareStars = 4;
// Tags set on the change and one-key buttons so that buttonEvent can tell the two apart.
const int kTagChange = 1;
const int kTagOneKey = 2;

// Guide steps this screen moves on: the step shown on entering for each step it finds.
const std::pair<int, int> kGuideOnEnter[] = {{82, 83},   {86, 87},   {91, 92},
                                             {104, 105}, {107, 108}, {601, 602}};
// If the guide is at this step when the rare-material box opens, the paired step is shown over the
// box.
const int kGuideConfirmRare = 108;
const int kGuideConfirmRareShown = 109;

Game* game()
{
    return Game::sharedGame();
}

PersonalBaseData* base()
{
    return game()->GetDataCenter()->getPersonalBaseData();
}

// Returns a default-constructed record when no main hero is chosen; otherwise it returns the
// record that getHeroDataByGuid fills for the first guid in the main hero list.
HeroDynamicData MainHero()
{
    HeroDynamicData hero;
    if (!Selection::s_vMainHero.empty()) {
        base()->getHeroDataByGuid(Selection::s_vMainHero.front(), hero);
    }
    return hero;
}

}  // namespace

UI_HeroEnhance* UI_HeroEnhance::create()
{
    auto* screen = new UI_HeroEnhance();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_HeroEnhance::UI_HeroEnhance()
    : m_pHeroImage(nullptr),
      m_pSrcSlots(),
      m_pLayerHero(nullptr),
      m_pLayerNum(nullptr),
      m_pLayerTitle(nullptr),
      m_pOldLevel(nullptr),
      m_pNewLevel(nullptr),
      m_pHp(nullptr),
      m_pAttack(nullptr),
      m_pSpeed(nullptr),
      m_pHpBonus(nullptr),
      m_pAttackBonus(nullptr),
      m_pSpeedBonus(nullptr),
      m_pHpGain(nullptr),
      m_pAttackGain(nullptr),
      m_pSpeedGain(nullptr),
      m_pToolBar(nullptr),
      m_pBattleScore(nullptr),
      m_pBtnChange(nullptr),
      m_pBtnOne(nullptr)
{
}

UI_HeroEnhance::~UI_HeroEnhance() = default;

bool UI_HeroEnhance::init()
{
    // The calls are short-circuited, so a failed layout load skips both binders and the snapshot.
    if (!Widget::init() || !loadLayout(kLayout) || !bindWidgets() || !bindToolBar()) {
        return false;
    }
    // Copies each hero whose id has a hero table row into m_pHeroSnapshot, the pool that one-key
    // choice picks from. A hero with no row raises a system tip naming its id and is left out.
    // Only init writes the snapshot, so heroes gained or lost while the screen lives are not in
    // it.
    for (const auto& [guid, hero] : base()->getHeroesRef()) {
        if (GetHeroStaticData(hero.m_nHeroId) == nullptr) {
            game()->PopupSystemTips(FormatText("No %d in t_Hero.txt", {hero.m_nHeroId}).c_str());
            continue;
        }
        m_pHeroSnapshot.emplace_back(guid, hero);
    }
    return true;
}

// Every binding is attempted even after one fails, because the results are combined with &=.
// Listeners and textures are set only when all of them succeeded, so none of these calls reaches
// an unbound pointer.
bool UI_HeroEnhance::bindWidgets()
{
    engine::ui::ImageView* background = nullptr;
    engine::ui::Button* back = nullptr;
    engine::ui::Layout* head = nullptr;
    bool bound = BindWidget(m_pRootWidget, kLayout, "b_1", background);
    bound &= BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= BindWidget(m_pRootWidget, kLayout, "ui_head", head);
    bound &= BindWidget(m_pRootWidget, kLayout, "hero_b", m_pHeroImage);
    // Slots are named pic_head1 to pic_head5 in the layout, matching indexes 0 to 4 of
    // m_pSrcSlots.
    for (int slot = 0; slot < kSlots; ++slot) {
        char name[16];
        std::snprintf(name, sizeof name, "pic_head%d", slot + 1);
        bound &= BindWidget(m_pRootWidget, kLayout, name, m_pSrcSlots[slot]);
    }
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_hero", m_pLayerHero);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_num", m_pLayerNum);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_title", m_pLayerTitle);
    bound &= BindWidget(m_pRootWidget, kLayout, "hero_lv_num_2", m_pOldLevel);
    bound &= BindWidget(m_pRootWidget, kLayout, "hero_lv_num", m_pNewLevel);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_hp", m_pHp);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_attack", m_pAttack);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_speed", m_pSpeed);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_hp_y", m_pHpBonus);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_attack_y", m_pAttackBonus);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_speed_y", m_pSpeedBonus);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_hp_add", m_pHpGain);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_attack_add", m_pAttackGain);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_speed_add", m_pSpeedGain);
    bound &= BindWidget(m_pRootWidget, kLayout, "fightpiont_num", m_pBattleScore);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_change", m_pBtnChange);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_one", m_pBtnOne);
    if (!bound) {
        return false;
    }
    background->loadTexture(kBackground, engine::ui::UI_TEX_TYPE_LOCAL);
    back->addTouchEventListener(this, toucheventselector(UI_HeroEnhance::buttonBackTouched));
    // Touching the head area opens the list to pick materials; touching the hero figure opens it
    // to pick the main hero again.
    head->setTouchEnabled(true);
    head->addTouchEventListener(this, toucheventselector(UI_HeroEnhance::srcBgTouched));
    m_pHeroImage->setTouchEnabled(true);
    m_pHeroImage->addTouchEventListener(this, toucheventselector(UI_HeroEnhance::mainHeroTouched));
    m_pLayerHero->setVisible(true);
    m_pLayerNum->setVisible(true);
    ListenByTag(m_pBtnChange, kTagChange, this, toucheventselector(UI_HeroEnhance::buttonEvent));
    ListenByTag(m_pBtnOne, kTagOneKey, this, toucheventselector(UI_HeroEnhance::buttonEvent));
    return true;
}

// The tool bar comes from its own layout file. It is bound both to m_toolBar, whose show()
// refreshes it, and to its two buttons. Only after all of that succeeds is it placed kBarHeight up
// and added to the root.
bool UI_HeroEnhance::bindToolBar()
{
    m_pToolBar =
        engine::extension::GUIReader::shareReader()->widgetFromJsonFile(EnhanceToolBar::kLayout);
    engine::ui::Button* cleanup = nullptr;
    engine::ui::Button* confirm = nullptr;
    if (m_pToolBar == nullptr || !m_toolBar.bind(m_pToolBar) ||
        !BindWidget(m_pToolBar, EnhanceToolBar::kLayout, "Button_white", cleanup) ||
        !BindWidget(m_pToolBar, EnhanceToolBar::kLayout, "Button_red", confirm)) {
        return false;
    }
    m_pToolBar->setPosition(engine::CCPoint(0, kBarHeight));
    m_pRootWidget->addChild(m_pToolBar);
    cleanup->addTouchEventListener(this, toucheventselector(UI_HeroEnhance::buttonCleanupTouched));
    confirm->addTouchEventListener(this, toucheventselector(UI_HeroEnhance::buttonConfirmTouched));
    return true;
}

void UI_HeroEnhance::onEnter()
{
    // Order matters: InitUI draws from the current selection, calcCostAndExpGot recomputes the
    // selection's figures before UpdateEnhanceInfo shows them, and beginHandler comes last,
    // starting the event handling that later delivers the server reply.
    UI_MainCCSLayer::onEnter();
    InitUI();
    PlayTimeline(m_pRootWidget, kIdleTimeline);
    Selection::calcCostAndExpGot();
    UpdateEnhanceInfo();
    beginHandler();
}

void UI_HeroEnhance::onExit()
{
    // The handler is ended before the base exit, so replies stop reaching the screen as it leaves.
    endHandler();
    UI_MainCCSLayer::onExit();
}

// Adds one card for each material guid that is found, up to kSlots, into the slot with the same
// index. A guid that is not found leaves its slot empty and does not shift later cards. Slots are
// not cleared here, so any refill calls clearSlots first.
void UI_HeroEnhance::InitUI()
{
    const HeroDynamicData main = MainHero();
    if (const _DBC_T_HERO* row = GetHeroStaticData(main.m_nHeroId)) {
        ShowHeroFigure(m_pHeroImage, row->szAssetName);
    }
    for (size_t i = 0; i < Selection::s_vSrcHeroes.size() && i < kSlots; ++i) {
        HeroDynamicData material;
        if (!base()->getHeroDataByGuid(Selection::s_vSrcHeroes[i], material)) {
            continue;
        }
        UIHeroListCard* card = UIHeroListCard::create();
        if (card == nullptr) {
            continue;
        }
        card->initWithHeroData(material);
        card->changeBottomShow(PROPERTY_LEVEL);
        card->setHideNature(true);
        card->setCardTouchEnabled(false);
        m_pSrcSlots[i]->addChild(card, 0, kSlotCardTag);
    }
}

void UI_HeroEnhance::clearSlots()
{
    for (engine::ui::ImageView* slot : m_pSrcSlots) {
        slot->removeAllChildren();
    }
}

void UI_HeroEnhance::UpdateEnhanceInfo()
{
    // Battle score and current stats come from the before record; the bonus labels show the after
    // record's bonuses. Gains compare table stats at the before and after levels. For example,
    // speed 1.20 before and 1.35 after shows toEnhancedAttribStr(0.15). Without a table row only
    // the score and the tool bar are refreshed.
    const HeroDynamicData& before = Selection::s_oldHeroData;
    const HeroDynamicData& after = Selection::s_newHeroData;
    m_pBattleScore->setStringValue(FormatText("%d", {gGetHeroBattleScore(before)}));
    const _DBC_T_HERO* row = GetHeroStaticData(before.m_nHeroId);
    if (row != nullptr) {
        const HeroLevelStats now = HeroStatsAtLevel(*row, before.m_nLevel);
        const HeroLevelStats then = HeroStatsAtLevel(*row, after.m_nLevel);
        m_pHp->setText(FormatText("%d", {now.hp}));
        m_pAttack->setText(FormatText("%d", {now.attack}));
        m_pSpeed->setText(FormatText("%.2f", {static_cast<double>(now.speed)}));
        m_pHpBonus->setText(toEnhancedAttribStr(after.m_nHpBonus));
        m_pAttackBonus->setText(toEnhancedAttribStr(after.m_nAttackBonus));
        m_pSpeedBonus->setText(toEnhancedAttribStr(after.m_fSpeedBonus));
        m_pHpGain->setText(toEnhancedAttribStr(StatGain(now.hp, then.hp)));
        m_pAttackGain->setText(toEnhancedAttribStr(StatGain(now.attack, then.attack)));
        m_pSpeedGain->setText(toEnhancedAttribStr(then.speed - now.speed));
        const int maxLevel = row->nMaxLevel;
        ShowLevelOrMax(m_pOldLevel, before.m_nLevel, maxLevel);
        // The after level and the mark widget appear only when at least one material is chosen;
        // with none, only the current level shows.
        const bool fed = !Selection::s_vSrcHeroes.empty();
        ShowWidget(engine::ui::UIHelper::seekWidgetByTag(m_pRootWidget, kNewLevelMarkTag), fed);
        m_pNewLevel->setVisible(fed);
        if (fed) {
            ShowLevelOrMax(m_pNewLevel, after.m_nLevel, maxLevel);
        }
    }
    UpdateToolBarInfo();
}

void UI_HeroEnhance::UpdateToolBarInfo()
{
    m_toolBar.show();
}

// ---- Choosing again

void UI_HeroEnhance::chooseTargetAgain()
{
    // Clears the main hero and sets s_bChooseTarget for the list screen opened next; the chosen
    // materials are left as they are.
    Selection::s_bChooseTarget = true;
    Selection::s_vMainHero.clear();
    game()->TransformEvent(EVENT_REPLACE_PANEL, PANEL_HERO_LIST_FOR_ENHANCE, 0, 0);
}

void UI_HeroEnhance::buttonBackTouched(engine::CCObject* /*sender*/,
                                       engine::ui::TouchEventType type)
{
    if (type == engine::ui::TOUCH_EVENT_ENDED) {
        PlayBack();
        chooseTargetAgain();
    }
}

void UI_HeroEnhance::mainHeroTouched(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    // Reacts when the touch begins, while the other controls wait for the touch to end.
    if (type == engine::ui::TOUCH_EVENT_BEGAN) {
        PlayClick();
        chooseTargetAgain();
    }
}

void UI_HeroEnhance::srcBgTouched(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    // Opens the same list with s_bChooseTarget false and leaves the main hero in place.
    Selection::s_bChooseTarget = false;
    game()->TransformEvent(EVENT_REPLACE_PANEL, PANEL_HERO_LIST_FOR_ENHANCE, 0, 0);
}

void UI_HeroEnhance::buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    // Any tag other than kTagChange runs the one-key choice.
    if (static_cast<Widget*>(sender)->getTag() == kTagChange) {
        chooseTargetAgain();
    } else {
        chooseOneKey();
    }
}

void UI_HeroEnhance::chooseOneKey()
{
    // Passes InvalidHeroGuid when no main hero is chosen. ChooseOneKeyMaterials picks from the
    // init-time snapshot and replaces the whole material list. The slots are then redrawn from
    // scratch and the figures recomputed, in the same order as onEnter.
    const HeroGuid main =
        Selection::s_vMainHero.empty() ? InvalidHeroGuid : Selection::s_vMainHero.front();
    Selection::s_vSrcHeroes = ChooseOneKeyMaterials(m_pHeroSnapshot, main, {true, true});
    clearSlots();
    InitUI();
    Selection::calcCostAndExpGot();
    UpdateEnhanceInfo();
}

void UI_HeroEnhance::buttonCleanupTouched(engine::CCObject* /*sender*/,
                                          engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    // The selection clears its materials first; the slots are then emptied and the preview
    // refreshed from the cleared selection.
    PlayUIEffect(kCancelSound);
    Selection::cleanupSrcHeroes();
    clearSlots();
    UpdateEnhanceInfo();
}

// ---- Confirming

const _DBC_T_HERO* UI_HeroEnhance::firstRareMaterial() const
{
    // Walks the materials in selection order and returns the first with star rank of at least
    // kRareStars. For ranks 3, 5, 4 it returns the 5-star row. Guids that are not found and heroes
    // without a table row are passed over.
    for (const HeroGuid& guid : Selection::s_vSrcHeroes) {
        HeroDynamicData material;
        if (!base()->getHeroDataByGuid(guid, material)) {
            continue;
        }
        const _DBC_T_HERO* row = GetHeroStaticData(material.m_nHeroId);
        if (row != nullptr && static_cast<int>(row->nStarRank) >= kRareStars) {
            return row;
        }
    }
    return nullptr;
}

// The checks go from what makes the enhancement impossible to what only asks for care: a rare
// material is confirmed in a box, whose confirmation sends at once.
void UI_HeroEnhance::buttonConfirmTouched(engine::CCObject* /*sender*/,
                                          engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    if (Selection::s_vSrcHeroes.empty()) {
        PopupTipByKey(kNoMaterials);
        return;
    }
    // Gold is checked against s_nCostGold from the last calcCostAndExpGot; when gold is short, the
    // gold event is raised and nothing is sent.
    if (base()->getPersonalBaseData()->m_SimpleInfo.m_nGold < Selection::s_nCostGold) {
        game()->TransformEvent(EVENT_GOLD_NOT_ENOUGH, 0, 0, 0);
        return;
    }
    if (const _DBC_T_HERO* rare = firstRareMaterial()) {
        UIMsgBox* box = UIMsgBox::create(kRareMaterialBox);
        // If the box cannot be created, the touch ends with nothing sent.
        if (box == nullptr) {
            return;
        }
        WordDictory* words = WordDictory::sharedWordDictory();
        // The prompt is the dictionary text formatted with the rare hero's name, converted to
        // UTF-8.
        box->setPrompt(FormatText(words->GetWordDictoryByKey(kRareMaterialPrompt),
                                  {words->ToUTF8(rare->szName)})
                           .c_str());
        box->addButtonTouchEventListener(
            this,
            msgboxbuttonselector(UI_HeroEnhance::onMsgBoxConfirmSelectFullLevelHeroButtonTouch));
        box->showOn(m_pRootWidget, 9999);
        if (BeginnerGuideLayer::getCurStepId() == kGuideConfirmRare) {
            BeginnerGuideLayer::ShowBeginnerGuide(kGuideConfirmRareShown, nullptr);
        }
        return;
    }
    // Reached only when no material is rare. A main hero already at its table max level gets a tip
    // instead of a request, and a main hero without a table row skips this check.
    const HeroDynamicData main = MainHero();
    const _DBC_T_HERO* row = GetHeroStaticData(main.m_nHeroId);
    if (row != nullptr && main.m_nLevel >= static_cast<int>(row->nMaxLevel)) {
        PopupTipByKey(kAtMaxLevel);
        return;
    }
    SendEnhanceRequestToServer();
}

void UI_HeroEnhance::onMsgBoxConfirmSelectFullLevelHeroButtonTouch(engine::CCObject* /*box*/,
                                                                   int tag)
{
    if (tag == kConfirmTag) {
        SendEnhanceRequestToServer();
    }
}

void UI_HeroEnhance::SendEnhanceRequestToServer()
{
    // Static, so it reads only the selection. It needs a main hero, and it sends the first main
    // guid with every material guid. The waiting indicator starts here and HandlerEvent ends it
    // when the operation reply arrives. A running second enhance guide is marked done as soon as
    // the request goes out, before any reply.
    if (Selection::s_vMainHero.empty()) {
        return;
    }
    game()->beginWaitingSeverResponse();
    game()->GetNetworkManager()->HeroUpgradeRequest(Selection::s_vMainHero.front(),
                                                    Selection::s_vSrcHeroes);
    BeginnerData* guide = game()->GetDataCenter()->getBeginnerData();
    if (guide->isEnhance2Guiding()) {
        guide->setEnhance2Guided();
    }
}

// ---- The reply and the enhancement

int UI_HeroEnhance::HandlerEvent(const EventDefine& event)
{
    // Returns 1 for every event, but acts only on operation replies. nParam1 of 1 starts the
    // enhancement; any other value only ends the waiting indicator and leaves the screen as it
    // was.
    if (event.index != EVENT_OPERATION_RESPONSE) {
        return 1;
    }
    if (event.nParam1 == 1) {
        beginEnhance();
        PlayUIEffect(kEnhanceSound);
    }
    game()->endWaitingSeverResponse();
    return 1;
}

void UI_HeroEnhance::beginEnhance()
{
    // Hides the tool bar and sends -1 to the bottom and top bar events. It swaps the idle timeline
    // for the enhance one, disables the change and one-key buttons and the figure's touch, and
    // hides the layers.
    m_pToolBar->setVisible(false);
    game()->TransformEvent(EVENT_SHOW_BOTTOM_BAR, -1, 0, 0);
    game()->TransformEvent(EVENT_SHOW_TOP_BAR, -1, 0, 0);
    if (engine::extension::ActionObject* idle = FindTimeline(m_pRootWidget, kIdleTimeline)) {
        idle->stop();
    }
    engine::extension::ActionObject* enhance = PlayTimeline(m_pRootWidget, kEnhanceTimeline);
    m_pBtnChange->setEnabled(false);
    m_pBtnOne->setEnabled(false);
    m_pHeroImage->setTouchEnabled(false);
    m_pLayerHero->setVisible(false);
    m_pLayerHero->setEnabled(false);
    m_pLayerNum->setVisible(false);
    m_pLayerTitle->setVisible(false);
    // The panel switch waits for the enhance timeline's total time, or is scheduled with no delay
    // when that timeline is not found.
    scheduleOnce(schedule_selector(UI_HeroEnhance::onTimerSendEnhanceRequest),
                 enhance != nullptr ? enhance->getTotalTime() : 0);
    BeginnerGuideLayer::RemoveBeginnerGuide();
}

void UI_HeroEnhance::onTimerSendEnhanceRequest(float /*dt*/)
{
    // Runs when the enhance timeline's time has passed and replaces this panel with the result
    // panel.
    game()->TransformEvent(EVENT_REPLACE_PANEL, PANEL_HERO_ENHANCE_RESULT, 0, 0);
}

void UI_HeroEnhance::onEnterAnimationCompleted()
{
    // Looks up the current guide step in kGuideOnEnter and shows its paired step; for example, at
    // step 86 it shows 87. Steps not listed show nothing.
    const int step = BeginnerGuideLayer::getCurStepId();
    for (const auto& [found, shown] : kGuideOnEnter) {
        if (step == found) {
            BeginnerGuideLayer::ShowBeginnerGuide(shown, nullptr);
            return;
        }
    }
}
