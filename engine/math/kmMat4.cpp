/*
 * Implements column-major 4x4 matrix routines: identity, copy, multiply, translation, inverse, and
 * the perspective, orthographic and look-at camera matrices. Each public function writes into out
 * and returns it; the inverse and perspective functions instead return null when their input
 * cannot produce a result. The inverse goes through gaussj, a full-pivot Gauss-Jordan elimination
 * built from the element, swap, pivot and row-scaling helpers. kmMat4Assign stops the program on
 * self-assignment, so callers copy through a local matrix where source and destination could
 * coincide.
 */
#include "engine/math/kmMat4.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "engine/math/kmAbort.h"

namespace {

// Column-major indexing: row 1, column 2 is mat[9], and the translation column is mat[12] to
// mat[14].
float& element(kmMat4* m, int row, int column)
{
    return m->mat[row + 4 * column];
}

void swapRows(kmMat4* m, int first, int second)
{
    for (int column = 0; column < 4; ++column) {
        std::swap(element(m, first, column), element(m, second, column));
    }
}

void swapColumns(kmMat4* m, int first, int second)
{
    for (int row = 0; row < 4; ++row) {
        std::swap(element(m, row, first), element(m, row, second));
    }
}

// Picks the largest remaining element; a later one of equal magnitude wins.
void findPivot(kmMat4* a, const int used[4], int& pivotRow, int& pivotColumn)
{
    // Because the search starts at zero and compares with >=, some unused element is always
    // picked, even when all of them are zero. gaussj then catches the zero pivot.
    float largest = 0.0f;
    for (int row = 0; row < 4; ++row) {
        if (used[row]) {
            continue;
        }
        for (int column = 0; column < 4; ++column) {
            if (!used[column] && std::fabs(element(a, row, column)) >= largest) {
                largest = std::fabs(element(a, row, column));
                pivotRow = row;
                pivotColumn = column;
            }
        }
    }
}

void scaleRow(kmMat4* m, int row, float scale)
{
    for (int column = 0; column < 4; ++column) {
        element(m, row, column) *= scale;
    }
}

// Gauss-Jordan elimination with full pivoting; a is inverted in place and b receives the same
// row operations. Returns 0 on a zero pivot.
int gaussj(kmMat4* a, kmMat4* b)
{
    int used[4] = {0, 0, 0, 0};
    int pivotRows[4] = {0, 0, 0, 0};
    int pivotColumns[4] = {0, 0, 0, 0};
    for (int pass = 0; pass < 4; ++pass) {
        int row = 0;
        int column = 0;
        findPivot(a, used, row, column);
        // Only the column is marked. The row swap below moves the pivot onto the diagonal at
        // (column, column), so the same flag also marks that row as used for findPivot.
        used[column] = 1;
        if (row != column) {
            swapRows(a, row, column);
            swapRows(b, row, column);
        }
        pivotRows[pass] = row;
        pivotColumns[pass] = column;
        if (element(a, column, column) == 0.0f) {
            return 0;
        }
        const float inversePivot = 1.0f / element(a, column, column);
        // Setting the pivot to 1 before scaling leaves inversePivot in its place, so the inverse
        // builds up in a's own storage.
        element(a, column, column) = 1.0f;
        scaleRow(a, column, inversePivot);
        scaleRow(b, column, inversePivot);
        for (int other = 0; other < 4; ++other) {
            if (other == column) {
                continue;
            }
            const float factor = element(a, other, column);
            // Zeroing this entry first lets the subtraction store -factor * inversePivot there,
            // which is the matching entry of the inverse.
            element(a, other, column) = 0.0f;
            for (int k = 0; k < 4; ++k) {
                element(a, other, k) -= element(a, column, k) * factor;
                element(b, other, k) -= element(b, column, k) * factor;
            }
        }
    }
    // Undoes the row interchanges as column swaps, in the reverse order of the passes.
    for (int pass = 3; pass >= 0; --pass) {
        if (pivotRows[pass] != pivotColumns[pass]) {
            swapColumns(a, pivotRows[pass], pivotColumns[pass]);
        }
    }
    return 1;
}

}  // namespace

extern "C" {

kmMat4* kmMat4Identity(kmMat4* out)
{
    std::memset(out->mat, 0, sizeof(out->mat));
    out->mat[0] = out->mat[5] = out->mat[10] = out->mat[15] = 1.0f;
    return out;
}

kmMat4* kmMat4Assign(kmMat4* out, const kmMat4* in)
{
    if (out == in) {
        kmAbort("You have tried to self-assign!!");
    }
    std::memcpy(out->mat, in->mat, sizeof(out->mat));
    return out;
}

kmMat4* kmMat4Multiply(kmMat4* out, const kmMat4* m1, const kmMat4* m2)
{
    // The product is built in a local matrix so that out may alias m1 or m2, as kmGLMultMatrix
    // does.
    kmMat4 product;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += m1->mat[row + 4 * k] * m2->mat[k + 4 * column];
            }
            product.mat[row + 4 * column] = sum;
        }
    }
    std::memcpy(out->mat, product.mat, sizeof(out->mat));
    return out;
}

kmMat4* kmMat4Translation(kmMat4* out, float x, float y, float z)
{
    kmMat4Identity(out);
    out->mat[12] = x;
    out->mat[13] = y;
    out->mat[14] = z;
    return out;
}

kmMat4* kmMat4Inverse(kmMat4* out, const kmMat4* m)
{
    // work takes a copy because gaussj overwrites its input. On a singular matrix, out is left
    // untouched and null is returned.
    kmMat4 work;
    kmMat4 unused;
    kmMat4Assign(&work, m);
    kmMat4Identity(&unused);
    if (!gaussj(&work, &unused)) {
        return nullptr;
    }
    return kmMat4Assign(out, &work);
}

kmMat4* kmMat4PerspectiveProjection(kmMat4* out, float fovY, float aspect, float zNear, float zFar)
{
    // Example: fovY 90, aspect 2, zNear 1 and zFar 3 give cotangent 1, mat[0] 0.5, mat[10] -2 and
    // mat[14] -3. mat[11] = -1 copies -z into w for the perspective divide.
    const float radians = kmDegreesToRadians(fovY / 2);
    const float deltaZ = zFar - zNear;
    const float sine = static_cast<float>(std::sin(double(radians)));
    // A zero depth range, a zero sine (fovY of 0 or 360) or a zero aspect would divide by zero, so
    // out is left untouched and null is returned.
    if (deltaZ == 0.0f || sine == 0.0f || aspect == 0.0f) {
        return nullptr;
    }
    const float cotangent = static_cast<float>(std::cos(double(radians)) / sine);
    std::memset(out->mat, 0, sizeof(out->mat));
    out->mat[0] = cotangent / aspect;
    out->mat[5] = cotangent;
    out->mat[10] = -(zFar + zNear) / deltaZ;
    out->mat[11] = -1.0f;
    out->mat[14] = -2.0f * zNear * zFar / deltaZ;
    return out;
}

kmMat4* kmMat4OrthographicProjection(kmMat4* out, float left, float right, float bottom, float top,
                                     float nearVal, float farVal)
{
    std::memset(out->mat, 0, sizeof(out->mat));
    // Maps left..right, bottom..top and -near..-far onto -1..1. For example, left 0 and right 480
    // give mat[0] = 1/240 and mat[12] = -1.
    out->mat[0] = 2 / (right - left);
    out->mat[5] = 2 / (top - bottom);
    out->mat[10] = -2 / (farVal - nearVal);
    out->mat[12] = -(right + left) / (right - left);
    out->mat[13] = -(top + bottom) / (top - bottom);
    out->mat[14] = -(farVal + nearVal) / (farVal - nearVal);
    out->mat[15] = 1.0f;
    return out;
}

kmMat4* kmMat4LookAt(kmMat4* out, const kmVec3* eye, const kmVec3* center, const kmVec3* up)
{
    kmVec3 forward, upNormal, side, trueUp;
    // forward points from eye to center. side = forward x up and trueUp = side x forward then form
    // an orthonormal basis together with -forward.
    kmVec3Subtract(&forward, center, eye);
    kmVec3Normalize(&forward, &forward);
    kmVec3Normalize(&upNormal, up);
    kmVec3Cross(&side, &forward, &upNormal);
    kmVec3Normalize(&side, &side);
    kmVec3Cross(&trueUp, &side, &forward);

    kmMat4 rotation;
    std::memset(rotation.mat, 0, sizeof(rotation.mat));
    // The basis vectors go into rows (indices 0, 4 and 8 are row 0), making this the transpose,
    // and therefore the inverse, of the camera's rotation.
    rotation.mat[0] = side.x;
    rotation.mat[4] = side.y;
    rotation.mat[8] = side.z;
    rotation.mat[1] = trueUp.x;
    rotation.mat[5] = trueUp.y;
    rotation.mat[9] = trueUp.z;
    rotation.mat[2] = -forward.x;
    rotation.mat[6] = -forward.y;
    rotation.mat[10] = -forward.z;
    rotation.mat[15] = 1.0f;

    kmMat4 translation;
    kmMat4Translation(&translation, -eye->x, -eye->y, -eye->z);
    // Translating by -eye first and then rotating puts the eye at the origin, looking down -z.
    return kmMat4Multiply(out, &rotation, &translation);
}

}  // extern "C"
