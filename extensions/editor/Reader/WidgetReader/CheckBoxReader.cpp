/*
 * Reads a check box's editor options onto a ui::CheckBox. The base widget properties come first.
 * Then come the five state pictures: background, selected background, cross, disabled background
 * and disabled cross. Each is loaded through loadImage with the layout file's folder, and the
 * colour properties follow. One lazily created reader object is reused for every check box.
 */
#include "extensions/editor/Reader/WidgetReader/CheckBoxReader.h"

#include "extensions/editor/GUI/CheckBox.h"
#include "extensions/editor/Json/JsonDocument.h"
#include "extensions/editor/Reader/GUIReader.h"
#include "extensions/editor/Reader/OptionValues.h"

namespace engine {
namespace extension {

using namespace options;

ObjectFactory::TInfo CheckBoxReader::Type("CheckBoxReader", &CheckBoxReader::createInstance);

CCObject* CheckBoxReader::createInstance()
{
    // Built on the first call, after which every call returns the same pointer.
    static CheckBoxReader* instance = nullptr;
    if (instance == nullptr) {
        instance = new CheckBoxReader();
    }
    return instance;
}

void CheckBoxReader::setPropsFromJsonDictionary(ui::Widget* widget, const Options& options)
{
    WidgetReader::setPropsFromJsonDictionary(widget, options);
    const std::string& folder = GUIReader::shareReader()->getFileFolder();
    // Precondition: the widget is a ui::CheckBox, since static_cast does no check.
    auto* box = static_cast<ui::CheckBox*>(widget);
    // Each lambda forwards the name and texture type it is given to the matching CheckBox loader,
    // one option key per picture.
    loadImage(options, "backGroundBoxData", folder,
              [box](const char* name, ui::TextureResType type) {
                  box->loadTextureBackGround(name, type);
              });
    loadImage(options, "backGroundBoxSelectedData", folder,
              [box](const char* name, ui::TextureResType type) {
                  box->loadTextureBackGroundSelected(name, type);
              });
    loadImage(options, "frontCrossData", folder, [box](const char* name, ui::TextureResType type) {
        box->loadTextureFrontCross(name, type);
    });
    loadImage(options, "backGroundBoxDisabledData", folder,
              [box](const char* name, ui::TextureResType type) {
                  box->loadTextureBackGroundDisabled(name, type);
              });
    loadImage(options, "frontCrossDisabledData", folder,
              [box](const char* name, ui::TextureResType type) {
                  box->loadTextureFrontCrossDisabled(name, type);
              });
    // Applied after the pictures, the same order the other readers use.
    WidgetReader::setColorPropsFromJsonDictionary(widget, options);
}

}  // namespace extension
}  // namespace engine
