/*
 * Times one scheduler step while 100 widget trees each play a looping five-track editor timeline.
 * animationSection builds the timeline JSON in code. BM_TimelinesPlaying parses it once, hands it
 * to every root's widget action manager and starts it by name, then times 1/60 s scheduler
 * updates. Each update counts its 500 tracks as items. The roots are retained for the whole run,
 * with onEnter and onExit around their time on stage, and are released after it.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/cocoa/CCAutoreleasePool.h"
#include "extensions/editor/Action/ActionManager.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/Widget.h"
#include "extensions/editor/Json/JsonDocument.h"

using namespace engine;
using engine::extension::ActionManager;
using engine::ui::Widget;

namespace {

// Number of widget trees, each with its own action manager and its own playing timeline.
const int kTimelines = 100;
// Child widgets per tree; tags 1 to 5 each match the ActionTag of one track.
const int kTracks = 5;

// One looping timeline of five tracks, each moving, scaling, turning and fading its widget
// through four eased key frames, as a screen's idle animation does.
std::string animationSection()
{
    // Joins the tracks and their frames with commas, leaving out the separator before the first
    // entry of each list.
    std::string tracks;
    for (int tag = 1; tag <= kTracks; ++tag) {
        std::string frames;
        // Frame ids are 0, 10, 20 and 30, so tweenType runs 3 to 6 and opacity 255 to 105; for tag
        // 2 at frame 20, positionx and rotation are 40, tweenType is 5 and opacity is 155.
        for (int frame = 0; frame <= 30; frame += 10) {
            const std::string value = std::to_string(frame * tag);
            frames += std::string(frames.empty() ? "" : ",") + R"({"frameid": )" +
                      std::to_string(frame) + R"(, "tweenType": )" +
                      std::to_string(frame / 10 + 3) + R"(, "positionx": )" + value +
                      R"(, "positiony": 0, "scalex": 1.5, )" + R"("scaley": 0.5, "rotation": )" +
                      value + R"(, "opacity": )" + std::to_string(255 - frame * 5) + "}";
        }
        tracks += std::string(tracks.empty() ? "" : ",") + R"({"ActionTag": )" +
                  std::to_string(tag) + R"(, "actionframelist": [)" + frames + "]}";
    }
    // Wraps the tracks in a single looping action named idle, the name the benchmark plays it by.
    return R"({"actionlist": [{"name": "idle", "loop": true, "unittime": 0.1, )"
           R"("actionnodelist": [)" +
           tracks + "]}]}";
}

// One frame of the scheduler with 100 timelines of 5 tracks playing: the actions step, then
// every timeline checks whether its tracks are done.
void BM_TimelinesPlaying(benchmark::State& state)
{
    rapidjson::Document animation;
    // Parsed once; every root reads this same document.
    animation.Parse(animationSection().c_str());
    std::vector<Widget*> roots;
    for (int i = 0; i < kTimelines; ++i) {
        Widget* root = Widget::create();
        for (int tag = 1; tag <= kTracks; ++tag) {
            Widget* widget = Widget::create();
            // The tag ties this child to the track with the same ActionTag.
            widget->setActionTag(tag);
            root->addChild(widget);
        }
        // Keeps the root alive past the pool pop below; the matching release is in the teardown
        // loop.
        root->retain();
        root->onEnter();
        root->getWidgetActionManager()->initWithDictionary("ui/ui_idle.ExportJson", animation,
                                                           root);
        // Plays by the bare file name, not by the path given to initWithDictionary.
        root->getWidgetActionManager()->playActionByName("ui_idle.ExportJson", "idle");
        roots.push_back(root);
    }
    // Drains the autorelease pool, as the director's main loop does after each frame.
    CCPoolManager::sharedPoolManager()->pop();
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    // One step before timing starts, so the loop measures frames of timelines that are already
    // running.
    scheduler->update(1.0f / 60);

    for (auto _ : state) {
        scheduler->update(1.0f / 60);
    }
    // Each iteration steps 100 timelines of 5 tracks, so 500 items per update.
    state.SetItemsProcessed(state.iterations() * kTimelines * kTracks);

    for (Widget* root : roots) {
        // onExit first, matching the onEnter above, then release to balance the retain.
        root->onExit();
        root->release();
    }
}
BENCHMARK(BM_TimelinesPlaying)->Unit(benchmark::kMicrosecond);

}  // namespace
