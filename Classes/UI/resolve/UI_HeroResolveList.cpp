/*
 * Lists the owned heroes for the decomposition choice and keeps that choice in the static
 * s_vSrcHeroes, so it outlives the screen. init prunes the choice to heroes still owned, builds
 * the sorted list with isListed as its filter, fits the grid above the tool bar, and hands card
 * making and marking to HeroCardGrid through makeCard and markCard. Every change of choice (a tap,
 * the one-touch button, clear) edits the vector and then redraws every card's marks and the chosen
 * count. Confirm sends nothing; it only pops the panel. Destiny-chain heroes are copied once, in
 * init.
 */
#include "Classes/UI/resolve/UI_HeroResolveList.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/HeroCardGrid.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Public/PublicFunc.h"
#include "base/Utility.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/Reader/GUIReader.h"

namespace {

const char* const kTitle = "ui_all/ui_title_w_2.png";
const char* const kToolBarLayout = "ui/ui_god_5_ys.ExportJson";
const char* const kOnDestiny = "IDS_20141208_hero_on_destiny";
const float kToolBarHeight = 110;
// The heroes that are never listed: whole ranges of special heroes.
const int kUnlistedFirst = 168003;
// Both bounds are inclusive in isListed: 168003 and 169006 themselves are hidden, while 168002 and
// 169007 are listed.
const int kUnlistedLast = 169006;
// Listed heroes the one-touch choice leaves alone, and the best quality it takes.
const int kNeverOneTouch[] = {168003, 168004, 168005, 169003, 169004, 169005,
                              170003, 170004, 171003, 171004, 172003, 172004};
// The test is quality <= 3, so qualities 1 to 3 qualify. A hero without a table row gets INT32_MAX
// and never does.
const int kOneTouchTopQuality = 3;

Game* game()
{
    return Game::sharedGame();
}

PersonalBaseData* base()
{
    return game()->GetDataCenter()->getPersonalBaseData();
}

// The quality of a hero (the column that also groups its awakening rows); a hero without a row
// counts as the best, so no choice takes it.
int QualityOf(const HeroDynamicData& hero)
{
    // With no static row, the hero takes INT32_MAX, so it sorts after every other hero and fails
    // the one-touch quality test.
    const _DBC_T_HERO* row = GetHeroStaticData(hero.m_nHeroId);
    return row != nullptr ? static_cast<int>(row->nAwakeningGroup) : INT32_MAX;
}

// Every card at once, its rows from the top of the grid.
HeroGridMetrics PickerMetrics()
{
    HeroGridMetrics metrics;
    metrics.allAtOnce = true;
    metrics.topMargin = 0;
    return metrics;
}

std::string CountText(int count, int of)
{
    char text[32];
    // Formats as "count/of", for example 4 and 6 give "4/6". Two formatted ints and the slash fit
    // well inside 32 bytes.
    std::snprintf(text, sizeof text, "%d/%d", count, of);
    return text;
}

}  // namespace

UI_HeroResolveList* UI_HeroResolveList::create()
{
    auto* screen = new UI_HeroResolveList();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_HeroResolveList::UI_HeroResolveList() : m_pChosenCount(nullptr) {}

UI_HeroResolveList::~UI_HeroResolveList() = default;

bool UI_HeroResolveList::isListed(const HeroDynamicData& hero)
{
    // Keeps a hero whose id is below 168003 or above 169006.
    return hero.m_nHeroId < kUnlistedFirst || hero.m_nHeroId > kUnlistedLast;
}

void UI_HeroResolveList::dropHeroesNoLongerOwned()
{
    const std::map<HeroGuid, HeroDynamicData>& owned = base()->getHeroesRef();
    // remove_if followed by erase keeps the relative order of the heroes that remain, so badge
    // numbers close up. For example, with A, B, C chosen and B gone, A and C then show 1 and 2.
    s_vSrcHeroes.erase(
        std::remove_if(s_vSrcHeroes.begin(), s_vSrcHeroes.end(),
                       [&owned](const HeroGuid& guid) { return owned.count(guid) == 0; }),
        s_vSrcHeroes.end());
}

bool UI_HeroResolveList::init()
{
    if (!Widget::init()) {
        return false;
    }
    // Pruning runs before the list is built and before any card is marked, so no badge or count
    // refers to a hero the player no longer has.
    dropHeroesNoLongerOwned();
    m_sortedHeroes.init(&UI_HeroResolveList::isListed);
    if (!initLayout(kTitle, false) || !bindToolBar()) {
        return false;
    }
    const engine::CCSize gridSize = m_pHeroGrid->getSize();
    // The grid loses 110 of height and rises by 110, so its upper edge stays where it was and its
    // foot clears room for the tool bar.
    m_pHeroGrid->setSize(engine::CCSize(gridSize.width, gridSize.height - kToolBarHeight));
    m_pHeroGrid->setPosition(m_pHeroGrid->getPosition() + engine::CCPoint(0, kToolBarHeight));
    // Sorting uses the static property, so the order picked on an earlier visit is restored.
    sortBy(s_dChangePropertyFlag);
    // The set is a copy taken now; a destiny chain that changes while the screen is open is not
    // seen until the screen is made again.
    m_destinyHeroes = base()->getDestinyChainGuids();
    // The grid calls makeCard to create each card and markCard to set its badge and enabled state.
    // PickerMetrics asks for every card at once, starting at the top.
    setGrid(new HeroCardGrid(
        m_pHeroGrid, m_pSlider, m_sortedHeroes, PickerMetrics(),
        [this](const HeroDynamicData& hero) { return makeCard(hero); },
        [this](UIHeroListCard* card) { markCard(card); }));
    return true;
}

// The bar of clear, confirm and the number chosen stands over the foot of the grid; the list's
// layout serves other lists too, which leave the one-touch button hidden and may show a button of
// their own that means nothing here.
bool UI_HeroResolveList::bindToolBar()
{
    engine::ui::Button* oneTouch = nullptr;
    // A failed bind is only recorded in bound. init fails on it after the tool bar is read, so
    // oneTouch is used below only once it is known to be bound.
    bool bound = BindWidget(m_pRootWidget, "ui_jueseliebiao.ExportJson", "Button_one_", oneTouch);
    Widget* toolBar =
        engine::extension::GUIReader::shareReader()->widgetFromJsonFile(kToolBarLayout);
    if (toolBar == nullptr) {
        SDK_Log("decomposition tool bar layout %s cannot be read", kToolBarLayout);
        return false;
    }
    engine::ui::Button* cleanup = nullptr;
    engine::ui::Button* confirm = nullptr;
    bound &= BindWidget(toolBar, kToolBarLayout, "Button_white", cleanup);
    bound &= BindWidget(toolBar, kToolBarLayout, "Button_red", confirm);
    bound &= BindWidget(toolBar, kToolBarLayout, "word_exp", m_pChosenCount);
    if (!bound) {
        return false;
    }
    toolBar->setPosition(engine::CCPoint(0, kToolBarHeight));
    m_pRootWidget->addChild(toolBar);
    cleanup->addTouchEventListener(this,
                                   toucheventselector(UI_HeroResolveList::buttonCleanupTouched));
    confirm->addTouchEventListener(this,
                                   toucheventselector(UI_HeroResolveList::buttonConfirmTouched));
    // The list layout's own one-touch button is shown and wired to buttonEvent. The layout's
    // "Button_one", which belongs to other lists, is hidden.
    oneTouch->setVisible(true);
    ShowWidget(FindWidget<engine::ui::Button>(m_pRootWidget, "Button_one"), false);
    oneTouch->addTouchEventListener(this, toucheventselector(UI_HeroResolveList::buttonEvent));
    return true;
}

void UI_HeroResolveList::onEnter()
{
    HeroBrowseScreen::onEnter();
    // The count and marks are redrawn on every entry, because s_vSrcHeroes is static and may have
    // changed while the screen was away.
    UpdateToolBarInfo();
    UpdateUI();
    beginHandler();
}

void UI_HeroResolveList::onExit()
{
    HeroBrowseScreen::onExit();
    endHandler();
}

int UI_HeroResolveList::HandlerEvent(EventDefine const& event)
{
    // Only an operation response stops the game's waiting indicator; every event returns 1.
    if (event.index == EVENT_OPERATION_RESPONSE) {
        game()->endWaitingSeverResponse();
    }
    return 1;
}

HeroListCardForSelectProperty UI_HeroResolveList::nextProperty(
    HeroListCardForSelectProperty property) const
{
    // The next sort property is whatever HeroSortWithAcquisitionAfter gives for the current one,
    // cast back to the enum.
    return static_cast<HeroListCardForSelectProperty>(HeroSortWithAcquisitionAfter(property));
}

void UI_HeroResolveList::sortBy(HeroListCardForSelectProperty property)
{
    m_sortedHeroes.sortHero(property);
}

void UI_HeroResolveList::showCount(engine::ui::LabelAtlas* count)
{
    // The count comes from OwnedHeroCount rather than from the length of the filtered list.
    ShowHeroCount(count, OwnedHeroCount());
}

void UI_HeroResolveList::UpdateUI()
{
    showCount(m_pHeroCount);
    UpdateHeroSelectMark();
}

UIHeroListCard* UI_HeroResolveList::makeCard(const HeroDynamicData& hero)
{
    UIHeroListCard* card = UIHeroListCard::create();
    if (card == nullptr) {
        return nullptr;
    }
    // Every card is touch-enabled here. markCard later decides which cards show as disabled, and
    // selectEvent checks the destiny rule again on each tap.
    card->initWithHeroData(hero);
    card->initState(hero);
    card->setCardTouchEnabled(true);
    card->addTouchEventListener(
        this, static_cast<UIHeroCardBase::SEL_HeroCardTouch>(&UI_HeroResolveList::selectEvent));
    return card;
}

UIHeroListCard* UI_HeroResolveList::getCard(const HeroGuid& guid)
{
    // The guid is looked for in the sorted list first, so a hero that is not listed yields null
    // without a tag being asked for. dynamic_cast also yields null if the tagged child is not a
    // card.
    for (const SortedHeroList::Entry& entry : m_sortedHeroes.getHeroes()) {
        if (entry.first == guid) {
            return dynamic_cast<UIHeroListCard*>(
                m_pHeroGrid->getChildByTag(m_sortedHeroes.getHeroTag(guid)));
        }
    }
    return nullptr;
}

// A team member cannot be chosen; a destiny-chain hero neither while there is room, and once six
// are chosen no other card can be.
void UI_HeroResolveList::markCard(UIHeroListCard* card)
{
    const HeroGuid& guid = card->getHeroGuid();
    // Each card is reset first (bottom text, no badge, enabled), so marks from an earlier choice
    // do not linger; the rules below only add to that state.
    card->changeBottomShow(s_dChangePropertyFlag);
    card->hideBadge();
    card->setDisabled(false);
    const auto chosen = std::find(s_vSrcHeroes.begin(), s_vSrcHeroes.end(), guid);
    if (chosen != s_vSrcHeroes.end()) {
        // The badge shows the 1-based place in the order chosen; for example, the third guid in
        // s_vSrcHeroes shows 3.
        card->showBadge(static_cast<int>(chosen - s_vSrcHeroes.begin()) + 1, 1);
    }
    // Team members are disabled and marked as equipped whatever the count, even if they are
    // already in the choice.
    if (base()->isHeroInTeam(guid)) {
        card->setDisabled(true);
        card->setEquiped();
    }
    const int count = static_cast<int>(s_vSrcHeroes.size());
    // Below six chosen, destiny-chain heroes are disabled and marked. At six this block is
    // skipped, and the next rule disables every unchosen card, destiny heroes included, though
    // without the destiny mark.
    if (count < kMaxChosen && m_destinyHeroes.count(guid) > 0) {
        card->setDisabled(true);
        card->setDestinyMarkVisible(true);
    }
    // At six, only the chosen cards stay enabled, so they can still be tapped off; a seventh card
    // shows as greyed.
    if (count == kMaxChosen && chosen == s_vSrcHeroes.end()) {
        card->setDisabled(true);
    }
}

void UI_HeroResolveList::UpdateHeroSelectMark()
{
    for (const SortedHeroList::Entry& entry : m_sortedHeroes.getHeroes()) {
        // Cards missing from the grid are skipped.
        if (UIHeroListCard* card = getCard(entry.first)) {
            markCard(card);
        }
    }
}

void UI_HeroResolveList::UpdateToolBarInfo()
{
    m_pChosenCount->setText(CountText(static_cast<int>(s_vSrcHeroes.size()), kMaxChosen).c_str());
}

void UI_HeroResolveList::selectEvent(engine::CCObject* card, int /*unused*/)
{
    // A sender that is not a UIHeroListCard is ignored.
    auto* tapped = dynamic_cast<UIHeroListCard*>(card);
    if (tapped == nullptr) {
        return;
    }
    const HeroGuid guid = tapped->getHeroGuid();
    // The destiny rule is enforced again on tap: a message box explains it and the choice is left
    // unchanged.
    if (m_destinyHeroes.count(guid) > 0) {
        game()->PopupSystemMsgBox(
            WordDictory::sharedWordDictory()->GetWordDictoryByKey(kOnDestiny).c_str());
        return;
    }
    const auto chosen = std::find(s_vSrcHeroes.begin(), s_vSrcHeroes.end(), guid);
    // A tap toggles. A chosen hero is removed and the later ones move up one place; an unchosen
    // hero is appended only while fewer than six are chosen, so a seventh pick changes nothing.
    if (chosen != s_vSrcHeroes.end()) {
        s_vSrcHeroes.erase(chosen);
    } else if (static_cast<int>(s_vSrcHeroes.size()) < kMaxChosen) {
        s_vSrcHeroes.push_back(guid);
    }
    // Marks and the count are redrawn after every tap, even one that changed nothing.
    UpdateHeroSelectMark();
    UpdateToolBarInfo();
}

bool UI_HeroResolveList::isOneTouchCandidate(const HeroDynamicData& hero) const
{
    // A candidate is outside the team, not in a destiny chain, not in kNeverOneTouch, and of
    // quality 3 or lower.
    return !base()->isHeroInTeam(hero.m_Guid) && m_destinyHeroes.count(hero.m_Guid) == 0 &&
           std::find(std::begin(kNeverOneTouch), std::end(kNeverOneTouch), hero.m_nHeroId) ==
               std::end(kNeverOneTouch) &&
           QualityOf(hero) <= kOneTouchTopQuality;
}

// The weakest free heroes in place of whatever was chosen; among equals, the list's order.
void UI_HeroResolveList::buttonEvent(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    // Candidates are gathered in the list's current sort order.
    std::vector<HeroDynamicData> candidates;
    for (const SortedHeroList::Entry& entry : m_sortedHeroes.getHeroes()) {
        if (isOneTouchCandidate(entry.second)) {
            candidates.push_back(entry.second);
        }
    }
    // stable_sort keeps the list order among equal qualities. For example, list qualities 2, 1, 2,
    // 1 give the two 1s and then the two 2s, each pair in list order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const HeroDynamicData& left, const HeroDynamicData& right) {
                         return QualityOf(left) < QualityOf(right);
                     });
    // The old choice is replaced, not added to. The first six candidates are taken, or all of them
    // if fewer; with no candidates the choice ends up empty.
    s_vSrcHeroes.clear();
    for (size_t i = 0; i < candidates.size() && i < static_cast<size_t>(kMaxChosen); ++i) {
        s_vSrcHeroes.push_back(candidates[i].m_Guid);
    }
    UpdateHeroSelectMark();
    UpdateToolBarInfo();
}

void UI_HeroResolveList::buttonCleanupTouched(engine::CCObject* /*sender*/,
                                              engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayUIEffect("sound/quxiao.wav");
    // Clearing empties the shared vector itself, so the emptied choice is also what the next visit
    // sees.
    s_vSrcHeroes.clear();
    UpdateHeroSelectMark();
    UpdateToolBarInfo();
}

// The choice is stored as it is made; confirming only closes the picker.
void UI_HeroResolveList::buttonConfirmTouched(engine::CCObject* /*sender*/,
                                              engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    // Nothing is sent from here; the panel is popped and s_vSrcHeroes stays as chosen.
    game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}
