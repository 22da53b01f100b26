/*
 * Loads the shared login background layout from the ui folder and puts it beneath the given root.
 * It returns the background so the caller can play its timelines, or null when it cannot be added.
 */
#include "Classes/UI/login/LoginBackground.h"

#include <string>

#include "base/Utility.h"
#include "extensions/editor/GUI/Widget.h"
#include "extensions/editor/Reader/GUIReader.h"

namespace {

const int kBackgroundZOrder = -1;

}  // namespace

engine::ui::Widget* AddLoginBackground(engine::ui::Widget* screenRoot)
{
    if (screenRoot == nullptr) {
        return nullptr;
    }
    // Layout names are kept without a folder, so the ui folder is put in front here.
    const std::string path = std::string("ui/") + kLoginBackgroundLayout;
    engine::ui::Widget* background =
        engine::extension::GUIReader::shareReader()->widgetFromJsonFile(path.c_str());
    if (background == nullptr) {
        SDK_Log("the login background %s cannot be read: none shown", path.c_str());
        return nullptr;
    }
    screenRoot->addChild(background, kBackgroundZOrder);
    return background;
}
