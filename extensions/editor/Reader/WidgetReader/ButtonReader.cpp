/*
 * Reads a button's editor options onto a ui::Button. The common widget properties come first, then
 * nine-slice mode, the normal, pressed and disabled pictures, the cap insets and nine-slice size,
 * and the title. The colour properties come last. createInstance hands out one lazily created
 * reader that every call shares.
 */
#include "extensions/editor/Reader/WidgetReader/ButtonReader.h"

#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/Json/JsonDocument.h"
#include "extensions/editor/Reader/GUIReader.h"
#include "extensions/editor/Reader/OptionValues.h"

namespace engine {
namespace extension {

using namespace options;

// Pairs the name that readerNameForClass and readerNameForWidget produce with this reader's
// factory function.
ObjectFactory::TInfo ButtonReader::Type("ButtonReader", &ButtonReader::createInstance);

CCObject* ButtonReader::createInstance()
{
    // Created on the first call and returned unchanged afterwards, so all buttons are read by the
    // same object.
    static ButtonReader* instance = nullptr;
    if (instance == nullptr) {
        instance = new ButtonReader();
    }
    return instance;
}

void ButtonReader::setPropsFromJsonDictionary(ui::Widget* widget, const Options& options)
{
    WidgetReader::setPropsFromJsonDictionary(widget, options);
    const std::string& folder = GUIReader::shareReader()->getFileFolder();
    // Precondition: the widget is a ui::Button, since static_cast does no check.
    auto* button = static_cast<ui::Button*>(widget);
    const bool scale9 = boolOf(options, "scale9Enable");
    button->setScale9Enabled(scale9);
    loadImage(options, "normalData", folder, [button](const char* name, ui::TextureResType type) {
        button->loadTextureNormal(name, type);
    });
    loadImage(options, "pressedData", folder, [button](const char* name, ui::TextureResType type) {
        button->loadTexturePressed(name, type);
    });
    loadImage(options, "disabledData", folder, [button](const char* name, ui::TextureResType type) {
        button->loadTextureDisabled(name, type);
    });
    // Cap insets and the explicit size count only in nine-slice mode, and the size is applied only
    // when both width and height are present.
    if (scale9) {
        button->setCapInsets(CCRect(floatOf(options, "capInsetsX"), floatOf(options, "capInsetsY"),
                                    floatOf(options, "capInsetsWidth"),
                                    floatOf(options, "capInsetsHeight")));
        if (has(options, "scale9Width") && has(options, "scale9Height")) {
            button->setSize(
                CCSize(floatOf(options, "scale9Width"), floatOf(options, "scale9Height")));
        }
    }
    std::string text;
    if (stringIf(options, "text", text)) {
        button->setTitleText(text);
    }
    // Each missing channel defaults to 255, so options holding only "textColorR": 0 give the
    // colour (0, 255, 255).
    button->setTitleColor(ccc3(byteOf(options, "textColorR", 255),
                               byteOf(options, "textColorG", 255),
                               byteOf(options, "textColorB", 255)));
    if (has(options, "fontSize")) {
        // The option is read as an integer and widened to the float the setter takes.
        button->setTitleFontSize(static_cast<float>(intOf(options, "fontSize")));
    }
    if (has(options, "fontName")) {
        button->setTitleFontName(stringOf(options, "fontName").c_str());
    }
    WidgetReader::setColorPropsFromJsonDictionary(widget, options);
}

}  // namespace extension
}  // namespace engine
