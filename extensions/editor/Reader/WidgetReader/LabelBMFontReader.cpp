/*
 * Sets a bitmap-font label's font file and text from editor options, between the base widget
 * properties and the colour properties. The font is loaded only from a local file resolved against
 * the layout file's folder.
 */
#include "extensions/editor/Reader/WidgetReader/LabelBMFontReader.h"

#include "extensions/editor/GUI/LabelBMFont.h"
#include "extensions/editor/Json/JsonDocument.h"
#include "extensions/editor/Reader/GUIReader.h"
#include "extensions/editor/Reader/OptionValues.h"

namespace engine {
namespace extension {

using namespace options;

ObjectFactory::TInfo LabelBMFontReader::Type("LabelBMFontReader",
                                             &LabelBMFontReader::createInstance);

CCObject* LabelBMFontReader::createInstance()
{
    static LabelBMFontReader* instance = nullptr;
    if (instance == nullptr) {
        instance = new LabelBMFontReader();
    }
    return instance;
}

void LabelBMFontReader::setPropsFromJsonDictionary(ui::Widget* widget, const Options& options)
{
    WidgetReader::setPropsFromJsonDictionary(widget, options);
    const std::string& folder = GUIReader::shareReader()->getFileFolder();
    auto* label = static_cast<ui::LabelBMFont*>(widget);
    const Options font(options["fileNameData"]);
    // Any other resource type leaves the font unchanged.
    if (intOf(font, "resourceType") == ui::UI_TEX_TYPE_LOCAL) {
        const std::string file = fileInFolder(folder, stringOf(font, "path"));
        // An empty resolved path skips setFntFile.
        if (!file.empty()) {
            label->setFntFile(file.c_str());
        }
    }
    std::string text;
    // The text is set only when "text" is present, so a missing key keeps the label's current
    // text.
    if (stringIf(options, "text", text)) {
        label->setText(text.c_str());
    }
    WidgetReader::setColorPropsFromJsonDictionary(widget, options);
}

}  // namespace extension
}  // namespace engine
