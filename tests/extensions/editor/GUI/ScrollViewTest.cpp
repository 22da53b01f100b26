// The scroll view driven by touches through the touch group and by the scheduler's stepped
// time: taps and drags over a child button, flicks, bounce, scrolling by program and nesting.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "extensions/editor/GUI/ScrollView.h"
#include "tests/extensions/editor/GUI/WidgetTestSupport.h"

using namespace widget_test;
using engine::ui::ScrollView;
using engine::ui::SCROLLVIEW_DIR_HORIZONTAL;
using engine::ui::SCROLLVIEW_DIR_VERTICAL;
using engine::ui::ScrollviewEventType;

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

class ScrollRecorder : public engine::CCObject {
public:
    // Keeps every scroll event kind in arrival order; count tallies one kind.
    void onScroll(engine::CCObject*, ScrollviewEventType type) { events.push_back(type); }

    int count(ScrollviewEventType type) const
    {
        return static_cast<int>(std::count(events.begin(), events.end(), type));
    }

    std::vector<ScrollviewEventType> events;
};

// A 200 x 200 vertical scroll view with its lower-left corner at (100, 50) on the screen, over
// 200 x 600 of content that starts top-aligned, with a 100 x 50 button in the content that
// shows on screen from (150, 150) to (250, 200).
class ScrollViewTest : public WidgetSceneTest {
protected:
    void SetUp() override
    {
        // When the base skips the test, nothing is built, and TearDown checks scrollRecorder for
        // null for that reason.
        WidgetSceneTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        view = ScrollView::create();
        view->setSize(CCSize(200, 200));
        view->setPosition(CCPoint(100, 50));
        view->setName("view");
        view->setInnerContainerSize(CCSize(200, 600));
        // The recorder is created with new and is released in TearDown.
        scrollRecorder = new ScrollRecorder();
        view->addEventListenerScrollView(scrollRecorder,
                                         scrollvieweventselector(ScrollRecorder::onScroll));
        add(view);
        // On screen the content's y is 50 − 400 = −350, so the button at content (50, 500) shows
        // at x 150..250 and y 150..200.
        button = add(widgetAt("b", CCRect(50, 500, 100, 50)), view);
        // One frame settles the scene; the log is then cleared so that setup events don't count in
        // any test.
        frame();
        recorder->log.clear();
    }

    void TearDown() override
    {
        if (scrollRecorder) {
            scrollRecorder->release();
        }
        WidgetSceneTest::TearDown();
    }

    // contentY is the inner container's y. contentTop is its top edge in the view, which equals
    // 200 when the content is top-aligned.
    float contentY() const { return view->getInnerContainer()->getPosition().y; }
    float contentX() const { return view->getInnerContainer()->getPosition().x; }
    float contentTop() const { return view->getInnerContainer()->getTopInParent(); }

    void frames(int count, double seconds)
    {
        for (int i = 0; i < count; ++i) {
            frame(seconds);
        }
    }

    ScrollView* view = nullptr;
    Widget* button = nullptr;
    ScrollRecorder* scrollRecorder = nullptr;
};

TEST_F(ScrollViewTest, ContentStartsTopAligned)
{
    // 200 − 600 = −400: the 600-point content hangs 400 points below the view.
    EXPECT_FLOAT_EQ(contentY(), -400);
    EXPECT_FLOAT_EQ(contentTop(), 200);
}

TEST_F(ScrollViewTest, ContentSmallerThanTheViewIsEnlargedAndTopAligned)
{
    view->setInnerContainerSize(CCSize(100, 50));
    // Content smaller than the view is enlarged to the view's 200 x 200, so top-aligned means y 0.
    EXPECT_EQ(dims(view->getInnerContainerSize()), dims(CCSize(200, 200)));
    EXPECT_FLOAT_EQ(contentY(), 0);
}

TEST_F(ScrollViewTest, ATouchOnAChildButtonScrollsOnlyPastFivePoints)
{
    struct Case {
        const char* name;
        float rise;
        Log expected;
        float scrolled;
        bool slides;
    };
    // Each row touches the button at (200, 175). A 3-point rise stays within the 5-point
    // threshold, so the button keeps the touch and ends it. A 6-point rise passes the threshold:
    // the button is cancelled, the content follows 6 points, and the release starts a slide.
    const std::vector<Case> cases = {
        {"tap", 0, {"b.began", "b.ended"}, 0, false},
        {"3-point drag", 3, {"b.began", "b.moved", "b.ended"}, 0, false},
        {"6-point drag", 6, {"b.began", "b.moved", "b.canceled"}, 6, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Every row starts from the top, since an earlier row may have moved the content.
        view->jumpToTop();
        recorder->log.clear();
        // The finger stays down for two frames: long enough for a flick.
        down(200, 175);
        frame();
        if (row.rise > 0) {
            move(200, 175 + row.rise);
        }
        frame();
        up(200, 175 + row.rise);
        EXPECT_EQ(events(), row.expected);
        EXPECT_NEAR(contentY(), -400 + row.scrolled, kTouchSlack);
        EXPECT_EQ(view->isAutoScrolling(), row.slides);
        if (!row.slides) {
            // Ten further frames show that a tap or a short drag left no motion behind.
            frames(10, 1.0 / 60);
            EXPECT_FLOAT_EQ(contentY(), -400) << "a touch that never dragged leaves it still";
        }
    }
}

TEST_F(ScrollViewTest, ADragThatComesBackWithinFivePointsIsAClickAgain)
{
    // The finger goes 10 points away and comes back to 2 points from its start, so the threshold
    // is judged by the current distance and not the farthest reached. The button sees an end, not
    // a cancel.
    down(200, 175);
    move(200, 185);
    move(200, 177);
    up(200, 177);
    EXPECT_EQ(events(), (Log{"b.began", "b.moved", "b.moved", "b.ended"}));
}

TEST_F(ScrollViewTest, FlickStartsAtTheDraggedSpeedCappedAt1000AndDecelerates)
{
    struct Case {
        const char* name;
        float distance;
        int frames;  // of 0.05 s with the finger down
        float startSpeed;
    };
    // Traced: 50 points in 10 × 0.05 s is 100 points per second. 300 points in 2 × 0.05 s is 3000,
    // which is capped at 1000.
    const std::vector<Case> cases = {
        {"slow drag: 50 points in 0.5 s", 50, 10, 100},
        {"fast flick: 300 points in 0.1 s", 300, 2, 1000},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // 4000 points of content leave room for a 500-point slide without reaching the edge.
        // Top-aligned, the content sits at y = 200 − 4000 = −3800.
        view->setInnerContainerSize(CCSize(200, 4000));
        view->jumpToTop();
        const float start = contentY();
        // On the view itself, away from the button.
        down(150, 60);
        for (int i = 1; i <= row.frames; ++i) {
            frame(0.05);
            move(150, 60 + row.distance * i / row.frames);
        }
        up(150, 60 + row.distance);
        EXPECT_NEAR(contentY(), start + row.distance, kTouchSlack);
        ASSERT_TRUE(view->isAutoScrolling());
        EXPECT_NEAR(view->getAutoScrollStartSpeed(), row.startSpeed, 1);
        EXPECT_FLOAT_EQ(view->getAutoScrollAcceleration(), -1000);

        // Decelerating at 1000 points per second squared, it rests after speed / 1000 seconds,
        // having slid speed² / 2000 points further.
        const float restTime = row.startSpeed / 1000;
        // Traced: at 100 points per second the rest comes after 0.1 s, which is 10 steps of 0.01
        // s, and 5 points of slide. At 1000 points per second it comes after 1 s, which is 100
        // steps, and 500 points. Two extra steps let the last one finish.
        const int steps = static_cast<int>(restTime / 0.01f + 0.5f);
        frames(steps + 2, 0.01);
        EXPECT_FALSE(view->isAutoScrolling());
        EXPECT_NEAR(contentY() - start - row.distance, row.startSpeed * row.startSpeed / 2000, 0.5);
    }
}

TEST_F(ScrollViewTest, ASecondPressStopsTheSlidingContentWhereItIs)
{
    view->setInnerContainerSize(CCSize(200, 4000));
    view->jumpToTop();
    // A 100-point drag over 0.1 s starts a slide, and it is still sliding five frames later when
    // the second press lands.
    down(150, 60);
    frame(0.05);
    move(150, 160);
    frame(0.05);
    up(150, 160);
    frames(5, 1.0 / 60);
    ASSERT_TRUE(view->isAutoScrolling());
    down(150, 100);
    // The position is read at the moment of the press; five further frames must not move it.
    const float held = contentY();
    frames(5, 1.0 / 60);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_FLOAT_EQ(contentY(), held);
    up(150, 100);
}

TEST_F(ScrollViewTest, WithoutBounceADragStopsAtTheEdgeAndSaysSo)
{
    // The finger moves 60 points down, which would pull the top of the top-aligned content below
    // the view's top edge. Without bounce the content stays put, and the scroll-to-top event
    // reports the clamp.
    down(120, 150);
    move(120, 90);
    up(120, 90);
    EXPECT_FLOAT_EQ(contentTop(), 200);
    EXPECT_GE(scrollRecorder->count(engine::ui::SCROLLVIEW_EVENT_SCROLL_TO_TOP), 1);
    EXPECT_FALSE(view->isBouncing());
}

TEST_F(ScrollViewTest, WithBounceTheContentTravelsPastTheEdgeAndSpringsBackIn02Seconds)
{
    view->setBounceEnabled(true);
    down(120, 150);
    move(120, 90);
    up(120, 90);
    // With bounce the content follows the full 60 points, so its top sits at 200 − 60 = 140. The
    // bounce-top event waits for the spring-back to end.
    EXPECT_NEAR(contentTop(), 140, kTouchSlack);
    ASSERT_TRUE(view->isBouncing());
    EXPECT_EQ(scrollRecorder->count(engine::ui::SCROLLVIEW_EVENT_BOUNCE_TOP), 0);

    frames(2, 0.05);
    // The spring-back is linear over 0.2 s: after 0.1 s it is half of the 60 points back, at 170.
    EXPECT_NEAR(contentTop(), 170, kTouchSlack) << "half way after 0.1 s";
    frames(2, 0.05);
    // A tiny step past the full 0.2 s lets the bounce finish and report once.
    frame(0.001);
    EXPECT_FALSE(view->isBouncing());
    EXPECT_FLOAT_EQ(contentTop(), 200);
    EXPECT_EQ(scrollRecorder->count(engine::ui::SCROLLVIEW_EVENT_BOUNCE_TOP), 1);
}

TEST_F(ScrollViewTest, WithBounceADragStopsAThirdOfTheViewPastTheEdge)
{
    view->setBounceEnabled(true);
    // A 200-point pull is held at a third of the 200-point view, so the top stops 66.67 points
    // below the edge. cancel ends the touch without a release.
    down(120, 240);
    move(120, 40);
    EXPECT_NEAR(contentTop(), 200 - 200.0f / 3, 0.01);
    cancel();
}

TEST_F(ScrollViewTest, EveryStepSaysScrollingEvenWhenClampedToNothing)
{
    scrollRecorder->events.clear();
    // At the top, scrolling down by 10 is clamped to nothing and returns false, yet a scrolling
    // event still comes first. Scrolling up by 10 moves the content and returns true, for two
    // scrolling events in all.
    EXPECT_FALSE(view->scrollChildren(0, -10));
    EXPECT_FLOAT_EQ(contentTop(), 200);
    ASSERT_FALSE(scrollRecorder->events.empty());
    EXPECT_EQ(scrollRecorder->events.front(), engine::ui::SCROLLVIEW_EVENT_SCROLLING);
    EXPECT_TRUE(view->scrollChildren(0, 10));
    EXPECT_EQ(scrollRecorder->count(engine::ui::SCROLLVIEW_EVENT_SCROLLING), 2);
}

TEST_F(ScrollViewTest, ScrollToPercentEndsAtRestWithTheBottomOfTheContentInView)
{
    // Scrolling to 100 percent over 1 s with deceleration covers 400 points, from −400 to 0. At
    // half the time the content is at 1 − 0.5² = 0.75 of the way, that is −400 + 300.
    view->scrollToPercentVertical(100, 1, true);
    frames(30, 1.0 / 60);
    // Decelerating to rest in one second, half the time covers three quarters of the way.
    EXPECT_NEAR(contentY(), -400 + 300, 0.5);
    EXPECT_TRUE(view->isAutoScrolling());
    // 61 more frames take the total past one second, so the scroll has ended at 0 with the
    // content's bottom on the view's bottom.
    frames(31, 1.0 / 60);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_NEAR(contentY(), 0, 0.01);
    EXPECT_NEAR(view->getInnerContainer()->getBottomInParent(), 0, 0.01);
}

TEST_F(ScrollViewTest, JumpsPlaceTheContentAtOnce)
{
    view->jumpToPercentVertical(50);
    // 50 percent lies midway between −400 (top) and 0 (bottom).
    EXPECT_FLOAT_EQ(contentY(), -200);
    view->jumpToPercentVertical(100);
    EXPECT_FLOAT_EQ(contentY(), 0);
    view->jumpToTop();
    EXPECT_FLOAT_EQ(contentY(), -400);
    // A destination below the lowest allowed y is raised to −400.
    view->jumpToDestination(CCPoint(0, -900));
    EXPECT_FLOAT_EQ(contentY(), -400) << "a jump below the top of the content is raised";
}

TEST_F(ScrollViewTest, ChildrenAndNodesLiveInTheContent)
{
    // Children and plain nodes added to the view land in the inner container. getChildrenCount and
    // getChildByName answer for that container's children.
    EXPECT_EQ(button->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getChildrenCount(), 1u);
    EXPECT_EQ(view->getChildByName("b"), button);
    engine::CCNode* node = engine::CCNode::create();
    view->addNode(node);
    EXPECT_EQ(node->getParent(), view->getInnerContainer());
    view->removeAllChildren();
    EXPECT_EQ(view->getChildrenCount(), 0u);
    EXPECT_EQ(view->getInnerContainer()->getParent(), view) << "the content itself stays";
}

// A horizontal scroll view inside the vertical one: the inner one takes the touches of its own
// descendants alone; touches that begin on the inner view itself also reach the outer one.
TEST_F(ScrollViewTest, NestedScrollViewsTakeTheirOwnDescendantsTouches)
{
    // The inner view sits at content (0, 450), which on screen is (100, 100)..(300, 200), inside
    // the outer view's visible area.
    ScrollView* inner = ScrollView::create();
    inner->setDirection(SCROLLVIEW_DIR_HORIZONTAL);
    inner->setSize(CCSize(200, 100));
    inner->setPosition(CCPoint(0, 450));
    inner->setInnerContainerSize(CCSize(600, 100));
    inner->setName("inner");
    add(inner, view);
    // On screen the inner view spans (100, 100) to (300, 200); its button (130, 120)-(170, 180).
    add(widgetAt("ib", CCRect(30, 20, 40, 60)), inner);
    // The outer view's own button would lie under the touch at (150, 150); removing it leaves only
    // the inner view's widgets there.
    view->removeChild(button);
    frame();
    recorder->log.clear();

    // First gesture: a 30-point leftward drag on the inner button cancels the button and scrolls
    // the inner content to −30. The outer content does not move.
    const float outerY = contentY();
    down(150, 150);
    move(120, 150);
    up(120, 150);
    EXPECT_EQ(events(), (Log{"ib.began", "ib.moved", "ib.canceled"}));
    EXPECT_NEAR(inner->getInnerContainer()->getPosition().x, -30, kTouchSlack);
    EXPECT_FLOAT_EQ(contentY(), outerY);

    recorder->log.clear();
    // The inner content is reset; a 20-point vertical drag on its button then must not reach the
    // outer view either.
    inner->jumpToDestination(CCPoint(0, 0));
    down(150, 150);
    move(150, 170);
    up(150, 170);
    EXPECT_FLOAT_EQ(contentY(), outerY) << "a vertical drag on the inner button stays inside";

    // Begun on the inner view itself, away from its button.
    recorder->log.clear();
    // At x 250 the touch misses the inner button (130..170) but is on the inner view, so the outer
    // view also scrolls by the 20 points.
    down(250, 150);
    move(250, 170);
    up(250, 170);
    EXPECT_EQ(events().front(), "inner.began");
    EXPECT_NEAR(contentY(), outerY + 20, kTouchSlack);
}

TEST_F(ScrollViewTest, ACloneKeepsDirectionContentSizeAndChildren)
{
    view->setBounceEnabled(true);
    // The clone keeps its direction, its bounce setting and its content size, and its copied child
    // hangs from the copy's own inner container.
    auto* copy = dynamic_cast<ScrollView*>(view->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getDirection(), SCROLLVIEW_DIR_VERTICAL);
    EXPECT_TRUE(copy->isBounceEnabled());
    EXPECT_EQ(dims(copy->getInnerContainerSize()), dims(CCSize(200, 600)));
    ASSERT_NE(copy->getChildByName("b"), nullptr);
    EXPECT_EQ(copy->getChildByName("b")->getParent(), copy->getInnerContainer());
}

}  // namespace
