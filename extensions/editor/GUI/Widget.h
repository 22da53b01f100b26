#ifndef EXTENSIONS_EDITOR_GUI_WIDGET_H
#define EXTENSIONS_EDITOR_GUI_WIDGET_H

#include <string>

#include "engine/base_nodes/CCNode.h"
#include "engine/cocoa/CCWeakRef.h"
#include "extensions/editor/GUI/LayoutParameter.h"

namespace engine {

class CCDictionary;
class CCEvent;
class CCTouch;

namespace extension {
class ActionManager;
}

namespace ui {

enum TouchEventType {
    TOUCH_EVENT_BEGAN = 0,
    TOUCH_EVENT_MOVED = 1,
    // Released while still pressed: a click.
    TOUCH_EVENT_ENDED = 2,
    // Released outside, or the touch was cancelled.
    TOUCH_EVENT_CANCELED = 3,
};

enum SizeType {
    // The custom size is authoritative; the percent follows from it.
    SIZE_ABSOLUTE = 0,
    // The size is the percent times the parent's size.
    SIZE_PERCENT = 1,
};

enum PositionType {
    POSITION_ABSOLUTE = 0,
    POSITION_PERCENT = 1,
};

enum WidgetType {
    WIDGET_TYPE_WIDGET = 0,
    // Layouts and everything built on them.
    WIDGET_TYPE_CONTAINER = 1,
};

enum BrightStyle {
    BRIGHT_NONE = -1,
    BRIGHT_NORMAL = 0,
    BRIGHT_HIGHLIGHT = 1,
};

// How a widget's picture loader reads a picture name.
enum TextureResType {
    // An image file path.
    UI_TEX_TYPE_LOCAL = 0,
    // A frame name in the sprite-frame cache.
    UI_TEX_TYPE_PLIST = 1,
};

typedef void (CCObject::*SEL_TouchEvent)(CCObject* sender, TouchEventType type);
#define toucheventselector(_SELECTOR) static_cast<engine::ui::SEL_TouchEvent>(&_SELECTOR)

// The base of every UI element. On top of the node it keeps a size that may follow the parent
// by percent, a position that may do the same, its child widgets apart from the plain nodes
// that draw it, the layout parameters its container reads, an enabled / bright / pressed look,
// and a touch state machine that reports to one listener. Touches reach a widget only through a
// TouchGroup; the widget never registers with the touch dispatcher itself.
//
// Every widget owns a timeline manager of its own; only the root of a loaded layout file ever
// gets timelines in it.
class Widget : public CCNodeRGBA {
public:
    Widget();
    ~Widget() override;

    static Widget* create();
    bool init() override;

    // State and look ----------------------------------------------------------------------

    // A disabled widget is neither drawn nor touched; the flag passes down to every child widget.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_bEnabled; }
    // False shows the disabled look; the widget stays touchable.
    void setBright(bool bright);
    bool isBright() const { return m_bBright; }
    int getBrightStyle() const { return m_nBrightStyle; }
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_bTouchEnabled; }
    // The pressed state: true while a touch that began on the widget is inside it.
    void setFocused(bool focused);
    bool isFocused() const { return m_bFocused; }

    void setName(const char* name);
    const char* getName() const { return m_strName.c_str(); }
    void setActionTag(int tag) { m_nActionTag = tag; }
    int getActionTag() const { return m_nActionTag; }
    int getWidgetType() const { return m_nWidgetType; }
    virtual const char* getDescription() const;

    // Only the widget's own stored values; what is drawn changes only in subclasses that hand
    // them to their renderers. Nothing cascades to the children.
    void setColor(const ccColor3B& color) override;
    const ccColor3B& getColor() override { return m_tWidgetColor; }
    void setOpacity(unsigned char opacity) override;
    unsigned char getOpacity() override { return m_cWidgetOpacity; }

    virtual void setFlipX(bool flipX);
    virtual bool isFlipX() { return m_bFlippedX; }
    virtual void setFlipY(bool flipY);
    virtual bool isFlipY() { return m_bFlippedY; }

    // Widget children -----------------------------------------------------------------------

    // Children added this way are widgets; a plain node given here is kept as addNode keeps it.
    void addChild(CCNode* child) override;
    void addChild(CCNode* child, int zOrder) override;
    void addChild(CCNode* child, int zOrder, int tag) override;
    // The first direct child widget with the tag, or null.
    CCNode* getChildByTag(int tag) override;
    // The first direct child widget with exactly that name, or null; no deeper search.
    virtual Widget* getChildByName(const char* name);
    // The child widgets, in drawing order once sorted (the last is the topmost).
    CCArray* getChildren() override;
    unsigned int getChildrenCount() const override;
    using CCNodeRGBA::removeChild;
    void removeChild(CCNode* child, bool cleanup) override;
    using CCNodeRGBA::removeChildByTag;
    void removeChildByTag(int tag, bool cleanup) override;
    // Removes the child widgets only; plain nodes added with addNode stay.
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void sortAllChildren() override;
    Widget* getWidgetParent();

    // Plain nodes: drawing nodes that are not widgets ---------------------------------------

    virtual void addNode(CCNode* node);
    virtual void addNode(CCNode* node, int zOrder);
    virtual void addNode(CCNode* node, int zOrder, int tag);
    virtual CCNode* getNodeByTag(int tag);
    virtual CCArray* getNodes();
    virtual void removeNode(CCNode* node);
    virtual void removeNodeByTag(int tag);
    virtual void removeAllNodes();

    // Size and position ---------------------------------------------------------------------

    virtual void setSize(const CCSize& size);
    virtual void setSizePercent(const CCPoint& percent);
    void setSizeType(SizeType type) { m_eSizeType = type; }
    SizeType getSizeType() const { return m_eSizeType; }
    const CCPoint& getSizePercent() const { return m_sizePercent; }
    // The effective size: what hit tests, layout and the children's percents use.
    const CCSize& getSize() const { return m_size; }
    const CCSize& getCustomSize() const { return m_customSize; }
    virtual const CCSize& getLayoutSize() { return m_size; }
    const CCSize& getContentSize() const override { return m_size; }
    // True: the effective size follows the renderer's content size instead of the custom size.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return m_bIgnoreSize; }

    using CCNodeRGBA::setPosition;
    void setPosition(const CCPoint& position) override;
    void setPositionPercent(const CCPoint& percent);
    const CCPoint& getPositionPercent() const { return m_positionPercent; }
    void setPositionType(PositionType type) { m_ePositionType = type; }
    PositionType getPositionType() const { return m_ePositionType; }

    // Resolves percent sizes and positions against the parent's size.
    void updateSizeAndPosition();
    void updateSizeAndPosition(const CCSize& parentSize);

    // Edges in the parent's space, from position, anchor and effective size.
    float getLeftInParent();
    float getBottomInParent();
    float getRightInParent();
    float getTopInParent();

    // Gives a replaced renderer the widget's anchor.
    void updateAnchorPoint();

    // Touch -----------------------------------------------------------------------------------

    // Replaces the one listener; it is called only when both target and selector are set.
    void addTouchEventListener(CCObject* target, SEL_TouchEvent selector);

    // Whether the world point lies in the widget's rectangle, edges included.
    virtual bool hitTest(const CCPoint& worldPoint);
    // Whether the world point lies inside every clipping layout above the widget.
    bool clippingParentAreaContainPoint(const CCPoint& worldPoint);
    bool isAffectedByClipping() const { return m_bAffectByClipping; }

    virtual bool onTouchBegan(CCTouch* touch, CCEvent* event);
    virtual void onTouchMoved(CCTouch* touch, CCEvent* event);
    virtual void onTouchEnded(CCTouch* touch, CCEvent* event);
    virtual void onTouchCancelled(CCTouch* touch, CCEvent* event);
    // Whether the last touch-began hit this widget.
    bool isHit() const { return m_bHitted; }

    // Reports a descendant's touch (0 began, 1 moved, 2 ended) up the widget parents, so that
    // scrolling ancestors can take the touch over.
    virtual void checkChildInfo(int handleState, Widget* sender, const CCPoint& touchPoint);

    const CCPoint& getTouchStartPos() const { return m_touchStartPos; }
    const CCPoint& getTouchMovePos() const { return m_touchMovePos; }
    const CCPoint& getTouchEndPos() const { return m_touchEndPos; }

    // For subclasses that handle touches themselves.
    void moveEvent();
    void releaseUpEvent();

    // Layout parameters and cloning -----------------------------------------------------------

    // Stored under its own kind, replacing one of that kind; null is ignored.
    void setLayoutParameter(LayoutParameter* parameter);
    LayoutParameter* getLayoutParameter(LayoutParameterType type);

    // A deep copy: properties, layout parameters and child widgets; not the touch listener,
    // the timelines or the plain nodes. Autoreleased.
    Widget* clone();
    void copyProperties(Widget* model);

    // Timelines -------------------------------------------------------------------------------

    // Never null while the widget lives; never shared with another widget.
    extension::ActionManager* getWidgetActionManager();

    // Node life -------------------------------------------------------------------------------

    void onEnter() override;
    void onExit() override;
    void visit() override;

    virtual CCNode* getVirtualRenderer();

protected:
    // Hooks for subclasses; the base widget does nothing in them.
    virtual void initRenderer();
    virtual void onSizeChanged();
    virtual void onPressStateChangedToNormal();
    virtual void onPressStateChangedToPressed();
    virtual void onPressStateChangedToDisabled();
    virtual void updateTextureColor();
    virtual void updateTextureOpacity();
    virtual void updateTextureRGBA();
    virtual void updateFlippedX();
    virtual void updateFlippedY();

    virtual Widget* createCloneInstance();
    virtual void copySpecialProperties(Widget* model);
    virtual void copyClonedWidgetChildren(Widget* model);

    // Hand the widget's colour, opacity or both to a renderer that has colour.
    void updateColorToRenderer(CCNode* renderer);
    void updateOpacityToRenderer(CCNode* renderer);
    void updateRGBAToRenderer(CCNode* renderer);

    bool m_bEnabled = true;
    bool m_bBright = true;
    bool m_bTouchEnabled = false;
    bool m_bFocused = false;
    int m_nBrightStyle = BRIGHT_NONE;
    CCPoint m_touchStartPos;
    CCPoint m_touchMovePos;
    CCPoint m_touchEndPos;
    // Weak: the listener is usually the screen above the widget, which a handler may close while
    // the touch group still holds the widget for the rest of the touch.
    CCWeakRef<CCObject> m_touchEventListener;
    SEL_TouchEvent m_pfnTouchEventSelector = nullptr;
    std::string m_strName = "default";
    int m_nWidgetType = WIDGET_TYPE_WIDGET;
    int m_nActionTag = 0;
    CCSize m_size;
    CCSize m_customSize;
    bool m_bIgnoreSize = false;
    bool m_bAffectByClipping = false;
    SizeType m_eSizeType = SIZE_ABSOLUTE;
    CCPoint m_sizePercent;
    PositionType m_ePositionType = POSITION_ABSOLUTE;
    CCPoint m_positionPercent;
    bool m_bReorderWidgetChildDirty = true;
    bool m_bHitted = false;
    CCArray* m_pWidgetChildren = nullptr;
    CCDictionary* m_pLayoutParameterDictionary = nullptr;
    CCArray* m_pNodes = nullptr;
    extension::ActionManager* m_pWidgetActionManager = nullptr;
    ccColor3B m_tWidgetColor = ccWHITE;
    unsigned char m_cWidgetOpacity = 255;
    bool m_bFlippedX = false;
    bool m_bFlippedY = false;

private:
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // The size percent sizes and positions are resolved against: the widget parent's effective
    // size, a plain parent's content size, zero without a parent.
    CCSize parentEffectiveSize();
    CCPoint percentOf(const CCPoint& point, const CCSize& size);
    CCSize rendererContentSize();
    void changeBrightStyle(int style);
    void callTouchListener(TouchEventType type);
};

}  // namespace ui
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_GUI_WIDGET_H
