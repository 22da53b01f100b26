#ifndef EXTENSIONS_EDITOR_GUI_UIHELPER_H
#define EXTENSIONS_EDITOR_GUI_UIHELPER_H

namespace engine {
namespace ui {

class Widget;

// Depth-first searches of a widget tree: the root first, then each child's subtree in child
// order. They walk what each widget offers as its children, so through scrolling views they
// reach the scrolled items. A null root gives null.
class UIHelper {
public:
    static Widget* seekWidgetByTag(Widget* root, int tag);
    // Exact byte comparison of the names.
    static Widget* seekWidgetByName(Widget* root, const char* name);
    static Widget* seekActionWidgetByActionTag(Widget* root, int tag);
    // Only the direct children of the root: the first whose relative layout parameter carries
    // that relative name.
    static Widget* seekWidgetByRelativeName(Widget* root, const char* name);
};

}  // namespace ui
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_GUI_UIHELPER_H
