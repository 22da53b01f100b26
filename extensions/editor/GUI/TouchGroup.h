#ifndef EXTENSIONS_EDITOR_GUI_TOUCHGROUP_H
#define EXTENSIONS_EDITOR_GUI_TOUCHGROUP_H

#include <vector>

#include "engine/layers_scenes_transitions_nodes/CCLayer.h"

namespace engine {
namespace ui {

class Widget;

// The layer that shows a widget tree and hands it the screen's touches. It owns one root widget;
// application widgets go under it. A touch that begins goes to the deepest, topmost widget under
// the finger that is enabled, touch enabled and hit; that widget alone then receives the touch's
// moves and its end.
class TouchGroup : public CCLayer {
public:
    TouchGroup();
    ~TouchGroup() override;

    static TouchGroup* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;

    void addWidget(Widget* widget);
    void removeWidget(Widget* widget);
    // Removes every widget under the root.
    virtual void clear();

    Widget* getRootWidget() { return m_pRootWidget; }
    Widget* getWidgetByTag(int tag);
    Widget* getWidgetByName(const char* name);

    // Claims the touch only when it selected a widget, so a miss goes on to the delegates after
    // this one.
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

    // The widgets selected by the touch in that finger slot, in the order they were hit.
    std::vector<Widget*> getSelectedWidgets(int touchId) const;

private:
    // A widget that claimed a touch; both are held (retained) until the touch ends.
    struct Selection {
        CCTouch* touch;
        Widget* widget;
    };

    bool checkTouchEvent(Widget* widget, CCTouch* touch, CCEvent* event);
    void cancelAllTouches();
    void select(Widget* widget, CCTouch* touch);
    // Takes the selections of the touch's finger out of the list; the caller owns them.
    std::vector<Selection> takeSelections(int touchId);
    static void drop(const Selection& selection);

    Widget* m_pRootWidget = nullptr;
    std::vector<Selection> m_selectedWidgets;
};

}  // namespace ui
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_GUI_TOUCHGROUP_H
