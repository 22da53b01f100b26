#ifndef ENGINE_TOUCH_DISPATCHER_CCTOUCH_H
#define ENGINE_TOUCH_DISPATCHER_CCTOUCH_H

#include "engine/cocoa/CCGeometry.h"
#include "engine/cocoa/CCObject.h"

namespace engine {

// One finger. Positions are design points in view orientation (origin top-left, y down); the
// getLocation family converts them to GL orientation (origin bottom-left) through the director.
class CCTouch : public CCObject {
public:
    CCTouch() = default;

    // The slot the finger occupies (0 to 4), not the platform's identifier.
    int getID() const { return m_nId; }

    // The current point becomes the previous one; the first position is also the start.
    void setTouchInfo(int id, float x, float y);

    CCPoint getLocationInView() const { return m_point; }
    CCPoint getPreviousLocationInView() const { return m_prevPoint; }
    CCPoint getStartLocationInView() const { return m_startPoint; }

    CCPoint getLocation() const;
    CCPoint getPreviousLocation() const;
    CCPoint getStartLocation() const;
    // The last move in GL orientation.
    CCPoint getDelta() const;

private:
    int m_nId = 0;
    bool m_startPointCaptured = false;
    CCPoint m_startPoint;
    CCPoint m_point;
    CCPoint m_prevPoint;
};

// Passed along with touch sets; carries nothing in this engine.
class CCEvent : public CCObject {};

}  // namespace engine

#endif  // ENGINE_TOUCH_DISPATCHER_CCTOUCH_H
