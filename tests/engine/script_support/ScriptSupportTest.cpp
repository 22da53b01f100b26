/*
 * Tests the script hooks: the shared CCScriptEngineManager, which has no engine unless one is set,
 * and CCTouchScriptHandlerEntry, whose fields echo create's arguments and whose ids rise with each
 * entry created. An installed engine is told, through removeScriptHandler, the handler of each
 * destroyed entry whose handler is nonzero. Entries are autoreleased, so popping the pool destroys
 * them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/script_support/CCScriptSupport.h"

namespace {

class RecordingScriptEngine : public engine::CCScriptEngineProtocol {
public:
    void removeScriptHandler(int handler) override { removed.push_back(handler); }
    std::vector<int> removed;
};

TEST(ScriptHooks, NoScriptEngineIsInstalledAndEntriesCountFromOne)
{
    auto* manager = engine::CCScriptEngineManager::sharedManager();
    EXPECT_EQ(manager, engine::CCScriptEngineManager::sharedManager());
    EXPECT_EQ(manager->getScriptEngine(), nullptr);

    auto* first = engine::CCTouchScriptHandlerEntry::create(7, true, -3, false);
    auto* second = engine::CCTouchScriptHandlerEntry::create(0, false, 2, true);
    // The first entry created in this process gets id 1 and the next gets 2.
    EXPECT_EQ(first->getEntryId(), 1);
    EXPECT_EQ(second->getEntryId(), 2);
    EXPECT_EQ(first->getHandler(), 7);
    EXPECT_TRUE(first->isMultiTouches());
    EXPECT_EQ(first->getPriority(), -3);
    EXPECT_FALSE(first->getSwallowsTouches());
    EXPECT_TRUE(second->getSwallowsTouches());
    // Popping the pool releases the autoreleased entries created above.
    engine::CCPoolManager::sharedPoolManager()->pop();
}

TEST(ScriptHooks, AnInstalledEngineForgetsTheHandlersOfDestroyedEntries)
{
    RecordingScriptEngine scriptEngine;
    engine::CCScriptEngineManager::sharedManager()->setScriptEngine(&scriptEngine);
    engine::CCTouchScriptHandlerEntry::create(11, false, 0, false);
    engine::CCTouchScriptHandlerEntry::create(0, false, 0, false);
    engine::CCPoolManager::sharedPoolManager()->pop();
    // The engine is removed before scriptEngine, a local, goes out of scope.
    engine::CCScriptEngineManager::sharedManager()->removeScriptEngine();

    EXPECT_EQ(scriptEngine.removed, std::vector<int>{11}) << "a handler of 0 is nobody's";
}

}  // namespace
