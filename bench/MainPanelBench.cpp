// A page switch of the hub: the page on top goes and the next one is built through the screen
// table, as a navigation event does; once between two titled stand-ins, once into and out of the
// home page, the heaviest page the hub shows now. And a frame of the hub at the home page on the
// game's design size: the pixels its draws cover, in screens (one screen is every pixel drawn
// once), its draw calls and the nodes it shows.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cstdlib>

#include "Classes/Game/Game.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Public/TableFunc.h"
#include "engine/CCConfiguration.h"
#include "engine/CCDirector.h"
#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/layers_scenes_transitions_nodes/CCScene.h"
#include "engine/platform/linux/CCSettingsStore.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "engine/support/CCFillMeter.h"
#include "engine/support/user_default/CCUserDefault.h"
#include "tests/support/DesignView.h"
#include "tests/support/OffscreenGL.h"
#include "tests/support/content/ContentKit.h"
#include "tests/support/content/DemoPack.h"
#include "tests/support/tables/TreeFolder.h"

namespace {

// The game's design size, which the hub's layout fills.
const int kScreenWidth = 640;
const int kScreenHeight = 960;

// The game started over the generated home content (or the demo's, pictures and all), with the
// hub made but not on a scene: the events go straight to its handler, as the event queue would
// deliver them.
class Hub {
public:
    explicit Hub(bool demo = false)
    {
        ::setenv("HOME", (folder.Path() + "/home").c_str(), 1);
        testing_support::OffscreenGL::shared(kScreenWidth, kScreenHeight);
        // Without the context's limits every texture is refused as too large.
        engine::CCConfiguration::sharedConfiguration()->gatherGPUInfo();
        contentkit::ContentFolder content(folder.Path());
        if (demo) {
            contentkit::WriteDemoPack(content, "");
        } else {
            contentkit::WriteState(content, "home");
        }
        Game::sharedGame()->Instance();
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        UI_MainPanel::registerScreens();
        panel = UI_MainPanel::create();
        panel->retain();
    }
    ~Hub()
    {
        panel->release();
        engine::CCPoolManager::sharedPoolManager()->pop();
        Game::sharedGame()->shutdown();
        gUnloadAllTables();
        // The settings go with the folder they were kept in.
        engine::CCUserDefault::purgeSharedUserDefault();
        engine::CCSettingsStore::purgeSharedStore();
    }

    void send(EVENT_INDEX_DEFINE index, int first)
    {
        EventDefine event;
        event.index = index;
        event.nParam1 = first;
        panel->HandlerEvent(event);
    }

    tablefixture::TreeFolder folder;
    UI_MainPanel* panel = nullptr;
};

void BM_SwitchBetweenStandIns(benchmark::State& state)
{
    Hub hub;
    hub.send(EVENT_GOTO_TAB, MAIN_TAB_SHOP);
    for (auto _ : state) {
        hub.send(EVENT_PUSH_PANEL, PANEL_HERO_PALACE);
        hub.send(EVENT_POP_PANEL, 0);
        engine::CCPoolManager::sharedPoolManager()->pop();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

void BM_SwitchIntoAndOutOfTheHomePage(benchmark::State& state)
{
    Hub hub;
    for (auto _ : state) {
        hub.send(EVENT_GOTO_TAB, MAIN_TAB_HOME);
        hub.send(EVENT_GOTO_TAB, MAIN_TAB_SHOP);
        engine::CCPoolManager::sharedPoolManager()->pop();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

int VisibleNodes(engine::CCNode* node)
{
    if (!node->isVisible()) {
        return 0;
    }
    int count = 1;
    engine::CCArray* children = node->CCNode::getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        count += VisibleNodes(static_cast<engine::CCNode*>(children->objectAtIndex(i)));
    }
    return count;
}

void BM_HubFrame(benchmark::State& state)
{
    Hub hub(true);
    // The window is there before the hub opens its first page, as in the game.
    testing_support::PixelView view(kScreenWidth, kScreenHeight);
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    director->setOpenGLView(&view);
    director->setProjection(engine::kCCDirectorProjection2D);
    hub.send(EVENT_GOTO_TAB, MAIN_TAB_HOME);
    engine::CCScene* scene = engine::CCScene::create();
    scene->addChild(hub.panel);
    director->runWithScene(scene);
    // The first frames enter the scene and place the layouts.
    for (int frame = 0; frame < 60; ++frame) {
        director->mainLoop();
    }
    double pixels = 0;
    unsigned int draws = 0;
    for (auto _ : state) {
        const unsigned int drawsBefore = engine::g_uNumberOfDraws;
        engine::CCFillMeter::start();
        director->mainLoop();
        engine::CCFillMeter::stop();
        glFinish();
        pixels += engine::CCFillMeter::pixels();
        draws += engine::g_uNumberOfDraws - drawsBefore;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["screens"] = pixels / frames / (kScreenWidth * kScreenHeight);
    state.counters["draws"] = draws / frames;
    state.counters["nodes"] = VisibleNodes(scene);
    if (std::getenv("RAVLIN_HUB_FRAME_PNG")) {
        testing_support::OffscreenGL::shared()->saveFrame("hub_frame");
    }
    scene->removeChild(hub.panel, true);
    director->end();
    director->mainLoop();  // purges the director, which lets go of the view
}

}  // namespace

BENCHMARK(BM_SwitchBetweenStandIns);
BENCHMARK(BM_SwitchIntoAndOutOfTheHomePage);
BENCHMARK(BM_HubFrame)->Unit(benchmark::kMicrosecond);
