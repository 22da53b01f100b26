/*
 * Checks what interval actions do to a node's position, bezier path, rotation, scale, opacity and
 * colour. Nodes, run and step come from the ActionTest fixture. runToEnd steps an action through
 * its whole duration. applyAt starts an action on a node and applies one progress value directly,
 * so a test can sample any point, including one past the end. Expected values come from small
 * worked cases or from bezier, an independent double-precision form of the curve.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/actions/CCActionInterval.h"
#include "tests/engine/actions/ActionTestSupport.h"

using action_test::ActionTest;
using action_test::MortalNode;
using engine::CCActionInterval;
using engine::CCBezierBy;
using engine::ccBezierConfig;
using engine::CCBezierTo;
using engine::ccc3;
using engine::ccColor3B;
using engine::CCFadeIn;
using engine::CCFadeOut;
using engine::CCFadeTo;
using engine::CCMoveBy;
using engine::CCMoveTo;
using engine::CCNode;
using engine::CCPoint;
using engine::CCRotateBy;
using engine::CCRotateTo;
using engine::CCScaleTo;
using engine::CCTintTo;

namespace {

class PropertyActions : public ActionTest {
protected:
    // Runs the action on the node and steps it to its end in two halves.
    void runToEnd(CCActionInterval* action, CCNode* n)
    {
        run(action, n);
        // A zero step comes first, then two halves that add up to the duration, so the action ends
        // at progress 1 whatever its length.
        step(0);
        step(action->getDuration() / 2);
        step(action->getDuration() / 2);
    }

    // Starts the action on the node and applies one progress value directly.
    void applyAt(CCActionInterval* action, CCNode* n, float t)
    {
        // Starting captures the node's values at this moment. This helper does not clamp the
        // progress passed to update, which lets a case use 1.1.
        action->startWithTarget(n);
        action->update(t);
    }

    void expectPosition(CCNode* n, float x, float y)
    {
        EXPECT_NEAR(n->getPositionX(), x, 1e-3);
        EXPECT_NEAR(n->getPositionY(), y, 1e-3);
    }
};

// The cubic curve from the start at 0, computed independently in double precision.
double bezier(double b, double c, double d, double t)
{
    // Bernstein form with the start point at 0, so its term drops out. At t = 0.5 it gives 0.375 b
    // + 0.375 c + 0.125 d.
    return 3 * t * (1 - t) * (1 - t) * b + 3 * t * t * (1 - t) * c + t * t * t * d;
}

TEST_F(PropertyActions, MovesRunningTogetherAddUp)
{
    MortalNode* n = node();
    n->setPosition(CCPoint(5, 5));
    run(CCMoveBy::create(1, CCPoint(100, 0)), n);
    run(CCMoveBy::create(0.5f, CCPoint(0, 50)), n);
    step(0);
    step(0.25f);
    // After a quarter second, the 1 s move has gone 100 × 0.25 = 25 in x and the 0.5 s move 50 ×
    // 0.5 = 25 in y, so from (5, 5) the node is at (30, 30). At the end both have finished: (105,
    // 55).
    expectPosition(n, 30, 30);
    for (int i = 0; i < 3; ++i) {
        step(0.25f);
    }
    expectPosition(n, 105, 55);
}

TEST_F(PropertyActions, AMoveFollowsANodeMovedByGameCode)
{
    struct Case {
        const char* what;
        std::function<CCActionInterval*()> make;
    };
    const Case cases[] = {
        {"move to", [] { return CCMoveTo::create(1, CCPoint(100, 0)); }},
        {"bezier to",
         [] {
             return CCBezierTo::create(
                 1, ccBezierConfig{CCPoint(100, 0), CCPoint(0, 40), CCPoint(100, 40)});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MortalNode* n = node();
        run(c.make(), n);
        step(0);
        step(0.5f);
        // The 10-point shift carries through to the end point: both actions finish at x = 110
        // rather than at the absolute 100.
        n->setPosition(n->getPosition() + CCPoint(10, 0));
        step(0.5f);
        expectPosition(n, 110, 0);
    }
}

TEST_F(PropertyActions, ABezierFollowsItsCurve)
{
    // The fields are the end point, then the first and second control points. So the expected x
    // uses controls 0 and 100 with end 100, and y uses 100 and 100 with end 20.
    ccBezierConfig config{CCPoint(100, 20), CCPoint(0, 100), CCPoint(100, 100)};
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        SCOPED_TRACE(t);
        MortalNode* n = node();
        n->setPosition(CCPoint(10, 10));
        applyAt(CCBezierBy::create(1, config), n, t);
        // At t = 0.5 this gives x = 10 + 0 + 37.5 + 12.5 = 60 and y = 10 + 37.5 + 37.5 + 2.5 =
        // 87.5.
        expectPosition(n, 10 + bezier(0, 100, 100, t), 10 + bezier(100, 100, 20, t));

        MortalNode* back = node();
        back->setPosition(CCPoint(10, 10));
        auto* reverse = CCBezierBy::create(1, config)->reverse();
        // At t = 1 the reverse lands at (−90, −10): the start (10, 10) moved back by the end
        // offset (100, 20).
        applyAt(reverse, back, t);
        // Backwards along the same curve, ending where the forward curve began.
        expectPosition(back, 10 + bezier(0, 100, 100, 1 - t) - 100,
                       10 + bezier(100, 100, 20, 1 - t) - 20);
    }
}

TEST_F(PropertyActions, ACopiedBezierToReachesTheSameAbsolutePoint)
{
    ccBezierConfig config{CCPoint(100, 50), CCPoint(20, 80), CCPoint(60, 90)};
    CCBezierTo* original = CCBezierTo::create(1, config);
    // The original runs to its end on another node first, so the copy is taken from an action that
    // has already been used.
    runToEnd(original, node("A"));
    auto* copy = static_cast<CCActionInterval*>(original->copy()->autorelease());
    MortalNode* other = node("B");
    other->setPosition(CCPoint(-30, 70));
    runToEnd(copy, other);
    // A BezierTo ends at its absolute end point, here (100, 50), whatever start the node has.
    expectPosition(other, 100, 50);
}

TEST_F(PropertyActions, RotateToTurnsTheShortWay)
{
    struct Case {
        float start;
        float destination;
        float halfway;
        float end;
    };
    // Traced through the cases. 730 is treated as 10, so 0 lies 10 degrees back and halfway is 5.
    // 350 to 10 goes forward 20 to 370 rather than back 340. −350 to 10 is a full turn, so the
    // node stays put. Exactly 180 keeps its sign, while 181 turns −179 instead. 200 to 0 goes
    // forward 160 to 360.
    const Case cases[] = {
        {350, 10, 360, 370},    {-350, 10, -350, -350}, {730, 0, 5, 0},     {0, 180, 90, 180},
        {0, 181, -89.5f, -179}, {-90, 90, 0, 90},       {200, 0, 280, 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.destination);
        MortalNode* n = node();
        n->setRotation(c.start);
        CCRotateTo* rotate = CCRotateTo::create(1, c.destination);
        run(rotate, n);
        step(0);
        step(0.5f);
        // setRotation set both axes, so each must reach the same halfway value.
        EXPECT_NEAR(n->getRotationX(), c.halfway, 1e-3);
        EXPECT_NEAR(n->getRotationY(), c.halfway, 1e-3);
        step(0.5f);
        EXPECT_NEAR(n->getRotationX(), c.end, 1e-3);
    }
}

TEST_F(PropertyActions, RotateByAndScaleToRunFromTheStartValue)
{
    MortalNode* n = node();
    n->setRotation(30);
    n->setScale(2);
    run(CCRotateBy::create(1, 90, -90), n);
    run(CCScaleTo::create(1, 1, 3), n);
    step(0);
    step(0.5f);
    // Halfway, the rotations are 30 + 45 = 75 and 30 − 45 = −15, and the scales have moved from 2
    // toward 1 and 3, giving 1.5 and 2.5.
    EXPECT_FLOAT_EQ(n->getRotationX(), 75);
    EXPECT_FLOAT_EQ(n->getRotationY(), -15);
    EXPECT_FLOAT_EQ(n->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(n->getScaleY(), 2.5f);
    step(0.5f);
    EXPECT_FLOAT_EQ(n->getRotationX(), 120);
    EXPECT_FLOAT_EQ(n->getScaleY(), 3);

    // The reverse turns by −90 and +90, so from (120, −60) both axes come back to 30.
    runToEnd(CCRotateBy::create(1, 90, -90)->reverse(), n);
    EXPECT_FLOAT_EQ(n->getRotationX(), 30);
    EXPECT_FLOAT_EQ(n->getRotationY(), 30);
}

TEST_F(PropertyActions, FadesAndTintsInterpolateAndTruncate)
{
    struct Case {
        const char* what;
        std::function<CCActionInterval*()> make;
        unsigned char opacityBefore;
        float t;
        unsigned char opacity;
    };
    // Values are truncated, not rounded: 255 × 0.5 = 127.5 gives 127, and 255 × 0.25 = 63.75 gives
    // 63. Fade in and fade out begin from 0 and 255 whatever the node had. At t = 1.1, a fade from
    // 0 to 255 reaches 280.5, which comes out as 24, that is 280 − 256.
    const Case cases[] = {
        {"fade to half way truncates 127.5", [] { return CCFadeTo::create(1, 0); }, 255, 0.5f, 127},
        {"fade to up", [] { return CCFadeTo::create(1, 200); }, 100, 0.25f, 125},
        {"fade in jumps to 0 first", [] { return CCFadeIn::create(1); }, 200, 0, 0},
        {"fade in", [] { return CCFadeIn::create(1); }, 200, 0.5f, 127},
        {"fade out starts from 255", [] { return CCFadeOut::create(1); }, 10, 0, 255},
        {"fade out", [] { return CCFadeOut::create(1); }, 10, 0.75f, 63},
        {"overshoot wraps the byte", [] { return CCFadeTo::create(1, 255); }, 0, 1.1f, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MortalNode* n = node();
        n->setOpacity(c.opacityBefore);
        applyAt(c.make(), n, c.t);
        EXPECT_EQ(n->getOpacity(), c.opacity);
    }

    MortalNode* n = node();
    n->setColor(ccc3(0, 100, 200));
    // Each channel moves halfway and truncates: red 127.5 becomes 127, green goes 100 to 50, and
    // blue goes 200 to 150.
    applyAt(CCTintTo::create(1, 255, 0, 100), n, 0.5f);
    ccColor3B color = n->getColor();
    EXPECT_EQ(color.r, 127);
    EXPECT_EQ(color.g, 50);
    EXPECT_EQ(color.b, 150);
}

TEST_F(PropertyActions, FadesAndTintsOnAPlainNodeRunTheirTimeAndChangeNothing)
{
    CCNode* plain = new CCNode();
    plain->init();
    nodes.push_back(plain);
    run(CCFadeTo::create(0.5f, 0), plain);
    run(CCFadeIn::create(0.5f), plain);
    run(CCTintTo::create(0.5f, 1, 2, 3), plain);
    step(0);
    step(0.25f);
    // While any of the three actions runs, the node carries one extra reference, not one per
    // action.
    EXPECT_EQ(plain->retainCount(), 2u) << "still running";
    step(0.25f);
    EXPECT_EQ(plain->retainCount(), 1u) << "finished";
}

TEST_F(PropertyActions, OnlyRelativeActionsReverse)
{
    MortalNode* n = node();
    n->setPosition(CCPoint(10, 0));
    CCMoveTo* moveTo = CCMoveTo::create(1, CCPoint(40, 20));
    // A MoveTo reverses into a MoveBy. Taken before the MoveTo ever started, its reverse leaves
    // the node it runs on at (0, 0).
    auto* beforeStart = dynamic_cast<CCMoveBy*>(moveTo->reverse());
    ASSERT_NE(beforeStart, nullptr);
    MortalNode* still = node("S");
    runToEnd(beforeStart, still);
    expectPosition(still, 0, 0);

    runToEnd(moveTo, n);
    // After the move from (10, 0) to (40, 20), the reverse undoes the offset (30, 20) and brings
    // the node back to (10, 0).
    runToEnd(moveTo->reverse(), n);
    expectPosition(n, 10, 0);

    // The absolute rotate, scale, fade-to and tint-to give no reverse, while fade in and fade out
    // reverse into each other.
    EXPECT_EQ(CCRotateTo::create(1, 10)->reverse(), nullptr);
    EXPECT_EQ(CCScaleTo::create(1, 2)->reverse(), nullptr);
    EXPECT_EQ(CCFadeTo::create(1, 2)->reverse(), nullptr);
    EXPECT_EQ(CCTintTo::create(1, 1, 2, 3)->reverse(), nullptr);
    EXPECT_NE(dynamic_cast<CCFadeOut*>(CCFadeIn::create(1)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<CCFadeIn*>(CCFadeOut::create(1)->reverse()), nullptr);
}

TEST_F(PropertyActions, ACopyOnAnotherNodeDoesWhatTheOriginalDoes)
{
    struct Case {
        const char* what;
        std::function<CCActionInterval*()> make;
    };
    const Case cases[] = {
        {"rotate to", [] { return CCRotateTo::create(1, 100); }},
        {"rotate by", [] { return CCRotateBy::create(1, 40, 50); }},
        {"move by", [] { return CCMoveBy::create(1, CCPoint(7, 8)); }},
        {"move to", [] { return CCMoveTo::create(1, CCPoint(7, 8)); }},
        {"bezier by",
         [] {
             return CCBezierBy::create(1,
                                       ccBezierConfig{CCPoint(1, 2), CCPoint(3, 4), CCPoint(5, 6)});
         }},
        {"scale to", [] { return CCScaleTo::create(1, 3, 4); }},
        {"fade in", [] { return CCFadeIn::create(1); }},
        {"fade out", [] { return CCFadeOut::create(1); }},
        {"fade to", [] { return CCFadeTo::create(1, 9); }},
        {"tint to", [] { return CCTintTo::create(1, 9, 8, 7); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCActionInterval* original = c.make();
        MortalNode* first = node("A");
        runToEnd(original, first);
        // The copy is taken after the original ran: nothing captured at its start carries over.
        auto* copy = static_cast<CCActionInterval*>(original->copy()->autorelease());
        EXPECT_FLOAT_EQ(copy->getDuration(), original->getDuration());
        MortalNode* second = node("B");
        runToEnd(copy, second);
        // Every case compares all the properties, so a copy that changed anything besides its own
        // property also fails. Colour is compared by its red channel only.
        EXPECT_FLOAT_EQ(second->getRotationX(), first->getRotationX());
        EXPECT_FLOAT_EQ(second->getRotationY(), first->getRotationY());
        expectPosition(second, first->getPositionX(), first->getPositionY());
        EXPECT_FLOAT_EQ(second->getScaleX(), first->getScaleX());
        EXPECT_FLOAT_EQ(second->getScaleY(), first->getScaleY());
        EXPECT_EQ(second->getOpacity(), first->getOpacity());
        EXPECT_EQ(second->getColor().r, first->getColor().r);
    }
}

}  // namespace
