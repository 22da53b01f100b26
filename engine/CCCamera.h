#ifndef ENGINE_CCCAMERA_H
#define ENGINE_CCCAMERA_H

#include "engine/cocoa/CCObject.h"
#include "engine/math/kmGL.h"

namespace engine {

// A per-node look-at transform, multiplied into the model-view matrix when its node is drawn.
class CCCamera : public CCObject {
public:
    CCCamera();
    ~CCCamera() override;

    // The default eye distance: the smallest float step above 1.
    static float getZEye();

    void setEyeXYZ(float x, float y, float z);
    void getEyeXYZ(float* x, float* y, float* z) const;

    bool isDirty() const { return m_bDirty; }
    const kmMat4& getLookupMatrix() const { return m_lookupMatrix; }

    // Recomputes the look-at matrix when a setter changed the camera, then multiplies the
    // current matrix by it.
    void locate();

private:
    float m_fEyeX = 0;
    float m_fEyeY = 0;
    float m_fEyeZ;
    float m_fCenterX = 0;
    float m_fCenterY = 0;
    float m_fCenterZ = 0;
    float m_fUpX = 0;
    float m_fUpY = 1;
    float m_fUpZ = 0;
    bool m_bDirty = false;
    kmMat4 m_lookupMatrix;
};

}  // namespace engine

#endif  // ENGINE_CCCAMERA_H
