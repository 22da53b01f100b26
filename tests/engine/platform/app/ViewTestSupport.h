/*
 * Test doubles for the view tests: a view with no platform behind it and a touch delegate that
 * records every call it gets. It also holds the helper that purges the shared director. The
 * recorder sorts each call's touches by id, so tests can compare slot lists directly.
 */
#ifndef TESTS_ENGINE_PLATFORM_APP_VIEWTESTSUPPORT_H
#define TESTS_ENGINE_PLATFORM_APP_VIEWTESTSUPPORT_H

#include <algorithm>
#include <string>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/cocoa/CCSet.h"
#include "engine/platform/CCEGLViewProtocol.h"
#include "engine/touch_dispatcher/CCTouch.h"

namespace app_test {

// A view without a platform behind it.
class BareView : public engine::CCEGLViewProtocol {
public:
    // Counts end calls and reports GL as never ready; the other overrides do nothing.
    void end() override { ++ends; }
    bool isOpenGLReady() override { return false; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool /*open*/) override {}

    int ends = 0;
};

struct SeenTouch {
    int id;
    engine::CCPoint point;
    // Stored without a retain, so it can only be read while the view or a test still holds the
    // touch.
    engine::CCTouch* touch;
};

// One call the view made: the phase and the touches of its set, ordered by slot.
struct TouchCall {
    std::string phase;
    std::vector<SeenTouch> touches;

    std::vector<int> ids() const
    {
        std::vector<int> result;
        for (const SeenTouch& seen : touches) {
            result.push_back(seen.id);
        }
        return result;
    }
};

class RecordingTouchDelegate : public engine::EGLTouchDelegate {
public:
    void touchesBegan(engine::CCSet* touches, engine::CCEvent*) override
    {
        record("began", touches);
    }
    void touchesMoved(engine::CCSet* touches, engine::CCEvent*) override
    {
        record("moved", touches);
    }
    void touchesEnded(engine::CCSet* touches, engine::CCEvent*) override
    {
        record("ended", touches);
    }
    void touchesCancelled(engine::CCSet* touches, engine::CCEvent*) override
    {
        record("cancelled", touches);
    }

    std::vector<TouchCall> calls;

private:
    void record(const char* phase, engine::CCSet* touches)
    {
        TouchCall call{phase, {}};
        // Sorting by id afterwards puts each call's touches in slot order, whatever order the set
        // holds them in.
        for (engine::CCObject* object : *touches->members) {
            auto* touch = static_cast<engine::CCTouch*>(object);
            call.touches.push_back({touch->getID(), touch->getLocationInView(), touch});
        }
        std::sort(call.touches.begin(), call.touches.end(),
                  [](const SeenTouch& a, const SeenTouch& b) { return a.id < b.id; });
        calls.push_back(call);
    }
};

// Purges the director a test made (views tell the shared director about design changes).
inline void purgeDirector()
{
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    // Every view test's TearDown purges this way: end, then one mainLoop pass.
    director->end();
    director->mainLoop();
}

}  // namespace app_test

#endif  // TESTS_ENGINE_PLATFORM_APP_VIEWTESTSUPPORT_H
