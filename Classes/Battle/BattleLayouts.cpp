/*
 * Reads editor layouts from JSON files through the shared GUI reader, and hosts a loaded layout in
 * a new touch group added under a parent node, so callers load first and host second.
 */
#include "Classes/Battle/BattleLayouts.h"

#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/GUI/Widget.h"
#include "extensions/editor/Reader/GUIReader.h"

namespace battle {

engine::ui::Widget* LoadLayout(const std::string& path)
{
    return engine::extension::GUIReader::shareReader()->widgetFromJsonFile(path.c_str());
}

engine::ui::TouchGroup* HostInTouchGroup(engine::CCNode* parent, engine::ui::Widget* layout,
                                         int zOrder, int tag)
{
    engine::ui::TouchGroup* group = engine::ui::TouchGroup::create();
    group->addWidget(layout);
    parent->addChild(group, zOrder, tag);
    return group;
}

}  // namespace battle
