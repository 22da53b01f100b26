/*
 * Lays out a list's hero cards in a scrolling grid and holds the sort captions and counts that
 * those lists share. A grid takes its entries either from its own SortedHeroEntries over a
 * SortedHeroList or from a HeroGridEntries that the caller keeps. build sizes the view and makes a
 * first batch, and loadMore makes a few more cards each frame. relayout places every card made so
 * far by its place in the display order, finding it again by the tag the entries gave it, and
 * hides the cards out of view. Scrolling moves the indicator through FollowScroll.
 */
#include "Classes/UI/hero/HeroCardGrid.h"

#include <cmath>
#include <iterator>

#include "Classes/Game/Game.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/data/SortedHeroList.h"
#include "Classes/utility/TextFormat.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/Slider.h"

namespace {

// How far above the lower edge of the view a card brought into view stands.
const float kInViewMargin = 90;

struct SortName {
    const char* picture;
    const char* caption;
};

// By property: level, HP, attack, speed, acquisition, handbook number, battle score. The two
// orders of acquisition share a picture. The level's order is the heroes' element, which its
// picture says (the hero parts sort by element with it too).
const SortName kSortNames[] = {
    {"ui_all/ui_order_quality.png", "Element"}, {"ui_all/ui_order_life.png", "HP"},
    {"ui_all/ui_order_ack.png", "Attack"},      {"ui_all/ui_order_speed.png", "Speed"},
    {"ui_all/ui_order_time.png", "Newest"},     {"ui_all/ui_order_time.png", "Newest"},
    {"ui_all/ui_order_zl.png", "Power"},
};

// An out-of-range sort falls back to index 0, so with seven entries a sort of 7 or -1 gets the
// level's picture and caption.
const SortName& SortNameOf(int sort)
{
    const int count = static_cast<int>(sizeof kSortNames / sizeof kSortNames[0]);
    return kSortNames[sort >= 0 && sort < count ? sort : 0];
}

// The owned heroes of a hero list, each card made by the screen.
class SortedHeroEntries : public HeroGridEntries {
public:
    SortedHeroEntries(SortedHeroList& heroes, HeroCardGrid::MakeCard make)
        : m_heroes(heroes), m_make(std::move(make))
    {
    }

    int count() const override { return static_cast<int>(m_heroes.getHeroes().size()); }
    // The tag is looked up by the guid at that place, so relayout finds a hero's card wherever the
    // sort puts that hero.
    int tagAt(int index) override { return m_heroes.getHeroTag(m_heroes.getHeroes()[index].first); }
    bool hasEntryToLoad() const override { return m_heroes.hasHeroToLoad(); }
    engine::ui::Widget* makeNextCard(int& tag) override
    {
        // The hero is popped before its card is made, so it leaves the queue even when make
        // returns null.
        const HeroDynamicData hero = m_heroes.popHeroToLoad();
        tag = m_heroes.getHeroTag(hero.m_Guid);
        return m_make(hero);
    }

private:
    SortedHeroList& m_heroes;
    HeroCardGrid::MakeCard m_make;
};

}  // namespace

const char* HeroSortPicture(int sort)
{
    return SortNameOf(sort).picture;
}

const char* HeroSortCaption(int sort)
{
    return SortNameOf(sort).caption;
}

int HeroSortWithAcquisitionAfter(int sort)
{
    switch (sort) {
        case PROPERTY_LEVEL:
        case PROPERTY_HP:
        case PROPERTY_ATTACK:
        case PROPERTY_SPEED:
            // Relies on the enum value after each of these being the next property on the button;
            // speed goes on to acquisition.
            return sort + 1;
        case PROPERTY_ACQUISITION:
            return PROPERTY_BATTLE_SCORE;
        default:
            return PROPERTY_LEVEL;
    }
}

int HeroSortAfter(int sort)
{
    switch (sort) {
        case PROPERTY_LEVEL:
        case PROPERTY_HP:
        case PROPERTY_ATTACK:
            return sort + 1;
        case PROPERTY_SPEED:
        case PROPERTY_ACQUISITION:
        case PROPERTY_HANDBOOK:
            // Speed skips to battle score, and acquisition and handbook lead there too. Battle
            // score and any unknown value go back to level.
            return PROPERTY_BATTLE_SCORE;
        default:
            return PROPERTY_LEVEL;
    }
}

void ShowHeroCount(engine::ui::LabelAtlas* count, int heroes)
{
    const int places = Game::sharedGame()->GetDataCenter()->getPlayerData()->getHeroCellNum();
    count->setStringValue(FormatText("%d/%d", {heroes, places}));
    // White while places remain and red at or over the limit: 39/40 is white, 40/40 is red.
    count->setColor(heroes < places ? engine::ccWHITE : engine::ccRED);
}

int OwnedHeroCount()
{
    return static_cast<int>(
        Game::sharedGame()->GetDataCenter()->getPersonalBaseData()->getHeroesRef().size());
}

// Delegates with a SortedHeroEntries made on the heap. The reference member binds to it, and the
// body hands it to m_pOwnEntries, so the grid deletes it. Entries passed to the other constructor
// stay the caller's.
HeroCardGrid::HeroCardGrid(engine::ui::ScrollView* view, engine::ui::Slider* slider,
                           SortedHeroList& heroes, const HeroGridMetrics& metrics, MakeCard make,
                           RefreshCard refresh)
    : HeroCardGrid(view, slider, *new SortedHeroEntries(heroes, std::move(make)), metrics,
                   std::move(refresh))
{
    m_pOwnEntries.reset(&m_entries);
}

HeroCardGrid::HeroCardGrid(engine::ui::ScrollView* view, engine::ui::Slider* slider,
                           HeroGridEntries& entries, const HeroGridMetrics& metrics,
                           RefreshCard refresh)
    : m_pView(view),
      m_pSlider(slider),
      m_entries(entries),
      m_metrics(metrics),
      m_refresh(std::move(refresh)),
      m_nLoaded(0),
      m_nInnerHeight(0)
{
}

HeroCardGrid::~HeroCardGrid() = default;

void HeroCardGrid::build()
{
    // The view may still call the grid it had before this one, which a screen rebuilding its
    // list has already deleted; the size change below would reach it.
    m_pView->addEventListenerScrollView(nullptr, nullptr);
    // The cleanup removes every card, so m_nLoaded starts again at 0.
    m_pView->removeAllChildrenWithCleanup(true);
    m_nLoaded = 0;
    const int entries = m_entries.count();
    // With the defaults, 23 entries in five columns give ceil(4.6) = 5 rows and an inner height of
    // 5 × 113 + 0 = 565.
    const float rows = std::ceil(entries / static_cast<float>(m_metrics.columns));
    m_pView->setInnerContainerSize(engine::CCSize(
        m_pView->getSize().width, rows * m_metrics.rowHeight + m_metrics.extraHeight));
    // The height is read back from the container, and relayout, FollowScroll and bringIntoView all
    // measure from it.
    m_nInnerHeight = static_cast<int>(m_pView->getInnerContainer()->getSize().height);
    loadCards(m_metrics.allAtOnce ? entries : m_metrics.firstBatch);
    // Only a grid taller than its view shows the indicator, listens to scrolling and bounces; a
    // shorter grid has its listener cleared.
    const bool scrolls = m_pView->getSize().height < m_nInnerHeight;
    m_pSlider->setVisible(scrolls);
    m_pSlider->setPercent(m_metrics.sliderTop);
    if (scrolls) {
        m_pView->addEventListenerScrollView(
            this, static_cast<engine::ui::SEL_ScrollViewEvent>(&HeroCardGrid::scrollEvent));
    } else {
        m_pView->addEventListenerScrollView(nullptr, nullptr);
    }
    m_pView->setBounceEnabled(scrolls);
}

// An entry that got no card is not waited for.
bool HeroCardGrid::isComplete() const
{
    return !m_entries.hasEntryToLoad();
}

bool HeroCardGrid::loadMore()
{
    // Returns false without making anything once the queue is empty, so calls after the end do
    // nothing.
    if (isComplete()) {
        return false;
    }
    loadCards(m_metrics.perFrame);
    relayout();
    return !isComplete();
}

void HeroCardGrid::loadCards(int count)
{
    // made counts attempts, so an entry whose card comes back null still uses a place in this
    // batch and is never tried again. m_nLoaded counts only the cards that were added.
    for (int made = 0; made < count && m_entries.hasEntryToLoad(); ++made) {
        int tag = 0;
        engine::ui::Widget* card = m_entries.makeNextCard(tag);
        if (card == nullptr) {
            continue;
        }
        card->setScale(m_metrics.cardScale);
        m_pView->addChild(card, 0, tag);
        ++m_nLoaded;
    }
}

void HeroCardGrid::relayout()
{
    const int entries = m_entries.count();
    for (int i = 0; i < entries; ++i) {
        auto* card = dynamic_cast<engine::ui::Widget*>(m_pView->getChildByTag(m_entries.tagAt(i)));
        if (card == nullptr) {
            continue;
        }
        // A fixed cell is used only when both of its sides are positive; otherwise each card's own
        // size is used, times the scale.
        const bool fixed = m_metrics.cellSize.width > 0 && m_metrics.cellSize.height > 0;
        const float w =
            fixed ? m_metrics.cellSize.width : card->getCustomSize().width * m_metrics.cardScale;
        const float h =
            fixed ? m_metrics.cellSize.height : card->getCustomSize().height * m_metrics.cardScale;
        // The cell comes from the entry's place, not from how many cards exist, so an entry not
        // yet made leaves its cell empty. With the defaults and a card of 100 × 120, w is 80 and h
        // is 96. Entry 7 then has column 2 and row 1, so left is 2 × 102 = 204 and top is inner −
        // 113 − 10.
        const int column = i % m_metrics.columns;
        const int row = i / m_metrics.columns;
        const float left = column * (w + m_metrics.columnGap);
        const float top = m_nInnerHeight - row * (h + m_metrics.rowGap) - m_metrics.topMargin;
        // A centred card stands at (left + 0.7w, top − h/2); in the example that is (260, top −
        // 48).
        card->setPosition(m_metrics.cornerAnchored
                              ? engine::CCPoint(left, top - h)
                              : engine::CCPoint(left + w * 0.7f, top - h * 0.5f));
        if (auto* listCard = dynamic_cast<UIHeroListCard*>(card)) {
            // Each hero list card that has been made is refreshed at every layout, and so after
            // each scroll when relayoutOnScroll holds.
            m_refresh(listCard);
        }
    }
    UIScrollViewHerocardChildrenCulling(m_pView);
}

bool FollowScroll(engine::ui::ScrollView* view, engine::ui::Slider* slider, int innerHeight,
                  const HeroGridMetrics& metrics)
{
    const int viewHeight = static_cast<int>(view->getSize().height);
    const int y = static_cast<int>(view->getInnerContainer()->getPosition().y);
    if (y > 0) {
        return false;
    }
    // The inner container's y runs from −range at the top to 0 at the bottom; above 0 or below
    // −range the view is bouncing.
    const int range = innerHeight - viewHeight;
    if (range <= 0 || range < -y) {
        return false;
    }
    // This is integer arithmetic. With inner 565, view 400 and y −82, range is 165, and 83 × 87 /
    // 165 = 43, plus the top of 6, gives 49. At y = −range it gives 6, and at 0 it gives 93.
    slider->setPercent((range + y) * metrics.sliderSpan / range + metrics.sliderTop);
    return true;
}

void HeroCardGrid::scrollEvent(engine::CCObject* /*sender*/, engine::ui::ScrollviewEventType type)
{
    // Only a scroll that moved the indicator lays out or culls, so a bounce past either end does
    // neither.
    if (type != engine::ui::SCROLLVIEW_EVENT_SCROLLING ||
        !FollowScroll(m_pView, m_pSlider, m_nInnerHeight, m_metrics)) {
        return;
    }
    if (m_metrics.relayoutOnScroll) {
        relayout();
    } else {
        UIScrollViewHerocardChildrenCulling(m_pView);
    }
}

void HeroCardGrid::bringIntoView(engine::ui::Widget* card)
{
    // lowest is where the card must stand, in inner-container coordinates, to be 90 above the
    // view's lower edge while the grid is at its top. With inner 565 and view 400, lowest is 255,
    // and a card at y 200 moves the container up by 55.
    const float lowest = m_nInnerHeight - m_pView->getSize().height + kInViewMargin;
    const float y = card->getPosition().y;
    if (y >= lowest) {
        return;
    }
    engine::ui::Widget* inner = m_pView->getInnerContainer();
    inner->setPosition(inner->getPosition() + engine::CCPoint(0, lowest - y));
    // Lays the cards out again so the culling sees the new position.
    relayout();
}
