// Sections: construction; state and look; widget children; plain nodes; size and position;
// touch; layout parameters and cloning; node life.

#include "extensions/editor/GUI/Widget.h"

#include "engine/cocoa/CCDictionary.h"
#include "engine/touch_dispatcher/CCTouch.h"
#include "extensions/editor/Action/ActionManager.h"
#include "extensions/editor/GUI/Layout.h"

namespace engine {
namespace ui {

namespace {

// Visits the widgets of an array in order, re-reading the count after each call.
template <typename Visit>
void forEachWidget(CCArray* widgets, Visit visit)
{
    // The count is read again on each pass, so an array that shrinks during a visit ends the loop
    // rather than indexing past its end.
    for (unsigned int i = 0; widgets && i < widgets->count(); ++i) {
        visit(static_cast<Widget*>(widgets->objectAtIndex(i)));
    }
}

// At equal z-order the node that arrived earlier draws first.
bool drawsBefore(CCNode* first, CCNode* second)
{
    if (first->getZOrder() != second->getZOrder()) {
        return first->getZOrder() < second->getZOrder();
    }
    return first->getOrderOfArrival() < second->getOrderOfArrival();
}

// Stable insertion sort by z-order, then order of arrival: the node tree's drawing order.
void sortInDrawingOrder(CCArray* nodes)
{
    // Elements are only moved between the array's own slots, so no reference counts change.
    CCObject** slots = nodes->storage->slots;
    const unsigned int length = nodes->storage->elementCount;
    for (unsigned int i = 1; i < length; ++i) {
        auto* moving = static_cast<CCNode*>(slots[i]);
        unsigned int j = i;
        // The strict comparison keeps equal keys in place, which makes the sort stable. For
        // example, z-orders [2, 0, 0] with arrivals [1, 2, 3] become [0 (arr 2), 0 (arr 3), 2 (arr
        // 1)].
        while (j > 0 && drawsBefore(moving, static_cast<CCNode*>(slots[j - 1]))) {
            slots[j] = slots[j - 1];
            --j;
        }
        slots[j] = moving;
    }
}

// The array, made at its first use.
CCArray* madeIfMissing(CCArray*& array)
{
    // Made only once; every later call returns the same array.
    if (!array) {
        assignRetained(array, CCArray::create());
    }
    return array;
}

void releaseArray(CCArray*& array)
{
    if (array) {
        // The array is emptied before release, so its elements lose this reference even if the
        // array itself is held elsewhere.
        array->removeAllObjects();
        array->release();
        array = nullptr;
    }
}

}  // namespace

// Construction ---------------------------------------------------------------------------------

Widget::Widget() = default;

Widget::~Widget()
{
    // The timelines go first, while the widgets they animate are still alive.
    if (m_pWidgetActionManager) {
        // The actions are released before the manager is deleted.
        m_pWidgetActionManager->releaseActions();
        delete m_pWidgetActionManager;
        m_pWidgetActionManager = nullptr;
    }
    m_touchEventListener.reset();
    m_pfnTouchEventSelector = nullptr;
    releaseArray(m_pWidgetChildren);
    if (m_pLayoutParameterDictionary) {
        m_pLayoutParameterDictionary->removeAllObjects();
        m_pLayoutParameterDictionary->release();
    }
    releaseArray(m_pNodes);
}

Widget* Widget::create()
{
    auto* widget = new Widget();
    return autoreleasedIf(widget, widget->init());
}

bool Widget::init()
{
    if (!CCNodeRGBA::init()) {
        return false;
    }
    // The child widgets, the plain nodes, the layout parameters and the timelines come with
    // their first use: most widgets never have some of them, and a layout makes dozens of widgets.
    initRenderer();
    // Runs after initRenderer, so the normal-state hook it calls can use the renderers already
    // made.
    setBright(true);
    ignoreContentAdaptWithSize(true);
    // A new widget is anchored at its centre.
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    return true;
}

// State and look -------------------------------------------------------------------------------

void Widget::setEnabled(bool enabled)
{
    m_bEnabled = enabled;
    // Enabling cascades recursively through the widget children; plain nodes are not touched.
    forEachWidget(m_pWidgetChildren, [enabled](Widget* child) { child->setEnabled(enabled); });
}

void Widget::setBright(bool bright)
{
    m_bBright = bright;
    // Dimming leaves m_nBrightStyle unchanged, so a later changeBrightStyle compares against the
    // style held before dimming.
    if (bright) {
        m_nBrightStyle = BRIGHT_NORMAL;
        onPressStateChangedToNormal();
    } else {
        onPressStateChangedToDisabled();
    }
}

void Widget::changeBrightStyle(int style)
{
    // Setting the same style again returns early, so the press hooks never fire twice for one
    // state.
    if (m_nBrightStyle == style) {
        return;
    }
    m_nBrightStyle = style;
    if (style == BRIGHT_HIGHLIGHT) {
        onPressStateChangedToPressed();
    } else {
        onPressStateChangedToNormal();
    }
}

void Widget::setTouchEnabled(bool enabled)
{
    m_bTouchEnabled = enabled;
}

void Widget::setFocused(bool focused)
{
    // An unchanged focus does nothing. A dimmed widget keeps its disabled look whatever the focus.
    if (focused == m_bFocused) {
        return;
    }
    m_bFocused = focused;
    if (!m_bBright) {
        onPressStateChangedToDisabled();
        return;
    }
    changeBrightStyle(focused ? BRIGHT_HIGHLIGHT : BRIGHT_NORMAL);
}

void Widget::setName(const char* name)
{
    // A null name is stored as an empty string, so name lookups always have a string to compare.
    m_strName = name ? name : "";
}

const char* Widget::getDescription() const
{
    return "Widget";
}

void Widget::setColor(const ccColor3B& color)
{
    m_tWidgetColor = color;
    updateTextureColor();
}

void Widget::setOpacity(unsigned char opacity)
{
    m_cWidgetOpacity = opacity;
    updateTextureOpacity();
}

void Widget::setFlipX(bool flipX)
{
    m_bFlippedX = flipX;
    updateFlippedX();
}

void Widget::setFlipY(bool flipY)
{
    m_bFlippedY = flipY;
    updateFlippedY();
}

void Widget::updateColorToRenderer(CCNode* renderer)
{
    // Renderers that are not RGBA are skipped.
    if (CCRGBAProtocol* rgba = renderer ? renderer->asRGBA() : nullptr) {
        rgba->setColor(m_tWidgetColor);
    }
}

void Widget::updateOpacityToRenderer(CCNode* renderer)
{
    if (CCRGBAProtocol* rgba = renderer ? renderer->asRGBA() : nullptr) {
        rgba->setOpacity(m_cWidgetOpacity);
    }
}

void Widget::updateRGBAToRenderer(CCNode* renderer)
{
    updateColorToRenderer(renderer);
    updateOpacityToRenderer(renderer);
}

void Widget::initRenderer() {}
void Widget::onPressStateChangedToNormal() {}
void Widget::onPressStateChangedToPressed() {}
void Widget::onPressStateChangedToDisabled() {}
void Widget::updateTextureColor() {}
void Widget::updateTextureOpacity() {}
void Widget::updateTextureRGBA() {}
void Widget::updateFlippedX() {}
void Widget::updateFlippedY() {}

CCNode* Widget::getVirtualRenderer()
{
    // The base widget is its own renderer, so rendererContentSize reads the widget's own content
    // size.
    return this;
}

// Widget children ------------------------------------------------------------------------------

void Widget::addChild(CCNode* child)
{
    if (child) {
        // The child keeps its own z-order and tag.
        addChild(child, child->getZOrder(), child->getTag());
    }
}

void Widget::addChild(CCNode* child, int zOrder)
{
    if (child) {
        addChild(child, zOrder, child->getTag());
    }
}

// The widget-children array is read as widgets everywhere (touch search, lookups, layout), so a
// plain node handed here by mistake joins the plain nodes instead of corrupting it.
void Widget::addChild(CCNode* child, int zOrder, int tag)
{
    if (!child) {
        return;
    }
    if (!dynamic_cast<Widget*>(child)) {
        addNode(child, zOrder, tag);
        return;
    }
    // The node tree and the widget array each hold the child.
    CCNodeRGBA::addChild(child, zOrder, tag);
    madeIfMissing(m_pWidgetChildren)->addObject(child);
}

CCNode* Widget::getChildByTag(int tag)
{
    // Only widget children are searched; plain nodes are found through getNodeByTag.
    for (unsigned int i = 0; m_pWidgetChildren && i < m_pWidgetChildren->count(); ++i) {
        auto* child = static_cast<Widget*>(m_pWidgetChildren->objectAtIndex(i));
        if (child->getTag() == tag) {
            return child;
        }
    }
    return nullptr;
}

Widget* Widget::getChildByName(const char* name)
{
    if (!name) {
        return nullptr;
    }
    for (unsigned int i = 0; m_pWidgetChildren && i < m_pWidgetChildren->count(); ++i) {
        auto* child = static_cast<Widget*>(m_pWidgetChildren->objectAtIndex(i));
        if (child->m_strName == name) {
            return child;
        }
    }
    return nullptr;
}

CCArray* Widget::getChildren()
{
    // Creates the array if needed, so callers never receive null.
    return madeIfMissing(m_pWidgetChildren);
}

unsigned int Widget::getChildrenCount() const
{
    return m_pWidgetChildren ? m_pWidgetChildren->count() : 0;
}

// The arrays keep their reference until the node tree has let go, so the child is still alive
// while it exits.
void Widget::removeChild(CCNode* child, bool cleanup)
{
    if (!child) {
        return;
    }
    CCNodeRGBA::removeChild(child, cleanup);
    if (m_pWidgetChildren) {
        m_pWidgetChildren->removeObject(child);
    }
    if (m_pNodes) {
        m_pNodes->removeObject(child);
    }
}

void Widget::removeChildByTag(int tag, bool cleanup)
{
    if (CCNode* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Widget::removeAllChildrenWithCleanup(bool cleanup)
{
    // The base-class removal leaves the widget array untouched while the loop walks it; the array
    // is then emptied in one step. Plain nodes stay.
    forEachWidget(m_pWidgetChildren,
                  [this, cleanup](Widget* child) { CCNodeRGBA::removeChild(child, cleanup); });
    if (m_pWidgetChildren) {
        m_pWidgetChildren->removeAllObjects();
    }
}

void Widget::sortAllChildren()
{
    // The node tree's dirty flag is captured before the base sort. The widget array is then put
    // into the same drawing order as the node children.
    m_bReorderWidgetChildDirty = m_bReorderWidgetChildDirty || m_bReorderChildDirty;
    CCNodeRGBA::sortAllChildren();
    if (m_bReorderWidgetChildDirty && m_pWidgetChildren) {
        sortInDrawingOrder(m_pWidgetChildren);
    }
    m_bReorderWidgetChildDirty = false;
}

Widget* Widget::getWidgetParent()
{
    // Null when there is no parent or the parent is a plain node.
    return dynamic_cast<Widget*>(m_pParent);
}

// Plain nodes ----------------------------------------------------------------------------------

void Widget::addNode(CCNode* node)
{
    if (node) {
        addNode(node, node->getZOrder(), node->getTag());
    }
}

void Widget::addNode(CCNode* node, int zOrder)
{
    if (node) {
        addNode(node, zOrder, node->getTag());
    }
}

void Widget::addNode(CCNode* node, int zOrder, int tag)
{
    if (!node) {
        return;
    }
    // The node goes into the node tree and into m_pNodes, never into the widget-children array.
    CCNodeRGBA::addChild(node, zOrder, tag);
    getNodes()->addObject(node);
}

CCNode* Widget::getNodeByTag(int tag)
{
    for (unsigned int i = 0; m_pNodes && i < m_pNodes->count(); ++i) {
        auto* node = static_cast<CCNode*>(m_pNodes->objectAtIndex(i));
        if (node->getTag() == tag) {
            return node;
        }
    }
    return nullptr;
}

CCArray* Widget::getNodes()
{
    return madeIfMissing(m_pNodes);
}

void Widget::removeNode(CCNode* node)
{
    // Only nodes added through addNode are removed, always with cleanup.
    if (!node || !m_pNodes || !m_pNodes->containsObject(node)) {
        return;
    }
    CCNodeRGBA::removeChild(node, true);
    m_pNodes->removeObject(node);
}

void Widget::removeNodeByTag(int tag)
{
    removeNode(getNodeByTag(tag));
}

void Widget::removeAllNodes()
{
    if (!m_pNodes) {
        return;
    }
    // Each node is removed from the tree first, and the array is emptied after the loop.
    for (unsigned int i = 0; i < m_pNodes->count(); ++i) {
        CCNodeRGBA::removeChild(static_cast<CCNode*>(m_pNodes->objectAtIndex(i)), true);
    }
    m_pNodes->removeAllObjects();
}

// Size and position ----------------------------------------------------------------------------

CCSize Widget::parentEffectiveSize()
{
    // A widget parent contributes its widget size; a plain parent contributes its content size; no
    // parent gives zero.
    if (Widget* parent = getWidgetParent()) {
        return parent->getSize();
    }
    return m_pParent ? m_pParent->getContentSize() : CCSizeZero;
}

// Each component is 0 where the size is not above 0.
CCPoint Widget::percentOf(const CCPoint& point, const CCSize& size)
{
    // For example, point (50, 30) against size (200, 0) gives (0.25, 0).
    return CCPoint(size.width > 0 ? point.x / size.width : 0,
                   size.height > 0 ? point.y / size.height : 0);
}

// A widget may have no renderer to measure for a moment (a button while its pictures are being
// replaced); it then measures as empty.
CCSize Widget::rendererContentSize()
{
    CCNode* renderer = getVirtualRenderer();
    return renderer ? renderer->getContentSize() : CCSizeZero;
}

void Widget::setSize(const CCSize& size)
{
    m_customSize = size;
    // The custom size is stored even when it is ignored, so it comes back when ignoring is
    // switched off.
    m_size = m_bIgnoreSize ? rendererContentSize() : size;
    // The percent is taken only while running. For example, a custom size of 100×50 in a 400×200
    // parent gives (0.25, 0.25). onEnter resolves it again.
    if (m_bRunning) {
        m_sizePercent =
            percentOf(CCPoint(m_customSize.width, m_customSize.height), parentEffectiveSize());
    }
    onSizeChanged();
}

void Widget::setSizePercent(const CCPoint& percent)
{
    m_sizePercent = percent;
    if (m_bRunning) {
        const CCSize parent = parentEffectiveSize();
        // For example, a percent of (0.5, 0.25) in a 400×200 parent gives a custom size of 200×50.
        m_customSize = CCSize(percent.x * parent.width, percent.y * parent.height);
    }
    m_size = m_bIgnoreSize ? rendererContentSize() : m_customSize;
    onSizeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore)
{
    if (ignore == m_bIgnoreSize) {
        return;
    }
    m_bIgnoreSize = ignore;
    m_size = ignore ? rendererContentSize() : m_customSize;
    onSizeChanged();
}

void Widget::onSizeChanged()
{
    // Children resolve their sizes and positions again against this widget's new size.
    forEachWidget(m_pWidgetChildren, [](Widget* child) { child->updateSizeAndPosition(); });
}

void Widget::setPosition(const CCPoint& position)
{
    if (m_bRunning) {
        if (Widget* parent = getWidgetParent()) {
            const CCSize size = parent->getSize();
            // For example, position (100, 50) in a 400×200 parent gives (0.25, 0.25). A parent
            // with any zero side gives zero.
            m_positionPercent = size.width > 0 && size.height > 0
                                    ? CCPoint(position.x / size.width, position.y / size.height)
                                    : CCPointZero;
        }
    }
    CCNodeRGBA::setPosition(position);
}

void Widget::setPositionPercent(const CCPoint& percent)
{
    m_positionPercent = percent;
    if (m_bRunning) {
        if (Widget* parent = getWidgetParent()) {
            const CCSize size = parent->getSize();
            // This goes through setPosition, which derives the same percent again.
            setPosition(CCPoint(percent.x * size.width, percent.y * size.height));
        }
    }
}

void Widget::updateSizeAndPosition()
{
    if (!m_pParent) {
        return;
    }
    Widget* parent = getWidgetParent();
    updateSizeAndPosition(parent ? parent->getLayoutSize() : m_pParent->getContentSize());
}

void Widget::updateSizeAndPosition(const CCSize& parentSize)
{
    // With SIZE_PERCENT the percent drives the size: (0.5, 0.25) of 400×200 gives 200×50.
    // Otherwise the custom size drives the percent.
    if (m_eSizeType == SIZE_PERCENT) {
        const CCSize computed(m_sizePercent.x * parentSize.width,
                              m_sizePercent.y * parentSize.height);
        m_size = m_bIgnoreSize ? rendererContentSize() : computed;
        m_customSize = computed;
    } else {
        m_size = m_bIgnoreSize ? rendererContentSize() : m_customSize;
        m_sizePercent = percentOf(CCPoint(m_customSize.width, m_customSize.height), parentSize);
    }
    // Children are updated before this widget's own position is set.
    onSizeChanged();

    CCPoint position = getPosition();
    if (m_ePositionType == POSITION_PERCENT) {
        position = CCPoint(m_positionPercent.x * parentSize.width,
                           m_positionPercent.y * parentSize.height);
    } else if (parentSize.width > 0 && parentSize.height > 0) {
        m_positionPercent = CCPoint(position.x / parentSize.width, position.y / parentSize.height);
    } else {
        m_positionPercent = CCPointZero;
    }
    setPosition(position);
}

float Widget::getLeftInParent()
{
    // For example, x 100 with anchor 0.5 and width 40 gives left 80 and right 120.
    return getPosition().x - getAnchorPoint().x * m_size.width;
}

float Widget::getBottomInParent()
{
    return getPosition().y - getAnchorPoint().y * m_size.height;
}

float Widget::getRightInParent()
{
    return getLeftInParent() + m_size.width;
}

float Widget::getTopInParent()
{
    return getBottomInParent() + m_size.height;
}

// Subclasses hand the anchor on to their renderers in setAnchorPoint; a renderer made anew
// gets it through this call with the current value.
void Widget::updateAnchorPoint()
{
    const CCPoint anchor = getAnchorPoint();
    // setAnchorPoint is virtual, so subclass overrides run with the unchanged value.
    setAnchorPoint(anchor);
}

// Touch ----------------------------------------------------------------------------------------

void Widget::addTouchEventListener(CCObject* target, SEL_TouchEvent selector)
{
    // Replaces any earlier listener; only one is kept.
    m_touchEventListener.reset(target);
    m_pfnTouchEventSelector = selector;
}

void Widget::callTouchListener(TouchEventType type)
{
    CCObject* listener = m_touchEventListener.get();
    // Both a target and a selector are needed before anything is called.
    if (listener && m_pfnTouchEventSelector) {
        (listener->*m_pfnTouchEventSelector)(this, type);
    }
}

void Widget::moveEvent()
{
    callTouchListener(TOUCH_EVENT_MOVED);
}

void Widget::releaseUpEvent()
{
    callTouchListener(TOUCH_EVENT_ENDED);
}

bool Widget::hitTest(const CCPoint& worldPoint)
{
    const CCPoint local = convertToNodeSpace(worldPoint);
    const CCPoint& anchor = getAnchorPoint();
    // The area is the widget size placed with its anchor at the local origin. For example, anchor
    // (0.5, 0.5) and size 100×40 give the rectangle (-50, -20, 100, 40).
    const CCRect area(-anchor.x * m_size.width, -anchor.y * m_size.height, m_size.width,
                      m_size.height);
    return area.containsPoint(local);
}

bool Widget::clippingParentAreaContainPoint(const CCPoint& worldPoint)
{
    // Reset on every call, and set only when a clipping layout ancestor exists.
    m_bAffectByClipping = false;
    Widget* parent = getWidgetParent();
    while (parent) {
        auto* layout = dynamic_cast<Layout*>(parent);
        if (layout && layout->isClippingEnabled()) {
            m_bAffectByClipping = true;
            // The nearest clipping layout tests the point, then recursion from that layout tests
            // the clipping layouts above it, so every clipping ancestor must contain the point.
            return layout->hitTest(worldPoint) &&
                   layout->clippingParentAreaContainPoint(worldPoint);
        }
        parent = parent->getWidgetParent();
    }
    return true;
}

void Widget::checkChildInfo(int handleState, Widget* sender, const CCPoint& touchPoint)
{
    if (Widget* parent = getWidgetParent()) {
        // States 0, 1 and 2 come from began, moved and ended. The base class only passes them up
        // the parent chain.
        parent->checkChildInfo(handleState, sender, touchPoint);
    }
}

bool Widget::onTouchBegan(CCTouch* touch, CCEvent*)
{
    // Reset on every began, so isHit reports this touch only. A disabled or touch-disabled widget
    // is never hit.
    m_bHitted = false;
    if (m_bEnabled && m_bTouchEnabled) {
        m_touchStartPos = touch->getLocation();
        // The clipping ancestors are checked only when the widget's own hit test passes.
        m_bHitted = hitTest(m_touchStartPos) && clippingParentAreaContainPoint(m_touchStartPos);
    }
    if (!m_bHitted) {
        return false;
    }
    setFocused(true);
    if (Widget* parent = getWidgetParent()) {
        parent->checkChildInfo(0, this, m_touchStartPos);
    }
    callTouchListener(TOUCH_EVENT_BEGAN);
    return true;
}

void Widget::onTouchMoved(CCTouch* touch, CCEvent*)
{
    m_touchMovePos = touch->getLocation();
    // Focus, and with it the highlight, follows whether the finger is still over the widget.
    setFocused(hitTest(m_touchMovePos));
    if (Widget* parent = getWidgetParent()) {
        parent->checkChildInfo(1, this, m_touchMovePos);
    }
    moveEvent();
}

// The focus left by the last move decides between a click and a cancel; the end point itself
// is not tested.
void Widget::onTouchEnded(CCTouch* touch, CCEvent*)
{
    m_touchEndPos = touch->getLocation();
    // Read before setFocused(false) clears it.
    const bool wasFocused = m_bFocused;
    setFocused(false);
    if (Widget* parent = getWidgetParent()) {
        parent->checkChildInfo(2, this, m_touchEndPos);
    }
    callTouchListener(wasFocused ? TOUCH_EVENT_ENDED : TOUCH_EVENT_CANCELED);
}

void Widget::onTouchCancelled(CCTouch*, CCEvent*)
{
    // Unlike the end of a touch, a cancel does not notify the parent chain.
    setFocused(false);
    callTouchListener(TOUCH_EVENT_CANCELED);
}

// Layout parameters and cloning ----------------------------------------------------------------

void Widget::setLayoutParameter(LayoutParameter* parameter)
{
    if (!parameter) {
        return;
    }
    if (!m_pLayoutParameterDictionary) {
        assignRetained(m_pLayoutParameterDictionary, CCDictionary::create());
    }
    // Parameters are keyed by layout type, so a new parameter of the same type replaces the old
    // one.
    m_pLayoutParameterDictionary->setObject(parameter, parameter->getLayoutType());
}

LayoutParameter* Widget::getLayoutParameter(LayoutParameterType type)
{
    if (!m_pLayoutParameterDictionary) {
        return nullptr;
    }
    return static_cast<LayoutParameter*>(m_pLayoutParameterDictionary->objectForKey(type));
}

extension::ActionManager* Widget::getWidgetActionManager()
{
    if (!m_pWidgetActionManager) {
        // Made at the first request and deleted by the destructor.
        m_pWidgetActionManager = new extension::ActionManager();
    }
    return m_pWidgetActionManager;
}

Widget* Widget::clone()
{
    // The virtual createCloneInstance produces the subclass. Properties are copied first, then the
    // children are cloned recursively.
    Widget* copy = createCloneInstance();
    if (copy) {
        copy->copyProperties(this);
        copy->copyClonedWidgetChildren(this);
    }
    return copy;
}

Widget* Widget::createCloneInstance()
{
    return create();
}

void Widget::copySpecialProperties(Widget*) {}

void Widget::copyClonedWidgetChildren(Widget* model)
{
    // Only widget children are cloned; plain nodes are not. Reading the model's children creates
    // its array if it is missing.
    forEachWidget(model->getChildren(), [this](Widget* child) {
        if (Widget* copy = child->clone()) {
            addChild(copy);
        }
    });
}

void Widget::copyProperties(Widget* model)
{
    setEnabled(model->isEnabled());
    setVisible(model->isVisible());
    setBright(model->isBright());
    setTouchEnabled(model->isTouchEnabled());
    setZOrder(model->getZOrder());
    setTag(model->getTag());
    setName(model->getName());
    setActionTag(model->getActionTag());
    // Size fields are assigned directly, so no size hook runs until the single onSizeChanged at
    // the end.
    m_bIgnoreSize = model->m_bIgnoreSize;
    m_size = model->m_size;
    m_customSize = model->m_customSize;
    copySpecialProperties(model);
    m_eSizeType = model->getSizeType();
    m_sizePercent = model->m_sizePercent;
    m_ePositionType = model->m_ePositionType;
    m_positionPercent = model->m_positionPercent;
    // A fresh clone is not running, so setPosition leaves the copied position percent as it is.
    setPosition(model->getPosition());
    setAnchorPoint(model->getAnchorPoint());
    setScaleX(model->getScaleX());
    setScaleY(model->getScaleY());
    setRotation(model->getRotation());
    setRotationX(model->getRotationX());
    setRotationY(model->getRotationY());
    setFlipX(model->isFlipX());
    setFlipY(model->isFlipY());
    setColor(model->getColor());
    setOpacity(model->getOpacity());
    if (model->m_pLayoutParameterDictionary) {
        CCDictElement* element = nullptr;
        CCDICT_FOREACH(model->m_pLayoutParameterDictionary, element)
        {
            // Each parameter is cloned, so the copy does not share parameters with the model.
            setLayoutParameter(static_cast<LayoutParameter*>(element->getObject())->clone());
        }
    }
    onSizeChanged();
}

// Node life ------------------------------------------------------------------------------------

// Percent sizes and positions are resolved again each time the widget enters the scene.
void Widget::onEnter()
{
    // Resolved before the base onEnter passes entry to the children, so each child resolves
    // against a parent size that is already updated.
    updateSizeAndPosition();
    CCNodeRGBA::onEnter();
}

void Widget::onExit()
{
    // Stops any per-frame update a subclass started, such as the text field's.
    unscheduleUpdate();
    CCNodeRGBA::onExit();
}

void Widget::visit()
{
    // A disabled widget is not drawn, and neither are any of its children.
    if (m_bEnabled) {
        CCNodeRGBA::visit();
    }
}

}  // namespace ui
}  // namespace engine
