// Sections: inner container; construction; content and size; children; dragging; auto scroll;
// bounce; cloning.

#include "extensions/editor/GUI/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/touch_dispatcher/CCTouch.h"

namespace engine {
namespace ui {

namespace {

// Used once, when the inner container is attached in initRenderer, so it sits above the Layout's
// own renderers and can be found by tag.
const int kInnerContainerZOrder = 1;
const int kInnerContainerTag = 1;
// The longest a flick may start at, in points per second.
const double kMaxFlickSpeed = 1000;
// A touch shorter than this (in seconds) gives no inertia.
const float kMinSlideTime = 0.016f;
// Squared distance a touch travels before it drags (about 3.2 points).
const float kDragThresholdSquared = 10;
// Seconds a bounce takes: checkNeedBounce divides the distance back to the boundary by this to get
// a constant speed.
const float kBounceTime = 0.2f;
// Points per second squared. It slows every inertia flick, and is the value passed for a
// non-attenuated scroll to a destination, where it is not used.
const float kInertiaDeceleration = -1000;

// The unit vector of v; (1, 0) for a zero vector, which has no direction.
CCPoint unit(const CCPoint& v)
{
    // A zero vector falls back to (1, 0) so callers never divide by zero. A zero-speed move along
    // it still travels nowhere.
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length <= 0) {
        return CCPoint(1, 0);
    }
    return CCPoint(v.x / length, v.y / length);
}

// Plain Euclidean length. With unit it splits a travel vector into speed and direction for auto
// scroll and bounce.
float length(const CCPoint& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

}  // namespace

// Inner container ------------------------------------------------------------------------------

ScrollInnerContainer* ScrollInnerContainer::create()
{
    // autoreleasedIf is given the result of init, so a failed init does not yield a live
    // autoreleased container.
    auto* container = new ScrollInnerContainer();
    return autoreleasedIf(container, container->init());
}

// While attached to a widget, the container lays its children out against the parent's size, the
// visible area, not against its own larger content size. Only a detached container uses its own
// size.
const CCSize& ScrollInnerContainer::getLayoutSize()
{
    if (Widget* parent = getWidgetParent()) {
        return parent->getSize();
    }
    return m_size;
}

// Construction ---------------------------------------------------------------------------------

ScrollView::ScrollView() = default;

// Clears the callback pair so sendEvent finds no target if it is reached during teardown.
ScrollView::~ScrollView()
{
    m_pScrollViewEventListener = nullptr;
    m_pfnScrollViewEventSelector = nullptr;
}

ScrollView* ScrollView::create()
{
    // Same create and init pattern as the container: the view is handed back autoreleased only if
    // init succeeded.
    auto* view = new ScrollView();
    return autoreleasedIf(view, view->init());
}

CCObject* ScrollView::createInstance()
{
    // Used by the object factory so a ScrollView can be built from its type name.
    return create();
}

// Registers the name "ScrollView" with createInstance so layout data can name this class.
extension::ObjectFactory::TInfo ScrollView::Type("ScrollView", &ScrollView::createInstance);

bool ScrollView::init()
{
    // m_pInnerContainer is dereferenced below, so it must already exist when Layout::init returns.
    // It is made in initRenderer.
    if (!Layout::init()) {
        return false;
    }
    setTouchEnabled(true);
    setClippingEnabled(true);
    // The container itself takes no touches. The scroll view handles the drag and children report
    // theirs through checkChildInfo.
    m_pInnerContainer->setTouchEnabled(false);
    return true;
}

void ScrollView::initRenderer()
{
    Layout::initRenderer();
    // Layout::addChild is called directly because this class's addChild forwards to the inner
    // container, which does not exist yet and cannot hold itself.
    m_pInnerContainer = ScrollInnerContainer::create();
    Layout::addChild(m_pInnerContainer, kInnerContainerZOrder, kInnerContainerTag);
}

void ScrollView::onEnter()
{
    Layout::onEnter();
    // update drives auto scroll, bounce and the slide timer, so nothing scrolls by itself until
    // the view has entered the scene.
    scheduleUpdate();
}

const char* ScrollView::getDescription() const
{
    return "ScrollView";
}

void ScrollView::addEventListenerScrollView(CCObject* target, SEL_ScrollViewEvent selector)
{
    // Only one listener is kept; a second call replaces the first.
    m_pScrollViewEventListener = target;
    m_pfnScrollViewEventSelector = selector;
}

void ScrollView::sendEvent(ScrollviewEventType type)
{
    // Events are sent only when both target and selector are set.
    if (m_pScrollViewEventListener && m_pfnScrollViewEventSelector) {
        (m_pScrollViewEventListener->*m_pfnScrollViewEventSelector)(this, type);
    }
}

// Content and size -----------------------------------------------------------------------------

void ScrollView::onSizeChanged()
{
    Layout::onSizeChanged();
    const float width = m_size.width;
    const float height = m_size.height;
    // The plain boundaries are the view's own edges. Bottom and left are not touched here and keep
    // their current values.
    m_fTopBoundary = height;
    m_fRightBoundary = width;
    // Bounce limits let content be dragged a third of the view past an edge. For a 300-high view
    // the container's top may go down to 200 and its bottom up to 100.
    m_fBounceTopBoundary = height - height / 3;
    m_fBounceBottomBoundary = height / 3;
    m_fBounceLeftBoundary = width / 3;
    m_fBounceRightBoundary = width - width / 3;
    // onSizeChanged can run before initRenderer has made the container, so the container steps are
    // skipped then.
    if (!m_pInnerContainer) {
        return;
    }
    const CCSize& inner = m_pInnerContainer->getSize();
    // The content is never smaller than the view in either axis, so there is always something
    // covering the visible area.
    m_pInnerContainer->setSize(
        CCSize(std::max(inner.width, width), std::max(inner.height, height)));
    // Aligns the content's top with the view's top. A view 300 high with a 900-high container puts
    // it at y = -600, assuming a zero anchor.
    m_pInnerContainer->setPosition(CCPoint(0, height - m_pInnerContainer->getSize().height));
}

void ScrollView::setInnerContainerSize(const CCSize& size)
{
    const float width = m_size.width;
    const float height = m_size.height;
    const CCSize oldSize = m_pInnerContainer->getSize();
    // Clamped to at least the view size, like onSizeChanged.
    m_pInnerContainer->setSize(CCSize(std::max(size.width, width), std::max(size.height, height)));
    const CCSize newSize = m_pInnerContainer->getSize();
    // Scrolling by old minus new height keeps the top edge where it was. Growing from 900 to 1200
    // gives -300, so the container moves down by 300.
    const float offsetY = oldSize.height - newSize.height;
    // Horizontally the shift is made only when the right edge is already at or inside the view;
    // otherwise the left edge stays put.
    const float offsetX =
        m_pInnerContainer->getRightInParent() <= width ? oldSize.width - newSize.width : 0;
    // scrollChildren applies its own limits and sends scroll events, so this shift may be clamped
    // and may notify the listener.
    switch (m_eDirection) {
        case SCROLLVIEW_DIR_VERTICAL:
            scrollChildren(0, offsetY);
            break;
        case SCROLLVIEW_DIR_HORIZONTAL:
            scrollChildren(offsetX, 0);
            break;
        case SCROLLVIEW_DIR_BOTH:
            scrollChildren(offsetX, offsetY);
            break;
        default:
            break;
    }
    // The four checks below push the container back so it covers the view. Each converts an edge
    // into a position through the anchor: left edge at 0 means x = anchor.x * width.
    const CCPoint anchor = m_pInnerContainer->getAnchorPoint();
    if (m_pInnerContainer->getLeftInParent() > 0) {
        m_pInnerContainer->setPosition(
            CCPoint(anchor.x * newSize.width, m_pInnerContainer->getPosition().y));
    }
    if (m_pInnerContainer->getRightInParent() < width) {
        m_pInnerContainer->setPosition(
            CCPoint(width - (1 - anchor.x) * newSize.width, m_pInnerContainer->getPosition().y));
    }
    // This compares the position, not the bottom edge, with 0. For a zero anchor the two are the
    // same.
    if (m_pInnerContainer->getPosition().y > 0) {
        m_pInnerContainer->setPosition(
            CCPoint(m_pInnerContainer->getPosition().x, anchor.y * newSize.height));
    }
    if (m_pInnerContainer->getTopInParent() < height) {
        m_pInnerContainer->setPosition(
            CCPoint(m_pInnerContainer->getPosition().x, height - (1 - anchor.y) * newSize.height));
    }
}

const CCSize& ScrollView::getInnerContainerSize() const
{
    // The returned size is already clamped to at least the view size.
    return m_pInnerContainer->getSize();
}

void ScrollView::setDirection(SCROLLVIEW_DIR direction)
{
    // Only stored; the next drag, scroll or resize uses it.
    m_eDirection = direction;
}

// Children -------------------------------------------------------------------------------------

void ScrollView::addChild(CCNode* child, int zOrder, int tag)
{
    // Every child added to the view goes into the inner container, so it moves when the content
    // scrolls. The other child and node calls below forward the same way.
    m_pInnerContainer->addChild(child, zOrder, tag);
}

void ScrollView::removeChild(CCNode* child, bool cleanup)
{
    m_pInnerContainer->removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup)
{
    m_pInnerContainer->removeAllChildrenWithCleanup(cleanup);
}

CCArray* ScrollView::getChildren()
{
    return m_pInnerContainer->getChildren();
}

unsigned int ScrollView::getChildrenCount() const
{
    return m_pInnerContainer->getChildrenCount();
}

CCNode* ScrollView::getChildByTag(int tag)
{
    return m_pInnerContainer->getChildByTag(tag);
}

Widget* ScrollView::getChildByName(const char* name)
{
    return m_pInnerContainer->getChildByName(name);
}

void ScrollView::addNode(CCNode* node, int zOrder, int tag)
{
    m_pInnerContainer->addNode(node, zOrder, tag);
}

CCNode* ScrollView::getNodeByTag(int tag)
{
    return m_pInnerContainer->getNodeByTag(tag);
}

CCArray* ScrollView::getNodes()
{
    return m_pInnerContainer->getNodes();
}

void ScrollView::removeNode(CCNode* node)
{
    m_pInnerContainer->removeNode(node);
}

void ScrollView::removeNodeByTag(int tag)
{
    m_pInnerContainer->removeNodeByTag(tag);
}

void ScrollView::removeAllNodes()
{
    m_pInnerContainer->removeAllNodes();
}

void ScrollView::setLayoutType(LayoutType type)
{
    // Layout type belongs to the content, since that is where the children live.
    m_pInnerContainer->setLayoutType(type);
}

LayoutType ScrollView::getLayoutType() const
{
    return m_pInnerContainer->getLayoutType();
}

// The content arranges its own children when it is drawn.
void ScrollView::doLayout()
{
    // Clears the flag only, so the base layout pass is not repeated every frame.
    m_bDoLayoutDirty = false;
}

// Dragging -------------------------------------------------------------------------------------

bool ScrollView::onTouchBegan(CCTouch* touch, CCEvent* event)
{
    // The press is started only when the base handler marked the touch as a hit. The claim result
    // is still returned either way.
    const bool claimed = Layout::onTouchBegan(touch, event);
    if (m_bHitted) {
        handlePressLogic(m_touchStartPos);
    }
    return claimed;
}

void ScrollView::onTouchMoved(CCTouch* touch, CCEvent* event)
{
    Layout::onTouchMoved(touch, event);
    // Each move is handled whether or not the touch began on this view; handleMoveLogic uses the
    // press point stored earlier.
    handleMoveLogic(m_touchMovePos);
}

void ScrollView::onTouchEnded(CCTouch* touch, CCEvent* event)
{
    Layout::onTouchEnded(touch, event);
    handleReleaseLogic(m_touchEndPos);
}

void ScrollView::onTouchCancelled(CCTouch* touch, CCEvent* event)
{
    Layout::onTouchCancelled(touch, event);
    // A cancel ends the drag like a release, at the touch's current location.
    handleReleaseLogic(touch->getLocation());
}

// The nearest scrolling ancestor takes its descendants' touches alone: the report goes no
// further up.
void ScrollView::checkChildInfo(int handleState, Widget* sender, const CCPoint& touchPoint)
{
    // Not passed up: the base behaviour would forward the report to further ancestors.
    interceptTouchEvent(handleState, sender, touchPoint);
}

void ScrollView::interceptTouchEvent(int handleState, Widget* sender, const CCPoint& touchPoint)
{
    // State 0 starts a press, 1 is a move, 2 and 3 end the touch.
    switch (handleState) {
        case 0:
            handlePressLogic(touchPoint);
            break;
        case 1:
            if (!m_bTouchEnabled) {
                break;
            }
            // A child keeps the touch until the finger strays more than m_fChildFocusCancelOffset
            // from where it started. Past that the view takes it over and scrolls.
            if (ccpDistance(sender->getTouchStartPos(), touchPoint) > m_fChildFocusCancelOffset) {
                // The child's release now reports a cancel, not a click.
                sender->setFocused(false);
                handleMoveLogic(touchPoint);
            }
            break;
        case 2:
        case 3:
            handleReleaseLogic(touchPoint);
            break;
        default:
            break;
    }
}

void ScrollView::handlePressLogic(const CCPoint& touchPoint)
{
    // Touch points are kept in the view's node space, so deltas match the container's position
    // space.
    m_touchBeganPoint = convertToNodeSpace(touchPoint);
    m_touchMovingPoint = m_touchBeganPoint;
    // A new press stops any running inertia or bounce at once, so the content stays under the
    // finger.
    stopAutoScrollChildren();
    stopBounceChildren();
    // The slide timer restarts; update adds frame time to it while m_bBePressed holds.
    m_fSlidTime = 0;
    m_bBePressed = true;
    m_bDragging = false;
}

void ScrollView::handleMoveLogic(const CCPoint& touchPoint)
{
    m_touchMovedPoint = convertToNodeSpace(touchPoint);
    if (!m_bDragging) {
        const float dx = m_touchMovedPoint.x - m_touchBeganPoint.x;
        const float dy = m_touchMovedPoint.y - m_touchBeganPoint.y;
        // Squared distances avoid a square root. A move of (2, 2) gives 8 < 10 and is ignored; (3,
        // 2) gives 13 and starts the drag.
        if (dx * dx + dy * dy < kDragThresholdSquared) {
            return;
        }
        m_bDragging = true;
    }
    // The delta runs from the last applied point, not from the press, so the content moves as far
    // as the finger did since the previous move.
    const CCPoint delta = m_touchMovedPoint - m_touchMovingPoint;
    m_touchMovingPoint = m_touchMovedPoint;
    switch (m_eDirection) {
        case SCROLLVIEW_DIR_VERTICAL:
            scrollChildren(0, delta.y);
            break;
        case SCROLLVIEW_DIR_HORIZONTAL:
            scrollChildren(delta.x, 0);
            break;
        case SCROLLVIEW_DIR_BOTH:
            scrollChildren(delta.x, delta.y);
            break;
        default:
            break;
    }
}

// A tap never starts inertia, whatever time the finger stayed down.
void ScrollView::handleReleaseLogic(const CCPoint& touchPoint)
{
    m_touchEndedPoint = convertToNodeSpace(touchPoint);
    // Order matters: endRecordSlidAction may start inertia, and the check below cancels it for a
    // tap. A bounce it started is left running.
    endRecordSlidAction();
    if (!m_bTouchEnabled || !m_bDragging) {
        stopAutoScrollChildren();
    }
    m_bBePressed = false;
}

void ScrollView::endRecordSlidAction()
{
    if (checkNeedBounce()) {
        return;
    }
    // A press shorter than one 60 Hz frame gives no flick.
    if (m_bInertiaScrollEnabled && m_fSlidTime > kMinSlideTime) {
        double distance = 0;
        CCPoint direction(1, 0);
        // The whole travel from press to release sets the flick's strength, not just the last
        // move.
        const CCPoint travel = m_touchEndedPoint - m_touchBeganPoint;
        switch (m_eDirection) {
            case SCROLLVIEW_DIR_VERTICAL:
                distance = travel.y;
                // Single-axis directions are unit vectors along that axis. A zero travel points
                // the positive way but then has zero speed.
                direction = distance < 0 ? CCPoint(0, -1) : CCPoint(0, 1);
                break;
            case SCROLLVIEW_DIR_HORIZONTAL:
                distance = travel.x;
                direction = distance < 0 ? CCPoint(-1, 0) : CCPoint(1, 0);
                break;
            case SCROLLVIEW_DIR_BOTH:
                distance = length(travel);
                direction = unit(travel);
                break;
            default:
                break;
        }
        // Example: 200 points over 0.25 s gives 800 points per second. Anything above
        // kMaxFlickSpeed is cut to 1000.
        const double speed = std::min(std::fabs(distance) / m_fSlidTime, kMaxFlickSpeed);
        startAutoScrollChildrenWithOriginalSpeed(direction, static_cast<float>(speed), true,
                                                 kInertiaDeceleration);
    }
    // Reset here as well as on press, so a release that bounced does not carry its time into the
    // next press.
    m_fSlidTime = 0;
}

void ScrollView::moveChildren(float offsetX, float offsetY)
{
    const CCPoint& position = m_pInnerContainer->getPosition();
    // The last target is kept in m_moveChildPoint as well as applied.
    m_moveChildPoint = CCPoint(position.x + offsetX, position.y + offsetY);
    m_pInnerContainer->setPosition(m_moveChildPoint);
}

bool ScrollView::scrollChildren(float offsetX, float offsetY)
{
    // SCROLLING is sent on every call, clamped or not, even for a zero offset.
    sendEvent(SCROLLVIEW_EVENT_SCROLLING);
    // With bounce on, the content may travel up to a third of the view past an edge; without it,
    // it stops at the plain boundary.
    const float topLimit = m_bBounceEnabled ? m_fBounceTopBoundary : m_fTopBoundary;
    const float bottomLimit = m_bBounceEnabled ? m_fBounceBottomBoundary : m_fBottomBoundary;
    const float leftLimit = m_bBounceEnabled ? m_fBounceLeftBoundary : m_fLeftBoundary;
    const float rightLimit = m_bBounceEnabled ? m_fBounceRightBoundary : m_fRightBoundary;
    Layout* inner = m_pInnerContainer;
    bool unclamped = true;
    float stepX = offsetX;
    float stepY = offsetY;
    switch (m_eDirection) {
        case SCROLLVIEW_DIR_VERTICAL:
            stepX = 0;
            // Example, bounce on, view 300 high: bottom limit 100. With the bottom at 80 and
            // offsetY 50, 130 ≥ 100, so the step is cut to 20.
            if (inner->getBottomInParent() + offsetY >= bottomLimit) {
                stepY = bottomLimit - inner->getBottomInParent();
                sendEvent(SCROLLVIEW_EVENT_SCROLL_TO_BOTTOM);
                unclamped = false;
            }
            // The top test runs after the bottom one, so when both trigger, the top's step wins.
            if (inner->getTopInParent() + offsetY <= topLimit) {
                stepY = topLimit - inner->getTopInParent();
                sendEvent(SCROLLVIEW_EVENT_SCROLL_TO_TOP);
                unclamped = false;
            }
            break;
        case SCROLLVIEW_DIR_HORIZONTAL:
            stepY = 0;
            if (inner->getRightInParent() + offsetX <= rightLimit) {
                stepX = rightLimit - inner->getRightInParent();
                sendEvent(SCROLLVIEW_EVENT_SCROLL_TO_RIGHT);
                unclamped = false;
            }
            if (inner->getLeftInParent() + offsetX >= leftLimit) {
                stepX = leftLimit - inner->getLeftInParent();
                sendEvent(SCROLLVIEW_EVENT_SCROLL_TO_LEFT);
                unclamped = false;
            }
            break;
        case SCROLLVIEW_DIR_BOTH:
            // In both-axis mode only the edge in the direction of motion is tested, so a step away
            // from an edge is never clamped.
            if (offsetX > 0 && inner->getLeftInParent() + offsetX >= leftLimit) {
                stepX = leftLimit - inner->getLeftInParent();
                sendEvent(SCROLLVIEW_EVENT_SCROLL_TO_LEFT);
                unclamped = false;
            } else if (offsetX < 0 && inner->getRightInParent() + offsetX <= rightLimit) {
                stepX = rightLimit - inner->getRightInParent();
                sendEvent(SCROLLVIEW_EVENT_SCROLL_TO_RIGHT);
                unclamped = false;
            }
            if (offsetY > 0 && inner->getBottomInParent() + offsetY >= bottomLimit) {
                stepY = bottomLimit - inner->getBottomInParent();
                sendEvent(SCROLLVIEW_EVENT_SCROLL_TO_BOTTOM);
                unclamped = false;
            } else if (offsetY < 0 && inner->getTopInParent() + offsetY <= topLimit) {
                stepY = topLimit - inner->getTopInParent();
                sendEvent(SCROLLVIEW_EVENT_SCROLL_TO_TOP);
                unclamped = false;
            }
            break;
        default:
            // An unknown direction moves nothing but reports unclamped.
            return true;
    }
    moveChildren(stepX, stepY);
    // False means a limit was hit. autoScrollChildren stops on that.
    return unclamped;
}

// Auto scroll ----------------------------------------------------------------------------------

void ScrollView::update(float dt)
{
    // Auto scroll runs before bounce, so a stop that starts a bounce in this frame is followed by
    // the bounce's first step in the same update.
    if (m_bAutoScroll) {
        autoScrollChildren(dt);
    }
    if (m_bBouncing) {
        bounceChildren(dt);
    }
    // Measures press duration for the inertia speed in endRecordSlidAction.
    if (m_bBePressed) {
        m_fSlidTime += dt;
    }
}

void ScrollView::startAutoScrollChildrenWithOriginalSpeed(const CCPoint& direction, float speed,
                                                          bool attenuated, float acceleration)
{
    // Stopping first resets the accumulated time to 0, so the new motion's formulas start from its
    // own beginning.
    stopAutoScrollChildren();
    m_autoScrollDir = direction;
    m_bIsAutoScrollSpeedAttenuated = attenuated;
    m_fAutoScrollOriginalSpeed = speed;
    m_fAutoScrollAcceleration = acceleration;
    m_bAutoScroll = true;
}

void ScrollView::startAutoScrollChildrenWithDestination(const CCPoint& destination, float time,
                                                        bool attenuated)
{
    m_bNeedCheckAutoScrollDestination = false;
    m_autoScrollDestination = destination;
    // Travel is measured from the container's position. Its length and unit direction become the
    // start speed and direction.
    const CCPoint travel = destination - m_pInnerContainer->getPosition();
    const CCPoint direction = unit(travel);
    const float distance = length(travel);
    float speed = 0;
    float acceleration = kInertiaDeceleration;
    if (attenuated) {
        // Starting at 2d/t and slowing at 2d/t² reaches zero speed exactly at t, having covered
        // v0·t + a·t²/2 = 2d − d = d. For d = 300, t = 0.5: speed 1200, deceleration -2400.
        speed = 2 * distance / time;
        acceleration = -(2 * distance) / (time * time);
    } else {
        // Constant speed does not stop by itself, so each frame's step is cut at the destination
        // by checkCustomScrollDestination.
        m_bNeedCheckAutoScrollDestination = true;
        speed = distance / time;
    }
    startAutoScrollChildrenWithOriginalSpeed(direction, speed, attenuated, acceleration);
}

void ScrollView::stopAutoScrollChildren()
{
    m_bAutoScroll = false;
    m_fAutoScrollAddUpTime = 0;
    // The direction and acceleration are left as they were; a new start sets them again.
    m_fAutoScrollOriginalSpeed = 0;
}

void ScrollView::autoScrollChildren(float dt)
{
    const float last = m_fAutoScrollAddUpTime;
    m_fAutoScrollAddUpTime += dt;
    bool stop = false;
    if (m_bIsAutoScrollSpeedAttenuated) {
        const float speedNow =
            m_fAutoScrollOriginalSpeed + m_fAutoScrollAcceleration * m_fAutoScrollAddUpTime;
        // Speed at the end of this frame. At or below zero means rest was reached within or before
        // this frame.
        if (speedNow <= 0) {
            // The frame overshot the moment of rest: cover what remained up to it, so that a
            // scroll to a destination ends there whatever the frame times.
            const float restTime = m_fAutoScrollAcceleration < 0
                                       ? -m_fAutoScrollOriginalSpeed / m_fAutoScrollAcceleration
                                       : last;
            // When acceleration is not negative, restTime equals last and no final step is taken.
            if (restTime > last) {
                // The average speed over [last, restTime] times its length. Example: v0 = 1000, a
                // = -1000, last = 0.95 gives rest at 1.0 and a step of (1000 − 975)·0.05 = 1.25.
                const float step = (m_fAutoScrollOriginalSpeed +
                                    m_fAutoScrollAcceleration * (last + restTime) * 0.5f) *
                                   (restTime - last);
                scrollChildren(m_autoScrollDir.x * step, m_autoScrollDir.y * step);
            }
            stop = true;
        } else {
            // The distance covered between the last time and now under constant deceleration.
            const float step =
                (m_fAutoScrollOriginalSpeed + m_fAutoScrollAcceleration * (2 * last + dt) * 0.5f) *
                dt;
            stop = !scrollChildren(m_autoScrollDir.x * step, m_autoScrollDir.y * step);
        }
    } else {
        float stepX = m_autoScrollDir.x * dt * m_fAutoScrollOriginalSpeed;
        float stepY = m_autoScrollDir.y * dt * m_fAutoScrollOriginalSpeed;
        // The step is cut before scrolling, so the last frame lands on the destination rather than
        // past it.
        const bool cut =
            m_bNeedCheckAutoScrollDestination && checkCustomScrollDestination(&stepX, &stepY);
        const bool unclamped = scrollChildren(stepX, stepY);
        stop = cut || !unclamped;
    }
    if (stop) {
        stopAutoScrollChildren();
        // After any stop the content may lie past an edge; this starts the bounce back when bounce
        // is on.
        checkNeedBounce();
    }
}

bool ScrollView::checkCustomScrollDestination(float* offsetX, float* offsetY)
{
    Layout* inner = m_pInnerContainer;
    const CCPoint& d = m_autoScrollDestination;
    bool cut = false;
    switch (m_eDirection) {
        case SCROLLVIEW_DIR_VERTICAL: {
            const float bottom = inner->getBottomInParent();
            // In single-axis mode the step is cut when the left or bottom edge would reach or
            // cross the destination, on the side given by the scroll direction.
            if (m_autoScrollDir.y > 0 ? bottom + *offsetY >= d.y : bottom + *offsetY <= d.y) {
                *offsetY = d.y - bottom;
                cut = true;
            }
            break;
        }
        case SCROLLVIEW_DIR_HORIZONTAL: {
            const float left = inner->getLeftInParent();
            if (m_autoScrollDir.x > 0 ? left + *offsetX >= d.x : left + *offsetX <= d.x) {
                *offsetX = d.x - left;
                cut = true;
            }
            break;
        }
        case SCROLLVIEW_DIR_BOTH: {
            const float left = inner->getLeftInParent();
            const float right = inner->getRightInParent();
            const float bottom = inner->getBottomInParent();
            const float top = inner->getTopInParent();
            // In both-axis mode a positive step tests the left or bottom edge and a negative step
            // the right or top edge. Each is cut to land exactly on the destination coordinate.
            if (*offsetX > 0 && left + *offsetX >= d.x) {
                *offsetX = d.x - left;
                cut = true;
            } else if (*offsetX < 0 && right + *offsetX <= d.x) {
                *offsetX = d.x - right;
                cut = true;
            }
            if (*offsetY > 0 && bottom + *offsetY >= d.y) {
                *offsetY = d.y - bottom;
                cut = true;
            } else if (*offsetY < 0 && top + *offsetY <= d.y) {
                *offsetY = d.y - top;
                cut = true;
            }
            break;
        }
        default:
            break;
    }
    return cut;
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated)
{
    // h is view height minus content height, zero or negative. With a zero anchor, 0% gives y = h
    // (top aligned) and 100% gives 0 (bottom aligned). View 300, content 900, 50% gives -300.
    const float h = m_size.height - m_pInnerContainer->getSize().height;
    startAutoScrollChildrenWithDestination(
        CCPoint(m_pInnerContainer->getPosition().x, h - percent * h / 100.0f), time, attenuated);
}

void ScrollView::jumpToPercentVertical(float percent)
{
    // Same mapping as scrollToPercentVertical, but the container is placed at once.
    const float h = m_size.height - m_pInnerContainer->getSize().height;
    jumpToDestination(CCPoint(m_pInnerContainer->getPosition().x, h - percent * h / 100.0f));
}

void ScrollView::jumpToTop()
{
    // Aligns the content's top with the view's top, for a zero anchor.
    jumpToDestination(CCPoint(m_pInnerContainer->getPosition().x,
                              m_size.height - m_pInnerContainer->getSize().height));
}

void ScrollView::jumpToDestination(const CCPoint& destination)
{
    float x = destination.x;
    float y = destination.y;
    const bool vertical =
        m_eDirection == SCROLLVIEW_DIR_VERTICAL || m_eDirection == SCROLLVIEW_DIR_BOTH;
    const bool horizontal =
        m_eDirection == SCROLLVIEW_DIR_HORIZONTAL || m_eDirection == SCROLLVIEW_DIR_BOTH;
    // Only non-positive coordinates are limited, and only from below, to view size minus content
    // size, so the content's far edge cannot pass inside the view. Positive coordinates are used
    // as given.
    if (vertical && destination.y <= 0) {
        y = std::max(destination.y, m_size.height - m_pInnerContainer->getSize().height);
    }
    if (horizontal && destination.x <= 0) {
        x = std::max(destination.x, m_size.width - m_pInnerContainer->getSize().width);
    }
    // Sets the position directly: no scroll events, no auto scroll and no bounce.
    m_pInnerContainer->setPosition(CCPoint(x, y));
}

// Bounce ---------------------------------------------------------------------------------------

void ScrollView::checkBounceBoundary()
{
    Layout* inner = m_pInnerContainer;
    // Each flag marks an edge pulled inside its plain boundary, leaving a gap. Each set flag also
    // sends the matching scroll-to event.
    m_bBottomBounceNeeded = inner->getBottomInParent() > m_fBottomBoundary;
    if (m_bBottomBounceNeeded) {
        sendEvent(SCROLLVIEW_EVENT_SCROLL_TO_BOTTOM);
    }
    m_bTopBounceNeeded = inner->getTopInParent() < m_fTopBoundary;
    if (m_bTopBounceNeeded) {
        sendEvent(SCROLLVIEW_EVENT_SCROLL_TO_TOP);
    }
    m_bRightBounceNeeded = inner->getRightInParent() < m_fRightBoundary;
    if (m_bRightBounceNeeded) {
        sendEvent(SCROLLVIEW_EVENT_SCROLL_TO_RIGHT);
    }
    m_bLeftBounceNeeded = inner->getLeftInParent() > m_fLeftBoundary;
    if (m_bLeftBounceNeeded) {
        sendEvent(SCROLLVIEW_EVENT_SCROLL_TO_LEFT);
    }
}

bool ScrollView::checkNeedBounce()
{
    // Without bounce nothing is checked, the flags stay as they were, and false lets inertia go
    // ahead.
    if (!m_bBounceEnabled) {
        return false;
    }
    checkBounceBoundary();
    Layout* inner = m_pInnerContainer;
    const float left = inner->getLeftInParent();
    const float right = inner->getRightInParent();
    const float top = inner->getTopInParent();
    const float bottom = inner->getBottomInParent();
    const float W = m_size.width;
    const float H = m_size.height;
    CCPoint move;
    // Corners are tested before single edges, so a content pulled past two edges returns
    // diagonally in one motion.
    if (m_bTopBounceNeeded && m_bLeftBounceNeeded) {
        move = CCPoint(0 - left, H - top);
    } else if (m_bTopBounceNeeded && m_bRightBounceNeeded) {
        // The edge targets used here are 0 and the view's width and height.
        move = CCPoint(W - right, H - top);
    } else if (m_bBottomBounceNeeded && m_bLeftBounceNeeded) {
        move = CCPoint(0 - left, 0 - bottom);
    } else if (m_bBottomBounceNeeded && m_bRightBounceNeeded) {
        move = CCPoint(W - right, 0 - bottom);
    } else if (m_bTopBounceNeeded) {
        move = CCPoint(0, H - top);
    } else if (m_bBottomBounceNeeded) {
        move = CCPoint(0, 0 - bottom);
    } else if (m_bLeftBounceNeeded) {
        move = CCPoint(0 - left, 0);
    } else if (m_bRightBounceNeeded) {
        move = CCPoint(W - right, 0);
    } else {
        return false;
    }
    // A constant speed of distance over kBounceTime brings the content back in 0.2 s. A move of
    // (0, -90) gives 450 points per second.
    m_bounceDir = unit(move);
    startBounceChildren(length(move) / kBounceTime);
    return true;
}

void ScrollView::startBounceChildren(float speed)
{
    m_fBounceOriginalSpeed = speed;
    // The bounce then advances in update until bounceScrollChildren reports a boundary reached.
    m_bBouncing = true;
}

void ScrollView::stopBounceChildren()
{
    m_bBouncing = false;
    m_fBounceOriginalSpeed = 0;
    // The edge flags are cleared so a later checkNeedBounce starts from a fresh state.
    m_bLeftBounceNeeded = false;
    m_bRightBounceNeeded = false;
    m_bTopBounceNeeded = false;
    m_bBottomBounceNeeded = false;
}

void ScrollView::bounceChildren(float dt)
{
    // A zero speed means there is nothing to travel, so the bounce ends at once.
    if (m_fBounceOriginalSpeed <= 0) {
        stopBounceChildren();
        return;
    }
    const float step = dt * m_fBounceOriginalSpeed;
    // The step is linear in dt: constant speed until a boundary cuts the final step short.
    if (!bounceScrollChildren(m_bounceDir.x * step, m_bounceDir.y * step)) {
        stopBounceChildren();
    }
}

// Moves towards the plain boundaries; false once one is reached.
bool ScrollView::bounceScrollChildren(float offsetX, float offsetY)
{
    // A zero step would never reach a boundary, so it ends the bounce.
    if (offsetX == 0 && offsetY == 0) {
        return false;
    }
    Layout* inner = m_pInnerContainer;
    bool moving = true;
    float stepX = offsetX;
    float stepY = offsetY;
    // Moving right can only close a gap at the right edge, so only that edge is tested; the final
    // step lands exactly on the boundary.
    if (offsetX > 0 && inner->getRightInParent() + offsetX >= m_fRightBoundary) {
        stepX = m_fRightBoundary - inner->getRightInParent();
        sendEvent(SCROLLVIEW_EVENT_BOUNCE_RIGHT);
        moving = false;
    } else if (offsetX < 0 && inner->getLeftInParent() + offsetX <= m_fLeftBoundary) {
        stepX = m_fLeftBoundary - inner->getLeftInParent();
        sendEvent(SCROLLVIEW_EVENT_BOUNCE_LEFT);
        moving = false;
    }
    if (offsetY > 0 && inner->getTopInParent() + offsetY >= m_fTopBoundary) {
        stepY = m_fTopBoundary - inner->getTopInParent();
        sendEvent(SCROLLVIEW_EVENT_BOUNCE_TOP);
        moving = false;
    } else if (offsetY < 0 && inner->getBottomInParent() + offsetY <= m_fBottomBoundary) {
        stepY = m_fBottomBoundary - inner->getBottomInParent();
        sendEvent(SCROLLVIEW_EVENT_BOUNCE_BOTTOM);
        moving = false;
    }
    // The cut step is still applied, so the content finishes flush with the boundary.
    moveChildren(stepX, stepY);
    return moving;
}

// Cloning --------------------------------------------------------------------------------------

Widget* ScrollView::createCloneInstance()
{
    return create();
}

void ScrollView::copySpecialProperties(Widget* model)
{
    // A model that is not a ScrollView copies nothing, not even the base Layout properties.
    auto* view = dynamic_cast<ScrollView*>(model);
    if (!view) {
        return;
    }
    Layout::copySpecialProperties(model);
    // The size is set before the direction is copied, so the shift in setInnerContainerSize
    // follows this view's current direction, not the model's.
    setInnerContainerSize(view->getInnerContainerSize());
    setDirection(view->getDirection());
    setBounceEnabled(view->isBounceEnabled());
    setInertiaScrollEnabled(view->isInertiaScrollEnabled());
}

}  // namespace ui
}  // namespace engine
