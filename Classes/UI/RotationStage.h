#ifndef CLASSES_UI_ROTATIONSTAGE_H
#define CLASSES_UI_ROTATIONSTAGE_H

#include <vector>

#include "engine/layers_scenes_transitions_nodes/CCLayer.h"

// The listener of the rotation stage: (cell index, kind).
typedef void (engine::CCObject::*SEL_StageReport)(int index, int kind);
#define stagereportselector(_SELECTOR) static_cast<SEL_StageReport>(&_SELECTOR)

// A carousel: N cells on a flat ellipse seen from the front, the front cell largest, brightest
// and on top. A horizontal drag turns the ring; on release it snaps to a whole cell and reports
// the cell in front; a tap reports the cell under the finger.
class RotationStage : public engine::CCLayer {
public:
    // The report kinds.
    static constexpr int kInFront = 0;
    static constexpr int kTapped = 1;

    RotationStage();
    ~RotationStage() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    // The snap: one sixth of the way to the target every frame, whatever the frame's length.
    void update(float dt) override;

    bool ccTouchBegan(engine::CCTouch* touch, engine::CCEvent* event) override;
    void ccTouchMoved(engine::CCTouch* touch, engine::CCEvent* event) override;
    void ccTouchEnded(engine::CCTouch* touch, engine::CCEvent* event) override;
    void ccTouchCancelled(engine::CCTouch* touch, engine::CCEvent* event) override;

    // n empty slots, replacing any earlier ones (their cells leave the stage); false for n < 1.
    bool InitCapacity(int n);
    // Puts the node in the slot and on the stage; an index outside the slots is refused.
    void setCell(int index, engine::CCNode* node);
    // The slot's node; null when empty or outside the slots.
    engine::CCNode* getCell(int index) const;
    int getCellNum() const { return m_nCellNum; }
    void setNpcStageCallBack(engine::CCObject* target, SEL_StageReport selector);

    // Cell i in front at once, without a report.
    void jumpTo(int i);
    // Reports cell (-i) mod N as in front; the ring does not move.
    void scrollTo(int i);

    // The cell in front once the ring rests.
    int getFrontCell() const { return wrapped(-m_nPosIndex); }
    float getAngle() const { return m_fAngle; }
    bool isSnapping() const { return m_bSnapping; }

private:
    void moveCells();
    void placeCell(engine::CCNode* cell, int index);
    void settleAfterDrag();
    void reportTappedCell(const engine::CCPoint& point);
    int wrapped(int index) const;
    void report(int index, int kind);
    void clearSlots();

    bool m_bMoved;
    int m_nPosIndex;
    float m_fAngle;
    float m_fTargetAngle;
    // The cells by index; each is also a child of the stage, and retained here as well, so that
    // a cell the owner takes off the stage never leaves a dangling slot.
    std::vector<engine::CCNode*> m_ppCells;
    int m_nCellNum;
    bool m_bSnapping;
    int m_nDirection;
    float m_fStartX;
    float m_fLastX;
    engine::CCPoint m_touchStart;
    engine::CCPoint m_touchNow;
    engine::CCObject* m_pTarget;
    SEL_StageReport m_pfnSelector;
};

#endif
