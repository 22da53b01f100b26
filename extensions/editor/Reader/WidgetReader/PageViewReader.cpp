/*
 * Registers a page view reader whose property pass is exactly the layout reader's; it reads no
 * page-specific keys.
 */
#include "extensions/editor/Reader/WidgetReader/PageViewReader.h"

#include "engine/CCDirector.h"
#include "extensions/editor/GUI/PageView.h"
#include "extensions/editor/Json/JsonDocument.h"
#include "extensions/editor/Reader/GUIReader.h"
#include "extensions/editor/Reader/OptionValues.h"

namespace engine {
namespace extension {

using namespace options;

ObjectFactory::TInfo PageViewReader::Type("PageViewReader", &PageViewReader::createInstance);

CCObject* PageViewReader::createInstance()
{
    static PageViewReader* instance = nullptr;
    if (instance == nullptr) {
        instance = new PageViewReader();
    }
    return instance;
}

void PageViewReader::setPropsFromJsonDictionary(ui::Widget* widget, const Options& options)
{
    // Runs the layout stage only, including its closing colour, anchor and flip pass; no other
    // keys are read for a page view.
    LayoutReader::setPropsFromJsonDictionary(widget, options);
}

}  // namespace extension
}  // namespace engine
