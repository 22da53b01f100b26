/*
 * Routes one-by-one touches from the dispatcher into a widget tree kept under a single root
 * widget. When a touch begins, checkTouchEvent searches the tree and records the widget that
 * reports a hit as a Selection, retaining both the widget and the touch. Moves, ends and cancels
 * then go only to the selections whose touch has the same ID. Ending or cancelling first takes
 * those selections out of the list, then runs their handlers, then drop releases the pair. Leaving
 * the scene cancels every selection still held.
 */
#include "extensions/editor/GUI/TouchGroup.h"

#include "engine/touch_dispatcher/CCTouch.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "extensions/editor/GUI/Widget.h"

namespace engine {
namespace ui {

TouchGroup::TouchGroup() = default;

// Selections still held here are released without running any cancel handler. The root is released
// last, which balances the reference init took.
TouchGroup::~TouchGroup()
{
    for (const Selection& selection : m_selectedWidgets) {
        drop(selection);
    }
    m_selectedWidgets.clear();
    if (m_pRootWidget) {
        m_pRootWidget->release();
    }
}

TouchGroup* TouchGroup::create()
{
    auto* group = new TouchGroup();
    return autoreleasedIf(group, group->init());
}

bool TouchGroup::init()
{
    if (!CCLayer::init()) {
        return false;
    }
    // The root is referenced twice: by this member and, once added, as the layer's child.
    assignRetained(m_pRootWidget, Widget::create());
    addChild(m_pRootWidget);
    return true;
}

void TouchGroup::onEnter()
{
    // The mode and the flag are set before CCLayer::onEnter, which registers the layer with the
    // touch dispatcher while touches are enabled.
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);
    CCLayer::onEnter();
}

// Leaving the scene unregisters the group, so the touches it holds would never end: they are
// cancelled here, and a widget left pressed cannot turn a later release into a click.
void TouchGroup::onExit()
{
    setTouchEnabled(false);
    cancelAllTouches();
    CCLayer::onExit();
}

void TouchGroup::cancelAllTouches()
{
    // Swapping first empties the member. Handlers that reach the list while they run therefore see
    // it already cleared, and the loop walks a private copy that cannot change under it.
    std::vector<Selection> held;
    held.swap(m_selectedWidgets);
    for (const Selection& selection : held) {
        // No event exists here, so the handlers receive null.
        selection.widget->onTouchCancelled(selection.touch, nullptr);
        drop(selection);
    }
}

void TouchGroup::addWidget(Widget* widget)
{
    // Widgets go under the root rather than the layer, because the touch search starts at the
    // root.
    m_pRootWidget->addChild(widget);
}

void TouchGroup::removeWidget(Widget* widget)
{
    m_pRootWidget->removeChild(widget);
}

void TouchGroup::clear()
{
    m_pRootWidget->removeAllChildren();
}

Widget* TouchGroup::getWidgetByTag(int tag)
{
    return UIHelper::seekWidgetByTag(m_pRootWidget, tag);
}

Widget* TouchGroup::getWidgetByName(const char* name)
{
    return UIHelper::seekWidgetByName(m_pRootWidget, name);
}

std::vector<Widget*> TouchGroup::getSelectedWidgets(int touchId) const
{
    std::vector<Widget*> widgets;
    for (const Selection& selection : m_selectedWidgets) {
        if (selection.touch->getID() == touchId) {
            widgets.push_back(selection.widget);
        }
    }
    return widgets;
}

void TouchGroup::select(Widget* widget, CCTouch* touch)
{
    // Both stay alive until the touch ends, even if the widget leaves the tree meanwhile. drop
    // balances these retains.
    widget->retain();
    touch->retain();
    m_selectedWidgets.push_back(Selection{touch, widget});
}

void TouchGroup::drop(const Selection& selection)
{
    selection.widget->release();
    selection.touch->release();
}

std::vector<TouchGroup::Selection> TouchGroup::takeSelections(int touchId)
{
    std::vector<Selection> taken;
    // In-place compaction that keeps order. For example, with [A(id 1), B(id 2), C(id 1)] and
    // touchId 1, taken is [A, C] and the list becomes [B].
    auto kept = m_selectedWidgets.begin();
    for (const Selection& selection : m_selectedWidgets) {
        if (selection.touch->getID() == touchId) {
            taken.push_back(selection);
        } else {
            *kept++ = selection;
        }
    }
    m_selectedWidgets.erase(kept, m_selectedWidgets.end());
    return taken;
}

// Children are asked from the last (topmost) to the first before the widget itself, so the
// deepest topmost widget that is hit wins. The widget is held while its began handler runs, as
// the handler may take it out of the tree.
bool TouchGroup::checkTouchEvent(Widget* widget, CCTouch* touch, CCEvent* event)
{
    CCArray* children = widget->getChildren();
    // Counting down from count to 1 and indexing i - 1 visits the last child first without
    // unsigned underflow. Null children give no iterations.
    for (unsigned int i = children ? children->count() : 0; i > 0; --i) {
        if (checkTouchEvent(static_cast<Widget*>(children->objectAtIndex(i - 1)), touch, event)) {
            return true;
        }
    }
    widget->retain();
    const bool began = widget->onTouchBegan(touch, event);
    const bool hit = widget->isHit();
    if (hit) {
        select(widget, touch);
    }
    widget->release();
    // A began handler that returns true without a hit still ends the search for this touch, but
    // selects nothing.
    return hit || began;
}

bool TouchGroup::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    // The search result is ignored: the touch is claimed only if a selection now exists for its
    // ID.
    checkTouchEvent(m_pRootWidget, touch, event);
    return !getSelectedWidgets(touch->getID()).empty();
}

void TouchGroup::ccTouchMoved(CCTouch* touch, CCEvent* event)
{
    // getSelectedWidgets returns a copy, so a move handler may change the selections without
    // breaking this loop.
    for (Widget* widget : getSelectedWidgets(touch->getID())) {
        widget->onTouchMoved(touch, event);
    }
}

void TouchGroup::ccTouchEnded(CCTouch* touch, CCEvent* event)
{
    // The selections leave the list before any handler runs. Each widget is still retained during
    // its handler and is released only afterwards.
    for (const Selection& selection : takeSelections(touch->getID())) {
        selection.widget->onTouchEnded(touch, event);
        drop(selection);
    }
}

void TouchGroup::ccTouchCancelled(CCTouch* touch, CCEvent* event)
{
    for (const Selection& selection : takeSelections(touch->getID())) {
        selection.widget->onTouchCancelled(touch, event);
        drop(selection);
    }
}

}  // namespace ui
}  // namespace engine
