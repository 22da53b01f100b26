/*
 * Holds a look-at camera's eye, center and up vectors and turns them into a matrix on demand:
 * setEyeXYZ marks the camera dirty, and locate rebuilds the matrix only then, before multiplying
 * it into the current kmGL matrix.
 */
#include "engine/CCCamera.h"

#include <cfloat>

namespace engine {

CCCamera::CCCamera() : m_fEyeZ(getZEye())
{
    // Stays identity until the first rebuild, because the camera starts clean and locate
    // multiplies in this matrix as it is.
    kmMat4Identity(&m_lookupMatrix);
}

CCCamera::~CCCamera() = default;

float CCCamera::getZEye()
{
    return FLT_EPSILON;
}

void CCCamera::setEyeXYZ(float x, float y, float z)
{
    m_fEyeX = x;
    m_fEyeY = y;
    m_fEyeZ = z;
    m_bDirty = true;
}

void CCCamera::getEyeXYZ(float* x, float* y, float* z) const
{
    *x = m_fEyeX;
    *y = m_fEyeY;
    *z = m_fEyeZ;
}

void CCCamera::locate()
{
    if (m_bDirty) {
        kmVec3 eye, center, up;
        kmVec3Fill(&eye, m_fEyeX, m_fEyeY, m_fEyeZ);
        kmVec3Fill(&center, m_fCenterX, m_fCenterY, m_fCenterZ);
        kmVec3Fill(&up, m_fUpX, m_fUpY, m_fUpZ);
        kmMat4LookAt(&m_lookupMatrix, &eye, &center, &up);
        m_bDirty = false;
    }
    kmGLMultMatrix(&m_lookupMatrix);
}

}  // namespace engine
