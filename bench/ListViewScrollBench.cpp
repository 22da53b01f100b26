// One frame of a list of 200 items while it scrolls: the director's step (the list's per-frame
// update moving the content) and the visit that lays out and draws the clipped list, on a
// stepped clock of 1/60 s a frame. Each frame ends with glFinish, so the time includes the GPU's
// work. The list scrolls from top to bottom and back, two seconds each way.

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <string>

#include "engine/CCDirector.h"
#include "engine/layers_scenes_transitions_nodes/CCScene.h"
#include "extensions/editor/GUI/ListView.h"
#include "tests/support/DesignView.h"
#include "tests/support/OffscreenGL.h"

using namespace engine;
using engine::ui::Layout;
using engine::ui::ListView;
using engine::ui::Widget;

namespace {

const float kWidth = 320;
const float kHeight = 480;
const int kItems = 200;
const float kItemHeight = 40;
const double kFrameTime = 1.0 / 60;

// A row: a coloured panel with a smaller touchable panel in it.
Layout* makeItem(int index)
{
    Layout* item = Layout::create();
    item->setSize(CCSize(kWidth - 20, kItemHeight));
    item->setBackGroundColorType(engine::ui::BG_COLOR_SOLID);
    const GLubyte shade = static_cast<GLubyte>(60 + index % 4 * 40);
    item->setBackGroundColor(ccc3(shade, 80, 160));
    Layout* button = Layout::create();
    button->setSize(CCSize(60, kItemHeight - 10));
    button->setPosition(CCPoint(kWidth - 100, 5));
    button->setBackGroundColorType(engine::ui::BG_COLOR_SOLID);
    button->setTouchEnabled(true);
    item->addChild(button);
    return item;
}

void BM_ListOf200ItemsScrollingFrame(benchmark::State& state)
{
    if (!testing_support::OffscreenGL::shared(static_cast<int>(kWidth),
                                              static_cast<int>(kHeight))) {
        state.SkipWithError("no GL context");
        return;
    }
    testing_support::PixelView view(kWidth, kHeight);
    CCDirector* director = CCDirector::sharedDirector();
    double seconds = 1000;
    director->setClock([&seconds] {
        CCFrameTime time;
        time.seconds = static_cast<int64_t>(seconds);
        time.microseconds =
            static_cast<int64_t>((seconds - static_cast<double>(time.seconds)) * 1e6);
        return time;
    });
    director->setOpenGLView(&view);
    CCScene* scene = CCScene::create();
    director->runWithScene(scene);

    ListView* list = ListView::create();
    list->setSize(CCSize(kWidth, kHeight));
    list->setItemsMargin(4);
    for (int i = 0; i < kItems; ++i) {
        list->pushBackCustomItem(makeItem(i));
    }
    scene->addChild(list);
    director->mainLoop();

    bool towardsBottom = true;
    for (auto _ : state) {
        if (!list->isAutoScrolling()) {
            list->scrollToPercentVertical(towardsBottom ? 100 : 0, 2, false);
            towardsBottom = !towardsBottom;
        }
        seconds += kFrameTime;
        director->mainLoop();
        glFinish();
    }
    const float contentHeight = list->getInnerContainerSize().height;
    if (contentHeight < kItems * kItemHeight) {
        state.SkipWithError("the list did not size its content to its items");
    }
    state.counters["items"] = kItems;

    director->end();
    director->mainLoop();  // purges the director, which lets go of the view
}
BENCHMARK(BM_ListOf200ItemsScrollingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
