#ifndef CLASSES_UI_HERO_HEROCARDGRID_H
#define CLASSES_UI_HERO_HEROCARDGRID_H

#include <functional>
#include <memory>

#include "Classes/data/SortedHeroList.h"
#include "engine/cocoa/CCObject.h"
#include "extensions/editor/GUI/ScrollView.h"

class UIHeroListCard;
struct HeroDynamicData;

namespace engine {
namespace ui {
class LabelAtlas;
class Slider;
class Widget;
}  // namespace ui
}  // namespace engine

// The numbers by which hero lists set out their grids; most have five cards a row.
struct HeroGridMetrics {
    int columns = 5;
    float rowHeight = 113;  // of the grid's inner height, per row
    float cardScale = 0.8f;
    float columnGap = 22;
    float rowGap = 17;
    float topMargin = 10;    // above the first row's cards
    int firstBatch = 30;     // cards made when the grid is built
    int perFrame = 4;        // cards made on each later frame
    bool allAtOnce = false;  // every card when the grid is built
    int sliderTop = 6;       // the scroll indicator's percent at the top
    int sliderSpan = 87;     // and how far it runs to the bottom
    float extraHeight = 0;   // of the inner height, below the rows
    // The cell every card takes; an empty size takes each card's own, scaled.
    engine::CCSize cellSize;
    // Whether a scroll sets the cards out again, or only hides those out of view.
    bool relayoutOnScroll = true;
    // Whether a card stands on its lower-left corner in its cell (a row of a one-column list)
    // rather than on its middle (the list cards).
    bool cornerAnchored = false;
};

// What a grid shows, in display order, and the queue of entries whose cards are still to be made
// (handed out in display order too, so that the rows in view get their cards first).
class HeroGridEntries {
public:
    virtual ~HeroGridEntries() = default;
    virtual int count() const = 0;
    // The tag of the card of the entry at that place of the display order.
    virtual int tagAt(int index) = 0;
    virtual bool hasEntryToLoad() const = 0;
    // Makes the card of the next entry to load, which is from then on handed out, and names its
    // tag; null when that entry gets no card.
    virtual engine::ui::Widget* makeNextCard(int& tag) = 0;
};

// The sort button's picture of a sort property (HeroListCardForSelectProperty) of the hero lists;
// the first property's for a value out of range.
const char* HeroSortPicture(int sort);

// The scrolling grid of hero cards of a hero list: cards in the list's display order, made a few
// at a time (the rows in view first), set out five a row, the ones out of view hidden after every
// layout and scroll, and a scroll indicator that follows the grid.
//
// The screen that owns it makes each card (its listener and marks) and refreshes what a card shows
// at each layout; the grid makes no card of its own.
class HeroCardGrid : public engine::CCObject {
public:
    // Makes an entry's card: a hero list card, or a row of the list's own that carries one.
    typedef std::function<engine::ui::Widget*(const HeroDynamicData& hero)> MakeCard;
    typedef std::function<void(UIHeroListCard* card)> RefreshCard;

    HeroCardGrid(engine::ui::ScrollView* view, engine::ui::Slider* slider, SortedHeroList& heroes,
                 const HeroGridMetrics& metrics, MakeCard make, RefreshCard refresh);
    // A grid of other entries than owned heroes; they outlive the grid. Only the hero list
    // cards among its cards are refreshed.
    HeroCardGrid(engine::ui::ScrollView* view, engine::ui::Slider* slider, HeroGridEntries& entries,
                 const HeroGridMetrics& metrics, RefreshCard refresh);
    ~HeroCardGrid() override;

    // Drops every card, sizes the grid for the list and makes the first cards.
    void build();
    // Makes the next frame's cards and sets the grid out again; false once every card exists.
    bool loadMore();
    // Sets out the cards made so far in display order and hides those out of view.
    void relayout();
    void scrollEvent(engine::CCObject* sender, engine::ui::ScrollviewEventType type);
    // Scrolls the grid from its top down far enough that the card stands 90 points above the
    // lower edge of the view, when it stands lower than that.
    void bringIntoView(engine::ui::Widget* card);

    int getLoadedCount() const { return m_nLoaded; }
    int getInnerHeight() const { return m_nInnerHeight; }
    bool isComplete() const;

private:
    void loadCards(int count);

    engine::ui::ScrollView* m_pView;
    engine::ui::Slider* m_pSlider;
    // The owned heroes' entries when the grid was given a hero list.
    std::unique_ptr<HeroGridEntries> m_pOwnEntries;
    HeroGridEntries& m_entries;
    HeroGridMetrics m_metrics;
    RefreshCard m_refresh;
    int m_nLoaded;
    int m_nInnerHeight;
};

// Sets the scroll indicator from where the view's inner container (of that height) stands: the
// metrics' top at the top, and their top plus span at the bottom. False, and the indicator left
// as it was, while the view bounces past either end or has nothing to scroll.
bool FollowScroll(engine::ui::ScrollView* view, engine::ui::Slider* slider, int innerHeight,
                  const HeroGridMetrics& metrics);

// The picture that names a sort property beside a hero list's sort button: a sprite frame of the
// shared sheet. A property the lists do not know gets the level's.
const char* HeroSortPicture(int sort);
// The words that picture shows.
const char* HeroSortCaption(int sort);
// The property after this one on the sort buttons that offer the order of acquisition: level,
// HP, attack, speed, acquisition, battle score, then level again (the handbook's order is
// skipped).
int HeroSortWithAcquisitionAfter(int sort);
// The same on the sort buttons that offer neither: level, HP, attack, speed, battle score.
int HeroSortAfter(int sort);

// A hero list's count: the heroes it counts, of the player's hero places; red once they fill them.
void ShowHeroCount(engine::ui::LabelAtlas* count, int heroes);
// The heroes the player owns.
int OwnedHeroCount();

#endif
