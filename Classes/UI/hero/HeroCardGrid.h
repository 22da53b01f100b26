#ifndef CLASSES_UI_HERO_HEROCARDGRID_H
#define CLASSES_UI_HERO_HEROCARDGRID_H

#include <functional>

#include "engine/cocoa/CCObject.h"
#include "extensions/editor/GUI/ScrollView.h"

class SortedHeroList;
class UIHeroListCard;
struct HeroDynamicData;

namespace engine {
namespace ui {
class Slider;
}  // namespace ui
}  // namespace engine

// The numbers by which hero lists set out their grids; every list has five cards a row.
struct HeroGridMetrics {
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
    static const int kColumns = 5;
    typedef std::function<UIHeroListCard*(const HeroDynamicData& hero)> MakeCard;
    typedef std::function<void(UIHeroListCard* card)> RefreshCard;

    HeroCardGrid(engine::ui::ScrollView* view, engine::ui::Slider* slider, SortedHeroList& heroes,
                 const HeroGridMetrics& metrics, MakeCard make, RefreshCard refresh);

    // Drops every card, sizes the grid for the list and makes the first cards.
    void build();
    // Makes the next frame's cards and sets the grid out again; false once every card exists.
    bool loadMore();
    // Sets out the cards made so far in display order and hides those out of view.
    void relayout();
    void scrollEvent(engine::CCObject* sender, engine::ui::ScrollviewEventType type);

    int getLoadedCount() const { return m_nLoaded; }
    int getInnerHeight() const { return m_nInnerHeight; }
    bool isComplete() const;

private:
    void loadCards(int count);

    engine::ui::ScrollView* m_pView;
    engine::ui::Slider* m_pSlider;
    SortedHeroList& m_heroes;
    HeroGridMetrics m_metrics;
    MakeCard m_make;
    RefreshCard m_refresh;
    int m_nLoaded;
    int m_nInnerHeight;
};

#endif
