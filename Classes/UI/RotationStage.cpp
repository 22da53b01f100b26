#include "Classes/UI/RotationStage.h"

#include <cmath>
#include <cstdlib>

#include "base/Utility.h"
#include "engine/CCDirector.h"
#include "engine/base_nodes/CCNode.h"
#include "engine/cocoa/CCArray.h"
#include "engine/touch_dispatcher/CCTouch.h"
#include "engine/touch_dispatcher/CCTouchDispatcher.h"

namespace {

// A touch that strays further than this from its start is a drag, not a tap.
const float kTapSlop = 15;
// Degrees the ring turns per point of horizontal drag.
const float kDegreesPerPoint = 0.375f;
// The ellipse the cells stand on: its half width and half height; its centre stands this high.
const float kRadiusX = 219;
const float kRadiusY = 80;
// Depth runs from 0 at the back to this at the front.
const float kDepthRange = 160;
// Of a cell, how much of a drag's remainder turns the ring on by one more cell.
const float kRemainderToStep = 0.2f;
// The snap covers this part of the way left each frame.
const float kSnapDivisor = 6;
const float kRadiansPerDegree = 0.0174532924f;

void setOpacityOf(engine::CCNode* node, unsigned char opacity)
{
    if (auto* rgba = dynamic_cast<engine::CCRGBAProtocol*>(node)) {
        rgba->setOpacity(opacity);
    }
}

}  // namespace

RotationStage::RotationStage()
    : m_bMoved(false),
      m_nPosIndex(0),
      m_fAngle(0),
      m_fTargetAngle(0),
      m_nCellNum(0),
      m_bSnapping(false),
      m_nDirection(0),
      m_fStartX(0),
      m_fLastX(0),
      m_pTarget(nullptr),
      m_pfnSelector(nullptr)
{
}

RotationStage::~RotationStage()
{
    for (engine::CCNode* cell : m_ppCells) {
        engine::releaseIfSet(cell);
    }
}

bool RotationStage::init()
{
    if (!engine::CCLayer::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

bool RotationStage::InitCapacity(int n)
{
    if (n < 1) {
        SDK_Log("rotation stage: %d cells asked for; a stage needs at least one", n);
        return false;
    }
    clearSlots();
    m_ppCells.assign(static_cast<size_t>(n), nullptr);
    m_nCellNum = n;
    return true;
}

void RotationStage::clearSlots()
{
    for (engine::CCNode*& cell : m_ppCells) {
        if (cell != nullptr) {
            if (cell->getParent() == this) {
                removeChild(cell, true);
            }
            cell->release();
            cell = nullptr;
        }
    }
}

void RotationStage::setCell(int index, engine::CCNode* node)
{
    if (index < 0 || index >= m_nCellNum) {
        SDK_Log("rotation stage: cell %d refused; the stage has %d slots", index, m_nCellNum);
        return;
    }
    engine::CCNode*& slot = m_ppCells[static_cast<size_t>(index)];
    if (slot == node) {
        return;
    }
    if (slot != nullptr && slot->getParent() == this) {
        removeChild(slot, true);
    }
    engine::assignRetained(slot, node);
    if (node != nullptr) {
        addChild(node);
    }
}

engine::CCNode* RotationStage::getCell(int index) const
{
    if (index < 0 || index >= m_nCellNum) {
        return nullptr;
    }
    return m_ppCells[static_cast<size_t>(index)];
}

void RotationStage::setNpcStageCallBack(engine::CCObject* target, SEL_StageReport selector)
{
    m_pTarget = target;
    m_pfnSelector = selector;
}

void RotationStage::onEnter()
{
    engine::CCLayer::onEnter();
    if (m_nCellNum > 0) {
        // Cell 1 in front.
        m_nPosIndex = -1;
        m_fAngle = m_fTargetAngle = static_cast<float>(-360 / m_nCellNum);
        moveCells();
    }
    scheduleUpdate();
}

void RotationStage::onExit()
{
    unscheduleUpdate();
    engine::CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    engine::CCLayer::onExit();
}

void RotationStage::registerWithTouchDispatcher()
{
    engine::CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 1, true);
}

void RotationStage::jumpTo(int i)
{
    if (m_nCellNum < 1) {
        return;
    }
    m_nPosIndex = -i;
    // Whole degrees, as the ring's resting angles are.
    m_fAngle = m_fTargetAngle = static_cast<float>((-360 * i) / m_nCellNum);
    moveCells();
}

void RotationStage::scrollTo(int i)
{
    report(wrapped(-i), kInFront);
}

void RotationStage::update(float /*dt*/)
{
    if (!m_bSnapping) {
        return;
    }
    m_fAngle += (m_fTargetAngle - m_fAngle) / kSnapDivisor;
    moveCells();
    if (static_cast<int>(m_fAngle - m_fTargetAngle) == 0) {
        m_bSnapping = false;
    }
}

// ---- layout

void RotationStage::moveCells()
{
    for (int i = 0; i < m_nCellNum; ++i) {
        if (engine::CCNode* cell = m_ppCells[static_cast<size_t>(i)]) {
            placeCell(cell, i);
        }
    }
}

// On the ellipse at the ring's angle plus the cell's share of the circle; with angle 0, cell 0
// stands at the front (the bottom of the ellipse). Nearer cells are larger, brighter and drawn
// over farther ones.
void RotationStage::placeCell(engine::CCNode* cell, int index)
{
    const float degrees = m_fAngle + static_cast<float>(360 * index / m_nCellNum) - 90;
    const float radians = degrees * kRadiansPerDegree;
    const float x = std::cos(radians) * kRadiusX;
    const float y = std::sin(radians) * kRadiusY;
    cell->setPosition(engine::CCPoint(x + getContentSize().width / 2, y + kRadiusY));

    const int depth = static_cast<int>(kRadiusY - y);
    const float nearness = static_cast<float>(depth) / kDepthRange;
    cell->setScale(0.5f + 0.3f * nearness);
    const auto opacity =
        static_cast<unsigned char>(static_cast<int>((0.8f + 0.2f * nearness) * 255));
    if (engine::CCArray* children = cell->getChildren()) {
        for (unsigned int i = 0; i < children->count(); ++i) {
            setOpacityOf(static_cast<engine::CCNode*>(children->objectAtIndex(i)), opacity);
        }
    }
    setOpacityOf(cell, opacity);
    reorderChild(cell, depth);
}

// ---- touches

bool RotationStage::ccTouchBegan(engine::CCTouch* touch, engine::CCEvent* /*event*/)
{
    m_bMoved = false;
    if (m_nCellNum < 1) {
        return false;
    }
    m_touchStart = m_touchNow = touch->getLocation();
    const engine::CCPoint local = convertToNodeSpace(m_touchStart);
    m_fStartX = m_fLastX = local.x;
    const engine::CCSize& size = getContentSize();
    if (!engine::CCRect(0, 0, size.width, size.height).containsPoint(local)) {
        return false;
    }
    // A touch finishes a running snap at once.
    m_bSnapping = false;
    m_fAngle = m_fTargetAngle;
    moveCells();
    return true;
}

void RotationStage::ccTouchMoved(engine::CCTouch* touch, engine::CCEvent* /*event*/)
{
    m_touchNow = touch->getLocation();
    if (engine::ccpDistance(m_touchNow, m_touchStart) > kTapSlop) {
        m_bMoved = true;
    }
    const float x = convertToNodeSpace(m_touchNow).x;
    const float dx = x - m_fLastX;
    m_fLastX = x;
    if (dx < 0) {
        m_nDirection = 0;
    } else if (dx > 0) {
        m_nDirection = 1;
    }
    m_fAngle += kDegreesPerPoint * dx;
    moveCells();
}

void RotationStage::ccTouchEnded(engine::CCTouch* touch, engine::CCEvent* /*event*/)
{
    if (m_bMoved) {
        settleAfterDrag();
    } else {
        reportTappedCell(convertToNodeSpace(touch->getLocation()));
    }
}

void RotationStage::ccTouchCancelled(engine::CCTouch* touch, engine::CCEvent* event)
{
    ccTouchEnded(touch, event);
}

// The drag measured in cells sets the resting place: its whole cells, and one more when the
// remainder is large enough in the direction the finger last moved.
void RotationStage::settleAfterDrag()
{
    const float step = 360.0f / static_cast<float>(m_nCellNum);
    const float cells = kDegreesPerPoint * (m_fLastX - m_fStartX) / step;
    const int whole = static_cast<int>(cells);
    const float remainder = cells - static_cast<float>(whole);
    m_nPosIndex += whole;
    if (m_nDirection == 1 && remainder > kRemainderToStep) {
        ++m_nPosIndex;
    } else if (m_nDirection == 0 && remainder < -kRemainderToStep) {
        --m_nPosIndex;
    }
    m_fTargetAngle = static_cast<float>(m_nPosIndex) * step;
    if (std::abs(static_cast<int>(m_fTargetAngle - m_fAngle)) >= 1) {
        m_bSnapping = true;
    }
    report(getFrontCell(), kInFront);
}

// The first cell by index whose scaled area, standing on its position, holds the point; not
// necessarily the one drawn in front.
void RotationStage::reportTappedCell(const engine::CCPoint& point)
{
    for (int i = 0; i < m_nCellNum; ++i) {
        engine::CCNode* cell = m_ppCells[static_cast<size_t>(i)];
        if (cell == nullptr) {
            continue;
        }
        const engine::CCSize& size = cell->getContentSize();
        const float width = size.width * cell->getScaleX();
        const float height = size.height * cell->getScaleY();
        const engine::CCPoint& at = cell->getPosition();
        if (engine::CCRect(at.x - width / 2, at.y, width, height).containsPoint(point)) {
            report(i, kTapped);
            return;
        }
    }
}

int RotationStage::wrapped(int index) const
{
    if (m_nCellNum < 1) {
        return 0;
    }
    return ((index % m_nCellNum) + m_nCellNum) % m_nCellNum;
}

void RotationStage::report(int index, int kind)
{
    if (m_pTarget != nullptr && m_pfnSelector != nullptr) {
        (m_pTarget->*m_pfnSelector)(index, kind);
    }
}
