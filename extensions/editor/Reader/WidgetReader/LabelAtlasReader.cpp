/*
 * Sets an atlas label's text and character map from editor options, between the base widget
 * properties and the colour properties. The map is applied only when all five required keys are
 * present and the map's resource type is local; otherwise the label keeps what it had.
 */
#include "extensions/editor/Reader/WidgetReader/LabelAtlasReader.h"

#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/Json/JsonDocument.h"
#include "extensions/editor/Reader/GUIReader.h"
#include "extensions/editor/Reader/OptionValues.h"

namespace engine {
namespace extension {

using namespace options;

ObjectFactory::TInfo LabelAtlasReader::Type("LabelAtlasReader", &LabelAtlasReader::createInstance);

CCObject* LabelAtlasReader::createInstance()
{
    static LabelAtlasReader* instance = nullptr;
    if (instance == nullptr) {
        instance = new LabelAtlasReader();
    }
    return instance;
}

void LabelAtlasReader::setPropsFromJsonDictionary(ui::Widget* widget, const Options& options)
{
    WidgetReader::setPropsFromJsonDictionary(widget, options);
    const std::string& folder = GUIReader::shareReader()->getFileFolder();
    auto* atlas = static_cast<ui::LabelAtlas*>(widget);
    // All five keys must exist, so missing just "startCharMap", for example, leaves the atlas
    // untouched.
    const bool complete = has(options, "stringValue") && has(options, "charMapFile") &&
                          has(options, "itemWidth") && has(options, "itemHeight") &&
                          has(options, "startCharMap");
    if (complete) {
        // The file path and type come from "charMapFileData". "charMapFile" is only checked for
        // presence.
        const Options map(options["charMapFileData"]);
        if (intOf(map, "resourceType") == ui::UI_TEX_TYPE_LOCAL) {
            const std::string file = fileInFolder(folder, stringOf(map, "path"));
            // An empty resolved path skips setProperty entirely.
            if (!file.empty()) {
                atlas->setProperty(stringOf(options, "stringValue"), file,
                                   intOf(options, "itemWidth"), intOf(options, "itemHeight"),
                                   stringOf(options, "startCharMap"));
            }
        }
    }
    WidgetReader::setColorPropsFromJsonDictionary(widget, options);
}

}  // namespace extension
}  // namespace engine
