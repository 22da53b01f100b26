#ifndef CLASSES_UI_WIDGETBINDING_H
#define CLASSES_UI_WIDGETBINDING_H

// The one way screens, panels and the battle's displays find the widgets of their layouts.

#include "base/Utility.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "extensions/editor/GUI/Widget.h"

// The widget of that name under the root when it is of the kind asked for; null otherwise, for
// widgets a layout may leave out.
template <typename W>
W* FindWidget(engine::ui::Widget* root, const char* name)
{
    return dynamic_cast<W*>(engine::ui::UIHelper::seekWidgetByName(root, name));
}

// The same for widgets a screen relies on: sets `widget` and says whether it was found. A layout
// without it, or with a widget of another kind under that name, is named in a log line; the
// screen's init then fails, so a broken layout never shows half a screen. Bind every widget
// before failing (`bound &= BindWidget(...)`), so that one run names everything missing.
template <typename W>
bool BindWidget(engine::ui::Widget* root, const char* layout, const char* name, W*& widget)
{
    widget = FindWidget<W>(root, name);
    if (widget == nullptr) {
        SDK_Log("layout %s has no %s of the expected kind", layout, name);
        return false;
    }
    return true;
}

// BindWidget for a widget the layout names by its tag.
template <typename W>
bool BindWidgetByTag(engine::ui::Widget* root, const char* layout, int tag, W*& widget)
{
    widget = dynamic_cast<W*>(engine::ui::UIHelper::seekWidgetByTag(root, tag));
    if (widget == nullptr) {
        SDK_Log("layout %s has no widget tagged %d of the expected kind", layout, tag);
        return false;
    }
    return true;
}

// Tags a bound widget and sends its touches to the screen's listener, which tells the widgets
// apart by their tags.
inline void ListenByTag(engine::ui::Widget* widget, int tag, engine::CCObject* target,
                        engine::ui::SEL_TouchEvent listener)
{
    widget->setTag(tag);
    widget->addTouchEventListener(target, listener);
}

// Sets the visibility of a widget the layout may lack.
inline void ShowWidget(engine::ui::Widget* widget, bool visible)
{
    if (widget != nullptr) {
        widget->setVisible(visible);
    }
}

#endif
