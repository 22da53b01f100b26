/*
 * Reads a list view's options: the whole scroll view stage first, then direction, gravity and item
 * margin.
 */
#include "extensions/editor/Reader/WidgetReader/ListViewReader.h"

#include "engine/CCDirector.h"
#include "extensions/editor/GUI/ListView.h"
#include "extensions/editor/Json/JsonDocument.h"
#include "extensions/editor/Reader/GUIReader.h"
#include "extensions/editor/Reader/OptionValues.h"

namespace engine {
namespace extension {

using namespace options;

ObjectFactory::TInfo ListViewReader::Type("ListViewReader", &ListViewReader::createInstance);

CCObject* ListViewReader::createInstance()
{
    static ListViewReader* instance = nullptr;
    if (instance == nullptr) {
        instance = new ListViewReader();
    }
    return instance;
}

void ListViewReader::setPropsFromJsonDictionary(ui::Widget* widget, const Options& options)
{
    // This runs the layout stage, the scroll keys and the colour stage, so the list keys below are
    // applied after colour, anchor and flip.
    ScrollViewReader::setPropsFromJsonDictionary(widget, options);
    auto* listView = static_cast<ui::ListView*>(widget);
    int value = 0;
    // This is the same key and the same bounds as the scroll stage, so the direction is set a
    // second time from the same option.
    if (rangedOf(options, "direction", 0, ui::SCROLLVIEW_DIR_NONE, ui::SCROLLVIEW_DIR_BOTH,
                 value)) {
        listView->setDirection(static_cast<ui::SCROLLVIEW_DIR>(value));
    }
    // Gravity is set only when rangedOf succeeds for left through center-vertical; otherwise the
    // list keeps its gravity.
    if (rangedOf(options, "gravity", 0, ui::LISTVIEW_GRAVITY_LEFT,
                 ui::LISTVIEW_GRAVITY_CENTER_VERTICAL, value)) {
        listView->setGravity(static_cast<ui::ListViewGravity>(value));
    }
    // The item margin is always set, from whatever floatOf gives for the key.
    listView->setItemsMargin(floatOf(options, "itemMargin"));
}

}  // namespace extension
}  // namespace engine
