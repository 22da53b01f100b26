#ifndef TESTS_ENGINE_BASE_NODES_ENGINETESTSUPPORT_H
#define TESTS_ENGINE_BASE_NODES_ENGINETESTSUPPORT_H

// Helpers shared by the director, node and scene tests: a clock the test moves by hand, nodes
// that write their life-cycle calls into a shared log, and a fixture that gives every test a
// fresh director.

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/base_nodes/CCNode.h"
#include "engine/layers_scenes_transitions_nodes/CCScene.h"
#include "tests/support/OffscreenGL.h"

namespace engine_test {

using Log = std::vector<std::string>;

class ManualClock {
public:
    engine::CCFrameTime now() const { return m_time; }

    void advance(double seconds)
    {
        int64_t micros = m_time.seconds * 1000000 + m_time.microseconds +
                         static_cast<int64_t>(std::llround(seconds * 1e6));
        m_time.seconds = micros / 1000000;
        m_time.microseconds = micros % 1000000;
    }

private:
    engine::CCFrameTime m_time{1000, 0};
};

// Writes "<name>.<call>" into the log for every life-cycle call, every draw and every update.
template <typename Base>
class Recording : public Base {
public:
    Recording(std::string name, Log* log) : m_name(std::move(name)), m_log(log) {}

    void onEnter() override
    {
        record("enter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override
    {
        record("enterDone");
        Base::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override
    {
        record("exitStart");
        Base::onExitTransitionDidStart();
    }
    void onExit() override
    {
        record("exit");
        Base::onExit();
    }
    void cleanup() override
    {
        record("cleanup");
        Base::cleanup();
    }
    void draw() override { record("draw"); }
    void update(float delta) override
    {
        record("update");
        m_lastDelta = delta;
        Base::update(delta);
    }
    void tick(float delta)
    {
        record("tick");
        m_lastDelta = delta;
    }

    float lastDelta() const { return m_lastDelta; }
    const std::string& name() const { return m_name; }

private:
    void record(const char* call) { m_log->push_back(m_name + "." + call); }

    std::string m_name;
    Log* m_log;
    float m_lastDelta = -1;
};

using RecordingNode = Recording<engine::CCNode>;
using RecordingScene = Recording<engine::CCScene>;

// Makes an initialised recording node owned by the caller (reference count 1).
template <typename T>
T* make(const std::string& name, Log* log)
{
    T* node = new T(name, log);
    node->init();
    return node;
}

inline size_t countOf(const Log& log, const std::string& entry)
{
    size_t count = 0;
    for (const auto& line : log) {
        count += line == entry ? 1 : 0;
    }
    return count;
}

// A view of a given design size that records what the director asks of it.
class FakeView : public engine::CCDirectorView {
public:
    const engine::CCSize& getDesignResolutionSize() const override { return designSize; }
    void setViewPortInPoints(float x, float y, float w, float h) override
    {
        viewport = engine::CCRect(x, y, w, h);
        // Like a window's view, it owns the GL viewport: every projection the director applies
        // puts it back over the surface, whatever a capture into a texture left behind.
        if (surface.width > 0 && designSize.width > 0 && designSize.height > 0) {
            const float sx = surface.width / designSize.width;
            const float sy = surface.height / designSize.height;
            glViewport(static_cast<GLint>(x * sx), static_cast<GLint>(y * sy),
                       static_cast<GLsizei>(w * sx), static_cast<GLsizei>(h * sy));
        }
    }
    void swapBuffers() override { ++swaps; }
    void end() override { ++ends; }

    engine::CCSize designSize;
    // The pixels of the GL surface it shows; without one it leaves GL alone.
    engine::CCSize surface;
    engine::CCRect viewport;
    int swaps = 0;
    int ends = 0;
};

// Every test starts with a new director on a manual clock and ends by purging it, which also
// empties the autorelease pools.
class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        director = engine::CCDirector::sharedDirector();
        director->setClock([this] { return clock.now(); });
    }

    void TearDown() override
    {
        // A test may have purged its director already; then this purges a fresh one.
        engine::CCDirector* current = engine::CCDirector::sharedDirector();
        current->end();
        current->mainLoop();
    }

    // Gives the director a view of the given design size, drawing into the shared off-screen
    // context. Returns false when no GL context can be made.
    bool attachView(float width, float height)
    {
        const testing_support::OffscreenGL* gl = testing_support::OffscreenGL::shared();
        if (gl == nullptr) {
            return false;
        }
        view.designSize = engine::CCSize(width, height);
        view.surface =
            engine::CCSize(static_cast<float>(gl->width()), static_cast<float>(gl->height()));
        director->setOpenGLView(&view);
        return true;
    }

    // One frame after the clock moved by the given time.
    void frame(double seconds = 1.0 / 60)
    {
        clock.advance(seconds);
        director->mainLoop();
    }

    ManualClock clock;
    FakeView view;
    engine::CCDirector* director = nullptr;
    // Outlives the purge in TearDown, which still notifies the nodes.
    Log log;
};

}  // namespace engine_test

#endif  // TESTS_ENGINE_BASE_NODES_ENGINETESTSUPPORT_H
