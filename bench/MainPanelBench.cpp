// A page switch of the hub: the page on top goes and the next one is built through the screen
// table, as a navigation event does; once between two titled stand-ins, once into and out of the
// home page, the heaviest page the hub shows now.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "Classes/Game/Game.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Public/TableFunc.h"
#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/platform/linux/CCSettingsStore.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "engine/support/user_default/CCUserDefault.h"
#include "tests/support/OffscreenGL.h"
#include "tests/support/content/ContentKit.h"
#include "tests/support/tables/TreeFolder.h"

namespace {

// The game started over the generated home content, with the hub made but not on a scene: the
// events go straight to its handler, as the event queue would deliver them.
class Hub {
public:
    Hub()
    {
        ::setenv("HOME", (folder.Path() + "/home").c_str(), 1);
        testing_support::OffscreenGL::shared();
        contentkit::ContentFolder content(folder.Path());
        contentkit::WriteState(content, "home");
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

}  // namespace

BENCHMARK(BM_SwitchBetweenStandIns);
BENCHMARK(BM_SwitchIntoAndOutOfTheHomePage);
