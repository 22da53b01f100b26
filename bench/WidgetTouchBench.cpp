// The touch group's hit search in a tree of 1,000 widgets (root, 9 rows, 10 cells a row,
// 10 touch-enabled leaves a cell), per touch-began. The search asks children topmost first, so
// a touch on the first leaf added is the longest search that still hits, and a touch on no
// widget asks every widget.

#include <benchmark/benchmark.h>

#include "engine/CCDirector.h"
#include "engine/touch_dispatcher/CCTouch.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/GUI/Widget.h"
#include "tests/support/DesignView.h"
#include "tests/support/OffscreenGL.h"

using namespace engine;
using engine::ui::Layout;
using engine::ui::TouchGroup;
using engine::ui::Widget;

namespace {

const float kWidth = 480;
const float kHeight = 320;
const int kRows = 9;
const int kCellsPerRow = 10;
const int kLeavesPerCell = 10;
const float kRowHeight = 32;
const float kCellWidth = 46;

Layout* layoutAt(float x, float y, float width, float height)
{
    Layout* layout = Layout::create();
    layout->setSize(CCSize(width, height));
    layout->setPosition(CCPoint(x, y));
    return layout;
}

// Leaves of a cell sit side by side in a 4-point grid, each 4 x 4.
Widget* leafAt(int index)
{
    Widget* leaf = Widget::create();
    leaf->ignoreContentAdaptWithSize(false);
    leaf->setSize(CCSize(4, 4));
    leaf->setPosition(CCPoint(2 + 4 * index, 2));
    leaf->setTouchEnabled(true);
    return leaf;
}

TouchGroup* buildTree()
{
    TouchGroup* group = TouchGroup::create();
    group->retain();
    for (int row = 0; row < kRows; ++row) {
        Layout* rowLayout = layoutAt(0, row * kRowHeight, kWidth, kRowHeight);
        for (int cell = 0; cell < kCellsPerRow; ++cell) {
            Layout* cellLayout = layoutAt(cell * kCellWidth, 0, kCellWidth, kRowHeight);
            for (int leaf = 0; leaf < kLeavesPerCell; ++leaf) {
                cellLayout->addChild(leafAt(leaf));
            }
            rowLayout->addChild(cellLayout);
        }
        group->addWidget(rowLayout);
    }
    return group;
}

// A finger at a point in GL orientation (origin bottom left).
CCTouch* fingerAt(float x, float y)
{
    CCTouch* touch = new CCTouch();
    touch->setTouchInfo(0, x, kHeight - y);
    return touch;
}

void runTouches(benchmark::State& state, float x, float y, bool expectHit)
{
    if (!testing_support::OffscreenGL::shared()) {
        state.SkipWithError("no GL context");
        return;
    }
    testing_support::DesignView view(kWidth, kHeight);
    CCDirector* director = CCDirector::sharedDirector();
    director->setOpenGLView(&view);
    TouchGroup* group = buildTree();
    CCTouch* touch = fingerAt(x, y);
    for (auto _ : state) {
        const bool claimed = group->ccTouchBegan(touch, nullptr);
        if (claimed != expectHit) {
            state.SkipWithError("the touch did not land where the benchmark meant it to");
            break;
        }
        if (claimed) {
            group->ccTouchCancelled(touch, nullptr);
        }
    }
    touch->release();
    group->release();
    director->setOpenGLView(nullptr);
    director->end();
    director->mainLoop();
}

// The first leaf of the first cell of the first row: every other widget is asked before it.
void BM_TouchBeganHitsTheLastWidgetSearched(benchmark::State& state)
{
    runTouches(state, 2, 2, true);
}
BENCHMARK(BM_TouchBeganHitsTheLastWidgetSearched);

// Above every row: no widget is hit, every one is asked.
void BM_TouchBeganHitsNothing(benchmark::State& state)
{
    runTouches(state, kWidth / 2, kHeight - 4, false);
}
BENCHMARK(BM_TouchBeganHitsNothing);

}  // namespace
