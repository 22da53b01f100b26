#pragma once

// Where nodes and widgets show on the screen, in the scene's points, to tell whether one covers
// another as a player would see it.

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/base_nodes/CCNode.h"
#include "engine/cocoa/CCAffineTransform.h"
#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCGeometry.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/Widget.h"

namespace testing_support {

// A node's content on the screen.
inline engine::CCRect NodeBoxOnScreen(engine::CCNode* node)
{
    const engine::CCSize& size = node->getContentSize();
    return engine::CCRectApplyAffineTransform(engine::CCRect(0, 0, size.width, size.height),
                                              node->nodeToWorldTransform());
}

// A widget's box on the screen: its size laid around its anchor point, its own origin.
inline engine::CCRect WidgetBoxOnScreen(engine::ui::Widget* widget)
{
    const engine::CCSize& size = widget->getSize();
    const engine::CCPoint& anchor = widget->getAnchorPoint();
    return engine::CCRectApplyAffineTransform(
        engine::CCRect(-anchor.x * size.width, -anchor.y * size.height, size.width, size.height),
        widget->nodeToWorldTransform());
}

// What a widget draws on the screen: its picture or its text, whatever box it is laid in.
inline engine::CCRect DrawnBoxOnScreen(engine::ui::Widget* widget)
{
    engine::CCNode* renderer = widget->getVirtualRenderer();
    return renderer != nullptr && renderer != widget ? NodeBoxOnScreen(renderer)
                                                     : WidgetBoxOnScreen(widget);
}

// Whether a widget paints anything of its own: a picture or a text, or a container's
// background; a plain widget holding others paints nothing.
inline bool Paints(engine::ui::Widget* widget)
{
    if (auto* layout = dynamic_cast<engine::ui::Layout*>(widget)) {
        return layout->getBackGroundColorType() != engine::ui::BG_COLOR_NONE ||
               layout->getBackGroundImageRenderer() != nullptr;
    }
    return widget->getVirtualRenderer() != widget;
}

// One box round what a widget and the visible widgets it holds draw (a card of many parts);
// a zero box when nothing is drawn.
inline engine::CCRect DrawnTreeBoxOnScreen(engine::ui::Widget* widget)
{
    engine::CCRect box;
    bool found = false;
    const auto add = [&box, &found](const engine::CCRect& part) {
        if (part.extent.width <= 0 || part.extent.height <= 0) {
            return;
        }
        if (!found) {
            box = part;
            found = true;
            return;
        }
        const float left = std::min(box.getMinX(), part.getMinX());
        const float bottom = std::min(box.getMinY(), part.getMinY());
        box.setRect(left, bottom, std::max(box.getMaxX(), part.getMaxX()) - left,
                    std::max(box.getMaxY(), part.getMaxY()) - bottom);
    };
    if (Paints(widget)) {
        add(DrawnBoxOnScreen(widget));
    }
    engine::CCArray* children = widget->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
        auto* child = dynamic_cast<engine::ui::Widget*>(children->objectAtIndex(i));
        if (child != nullptr && child->isVisible()) {
            add(DrawnTreeBoxOnScreen(child));
        }
    }
    return box;
}

// Whether the node and every node it hangs from are visible.
inline bool ShownOnScreen(engine::CCNode* node)
{
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

// Whether two boxes share some area; boxes that only touch at an edge do not.
inline bool Overlap(const engine::CCRect& a, const engine::CCRect& b)
{
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

// Whether the inner box lies wholly within the outer one.
inline bool Within(const engine::CCRect& inner, const engine::CCRect& outer)
{
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

// A box for a failure message: "(x, y) w x h".
inline std::string BoxText(const engine::CCRect& box)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f, %.0f) %.0f x %.0f", box.getMinX(), box.getMinY(),
                  box.getMaxX() - box.getMinX(), box.getMaxY() - box.getMinY());
    return text;
}

}  // namespace testing_support
