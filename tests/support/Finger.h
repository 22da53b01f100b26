#ifndef TESTS_SUPPORT_FINGER_H
#define TESTS_SUPPORT_FINGER_H

// One finger that goes through the director's touch dispatcher, as the window's touches do:
// points are given in the scene's points (origin bottom-left, y upwards).

#include "engine/CCDirector.h"
#include "engine/cocoa/CCSet.h"
#include "engine/touch_dispatcher/CCTouch.h"
#include "engine/touch_dispatcher/CCTouchDispatcher.h"
#include "extensions/editor/GUI/Widget.h"

namespace testing_support {

class Finger {
public:
    void down(const engine::CCPoint& at) { send(at, &engine::CCTouchDispatcher::touchesBegan); }
    void moveTo(const engine::CCPoint& at) { send(at, &engine::CCTouchDispatcher::touchesMoved); }
    void up(const engine::CCPoint& at) { send(at, &engine::CCTouchDispatcher::touchesEnded); }
    void cancel(const engine::CCPoint& at)
    {
        send(at, &engine::CCTouchDispatcher::touchesCancelled);
    }
    void tap(const engine::CCPoint& at)
    {
        down(at);
        up(at);
    }

    // The middle of the area where a widget takes touches, in the scene's points. A widget's
    // own origin is its anchor point, so the area starts that far below and left of it.
    static engine::CCPoint centreOf(engine::ui::Widget* widget)
    {
        const engine::CCSize& size = widget->getSize();
        const engine::CCPoint& anchor = widget->getAnchorPoint();
        return widget->convertToWorldSpace(
            engine::CCPoint((0.5f - anchor.x) * size.width, (0.5f - anchor.y) * size.height));
    }

private:
    void send(const engine::CCPoint& at,
              void (engine::CCTouchDispatcher::*phase)(engine::CCSet*, engine::CCEvent*))
    {
        engine::CCDirector* director = engine::CCDirector::sharedDirector();
        // Touches arrive in the view's points, y downwards.
        m_touch.setTouchInfo(0, at.x, director->getWinSize().height - at.y);
        engine::CCSet touches;
        touches.addObject(&m_touch);
        (director->getTouchDispatcher()->*phase)(&touches, nullptr);
        touches.removeAllObjects();
    }

    engine::CCTouch m_touch;
};

}  // namespace testing_support

#endif
