// Sections: construction; pages; moving the pages; touches; snapping; cloning.

#include "extensions/editor/GUI/PageView.h"

#include <cmath>

#include "engine/touch_dispatcher/CCTouch.h"

namespace engine {
namespace ui {

namespace {

const float kSnapTime = 0.2f;

}  // namespace

// Construction ---------------------------------------------------------------------------------

PageView::PageView() = default;

// The listener is cleared first so that nothing can report a turn while the view is torn down. The
// pages array is emptied before it is released; the pages themselves also sit in the node tree.
PageView::~PageView()
{
    m_pPageViewEventListener = nullptr;
    m_pfnPageViewEventSelector = nullptr;
    if (m_pPages) {
        m_pPages->removeAllObjects();
    }
    releaseIfSet(m_pPages);
}

PageView* PageView::create()
{
    auto* view = new PageView();
    return autoreleasedIf(view, view->init());
}

CCObject* PageView::createInstance()
{
    return create();
}

// Pairs the name "PageView" with createInstance in the reader's object factory.
extension::ObjectFactory::TInfo PageView::Type("PageView", &PageView::createInstance);

bool PageView::init()
{
    if (!Layout::init()) {
        return false;
    }
    // m_pPages is retained here and released in the destructor; it holds only the pages, while the
    // node tree holds every child.
    assignRetained(m_pPages, CCArray::create());
    // Clipping hides the parts of pages that lie beside the view, because all pages sit in one row
    // at multiples of the view's width.
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void PageView::onEnter()
{
    Layout::onEnter();
    // update() runs each frame from here on; it drives the snap that scrollToPage starts.
    scheduleUpdate();
}

const char* PageView::getDescription() const
{
    return "PageView";
}

void PageView::addEventListenerPageView(CCObject* target, SEL_PageViewEvent selector)
{
    m_pPageViewEventListener = target;
    m_pfnPageViewEventSelector = selector;
}

void PageView::pageTurningEvent()
{
    // Fires only when both a target and a selector were given.
    if (m_pPageViewEventListener && m_pfnPageViewEventSelector) {
        (m_pPageViewEventListener->*m_pfnPageViewEventSelector)(this, PAGEVIEW_EVENT_TURNING);
    }
}

// Pages ----------------------------------------------------------------------------------------

void PageView::addPage(Layout* page)
{
    // Pages are only ever kept at the view's size, so they line up in whole widths.
    if (!page || page->getWidgetType() != WIDGET_TYPE_CONTAINER || m_pPages->containsObject(page)) {
        return;
    }
    const CCSize& size = page->getSize();
    if (size.width != m_size.width || size.height != m_size.height) {
        page->setSize(m_size);
    }
    const float count = static_cast<float>(m_pPages->count());
    // Placed one width to the right of the last page, measured from the shown page: with width
    // 300, current page 1 and three pages present, the new page lands at 300 × (3 − 1) = 600.
    page->setPosition(CCPoint(m_size.width * (count - m_nCurPageIdx), 0));
    m_pPages->addObject(page);
    addChild(page);
    updateBoundaryPages();
}

Layout* PageView::getPage(int index)
{
    if (index < 0 || index >= static_cast<int>(m_pPages->count())) {
        return nullptr;
    }
    return static_cast<Layout*>(m_pPages->objectAtIndex(static_cast<unsigned int>(index)));
}

void PageView::updateBoundaryPages()
{
    if (!m_pPages || m_pPages->count() == 0) {
        m_pLeftChild = nullptr;
        m_pRightChild = nullptr;
        return;
    }
    // The first and last pages are the ones scrollPages clamps against.
    m_pLeftChild = static_cast<Widget*>(m_pPages->objectAtIndex(0));
    m_pRightChild = static_cast<Widget*>(m_pPages->lastObject());
}

void PageView::removeChild(CCNode* child, bool cleanup)
{
    // The page leaves m_pPages before the base removes it, so the boundary pages never point at
    // it. m_nCurPageIdx is not changed here.
    if (m_pPages && child && m_pPages->containsObject(child)) {
        // The node tree still holds the page while it leaves.
        m_pPages->removeObject(child);
        updateBoundaryPages();
    }
    Layout::removeChild(child, cleanup);
}

void PageView::removeAllChildrenWithCleanup(bool cleanup)
{
    if (m_pPages) {
        m_pPages->removeAllObjects();
    }
    m_pLeftChild = nullptr;
    m_pRightChild = nullptr;
    Layout::removeAllChildrenWithCleanup(cleanup);
}

// The arrangement is fixed: pages keep the x positions that this class gives them.
void PageView::setLayoutType(LayoutType) {}

LayoutType PageView::getLayoutType() const
{
    return LAYOUT_ABSOLUTE;
}

void PageView::doLayout()
{
    // Only clears the flag, so the base layout never rearranges the pages.
    m_bDoLayoutDirty = false;
}

void PageView::onSizeChanged()
{
    Layout::onSizeChanged();
    // The left boundary stays 0, so a drag keeps the first page's left edge at or left of 0 and
    // the last page's right edge at or right of the view's width.
    m_fRightBoundary = m_size.width;
    if (!m_pPages) {
        return;
    }
    for (unsigned int i = 0; i < m_pPages->count(); ++i) {
        static_cast<Widget*>(m_pPages->objectAtIndex(i))->setSize(m_size);
    }
    updateChildrenPosition();
}

void PageView::updateChildrenPosition()
{
    const int count = static_cast<int>(m_pPages->count());
    if (count <= 0) {
        m_nCurPageIdx = 0;
        return;
    }
    // Clamps an index left past the end after pages were removed.
    if (m_nCurPageIdx >= count) {
        m_nCurPageIdx = count - 1;
    }
    for (int i = 0; i < count; ++i) {
        // Page i sits (i − current) widths away: with width 300 and current page 2, page 0 goes to
        // −600 and page 3 to 300.
        getPage(i)->setPosition(CCPoint(m_size.width * (i - m_nCurPageIdx), 0));
    }
}

// Moving the pages -----------------------------------------------------------------------------

// A page stays visible while any corner lies in the view (a point's slack on each side) or
// while it spans the view from side to side.
void PageView::movePages(float offset)
{
    // The area is the view shrunk by one point at each side and grown by one point above and
    // below.
    const CCRect area(1, -1, m_size.width - 2, m_size.height + 2);
    for (unsigned int i = 0; i < m_pPages->count(); ++i) {
        auto* page = static_cast<Widget*>(m_pPages->objectAtIndex(i));
        const CCPoint& position = page->getPosition();
        m_movePagePoint = CCPoint(position.x + offset, position.y);
        page->setPosition(m_movePagePoint);

        const CCSize& size = page->getSize();
        const float left = m_movePagePoint.x;
        const float bottom = m_movePagePoint.y;
        const float right = left + size.width;
        const float top = bottom + size.height;
        const bool cornerInside = area.containsPoint(CCPoint(left, bottom)) ||
                                  area.containsPoint(CCPoint(right, bottom)) ||
                                  area.containsPoint(CCPoint(left, top)) ||
                                  area.containsPoint(CCPoint(right, top));
        const bool spans = left < area.getMinX() && right > area.getMaxX();
        // With width 300, a page at −300 spans −300 to 0, left of the area, and is hidden. A page
        // at −150 has its right corners at 150 and stays shown.
        page->setVisible(cornerInside || spans);
    }
}

bool PageView::scrollPages(float offset)
{
    if (m_pPages->count() == 0 || !m_pLeftChild || !m_pRightChild) {
        return false;
    }
    // Only the drag direction's edge is checked. For example, with the first page's left edge at
    // −20 and offset 50, the pages move by just 20 and false is returned.
    if (m_touchMoveDir == TOUCH_MOVE_RIGHT) {
        const float left = m_pLeftChild->getLeftInParent();
        if (left + offset >= m_fLeftBoundary) {
            movePages(m_fLeftBoundary - left);
            return false;
        }
    } else if (m_touchMoveDir == TOUCH_MOVE_LEFT) {
        const float right = m_pRightChild->getRightInParent();
        if (right + offset <= m_fRightBoundary) {
            movePages(m_fRightBoundary - right);
            return false;
        }
    }
    movePages(offset);
    return true;
}

// Touches --------------------------------------------------------------------------------------

bool PageView::onTouchBegan(CCTouch* touch, CCEvent* event)
{
    const bool claimed = Layout::onTouchBegan(touch, event);
    if (m_bHitted) {
        // Only a touch the base layout marked as a hit starts tracking the drag.
        handlePressLogic(m_touchStartPos);
    }
    return claimed;
}

// The pages follow the finger; the view's own pressed look does not.
void PageView::onTouchMoved(CCTouch* touch, CCEvent*)
{
    m_touchMovePos = touch->getLocation();
    handleMoveLogic(m_touchMovePos);
    if (Widget* parent = getWidgetParent()) {
        // State 1 passes the move up to an enclosing widget, so it can take over the drag too.
        parent->checkChildInfo(1, this, m_touchMovePos);
    }
    moveEvent();
}

void PageView::onTouchEnded(CCTouch* touch, CCEvent* event)
{
    Layout::onTouchEnded(touch, event);
    // The point is not used; the release decision rests only on where the current page ended up.
    handleReleaseLogic(m_touchEndPos);
}

void PageView::onTouchCancelled(CCTouch* touch, CCEvent* event)
{
    Layout::onTouchCancelled(touch, event);
    handleReleaseLogic(touch->getLocation());
}

void PageView::checkChildInfo(int handleState, Widget* sender, const CCPoint& touchPoint)
{
    // Child widgets report here as they are pressed (0), moved (1) and released (2).
    interceptTouchEvent(handleState, sender, touchPoint);
}

// Only horizontal travel counts: a vertical drag that began on a child inside a page leaves the
// child pressed and the pages still.
void PageView::interceptTouchEvent(int handleState, Widget* sender, const CCPoint& touchPoint)
{
    switch (handleState) {
        case 0:
            handlePressLogic(touchPoint);
            break;
        case 1:
            // With the default threshold of 5, a child pressed at x 100 keeps its focus until the
            // finger passes x 95 or 105; after that the child is unpressed and the pages follow.
            if (std::fabs(sender->getTouchStartPos().x - touchPoint.x) >
                m_fChildFocusCancelOffset) {
                sender->setFocused(false);
                handleMoveLogic(touchPoint);
            }
            break;
        case 2:
            handleReleaseLogic(touchPoint);
            break;
        default:
            break;
    }
}

void PageView::handlePressLogic(const CCPoint& touchPoint)
{
    // Kept in the view's own space, so later offsets come from the same origin.
    m_fTouchStartLocation = convertToNodeSpace(touchPoint).x;
    m_fTouchMoveStartLocation = m_fTouchStartLocation;
}

void PageView::handleMoveLogic(const CCPoint& touchPoint)
{
    const float x = convertToNodeSpace(touchPoint).x;
    // Each move is measured from the previous one, not from the press, so offsets add up as the
    // drag goes on.
    const float offset = x - m_fTouchMoveStartLocation;
    m_fTouchMoveStartLocation = x;
    // A move with no horizontal change keeps the previous direction for scrollPages' clamping.
    if (offset < 0) {
        m_touchMoveDir = TOUCH_MOVE_LEFT;
    } else if (offset > 0) {
        m_touchMoveDir = TOUCH_MOVE_RIGHT;
    }
    scrollPages(offset);
}

void PageView::handleReleaseLogic(const CCPoint&)
{
    if (m_pPages->count() == 0) {
        return;
    }
    Layout* current = getPage(m_nCurPageIdx);
    if (!current) {
        return;
    }
    const float x = current->getPosition().x;
    const float half = m_size.width / 2;
    const int count = static_cast<int>(m_pPages->count());
    // More than half a width decides the turn. With width 300, a page dragged to −160 turns to the
    // next page and one at −100 snaps back. At the last or first page, the pages are scrolled
    // straight back by the page's offset.
    if (x <= -half) {
        if (m_nCurPageIdx >= count - 1) {
            scrollPages(-x);
        } else {
            scrollToPage(m_nCurPageIdx + 1);
        }
    } else if (x >= half) {
        if (m_nCurPageIdx <= 0) {
            scrollPages(-x);
        } else {
            scrollToPage(m_nCurPageIdx - 1);
        }
    } else {
        scrollToPage(m_nCurPageIdx);
    }
}

// Snapping -------------------------------------------------------------------------------------

void PageView::scrollToPage(int index)
{
    Layout* page = getPage(index);
    if (!page) {
        return;
    }
    m_nCurPageIdx = index;
    const float x = page->getPosition().x;
    // The distance is what the pages must travel to bring this page to x 0.
    m_fAutoScrollDistance = -x;
    // Speed is set so that every snap takes kSnapTime whatever the distance: a page at −120 gives
    // 120 / 0.2 = 600 points a second, moving right.
    m_fAutoScrollSpeed = std::fabs(m_fAutoScrollDistance) / kSnapTime;
    m_nAutoScrollDir = x < 0 ? TOUCH_MOVE_RIGHT : TOUCH_MOVE_LEFT;
    m_bIsAutoScrolling = true;
}

void PageView::jumpToPage(int index)
{
    Layout* page = getPage(index);
    if (!page) {
        return;
    }
    m_nCurPageIdx = index;
    // Moves at once, with no animation, and reports the turn straight away.
    movePages(-page->getPosition().x);
    pageTurningEvent();
}

void PageView::update(float dt)
{
    if (!m_bIsAutoScrolling) {
        return;
    }
    // Each frame moves speed × dt. The last step is cut to the distance left so the page lands on
    // exactly 0: 120 at 600 a second with dt 0.05 takes four steps of 30.
    float step = dt * m_fAutoScrollSpeed;
    bool ended = false;
    if (m_nAutoScrollDir == TOUCH_MOVE_LEFT) {
        if (m_fAutoScrollDistance + step >= 0) {
            step = -m_fAutoScrollDistance;
            m_fAutoScrollDistance = 0;
            ended = true;
        } else {
            m_fAutoScrollDistance += step;
        }
        scrollPages(-step);
    } else {
        if (m_fAutoScrollDistance - step <= 0) {
            step = m_fAutoScrollDistance;
            m_fAutoScrollDistance = 0;
            ended = true;
        } else {
            m_fAutoScrollDistance -= step;
        }
        scrollPages(step);
    }
    if (ended) {
        m_bIsAutoScrolling = false;
        // The turn is reported only once the snap has fully ended.
        pageTurningEvent();
    }
}

// Cloning --------------------------------------------------------------------------------------

Widget* PageView::createCloneInstance()
{
    return create();
}

void PageView::copySpecialProperties(Widget* model)
{
    // Layout properties are copied only from another PageView.
    if (dynamic_cast<PageView*>(model)) {
        Layout::copySpecialProperties(model);
    }
}

void PageView::copyClonedWidgetChildren(Widget* model)
{
    auto* view = dynamic_cast<PageView*>(model);
    if (!view) {
        return;
    }
    CCArray* pages = view->getPages();
    for (unsigned int i = 0; i < pages->count(); ++i) {
        auto* page = static_cast<Layout*>(pages->objectAtIndex(i));
        // Each page is cloned and added in the model's order; addPage still rejects any clone that
        // is not a container.
        addPage(static_cast<Layout*>(page->clone()));
    }
}

}  // namespace ui
}  // namespace engine
