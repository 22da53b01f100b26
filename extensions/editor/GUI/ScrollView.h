#ifndef EXTENSIONS_EDITOR_GUI_SCROLLVIEW_H
#define EXTENSIONS_EDITOR_GUI_SCROLLVIEW_H

#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/Reader/ObjectFactory.h"

namespace engine {
namespace ui {

enum SCROLLVIEW_DIR {
    SCROLLVIEW_DIR_NONE = 0,
    SCROLLVIEW_DIR_VERTICAL = 1,
    SCROLLVIEW_DIR_HORIZONTAL = 2,
    SCROLLVIEW_DIR_BOTH = 3,
};

enum ScrollviewEventType {
    SCROLLVIEW_EVENT_SCROLL_TO_TOP = 0,
    SCROLLVIEW_EVENT_SCROLL_TO_BOTTOM = 1,
    SCROLLVIEW_EVENT_SCROLL_TO_LEFT = 2,
    SCROLLVIEW_EVENT_SCROLL_TO_RIGHT = 3,
    SCROLLVIEW_EVENT_SCROLLING = 4,
    SCROLLVIEW_EVENT_BOUNCE_TOP = 5,
    SCROLLVIEW_EVENT_BOUNCE_BOTTOM = 6,
    SCROLLVIEW_EVENT_BOUNCE_LEFT = 7,
    SCROLLVIEW_EVENT_BOUNCE_RIGHT = 8,
};

typedef void (CCObject::*SEL_ScrollViewEvent)(CCObject* sender, ScrollviewEventType type);
#define scrollvieweventselector(_SELECTOR) static_cast<engine::ui::SEL_ScrollViewEvent>(&_SELECTOR)

// What the scrolling views do with a touch, whether it landed on the view itself or on one of
// its descendants (reported through checkChildInfo). Points are world locations.
class UIScrollInterface {
public:
    virtual ~UIScrollInterface() = default;

    virtual void handlePressLogic(const CCPoint& touchPoint) = 0;
    virtual void handleMoveLogic(const CCPoint& touchPoint) = 0;
    virtual void handleReleaseLogic(const CCPoint& touchPoint) = 0;
    // handleState: 0 began, 1 moved, 2 ended, 3 cancelled.
    virtual void interceptTouchEvent(int handleState, Widget* sender,
                                     const CCPoint& touchPoint) = 0;
};

// The dragged content of a scroll view. Its children resolve percent sizes and positions against
// the visible area (the scroll view), not against the larger content.
class ScrollInnerContainer : public Layout {
public:
    static ScrollInnerContainer* create();
    const CCSize& getLayoutSize() override;
};

// A clipping layout whose children live in an inner container the user drags. It scrolls
// vertically, horizontally, both or not at all; the content may travel a third of the view past
// its edges and springs back in 0.2 s when bounce is on; a flick keeps it sliding with a constant
// deceleration; a drag that began on a child widget is taken over once the finger has moved more
// than 5 points, which cancels that child's click. All motion runs on the scheduler's time in the
// per-frame update.
class ScrollView : public Layout, public UIScrollInterface {
public:
    ScrollView();
    ~ScrollView() override;

    static ScrollView* create();
    static CCObject* createInstance();
    static extension::ObjectFactory::TInfo Type;
    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    // Content --------------------------------------------------------------------------------

    Layout* getInnerContainer() { return m_pInnerContainer; }
    // Never smaller than the view; the content's top-left corner stays where it was.
    void setInnerContainerSize(const CCSize& size);
    const CCSize& getInnerContainerSize() const;

    virtual void setDirection(SCROLLVIEW_DIR direction);
    SCROLLVIEW_DIR getDirection() const { return m_eDirection; }
    void setBounceEnabled(bool enabled) { m_bBounceEnabled = enabled; }
    bool isBounceEnabled() const { return m_bBounceEnabled; }
    void setInertiaScrollEnabled(bool enabled) { m_bInertiaScrollEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return m_bInertiaScrollEnabled; }
    void addEventListenerScrollView(CCObject* target, SEL_ScrollViewEvent selector);

    // Scrolling by program ---------------------------------------------------------------------

    void jumpToTop();
    // 0 shows the top of the content, 100 its bottom.
    void jumpToPercentVertical(float percent);
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    // Places the content's origin at once, with no event.
    void jumpToDestination(const CCPoint& destination);
    // Moves the content's origin to the destination in the given time; attenuated, it
    // decelerates to rest exactly there.
    void startAutoScrollChildrenWithDestination(const CCPoint& destination, float time,
                                                bool attenuated);
    bool isAutoScrolling() const { return m_bAutoScroll; }
    bool isBouncing() const { return m_bBouncing; }
    float getAutoScrollStartSpeed() const { return m_fAutoScrollOriginalSpeed; }
    float getAutoScrollAcceleration() const { return m_fAutoScrollAcceleration; }

    // Moves the content by the offset along the view's direction, clamped at the edges (the
    // bounce limits when bounce is on); false when the step was clamped.
    virtual bool scrollChildren(float offsetX, float offsetY);

    // Children and plain nodes: all of them live in the inner container ----------------------

    using Layout::addChild;
    void addChild(CCNode* child, int zOrder, int tag) override;
    using Layout::removeChild;
    void removeChild(CCNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    CCArray* getChildren() override;
    unsigned int getChildrenCount() const override;
    CCNode* getChildByTag(int tag) override;
    Widget* getChildByName(const char* name) override;

    using Layout::addNode;
    void addNode(CCNode* node, int zOrder, int tag) override;
    CCNode* getNodeByTag(int tag) override;
    CCArray* getNodes() override;
    void removeNode(CCNode* node) override;
    void removeNodeByTag(int tag) override;
    void removeAllNodes() override;

    void setLayoutType(LayoutType type) override;
    LayoutType getLayoutType() const override;
    void doLayout() override;

    // Touch ------------------------------------------------------------------------------------

    bool onTouchBegan(CCTouch* touch, CCEvent* event) override;
    void onTouchMoved(CCTouch* touch, CCEvent* event) override;
    void onTouchEnded(CCTouch* touch, CCEvent* event) override;
    void onTouchCancelled(CCTouch* touch, CCEvent* event) override;
    void checkChildInfo(int handleState, Widget* sender, const CCPoint& touchPoint) override;

    void handlePressLogic(const CCPoint& touchPoint) override;
    void handleMoveLogic(const CCPoint& touchPoint) override;
    void handleReleaseLogic(const CCPoint& touchPoint) override;
    void interceptTouchEvent(int handleState, Widget* sender, const CCPoint& touchPoint) override;

    const char* getDescription() const override;

protected:
    void initRenderer() override;
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    virtual void endRecordSlidAction();

    void moveChildren(float offsetX, float offsetY);
    void autoScrollChildren(float dt);
    void bounceChildren(float dt);
    bool checkNeedBounce();
    void checkBounceBoundary();
    bool bounceScrollChildren(float offsetX, float offsetY);
    // Cuts the step so that it does not pass the destination; true when it was cut.
    bool checkCustomScrollDestination(float* offsetX, float* offsetY);
    void startAutoScrollChildrenWithOriginalSpeed(const CCPoint& direction, float speed,
                                                  bool attenuated, float acceleration);
    void stopAutoScrollChildren();
    void startBounceChildren(float speed);
    void stopBounceChildren();
    void sendEvent(ScrollviewEventType type);

    Layout* m_pInnerContainer = nullptr;
    SCROLLVIEW_DIR m_eDirection = SCROLLVIEW_DIR_VERTICAL;
    CCPoint m_touchBeganPoint;
    CCPoint m_touchMovedPoint;
    CCPoint m_touchEndedPoint;
    CCPoint m_touchMovingPoint;
    CCPoint m_autoScrollDir;
    float m_fTopBoundary = 0;
    float m_fBottomBoundary = 0;
    float m_fLeftBoundary = 0;
    float m_fRightBoundary = 0;
    float m_fBounceTopBoundary = 0;
    float m_fBounceBottomBoundary = 0;
    float m_fBounceLeftBoundary = 0;
    float m_fBounceRightBoundary = 0;
    bool m_bAutoScroll = false;
    float m_fAutoScrollAddUpTime = 0;
    float m_fAutoScrollOriginalSpeed = 0;
    float m_fAutoScrollAcceleration = -1000;
    bool m_bIsAutoScrollSpeedAttenuated = false;
    bool m_bNeedCheckAutoScrollDestination = false;
    CCPoint m_autoScrollDestination;
    bool m_bBePressed = false;
    float m_fSlidTime = 0;
    CCPoint m_moveChildPoint;
    float m_fChildFocusCancelOffset = 5;
    bool m_bLeftBounceNeeded = false;
    bool m_bTopBounceNeeded = false;
    bool m_bRightBounceNeeded = false;
    bool m_bBottomBounceNeeded = false;
    bool m_bBounceEnabled = false;
    bool m_bBouncing = false;
    CCPoint m_bounceDir;
    float m_fBounceOriginalSpeed = 0;
    bool m_bInertiaScrollEnabled = true;
    bool m_bDragging = false;
    CCObject* m_pScrollViewEventListener = nullptr;
    SEL_ScrollViewEvent m_pfnScrollViewEventSelector = nullptr;
};

}  // namespace ui
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_GUI_SCROLLVIEW_H
