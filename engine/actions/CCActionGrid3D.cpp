/*
 * Drives a grid action that shakes a 3D grid's vertices. Each update reads every vertex's rest
 * position from the target's grid, adds independent random whole offsets on x and y (and z when
 * enabled), and writes the result back. Offsets start from rest positions each time, so the
 * shaking never builds up. The time argument is ignored.
 */
#include "engine/actions/CCActionGrid3D.h"

#include <cstdlib>

#include "engine/effects/CCGrid.h"

namespace engine {

using actionsupport::copyTargetFromZone;

namespace {

// A whole offset from -range to range - 1; the width is taken in 64 bits so that no range
// overflows it.
float shakeOffset(int range)
{
    // For range 3 the width is 6, rand() % 6 gives 0 to 5, and subtracting 3 gives -3 to 2.
    const long long width = 2LL * range;
    return static_cast<float>(std::rand() % width - range);
}

}  // namespace

CCShaky3D::CCShaky3D() : m_nRandrange(0), m_bShakeZ(false) {}

CCShaky3D::~CCShaky3D() = default;

CCShaky3D* CCShaky3D::create(float duration, const CCSize& gridSize, int range, bool shakeZ)
{
    CCShaky3D* action = new CCShaky3D();
    return autoreleasedIf(action, action->initWithDuration(duration, gridSize, range, shakeZ));
}

bool CCShaky3D::initWithDuration(float duration, const CCSize& gridSize, int range, bool shakeZ)
{
    if (!CCGridAction::initWithDuration(duration, gridSize)) {
        return false;
    }
    m_nRandrange = range;
    m_bShakeZ = shakeZ;
    return true;
}

CCObject* CCShaky3D::copyWithZone(CCZone* pZone)
{
    CCShaky3D* pCopy = copyTargetFromZone<CCShaky3D>(pZone);
    CCZone zone(pCopy);
    CCGridAction::copyWithZone(&zone);
    pCopy->m_nRandrange = m_nRandrange;
    pCopy->m_bShakeZ = m_bShakeZ;
    return pCopy;
}

void CCShaky3D::update(float /*time*/)
{
    // Without a 3D grid on the target there are no vertices to move.
    if (!targetGrid()) {
        return;
    }
    const auto columns = static_cast<int>(m_sGridSize.width);
    const auto rows = static_cast<int>(m_sGridSize.height);
    // A grid of w by h cells has w + 1 by h + 1 vertices, hence the bounds; a 2 by 2 grid visits 9
    // vertices.
    for (int i = 0; i < columns + 1; ++i) {
        for (int j = 0; j < rows + 1; ++j) {
            const CCPoint position(static_cast<float>(i), static_cast<float>(j));
            ccVertex3F v = originalVertex(position);
            if (m_nRandrange != 0) {
                v.x += shakeOffset(m_nRandrange);
                v.y += shakeOffset(m_nRandrange);
                if (m_bShakeZ) {
                    v.z += shakeOffset(m_nRandrange);
                }
            }
            setVertex(position, v);
        }
    }
}

}  // namespace engine
