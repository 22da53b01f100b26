/*
 * Reads a loading bar's options after the shared widget stage: its texture, nine-slice mode and
 * insets, direction and percent, then the shared colour stage.
 */
#include "extensions/editor/Reader/WidgetReader/LoadingBarReader.h"

#include "extensions/editor/GUI/LoadingBar.h"
#include "extensions/editor/Json/JsonDocument.h"
#include "extensions/editor/Reader/GUIReader.h"
#include "extensions/editor/Reader/OptionValues.h"

namespace engine {
namespace extension {

using namespace options;

ObjectFactory::TInfo LoadingBarReader::Type("LoadingBarReader", &LoadingBarReader::createInstance);

CCObject* LoadingBarReader::createInstance()
{
    static LoadingBarReader* instance = nullptr;
    if (instance == nullptr) {
        instance = new LoadingBarReader();
    }
    return instance;
}

void LoadingBarReader::setPropsFromJsonDictionary(ui::Widget* widget, const Options& options)
{
    WidgetReader::setPropsFromJsonDictionary(widget, options);
    const std::string& folder = GUIReader::shareReader()->getFileFolder();
    auto* bar = static_cast<ui::LoadingBar*>(widget);
    // The texture goes on before scale9 is set, so setScale9Enabled acts on a bar that already has
    // its picture.
    loadImage(options, "textureData", folder,
              [bar](const char* name, ui::TextureResType type) { bar->loadTexture(name, type); });
    const bool scale9 = boolOf(options, "scale9Enable");
    bar->setScale9Enabled(scale9);
    // Only in nine-slice mode are insets applied and width and height set again after the texture.
    // Otherwise the only size call is the base stage's, made before the texture.
    if (scale9) {
        bar->setCapInsets(CCRect(floatOf(options, "capInsetsX"), floatOf(options, "capInsetsY"),
                                 floatOf(options, "capInsetsWidth"),
                                 floatOf(options, "capInsetsHeight")));
        bar->setSize(CCSize(floatOf(options, "width"), floatOf(options, "height")));
    }
    int value = 0;
    // Direction is set only when rangedOf succeeds for left through right.
    if (rangedOf(options, "direction", 0, ui::LOADING_BAR_LEFT, ui::LOADING_BAR_RIGHT, value)) {
        bar->setDirection(static_cast<ui::LoadingBarType>(value));
    }
    // Percent is always set, from intOf of the key.
    bar->setPercent(intOf(options, "percent"));
    WidgetReader::setColorPropsFromJsonDictionary(widget, options);
}

}  // namespace extension
}  // namespace engine
