/*
 * Reads a scroll view's options on top of the layout stage: inner container size, direction and
 * bouncing. It then runs the colour, anchor and flip stage a second time. The list view reader
 * starts by calling this method.
 */
#include "extensions/editor/Reader/WidgetReader/ScrollViewReader.h"

#include "engine/CCDirector.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/Json/JsonDocument.h"
#include "extensions/editor/Reader/GUIReader.h"
#include "extensions/editor/Reader/OptionValues.h"

namespace engine {
namespace extension {

using namespace options;

ObjectFactory::TInfo ScrollViewReader::Type("ScrollViewReader", &ScrollViewReader::createInstance);

CCObject* ScrollViewReader::createInstance()
{
    static ScrollViewReader* instance = nullptr;
    if (instance == nullptr) {
        instance = new ScrollViewReader();
    }
    return instance;
}

void ScrollViewReader::setPropsFromJsonDictionary(ui::Widget* widget, const Options& options)
{
    LayoutReader::setPropsFromJsonDictionary(widget, options);
    auto* scrollView = static_cast<ui::ScrollView*>(widget);
    // The inner size is set after the layout's own size, which the layout stage has already
    // applied.
    scrollView->setInnerContainerSize(
        CCSize(floatOf(options, "innerWidth"), floatOf(options, "innerHeight")));
    int value = 0;
    // Direction changes only when rangedOf succeeds within none to both.
    if (rangedOf(options, "direction", 0, ui::SCROLLVIEW_DIR_NONE, ui::SCROLLVIEW_DIR_BOTH,
                 value)) {
        scrollView->setDirection(static_cast<ui::SCROLLVIEW_DIR>(value));
    }
    scrollView->setBounceEnabled(boolOf(options, "bounceEnable"));
    // The layout stage already ran this; it runs again here, after the scroll keys.
    WidgetReader::setColorPropsFromJsonDictionary(widget, options);
}

}  // namespace extension
}  // namespace engine
