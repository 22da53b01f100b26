#ifndef ENGINE_ACTIONS_CCACTIONGRID3D_H
#define ENGINE_ACTIONS_CCACTIONGRID3D_H

#include "engine/actions/CCActionGrid.h"

namespace engine {

// Shakes every vertex of the grid by a random whole offset from -range to range - 1 on x and y
// (and z when asked), anew on every update, from the C library's rand(). A range of 0 leaves the
// mesh at rest.
class CCShaky3D : public CCGrid3DAction {
public:
    CCShaky3D();
    ~CCShaky3D() override;

    static CCShaky3D* create(float duration, const CCSize& gridSize, int range, bool shakeZ);

    bool initWithDuration(float duration, const CCSize& gridSize, int range, bool shakeZ);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;

    int getRange() const { return m_nRandrange; }
    bool isShakeZ() const { return m_bShakeZ; }

protected:
    int m_nRandrange;
    bool m_bShakeZ;
};

}  // namespace engine

#endif  // ENGINE_ACTIONS_CCACTIONGRID3D_H
