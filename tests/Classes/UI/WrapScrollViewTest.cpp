#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Classes/UI/WrapScrollView.h"
#include "tests/Classes/UI/LayerTouchSupport.h"

namespace {

using Reports = std::vector<std::pair<int, int>>;

const int kTapped = WrapScrollView::kTapped;
const int kSettled = WrapScrollView::kSettled;

// A view over the lower 400 points of the screen with `count` cells of 200 x 200 points, each
// standing on (x, 100) in the scene, all at the centre to begin with.
class WrapScrollViewTest : public layertouch::LayerTouchTest {
protected:
    void build(int count)
    {
        view = new WrapScrollView();
        ASSERT_TRUE(view->init());
        view->autorelease();
        view->setContentSize(engine::CCSize(640, 400));
        scene->addChild(view);
        view->setButtonCallBack(&listener, wrapscrollselector(layertouch::ReportListener::heard));
        for (int i = 0; i < count; ++i) {
            engine::CCNode* cell = engine::CCNode::create();
            cell->setContentSize(engine::CCSize(200, 200));
            cell->setPosition(engine::CCPoint(320, 100));
            scene->addChild(cell);
            view->addCell(cell);
            cells.push_back(cell);
        }
    }

    // Puts the cell that is current on x, then swipes far away from every cell.
    void swipeWithCurrentAt(float x)
    {
        cells[view->getCurIndex()]->setPositionX(x);
        stroke({{600, 380}, {560, 380}});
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
        swipeWithCurrentAt(c.currentX);
        EXPECT_EQ(listener.reports, Reports({{c.expectedIndex, kSettled}}));
        EXPECT_EQ(view->getCurIndex(), c.expectedIndex);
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
