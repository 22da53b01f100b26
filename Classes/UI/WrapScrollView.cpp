#include "Classes/UI/WrapScrollView.h"

#include "engine/CCDirector.h"
#include "engine/touch_dispatcher/CCTouch.h"
#include "engine/touch_dispatcher/CCTouchDispatcher.h"

namespace {

// A touch that strays further than this from its start is a swipe, not a tap.
const float kTapSlop = 15;
// Of the view's width, the share that makes one page.
const float kPageShare = 0.4f;

// A point of the scene in the space the cell is placed in: its parent's, or the scene's when it
// has none.
engine::CCPoint inPlaceOf(engine::CCNode* cell, const engine::CCPoint& world)
{
    engine::CCNode* parent = cell->getParent();
    return parent != nullptr ? parent->convertToNodeSpace(world) : world;
}

// The cell's box in its parent as it is drawn: its size, scaled, around its anchor point.
engine::CCRect boxOf(engine::CCNode* cell)
{
    const engine::CCSize& size = cell->getContentSize();
    const float width = size.width * cell->getScaleX();
    const float height = size.height * cell->getScaleY();
    const engine::CCPoint& anchor = cell->getAnchorPoint();
    const engine::CCPoint& at = cell->getPosition();
    return engine::CCRect(at.x - anchor.x * width, at.y - anchor.y * height, width, height);
}

}  // namespace

WrapScrollView::WrapScrollView()
    : m_bMoved(false), m_nCurIndex(0), m_fPageWidth(0), m_pTarget(nullptr), m_pfnSelector(nullptr)
{
}

WrapScrollView::~WrapScrollView()
{
    for (engine::CCNode* cell : m_vCells) {
        cell->release();
    }
}

bool WrapScrollView::init()
{
    if (!engine::CCLayer::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

void WrapScrollView::onEnter()
{
    engine::CCLayer::onEnter();
    m_fPageWidth = kPageShare * getContentSize().width;
}

void WrapScrollView::onExit()
{
    engine::CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    engine::CCLayer::onExit();
}

void WrapScrollView::registerWithTouchDispatcher()
{
    engine::CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 1, true);
}

void WrapScrollView::addCell(engine::CCNode* cell)
{
    if (cell == nullptr) {
        return;
    }
    cell->retain();
    m_vCells.push_back(cell);
}

void WrapScrollView::setButtonCallBack(engine::CCObject* target, SEL_WrapScrollReport selector)
{
    m_pTarget = target;
    m_pfnSelector = selector;
}

bool WrapScrollView::ccTouchBegan(engine::CCTouch* touch, engine::CCEvent* /*event*/)
{
    m_bMoved = false;
    if (m_vCells.empty()) {
        return false;
    }
    m_touchStart = touch->getLocation();
    m_lastTouch = m_touchStart;
    const engine::CCSize& size = getContentSize();
    const engine::CCRect area(0, 0, size.width, size.height);
    return area.containsPoint(convertToNodeSpace(m_touchStart));
}

void WrapScrollView::ccTouchMoved(engine::CCTouch* touch, engine::CCEvent* /*event*/)
{
    const engine::CCPoint now = touch->getLocation();
    if (engine::ccpDistance(now, m_touchStart) > kTapSlop) {
        m_bMoved = true;
    }
    slideCells(m_lastTouch, now);
    m_lastTouch = now;
}

void WrapScrollView::slideCells(const engine::CCPoint& from, const engine::CCPoint& to)
{
    for (engine::CCNode* cell : m_vCells) {
        const float dx = inPlaceOf(cell, to).x - inPlaceOf(cell, from).x;
        cell->setPositionX(cell->getPositionX() + dx);
    }
}

void WrapScrollView::ccTouchEnded(engine::CCTouch* touch, engine::CCEvent* /*event*/)
{
    if (!m_bMoved && tapsCurrentCell(touch)) {
        report(m_nCurIndex, kTapped);
    }
    m_nCurIndex = indexAfterTouch();
    report(m_nCurIndex, kSettled);
}

void WrapScrollView::ccTouchCancelled(engine::CCTouch* touch, engine::CCEvent* event)
{
    ccTouchEnded(touch, event);
}

// Anywhere on the cell as it is drawn, whatever its anchor point.
bool WrapScrollView::tapsCurrentCell(engine::CCTouch* touch) const
{
    engine::CCNode* cell = m_vCells[m_nCurIndex];
    return boxOf(cell).containsPoint(inPlaceOf(cell, touch->getLocation()));
}

// The x of the view's middle where the cell is placed: where the current cell rests.
float WrapScrollView::middleFor(engine::CCNode* cell)
{
    const engine::CCPoint middle(getContentSize().width / 2, 0);
    return inPlaceOf(cell, convertToWorldSpace(middle)).x;
}

int WrapScrollView::indexAfterTouch()
{
    const int count = static_cast<int>(m_vCells.size());
    engine::CCNode* current = m_vCells[m_nCurIndex];
    const float offset = current->getPositionX() - middleFor(current);
    if (offset <= -m_fPageWidth / 2) {
        return m_nCurIndex + 1 < count ? m_nCurIndex + 1 : 0;
    }
    if (offset >= m_fPageWidth / 2) {
        return m_nCurIndex > 0 ? m_nCurIndex - 1 : count - 1;
    }
    return m_nCurIndex;
}

void WrapScrollView::report(int index, int kind)
{
    if (m_pTarget != nullptr && m_pfnSelector != nullptr) {
        (m_pTarget->*m_pfnSelector)(index, kind);
    }
}
