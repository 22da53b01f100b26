/*
 * Builds the handbook screen on the browse-screen base, with the screen itself serving as the
 * grid's entry source. count and tagAt read the HeroStencilSorter's stencils, while hasEntryToLoad
 * and makeNextCard take stencils off its load queue one at a time. A stencil with manualState -1
 * becomes a blank card whose tap asks where to obtain the hero. Any other state becomes a level-1
 * list card that shows its handbook number, is greyed at state 0, and opens the hero's details.
 * The sort cycle runs through six properties, and the count reads collected against listed.
 */
#include "Classes/UI/hero/UI_HeroManual.h"

#include <cstdio>

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/hero/UIHeroBlankCard.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "extensions/editor/GUI/LabelAtlas.h"

namespace {

const char* const kTitle = "ui_all/ui_head_title_pic.png";

// Taller rows than the palace's, room below the last, and a cell of its own size for both kinds
// of card.
HeroGridMetrics HandbookMetrics()
{
    // Fields not set here keep HeroGridMetrics' own defaults.
    HeroGridMetrics metrics;
    metrics.rowHeight = 137;
    metrics.extraHeight = 48;
    metrics.topMargin = 0;
    metrics.sliderSpan = 88;
    metrics.cellSize = engine::CCSize(96, 120);
    metrics.relayoutOnScroll = false;
    return metrics;
}

// Builds either kind of card through its own init, so both branches of makeNextCard share one
// path.
template <typename Card>
Card* makeCard()
{
    auto* card = new Card();
    return engine::autoreleasedIf(card, card->init());
}

}  // namespace

UI_HeroManual* UI_HeroManual::create()
{
    auto* screen = new UI_HeroManual();
    return engine::autoreleasedIf(screen, screen->init());
}

bool UI_HeroManual::init()
{
    if (!Widget::init()) {
        return false;
    }
    m_sorter.init();
    if (!initLayout(kTitle, true)) {
        return false;
    }
    // The stencils are sorted before the grid is built over them.
    sortBy(s_dChangePropertyFlag);
    // Passing *this makes the grid ask this screen for its count, its tags and its next cards; the
    // one callback only refreshes a card's bottom value.
    setGrid(new HeroCardGrid(
        m_pHeroGrid, m_pSlider, *this, HandbookMetrics(),
        [](UIHeroListCard* card) { card->changeBottomShow(s_dChangePropertyFlag); }));
    return true;
}

// The handbook number is offered, the order of acquisition is not.
HeroListCardForSelectProperty UI_HeroManual::nextProperty(
    HeroListCardForSelectProperty property) const
{
    // For example, SPEED leads to HANDBOOK, and BATTLE_SCORE falls to default and wraps to LEVEL;
    // any property not listed also restarts at LEVEL.
    switch (property) {
        case PROPERTY_LEVEL:
            return PROPERTY_HP;
        case PROPERTY_HP:
            return PROPERTY_ATTACK;
        case PROPERTY_ATTACK:
            return PROPERTY_SPEED;
        case PROPERTY_SPEED:
            return PROPERTY_HANDBOOK;
        case PROPERTY_HANDBOOK:
            return PROPERTY_BATTLE_SCORE;
        default:
            return PROPERTY_LEVEL;
    }
}

void UI_HeroManual::sortBy(HeroListCardForSelectProperty property)
{
    m_sorter.sortHero(property);
}

void UI_HeroManual::showCount(engine::ui::LabelAtlas* count)
{
    // Collected is the size of the player's handbook record, and listed is the number of stencils;
    // 12 of 80 would show as "12/80".
    const size_t collected =
        Game::sharedGame()->GetDataCenter()->getPersonalBaseData()->getHeroesManualRef().size();
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", static_cast<int>(collected),
                  static_cast<int>(m_sorter.getStencils().size()));
    count->setStringValue(text);
}

int UI_HeroManual::count() const
{
    return static_cast<int>(m_sorter.getStencils().size());
}

int UI_HeroManual::tagAt(int index)
{
    // The index is not checked, so it must lie in 0 to count()-1; the tag is the handbook number,
    // the same one makeNextCard sets.
    return m_sorter.getStencils()[static_cast<size_t>(index)].atlasNo;
}

bool UI_HeroManual::hasEntryToLoad() const
{
    return m_sorter.hasStencilToLoad();
}

engine::ui::Widget* UI_HeroManual::makeNextCard(int& tag)
{
    // front() needs a non-empty queue, so this may only be called while hasEntryToLoad is true.
    std::vector<HeroStencil>& queue = m_sorter.getToLoad();
    // The stencil is copied, because erase would leave a reference to the front dangling.
    const HeroStencil stencil = queue.front();
    queue.erase(queue.begin());
    // The tag is set before either failure return, so a null card still comes back with its
    // handbook number.
    tag = stencil.atlasNo;
    if (stencil.manualState == -1) {
        auto* blank = makeCard<UIHeroBlankCard>();
        if (blank == nullptr || !blank->initWithAtlasNo(stencil.atlasNo)) {
            return nullptr;
        }
        // The hero id is kept on the blank card for inactiveHeroTouched to send.
        blank->m_nHeroId = stencil.heroId;
        // This is the plain widget listener, so inactiveHeroTouched receives every touch phase and
        // filters them itself.
        blank->Widget::addTouchEventListener(
            this, toucheventselector(UI_HeroManual::inactiveHeroTouched));
        return blank;
    }
    auto* card = makeCard<UIHeroListCard>();
    if (card == nullptr) {
        return nullptr;
    }
    // A stencil holds no per-player data, so the card is built from just the id at level 1.
    HeroDynamicData hero;
    hero.m_nHeroId = stencil.heroId;
    hero.m_nLevel = 1;
    card->initWithHeroData(hero);
    card->initState(hero);
    card->addTouchEventListener(
        this, static_cast<UIHeroCardBase::SEL_HeroCardTouch>(&UI_HeroManual::selectEvent));
    card->changeBottomShow(s_dChangePropertyFlag);
    card->showAtlasNo();
    // Only state 0 is greyed; every other state except -1 stays bright.
    if (stencil.manualState == 0) {
        card->setCardBright(false);
    }
    return card;
}

void UI_HeroManual::selectEvent(engine::CCObject* card, int /*unused*/)
{
    PlayClick();
    Game::sharedGame()->TransformEvent(EVENT_SHOW_HERO_INFO_BY_ID,
                                       static_cast<UIHeroListCard*>(card)->getHeroData().m_nHeroId,
                                       0, 0);
}

void UI_HeroManual::inactiveHeroTouched(engine::CCObject* card, engine::ui::TouchEventType type)
{
    // Only the touch's end opens the approach screen, so a drag that begins on the card does
    // nothing.
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    Game::sharedGame()->TransformEvent(EVENT_SHOW_HERO_APPROACH,
                                       static_cast<UIHeroBlankCard*>(card)->m_nHeroId, 0, 0);
}
