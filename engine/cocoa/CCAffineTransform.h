#ifndef ENGINE_COCOA_CCAFFINETRANSFORM_H
#define ENGINE_COCOA_CCAFFINETRANSFORM_H

#include "engine/cocoa/CCGeometry.h"

namespace engine {

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct CCAffineTransform {
    float a, b, c, d;
    float tx, ty;
};

extern const CCAffineTransform CCAffineTransformIdentity;

CCAffineTransform __CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty);
CCAffineTransform CCAffineTransformMakeIdentity();

CCPoint __CCPointApplyAffineTransform(const CCPoint& point, const CCAffineTransform& t);
// Axis-aligned bounding rectangle of the four mapped corners.
CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& t);

inline CCAffineTransform CCAffineTransformMake(float a, float b, float c, float d, float tx,
                                               float ty)
{
    return CCAffineTransform{a, b, c, d, tx, ty};
}

inline CCPoint CCPointApplyAffineTransform(const CCPoint& point, const CCAffineTransform& t)
{
    return __CCPointApplyAffineTransform(point, t);
}

// Applies the translation first, in t's own space.
CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float dx, float dy);
// Radians; positive angles turn +x toward +y.
CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& t, float angle);
// t1 followed by t2.
CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2);
// A singular transform yields infinities or NaNs.
CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t);

// Column-major 4x4 matrix for the GL matrix stack.
void CGAffineToGL(const CCAffineTransform* t, float m[16]);

}  // namespace engine

#endif
