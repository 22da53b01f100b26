#ifndef CLASSES_BATTLE_BATTLELAYOUTS_H
#define CLASSES_BATTLE_BATTLELAYOUTS_H

// The layout files the battle shows: read, and hosted where they take touches.
#include <string>

namespace engine {
class CCNode;
namespace ui {
class TouchGroup;
class Widget;
}  // namespace ui
}  // namespace engine

namespace battle {

// Reads a layout by its path in the content ("ui/..."); null when it cannot be read.
engine::ui::Widget* LoadLayout(const std::string& path);

// Puts the layout in a touch group of its own under the parent, so its widgets take touches.
engine::ui::TouchGroup* HostInTouchGroup(engine::CCNode* parent, engine::ui::Widget* layout,
                                         int zOrder, int tag);

}  // namespace battle

#endif
