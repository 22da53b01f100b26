// Feeds arbitrary text to the layout loader as a layout file, then walks the tree it built the
// way a screen would: every widget by name, its size, its children, and the file's timelines.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/platform/CCFileUtils.h"
#include "extensions/editor/Action/ActionManager.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "extensions/editor/GUI/Widget.h"
#include "extensions/editor/Reader/GUIReader.h"
#include "tests/fuzz/FuzzFolder.h"
#include "tests/support/OffscreenGL.h"

using namespace engine;

namespace {

float walk(ui::Widget* widget)
{
    float sum = widget->getSize().width + widget->getSize().height + widget->getTag();
    sum += ui::UIHelper::seekWidgetByName(widget, widget->getName()) == widget ? 1 : 0;
    CCArray* children = widget->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
        if (auto* child = dynamic_cast<ui::Widget*>(children->objectAtIndex(i))) {
            sum += walk(child);
        }
    }
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20) {
        return 0;
    }
    // Widgets make shaders and textures as they are built.
    if (testing_support::OffscreenGL::shared() == nullptr) {
        return 0;
    }
    fuzzing::clearFolder();
    fuzzing::writeFile("ui/fuzz.ExportJson", data, size);
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    files->purgeCachedEntries();
    files->setSearchPaths({fuzzing::folder()});
    CCPoolManager::sharedPoolManager()->push();
    ui::Widget* root =
        extension::GUIReader::shareReader()->widgetFromJsonFile("ui/fuzz.ExportJson");
    if (root != nullptr) {
        volatile float sum = walk(root);
        (void)sum;
        root->getWidgetActionManager()->getActionByName("fuzz.ExportJson", "enter");
    }
    extension::ActionManager::shareManager()->releaseActions();
    CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
