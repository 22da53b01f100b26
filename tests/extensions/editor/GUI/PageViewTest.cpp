// The page view: dragging the pages, snapping to a page on the stepped clock, jumps, which pages
// show, and how a touch on a button inside a page is shared with the view.

#include <gtest/gtest.h>

#include <vector>

#include "extensions/editor/GUI/PageView.h"
#include "tests/extensions/editor/GUI/WidgetTestSupport.h"

using namespace widget_test;
using engine::ui::PageView;
using engine::ui::PageViewEventType;

namespace {

// Touch locations reach the widgets through the view's pixel grid, a fraction of a point off.
const float kTouchSlack = 0.5f;

// The two numbers of a size or a point, for comparisons that print both on failure.
inline std::vector<float> dims(const engine::CCSize& size)
{
    return {size.width, size.height};
}
inline std::vector<float> dims(const engine::CCPoint& point)
{
    return {point.x, point.y};
}

class TurnRecorder : public engine::CCObject {
public:
    // Records the current page index for every page event, whatever its type.
    void onTurn(engine::CCObject* sender, PageViewEventType)
    {
        turns.push_back(static_cast<PageView*>(sender)->getCurPageIndex());
    }

    std::vector<int> turns;
};

// A 200 x 150 page view with its lower-left corner at (100, 50) on the screen, with three pages;
// each page has a 60 x 80 button whose middle is on screen at (160, 125) while its page shows.
class PageViewTest : public WidgetSceneTest {
protected:
    void SetUp() override
    {
        WidgetSceneTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        view = PageView::create();
        view->setSize(CCSize(200, 150));
        view->setPosition(CCPoint(100, 50));
        view->setName("view");
        turnRecorder = new TurnRecorder();
        view->addEventListenerPageView(turnRecorder, pagevieweventselector(TurnRecorder::onTurn));
        add(view);
        for (int i = 0; i < 3; ++i) {
            Layout* page = Layout::create();
            page->setName(("page" + std::to_string(i)).c_str());
            view->addPage(page);
            // Each button's lower-left is at (30, 35) in its page, so its middle, (60, 75), lands
            // on (160, 125) once the view's origin (100, 50) is added.
            add(widgetAt(("b" + std::to_string(i)).c_str(), CCRect(30, 35, 60, 80)), page);
        }
        // Lays the pages out, then clears the touch log so that no setup events reach the tests;
        // no page event is recorded during setup.
        frame();
        recorder->log.clear();
    }

    void TearDown() override
    {
        if (turnRecorder) {
            turnRecorder->release();
        }
        WidgetSceneTest::TearDown();
    }

    // The page's x within the view: 0 for the page that shows, 200 for the one to its right.
    float pageX(int index) { return view->getPage(index)->getPosition().x; }

    // y 60 is inside the view but below the buttons (85 to 165 on screen), so drags move the pages
    // without pressing a button.
    void drag(float fromX, float toX, float y = 60)
    {
        down(fromX, y);
        move(toX, y);
        up(toX, y);
    }

    void frames(int count, double seconds)
    {
        for (int i = 0; i < count; ++i) {
            frame(seconds);
        }
    }

    const std::vector<int>& turns() const { return turnRecorder->turns; }

    PageView* view = nullptr;
    TurnRecorder* turnRecorder = nullptr;
};

TEST_F(PageViewTest, PagesTakeTheViewsSizeAndStandSideBySide)
{
    EXPECT_EQ(view->getPages()->count(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dims(view->getPage(i)->getSize()), dims(CCSize(200, 150)));
        // Page i sits a full view width, 200, to the right of page i - 1.
        EXPECT_FLOAT_EQ(pageX(i), 200.0f * i);
    }
    EXPECT_EQ(view->getPage(3), nullptr);
    EXPECT_EQ(view->getPage(-1), nullptr);
}

TEST_F(PageViewTest, AddPageIgnoresNullAndPagesAlreadyThere)
{
    view->addPage(nullptr);
    view->addPage(view->getPage(0));
    EXPECT_EQ(view->getPages()->count(), 3u);
}

TEST_F(PageViewTest, DraggingTheFirstPageRightStopsAtTheLeftEdge)
{
    down(150, 60);
    move(210, 60);
    // The first page cannot be pulled to the right of x 0.
    EXPECT_FLOAT_EQ(pageX(0), 0);
    up(210, 60);
}

TEST_F(PageViewTest, ReleasingPastHalfSnapsToTheNextPageIn02Seconds)
{
    // 120 to the left is past half of the 200-wide page, so page 1 starts at 200 - 120 = 80 and
    // the view snaps it to 0.
    drag(250, 130);
    EXPECT_NEAR(pageX(0), -120, kTouchSlack);
    ASSERT_TRUE(view->isAutoScrolling());
    frames(3, 0.05);
    // 0.15 s of the 0.2 s snap leaves a quarter of the 80 points: 20.
    EXPECT_NEAR(pageX(1), 80 * 0.25f, kTouchSlack) << "a quarter of the way left after 0.15 s";
    // The turn is reported only when the snap finishes.
    EXPECT_TRUE(turns().empty());
    frame(0.05);
    // After the fourth 0.05 s frame, the test allows one extra short frame before it expects the
    // scroll to have stopped.
    frame(0.001);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_FLOAT_EQ(pageX(1), 0);
    EXPECT_FLOAT_EQ(pageX(0), -200);
    EXPECT_EQ(view->getCurPageIndex(), 1);
    EXPECT_EQ(turns(), (std::vector<int>{1}));
}

TEST_F(PageViewTest, ReleasingShortOfHalfSnapsBackAndStillReportsTheTurn)
{
    view->jumpToPage(1);
    turnRecorder->turns.clear();
    struct Case {
        const char* name;
        float from, to;
    };
    // 70 points either way is short of the 100-point half, so page 1 returns to 0.
    const std::vector<Case> cases = {
        {"to the left", 250, 180},
        {"to the right", 150, 220},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        turnRecorder->turns.clear();
        drag(row.from, row.to);
        // Page 1 moves by exactly the drag, -70 or +70.
        EXPECT_NEAR(pageX(1), row.to - row.from, kTouchSlack);
        frames(5, 0.05);
        EXPECT_FLOAT_EQ(pageX(1), 0);
        EXPECT_EQ(view->getCurPageIndex(), 1);
        EXPECT_EQ(turns(), (std::vector<int>{1}));
    }
}

TEST_F(PageViewTest, ReleasingPastHalfToTheRightGoesBackAPage)
{
    view->jumpToPage(2);
    turnRecorder->turns.clear();
    // 130 to the right is past half, so the view turns back from page 2 to page 1.
    drag(120, 250);
    frames(5, 0.05);
    EXPECT_EQ(view->getCurPageIndex(), 1);
    EXPECT_FLOAT_EQ(pageX(1), 0);
    EXPECT_EQ(turns(), (std::vector<int>{1}));
}

TEST_F(PageViewTest, OnTheLastPageADragToTheLeftIsHeldAtTheRightEdge)
{
    view->jumpToPage(2);
    down(280, 60);
    // On the last page, a 170-point drag to the left leaves page 2 at 0 and page 1 one width to
    // its left.
    move(110, 60);
    EXPECT_FLOAT_EQ(pageX(2), 0);
    EXPECT_FLOAT_EQ(pageX(1), -200);
    up(110, 60);
    frames(5, 0.05);
    EXPECT_EQ(view->getCurPageIndex(), 2);
    EXPECT_FLOAT_EQ(pageX(2), 0);
}

TEST_F(PageViewTest, JumpingToTheCurrentPageReportsTheTurnWithoutMoving)
{
    view->jumpToPage(0);
    // Jumping to the page that already shows still reports a turn.
    EXPECT_EQ(turns(), (std::vector<int>{0}));
    EXPECT_FLOAT_EQ(pageX(0), 0);
    EXPECT_FLOAT_EQ(pageX(2), 400);

    // A jump moves the pages at once, with no frames.
    view->jumpToPage(2);
    EXPECT_FLOAT_EQ(pageX(2), 0);
    EXPECT_EQ(turns(), (std::vector<int>{0, 2}));

    view->jumpToPage(3);
    // Index 3 is past the last page and -1 is before the first; neither the jump nor the scroll
    // may change the page or start scrolling.
    view->scrollToPage(-1);
    EXPECT_EQ(view->getCurPageIndex(), 2) << "out of range changes nothing";
    EXPECT_FALSE(view->isAutoScrolling());
}

TEST_F(PageViewTest, OnlyPagesThatReachIntoTheViewStayVisible)
{
    view->jumpToPage(1);
    EXPECT_FALSE(view->getPage(0)->isVisible());
    EXPECT_TRUE(view->getPage(1)->isVisible());
    EXPECT_FALSE(view->getPage(2)->isVisible());

    down(250, 60);
    move(200, 60);
    EXPECT_FALSE(view->getPage(0)->isVisible());
    EXPECT_TRUE(view->getPage(1)->isVisible());
    // A 50-point drag puts page 2 at 150, so its left 50 points reach into the view.
    EXPECT_TRUE(view->getPage(2)->isVisible()) << "partly inside";
    up(200, 60);
}

TEST_F(PageViewTest, ScrollToPageAnimatesAcrossSeveralPages)
{
    view->scrollToPage(2);
    frames(2, 0.05);
    // Page 2 covers 400 points in the same 0.2 s as the 80-point snap above, so after 0.1 s it is
    // half way, at 200.
    EXPECT_NEAR(pageX(2), 200, 0.01) << "half way after 0.1 s";
    frames(3, 0.05);
    EXPECT_FLOAT_EQ(pageX(2), 0);
    EXPECT_EQ(turns(), (std::vector<int>{2}));
}

TEST_F(PageViewTest, AButtonInAPageIsCancelledOnlyByMoreThanFivePointsAcross)
{
    struct Case {
        const char* name;
        float dx, dy;
        Log expected;
        float pagesMoved;
    };
    // A sideways move of 5 keeps the button's touch, but a move of 6 cancels it and moves the
    // pages by those 6 points. A 30-point vertical move neither cancels the button nor moves the
    // pages.
    const std::vector<Case> cases = {
        {"tap", 0, 0, {"b0.began", "b0.ended"}, 0},
        {"5 across", 5, 0, {"b0.began", "b0.moved", "b0.ended"}, 0},
        {"6 across", -6, 0, {"b0.began", "b0.moved", "b0.canceled"}, -6},
        {"30 up", 0, 30, {"b0.began", "b0.moved", "b0.ended"}, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        recorder->log.clear();
        down(160, 125);
        if (row.dx != 0 || row.dy != 0) {
            move(160 + row.dx, 125 + row.dy);
        }
        EXPECT_NEAR(pageX(0), row.pagesMoved, kTouchSlack);
        up(160 + row.dx, 125 + row.dy);
        EXPECT_EQ(events(), row.expected);
        // The frames let any snap-back finish, so every case starts with page 0 at 0.
        frames(5, 0.05);
        EXPECT_FLOAT_EQ(pageX(0), 0);
    }
}

TEST_F(PageViewTest, RemovingPagesKeepsTheEdgesRight)
{
    // Removing a page as a child also takes it out of the page list, which leaves page 1 as the
    // last page.
    view->removeChild(view->getPage(2));
    EXPECT_EQ(view->getPages()->count(), 2u);
    view->jumpToPage(1);
    down(280, 60);
    move(150, 60);
    EXPECT_FLOAT_EQ(pageX(1), 0) << "the new last page holds the right edge";
    up(150, 60);

    view->removeAllChildren();
    EXPECT_EQ(view->getPages()->count(), 0u);
    // With no pages, the drag and the frames leave the current index at 1.
    drag(250, 150);
    frames(2, 0.05);
    EXPECT_EQ(view->getCurPageIndex(), 1) << "nothing to snap to";
}

TEST_F(PageViewTest, ACloneHasClonesOfThePages)
{
    auto* copy = dynamic_cast<PageView*>(view->clone());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->getPages()->count(), 3u);
    EXPECT_NE(copy->getPage(0), view->getPage(0));
    EXPECT_STREQ(copy->getPage(2)->getName(), "page2");
    // The cloned pages keep their places side by side, with page 2 two widths to the right.
    EXPECT_FLOAT_EQ(copy->getPage(2)->getPosition().x, 400);
    EXPECT_TRUE(copy->isClippingEnabled());
}

}  // namespace
