#include "Classes/UI/WrapScrollView.h"

#include "engine/CCDirector.h"
#include "engine/touch_dispatcher/CCTouch.h"
#include "engine/touch_dispatcher/CCTouchDispatcher.h"

namespace {

// A touch that strays further than this from its start is a swipe, not a tap.
const float kTapSlop = 15;
// The centre of the design width, where the current cell rests.
const float kCentreX = 320;
// Of the view's width, the share that makes one page.
const float kPageShare = 0.4f;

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
    const engine::CCSize& size = getContentSize();
    const engine::CCRect area(0, 0, size.width, size.height);
    return area.containsPoint(convertToNodeSpace(m_touchStart));
}

void WrapScrollView::ccTouchMoved(engine::CCTouch* touch, engine::CCEvent* /*event*/)
{
    if (engine::ccpDistance(touch->getLocation(), m_touchStart) > kTapSlop) {
        m_bMoved = true;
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

// The current cell's area: its content size, centred on its position horizontally and standing
// on it.
bool WrapScrollView::tapsCurrentCell(engine::CCTouch* touch) const
{
    engine::CCNode* cell = m_vCells[m_nCurIndex];
    const engine::CCSize& size = cell->getContentSize();
    const engine::CCRect area(-size.width / 2, 0, size.width, size.height);
    return area.containsPoint(cell->convertToNodeSpace(touch->getLocation()));
}

int WrapScrollView::indexAfterTouch() const
{
    const int count = static_cast<int>(m_vCells.size());
    const float offset = m_vCells[m_nCurIndex]->getPositionX() - kCentreX;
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
