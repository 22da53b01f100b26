/*
 * Shows the heroes that have a bloodline in a one-column HeroCardGrid over m_sortedHeroes. Its
 * rows are UI_BloodlineItem widgets made by makeRow, kRowsPerFrame at a time. The sort property
 * lives in the static s_dChangePropertyFlag: sortBy reorders the list and relabels the rows
 * already made, and makeRow labels later rows from that same static. onEnter clears any guide and
 * moves step 1101 on to 1102. When the list comes back after an awakening with step 1150 in place,
 * the selected hero's row is scrolled into view and the guide points at its bring-up button.
 */
#include "Classes/UI/bloodline/UI_BloodlineList.h"

#include <cstdio>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/UI/bloodline/BloodlineSupport.h"
#include "Classes/UI/bloodline/UI_BloodlineItem.h"
#include "Classes/UI/bloodline/UI_BloodlineJueXing.h"
#include "Classes/UI/hero/HeroCardGrid.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ScrollView.h"

namespace {

const char* const kLayout = "ui_god_1.ExportJson";
const char* const kTitle = "ui_all/ui_title_w_4.png";
const int kGuideEntered = 1101;
const int kGuideShown = 1102;
const int kGuideAwakened = 1150;
const int kGuideBringUp = 1151;

// One row per line, as wide as the grid and 130 high, with no gaps or margin; six rows go in the
// first batch and six in each frame after.
HeroGridMetrics RowMetrics(float width)
{
    HeroGridMetrics metrics;
    metrics.columns = 1;
    metrics.rowHeight = UI_BloodlineList::kRowHeight;
    metrics.cardScale = 1;
    metrics.columnGap = 0;
    metrics.rowGap = 0;
    metrics.topMargin = 0;
    metrics.firstBatch = UI_BloodlineList::kRowsPerFrame;
    metrics.perFrame = UI_BloodlineList::kRowsPerFrame;
    metrics.cellSize = engine::CCSize(width, UI_BloodlineList::kRowHeight);
    metrics.cornerAnchored = true;
    return metrics;
}

}  // namespace

UI_BloodlineList* UI_BloodlineList::create()
{
    auto* screen = new UI_BloodlineList();
    return engine::autoreleasedIf(screen, screen->init());
}

// Heroes without a bloodline are left out as the list loads, so they never take a row's turn.
bool UI_BloodlineList::init()
{
    if (!Widget::init()) {
        return false;
    }
    // The filter is set before initLayout and the first sort, so neither of them sees a hero
    // without a bloodline.
    m_sortedHeroes.init(bloodline::HasBloodline);
    if (!initLayout(kLayout, kTitle, false)) {
        return false;
    }
    // Sorts by the property kept from the last visit.
    sortBy(s_dChangePropertyFlag);
    setGrid(new HeroCardGrid(
        m_pHeroGrid, m_pSlider, m_sortedHeroes, RowMetrics(m_pHeroGrid->getSize().width),
        [this](const HeroDynamicData& hero) { return makeRow(hero); },
        // Rows show their sort value when made and when the sort changes (sortBy).
        [](UIHeroListCard* /*card*/) {}));
    return true;
}

void UI_BloodlineList::onEnter()
{
    HeroBrowseScreen::onEnter();
    // Any guide on screen is removed on entry. The step is then read again to decide whether 1102
    // follows 1101.
    if (BeginnerGuideLayer::getCurStepId() >= 1) {
        BeginnerGuideLayer::RemoveBeginnerGuide();
    }
    if (BeginnerGuideLayer::getCurStepId() == kGuideEntered) {
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideShown, nullptr);
    }
}

void UI_BloodlineList::onEnterAnimationCompleted()
{
    if (BeginnerGuideLayer::getCurStepId() == kGuideAwakened) {
        guideToBringUp();
    }
}

void UI_BloodlineList::guideToBringUp()
{
    // Null when the row is not made yet or the hero is not listed; the guide then stays hidden.
    UI_BloodlineItem* row = getRow(UI_BloodlineJueXing::s_SelectHero);
    if (row == nullptr) {
        return;
    }
    scrollIntoView(row);
    BeginnerGuideLayer::ShowBeginnerGuide(kGuideBringUp, row->getYangChengButton());
}

// The guide's arrow is only of use on a row the player sees: a row above the view comes down to
// its top edge, one below it up to its bottom edge, and the rows are culled anew for the place.
void UI_BloodlineList::scrollIntoView(UI_BloodlineItem* row)
{
    // y is the row's place in the inner container and bottom is its place in the view. For a view
    // 500 high, a row at 900 under an inner at -200 gives bottom 700, above the view, so the
    // offset becomes 500 - 130 - 900 = -530 and the row's top meets the view's top. A row at 100
    // under an inner at -300 gives bottom -200, and an offset of -100 brings it up to the view's
    // bottom edge.
    engine::ui::Widget* inner = m_pHeroGrid->getInnerContainer();
    const float y = row->getPosition().y;
    const float bottom = y + inner->getPosition().y;
    const float view = m_pHeroGrid->getSize().height;
    float offset = inner->getPosition().y;
    if (bottom + kRowHeight > view) {
        offset = view - kRowHeight - y;
    } else if (bottom < 0) {
        offset = -y;
    } else {
        return;
    }
    m_pHeroGrid->jumpToDestination(engine::CCPoint(inner->getPosition().x, offset));
    getGrid()->scrollEvent(m_pHeroGrid, engine::ui::SCROLLVIEW_EVENT_SCROLLING);
}

// Level, HP, attack, speed, battle score; the orders of acquisition are not offered.
HeroListCardForSelectProperty UI_BloodlineList::nextProperty(
    HeroListCardForSelectProperty property) const
{
    // HeroSortAfter returns the property after the one passed, as an int that is cast back to the
    // enum.
    return static_cast<HeroListCardForSelectProperty>(HeroSortAfter(property));
}

void UI_BloodlineList::sortBy(HeroListCardForSelectProperty property)
{
    // Rows already made are relabelled here. Rows made later get the property from makeRow, which
    // reads s_dChangePropertyFlag.
    m_sortedHeroes.sortHero(property);
    engine::CCArray* rows = m_pHeroGrid->getChildren();
    for (unsigned i = 0; rows != nullptr && i < rows->count(); ++i) {
        if (auto* row = dynamic_cast<UI_BloodlineItem*>(rows->objectAtIndex(i))) {
            row->changeBottomShow(property);
        }
    }
}

void UI_BloodlineList::showCount(engine::ui::LabelAtlas* count)
{
    char text[32];
    // The count is of heroes with a bloodline, not of the rows made so far.
    std::snprintf(text, sizeof text, "%d", static_cast<int>(m_sortedHeroes.getHeroes().size()));
    count->setStringValue(text);
}

UI_BloodlineItem* UI_BloodlineList::makeRow(const HeroDynamicData& hero)
{
    // A failed create gives the grid null.
    UI_BloodlineItem* row = UI_BloodlineItem::create();
    if (row == nullptr) {
        return nullptr;
    }
    row->initData(hero);
    row->changeBottomShow(s_dChangePropertyFlag);
    return row;
}

UI_BloodlineItem* UI_BloodlineList::getRow(const HeroGuid& guid) const
{
    // A linear search over the grid's children; the dynamic_cast skips any child that is not a
    // bloodline row.
    engine::CCArray* rows = m_pHeroGrid->getChildren();
    for (unsigned i = 0; rows != nullptr && i < rows->count(); ++i) {
        auto* row = dynamic_cast<UI_BloodlineItem*>(rows->objectAtIndex(i));
        if (row != nullptr && row->getHero().m_Guid == guid) {
            return row;
        }
    }
    return nullptr;
}
