#ifndef TESTS_ENGINE_ACTIONS_ACTIONTESTSUPPORT_H
#define TESTS_ENGINE_ACTIONS_ACTIONTESTSUPPORT_H

// Helpers shared by the action tests: a timed action that logs what it is asked to do, nodes and
// callback owners that log their calls and deaths, and a fixture with a fresh director and an
// action manager of its own that the test steps by hand.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionManager.h"
#include "engine/base_nodes/CCNode.h"
#include "engine/cocoa/CCAutoreleasePool.h"
#include "tests/engine/base_nodes/EngineTestSupport.h"

namespace action_test {

using engine_test::countOf;
using engine_test::Log;

inline std::string formatProgress(float t)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", t);
    return text;
}

// A timed action that logs "<name>.start", "<name>.update(<t>)", "<name>.stop" and, when it is
// destroyed, "<name>.dead"; it also keeps every progress value it received.
class Probe : public engine::CCActionInterval {
public:
    Probe(std::string name, Log* log) : m_name(std::move(name)), m_log(log) {}
    ~Probe() override { record("dead"); }

    static Probe* create(const std::string& name, float duration, Log* log)
    {
        Probe* probe = new Probe(name, log);
        probe->initWithDuration(duration);
        probe->autorelease();
        return probe;
    }

    engine::CCObject* copyWithZone(engine::CCZone* /*pZone*/) override
    {
        Probe* copy = new Probe(m_name + "'", m_log);
        engine::CCZone zone(copy);
        engine::CCActionInterval::copyWithZone(&zone);
        return copy;
    }
    void startWithTarget(engine::CCNode* pTarget) override
    {
        record("start");
        engine::CCActionInterval::startWithTarget(pTarget);
    }
    void update(float t) override
    {
        progress.push_back(t);
        record("update(" + formatProgress(t) + ")");
        if (onUpdate) {
            onUpdate();
        }
    }
    void stop() override
    {
        record("stop");
        engine::CCActionInterval::stop();
    }
    engine::CCActionInterval* reverse() override
    {
        return create(m_name + "~", m_fDuration, m_log);
    }

    std::vector<float> progress;
    std::function<void()> onUpdate;

private:
    void record(const std::string& what)
    {
        if (m_log != nullptr) {
            m_log->push_back(m_name + "." + what);
        }
    }

    std::string m_name;
    Log* m_log = nullptr;
};

// The owner of callback selectors: each call is logged and may run a hook.
class Callee : public engine::CCObject {
public:
    explicit Callee(Log* log) : m_log(log) {}

    void first() { call("first", nullptr); }
    void second() { call("second", nullptr); }
    void withNode(engine::CCNode* node) { call("node", node); }

    std::function<void(engine::CCNode*)> hook;
    std::vector<engine::CCNode*> nodes;

private:
    void call(const char* what, engine::CCNode* node)
    {
        m_log->push_back(what);
        nodes.push_back(node);
        if (hook) {
            hook(node);
        }
    }

    Log* m_log;
};

// A node with colour and opacity that logs "<name>.dead" when it is destroyed.
class MortalNode : public engine::CCNodeRGBA {
public:
    MortalNode(std::string name, Log* log) : m_name(std::move(name)), m_log(log) {}
    ~MortalNode() override { m_log->push_back(m_name + ".dead"); }

private:
    std::string m_name;
    Log* m_log;
};

inline void expectProgress(const std::vector<float>& actual, const std::vector<float>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-5) << "progress " << i;
    }
}

// A fresh director for the nodes, and an action manager that only the test steps. Everything logs
// into the director fixture's log, which outlives the nodes.
class ActionTest : public engine_test::DirectorTest {
protected:
    void SetUp() override
    {
        engine_test::DirectorTest::SetUp();
        manager = new engine::CCActionManager();
        callee = new Callee(&log);
    }

    void TearDown() override
    {
        manager->release();
        for (engine::CCNode* node : nodes) {
            node->release();
        }
        callee->release();
        engine_test::DirectorTest::TearDown();
    }

    // An initialised node owned by the fixture.
    MortalNode* node(const std::string& name = "N")
    {
        auto* made = new MortalNode(name, &log);
        made->init();
        nodes.push_back(made);
        return made;
    }

    void run(engine::CCAction* action, engine::CCNode* target, bool paused = false)
    {
        manager->addAction(action, target, paused);
    }

    void step(float dt = 1.0f / 60) { manager->update(dt); }

    // Releases everything autoreleased so far, as the end of a frame does.
    void drainPool() { engine::CCPoolManager::sharedPoolManager()->pop(); }

    engine::CCActionManager* manager = nullptr;
    Callee* callee = nullptr;
    std::vector<engine::CCNode*> nodes;
};

}  // namespace action_test

#endif  // TESTS_ENGINE_ACTIONS_ACTIONTESTSUPPORT_H
