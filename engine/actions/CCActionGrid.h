#ifndef ENGINE_ACTIONS_CCACTIONGRID_H
#define ENGINE_ACTIONS_CCACTIONGRID_H

#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/ccTypes.h"
#include "engine/cocoa/CCGeometry.h"

namespace engine {

class CCGridBase;
class CCGrid3D;

// An action that distorts its node through a grid. Its start gives the node a new, active grid
// (or reuses the node's grid when that grid allows it); its end leaves the grid active, so the
// node keeps its last distorted look until CCStopGrid or another grid action. When no grid can
// be made the action does nothing and is done at once.
class CCGridAction : public CCActionInterval {
public:
    CCGridAction();
    ~CCGridAction() override;

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    bool isDone() override;
    CCActionInterval* reverse() override;

    using CCActionInterval::initWithDuration;
    virtual bool initWithDuration(float duration, const CCSize& gridSize);
    // A new autoreleased grid of the action's size; null here (the base makes none).
    virtual CCGridBase* getGrid();

    const CCSize& getGridSize() const { return m_sGridSize; }

protected:
    CCSize m_sGridSize;
    // False after a start that found no grid to work on.
    bool m_bHasGrid;
};

// A grid action on a CCGrid3D: it reads the rest positions of the vertices and sets their
// current positions.
class CCGrid3DAction : public CCGridAction {
public:
    CCGridBase* getGrid() override;

    // Forwarded to the target's grid; column and row are whole numbers inside the grid.
    ccVertex3F originalVertex(const CCPoint& position);
    void setVertex(const CCPoint& position, const ccVertex3F& vertex);

protected:
    CCGrid3D* targetGrid();
};

// Returns its node to normal drawing: the node's grid stays attached but inactive.
class CCStopGrid : public CCActionInstant {
public:
    CCStopGrid() = default;
    ~CCStopGrid() override = default;

    static CCStopGrid* create();

    // A copy is a CCStopGrid too, so that a copied sequence still stops its grid.
    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
};

}  // namespace engine

#endif  // ENGINE_ACTIONS_CCACTIONGRID_H
