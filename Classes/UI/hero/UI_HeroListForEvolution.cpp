/*
 * Lists only heroes that have an evolution target and sends the touched one to the evolution
 * screen. The overrides here give HeroBrowseScreen its sort property, sort cycle and count. init
 * filters m_sortedHeroes before handing it to a HeroCardGrid, whose callbacks make cards and
 * refresh each card's red point. The pick reaches the evolution screen through
 * UI_HeroEvolution::s_nEvolvedHeroGuid. A guide step limits which hero may be picked.
 */
#include "Classes/UI/hero/UI_HeroListForEvolution.h"

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/hero/HeroCardGrid.h"
#include "Classes/UI/hero/HeroEvolutionParts.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/hero/UI_HeroEvolution.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/utility/TextFormat.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/ScrollView.h"

namespace {

const char* const kTitle = "ui_all/ui_head_title_evo.png";
// Where the red point sits on a card.
const engine::CCPoint kRedPointOffset(60, 60);
// The evolution guide: the list's step, the step it shows, and the one hero it lets through.
const int kGuideOpenList = 603;
const int kGuidePickHero = 604;
const int kGuideHero = 194001;

PersonalBaseData* base()
{
    return Game::sharedGame()->GetDataCenter()->getPersonalBaseData();
}

}  // namespace

// A value of -1 in every target column keeps the hero out of the list.
bool heroHasEvoTargetFilter(const HeroDynamicData& hero)
{
    const FIELD* row = HeroRowCells(hero.m_nHeroId);
    for (int index = 0; index < kEvolutionTargets; ++index) {
        if (EvolutionTargetOf(row, index) != -1) {
            return true;
        }
    }
    return false;
}

UI_HeroListForEvolution* UI_HeroListForEvolution::create()
{
    auto* screen = new UI_HeroListForEvolution();
    return engine::autoreleasedIf(screen, screen->init());
}

bool UI_HeroListForEvolution::init()
{
    if (!Widget::init()) {
        return false;
    }
    // The filter is set before sorting, so sortBy and the grid only ever see heroes that can
    // evolve.
    m_sortedHeroes.init(heroHasEvoTargetFilter);
    if (!initLayout(kTitle, false)) {
        return false;
    }
    sortBy(s_dChangePropertyFlag);
    setGrid(new HeroCardGrid(
        m_pHeroGrid, m_pSlider, m_sortedHeroes, HeroGridMetrics(),
        [this](const HeroDynamicData& hero) { return makeCard(hero); },
        [](UIHeroListCard* card) {
            card->changeBottomShow(s_dChangePropertyFlag);
            // Static, so this lambda needs no this; refreshing a card recomputes its red point.
            markReady(card);
        }));
    return true;
}

HeroListCardForSelectProperty UI_HeroListForEvolution::nextProperty(
    HeroListCardForSelectProperty property) const
{
    // Uses the same sort cycle as the enhance and sell lists.
    return static_cast<HeroListCardForSelectProperty>(HeroSortWithAcquisitionAfter(property));
}

void UI_HeroListForEvolution::sortBy(HeroListCardForSelectProperty property)
{
    m_sortedHeroes.sortHero(property);
}

// Only the heroes that can evolve are counted, against every slot the player has.
void UI_HeroListForEvolution::showCount(engine::ui::LabelAtlas* count)
{
    ShowHeroCount(count, getListedCount());
}

UIHeroListCard* UI_HeroListForEvolution::makeCard(const HeroDynamicData& hero)
{
    UIHeroListCard* card = UIHeroListCard::create();
    if (card == nullptr) {
        return nullptr;
    }
    card->initWithHeroData(hero);
    card->initState(hero);
    card->setCardTouchEnabled(true);
    card->addTouchEventListener(this, static_cast<UIHeroCardBase::SEL_HeroCardTouch>(
                                          &UI_HeroListForEvolution::selectEvent));
    card->changeBottomShow(s_dChangePropertyFlag);
    if (base()->isHeroInTeam(hero.m_Guid)) {
        card->setEquiped();
    }
    markReady(card);
    return card;
}

void UI_HeroListForEvolution::markReady(UIHeroListCard* card)
{
    // The red point follows the data's current answer, recomputed each time a card is made or
    // refreshed.
    UIUtil::setRedPointVisible(
        card, base()->heroIsFullLvAndHasEvoTargetWithEnoughResouceNow(card->getHeroData()) != 0,
        kRedPointOffset);
}

UIHeroListCard* UI_HeroListForEvolution::getCard(const HeroGuid& guid)
{
    return dynamic_cast<UIHeroListCard*>(
        m_pHeroGrid->getChildByTag(m_sortedHeroes.getHeroTag(guid)));
}

// The guide lets only its own hero through, but remembers whichever was touched.
void UI_HeroListForEvolution::selectEvent(engine::CCObject* card, int /*unused*/)
{
    PlayClick();
    const HeroDynamicData& hero = static_cast<UIHeroListCard*>(card)->getHeroData();
    UI_HeroEvolution::s_nEvolvedHeroGuid = hero.m_Guid;
    if (BeginnerGuideLayer::getCurStepId() == kGuidePickHero && hero.m_nHeroId != kGuideHero) {
        return;
    }
    // Reached only when no guide step is picking, or with the guide's own kind of hero.
    Game::sharedGame()->TransformEvent(EVENT_REPLACE_PANEL, PANEL_HERO_EVOLUTION, 0, 0);
}

void UI_HeroListForEvolution::onEnterAnimationCompleted()
{
    if (BeginnerGuideLayer::getCurStepId() != kGuideOpenList) {
        return;
    }
    BeginnerGuideLayer::ShowBeginnerGuide(kGuidePickHero, nullptr);
    // Points only at the first listed hero of the guide's kind; the return ends the search even
    // when that card has not been made yet.
    for (const SortedHeroList::Entry& entry : m_sortedHeroes.getHeroes()) {
        if (entry.second.m_nHeroId != kGuideHero) {
            continue;
        }
        if (UIHeroListCard* card = getCard(entry.first)) {
            // An arrow on a card out of view would show the player nothing to touch.
            getGrid()->bringIntoView(card);
            BeginnerGuideLayer::AddGuideArrowForPos(
                card->getParent()->convertToWorldSpace(card->getPosition()));
        }
        return;
    }
}

void UI_HeroListForEvolution::onQuitAnimationStart()
{
    // Takes the guide off the screen as the list starts to leave.
    BeginnerGuideLayer::RemoveBeginnerGuide();
}
