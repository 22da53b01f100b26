#ifndef ENGINE_PLATFORM_LINUX_CCACCELEROMETER_H
#define ENGINE_PLATFORM_LINUX_CCACCELEROMETER_H

#include "engine/CCAccelerometerDelegate.h"

namespace engine {

// The platform's accelerometer shell. It keeps exactly one delegate and hands it every reading.
// A desktop has no sensor, so readings arrive only through deliver().
class AccelerometerDispatcher {
public:
    static AccelerometerDispatcher* sharedAccelerometerDispather();

    // A delegate replaces the previous one; null stops the readings.
    void addDelegate(CCAccelerometerDelegate* delegate) { m_pDelegate = delegate; }
    CCAccelerometerDelegate* getDelegate() const { return m_pDelegate; }
    void setAccelerometerInterval(double seconds) { m_dInterval = seconds; }
    double getAccelerometerInterval() const { return m_dInterval; }

    // Where a sensor reports a reading, on the main thread.
    void deliver(const CCAcceleration& reading);

private:
    AccelerometerDispatcher() = default;

    CCAccelerometerDelegate* m_pDelegate = nullptr;
    double m_dInterval = 0;
};

// The engine's accelerometer facade; the director owns one.
class CCAccelerometer {
public:
    void setDelegate(CCAccelerometerDelegate* delegate);
    void setAccelerometerInterval(float seconds);
};

}  // namespace engine

#endif  // ENGINE_PLATFORM_LINUX_CCACCELEROMETER_H
