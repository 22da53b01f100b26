/*
 * Records a finger's successive view-space positions and converts them to GL orientation through
 * the shared director on each query.
 */
#include "engine/touch_dispatcher/CCTouch.h"

#include "engine/CCDirector.h"

namespace engine {

void CCTouch::setTouchInfo(int id, float x, float y)
{
    m_nId = id;
    // Shifting before overwriting makes getDelta measure only the latest move; the start point is
    // captured once, on the first call.
    m_prevPoint = m_point;
    m_point = CCPoint(x, y);
    if (!m_startPointCaptured) {
        m_startPoint = m_point;
        m_startPointCaptured = true;
    }
}

CCPoint CCTouch::getLocation() const
{
    return CCDirector::sharedDirector()->convertToGL(m_point);
}

CCPoint CCTouch::getPreviousLocation() const
{
    return CCDirector::sharedDirector()->convertToGL(m_prevPoint);
}

CCPoint CCTouch::getStartLocation() const
{
    return CCDirector::sharedDirector()->convertToGL(m_startPoint);
}

CCPoint CCTouch::getDelta() const
{
    return getLocation() - getPreviousLocation();
}

}  // namespace engine
