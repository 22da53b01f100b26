#ifndef EXTENSIONS_EDITOR_GUI_PAGEVIEW_H
#define EXTENSIONS_EDITOR_GUI_PAGEVIEW_H

#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/Reader/ObjectFactory.h"

namespace engine {
namespace ui {

enum PageViewEventType {
    PAGEVIEW_EVENT_TURNING = 0,
};

typedef void (CCObject::*SEL_PageViewEvent)(CCObject* sender, PageViewEventType type);
#define pagevieweventselector(_SELECTOR) static_cast<engine::ui::SEL_PageViewEvent>(&_SELECTOR)

// A clipping layout showing one of a row of pages the size of the view. A drag moves all pages
// with the finger (the first and last page cannot leave their edges); on release the view snaps
// to the nearest page in 0.2 s of scheduler time and reports the turn. Pages wholly outside the
// view are hidden while the pages move.
class PageView : public Layout, public UIScrollInterface {
public:
    enum TouchMoveDirection {
        TOUCH_MOVE_LEFT = 0,
        TOUCH_MOVE_RIGHT = 1,
    };

    PageView();
    ~PageView() override;

    static PageView* create();
    static CCObject* createInstance();
    static extension::ObjectFactory::TInfo Type;
    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    // Ignores null, widgets that are not containers and pages already present.
    void addPage(Layout* page);
    void scrollToPage(int index);
    void jumpToPage(int index);
    int getCurPageIndex() const { return m_nCurPageIdx; }
    CCArray* getPages() { return m_pPages; }
    // Null outside 0 to count - 1.
    Layout* getPage(int index);
    bool isAutoScrolling() const { return m_bIsAutoScrolling; }
    void addEventListenerPageView(CCObject* target, SEL_PageViewEvent selector);

    // Moves the pages by the offset, clamped so that the first and last page keep to their
    // edges; false when clamped or when there are no pages.
    virtual bool scrollPages(float offset);

    using Layout::addChild;
    using Layout::removeChild;
    void removeChild(CCNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void setLayoutType(LayoutType type) override;
    LayoutType getLayoutType() const override;
    void doLayout() override;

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
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;

private:
    void updateChildrenPosition();
    void movePages(float offset);
    void updateBoundaryPages();
    void pageTurningEvent();

    int m_nCurPageIdx = 0;
    CCArray* m_pPages = nullptr;
    int m_touchMoveDir = TOUCH_MOVE_LEFT;
    float m_fTouchStartLocation = 0;
    float m_fTouchMoveStartLocation = 0;
    CCPoint m_movePagePoint;
    Widget* m_pLeftChild = nullptr;
    Widget* m_pRightChild = nullptr;
    float m_fLeftBoundary = 0;
    float m_fRightBoundary = 0;
    bool m_bIsAutoScrolling = false;
    float m_fAutoScrollDistance = 0;
    float m_fAutoScrollSpeed = 0;
    int m_nAutoScrollDir = 0;
    float m_fChildFocusCancelOffset = 5;
    CCObject* m_pPageViewEventListener = nullptr;
    SEL_PageViewEvent m_pfnPageViewEventSelector = nullptr;
};

}  // namespace ui
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_GUI_PAGEVIEW_H
