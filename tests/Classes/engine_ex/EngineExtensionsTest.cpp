/*
 * Exercises engine extensions drawn on top of the GUI test support: a value bar whose label text
 * depends on its type, the counting action that moves a loading bar's percent or a number label's
 * digits toward a target, and a page indicator that moves a marker onto the dot of the chosen
 * page. Nodes made with create are autoreleased and freed when the pool is purged in teardown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/engine_ex/CCMyDotPagination.h"
#include "Classes/engine_ex/CCQvValueBar.h"
#include "Classes/engine_ex/CCValueTo.h"
#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/label_nodes/CCLabelTTF.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/LoadingBar.h"
#include "tests/extensions/GUI/GuiTestSupport.h"

using engine::CCNode;
using engine::CCPoint;
using engine::CCSprite;
using engine::CCValueTo;
using engine::extension::CCQvValueBar;
using engine_draw_test::makeTexture;

namespace {

class ValueBarTest : public gui_test::GuiDrawTest {
protected:
    CCQvValueBar* makeBar(CCQvValueBar::BAR_TYPE type)
    {
        // The background is 100 by 10 and the fill 92 by 6, so the label's place over the bar is
        // measured against the background.
        CCSprite* background = CCSprite::createWithTexture(
            makeTexture(gui_test::plain(100, 10, gui_test::kGrey), 100, 10));
        CCSprite* fill = CCSprite::createWithTexture(
            makeTexture(gui_test::plain(92, 6, gui_test::kGreen), 92, 6));
        auto* bar = new CCQvValueBar();
        EXPECT_TRUE(bar->initWithSprites(background, fill, type));
        bar->autorelease();
        return bar;
    }

    static std::string label(CCQvValueBar* bar) { return bar->getDisplayValueLabel()->getString(); }
};

TEST_F(ValueBarTest, TheLabelReadsTheBarAsItsTypeSays)
{
    struct Case {
        const char* name;
        CCQvValueBar::BAR_TYPE type;
        float maximum;
        float value;
        float next;
        std::string shown;
    };
    // A time bar shows what is left of the maximum: 600 minus 480 is 120 seconds, shown as 2M. An
    // increase bar shows the value and then next minus value, 15 minus 10 giving 5.
    const std::vector<Case> cases = {
        {"value and maximum", CCQvValueBar::BAR_TYPE_VALUE_MAX, 250, 100, 0, "100/250"},
        {"value past the maximum", CCQvValueBar::BAR_TYPE_VALUE_MAX, 250, 300, 0, "250/250"},
        {"time left", CCQvValueBar::BAR_TYPE_TIME, 600, 480, 0, "2M"},
        {"time past the end", CCQvValueBar::BAR_TYPE_TIME, 600, 650, 0, "0S"},
        {"value and increase", CCQvValueBar::BAR_TYPE_VALUE_INCREASE, 100, 10, 15, "10+5"},
        {"value and maximum past the top of int", CCQvValueBar::BAR_TYPE_VALUE_MAX, 1e10f, 1e10f, 0,
         "2147483647/2147483647"},
        {"time left past the top of int", CCQvValueBar::BAR_TYPE_TIME, 1e10f, 0, 0, "24855d 3H"},
        {"increase past the top of int", CCQvValueBar::BAR_TYPE_VALUE_INCREASE, 1e10f, 0, 1e10f,
         "0+2147483647"},
        {"increase past the bottom of int", CCQvValueBar::BAR_TYPE_VALUE_INCREASE, 100, 100, -1e10f,
         "100+-2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The next value is set before the value so the final set computes the label from both.
        CCQvValueBar* bar = makeBar(c.type);
        bar->setMaximumValue(c.maximum);
        bar->setNextValue(c.next);
        bar->setValue(c.value);
        EXPECT_EQ(label(bar), c.shown);
        EXPECT_TRUE(bar->getDisplayValueLabel()->isVisible());
    }
}

TEST_F(ValueBarTest, ChangingTheRangeOrTheNextValueRefreshesTheLabel)
{
    CCQvValueBar* bar = makeBar(CCQvValueBar::BAR_TYPE_VALUE_MAX);
    bar->setMaximumValue(250);
    bar->setValue(100);
    // Shrinking the maximum to 80 pulls the value of 100 down to it before the label is rebuilt.
    bar->setMaximumValue(80);
    EXPECT_EQ(label(bar), "80/80") << "the value is clamped into the new range";

    CCQvValueBar* rising = makeBar(CCQvValueBar::BAR_TYPE_VALUE_INCREASE);
    rising->setMaximumValue(100);
    rising->setValue(10);
    // The next value alone refreshes the label: 40 minus 10 gives the 30 after the plus.
    rising->setNextValue(40);
    EXPECT_EQ(label(rising), "10+30");
}

TEST_F(ValueBarTest, AHiddenBarShowsNoLabelAndAnUntypedLabelStartsAtZero)
{
    CCQvValueBar* enemy = makeBar(CCQvValueBar::BAR_TYPE_HIDDEN);
    enemy->setMaximumValue(900);
    enemy->setValue(450);
    EXPECT_FALSE(enemy->getDisplayValueLabel()->isVisible());

    CCQvValueBar* fresh = makeBar(CCQvValueBar::BAR_TYPE_VALUE_MAX);
    // The label is the bar's own child, centred over the 100 wide background at x 50.
    EXPECT_EQ(fresh->getDisplayValueLabel()->getParent(), fresh);
    // The label sits over the bar at the height its type gives.
    EXPECT_FLOAT_EQ(fresh->getDisplayValueLabel()->getPosition().x, 50);
    EXPECT_FLOAT_EQ(fresh->getDisplayValueLabel()->getPosition().y, 5);
}

TEST_F(ValueBarTest, AMissingImageMakesNoBar)
{
    // The bar cannot be built without its images, so create returns null instead of a partial bar.
    EXPECT_EQ(CCQvValueBar::create("no/such/back.png", "no/such/fill.png",
                                   CCQvValueBar::BAR_TYPE_VALUE_MAX),
              nullptr);
}

// Nodes made with create() go when the test's pool is drained.
class PooledTest : public ::testing::Test {
protected:
    void TearDown() override { engine::CCPoolManager::purgePoolManager(); }
};

TEST_F(ValueBarTest, ALoadingBarCountsItsPercentAndACopyKeepsTheTarget)
{
    engine::ui::LoadingBar* bar = engine::ui::LoadingBar::create();
    // A bar has a length to fill once it has a size.
    bar->setScale9Enabled(true);
    // Scale9 with a size gives the bar a length, which the percent is measured along.
    bar->setSize(engine::CCSize(100, 10));
    bar->setPercent(100);
    CCValueTo* original = CCValueTo::create(2.0f, 40);
    auto* copy = static_cast<CCValueTo*>(original->copy());
    copy->autorelease();
    EXPECT_FLOAT_EQ(copy->getDuration(), 2.0f);
    copy->startWithTarget(bar);
    // Halfway through, the copy has moved the percent from 100 toward 40 by half the distance of
    // 60, giving 70.
    copy->update(0.5f);
    EXPECT_EQ(bar->getPercent(), 70);
}

// ---- Counting action

using ValueToTest = PooledTest;

TEST_F(ValueToTest, ANumberLabelCountsFromWhatItShowsToTheTarget)
{
    struct Case {
        const char* name;
        std::string start;
        unsigned int target;
        float time;
        std::string shown;
    };
    // Each label counts from the number it shows: 80 toward 20 at half time gives 80 minus 30, or
    // 50; 0 toward 200 at a quarter gives 50.
    const std::vector<Case> cases = {
        {"down, half way", "80", 20, 0.5f, "50"},
        {"up, a quarter", "0", 200, 0.25f, "50"},
        {"up, at the end", "7", 9, 1.0f, "9"},
        {"down to nothing", "80", 0, 1.0f, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ui::LabelAtlas* label = engine::ui::LabelAtlas::create();
        label->setStringValue(c.start);
        CCValueTo* action = CCValueTo::create(1.0f, c.target);
        action->startWithTarget(label);
        action->update(c.time);
        EXPECT_EQ(std::string(label->getStringValue()), c.shown);
    }
}

TEST_F(ValueToTest, ATargetEqualToTheStartLeavesTheTextAlone)
{
    engine::ui::LabelAtlas* label = engine::ui::LabelAtlas::create();
    label->setStringValue("0042");
    CCValueTo* action = CCValueTo::create(1.0f, 42);
    action->startWithTarget(label);
    action->update(0.5f);
    // The target equals the number shown, so the text keeps its leading zeros instead of being
    // rewritten as 42.
    EXPECT_EQ(std::string(label->getStringValue()), "0042");
}

// ---- Page dots

using DotPaginationTest = PooledTest;

TEST_F(DotPaginationTest, TheMarkerMovesOntoTheDotOfThePage)
{
    CCNode* row = CCNode::create();
    std::vector<CCNode*> dots;
    CCMyDotPagination pages;
    for (int i = 0; i < 3; ++i) {
        CCNode* dot = CCNode::create();
        // Dots sit at x 20, 50 and 80, so each page's marker position differs.
        dot->setPosition(CCPoint(20.0f + 30.0f * i, 8));
        row->addChild(dot);
        pages.addDotBG(dot);
        dots.push_back(dot);
    }
    CCNode* marker = CCNode::create();
    row->addChild(marker);
    pages.setSelDot(marker);

    for (int page : {2, 0, 1}) {
        SCOPED_TRACE(page);
        pages.setCurSelIdx(page);
        EXPECT_TRUE(marker->getPosition().equals(dots[page]->getPosition()));
    }
    ::testing::internal::CaptureStdout();
    // Pages 3 and -1 have no dot, so the marker stays on page 1's dot and a message names the
    // missing dot.
    pages.setCurSelIdx(3);
    pages.setCurSelIdx(-1);
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(marker->getPosition().equals(dots[1]->getPosition()))
        << "a page without a dot moves nothing";
    EXPECT_NE(log.find("no dot 3"), std::string::npos) << log;
}

TEST_F(DotPaginationTest, WithoutAMarkerChoosingAPageDoesNothing)
{
    CCNode* dot = CCNode::create();
    CCMyDotPagination pages;
    pages.addDotBG(dot);
    ::testing::internal::CaptureStdout();
    // With dots but no marker, choosing a page only prints a message.
    pages.setCurSelIdx(0);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("no marker"), std::string::npos);
}

}  // namespace
