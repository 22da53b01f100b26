#ifndef ENGINE_MATH_KMMAT4_H
#define ENGINE_MATH_KMMAT4_H

// Small C library of 4x4 matrix and 3- and 4-component vector math for the GL matrix stacks.

#ifdef __cplusplus
extern "C" {
#endif

typedef struct kmVec3 {
    float x;
    float y;
    float z;
} kmVec3;

typedef struct kmVec4 {
    float x;
    float y;
    float z;
    float w;
} kmVec4;

// Column-major: element (row r, column c) is mat[r + 4 c]; a translation sits in 12, 13, 14.
typedef struct kmMat4 {
    float mat[16];
} kmMat4;

float kmSQR(float s);
// Uses the constant 0.017453, not the exact pi / 180, to match the projection the content was
// laid out with.
float kmDegreesToRadians(float degrees);

kmVec3* kmVec3Fill(kmVec3* out, float x, float y, float z);
kmVec3* kmVec3Assign(kmVec3* out, const kmVec3* in);
float kmVec3Length(const kmVec3* v);
// No zero-length test.
kmVec3* kmVec3Normalize(kmVec3* out, const kmVec3* v);
kmVec3* kmVec3Cross(kmVec3* out, const kmVec3* p, const kmVec3* q);
kmVec3* kmVec3Subtract(kmVec3* out, const kmVec3* p, const kmVec3* q);
// (x, y, z, 1) through m, then divided by the resulting w (no zero test).
kmVec3* kmVec3TransformCoord(kmVec3* out, const kmVec3* v, const kmMat4* m);

kmVec4* kmVec4Fill(kmVec4* out, float x, float y, float z, float w);
// out = m x v; out must differ from v.
kmVec4* kmVec4Transform(kmVec4* out, const kmVec4* v, const kmMat4* m);

kmMat4* kmMat4Identity(kmMat4* out);
// Assigning a matrix to itself stops the program.
kmMat4* kmMat4Assign(kmMat4* out, const kmMat4* in);
// out = m1 x m2; out may alias either operand.
kmMat4* kmMat4Multiply(kmMat4* out, const kmMat4* m1, const kmMat4* m2);
kmMat4* kmMat4Translation(kmMat4* out, float x, float y, float z);
// Null, out untouched, for a singular matrix.
kmMat4* kmMat4Inverse(kmMat4* out, const kmMat4* m);
// fovY in degrees; null, out untouched, when zFar = zNear, the half angle's sine is 0 or
// aspect is 0.
kmMat4* kmMat4PerspectiveProjection(kmMat4* out, float fovY, float aspect, float zNear, float zFar);
kmMat4* kmMat4OrthographicProjection(kmMat4* out, float left, float right, float bottom, float top,
                                     float nearVal, float farVal);
kmMat4* kmMat4LookAt(kmMat4* out, const kmVec3* eye, const kmVec3* center, const kmVec3* up);

#ifdef __cplusplus
}
#endif

#endif
