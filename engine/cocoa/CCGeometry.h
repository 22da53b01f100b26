#ifndef ENGINE_COCOA_CCGEOMETRY_H
#define ENGINE_COCOA_CCGEOMETRY_H

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace engine {

class CCSize;

// Within FLT_EPSILON of each other: the tolerance of every equals below.
inline bool ccNearlyEqual(float first, float second)
{
    return std::fabs(first - second) < FLT_EPSILON;
}

// A position or a vector in design-resolution points.
class CCPoint {
public:
    float x;
    float y;

    constexpr CCPoint() : x(0), y(0) {}
    constexpr CCPoint(float x, float y) : x(x), y(y) {}
    CCPoint(const CCPoint& other) = default;
    CCPoint(const CCSize& size);
    CCPoint& operator=(const CCPoint& other) = default;

    void setPoint(float x, float y);

    CCPoint operator+(const CCPoint& right) const;
    CCPoint operator-(const CCPoint& right) const;
    CCPoint operator-() const;
    CCPoint operator*(float scale) const;
    CCPoint operator/(float divisor) const;

    // Equal within an absolute tolerance of FLT_EPSILON per component. Inline, as every node
    // asks it of its anchor whenever its transform is worked out.
    bool equals(const CCPoint& target) const
    {
        return ccNearlyEqual(x, target.x) && ccNearlyEqual(y, target.y);
    }
};

class CCSize {
public:
    float width;
    float height;

    constexpr CCSize() : width(0), height(0) {}
    constexpr CCSize(float width, float height) : width(width), height(height) {}
    CCSize(const CCSize& other) = default;
    CCSize(const CCPoint& point);
    CCSize& operator=(const CCSize& other) = default;

    void setSize(float width, float height);

    CCSize operator*(float scale) const;

    bool equals(const CCSize& target) const;
};

// Axis-aligned rectangle; origin is the minimum corner. Negative extents are kept as given.
class CCRect {
public:
    CCPoint origin;
    CCSize extent;

    constexpr CCRect() {}
    constexpr CCRect(float x, float y, float width, float height)
        : origin(x, y), extent(width, height)
    {
    }
    CCRect(const CCRect& other) = default;
    CCRect& operator=(const CCRect& other) = default;

    void setRect(float x, float y, float width, float height);

    float getMinX() const;
    float getMinY() const;
    float getMaxX() const;
    float getMaxY() const;

    bool equals(const CCRect& rect) const;
    // All four edges count as inside.
    bool containsPoint(const CCPoint& point) const;
};

extern const CCPoint CCPointZero;
extern const CCSize CCSizeZero;
extern const CCRect CCRectZero;

// Parsers of the braced text forms "{x,y}", "{w,h}" and "{{x,y},{w,h}}" used by property
// lists; text they do not accept gives the zero value.
CCPoint CCPointFromString(const char* text);
CCSize CCSizeFromString(const char* text);
CCRect CCRectFromString(const char* text);

float ccpLength(const CCPoint& point);
float ccpDistance(const CCPoint& first, const CCPoint& second);
// The zero vector normalises to (1, 0).
CCPoint ccpNormalize(const CCPoint& point);
float ccpToAngle(const CCPoint& point);
CCPoint ccpFromSize(const CCSize& size);

// Swaps the bounds when they are given in the wrong order.
float clampf(float value, float lowerBound, float upperBound);

// Smallest power of two >= x; 0 for x = 0 and for x above 2^31.
uint32_t ccNextPOT(uint32_t x);

}  // namespace engine

#endif
