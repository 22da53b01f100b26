/*
 * Checks how a view turns raw platform touches into engine touches for its touch delegate.
 * Positions become design points, and each finger takes the lowest free of five slots. A finger
 * keeps one touch object until it ends or is cancelled. The fixture shows all of a 640 x 960
 * design on a 640 x 1136 frame and records the view's calls; its helpers send every listed finger
 * at one position. A derived fixture gives the view to the shared director, so touches pass
 * through the director's dispatcher instead.
 */
#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/touch_dispatcher/CCTouchDelegateProtocol.h"
#include "engine/touch_dispatcher/CCTouchDispatcher.h"
#include "tests/engine/platform/app/ViewTestSupport.h"
#include "tests/support/OffscreenGL.h"

using app_test::BareView;
using app_test::RecordingTouchDelegate;
using engine::CCPoint;

namespace {

// A 640 x 1136 frame showing all of a 640 x 960 design: scale 1, the design area 88 pixels down.
class TouchEntry : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.setFrameSize(640, 1136);
        view.setDesignResolutionSize(640, 960, engine::kResolutionShowAll);
        view.setTouchDelegate(&delegate);
        delegate.calls.clear();
    }
    void TearDown() override { app_test::purgeDirector(); }

    // Builds position arrays as long as the id list, so the handler reads one x and y per finger.
    void begin(std::vector<int> ids, float x = 100, float y = 200)
    {
        std::vector<float> xs(ids.size(), x), ys(ids.size(), y);
        view.handleTouchesBegin(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
    }
    void move(std::vector<int> ids, float x = 110, float y = 210)
    {
        std::vector<float> xs(ids.size(), x), ys(ids.size(), y);
        view.handleTouchesMove(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
    }
    void end(std::vector<int> ids, float x = 120, float y = 220)
    {
        std::vector<float> xs(ids.size(), x), ys(ids.size(), y);
        view.handleTouchesEnd(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
    }
    void cancel(std::vector<int> ids)
    {
        // Cancel positions are never checked, so zeros are sent.
        std::vector<float> xs(ids.size(), 0), ys(ids.size(), 0);
        view.handleTouchesCancel(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
    }

    const app_test::TouchCall& lastCall() const { return delegate.calls.back(); }

    BareView view;
    RecordingTouchDelegate delegate;
};

TEST_F(TouchEntry, PositionsBecomeDesignPointsInViewOrientation)
{
    const int id = 77;
    const float x = 320, y = 88;
    view.handleTouchesBegin(1, &id, &x, &y);

    ASSERT_EQ(delegate.calls.size(), 1u);
    EXPECT_EQ(lastCall().phase, "began");
    // The frame point (320, 88) lies on the top edge of the design area: (88 - 88) / 1 = 0.
    EXPECT_TRUE(lastCall().touches[0].point.equals(CCPoint(320, 0)));

    BareView scaled;
    scaled.setFrameSize(768, 1024);
    scaled.setDesignResolutionSize(640, 960, engine::kResolutionNoBorder);  // scale 1.2, y -64
    scaled.setTouchDelegate(&delegate);
    const float sx = 384, sy = 0;
    // No border at scale 1.2 moves the view port 64 pixels up, so (384, 0) becomes (384 / 1.2, (0
    // + 64) / 1.2) = (320, 53.33). Both views share the delegate, so lastCall here is this view's
    // call.
    scaled.handleTouchesBegin(1, &id, &sx, &sy);
    const CCPoint point = lastCall().touches[0].point;
    EXPECT_FLOAT_EQ(point.x, 320);
    EXPECT_NEAR(point.y, 53.3333f, 1e-3) << "the cut top edge lies inside the design area";
}

TEST_F(TouchEntry, FiveFingersAreFollowedAndASixthIsIgnoredForItsWholeLife)
{
    // Platform ids 10 to 14 take slots 0 to 4, and the delegate sees the slot numbers as touch
    // ids; id 15 finds no slot.
    begin({10, 11, 12, 13, 14, 15});
    ASSERT_EQ(delegate.calls.size(), 1u);
    EXPECT_EQ(lastCall().ids(), (std::vector<int>{0, 1, 2, 3, 4}));

    move({15});
    EXPECT_EQ(delegate.calls.size(), 1u) << "nothing collected: no call";

    end({10});
    EXPECT_EQ(lastCall().ids(), (std::vector<int>{0}));
    move({15});
    EXPECT_EQ(delegate.calls.size(), 2u) << "a freed slot does not adopt the ignored finger";
    // The end still reaches the delegate, with an empty set, as ends for unknown fingers do.
    end({15});
    EXPECT_EQ(lastCall().phase, "ended");
    EXPECT_TRUE(lastCall().touches.empty());

    begin({16});
    EXPECT_EQ(lastCall().ids(), (std::vector<int>{0})) << "the lowest free slot";
}

TEST_F(TouchEntry, SlotsAreReusedLowestFirst)
{
    begin({100});
    begin({200});
    end({100});
    begin({300});
    ASSERT_EQ(lastCall().phase, "began");
    EXPECT_EQ(lastCall().ids(), (std::vector<int>{0}))
        << "the lifted finger's slot, though 1 is down";
    move({200, 300});
    EXPECT_EQ(lastCall().ids(), (std::vector<int>{0, 1}));
}

TEST_F(TouchEntry, AFingerAlreadyDownIsNotBegunTwice)
{
    begin({5});
    // Only the new finger 6 is reported, in slot 1; a begin with nothing new makes no call at all.
    begin({5, 6});
    ASSERT_EQ(delegate.calls.size(), 2u);
    EXPECT_EQ(lastCall().ids(), (std::vector<int>{1}));
    begin({5});
    EXPECT_EQ(delegate.calls.size(), 2u);
}

TEST_F(TouchEntry, AnEndForUnknownFingersStillReachesTheDelegate)
{
    end({42});
    ASSERT_EQ(delegate.calls.size(), 1u);
    EXPECT_EQ(lastCall().phase, "ended");
    EXPECT_TRUE(lastCall().touches.empty());

    cancel({43});
    EXPECT_EQ(lastCall().phase, "cancelled");
    EXPECT_TRUE(lastCall().touches.empty());

    begin({1});
    end({42, 1});
    EXPECT_EQ(lastCall().ids(), (std::vector<int>{0})) << "the known finger in the same call ends";
}

TEST_F(TouchEntry, ATouchKeepsItsStartAndPreviousPoints)
{
    begin({7}, 100, 200);
    engine::CCTouch* touch = lastCall().touches[0].touch;
    // The frame y 200 is 200 - 88 = 112 in the design; before any move, the previous point is
    // still zero.
    EXPECT_TRUE(touch->getStartLocationInView().equals(CCPoint(100, 112)));
    EXPECT_TRUE(touch->getPreviousLocationInView().equals(CCPoint(0, 0)));

    move({7}, 110, 210);
    EXPECT_EQ(lastCall().touches[0].touch, touch) << "the same object every time";
    // Each move shifts the last location into previous, while the start point stays put.
    EXPECT_TRUE(touch->getPreviousLocationInView().equals(CCPoint(100, 112)));
    EXPECT_TRUE(touch->getLocationInView().equals(CCPoint(110, 122)));
    EXPECT_TRUE(touch->getStartLocationInView().equals(CCPoint(100, 112)));
}

TEST_F(TouchEntry, AnEndedTouchLivesOnlyAsLongAsAReceiverKeepsIt)
{
    begin({7});
    engine::CCTouch* touch = lastCall().touches[0].touch;
    // The test's own retain keeps the touch readable after the view lets go of it at the end.
    touch->retain();
    end({7}, 130, 240);
    EXPECT_EQ(touch->retainCount(), 1u) << "the view let go of it";
    // The frame point (130, 240) is (130, 152) in the design.
    EXPECT_TRUE(touch->getLocationInView().equals(CCPoint(130, 152))) << "the final position";
    touch->release();
}

TEST_F(TouchEntry, CancelFreesTheSlotLikeEnd)
{
    begin({1, 2});
    // Cancelling finger 1 frees slot 0, which the next begin takes.
    cancel({1});
    EXPECT_EQ(lastCall().ids(), (std::vector<int>{0}));
    begin({3});
    EXPECT_EQ(lastCall().ids(), (std::vector<int>{0}));
}

TEST_F(TouchEntry, TouchesBeforeADelegateIsSetAreIgnored)
{
    BareView lonely;
    const int id = 1;
    const float x = 1, y = 1;
    // These calls reach no delegate, so the later end finds no known finger and hands the delegate
    // an empty set.
    lonely.handleTouchesBegin(1, &id, &x, &y);
    lonely.handleTouchesMove(1, &id, &x, &y);
    lonely.handleTouchesEnd(1, &id, &x, &y);
    lonely.setTouchDelegate(&delegate);
    lonely.handleTouchesEnd(1, &id, &x, &y);
    ASSERT_EQ(delegate.calls.size(), 1u);
    EXPECT_TRUE(lastCall().touches.empty()) << "the finger ended while nobody listened";
}

// The director's touch dispatcher is the view's delegate while the director lives.
class TouchEntryThroughTheDirector : public TouchEntry {
protected:
    void SetUp() override
    {
        ASSERT_NE(testing_support::OffscreenGL::shared(), nullptr);
        // The base SetUp runs first, so that setOpenGLView afterwards leaves the director's
        // dispatcher as the view's delegate in place of the recorder.
        TouchEntry::SetUp();
        engine::CCDirector::sharedDirector()->setOpenGLView(&view);
    }
};

class Claimer : public engine::CCObject, public engine::CCTouchDelegate {
public:
    // Returns true to claim each touch, and counts how many began calls arrived.
    bool ccTouchBegan(engine::CCTouch*, engine::CCEvent*) override
    {
        ++began;
        return true;
    }
    int began = 0;
};

TEST_F(TouchEntryThroughTheDirector, TouchesReachTheDirectorsDispatcherUntilItIsPurged)
{
    auto* claimer = new Claimer();
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    director->getTouchDispatcher()->addTargetedDelegate(claimer, 0, true);
    begin({1});
    EXPECT_EQ(claimer->began, 1);

    // end followed by one mainLoop pass purges the director, and the dispatcher the view was
    // sending to goes with it.
    director->end();
    director->mainLoop();
    begin({2});
    EXPECT_EQ(claimer->began, 1) << "the purged director's dispatcher is gone";
    // Drops the reference that new gave the test.
    claimer->release();
}

TEST_F(TouchEntryThroughTheDirector, AReplacedDispatcherBecomesTheViewsDelegate)
{
    auto* claimer = new Claimer();
    auto* replacement = new engine::CCTouchDispatcher();
    replacement->init();
    replacement->addTargetedDelegate(claimer, 0, true);
    engine::CCDirector::sharedDirector()->setTouchDispatcher(replacement);
    // Drops the reference that new gave the test; the touches below still reach the replacement
    // through the director.
    replacement->release();

    begin({1});
    EXPECT_EQ(claimer->began, 1);
    claimer->release();
}

}  // namespace
