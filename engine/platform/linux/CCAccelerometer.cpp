/*
 * Routes accelerometer settings and readings through one function-local static dispatcher, which
 * the facade forwards to.
 */
#include "engine/platform/linux/CCAccelerometer.h"

namespace engine {

AccelerometerDispatcher* AccelerometerDispatcher::sharedAccelerometerDispather()
{
    static AccelerometerDispatcher shared;
    return &shared;
}

void AccelerometerDispatcher::deliver(const CCAcceleration& reading)
{
    if (m_pDelegate) {
        // didAccelerate takes a non-const pointer, so the delegate gets a copy and cannot change
        // the caller's reading.
        CCAcceleration copy = reading;
        m_pDelegate->didAccelerate(&copy);
    }
}

void CCAccelerometer::setDelegate(CCAccelerometerDelegate* delegate)
{
    AccelerometerDispatcher::sharedAccelerometerDispather()->addDelegate(delegate);
}

void CCAccelerometer::setAccelerometerInterval(float seconds)
{
    AccelerometerDispatcher::sharedAccelerometerDispather()->setAccelerometerInterval(seconds);
}

}  // namespace engine
