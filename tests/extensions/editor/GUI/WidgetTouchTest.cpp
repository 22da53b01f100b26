// The touch state machine of a widget and the touch group's choice of widget, driven through the
// engine's touch dispatcher as the screen's touches arrive.

#include <gtest/gtest.h>

#include "tests/extensions/editor/GUI/WidgetTestSupport.h"

using namespace widget_test;

namespace {

// Each phase maps to one fixture call in run; all of them act on finger slot 0.
enum Phase { DOWN, MOVE, UP, CANCEL };

// The point is in GL orientation, origin bottom left; a CANCEL step ignores x and y and reuses the
// touch already held in slot 0.
struct Step {
    Phase phase;
    float x, y;
};

// The steps are played in order, and afterwards the recorder's log must equal expected exactly; an
// empty log means no listener heard anything.
struct TouchCase {
    const char* name;
    std::vector<Step> steps;
    Log expected;
};

class WidgetTouch : public WidgetSceneTest {
protected:
    // Plays each step through the real touch dispatcher, so every step goes through the group's
    // hit testing and the widget's state machine as a screen touch would; nothing is reset between
    // steps.
    void run(const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            switch (step.phase) {
                case DOWN:
                    down(step.x, step.y);
                    break;
                case MOVE:
                    move(step.x, step.y);
                    break;
                case UP:
                    up(step.x, step.y);
                    break;
                case CANCEL:
                    cancel();
                    break;
            }
        }
    }
};

// A widget covering (100, 100) to (200, 150).
const CCRect kButton(100, 100, 100, 50);

TEST_F(WidgetTouch, OneFingerOverOneWidgetFollowsTheStateMachine)
{
    // Against kButton (100,100)-(200,150): a down at (90,125) lies left of the edge, so nothing
    // claims the touch and later moves into the rectangle stay unheard. After a move out to
    // (250,125), the release is expected as canceled even when it lands back inside at (150,125),
    // so the last move decides between ended and canceled.
    const std::vector<TouchCase> cases = {
        {"tap inside", {{DOWN, 150, 125}, {UP, 150, 125}}, {"b.began", "b.ended"}},
        {"down outside", {{DOWN, 90, 125}, {MOVE, 150, 125}, {UP, 150, 125}}, {}},
        {"leave and release outside",
         {{DOWN, 150, 125}, {MOVE, 250, 125}, {UP, 250, 125}},
         {"b.began", "b.moved", "b.canceled"}},
        {"leave, come back and release inside",
         {{DOWN, 150, 125}, {MOVE, 250, 125}, {MOVE, 160, 130}, {UP, 160, 130}},
         {"b.began", "b.moved", "b.moved", "b.ended"}},
        {"the last move decides, not the release point",
         {{DOWN, 150, 125}, {MOVE, 250, 125}, {UP, 150, 125}},
         {"b.began", "b.moved", "b.canceled"}},
        {"moves inside stay a click",
         {{DOWN, 150, 125}, {MOVE, 120, 110}, {MOVE, 190, 140}, {UP, 190, 140}},
         {"b.began", "b.moved", "b.moved", "b.ended"}},
        {"cancelled by the system", {{DOWN, 150, 125}, {CANCEL, 0, 0}}, {"b.began", "b.canceled"}},
    };
    Widget* button = add(widgetAt("b", kButton));
    for (const TouchCase& row : cases) {
        SCOPED_TRACE(row.name);
        // All rows share one button and one finger; events() reads this same vector, so it is
        // emptied before each row.
        recorder->log.clear();
        run(row.steps);
        EXPECT_EQ(events(), row.expected);
        EXPECT_FALSE(button->isFocused()) << "no press look is left behind";
        // getSelectedWidgets(0) holds what the group keeps for finger id 0. It must be empty once
        // a row's touch has ended or been canceled, or the next row would start from a stale
        // selection.
        EXPECT_TRUE(group->getSelectedWidgets(0).empty());
    }
}

TEST_F(WidgetTouch, PressedLookFollowsTheFingerInAndOut)
{
    Widget* button = add(widgetAt("b", kButton));
    std::vector<bool> focus;
    // The action runs after the log entry is written, so isFocused is sampled once per event:
    // began, moved out, moved back in, ended. That gives true, false, true, false.
    recorder->action = [&focus](Widget* widget, TouchEventType) {
        focus.push_back(widget->isFocused());
    };

    down(150, 125);
    // While pressed, the style is highlight; leaving the rectangle at (260,125) turns it back to
    // normal before the touch ends.
    EXPECT_EQ(button->getBrightStyle(), engine::ui::BRIGHT_HIGHLIGHT);
    move(260, 125);
    EXPECT_EQ(button->getBrightStyle(), engine::ui::BRIGHT_NORMAL);
    move(150, 126);
    up(151, 125);

    EXPECT_EQ(focus, (std::vector<bool>{true, false, true, false}));
    // The director's conversion through the perspective projection rounds a little.
    const float kTolerance = 0.5f;
    // The fixture flips y through kHeight, so 126 was sent as 320 - 126 = 194 in screen
    // orientation and converted back by the director.
    EXPECT_NEAR(button->getTouchStartPos().x, 150, kTolerance);
    EXPECT_NEAR(button->getTouchMovePos().y, 126, kTolerance);
    EXPECT_NEAR(button->getTouchEndPos().x, 151, kTolerance);
}

// hitTest is called directly with GL points, with no dispatcher conversion, so the checks are
// exact: both corners count as inside, and half a unit past an edge does not.
TEST_F(WidgetTouch, HitTestIncludesTheEdgesOfTheRectangle)
{
    Widget* button = widgetAt("b", kButton);
    // addWidget puts the button under the root without a listener, since no touch is sent here.
    group->addWidget(button);
    struct Row {
        const char* name;
        CCPoint point;
        bool hit;
    };
    const Row rows[] = {
        {"lower left corner", CCPoint(100, 100), true},
        {"upper right corner", CCPoint(200, 150), true},
        {"left of the left edge", CCPoint(99.5f, 120), false},
        {"above the top edge", CCPoint(150, 150.5f), false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(button->hitTest(row.point), row.hit) << row.name;
    }
}

TEST_F(WidgetTouch, DisabledOrUntouchableWidgetsTakeNoTouch)
{
    // The child's rectangle is in the panel's space, so with the panel at (50,50) the child covers
    // world (100,100)-(200,150). The tap at (150,125) therefore falls in both.
    Layout* panel = add(layoutAt("panel", CCRect(50, 50, 300, 200)));
    Widget* child = add(widgetAt("child", CCRect(50, 50, 100, 50)), panel);
    panel->setTouchEnabled(true);

    panel->setEnabled(false);
    EXPECT_FALSE(child->isEnabled()) << "disabling passes down to every child widget";
    tap(150, 125);
    EXPECT_EQ(events(), Log{});

    panel->setEnabled(true);
    child->setTouchEnabled(false);
    tap(150, 125);
    EXPECT_EQ(events(), (Log{"panel.began", "panel.ended"}))
        << "an untouchable child lets its parent take the touch";

    recorder->log.clear();
    // With touch enabled on the child alone, the group still searches into the untouchable panel
    // and finds the child.
    panel->setTouchEnabled(false);
    child->setTouchEnabled(true);
    tap(150, 125);
    EXPECT_EQ(events(), (Log{"child.began", "child.ended"}))
        << "an untouchable parent still lets its children be asked";
}

TEST_F(WidgetTouch, InvisibleWidgetsAreStillTouched)
{
    Widget* button = add(widgetAt("b", kButton));
    button->setVisible(false);
    tap(150, 125);
    EXPECT_EQ(events(), (Log{"b.began", "b.ended"}));
}

TEST_F(WidgetTouch, ClippingAncestorsBoundWhereDescendantsCanBeTouched)
{
    // outer clips (0, 0)-(300, 300); inner clips (100, 100)-(400, 200) in world space; the
    // button covers (150, 120)-(350, 180), reaching beyond outer's right edge.
    Layout* outer = add(layoutAt("outer", CCRect(0, 0, 300, 300)));
    Layout* inner = add(layoutAt("inner", CCRect(100, 100, 300, 100)), outer);
    Widget* button = add(widgetAt("b", CCRect(50, 20, 200, 60)), inner);
    struct Row {
        const char* name;
        bool outerClips;
        bool innerClips;
        CCPoint point;
        bool hit;
    };
    const Row rows[] = {
        {"inside both", true, true, CCPoint(200, 150), true},
        {"beyond the outer edge", true, true, CCPoint(320, 150), false},
        {"beyond the outer edge, outer not clipping", false, true, CCPoint(320, 150), true},
        {"no clipping at all", false, false, CCPoint(320, 150), true},
    };
    // Clipping is toggled per row on the same tree. (320,150) lies in the button and in inner but
    // right of outer, so only outer's clipping can reject it. isAffectedByClipping is expected to
    // be true when any ancestor clips.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        outer->setClippingEnabled(row.outerClips);
        inner->setClippingEnabled(row.innerClips);
        recorder->log.clear();
        tap(row.point.x, row.point.y);
        EXPECT_EQ(events(), (row.hit ? Log{"b.began", "b.ended"} : Log{}));
        EXPECT_EQ(button->isAffectedByClipping(), row.outerClips || row.innerClips);
    }
    outer->setClippingEnabled(true);
    // After the last row inner no longer clips, so only outer's 300-wide area is checked: x 300 on
    // its right edge is inside, 300.5 is not.
    EXPECT_TRUE(button->clippingParentAreaContainPoint(CCPoint(300, 150))) << "edges included";
    EXPECT_FALSE(button->clippingParentAreaContainPoint(CCPoint(300.5f, 150)));
}

TEST_F(WidgetTouch, TopmostDeepestWidgetWinsAmongOverlaps)
{
    Layout* panel = add(layoutAt("panel", CCRect(0, 0, 400, 300)));
    panel->setTouchEnabled(true);
    // low covers (100,100)-(200,200) and high covers (150,150)-(250,250). The tap at (175,175)
    // lies in both and in the panel.
    Widget* low = add(widgetAt("low", CCRect(100, 100, 100, 100)), panel);
    Widget* high = add(widgetAt("high", CCRect(150, 150, 100, 100)), panel);
    // deep's rectangle is in low's space, so deep's local origin maps to world (100,100), on the
    // edge of both deep and low. Edges count as inside, and deep must win over its parent.
    Widget* deep = add(widgetAt("deep", CCRect(0, 0, 20, 20)), low);

    tap(175, 175);
    EXPECT_EQ(events(), (Log{"high.began", "high.ended"})) << "the later sibling is on top";

    recorder->log.clear();
    // A negative z-order puts high before low among the panel's children once drawn, so low
    // becomes the topmost at (175,175).
    high->setZOrder(-1);
    frame();  // drawing puts the children in z-order
    tap(175, 175);
    EXPECT_EQ(events(), (Log{"low.began", "low.ended"})) << "a lower z-order goes below";

    recorder->log.clear();
    tap(deep->convertToWorldSpace(CCPoint(0, 0)).x, deep->convertToWorldSpace(CCPoint(0, 0)).y);
    EXPECT_EQ(events(), (Log{"deep.began", "deep.ended"})) << "children before their parent";

    recorder->log.clear();
    // (350,50) is inside the panel but outside every child, so the panel itself takes the touch.
    tap(350, 50);
    EXPECT_EQ(events(), (Log{"panel.began", "panel.ended"}));
}

// A delegate after the group, to see which touches the group lets through.
class Witness : public engine::CCObject, public engine::CCTouchDelegate {
public:
    // Counts every began offered to it and returns false, so it never claims a touch.
    bool ccTouchBegan(engine::CCTouch*, engine::CCEvent*) override
    {
        ++began;
        return false;
    }
    int began = 0;
};

TEST_F(WidgetTouch, TouchThatHitsNothingGoesOnToLowerDelegates)
{
    add(widgetAt("b", kButton));
    auto* witness = new Witness();
    // Registered at priority 100 with swallowing off, so its count shows which began events the
    // group did not claim.
    dispatcher()->addTargetedDelegate(witness, 100, false);

    tap(10, 10);
    tap(150, 125);

    EXPECT_EQ(witness->began, 1) << "only the miss passed the group";
    EXPECT_EQ(events(), (Log{"b.began", "b.ended"}));
    // The witness is removed before its release, so the dispatcher holds no delegate pointing at a
    // freed object.
    dispatcher()->removeAllDelegates();
    witness->release();
}

TEST_F(WidgetTouch, EachFingerDrivesOnlyTheWidgetItPressed)
{
    add(widgetAt("a", CCRect(0, 0, 100, 100)));
    add(widgetAt("b", CCRect(200, 0, 100, 100)));

    // Fingers 0 and 1 are down at once. The group keeps one selection per finger id, so finger 0's
    // move and release never reach b.
    down(50, 50, 0);
    down(250, 50, 1);
    move(60, 60, 0);
    up(60, 60, 0);
    EXPECT_EQ(events(), (Log{"a.began", "b.began", "a.moved", "a.ended"}));
    EXPECT_EQ(group->getSelectedWidgets(1).size(), 1u) << "the second finger is still down";

    recorder->log.clear();
    move(250, 60, 1);
    up(250, 60, 1);
    EXPECT_EQ(events(), (Log{"b.moved", "b.ended"}));
}

TEST_F(WidgetTouch, SecondFingerOnNothingIsNotClaimed)
{
    add(widgetAt("a", CCRect(0, 0, 100, 100)));
    auto* witness = new Witness();
    dispatcher()->addTargetedDelegate(witness, 100, false);

    down(50, 50, 0);
    // (400,300) misses a, so the group leaves finger 1 unclaimed and the witness counts one began.
    // Finger 0's hold on a is unaffected.
    down(400, 300, 1);
    up(400, 300, 1);
    up(50, 50, 0);

    EXPECT_EQ(witness->began, 1);
    EXPECT_EQ(events(), (Log{"a.began", "a.ended"}));
    dispatcher()->removeAllDelegates();
    witness->release();
}

TEST_F(WidgetTouch, WidgetMayRemoveItselfInsideItsOwnHandler)
{
    struct Row {
        const char* name;
        TouchEventType removeOn;
        Log expected;
    };
    const Row rows[] = {
        {"on began", engine::ui::TOUCH_EVENT_BEGAN, {"b.began", "b.moved", "b.ended"}},
        {"on moved", engine::ui::TOUCH_EVENT_MOVED, {"b.began", "b.moved", "b.ended"}},
        {"on ended", engine::ui::TOUCH_EVENT_ENDED, {"b.began", "b.moved", "b.ended"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        recorder->log.clear();
        Widget* button = add(widgetAt("b", kButton));
        const TouchEventType removeOn = row.removeOn;
        // The widget removes itself from inside its own handler. Every row still expects the full
        // began, moved, ended log, so delivery continues to a widget taken out of the tree
        // mid-touch.
        recorder->action = [removeOn](Widget* widget, TouchEventType type) {
            if (type == removeOn) {
                widget->removeFromParent();
            }
        };
        frame();  // empties the autorelease pool: only the tree holds the widget now
        ASSERT_EQ(button->getParent(), group->getRootWidget());

        down(150, 125);
        move(155, 125);
        up(155, 125);

        EXPECT_EQ(events(), row.expected);
        // Each row adds a fresh button and removes it, so the root is empty again at the end of
        // every row.
        EXPECT_EQ(group->getRootWidget()->getChildrenCount(), 0u);
        recorder->action = nullptr;
    }
}

// A screen that closes itself when its Back button is pressed is gone before the finger lifts,
// while the group still holds the button: the rest of the touch reaches no listener.
TEST_F(WidgetTouch, AListenerDestroyedDuringTheTouchHearsNoMore)
{
    // The screen fills the whole 480 by 320 view. back is added with addChild only, so it reports
    // to closing and not to the fixture's recorder.
    Widget* screen = add(layoutAt("screen", CCRect(0, 0, kWidth, kHeight)));
    Widget* back = widgetAt("back", kButton);
    screen->addChild(back);
    auto* closing = new TouchRecorder();
    closing->listenTo(back);
    // Removing the screen on began drops the tree's hold on it and on back, while the group still
    // has back selected for finger 0.
    closing->action = [screen](Widget*, TouchEventType type) {
        if (type == engine::ui::TOUCH_EVENT_BEGAN) {
            screen->removeFromParent();
        }
    };
    frame();  // only the tree holds the screen now

    down(150, 125);
    ASSERT_EQ(closing->log, (Log{"back.began"}));
    // Releasing closing mid-touch means the later move and up must not call into it.
    closing->release();  // the screen's listener goes with the screen
    move(155, 125);
    up(155, 125);

    EXPECT_EQ(group->getRootWidget()->getChildrenCount(), 0u);
}

TEST_F(WidgetTouch, GroupTakesTouchesOnlyInTheSceneAndCancelsWhatItHoldsWhenItLeaves)
{
    Widget* button = add(widgetAt("b", kButton));
    // Keeps the group alive while it is out of the scene; balanced by the release after it is
    // added back.
    group->retain();

    down(150, 125);
    // Leaving the scene while finger 0 is down cancels the held button at once, before any up
    // arrives.
    group->removeFromParent();
    EXPECT_EQ(events(), (Log{"b.began", "b.canceled"}));
    EXPECT_FALSE(button->isFocused());
    // This up belongs to the already canceled touch, and the following tap comes while the group
    // is outside the scene; neither adds to the log.
    up(150, 125);
    tap(150, 125);
    EXPECT_EQ(events(), (Log{"b.began", "b.canceled"})) << "out of the scene, no touches";

    scene->addChild(group);
    group->release();
    recorder->log.clear();
    tap(150, 125);
    EXPECT_EQ(events(), (Log{"b.began", "b.ended"})) << "nothing stale is left to deliver";
}

TEST_F(WidgetTouch, HandlerMayClearTheWholeGroup)
{
    add(widgetAt("b", kButton));
    add(widgetAt("c", CCRect(300, 0, 10, 10)));
    // clear() runs from inside b's ended handler and removes both b and c; the log must still hold
    // exactly b's two events.
    recorder->action = [this](Widget*, TouchEventType type) {
        if (type == engine::ui::TOUCH_EVENT_ENDED) {
            group->clear();
        }
    };

    tap(150, 125);

    EXPECT_EQ(events(), (Log{"b.began", "b.ended"}));
    EXPECT_EQ(group->getRootWidget()->getChildrenCount(), 0u);
}

TEST_F(WidgetTouch, DescendantTouchesClimbToTheRootThroughCheckChildInfo)
{
    struct Report {
        int state;
        std::string sender;
    };
    // Records each report that climbs to it, then hands it to Layout's own handling.
    class Watcher : public Layout {
    public:
        void checkChildInfo(int state, Widget* sender, const CCPoint& point) override
        {
            reports.push_back({state, sender->getName()});
            Layout::checkChildInfo(state, sender, point);
        }
        std::vector<Report> reports;
    };
    // Built with new, init and autorelease because create would make a plain Layout rather than a
    // Watcher; once added, the tree holds it.
    auto* outer = new Watcher();
    outer->init();
    outer->autorelease();
    outer->setSize(CCSize(400, 300));
    add(static_cast<Layout*>(outer));
    Layout* middle = add(layoutAt("middle", CCRect(0, 0, 400, 300)), outer);
    add(widgetAt("b", kButton), middle);

    // A tap with a move, then a press the system cancels: began, moved and ended report 0, 1 and
    // 2. The second began reports 0 again and the cancel adds nothing, which makes four reports.
    down(150, 125);
    move(160, 125);
    up(160, 125);
    down(150, 125);
    cancel();

    ASSERT_EQ(outer->reports.size(), 4u) << "the cancel path does not report";
    const int states[] = {0, 1, 2, 0};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(outer->reports[i].state, states[i]);
        EXPECT_EQ(outer->reports[i].sender, "b");
    }
}

}  // namespace
