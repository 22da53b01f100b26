// The slider: the percent a finger sets from where it touches and drags, clamping at both ends,
// a drag that no enclosing widget hears of, sliders without pictures, and the fill and ball drawn
// off screen.

#include <gtest/gtest.h>

#include <vector>

#include "engine/sprite_nodes/CCSprite.h"
#include "extensions/editor/GUI/Slider.h"
#include "tests/extensions/editor/GUI/LeafWidgetTestSupport.h"

using namespace leaf_widget_test;
using engine::CCPoint;
using engine::CCRect;
using engine::CCSize;
using engine::ui::Slider;
using engine::ui::UI_TEX_TYPE_LOCAL;
using widget_test::Log;

namespace {

// Records what its descendants report up the tree.
class ReportRecorder : public widget_test::Widget {
public:
    static ReportRecorder* create()
    {
        auto* widget = new ReportRecorder();
        // The widget is built and then initialised; autoreleasedIf receives init's result along
        // with the widget.
        return engine::autoreleasedIf(widget, widget->init());
    }
    void checkChildInfo(int handleState, widget_test::Widget* sender,
                        const CCPoint& touchPoint) override
    {
        // Every state is kept, then passed on to the base class so the report still travels up the
        // tree. A slider drag shows up here as 0 on press and 2 on release only.
        states.push_back(handleState);
        Widget::checkChildInfo(handleState, sender, touchPoint);
    }
    std::vector<int> states;
};

class PercentRecorder : public engine::CCObject {
public:
    void onPercent(engine::CCObject* sender, engine::ui::SliderEventType)
    {
        // Reads the percent from the sender at the moment of each event, so the list shows each
        // value in the order it was set.
        percents.push_back(static_cast<Slider*>(sender)->getPercent());
    }
    std::vector<int> percents;
};

class SliderTouchTest : public LeafTouchTest {
protected:
    // A 200-point bar centred on (240, 160) inside a widget that records reports.
    void SetUp() override
    {
        LeafTouchTest::SetUp();
        parent = ReportRecorder::create();
        parent->setPosition(CCPoint(0, 0));
        group->getRootWidget()->addChild(parent);
        slider = Slider::create();
        // A 200-point bar centred on x 240 spans x 140..340. The fill picture has the same width.
        slider->loadBarTexture(writeSolidPng(files, "bar.png", 200, 10, kBlue).c_str(),
                               UI_TEX_TYPE_LOCAL);
        slider->loadProgressBarTexture(writeSolidPng(files, "fill.png", 200, 10, kRed).c_str(),
                                       UI_TEX_TYPE_LOCAL);
        slider->setPosition(CCPoint(240, 160));
        slider->setName("s");
        add(slider, parent);
        // The recorder is created with new and is released in TearDown.
        percents = new PercentRecorder();
        slider->addEventListenerSlider(percents,
                                       sliderpercentchangedselector(PercentRecorder::onPercent));
    }
    void TearDown() override
    {
        if (percents) {
            percents->release();
        }
        LeafTouchTest::TearDown();
    }

    // The ball's x in the slider's own coordinates runs from −100 at 0 percent to +100 at 100
    // percent, that is −100 + 2 × percent.
    float ballX() const { return slider->getBallRenderer()->getPositionX(); }

    ReportRecorder* parent = nullptr;
    Slider* slider = nullptr;
    PercentRecorder* percents = nullptr;
};

TEST_F(SliderTouchTest, TouchingSetsThePercentFromTheFingersPlaceOnTheBar)
{
    struct Case {
        const char* name;
        float x;
        int percent;
    };
    // Half a percent past each mark, so that the cut toward zero gives the mark itself.
    const std::vector<Case> cases = {
        {"left end", 140, 0},
        {"centre", 241, 50},
        {"fifty points right of the centre", 291, 75},
        {"just before the right end", 339, 99},
        {"just inside the left end", 141.5f, 0},
    };
    // The bar length is the bar picture's width.
    EXPECT_FLOAT_EQ(slider->getBarLength(), 200);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        percents->percents.clear();
        tap(row.x, 160);
        EXPECT_EQ(slider->getPercent(), row.percent);
        EXPECT_FLOAT_EQ(ballX(), -100 + 2.0f * row.percent);
        EXPECT_EQ(percents->percents, (std::vector<int>{row.percent}));
    }
}

TEST_F(SliderTouchTest, DraggingPastEitherEndStopsThere)
{
    // Traced: the press at 241 sets 50. x 470 is past the right end and clamps to 100; x 10 clamps
    // to 0. At x 191 the percent is 51 / 2 = 25.5 → 25, even with the finger at y 400, far off the
    // bar. The release adds no event.
    down(241, 160);
    move(470, 160);
    EXPECT_EQ(slider->getPercent(), 100);
    EXPECT_FLOAT_EQ(ballX(), 100);
    move(10, 170);
    EXPECT_EQ(slider->getPercent(), 0);
    EXPECT_FLOAT_EQ(ballX(), -100);
    move(191, 400);
    EXPECT_EQ(slider->getPercent(), 25) << "only the finger's x counts";
    up(191, 400);
    EXPECT_EQ(percents->percents, (std::vector<int>{50, 100, 0, 25}));
}

TEST_F(SliderTouchTest, ADragIsNotReportedUpSoNoEnclosingViewScrolls)
{
    // 240 gives 50, 260 gives 60, and 281 gives 70.5 → 70.
    down(240, 160);
    move(260, 160);
    move(281, 160);
    up(281, 160);
    EXPECT_EQ(parent->states, (std::vector<int>{0, 2})) << "began and ended only, no moves";
    EXPECT_EQ(events(), (Log{"s.began", "s.ended"})) << "no moved events either";
    EXPECT_EQ(slider->getPercent(), 70);
}

TEST_F(SliderTouchTest, SetPercentClampsAndPlacesTheBall)
{
    struct Case {
        const char* name;
        int asked, stored;
    };
    for (const Case& row :
         {Case{"above", 150, 100}, Case{"below", -5, 0}, Case{"inside", 30, 30}}) {
        SCOPED_TRACE(row.name);
        // setPercent clamps to 0..100 and moves the ball, but it fires no percent event.
        slider->setPercent(row.asked);
        EXPECT_EQ(slider->getPercent(), row.stored);
        EXPECT_FLOAT_EQ(ballX(), -100 + 2.0f * row.stored);
    }
    EXPECT_TRUE(percents->percents.empty()) << "code that sets the percent hears nothing";
}

TEST_F(SliderTouchTest, SlidersWithoutPicturesDivideByNothing)
{
    Slider* bare = Slider::create();
    // With no bar picture the length is 0, and setting a percent leaves the ball at x 0 instead of
    // dividing by that zero.
    EXPECT_FLOAT_EQ(bare->getBarLength(), 0);
    bare->setPercent(50);
    EXPECT_FLOAT_EQ(bare->getBallRenderer()->getPositionX(), 0) << "the ball stays at the origin";

    // A bar picture without a fill picture, and a zero-width bar that a touch on its centre line
    // still hits.
    Slider* noFill = Slider::create();
    noFill->loadBarTexture(writeSolidPng(files, "bar2.png", 100, 10, kBlue).c_str(),
                           UI_TEX_TYPE_LOCAL);
    // The fill renderer keeps scale 1 when no fill picture was loaded.
    EXPECT_FLOAT_EQ(noFill->getProgressBarRenderer()->getScaleX(), 1);
    EXPECT_FLOAT_EQ(noFill->getProgressBarRenderer()->getScaleY(), 1);
    noFill->setPosition(CCPoint(100, 100));
    noFill->setName("n");
    add(noFill);
    // The 100-point bar centred on x 100 spans 50..150, so x 125 is (125 − 50) / 100 → 75 percent.
    tap(125, 100);
    EXPECT_EQ(noFill->getPercent(), 75);

    // A drag is not hit-tested, so it reaches a bar without length too.
    bare->setPercent(50);
    bare->onTouchMoved(finger(0, 30, 100), nullptr);
    // On the bar of length 0 the drag yields 0 percent, and the ball still stays at the origin.
    EXPECT_EQ(bare->getPercent(), 0);
    EXPECT_FLOAT_EQ(bare->getBallRenderer()->getPositionX(), 0);
}

TEST_F(SliderTouchTest, EachPressStateShowsItsOwnBall)
{
    slider->loadSlidBallTextures(writeSolidPng(files, "n.png", 6, 6, kWhite).c_str(),
                                 writeSolidPng(files, "p.png", 6, 6, kGreen).c_str(),
                                 writeSolidPng(files, "d.png", 6, 6, kRed).c_str(),
                                 UI_TEX_TYPE_LOCAL);
    // The visibility of the normal, pressed and disabled ball renderers, in that order; exactly
    // one is shown at a time.
    auto visible = [this] {
        return std::vector<bool>{slider->getBallNormalRenderer()->isVisible(),
                                 slider->getBallPressedRenderer()->isVisible(),
                                 slider->getBallDisabledRenderer()->isVisible()};
    };
    EXPECT_EQ(visible(), (std::vector<bool>{true, false, false}));
    down(240, 160);
    EXPECT_EQ(visible(), (std::vector<bool>{false, true, false}));
    up(240, 160);
    EXPECT_EQ(visible(), (std::vector<bool>{true, false, false}));
    // Turning brightness off shows the disabled ball even without a press.
    slider->setBright(false);
    EXPECT_EQ(visible(), (std::vector<bool>{false, false, true}));
}

class SliderDrawTest : public LeafDrawTest {};

TEST_F(SliderDrawTest, TheFillReachesTheBallAndTheBarShowsBeyondIt)
{
    Slider* slider = Slider::create();
    slider->loadBarTexture(writeSolidPng(files, "bar.png", 40, 6, kBlue).c_str(),
                           UI_TEX_TYPE_LOCAL);
    slider->loadProgressBarTexture(writeSolidPng(files, "fill.png", 40, 6, kRed).c_str(),
                                   UI_TEX_TYPE_LOCAL);
    slider->loadSlidBallTextures(writeSolidPng(files, "ball.png", 4, 12, kGreen).c_str(), "", "",
                                 UI_TEX_TYPE_LOCAL);
    // Traced: the 40-point bar centred on x 32 spans x 12..52, and 25 percent puts the end of the
    // fill and the ball's centre at 12 + 10 = 22.
    slider->setPercent(25);
    place(slider, 32, 32);
    drawAndSave("slider_25");
    EXPECT_PIXEL_AT(13, 32, kRed);
    EXPECT_PIXEL_AT(19, 32, kRed);
    EXPECT_PIXEL_AT(25, 32, kBlue);
    EXPECT_PIXEL_AT(50, 32, kBlue);
    // The ball at a quarter of the bar.
    EXPECT_PIXEL_AT(22, 37, kGreen);
    // The ink is the bar's 40-point width and the ball's 12-point height.
    EXPECT_TRUE(inkedBounds().equals(CCRect(12, 26, 40, 12)));
}

}  // namespace
