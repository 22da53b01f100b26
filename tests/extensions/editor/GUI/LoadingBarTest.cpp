// The loading bar: the piece of its picture it shows from either end, drawn off screen; refused
// percents; the animated form on the stepped clock (its steps, out-of-range targets, a second call
// during an animation, a bar removed while animating); nine-slice mode.

#include <gtest/gtest.h>

#include <vector>

#include "extensions/GUI/CCControlExtension/CCScale9Sprite.h"
#include "extensions/editor/GUI/LoadingBar.h"
#include "tests/extensions/editor/GUI/LeafWidgetTestSupport.h"

using namespace leaf_widget_test;
using engine::CCRect;
using engine::CCSize;
using engine::ui::LoadingBar;
using engine::ui::UI_TEX_TYPE_LOCAL;

namespace {

// Each test builds its bar with placedBar(), so bars start at their default direction, which shows
// from the left end as the left cases below show.
class LoadingBarTest : public LeafDrawTest {
protected:
    // A 40 x 10 red bar centred on (32, 32): its left end at x 12, its right end at x 52.
    LoadingBar* placedBar()
    {
        LoadingBar* bar = LoadingBar::create();
        // The bar is 10 high, centred on y 32, so its rows run from 27 to 36.
        bar->loadTexture(writeSolidPng(files, "bar.png", 40, 10, kRed).c_str(), UI_TEX_TYPE_LOCAL);
        place(bar, 32, 32);
        frame();  // in the running scene, so that its ticks are not paused
        return bar;
    }

    // The shown percents after each of the 0.2 s steps, until the animation has stopped.
    std::vector<int> runAnimation(LoadingBar* bar)
    {
        std::vector<int> shown;
        frame(0.2);  // the scheduler's first look at a new timer only starts it
        for (int i = 0; i < 20; ++i) {
            frame(0.2);
            shown.push_back(bar->getShownPercent());
        }
        return shown;
    }
};

TEST_F(LoadingBarTest, ABarShowsItsPercentFromItsFixedEnd)
{
    struct Case {
        const char* name;
        engine::ui::LoadingBarType direction;
        int percent;
        CCRect ink;
    };
    // The cases run in order on one bar. 25 % of 40 is 10 pixels, taken from x 12 for the left end
    // and ending at x 52 for the right.
    const std::vector<Case> cases = {
        {"loading_bar_left_25", engine::ui::LOADING_BAR_LEFT, 25, CCRect(12, 27, 10, 10)},
        {"loading_bar_right_25", engine::ui::LOADING_BAR_RIGHT, 25, CCRect(42, 27, 10, 10)},
        {"loading_bar_left_100", engine::ui::LOADING_BAR_LEFT, 100, CCRect(12, 27, 40, 10)},
        {"loading_bar_right_0", engine::ui::LOADING_BAR_RIGHT, 0, CCRect(0, 0, 0, 0)},
    };
    LoadingBar* bar = placedBar();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        bar->setDirection(row.direction);
        bar->setPercent(row.percent);
        // The frame is drawn before its pixels are read; the name labels the drawing by case.
        drawAndSave(row.name);
        const CCRect ink = inkedBounds();
        EXPECT_TRUE(ink.equals(row.ink)) << ink.origin.x << "," << ink.origin.y << " "
                                         << ink.extent.width << "x" << ink.extent.height;
    }
}

TEST_F(LoadingBarTest, PercentsOutsideTheRangeOrBeforeALengthAreRefused)
{
    LoadingBar* bar = placedBar();
    bar->setPercent(30);
    for (int refused : {-1, 101, 1000}) {
        SCOPED_TRACE(refused);
        bar->setPercent(refused);
        // Neither the target nor what is drawn moves for a refused value.
        EXPECT_EQ(bar->getPercent(), 30);
        EXPECT_EQ(bar->getShownPercent(), 30);
    }
    LoadingBar* empty = LoadingBar::create();
    empty->setPercent(40);
    // The bar keeps its starting 100 because, without a length, the new value is refused.
    EXPECT_EQ(empty->getPercent(), 100) << "no picture and no size: no length to show it on";
}

TEST_F(LoadingBarTest, TheAnimatedFormStepsTowardsItsTargetAndEndsOnIt)
{
    LoadingBar* bar = placedBar();
    bar->setPercent(20);
    // The second call targets 60 over 1 s, starting from the 20 just set.
    bar->setPercent(60, 1.0f);
    EXPECT_EQ(bar->getPercent(), 60) << "the target at once";
    EXPECT_EQ(bar->getShownPercent(), 20) << "the picture not yet";

    const std::vector<int> shown = runAnimation(bar);
    // The first step is 0.2 s of 1 s: 20 + (60 - 20) / 5 = 28, and the next is 36.
    EXPECT_EQ(shown.front(), 28) << "a fifth of the way after the first 0.2 s";
    for (size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GE(shown[i], shown[i - 1]);
        EXPECT_LE(shown[i], 60);
    }
    EXPECT_EQ(shown[1], 36) << testing::PrintToString(shown);
    EXPECT_EQ(shown.back(), 60);
    // The scheduler may see a step's 0.2 s as a hair less and fire a frame late.
    EXPECT_EQ(shown[6], 60) << "done once the second has run out";

    drawAndSave("loading_bar_animated_60");
    // 60 % of 40 is 24 pixels from the left end at x 12.
    EXPECT_TRUE(inkedBounds().equals(CCRect(12, 27, 24, 10)));
}

TEST_F(LoadingBarTest, AShortAnimationEndsAtItsFirstStep)
{
    LoadingBar* bar = placedBar();
    bar->setPercent(20);
    // 0.15 s is shorter than one 0.2 s step, so the first step already lands on the target.
    bar->setPercent(60, 0.15f);
    EXPECT_EQ(bar->getShownPercent(), 20);
    const std::vector<int> shown = runAnimation(bar);
    EXPECT_EQ(shown.front(), 60);
}

TEST_F(LoadingBarTest, AnOutOfRangeTargetEndsAtTheNearestEnd)
{
    struct Case {
        const char* name;
        int start, target, end;
    };
    // The targets 250 and -90 are clamped to 100 and 0, and the stored percent ends there as well.
    const std::vector<Case> cases = {
        {"above", 80, 250, 100},
        {"below", 20, -90, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Each case builds a new bar and removes it at the end, so the next case's bar is alone in
        // the scene.
        LoadingBar* bar = placedBar();
        bar->setPercent(row.start);
        bar->setPercent(row.target, 1.0f);
        for (int shown : runAnimation(bar)) {
            EXPECT_GE(shown, 0);
            EXPECT_LE(shown, 100);
        }
        EXPECT_EQ(bar->getShownPercent(), row.end);
        EXPECT_EQ(bar->getPercent(), row.end);
        bar->removeFromParent();
    }
}

TEST_F(LoadingBarTest, ASecondAnimationFirstFinishesTheOne)
{
    LoadingBar* bar = placedBar();
    bar->setPercent(20);
    bar->setPercent(60, 1.0f);
    // The first frame only starts the timer; the second is the first step, 20 → 28.
    frame(0.2);
    frame(0.2);
    ASSERT_EQ(bar->getShownPercent(), 28);
    // A new animation first snaps the picture to the running one's target, 60, and then animates
    // from there to 10.
    bar->setPercent(10, 1.0f);
    EXPECT_EQ(bar->getShownPercent(), 60) << "jumped to the earlier target";
    EXPECT_EQ(bar->getPercent(), 10);
    EXPECT_EQ(runAnimation(bar).back(), 10);
}

TEST_F(LoadingBarTest, ABarRemovedWhileAnimatingLeavesNoTickBehind)
{
    LoadingBar* bar = placedBar();
    bar->setPercent(20);
    bar->setPercent(60, 1.0f);
    frame(0.2);
    frame(0.2);
    // The extra reference keeps the bar alive after removal, so its count and percent can still be
    // read.
    bar->retain();
    bar->removeFromParent();
    EXPECT_EQ(bar->retainCount(), 1u) << "nothing but this test holds the bar";
    const int shown = bar->getShownPercent();
    frame(0.2);
    frame(0.2);
    // The shown percent staying put over two steps shows its timer stopped with the removal.
    EXPECT_EQ(bar->getShownPercent(), shown);
    bar->release();
    // These frames run after the bar's last reference is released.
    frame(0.2);
    frame(0.2);
}

TEST_F(LoadingBarTest, ANineSliceBarCoversItsShareOfTheWidgetsWidth)
{
    LoadingBar* bar = placedBar();
    bar->setScale9Enabled(true);
    // Turning nine-slice on also turns off the content-size adaptation, so the size set next is
    // kept.
    EXPECT_FALSE(bar->isIgnoreContentAdaptWithSize());
    bar->setSize(CCSize(40, 12));
    bar->setPercent(50);
    auto* nineSlice = dynamic_cast<engine::extension::CCScale9Sprite*>(bar->getVirtualRenderer());
    ASSERT_NE(nineSlice, nullptr);
    // Half of the 40-wide widget is 20, and the 12-point height is kept.
    EXPECT_TRUE(nineSlice->getContentSize().equals(CCSize(20, 12)));
    drawAndSave("loading_bar_nine_slice_50");
    // The 12-high bar centred on y 32 starts at row 26, and the 20 pixels start at the left end, x
    // 12.
    EXPECT_TRUE(inkedBounds().equals(CCRect(12, 26, 20, 12)));
}

TEST_F(LoadingBarTest, ACloneShowsTheSamePieceFromTheSameEnd)
{
    LoadingBar* bar = placedBar();
    bar->setDirection(engine::ui::LOADING_BAR_RIGHT);
    bar->setPercent(25);
    auto* copy = dynamic_cast<LoadingBar*>(bar->clone());
    ASSERT_NE(copy, nullptr);
    // The original is taken out so that only the copy draws at the same point.
    bar->removeFromParent();
    place(copy, 32, 32);
    drawAndSave("loading_bar_clone");
    EXPECT_EQ(copy->getPercent(), 25);
    EXPECT_EQ(copy->getDirection(), engine::ui::LOADING_BAR_RIGHT);
    // 25 % from the right end: 10 pixels ending at x 52, as for the original.
    EXPECT_TRUE(inkedBounds().equals(CCRect(42, 27, 10, 10)));
}

}  // namespace
