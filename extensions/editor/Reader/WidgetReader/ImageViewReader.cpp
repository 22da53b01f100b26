/*
 * Reads an image view's editor options: base widget properties, the picture from "fileNameData",
 * and nine-slice mode. In nine-slice mode only, it then sets the size and cap insets, and the
 * colour properties come last. One reader object is created on first use and shared.
 */
#include "extensions/editor/Reader/WidgetReader/ImageViewReader.h"

#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/Json/JsonDocument.h"
#include "extensions/editor/Reader/GUIReader.h"
#include "extensions/editor/Reader/OptionValues.h"

namespace engine {
namespace extension {

using namespace options;

ObjectFactory::TInfo ImageViewReader::Type("ImageViewReader", &ImageViewReader::createInstance);

CCObject* ImageViewReader::createInstance()
{
    static ImageViewReader* instance = nullptr;
    if (instance == nullptr) {
        instance = new ImageViewReader();
    }
    return instance;
}

void ImageViewReader::setPropsFromJsonDictionary(ui::Widget* widget, const Options& options)
{
    WidgetReader::setPropsFromJsonDictionary(widget, options);
    const std::string& folder = GUIReader::shareReader()->getFileFolder();
    // Precondition: the widget is a ui::ImageView, since static_cast does no check.
    auto* image = static_cast<ui::ImageView*>(widget);
    loadImage(options, "fileNameData", folder, [image](const char* name, ui::TextureResType type) {
        image->loadTexture(name, type);
    });
    const bool scale9 = boolOf(options, "scale9Enable");
    image->setScale9Enabled(scale9);
    if (scale9) {
        // Unlike ButtonReader, this reader sets the size before the cap insets. The size still
        // needs both width and height present.
        if (has(options, "scale9Width") && has(options, "scale9Height")) {
            image->setSize(
                CCSize(floatOf(options, "scale9Width"), floatOf(options, "scale9Height")));
        }
        image->setCapInsets(CCRect(floatOf(options, "capInsetsX"), floatOf(options, "capInsetsY"),
                                   floatOf(options, "capInsetsWidth"),
                                   floatOf(options, "capInsetsHeight")));
    }
    WidgetReader::setColorPropsFromJsonDictionary(widget, options);
}

}  // namespace extension
}  // namespace engine
