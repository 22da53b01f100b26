#ifndef ENGINE_CCACCELEROMETERDELEGATE_H
#define ENGINE_CCACCELEROMETERDELEGATE_H

namespace engine {

// One accelerometer reading, oriented to the interface, as the platform reports it.
class CCAcceleration {
public:
    double x = 0;
    double y = 0;
    double z = 0;
    double timestamp = 0;
};

// Receives accelerometer readings on the main thread.
class CCAccelerometerDelegate {
public:
    virtual ~CCAccelerometerDelegate() = default;
    virtual void didAccelerate(CCAcceleration* acceleration) = 0;
};

}  // namespace engine

#endif  // ENGINE_CCACCELEROMETERDELEGATE_H
