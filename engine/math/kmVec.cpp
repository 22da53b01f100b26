/*
 * Implements the scalar and vector helpers declared in kmMat4.h. Each one writes its result
 * through out and returns out, so calls can be nested or chained. The transforms read the matrix
 * column-major: element e[r + 4c] multiplies component c into row r.
 */
#include <cmath>

#include "engine/math/kmMat4.h"

extern "C" {

float kmSQR(float s)
{
    return s * s;
}

float kmDegreesToRadians(float degrees)
{
    return degrees * 0.017453f;
}

kmVec3* kmVec3Fill(kmVec3* out, float x, float y, float z)
{
    out->x = x;
    out->y = y;
    out->z = z;
    return out;
}

kmVec3* kmVec3Assign(kmVec3* out, const kmVec3* in)
{
    if (out != in) {
        *out = *in;
    }
    return out;
}

float kmVec3Length(const kmVec3* v)
{
    return std::sqrt(kmSQR(v->x) + kmSQR(v->y) + kmSQR(v->z));
}

kmVec3* kmVec3Normalize(kmVec3* out, const kmVec3* v)
{
    const float inverseLength = 1.0f / kmVec3Length(v);
    return kmVec3Fill(out, v->x * inverseLength, v->y * inverseLength, v->z * inverseLength);
}

kmVec3* kmVec3Cross(kmVec3* out, const kmVec3* p, const kmVec3* q)
{
    // Fill receives all three components as arguments, and they are computed before it writes
    // anything, so out may be p or q.
    return kmVec3Fill(out, p->y * q->z - p->z * q->y, p->z * q->x - p->x * q->z,
                      p->x * q->y - p->y * q->x);
}

kmVec3* kmVec3Subtract(kmVec3* out, const kmVec3* p, const kmVec3* q)
{
    // As with the cross product, the differences are computed before Fill writes, so out may be p
    // or q.
    return kmVec3Fill(out, p->x - q->x, p->y - q->y, p->z - q->z);
}

kmVec3* kmVec3TransformCoord(kmVec3* out, const kmVec3* v, const kmMat4* m)
{
    kmVec4 in;
    kmVec4 transformed;
    kmVec4Fill(&in, v->x, v->y, v->z, 1.0f);
    kmVec4Transform(&transformed, &in, m);
    // An affine matrix leaves w at 1, so the divide changes nothing. A projection puts the depth
    // term in w; for example, w = 2 halves x, y and z.
    return kmVec3Fill(out, transformed.x / transformed.w, transformed.y / transformed.w,
                      transformed.z / transformed.w);
}

kmVec4* kmVec4Fill(kmVec4* out, float x, float y, float z, float w)
{
    out->x = x;
    out->y = y;
    out->z = z;
    out->w = w;
    return out;
}

kmVec4* kmVec4Transform(kmVec4* out, const kmVec4* v, const kmMat4* m)
{
    const float* e = m->mat;
    // Output row r sums v times e[r], e[r + 4], e[r + 8] and e[r + 12]. For an identity with a
    // translation in 12..14 and w = 1, the translation adds straight onto x, y and z.
    return kmVec4Fill(out, v->x * e[0] + v->y * e[4] + v->z * e[8] + v->w * e[12],
                      v->x * e[1] + v->y * e[5] + v->z * e[9] + v->w * e[13],
                      v->x * e[2] + v->y * e[6] + v->z * e[10] + v->w * e[14],
                      v->x * e[3] + v->y * e[7] + v->z * e[11] + v->w * e[15]);
}

}  // extern "C"
