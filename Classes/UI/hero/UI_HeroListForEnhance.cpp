/*
 * Shows the hero grid in one of two modes set by s_bChooseTarget. In the first mode the player
 * picks the hero to enhance, which replaces this panel with the enhance screen. In the second the
 * player toggles up to kMaxMaterials materials above a tool bar. Every change to the static
 * selection goes through materialsChanged, which marks the cards again, recomputes the
 * gLevelupHero preview and refreshes the bar. HeroCardGrid makes the cards through makeCard.
 * update keeps calling loadMore until it returns false, and markCard runs on every card that is
 * made or refreshed. Beginner guide steps decide which touches count and where the arrow points.
 */
#include "Classes/UI/hero/UI_HeroListForEnhance.h"

#include <algorithm>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/HeroCardGrid.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/PublicFunc.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/GUI/Slider.h"
#include "extensions/editor/Reader/GUIReader.h"

using engine::ui::Widget;

namespace {

const char* const kLayout = "ui_jueseliebiao.ExportJson";
const char* const kTitle = "ui_all/ui_head_title_int.png";
const char* const kOnDestiny = "IDS_20141208_hero_on_destiny";
const char* const kMaxLevelBox = "ui_tishijm_4.ExportJson";
const char* const kMaxLevelPrompt = "IDS_Qianghua_Dengji_Man";
const char* const kCancelSound = "sound/quxiao.wav";
// Degrees by which init turns the layout's slider.
const float kSliderRotation = 90;
// The bottom bar sits this high over the list, which gives up as much of its grid.
const float kBarHeight = 110;
// Tag that the message box reports for its confirm button; any other tag leaves the screen as it
// is.
const int kConfirmTag = 2;
// Tag given to the one-key button so that buttonEvent can be listened to by tag.
const int kTagOneKey = 1;

// Guide steps of the enhance flow that this list shows or follows.
const int kGuideChooseMaterials = 81;
const int kGuideChooseMaterialsShown = 82;
const int kGuidePickMaterial = 83;
const int kGuidePickMaterialShown = 84;
const int kGuideMaterialPicked = 86;
const int kGuidePickTarget = 103;
const int kGuidePickTargetShown = 104;
const int kGuidePickFixed = 105;
const int kGuidePickFixedShown = 106;
const int kGuideFixedPicked = 107;
// The hero the guide enhances, and the material it feeds.
const int kGuideTargetHero = 194001;
const int kGuideFixedMaterial = 169005;

Game* game()
{
    return Game::sharedGame();
}

PersonalBaseData* base()
{
    return game()->GetDataCenter()->getPersonalBaseData();
}

// Gives 0 for a hero with no static row. In chooseTarget the level test then fails, and the later
// null row check returns without choosing the hero.
int MaxLevelOf(const HeroDynamicData& hero)
{
    const _DBC_T_HERO* row = GetHeroStaticData(hero.m_nHeroId);
    return row != nullptr ? static_cast<int>(row->nMaxLevel) : 0;
}

// Reads the row's nAwakeningGroup, or 0 without a row; the guide's material pick prefers a value
// of 1.
int QualityOf(const HeroDynamicData& hero)
{
    const _DBC_T_HERO* row = GetHeroStaticData(hero.m_nHeroId);
    return row != nullptr ? static_cast<int>(row->nAwakeningGroup) : 0;
}

bool Contains(const std::vector<HeroGuid>& guids, const HeroGuid& guid)
{
    return std::find(guids.begin(), guids.end(), guid) != guids.end();
}

// Leaves through a panel replacement. Every exit here uses it except the back button in target
// mode, which pops instead.
void ReplaceWith(int panel)
{
    game()->TransformEvent(EVENT_REPLACE_PANEL, panel, 0, 0);
}

}  // namespace

// ---- The enhance selection

void UI_HeroListForEnhance::calcCostAndExpGot()
{
    // Without a main hero there is nothing to preview, so s_nExpGot, s_nCostGold and s_newHeroData
    // keep their previous values.
    if (s_vMainHero.empty()) {
        return;
    }
    HeroDynamicData preview;
    // preview starts as the main hero's stored data, and after gLevelupHero it becomes
    // s_newHeroData: the hero as the materials would leave it.
    base()->getHeroDataByGuid(s_vMainHero.front(), preview);
    std::vector<HeroDynamicData> materials;
    // A guid that is no longer owned is left out of the preview, but it stays in s_vSrcHeroes.
    for (const HeroGuid& guid : s_vSrcHeroes) {
        HeroDynamicData material;
        if (base()->getHeroDataByGuid(guid, material)) {
            materials.push_back(material);
        }
    }
    // Reset before the call so that the totals describe only the current choice.
    s_nExpGot = 0;
    s_nCostGold = 0;
    gLevelupHero(preview, materials, s_nExpGot, s_nCostGold, 1.0f);
    s_newHeroData = preview;
}

// Touches only statics, so it works with no screen shown; the cards and bar catch up on the next
// onEnter, which recomputes as well.
void UI_HeroListForEnhance::cleanupSrcHeroes()
{
    s_vSrcHeroes.clear();
    calcCostAndExpGot();
}

// ---- The screen

UI_HeroListForEnhance* UI_HeroListForEnhance::create()
{
    auto* screen = new UI_HeroListForEnhance();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_HeroListForEnhance::UI_HeroListForEnhance()
    : m_pHeroList(nullptr),
      m_pHeroCount(nullptr),
      m_pSlider(nullptr),
      m_pBtnSort(nullptr),
      m_pBtnOne(nullptr),
      m_pSortName(nullptr)
{
}

UI_HeroListForEnhance::~UI_HeroListForEnhance() = default;

bool UI_HeroListForEnhance::init()
{
    // The layout is loaded only after the widget itself initialises; a failure at either step
    // makes create return without a usable screen.
    if (!Widget::init()) {
        return false;
    }
    // Passes no filter, where the evolution list passes heroHasEvoTargetFilter.
    m_SortedHeroes.init(nullptr);
    if (!loadLayout(kLayout)) {
        return false;
    }
    engine::ui::ImageView* title = nullptr;
    engine::ui::Layout* titlePanel = nullptr;
    engine::ui::Layout* heroPanel = nullptr;
    engine::ui::Button* back = nullptr;
    // Every binding is attempted, because &= does not short-circuit. Any failure stops init at the
    // check below, before any bound pointer is used.
    bool bound = BindWidget(m_pRootWidget, kLayout, "pic_word_q", title);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_title", titlePanel);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_hero", heroPanel);
    bound &= BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_show", m_pBtnSort);
    bound &= BindWidget(m_pRootWidget, kLayout, "sort_name", m_pSortName);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_nom", m_pHeroCount);
    bound &= BindWidget(m_pRootWidget, kLayout, "Slider", m_pSlider);
    bound &= BindWidget(m_pRootWidget, kLayout, "hero_list", m_pHeroList);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_one", m_pBtnOne);
    // The material bar is bound only in material mode, so the target mode never loads or needs the
    // bar's layout.
    if (!bound || (!s_bChooseTarget && !bindMaterialBar())) {
        return false;
    }
    title->loadTexture(kTitle, engine::ui::UI_TEX_TYPE_PLIST);
    titlePanel->setTouchEnabled(false);
    heroPanel->setTouchEnabled(false);
    m_pBtnSort->addTouchEventListener(
        this, toucheventselector(UI_HeroListForEnhance::buttonChangeProperty));
    back->addTouchEventListener(this, toucheventselector(UI_HeroListForEnhance::buttonBackTouched));
    // Starts the slider at the grid metrics' top position, matching an unscrolled grid.
    m_pSlider->setPercent(HeroGridMetrics().sliderTop);
    m_pSlider->setRotation(kSliderRotation);
    // Choosing the main hero has nothing to choose at one key: the button would do nothing.
    m_pBtnOne->setVisible(!s_bChooseTarget);
    // Read once per screen; a change to the destiny chains while the list is shown is not seen
    // until it is made again.
    m_DestinyHeroes = base()->getDestinyChainGuids();
    // The grid holds the scroll view, slider and sorted list. The first callback makes a card for
    // a hero. The second brings an existing card up to date with the sort property and the
    // selection.
    m_pGrid.reset(new HeroCardGrid(
        m_pHeroList, m_pSlider, m_SortedHeroes, HeroGridMetrics(),
        [this](const HeroDynamicData& hero) { return makeCard(hero); },
        [this](UIHeroListCard* card) {
            card->changeBottomShow(s_dChangePropertyFlag);
            markCard(card);
        }));
    // Must come after m_pGrid is set, since initList builds through it.
    initList(s_dChangePropertyFlag);
    return true;
}

// The material mode's bar of cost and experience under a grid that gives up its height.
bool UI_HeroListForEnhance::bindMaterialBar()
{
    // The bar comes from its own layout file. bind must succeed before its buttons are looked up
    // in it.
    Widget* bar =
        engine::extension::GUIReader::shareReader()->widgetFromJsonFile(EnhanceToolBar::kLayout);
    if (bar == nullptr || !m_toolBar.bind(bar)) {
        return false;
    }
    engine::ui::Button* cleanup = nullptr;
    engine::ui::Button* confirm = nullptr;
    bool bound = BindWidget(bar, EnhanceToolBar::kLayout, "Button_white", cleanup);
    bound &= BindWidget(bar, EnhanceToolBar::kLayout, "Button_red", confirm);
    if (!bound) {
        return false;
    }
    // The bar sits kBarHeight above the root's bottom, and the grid is shortened and raised by the
    // same amount. For example, a grid 600 high becomes 490 high and starts 110 higher, so the two
    // never overlap.
    bar->setPosition(engine::CCPoint(0, kBarHeight));
    m_pRootWidget->addChild(bar);
    cleanup->addTouchEventListener(this,
                                   toucheventselector(UI_HeroListForEnhance::buttonCleanupTouched));
    confirm->addTouchEventListener(this,
                                   toucheventselector(UI_HeroListForEnhance::buttonConfirmTouched));
    // The one-key button gets a handler only in material mode; in target mode it is also hidden.
    ListenByTag(m_pBtnOne, kTagOneKey, this,
                toucheventselector(UI_HeroListForEnhance::buttonEvent));
    const engine::CCSize size = m_pHeroList->getSize();
    m_pHeroList->setSize(engine::CCSize(size.width, size.height - kBarHeight));
    m_pHeroList->setPosition(m_pHeroList->getPosition() + engine::CCPoint(0, kBarHeight));
    return true;
}

// Sorting happens before build so the new cards follow the new order; relayout then places them.
void UI_HeroListForEnhance::initList(HeroListCardForSelectProperty property)
{
    m_pSortName->loadTexture(HeroSortPicture(property), engine::ui::UI_TEX_TYPE_PLIST);
    m_SortedHeroes.sortHero(property);
    m_pGrid->build();
    m_pGrid->relayout();
}

void UI_HeroListForEnhance::onEnter()
{
    UI_MainCCSLayer::onEnter();
    // Recomputed on every entry because other screens may have changed the statics since the last
    // visit.
    calcCostAndExpGot();
    UpdateToolBarInfo();
    UpdateUI();
    // Starts the card loading that update drives.
    scheduleUpdate();
}

void UI_HeroListForEnhance::onExit()
{
    // Stops card loading while off screen; the next onEnter schedules it again.
    unscheduleUpdate();
    UI_MainCCSLayer::onExit();
}

void UI_HeroListForEnhance::update(float /*dt*/)
{
    // Once loadMore reports nothing left to make, the per-frame update stops until the next
    // onEnter.
    if (!m_pGrid->loadMore()) {
        unscheduleUpdate();
    }
}

UIHeroListCard* UI_HeroListForEnhance::makeCard(const HeroDynamicData& hero)
{
    UIHeroListCard* card = UIHeroListCard::create();
    if (card == nullptr) {
        return nullptr;
    }
    card->initWithHeroData(hero);
    card->initState(hero);
    card->setCardTouchEnabled(true);
    // The grid's cards all report touches to selectEvent, which decides by mode.
    card->addTouchEventListener(
        this, static_cast<UIHeroCardBase::SEL_HeroCardTouch>(&UI_HeroListForEnhance::selectEvent));
    card->changeBottomShow(s_dChangePropertyFlag);
    // Shows team membership. In material mode markCard also disables these cards.
    if (base()->isHeroInTeam(hero.m_Guid)) {
        card->setEquiped();
    }
    markCard(card);
    return card;
}

UIHeroListCard* UI_HeroListForEnhance::getCard(const HeroGuid& guid)
{
    // Cards are tagged by the sorted list, so a hero whose card has not been made yet gives null.
    return dynamic_cast<UIHeroListCard*>(
        m_pHeroList->getChildByTag(m_SortedHeroes.getHeroTag(guid)));
}

void UI_HeroListForEnhance::UpdateUI()
{
    ShowHeroCount(m_pHeroCount, OwnedHeroCount());
    UpdateHeroSelectMark();
}

void UI_HeroListForEnhance::UpdateHeroSelectMark()
{
    // Walks every listed hero but marks only the cards that exist; makeCard marks the rest as they
    // are made.
    for (const SortedHeroList::Entry& entry : m_SortedHeroes.getHeroes()) {
        if (UIHeroListCard* card = getCard(entry.first)) {
            markCard(card);
        }
    }
}

// The main hero carries no number; the materials carry their places in the choice. Cards that
// cannot be taken now are disabled, and with five materials that is every other card.
void UI_HeroListForEnhance::markCard(UIHeroListCard* card)
{
    const HeroGuid& guid = card->getHeroGuid();
    // Starts from a blank card, so a badge or disabled state from an earlier choice cannot linger.
    card->hideBadge();
    card->setDisabled(false);
    const bool isMain = Contains(s_vMainHero, guid);
    if (isMain) {
        // The second argument tells the main hero's badge (0) from a material's badge (1).
        card->showBadge(1, 0);
    }
    const auto material = std::find(s_vSrcHeroes.begin(), s_vSrcHeroes.end(), guid);
    const bool isMaterial = material != s_vSrcHeroes.end();
    if (isMaterial) {
        // A material shows its 1-based place in the choice: the third hero chosen shows 3. A
        // removal renumbers the ones after it.
        card->showBadge(static_cast<int>(material - s_vSrcHeroes.begin()) + 1, 1);
    }
    // Team members cannot be used up, but they may still be chosen as the main hero.
    if (!s_bChooseTarget && base()->isHeroInTeam(guid)) {
        card->setDisabled(true);
    }
    // Once kMaxMaterials are chosen and a main hero is set, only the main hero and the chosen
    // cards stay enabled, and destiny marks are not shown. Below that, destiny heroes are disabled
    // and marked in material mode only.
    if (static_cast<int>(s_vSrcHeroes.size()) >= kMaxMaterials && !s_vMainHero.empty()) {
        if (!isMaterial && !isMain) {
            card->setDisabled(true);
        }
    } else if (!s_bChooseTarget && m_DestinyHeroes.count(guid) > 0) {
        card->setDisabled(true);
        card->setDestinyMarkVisible(true);
    }
}

void UI_HeroListForEnhance::UpdateToolBarInfo()
{
    // The bar is bound only in material mode, so in target mode nothing is shown.
    if (!s_bChooseTarget) {
        m_toolBar.show();
    }
}

void UI_HeroListForEnhance::selectEvent(engine::CCObject* card, int /*unused*/)
{
    PlayClick();
    // Copied so that the handlers below work on a value that does not depend on the card.
    const HeroDynamicData hero = static_cast<UIHeroListCard*>(card)->getHeroData();
    if (s_bChooseTarget) {
        chooseTarget(hero);
    } else {
        toggleMaterial(hero);
    }
}

void UI_HeroListForEnhance::toggleMaterial(const HeroDynamicData& hero)
{
    // The main hero cannot be its own material.
    if (Contains(s_vMainHero, hero.m_Guid)) {
        return;
    }
    // Destiny heroes are refused with a system message before anything changes.
    if (m_DestinyHeroes.count(hero.m_Guid) > 0) {
        game()->PopupSystemMsgBox(
            WordDictory::sharedWordDictory()->GetWordDictoryByKey(kOnDestiny).c_str());
        return;
    }
    const int step = BeginnerGuideLayer::getCurStepId();
    // At this guide step only the fixed material hero may be toggled; every other touch is ignored
    // without any feedback.
    if (step == kGuidePickFixedShown && hero.m_nHeroId != kGuideFixedMaterial) {
        return;
    }
    const auto chosen = std::find(s_vSrcHeroes.begin(), s_vSrcHeroes.end(), hero.m_Guid);
    // Touching a chosen hero removes it. A new hero is added only below the limit. A touch at the
    // limit changes nothing but still refreshes the screen.
    if (chosen != s_vSrcHeroes.end()) {
        s_vSrcHeroes.erase(chosen);
    } else if (static_cast<int>(s_vSrcHeroes.size()) < kMaxMaterials) {
        s_vSrcHeroes.push_back(hero.m_Guid);
    }
    materialsChanged();
    // The guide moves on after any toggle at its step, whether the hero was added or removed.
    if (step == kGuidePickMaterialShown) {
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideMaterialPicked, nullptr);
    } else if (step == kGuidePickFixedShown) {
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideFixedPicked, nullptr);
    }
}

void UI_HeroListForEnhance::materialsChanged()
{
    UpdateHeroSelectMark();
    calcCostAndExpGot();
    UpdateToolBarInfo();
}

// A hero at its maximum level gains nothing from an enhancement, so choosing it is confirmed
// first.
void UI_HeroListForEnhance::chooseTarget(const HeroDynamicData& hero)
{
    // During the guide only the hero that the arrow pointed at counts; onEnterAnimationCompleted
    // set m_GuideTargetGuid.
    if (BeginnerGuideLayer::getCurStepId() == kGuidePickTargetShown &&
        hero.m_Guid != m_GuideTargetGuid) {
        return;
    }
    // A hero already chosen as a material cannot become the main hero.
    if (Contains(s_vSrcHeroes, hero.m_Guid)) {
        return;
    }
    // Saved before the level check so that the confirm callback, which receives only a tag, can
    // take the guid from here.
    s_oldHeroData = hero;
    if (hero.m_nLevel < MaxLevelOf(hero)) {
        // Replaces any earlier main hero. The chosen materials are kept.
        s_vMainHero = {hero.m_Guid};
        ReplaceWith(PANEL_HERO_ENHANCE);
        return;
    }
    const _DBC_T_HERO* row = GetHeroStaticData(hero.m_nHeroId);
    // A hero without a static row gets no box and is not chosen.
    UIMsgBox* box = row != nullptr ? UIMsgBox::create(kMaxLevelBox) : nullptr;
    if (box == nullptr) {
        return;
    }
    // The prompt names the hero, converted to UTF-8 from the table's name field.
    box->setPrompt(
        FormatText(WordDictory::sharedWordDictory()->GetWordDictoryByKey(kMaxLevelPrompt),
                   {WordDictory::sharedWordDictory()->ToUTF8(row->szName)})
            .c_str());
    box->addButtonTouchEventListener(
        this, static_cast<SEL_MsgBoxButton>(
                  &UI_HeroListForEnhance::onMsgBoxConfirmSelectFullLevelHeroButtonTouch));
    box->showOn(m_pRootWidget, 0);
}

void UI_HeroListForEnhance::onMsgBoxConfirmSelectFullLevelHeroButtonTouch(engine::CCObject* /*box*/,
                                                                          int tag)
{
    // Only the confirm button chooses the hero. Any other button closes the box with the earlier
    // choice unchanged.
    if (tag != kConfirmTag) {
        return;
    }
    s_vMainHero = {s_oldHeroData.m_Guid};
    ReplaceWith(PANEL_HERO_ENHANCE);
}

void UI_HeroListForEnhance::buttonChangeProperty(engine::CCObject* /*sender*/,
                                                 engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    // Moves to the next sort property; the static keeps it for later visits.
    s_dChangePropertyFlag = static_cast<HeroListCardForSelectProperty>(
        HeroSortWithAcquisitionAfter(s_dChangePropertyFlag));
    initList(s_dChangePropertyFlag);
    // Marks every card that exists again, after the rebuild.
    UpdateHeroSelectMark();
}

void UI_HeroListForEnhance::buttonBackTouched(engine::CCObject* /*sender*/,
                                              engine::ui::TouchEventType type)
{
    // Answers as the finger comes down, not on release like the other buttons here.
    if (type != engine::ui::TOUCH_EVENT_BEGAN) {
        return;
    }
    PlayBack();
    m_pSlider->setVisible(false);
    // The target mode was pushed, so it pops. The material mode replaces itself with the enhance
    // panel, as confirm does, keeping the chosen materials.
    if (s_bChooseTarget) {
        game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
    } else {
        ReplaceWith(PANEL_HERO_ENHANCE);
    }
}

void UI_HeroListForEnhance::buttonConfirmTouched(engine::CCObject* /*sender*/,
                                                 engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    // Confirm only leaves: the choice is already in the statics that the enhance screen reads.
    ReplaceWith(PANEL_HERO_ENHANCE);
}

void UI_HeroListForEnhance::buttonCleanupTouched(engine::CCObject* /*sender*/,
                                                 engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayUIEffect(kCancelSound);
    // Empties the materials but keeps the main hero.
    s_vSrcHeroes.clear();
    materialsChanged();
}

// The list's own one-key choice takes from the grid in its order, and lets the fixed material
// heroes of a destiny chain through.
void UI_HeroListForEnhance::buttonEvent(engine::CCObject* /*sender*/,
                                        engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    // With no main hero chosen, InvalidHeroGuid is passed as the main guid.
    const HeroGuid main = s_vMainHero.empty() ? InvalidHeroGuid : s_vMainHero.front();
    // Replaces the current choice rather than adding to it, taking candidates in the grid's
    // present sort order.
    s_vSrcHeroes = ChooseOneKeyMaterials(m_SortedHeroes.getHeroes(), main, {false, false});
    materialsChanged();
}

void UI_HeroListForEnhance::pointGuideAt(UIHeroListCard* card)
{
    // The card's position is in its parent's space, while the arrow takes a world position.
    if (card != nullptr) {
        BeginnerGuideLayer::AddGuideArrowForPos(
            card->getParent()->convertToWorldSpace(card->getPosition()));
    }
}

void UI_HeroListForEnhance::onEnterAnimationCompleted()
{
    const auto& heroes = m_SortedHeroes.getHeroes();
    // Each guide step that opens on this list advances to its shown step here and, where a card is
    // picked, points at it.
    switch (BeginnerGuideLayer::getCurStepId()) {
        case kGuideChooseMaterials:
            BeginnerGuideLayer::ShowBeginnerGuide(kGuideChooseMaterialsShown, nullptr);
            return;
        case kGuidePickMaterial: {
            BeginnerGuideLayer::ShowBeginnerGuide(kGuidePickMaterialShown, nullptr);
            // Takes the first listed hero outside the team with QualityOf 1, or failing that the
            // first hero outside the team. Listed A (team), B (2), C (1): B is kept, then C wins.
            const SortedHeroList::Entry* free = nullptr;
            for (const SortedHeroList::Entry& entry : heroes) {
                if (base()->isHeroInTeam(entry.first)) {
                    continue;
                }
                if (QualityOf(entry.second) == 1) {
                    free = &entry;
                    break;
                }
                if (free == nullptr) {
                    free = &entry;
                }
            }
            if (free != nullptr) {
                // getCard is null for a card that has not been made yet, and pointGuideAt then
                // shows no arrow.
                pointGuideAt(getCard(free->first));
            }
            return;
        }
        case kGuidePickTarget: {
            BeginnerGuideLayer::ShowBeginnerGuide(kGuidePickTargetShown, nullptr);
            // Among heroes of the guide's kind below their maximum level, the highest level wins,
            // and a tie keeps the first listed: levels 3, 7, 7 give the first 7.
            const SortedHeroList::Entry* target = nullptr;
            for (const SortedHeroList::Entry& entry : heroes) {
                if (entry.second.m_nHeroId == kGuideTargetHero &&
                    entry.second.m_nLevel < MaxLevelOf(entry.second) &&
                    (target == nullptr || entry.second.m_nLevel > target->second.m_nLevel)) {
                    target = &entry;
                }
            }
            if (target != nullptr) {
                // Kept so that chooseTarget lets only this hero through at the shown step.
                m_GuideTargetGuid = target->first;
                pointGuideAt(getCard(target->first));
            }
            return;
        }
        case kGuidePickFixed: {
            BeginnerGuideLayer::ShowBeginnerGuide(kGuidePickFixedShown, nullptr);
            // The first listed hero of the fixed material's kind, whatever its level or team.
            const auto fixed = std::find_if(heroes.begin(), heroes.end(), [](const auto& entry) {
                return entry.second.m_nHeroId == kGuideFixedMaterial;
            });
            if (fixed != heroes.end()) {
                pointGuideAt(getCard(fixed->first));
            }
            return;
        }
        default:
            return;
    }
}
