/*
 * Reads a layout widget's options onto it in a fixed order. First the shared widget stage runs,
 * then size, clipping, background colours, gradient direction, picture and cap insets, and layout
 * type, and last the shared colour, anchor and flip stage. The scroll and page view readers start
 * by calling this method, so a change here reaches those widgets too. One reader instance, made on
 * first request and never freed here, serves every call.
 */
#include "extensions/editor/Reader/WidgetReader/LayoutReader.h"

#include "engine/CCDirector.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/Json/JsonDocument.h"
#include "extensions/editor/Reader/GUIReader.h"
#include "extensions/editor/Reader/OptionValues.h"

namespace engine {
namespace extension {

using namespace options;

ObjectFactory::TInfo LayoutReader::Type("LayoutReader", &LayoutReader::createInstance);

// Returns the same heap instance on every call; the registration above names this function as the
// creator.
CCObject* LayoutReader::createInstance()
{
    static LayoutReader* instance = nullptr;
    if (instance == nullptr) {
        instance = new LayoutReader();
    }
    return instance;
}

void LayoutReader::setPropsFromJsonDictionary(ui::Widget* widget, const Options& options)
{
    WidgetReader::setPropsFromJsonDictionary(widget, options);
    const std::string& folder = GUIReader::shareReader()->getFileFolder();
    // The cast assumes the caller passes a ui::Layout or a type derived from it; nothing is
    // checked.
    auto* layout = static_cast<ui::Layout*>(widget);
    // The base stage has already applied width and height; this sets the size again, to the
    // window's size when adaptScreen is set.
    if (boolOf(options, "adaptScreen")) {
        layout->setSize(CCDirector::sharedDirector()->getWinSize());
    } else {
        layout->setSize(CCSize(floatOf(options, "width"), floatOf(options, "height")));
    }
    layout->setClippingEnabled(boolOf(options, "clipAble"));
    const bool scale9 = boolOf(options, "backGroundScale9Enable");
    layout->setBackGroundImageScale9Enabled(scale9);
    const ccColor3B solid = ccc3(byteOf(options, "bgColorR", 0), byteOf(options, "bgColorG", 0),
                                 byteOf(options, "bgColorB", 0));
    const ccColor3B start =
        ccc3(byteOf(options, "bgStartColorR", 0), byteOf(options, "bgStartColorG", 0),
             byteOf(options, "bgStartColorB", 0));
    const ccColor3B end = ccc3(byteOf(options, "bgEndColorR", 0), byteOf(options, "bgEndColorG", 0),
                               byteOf(options, "bgEndColorB", 0));
    layout->setBackGroundColorVector(
        CCPoint(floatOf(options, "vectorX"), floatOf(options, "vectorY")));
    int value = 0;
    // The colour type changes only when rangedOf succeeds for the bounds none to gradient;
    // otherwise the layout keeps its current type.
    if (rangedOf(options, "colorType", 0, ui::BG_COLOR_NONE, ui::BG_COLOR_GRADIENT, value)) {
        layout->setBackGroundColorType(static_cast<ui::LayoutBackGroundColorType>(value));
    }
    // Both the gradient pair and the solid colour are set, whichever colour type was read above.
    layout->setBackGroundColor(start, end);
    layout->setBackGroundColor(solid);
    layout->setBackGroundColorOpacity(byteOf(options, "bgColorOpacity", 0));
    loadImage(options, "backGroundImageData", folder,
              [layout](const char* name, ui::TextureResType type) {
                  layout->setBackGroundImage(name, type);
              });
    // Cap insets are applied only in nine-slice mode, and only after the picture is loaded.
    if (scale9) {
        layout->setBackGroundImageCapInsets(
            CCRect(floatOf(options, "capInsetsX"), floatOf(options, "capInsetsY"),
                   floatOf(options, "capInsetsWidth"), floatOf(options, "capInsetsHeight")));
    }
    if (rangedOf(options, "layoutType", 0, ui::LAYOUT_ABSOLUTE, ui::LAYOUT_RELATIVE, value)) {
        layout->setLayoutType(static_cast<ui::LayoutType>(value));
    }
    // Colour, anchor and flip run last, after the picture and layout type.
    WidgetReader::setColorPropsFromJsonDictionary(widget, options);
}

}  // namespace extension
}  // namespace engine
