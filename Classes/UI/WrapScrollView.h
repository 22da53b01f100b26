#ifndef CLASSES_UI_WRAPSCROLLVIEW_H
#define CLASSES_UI_WRAPSCROLLVIEW_H

#include <vector>

#include "engine/layers_scenes_transitions_nodes/CCLayer.h"

// The listener of the wrap scroll view: (cell index, kind).
typedef void (engine::CCObject::*SEL_WrapScrollReport)(int index, int kind);
#define wrapscrollselector(_SELECTOR) static_cast<SEL_WrapScrollReport>(&_SELECTOR)

// A touch area over a row of cells that its owner places. It keeps the index of the current cell
// and reports each touch: a tap on the current cell as a press, and the end of every touch with
// the current index, stepped forward or back (wrapping round) when the current cell stands far
// enough from the view's middle. While a finger slides, the cells slide sideways with it, so that
// a swipe carries the current cell off the middle; the owner sets them out again on each report.
class WrapScrollView : public engine::CCLayer {
public:
    // The report kinds.
    static constexpr int kSettled = 0;
    static constexpr int kTapped = 1;

    WrapScrollView();
    ~WrapScrollView() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;

    bool ccTouchBegan(engine::CCTouch* touch, engine::CCEvent* event) override;
    void ccTouchMoved(engine::CCTouch* touch, engine::CCEvent* event) override;
    void ccTouchEnded(engine::CCTouch* touch, engine::CCEvent* event) override;
    void ccTouchCancelled(engine::CCTouch* touch, engine::CCEvent* event) override;

    // Appends a cell; the view keeps it alive but does not add it to any parent.
    void addCell(engine::CCNode* cell);
    void setButtonCallBack(engine::CCObject* target, SEL_WrapScrollReport selector);

    int getCurIndex() const { return m_nCurIndex; }

private:
    bool tapsCurrentCell(engine::CCTouch* touch) const;
    void slideCells(const engine::CCPoint& from, const engine::CCPoint& to);
    float middleFor(engine::CCNode* cell);
    int indexAfterTouch();
    void report(int index, int kind);

    bool m_bMoved;
    int m_nCurIndex;
    std::vector<engine::CCNode*> m_vCells;
    float m_fPageWidth;
    engine::CCPoint m_touchStart;
    engine::CCPoint m_lastTouch;
    engine::CCObject* m_pTarget;
    SEL_WrapScrollReport m_pfnSelector;
};

#endif
