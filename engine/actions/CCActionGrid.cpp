/*
 * Runs grid effects on a node. At start, a grid action either reuses the node's own grid or
 * installs a fresh grid from getGrid in place of the node's current one. It reuses the node's grid
 * when the node asks for reuse, and then runs only if that grid is active and the same size. When
 * it gets no grid, the action reports itself done at once. 3D grid actions read and write vertices
 * through the node's grid, and CCStopGrid switches the node's grid off.
 */
#include "engine/actions/CCActionGrid.h"

#include "engine/base_nodes/CCNode.h"
#include "engine/effects/CCGrid.h"
#include "engine/platform/CCCommon.h"

namespace engine {

using actionsupport::copyTargetFromZone;

namespace {

// Sizes compared exactly: a grid's cells are counted in whole numbers.
bool hasGridSize(CCGridBase* grid, const CCSize& size)
{
    return grid->getGridSize().width == size.width && grid->getGridSize().height == size.height;
}

}  // namespace

CCGridAction::CCGridAction() : m_bHasGrid(false) {}

CCGridAction::~CCGridAction() = default;

bool CCGridAction::initWithDuration(float duration, const CCSize& gridSize)
{
    if (!CCActionInterval::initWithDuration(duration)) {
        return false;
    }
    m_sGridSize = gridSize;
    return true;
}

CCObject* CCGridAction::copyWithZone(CCZone* pZone)
{
    CCGridAction* pCopy = copyTargetFromZone<CCGridAction>(pZone);
    CCZone zone(pCopy);
    CCActionInterval::copyWithZone(&zone);
    pCopy->initWithDuration(m_fDuration, m_sGridSize);
    return pCopy;
}

CCGridBase* CCGridAction::getGrid()
{
    return nullptr;
}

void CCGridAction::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    CCGridBase* newGrid = getGrid();
    CCGridBase* targetGrid = m_pTarget->getGrid();
    // A node asking to reuse its grid keeps it; when that grid is inactive or of another size,
    // m_bHasGrid is false and isDone ends the action at once.
    if (targetGrid && targetGrid->getReuseGrid() > 0) {
        m_bHasGrid = targetGrid->isActive() && hasGridSize(targetGrid, m_sGridSize);
        if (m_bHasGrid) {
            targetGrid->reuse();
        }
        return;
    }
    m_bHasGrid = newGrid != nullptr;
    if (!m_bHasGrid) {
        CCLog("grid effect of %gx%g cells not started: its grid could not be made",
              m_sGridSize.width, m_sGridSize.height);
        return;
    }
    // The old grid is switched off before the new one replaces it on the node.
    if (targetGrid && targetGrid->isActive()) {
        targetGrid->setActive(false);
    }
    m_pTarget->setGrid(newGrid);
    m_pTarget->getGrid()->setActive(true);
}

bool CCGridAction::isDone()
{
    // Without a grid the action reports done immediately, so the action manager stops it.
    return !m_bHasGrid || CCActionInterval::isDone();
}

CCActionInterval* CCGridAction::reverse()
{
    // Reversal plays this same action backwards in time rather than building a mirrored effect.
    return CCReverseTime::create(this);
}

// ---- CCGrid3DAction

CCGridBase* CCGrid3DAction::getGrid()
{
    return CCGrid3D::create(m_sGridSize);
}

CCGrid3D* CCGrid3DAction::targetGrid()
{
    if (!m_bHasGrid) {
        return nullptr;
    }
    // Another grid action may have given the node a grid of another size since this one started.
    CCGridBase* grid = m_pTarget->getGrid();
    return grid && hasGridSize(grid, m_sGridSize) ? static_cast<CCGrid3D*>(grid) : nullptr;
}

ccVertex3F CCGrid3DAction::originalVertex(const CCPoint& position)
{
    return targetGrid()->originalVertex(position);
}

void CCGrid3DAction::setVertex(const CCPoint& position, const ccVertex3F& vertex)
{
    targetGrid()->setVertex(position, vertex);
}

// ---- CCStopGrid

CCStopGrid* CCStopGrid::create()
{
    return autoreleasedIf(new CCStopGrid(), true);
}

CCObject* CCStopGrid::copyWithZone(CCZone* pZone)
{
    CCStopGrid* pCopy = copyTargetFromZone<CCStopGrid>(pZone);
    CCZone zone(pCopy);
    CCActionInstant::copyWithZone(&zone);
    return pCopy;
}

void CCStopGrid::startWithTarget(CCNode* pTarget)
{
    CCActionInstant::startWithTarget(pTarget);
    CCGridBase* grid = m_pTarget->getGrid();
    if (grid && grid->isActive()) {
        grid->setActive(false);
    }
}

}  // namespace engine
