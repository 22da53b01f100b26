#ifndef TESTS_EXTENSIONS_EDITOR_GUI_WIDGETTESTSUPPORT_H
#define TESTS_EXTENSIONS_EDITOR_GUI_WIDGETTESTSUPPORT_H

// Helpers shared by the widget tests: a fixture with a running scene and a view of known size
// (touches are converted to GL points through the director), widgets made at given rectangles,
// and a listener that writes every touch event it hears into a log.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/cocoa/CCSet.h"
#include "engine/touch_dispatcher/CCTouch.h"
#include "engine/touch_dispatcher/CCTouchDispatcher.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/GUI/Widget.h"
#include "tests/engine/base_nodes/EngineTestSupport.h"

namespace widget_test {

using engine::CCPoint;
using engine::CCPointZero;
using engine::CCRect;
using engine::CCSize;
using engine::CCSizeZero;
using engine::ui::Layout;
using engine::ui::TouchEventType;
using engine::ui::Widget;
using Log = std::vector<std::string>;

inline const char* eventName(TouchEventType type)
{
    static const char* const kNames[] = {"began", "moved", "ended", "canceled"};
    return kNames[type];
}

// Writes "<widget name>.<event>" for every touch event; an optional action runs afterwards, so
// that a test can act from inside a handler.
class TouchRecorder : public engine::CCObject {
public:
    void onTouch(engine::CCObject* sender, TouchEventType type)
    {
        auto* widget = static_cast<Widget*>(sender);
        log.push_back(std::string(widget->getName()) + "." + eventName(type));
        if (action) {
            action(widget, type);
        }
    }

    void listenTo(Widget* widget)
    {
        widget->addTouchEventListener(this, toucheventselector(TouchRecorder::onTouch));
    }

    Log log;
    std::function<void(Widget*, TouchEventType)> action;
};

// A widget sized by code (content adaptation off), named, touch enabled, whose rectangle in its
// parent's space is the given one.
inline Widget* widgetAt(const char* name, const CCRect& area, Widget* widget = nullptr)
{
    if (!widget) {
        widget = Widget::create();
    }
    widget->ignoreContentAdaptWithSize(false);
    widget->setSize(area.extent);
    widget->setAnchorPoint(CCPoint(0.5f, 0.5f));
    widget->setPosition(
        CCPoint(area.origin.x + area.extent.width / 2, area.origin.y + area.extent.height / 2));
    widget->setName(name);
    widget->setTouchEnabled(true);
    return widget;
}

inline Layout* layoutAt(const char* name, const CCRect& area)
{
    Layout* layout = Layout::create();
    layout->setSize(area.extent);
    layout->setPosition(area.origin);
    layout->setName(name);
    return layout;
}

// A running scene with a touch group in it, on a 480 x 320 view.
class WidgetSceneTest : public engine_test::DirectorTest {
protected:
    static constexpr float kWidth = 480;
    static constexpr float kHeight = 320;

    void SetUp() override
    {
        DirectorTest::SetUp();
        if (!attachView(kWidth, kHeight)) {
            GTEST_SKIP() << "no GL context";
        }
        scene = engine::CCScene::create();
        director->runWithScene(scene);
        group = engine::ui::TouchGroup::create();
        scene->addChild(group);
        recorder = new TouchRecorder();
        frame();
    }

    void TearDown() override
    {
        if (dispatcher()) {
            dispatcher()->removeAllDelegates();
        }
        for (engine::CCTouch* touch : touches) {
            touch->release();
        }
        if (recorder) {
            recorder->release();
        }
        DirectorTest::TearDown();
    }

    engine::CCTouchDispatcher* dispatcher() { return director->getTouchDispatcher(); }

    // The finger in a slot, at a point in GL orientation (origin bottom left).
    engine::CCTouch* finger(int id, float x, float y)
    {
        while (touches.size() <= static_cast<size_t>(id)) {
            touches.push_back(new engine::CCTouch());
        }
        touches[id]->setTouchInfo(id, x, kHeight - y);
        return touches[id];
    }

    void send(void (engine::CCTouchDispatcher::*phase)(engine::CCSet*, engine::CCEvent*),
              engine::CCTouch* touch)
    {
        engine::CCSet* set = new engine::CCSet();
        set->addObject(touch);
        (dispatcher()->*phase)(set, nullptr);
        set->release();
    }

    void down(float x, float y, int id = 0)
    {
        send(&engine::CCTouchDispatcher::touchesBegan, finger(id, x, y));
    }
    void move(float x, float y, int id = 0)
    {
        send(&engine::CCTouchDispatcher::touchesMoved, finger(id, x, y));
    }
    void up(float x, float y, int id = 0)
    {
        send(&engine::CCTouchDispatcher::touchesEnded, finger(id, x, y));
    }
    void cancel(int id = 0) { send(&engine::CCTouchDispatcher::touchesCancelled, touches[id]); }
    void tap(float x, float y)
    {
        down(x, y);
        up(x, y);
    }

    // Adds a widget under the group's root and makes it report to the recorder.
    template <typename W>
    W* add(W* widget, Widget* parent = nullptr)
    {
        (parent ? parent : group->getRootWidget())->addChild(widget);
        recorder->listenTo(widget);
        return widget;
    }

    const Log& events() const { return recorder->log; }

    engine::CCScene* scene = nullptr;
    engine::ui::TouchGroup* group = nullptr;
    TouchRecorder* recorder = nullptr;
    std::vector<engine::CCTouch*> touches;
};

}  // namespace widget_test

#endif  // TESTS_EXTENSIONS_EDITOR_GUI_WIDGETTESTSUPPORT_H
