/*
 * Checks how a view maps a design resolution onto its frame under each resolution policy, and what
 * it passes on to GL and to the shared director. A table of hand-worked cases drives two tests.
 * One sets the policy on a fresh view at the case's frame; the other sets it at 500 x 1200 and
 * then resizes. Both check the result through one helper. Other tests cover defaults, ignored
 * input and view names, and the GL fixture adds view ports, scissor boxes and the director's
 * window size.
 */
#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "tests/engine/platform/app/ViewTestSupport.h"
#include "tests/support/OffscreenGL.h"

using app_test::BareView;
using engine::CCPoint;
using engine::CCSize;
using engine::ResolutionPolicy;

namespace {

class DesignResolution : public ::testing::Test {
protected:
    void TearDown() override { app_test::purgeDirector(); }

    // Used by the single-case tests; the table tests make a new view per row, so no earlier row's
    // design carries over.
    BareView view;
};

// One row of the table: the frame in pixels, the expected axis scales, the view port in frame
// pixels, the design size after the policy, and the visible area in design points.
struct PolicyCase {
    const char* name;
    ResolutionPolicy policy;
    CCSize frame;
    float scaleX, scaleY;
    // x, y, width, height of the view port on the frame
    float viewPort[4];
    // Differs from the 640 x 960 asked for only under the fixed policies, which round the free
    // axis up: 640 / 1.18333 = 540.85 gives 541, and 1024 / 1.2 = 853.33 gives 854.
    CCSize design;
    CCPoint visibleOrigin;
    CCSize visibleSize;
};

// Worked out by hand from the 640 x 960 design: on 640 x 1136 the axis scales are 1 and
// 1136/960 = 1.18333; on 768 x 1024 they are 1.2 and 1024/960 = 1.06667.
const PolicyCase kPolicyCases[] = {
    {"exact fit, tall",
     engine::kResolutionExactFit,
     {640, 1136},
     1,
     1.183333f,
     {0, 0, 640, 1136},
     {640, 960},
     {0, 0},
     {640, 960}},
    {"no border, tall",
     engine::kResolutionNoBorder,
     {640, 1136},
     1.183333f,
     1.183333f,
     {-58.66667f, 0, 757.3333f, 1136},
     {640, 960},
     {49.57747f, 0},
     {540.8451f, 960}},
    {"show all, tall",
     engine::kResolutionShowAll,
     {640, 1136},
     1,
     1,
     {0, 88, 640, 960},
     {640, 960},
     {0, 0},
     {640, 960}},
    {"fixed height, tall",
     engine::kResolutionFixedHeight,
     {640, 1136},
     1.183333f,
     1.183333f,
     {-0.0916667f, 0, 640.1833f, 1136},
     {541, 960},
     {0, 0},
     {541, 960}},
    {"fixed width, tall",
     engine::kResolutionFixedWidth,
     {640, 1136},
     1,
     1,
     {0, 0, 640, 1136},
     {640, 1136},
     {0, 0},
     {640, 1136}},
    {"exact fit, wide",
     engine::kResolutionExactFit,
     {768, 1024},
     1.2f,
     1.066667f,
     {0, 0, 768, 1024},
     {640, 960},
     {0, 0},
     {640, 960}},
    {"no border, wide",
     engine::kResolutionNoBorder,
     {768, 1024},
     1.2f,
     1.2f,
     {0, -64, 768, 1152},
     {640, 960},
     {0, 53.33333f},
     {640, 853.3333f}},
    {"show all, wide",
     engine::kResolutionShowAll,
     {768, 1024},
     1.066667f,
     1.066667f,
     {42.66667f, 0, 682.6667f, 1024},
     {640, 960},
     {0, 0},
     {640, 960}},
    {"fixed height, wide",
     engine::kResolutionFixedHeight,
     {768, 1024},
     1.066667f,
     1.066667f,
     {0, 0, 768, 1024},
     {720, 960},
     {0, 0},
     {720, 960}},
    {"fixed width, wide",
     engine::kResolutionFixedWidth,
     {768, 1024},
     1.2f,
     1.2f,
     {0, -0.4f, 768, 1024.8f},
     {640, 854},
     {0, 0},
     {640, 854}},
};

void expectPolicyCase(const BareView& view, const PolicyCase& c)
{
    // Table values are rounded to about six digits, so floats are compared within a thousandth;
    // the design size is whole after rounding up and is compared exactly.
    constexpr float kTolerance = 1e-3f;
    EXPECT_NEAR(view.getScaleX(), c.scaleX, kTolerance);
    EXPECT_NEAR(view.getScaleY(), c.scaleY, kTolerance);
    const engine::CCRect& viewPort = view.getViewPortRect();
    EXPECT_NEAR(viewPort.origin.x, c.viewPort[0], kTolerance);
    EXPECT_NEAR(viewPort.origin.y, c.viewPort[1], kTolerance);
    EXPECT_NEAR(viewPort.extent.width, c.viewPort[2], kTolerance);
    EXPECT_NEAR(viewPort.extent.height, c.viewPort[3], kTolerance);
    EXPECT_FLOAT_EQ(view.getDesignResolutionSize().width, c.design.width);
    EXPECT_FLOAT_EQ(view.getDesignResolutionSize().height, c.design.height);
    EXPECT_NEAR(view.getVisibleOrigin().x, c.visibleOrigin.x, kTolerance);
    EXPECT_NEAR(view.getVisibleOrigin().y, c.visibleOrigin.y, kTolerance);
    EXPECT_NEAR(view.getVisibleSize().width, c.visibleSize.width, kTolerance);
    EXPECT_NEAR(view.getVisibleSize().height, c.visibleSize.height, kTolerance);
    EXPECT_EQ(view.getResolutionPolicy(), c.policy);
}

TEST_F(DesignResolution, EachPolicyGivesItsScalesViewPortAndVisibleArea)
{
    for (const PolicyCase& c : kPolicyCases) {
        // Names the failing row in each assertion message, since every row runs the same checks.
        SCOPED_TRACE(c.name);
        BareView fresh;
        fresh.setFrameSize(c.frame.width, c.frame.height);
        // Worked row, no border on 640 x 1136: scale max(1, 1.18333) = 1.18333, so the view port
        // is 640 * 1.18333 = 757.33 wide and starts at (640 - 757.33) / 2 = -58.67. The visible
        // width is 640 / 1.18333 = 540.85, starting (640 - 540.85) / 2 = 49.58 points in.
        fresh.setDesignResolutionSize(640, 960, c.policy);
        expectPolicyCase(fresh, c);
    }
}

// A resized window: the design asked for is fitted into the new frame, not the one a fixed-width
// or fixed-height policy widened for the old frame.
TEST_F(DesignResolution, AResizedFrameEndsAsAViewMadeAtThatSize)
{
    for (const PolicyCase& c : kPolicyCases) {
        SCOPED_TRACE(c.name);
        BareView resized;
        // At 500 x 1200, fixed width would give scale 500 / 640 = 0.78125 and a 640 x 1536 design;
        // the resize must begin again from 640 x 960 to match the row.
        resized.setFrameSize(500, 1200);
        resized.setDesignResolutionSize(640, 960, c.policy);
        resized.resizeFrame(c.frame.width, c.frame.height);
        EXPECT_TRUE(resized.getFrameSize().equals(c.frame));
        expectPolicyCase(resized, c);
    }
}

TEST_F(DesignResolution, AResizedFrameWithoutADesignIsTheDesign)
{
    view.setFrameSize(640, 960);
    // With no design set, the design follows the frame and the policy stays unknown.
    view.resizeFrame(320, 400);
    EXPECT_TRUE(view.getDesignResolutionSize().equals(CCSize(320, 400)));
    EXPECT_EQ(view.getResolutionPolicy(), engine::kResolutionUnKnown);
}

TEST_F(DesignResolution, ANewViewWorksOneToOneWithItsFrame)
{
    EXPECT_EQ(view.getResolutionPolicy(), engine::kResolutionUnKnown);
    view.setFrameSize(480, 800);
    // A frame on a view without a design becomes the design too, so both scales stay 1.
    EXPECT_TRUE(view.getDesignResolutionSize().equals(CCSize(480, 800)));
    EXPECT_TRUE(view.getVisibleSize().equals(CCSize(480, 800)));
    EXPECT_FLOAT_EQ(view.getScaleX(), 1);
    EXPECT_FLOAT_EQ(view.getScaleY(), 1);
}

TEST_F(DesignResolution, AZeroDesignSizeChangesNothing)
{
    view.setFrameSize(640, 1136);
    view.setDesignResolutionSize(640, 960, engine::kResolutionShowAll);
    // A zero width or height leaves all of the earlier state untouched, the policy included.
    view.setDesignResolutionSize(0, 960, engine::kResolutionExactFit);
    view.setDesignResolutionSize(640, 0, engine::kResolutionNoBorder);

    EXPECT_EQ(view.getResolutionPolicy(), engine::kResolutionShowAll);
    EXPECT_TRUE(view.getDesignResolutionSize().equals(CCSize(640, 960)));
    // Show all from the first call: scale min(1, 1.18333) = 1, centred at (1136 - 960) / 2 = 88.
    EXPECT_TRUE(view.getViewPortRect().equals(engine::CCRect(0, 88, 640, 960)));
    EXPECT_FLOAT_EQ(view.getScaleY(), 1);
}

TEST_F(DesignResolution, AnUnknownPolicyPassedInScalesLikeExactFit)
{
    view.setFrameSize(768, 1024);
    // An unknown policy keeps the two axis scales 768 / 640 = 1.2 and 1024 / 960 = 1.06667 instead
    // of one shared scale.
    view.setDesignResolutionSize(640, 960, engine::kResolutionUnKnown);
    EXPECT_FLOAT_EQ(view.getScaleX(), 1.2f);
    EXPECT_NEAR(view.getScaleY(), 1.066667f, 1e-5);
}

TEST_F(DesignResolution, ViewNameKeepsFiftyCharactersAndIgnoresEmptyNames)
{
    view.setViewName("main");
    // Empty and null names are ignored, so the earlier name survives.
    view.setViewName("");
    view.setViewName(nullptr);
    EXPECT_EQ(view.getViewName(), "main");
    const std::string longName(80, 'n');
    // Longer names are cut to their first fifty characters.
    view.setViewName(longName.c_str());
    EXPECT_EQ(view.getViewName(), std::string(50, 'n'));
}

// GL: the view turns design points into GL view ports and scissor boxes.
class DesignResolutionGL : public DesignResolution {
protected:
    void SetUp() override { ASSERT_NE(testing_support::OffscreenGL::shared(), nullptr); }
};

TEST_F(DesignResolutionGL, ViewPortAndScissorAreDesignPointsOnTheFrame)
{
    view.setFrameSize(640, 1136);
    view.setDesignResolutionSize(640, 960, engine::kResolutionShowAll);

    // Show all here has scale 1 and puts the design area 88 pixels up, so y 20 gives 108, while
    // 10.9 and 50.5 truncate to 10 and 50.
    view.setViewPortInPoints(10.9f, 20, 100, 50.5f);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 10) << "truncated toward zero";
    EXPECT_EQ(viewport[1], 108);
    EXPECT_EQ(viewport[2], 100);
    EXPECT_EQ(viewport[3], 50);

    glEnable(GL_SCISSOR_TEST);
    EXPECT_TRUE(view.isScissorEnabled());
    // The scissor box is read back from GL and turned into design points again, so the same
    // rectangle returns.
    view.setScissorInPoints(5, 6, 30, 40);
    const engine::CCRect scissor = view.getScissorRect();
    EXPECT_TRUE(scissor.equals(engine::CCRect(5, 6, 30, 40)))
        << scissor.origin.x << "," << scissor.origin.y;
    glDisable(GL_SCISSOR_TEST);
    EXPECT_FALSE(view.isScissorEnabled());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(DesignResolutionGL, TheDirectorDrawingIntoTheViewFollowsARecomputedDesignSize)
{
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    view.setFrameSize(640, 1136);
    director->setOpenGLView(&view);
    // With no design yet, the director's window size is the frame itself.
    EXPECT_TRUE(director->getWinSize().equals(CCSize(640, 1136)));

    view.setDesignResolutionSize(640, 960, engine::kResolutionFixedHeight);
    // Fixed height: 640 / 1.18333 rounds up to 541 design points wide.
    EXPECT_TRUE(director->getWinSize().equals(CCSize(541, 960)));

    view.setDesignResolutionSize(640, 960, engine::kResolutionFixedWidth);
    // Fixed width on a 640-wide frame keeps scale 1, so the design grows to the full 1136 height.
    EXPECT_TRUE(director->getWinSize().equals(CCSize(640, 1136)));

    // The director sets the whole design area as the view port.
    view.setDesignResolutionSize(640, 960, engine::kResolutionShowAll);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[1], 88);
    EXPECT_EQ(viewport[3], 960);
}

TEST_F(DesignResolutionGL, OnlyTheDirectorsOwnViewChangesItsWindowSize)
{
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    view.setFrameSize(640, 960);
    director->setOpenGLView(&view);

    BareView other;
    other.setFrameSize(320, 480);
    // This view is not the one the director draws into, so its design change must leave the window
    // size alone.
    other.setDesignResolutionSize(100, 100, engine::kResolutionShowAll);
    EXPECT_TRUE(director->getWinSize().equals(CCSize(640, 960)));
}

}  // namespace
