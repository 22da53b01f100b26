/*
 * Builds, composes, inverts and applies 2D affine transforms of six floats, and widens one into a
 * 4x4 GL matrix. Translate and Rotate add a step on the input side of an existing transform,
 * Concat chains two whole transforms, and the apply functions map points and rectangles through
 * the result.
 */
#include "engine/cocoa/CCAffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

const CCAffineTransform CCAffineTransformIdentity = {1, 0, 0, 1, 0, 0};

CCAffineTransform __CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty)
{
    return CCAffineTransform{a, b, c, d, tx, ty};
}

CCAffineTransform CCAffineTransformMakeIdentity()
{
    return __CCAffineTransformMake(1, 0, 0, 1, 0, 0);
}

CCPoint __CCPointApplyAffineTransform(const CCPoint& point, const CCAffineTransform& t)
{
    // Summed in double and rounded once to float: t = {2, 0, 0, 3, 10, 20} maps (1, 1) to (12,
    // 23).
    const double x = point.x;
    const double y = point.y;
    return CCPoint(static_cast<float>(double(t.a) * x + double(t.c) * y + t.tx),
                   static_cast<float>(double(t.b) * x + double(t.d) * y + t.ty));
}

CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& t)
{
    // Any corner can become an extreme under rotation: turning 90 degrees, {0, 1, -1, 0, 0, 0},
    // maps rect (0, 0, 2, 1) into x -1..0 and y 0..2, giving (-1, 0, 1, 2).
    const CCPoint corners[] = {
        __CCPointApplyAffineTransform(CCPoint(rect.getMinX(), rect.getMinY()), t),
        __CCPointApplyAffineTransform(CCPoint(rect.getMaxX(), rect.getMinY()), t),
        __CCPointApplyAffineTransform(CCPoint(rect.getMinX(), rect.getMaxY()), t),
        __CCPointApplyAffineTransform(CCPoint(rect.getMaxX(), rect.getMaxY()), t),
    };
    float minX = corners[0].x, maxX = corners[0].x;
    float minY = corners[0].y, maxY = corners[0].y;
    for (const CCPoint& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return CCRect(minX, minY, maxX - minX, maxY - minY);
}

CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float dx, float dy)
{
    // tx and ty gain t applied to (dx, dy): with a scale of 2, translating by (1, 0) adds 2 to tx.
    return __CCAffineTransformMake(t.a, t.b, t.c, t.d, t.a * dx + t.c * dy + t.tx,
                                   t.b * dx + t.d * dy + t.ty);
}

CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& t, float angle)
{
    const float sine = static_cast<float>(std::sin(double(angle)));
    const float cosine = static_cast<float>(std::cos(double(angle)));
    return __CCAffineTransformMake(t.a * cosine + t.c * sine, t.b * cosine + t.d * sine,
                                   t.c * cosine - t.a * sine, t.d * cosine - t.b * sine, t.tx,
                                   t.ty);
}

CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2)
{
    return __CCAffineTransformMake(t1.a * t2.a + t1.b * t2.c, t1.a * t2.b + t1.b * t2.d,
                                   t1.c * t2.a + t1.d * t2.c, t1.c * t2.b + t1.d * t2.d,
                                   t1.tx * t2.a + t1.ty * t2.c + t2.tx,
                                   t1.tx * t2.b + t1.ty * t2.d + t2.ty);
}

CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t)
{
    // k is one over the determinant; for a = d = 2, tx = 4 the inverse has a = 0.5, tx = -2,
    // sending (6, 0) back to (1, 0).
    const float k = 1 / (t.a * t.d - t.b * t.c);
    return __CCAffineTransformMake(k * t.d, -k * t.b, -k * t.c, k * t.a,
                                   k * (t.c * t.ty - t.d * t.tx), k * (t.b * t.tx - t.a * t.ty));
}

void CGAffineToGL(const CCAffineTransform* t, float m[16])
{
    // Zeroing first leaves z as identity once m[10] and m[15] are set; the translation lands in
    // m[12] and m[13].
    std::fill(m, m + 16, 0.0f);
    m[0] = t->a;
    m[1] = t->b;
    m[4] = t->c;
    m[5] = t->d;
    m[10] = 1;
    m[12] = t->tx;
    m[13] = t->ty;
    m[15] = 1;
}

}  // namespace engine
