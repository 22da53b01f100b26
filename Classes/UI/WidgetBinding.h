#ifndef CLASSES_UI_WIDGETBINDING_H
#define CLASSES_UI_WIDGETBINDING_H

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

// The same for widgets a screen relies on: a layout without it is named in a log line, and the
// screen goes on without that part.
template <typename W>
W* BindWidget(engine::ui::Widget* root, const char* layout, const char* name)
{
    W* widget = FindWidget<W>(root, name);
    if (widget == nullptr) {
        SDK_Log("layout %s has no %s of the expected kind: that part is not shown", layout, name);
    }
    return widget;
}

// Sets the visibility of a widget the layout may lack.
inline void ShowWidget(engine::ui::Widget* widget, bool visible)
{
    if (widget != nullptr) {
        widget->setVisible(visible);
    }
}

#endif
