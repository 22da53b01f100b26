#include "Classes/Battle/BattleLayouts.h"

#include "extensions/editor/Action/ActionManager.h"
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

void PlayTimeline(engine::ui::Widget* root, const std::string& file, const char* name)
{
    engine::extension::ActionManager* manager =
        root != nullptr ? root->getWidgetActionManager() : nullptr;
    if (manager != nullptr) {
        const std::string key = engine::extension::ActionManager::layoutKey(file.c_str());
        manager->playActionByName(key.c_str(), name);
    }
}

}  // namespace battle
