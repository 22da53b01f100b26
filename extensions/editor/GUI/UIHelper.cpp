/*
 * Finds widgets in a tree by tag, name or action tag, using one depth-first helper that takes the
 * match test as a callable; the first match in preorder wins. The relative-name search differs: it
 * looks only at direct children and their relative layout parameter.
 */
#include "extensions/editor/GUI/UIHelper.h"

#include <cstring>

#include "extensions/editor/GUI/Widget.h"

namespace engine {
namespace ui {

namespace {

// Preorder: the node is tested before its children, and the first subtree that yields a match
// stops the walk.
template <typename Matches>
Widget* seekDepthFirst(Widget* root, const Matches& matches)
{
    if (!root) {
        return nullptr;
    }
    if (matches(root)) {
        return root;
    }
    CCArray* children = root->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        if (Widget* found =
                seekDepthFirst(static_cast<Widget*>(children->objectAtIndex(i)), matches)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

Widget* UIHelper::seekWidgetByTag(Widget* root, int tag)
{
    // When several widgets share a tag, the one reached first in preorder is returned.
    return seekDepthFirst(root, [tag](Widget* widget) { return widget->getTag() == tag; });
}

Widget* UIHelper::seekWidgetByName(Widget* root, const char* name)
{
    // A null name returns before any comparison, so strcmp never sees null.
    if (!name) {
        return nullptr;
    }
    return seekDepthFirst(
        root, [name](Widget* widget) { return std::strcmp(widget->getName(), name) == 0; });
}

Widget* UIHelper::seekActionWidgetByActionTag(Widget* root, int tag)
{
    return seekDepthFirst(root, [tag](Widget* widget) { return widget->getActionTag() == tag; });
}

Widget* UIHelper::seekWidgetByRelativeName(Widget* root, const char* name)
{
    if (!root || !name) {
        return nullptr;
    }
    CCArray* children = root->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        auto* child = static_cast<Widget*>(children->objectAtIndex(i));
        // The parameter stored under LAYOUT_PARAMETER_RELATIVE is taken to be a
        // RelativeLayoutParameter. A child without one is skipped.
        auto* parameter = static_cast<RelativeLayoutParameter*>(
            child->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE));
        if (parameter && std::strcmp(parameter->getRelativeName(), name) == 0) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace ui
}  // namespace engine
