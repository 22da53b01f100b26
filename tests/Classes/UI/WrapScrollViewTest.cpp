#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Classes/UI/WrapScrollView.h"
#include "tests/Classes/UI/LayerTouchSupport.h"

namespace {

using Reports = std::vector<std::pair<int, int>>;

const int kTapped = WrapScrollView::kTapped;
const int kSettled = WrapScrollView::kSettled;

// A view over the lower 400 points of the screen (`width` wide from `x`) with `count` cells of 200
// x 200 points, each standing on the middle of its lower edge at (x, 100) in the scene, all at the
// centre to begin with.
class WrapScrollViewTest : public layertouch::LayerTouchTest {
protected:
    void build(int count, float width = 640, float x = 0)
    {
        view = new WrapScrollView();
        ASSERT_TRUE(view->init());
        view->autorelease();
        view->setContentSize(engine::CCSize(width, 400));
        view->setPositionX(x);
        scene->addChild(view);
        view->setButtonCallBack(&listener, wrapscrollselector(layertouch::ReportListener::heard));
        for (int i = 0; i < count; ++i) {
            engine::CCNode* cell = engine::CCNode::create();
            cell->setContentSize(engine::CCSize(200, 200));
            cell->setAnchorPoint(engine::CCPoint(0.5f, 0));
            cell->setPosition(engine::CCPoint(320, 100));
            scene->addChild(cell);
            view->addCell(cell);
            cells.push_back(cell);
        }
    }

    // Puts the cell that is current on x, then touches the view far away from every cell.
    void touchWithCurrentAt(float x)
    {
        cells[view->getCurIndex()]->setPositionX(x);
        stroke({{600, 380}});
    }

    WrapScrollView* view = nullptr;
    std::vector<engine::CCNode*> cells;
    layertouch::ReportListener listener;
};

TEST_F(WrapScrollViewTest, WithoutCellsTouchesPassThroughToWhatLiesBeneath)
{
    build(0);
    stroke({{320, 200}});
    EXPECT_EQ(witness->touches, 1);
    EXPECT_TRUE(listener.reports.empty());
}

TEST_F(WrapScrollViewTest, WithCellsItTakesTheTouchesInsideItsAreaOnly)
{
    build(1);
    stroke({{320, 200}});
    EXPECT_EQ(witness->touches, 0);
    stroke({{320, 700}});
    EXPECT_EQ(witness->touches, 1);
    EXPECT_EQ(listener.reports, Reports({{0, kTapped}, {0, kSettled}}));
}

TEST_F(WrapScrollViewTest, ATouchEndingOnTheCurrentCellIsATapUnlessItStrayed)
{
    struct Case {
        const char* name;
        std::vector<engine::CCPoint> path;
        Reports expected;
    };
    // The current cell covers x 220 to 420 and y 100 to 300.
    const std::vector<Case> cases = {
        {"still on the cell", {{330, 150}}, {{0, kTapped}, {0, kSettled}}},
        {"moved 10 points", {{330, 150}, {340, 150}}, {{0, kTapped}, {0, kSettled}}},
        {"moved 20 points", {{330, 150}, {350, 150}}, {{0, kSettled}}},
        {"strayed and came back", {{330, 150}, {330, 190}, {330, 150}}, {{0, kSettled}}},
        {"beside the cell", {{500, 150}}, {{0, kSettled}}},
        {"below the cell", {{330, 50}}, {{0, kSettled}}},
    };
    build(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener.reports.clear();
        stroke(c.path);
        EXPECT_EQ(listener.reports, c.expected);
    }
}

TEST_F(WrapScrollViewTest, TheEndOfATouchStepsByWhereTheCurrentCellStandsAndWrapsRound)
{
    // Page width 256: a step needs the current cell 128 points from the centre.
    struct Case {
        const char* name;
        float currentX;
        int expectedIndex;
    };
    const std::vector<Case> cases = {
        {"right of the centre: back, round to the last", 448, 2},
        {"left of the centre: forward, round to the first", 100, 0},
        {"left at the page edge: forward", 192, 1},
        {"just inside the page: stays", 193, 1},
        {"right at the page edge: back", 448, 0},
        {"at the centre: stays", 320, 0},
    };
    build(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener.reports.clear();
        touchWithCurrentAt(c.currentX);
        EXPECT_EQ(listener.reports, Reports({{c.expectedIndex, kSettled}}));
        EXPECT_EQ(view->getCurIndex(), c.expectedIndex);
    }
}

TEST_F(WrapScrollViewTest, ASwipeSlidesTheCellsWithTheFingerAndStepsPastHalfAPage)
{
    // Page width 256: the current cell must end 128 points off the centre for a step.
    struct Case {
        const char* name;
        float fromX, toX;
        int expectedIndex;
    };
    const std::vector<Case> cases = {
        {"a short swipe left stays", 500, 380, 0},
        {"a long swipe left steps forward", 500, 360, 1},
        {"a long swipe right steps back", 100, 240, 0},
        {"past the first, back round to the last", 100, 240, 2},
    };
    build(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (engine::CCNode* cell : cells) {
            cell->setPositionX(320);
        }
        listener.reports.clear();
        stroke({{c.fromX, 380}, {(c.fromX + c.toX) / 2, 380}, {c.toX, 380}});
        EXPECT_EQ(listener.reports, Reports({{c.expectedIndex, kSettled}}));
        for (engine::CCNode* cell : cells) {
            EXPECT_NEAR(cell->getPositionX(), 320 + c.toX - c.fromX, 1) << "every cell slid along";
        }
    }
}

TEST_F(WrapScrollViewTest, TheMiddleIsTheViewsOwnWhereverItStands)
{
    // A view 300 points wide from x 100: its middle is at 250 in the scene.
    build(2, 300, 100);
    struct Case {
        const char* name;
        float currentX;
        int expectedIndex;
    };
    // Page width 120: a step needs the current cell 60 points off the middle.
    const std::vector<Case> cases = {
        {"on the middle: stays", 250, 0},
        {"on the design width's centre, but 70 right of the middle: back", 320, 1},
        {"left of the middle: forward, round to the first", 180, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener.reports.clear();
        cells[view->getCurIndex()]->setPositionX(c.currentX);
        stroke({{390, 380}});
        EXPECT_EQ(listener.reports, Reports({{c.expectedIndex, kSettled}}));
    }
}

TEST_F(WrapScrollViewTest, ACancelledTouchEndsLikeAnEndedOne)
{
    build(2);
    cells[0]->setPositionX(100);
    down(110, 150);
    cancel(110, 150);
    EXPECT_EQ(listener.reports, Reports({{0, kTapped}, {1, kSettled}}));
}

TEST_F(WrapScrollViewTest, TheViewKeepsItsCellsAliveAfterTheOwnerLetsThemGo)
{
    build(1);
    cells[0]->removeFromParent();
    frame();
    stroke({{330, 150}});
    EXPECT_EQ(listener.reports, Reports({{0, kTapped}, {0, kSettled}}));
}

}  // namespace
