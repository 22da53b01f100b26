/*
 * Drives a RotationStage through a LayerTouchTest scene: build makes a 640 by 400 stage with the
 * given number of cells, stroke and frame feed it touches and time, and a ReportListener collects
 * the (cell, kind) pairs the stage reports. The cases check where each cell sits on the ellipse
 * and how big, bright and deep it is, how a drag turns the ring and how the release snaps it,
 * which cell a tap reports, and which touches reach the witness layer instead. Every test calls
 * build first, because stage and listener are fixture state shared by all cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "Classes/UI/RotationStage.h"
#include "tests/Classes/UI/LayerTouchSupport.h"
#include "tests/support/OffscreenGL.h"

namespace {

using Reports = std::vector<std::pair<int, int>>;

// The second member of each reported pair; the first is the cell index.
const int kInFront = RotationStage::kInFront;
const int kTapped = RotationStage::kTapped;

// Stages over the lower 400 points of the screen whose cells are coloured squares of 300 points
// standing on their position, each with one coloured child.
class RotationStageTest : public layertouch::LayerTouchTest {
protected:
    RotationStage* build(int count)
    {
        // Detaches the stage from an earlier build, so a test that builds once per case has one
        // stage in the scene and only that stage's reports in the listener.
        if (stage != nullptr) {
            stage->removeFromParent();
        }
        listener.reports.clear();
        // Made with new and then autoreleased, so the scene's addChild holds the stage and the
        // stage field is only a borrowed pointer.
        stage = new RotationStage();
        EXPECT_TRUE(stage->init());
        stage->autorelease();
        stage->setContentSize(engine::CCSize(640, 400));
        // Slots must exist before setCell; CellsOutsideTheSlotsAreRefused shows that index 2 of a
        // two-slot stage and index -1 are ignored.
        EXPECT_TRUE(stage->InitCapacity(count));
        for (int i = 0; i < count; ++i) {
            engine::CCLayerColor* cell = square(colourOf(i), 300);
            // The child lets the depth test check that a cell's opacity reaches its children.
            cell->addChild(square(colourOf(i), 100));
            stage->setCell(i, cell);
        }
        stage->setNpcStageCallBack(&listener,
                                   stagereportselector(layertouch::ReportListener::heard));
        scene->addChild(stage);
        return stage;
    }

    // Green, blue, yellow and red, round again.
    static engine::ccColor4B colourOf(int index)
    {
        const engine::ccColor4B colours[] = {
            engine::ccc4(0, 255, 0, 255), engine::ccc4(0, 0, 255, 255),
            engine::ccc4(255, 255, 0, 255), engine::ccc4(255, 0, 0, 255)};
        // For example, index 5 gives 5 % 4 = 1, which is blue.
        return colours[index % 4];
    }

    static engine::CCLayerColor* square(const engine::ccColor4B& colour, float side)
    {
        engine::CCLayerColor* square = engine::CCLayerColor::create(colour, side, side);
        // The anchor is at the bottom centre and the position is taken at the anchor, so a cell's
        // position is the middle of its lower edge.
        square->ignoreAnchorPointForPosition(false);
        square->setAnchorPoint(engine::CCPoint(0.5f, 0));
        return square;
    }

    // Frames until the ring rests; false when it is still snapping after five seconds.
    bool settle()
    {
        // The bound keeps a snap that never ends from hanging the test; callers assert on the
        // result.
        for (int i = 0; i < 300 && stage->isSnapping(); ++i) {
            frame();
        }
        return !stage->isSnapping();
    }

    static unsigned char opacityOf(engine::CCNode* node)
    {
        // Assumes node implements CCRGBAProtocol, which the CCLayerColor squares built here do.
        return dynamic_cast<engine::CCRGBAProtocol*>(node)->getOpacity();
    }

    RotationStage* stage = nullptr;
    layertouch::ReportListener listener;
};

TEST_F(RotationStageTest, EnteringPutsCellOneInFrontAndSizesEveryCellByItsDepth)
{
    struct Case {
        const char* name;
        int cell;
        engine::CCPoint position;
        float scale;
        int opacity;
        int zOrder;
    };
    // Four cells a quarter turn apart, cell 1 at the bottom of the ellipse.
    const std::vector<Case> cases = {
        {"left", 0, {320 - 219, 80}, 0.65f, 229, 80},
        {"front", 1, {320, 0}, 0.8f, 255, 160},
        {"right", 2, {320 + 219, 80}, 0.65f, 229, 80},
        {"back", 3, {320, 160}, 0.5f, 204, 0},
    };
    // The expected values are linear in the cell's height y on the ellipse: scale 0.8 - 0.3·y/160,
    // opacity 255 - 51·y/160 and z order 160 - y. For a waist cell at y 80 that gives 0.65, 229.5
    // and 80.
    build(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::CCNode* cell = stage->getCell(c.cell);
        ASSERT_NE(cell, nullptr);
        EXPECT_NEAR(cell->getPositionX(), c.position.x, 0.01);
        EXPECT_NEAR(cell->getPositionY(), c.position.y, 0.01);
        // Depths are whole points, so a cell on the ellipse's waist may sit one point deeper.
        EXPECT_NEAR(cell->getScale(), c.scale, 0.3 / 160 + 1e-4);
        EXPECT_NEAR(opacityOf(cell), c.opacity, 1);
        EXPECT_NEAR(cell->getZOrder(), c.zOrder, 1);
        auto* child = static_cast<engine::CCNode*>(cell->getChildren()->objectAtIndex(0));
        // Children take the cell's opacity, so this holds whatever the cell's own value is.
        EXPECT_EQ(opacityOf(child), opacityOf(cell));
    }
    EXPECT_EQ(stage->getFrontCell(), 1);
    // Entering puts cell 1 in front without reporting it.
    EXPECT_TRUE(listener.reports.empty());
}

TEST_F(RotationStageTest, ADragTurnsTheRingAndTheReleaseSnapsToAWholeCell)
{
    struct Case {
        const char* name;
        std::vector<float> xs;  // the finger's x along the drag, at height 200
        int front;
    };
    // Five cells: one cell is 72 degrees, 192 points of drag.
    const std::vector<Case> cases = {
        {"100 right: over a fifth of a cell on", {320, 370, 420}, 0},
        {"50 right: still over a fifth", {320, 370}, 0},
        {"20 right: back where it was", {320, 340}, 1},
        {"100 left", {320, 270, 220}, 2},
        {"100 right, last move left: the remainder is dropped", {320, 420, 415}, 1},
        {"one whole cell right", {320, 416, 512}, 0},
        {"250 right: a cell and a third", {320, 450, 570}, 4},
    };
    // At three eighths of a degree per point, a fifth of a cell is 14.4 degrees, or 38.4 points.
    // 20 points (7.5 degrees) stays on cell 1, 50 points (18.75) moves to cell 0, and 250 points
    // (93.75 degrees, one cell and 21.75 over) moves two cells, from 1 round to 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built fresh for each case, so every drag starts with cell 1 in front.
        build(5);
        std::vector<engine::CCPoint> path;
        for (float x : c.xs) {
            path.emplace_back(x, 200);
        }
        stroke(path);
        // The release reports the target cell once as in front, before the snap has run.
        EXPECT_EQ(listener.reports, Reports({{c.front, kInFront}}));
        ASSERT_TRUE(settle());
        engine::CCNode* front = stage->getCell(c.front);
        // Within a degree of the bottom of the ellipse, which stands at the stage's foot.
        EXPECT_NEAR(front->getPositionX(), 320, 219 * std::sin(0.0175) + 0.01);
        EXPECT_NEAR(front->getPositionY(), 0, 80 * (1 - std::cos(0.0175)) + 0.01);
    }
}

TEST_F(RotationStageTest, TheDragTurnsTheRingByThreeEighthsOfADegreePerPoint)
{
    build(5);
    const float before = stage->getAngle();
    down(320, 200);
    // 40 points right turns the ring 15 degrees; moving back to 340 leaves a 20 point offset,
    // which is 7.5 degrees. The angle follows the finger's offset from where it went down, not the
    // length of the path.
    moveTo(360, 200);
    // Touch points come back from the view's coordinates a few hundredths of a point off.
    EXPECT_NEAR(stage->getAngle() - before, 15, 0.05);
    moveTo(340, 200);
    EXPECT_NEAR(stage->getAngle() - before, 7.5, 0.05);
}

TEST_F(RotationStageTest, SnappingTakesASixthOfTheWayEachFrameAndATouchFinishesIt)
{
    build(5);
    stroke({{320, 200}, {370, 200}, {420, 200}});
    ASSERT_TRUE(stage->isSnapping());
    // The drag left the ring at -72 + 37.5; it snaps to 0.
    const float start = stage->getAngle();
    EXPECT_NEAR(start, -72 + 37.5, 0.1);
    frame();
    // One frame covers a sixth of the remaining distance: from -34.5 to -34.5 + 34.5/6 = -28.75.
    EXPECT_FLOAT_EQ(stage->getAngle(), start + (0 - start) / 6);
    // A new touch puts the ring at the snap's target at once and stops the snap.
    down(320, 200);
    EXPECT_FALSE(stage->isSnapping());
    EXPECT_EQ(stage->getAngle(), 0);
    up(320, 200);
}

TEST_F(RotationStageTest, ATapReportsTheLowestCellUnderTheFingerNotTheOneDrawnInFront)
{
    struct Case {
        const char* name;
        engine::CCPoint at;
        Reports expected;
    };
    // Cell 3 in front covers x 200 to 440, y 0 to 240; cell 1 at the back x 245 to 395,
    // y 160 to 310.
    const std::vector<Case> cases = {
        {"where the front and back cells overlap", {320, 200}, {{1, kTapped}}},
        {"on the front cell only", {320, 50}, {{3, kTapped}}},
        {"on the back cell only", {320, 290}, {{1, kTapped}}},
        {"on no cell", {620, 380}, {}},
    };
    build(4);
    // With cell 3 in front of four cells, cell 1 is at the back; scale 0.8 makes the front square
    // 240 points wide and scale 0.5 makes the back one 150.
    stage->jumpTo(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener.reports.clear();
        // A stroke of a single point is a tap.
        stroke({c.at});
        EXPECT_EQ(listener.reports, c.expected);
    }
    // Every tap here lies inside the 640 by 400 stage, even the one on no cell, so none reaches
    // the witness.
    EXPECT_EQ(witness->touches, 0);
}

TEST_F(RotationStageTest, AMoveShorterThanFifteenPointsIsStillATap)
{
    build(4);
    const float before = stage->getAngle();
    // A 10 point move turns the ring 3.75 degrees. Because it is under 15 points, it still ends as
    // a tap on cell 1 with no snap.
    stroke({{320, 200}, {330, 200}});
    EXPECT_NE(stage->getAngle(), before);
    EXPECT_EQ(listener.reports, Reports({{1, kTapped}}));
    EXPECT_FALSE(stage->isSnapping());
}

TEST_F(RotationStageTest, TouchesOutsideTheStageAreLeftToOthers)
{
    build(4);
    // y 700 is above the stage's 400 points, so the witness gets the touch and the stage reports
    // nothing.
    stroke({{320, 700}});
    EXPECT_EQ(witness->touches, 1);
    EXPECT_TRUE(listener.reports.empty());
}

TEST_F(RotationStageTest, JumpingUsesWholeDegreesAndScrollingOnlyReports)
{
    build(7);
    // With seven cells, one cell is 360/7, about 51.43 degrees; jumpTo keeps whole degrees, which
    // gives -51 for cell 1.
    stage->jumpTo(1);
    EXPECT_EQ(stage->getAngle(), -51);
    EXPECT_EQ(stage->getFrontCell(), 1);
    EXPECT_TRUE(listener.reports.empty());
    // scrollTo only reports a cell as in front; the angle and the front cell stay as they were.
    stage->scrollTo(2);
    EXPECT_EQ(listener.reports, Reports({{5, kInFront}}));
    EXPECT_EQ(stage->getAngle(), -51);
    EXPECT_EQ(stage->getFrontCell(), 1);
}

TEST_F(RotationStageTest, CellsOutsideTheSlotsAreRefused)
{
    build(2);
    // A ten-point square that neither slot may take; its having no parent shows that neither
    // setCell kept it.
    engine::CCLayerColor* extra = square(colourOf(0), 10);
    stage->setCell(2, extra);
    stage->setCell(-1, extra);
    EXPECT_EQ(extra->getParent(), nullptr);
    EXPECT_EQ(stage->getCell(2), nullptr);
    // A failed InitCapacity leaves the two existing slots in place.
    EXPECT_FALSE(stage->InitCapacity(0));
    EXPECT_EQ(stage->getCellNum(), 2);
}

TEST_F(RotationStageTest, TheStageKeepsItsCellsAcrossLeavingAndEnteringTheScene)
{
    build(3);
    // Retained so that removing the stage from the scene does not free it while it is detached;
    // the release after addChild leaves the scene as owner.
    stage->retain();
    stage->removeFromParent();
    frame();
    scene->addChild(stage);
    stage->release();
    ASSERT_NE(stage->getCell(1), nullptr);
    EXPECT_EQ(stage->getFrontCell(), 1);
    // With three cells of 120 degrees, a 100 point drag turns 37.5 degrees, which is over a fifth
    // of a cell (24), so cell 0 comes in front after re-entering.
    stroke({{320, 200}, {420, 200}});
    EXPECT_EQ(listener.reports, Reports({{0, kInFront}}));
}

TEST_F(RotationStageTest, TheFrontCellIsDrawnOverTheCellBehindIt)
{
    build(4);
    stage->jumpTo(3);
    // Renders once so that the jump shows in the offscreen surface.
    frame();
    testing_support::OffscreenGL* gl = testing_support::OffscreenGL::shared();
    // The surface shows the whole design size; design (320, 200) lies where both cells do.
    const int x = gl->width() / 2;
    const testing_support::Pixel overlap = gl->readPixel(x, gl->height() * 200 / 960);
    const testing_support::Pixel backOnly = gl->readPixel(x, gl->height() * 290 / 960);
    // Saves the frame only when a check below will fail, so the picture can be inspected.
    if (overlap.r < 200 || backOnly.b < 150) {
        gl->saveFrame("rotation_stage_overlap");
    }
    // Cell 3 is red and cell 1 is blue, so red at the overlap means the front cell is drawn on
    // top.
    EXPECT_GT(overlap.r, 200) << testing_support::describe(overlap);
    EXPECT_LT(overlap.b, 60) << testing_support::describe(overlap);
    EXPECT_GT(backOnly.b, 150) << testing_support::describe(backOnly);
    EXPECT_LT(backOnly.r, 60) << testing_support::describe(backOnly);
}

}  // namespace
