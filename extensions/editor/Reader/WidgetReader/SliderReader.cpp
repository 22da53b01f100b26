/*
 * Reads a slider's options after the shared widget stage: nine-slice mode, then the bar, ball and
 * progress pictures, length and percent, then the shared colour stage. Scale9 is set before any
 * picture is loaded. The bar's length is applied only after the bar picture, since the size keeps
 * the height the slider has by then.
 */
#include "extensions/editor/Reader/WidgetReader/SliderReader.h"

#include "extensions/editor/GUI/Slider.h"
#include "extensions/editor/Json/JsonDocument.h"
#include "extensions/editor/Reader/GUIReader.h"
#include "extensions/editor/Reader/OptionValues.h"

namespace engine {
namespace extension {

using namespace options;

ObjectFactory::TInfo SliderReader::Type("SliderReader", &SliderReader::createInstance);

CCObject* SliderReader::createInstance()
{
    static SliderReader* instance = nullptr;
    if (instance == nullptr) {
        instance = new SliderReader();
    }
    return instance;
}

void SliderReader::setPropsFromJsonDictionary(ui::Widget* widget, const Options& options)
{
    WidgetReader::setPropsFromJsonDictionary(widget, options);
    const std::string& folder = GUIReader::shareReader()->getFileFolder();
    auto* slider = static_cast<ui::Slider*>(widget);
    const bool scale9 = boolOf(options, "scale9Enable");
    slider->setScale9Enabled(scale9);
    // The bar is considered only when the file names it; its picture comes from the dictionary.
    if (has(options, "barFileName")) {
        loadImage(options, "barFileNameData", folder,
                  [slider](const char* name, ui::TextureResType type) {
                      slider->loadBarTexture(name, type);
                  });
        // In nine-slice mode the width becomes length and the height stays at the current content
        // height. For example, length 300 with a content height of 20 gives a 300 by 20 size.
        if (scale9) {
            slider->setSize(CCSize(floatOf(options, "length"), slider->getContentSize().height));
        }
    }
    // The normal, pressed and disabled ball pictures load whether or not a bar was named.
    loadImage(options, "ballNormalData", folder,
              [slider](const char* name, ui::TextureResType type) {
                  slider->loadSlidBallTextureNormal(name, type);
              });
    loadImage(options, "ballPressedData", folder,
              [slider](const char* name, ui::TextureResType type) {
                  slider->loadSlidBallTexturePressed(name, type);
              });
    loadImage(options, "ballDisabledData", folder,
              [slider](const char* name, ui::TextureResType type) {
                  slider->loadSlidBallTextureDisabled(name, type);
              });
    // Percent is set before the progress picture is loaded.
    slider->setPercent(intOf(options, "percent"));
    loadImage(options, "progressBarData", folder,
              [slider](const char* name, ui::TextureResType type) {
                  slider->loadProgressBarTexture(name, type);
              });
    // Colour, anchor and flip come last, after every picture is in place.
    WidgetReader::setColorPropsFromJsonDictionary(widget, options);
}

}  // namespace extension
}  // namespace engine
