/*
 * Builds widgets from node trees of the older layout format. widgetFromJsonDictionary picks a
 * widget class from "classname", makes the widget and passes it, with one Options index over the
 * node's "options", to that class's setter. Every setter applies the common widget properties
 * first, then its own, and the colour, anchor and flip properties last. Children come from
 * childFromJsonDictionary and are added in file order. Image names go through imageName, which
 * resolves them inside the folder in m_strFilePath unless the node uses a merged texture. An empty
 * result reaches the widget as null, so it keeps its current image.
 */
#include <string>

#include "engine/CCDirector.h"
#include "engine/platform/CCCommon.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/CheckBox.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/LabelBMFont.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ListView.h"
#include "extensions/editor/GUI/LoadingBar.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/GUI/Slider.h"
#include "extensions/editor/GUI/TextField.h"
#include "extensions/editor/GUI/Widget.h"
#include "extensions/editor/Json/DictionaryHelper.h"
#include "extensions/editor/Json/JsonDocument.h"
#include "extensions/editor/Reader/GUIReader.h"
#include "extensions/editor/Reader/OptionValues.h"

namespace engine {
namespace extension {

using namespace options;

namespace {

DictionaryHelper* typed()
{
    return DictionaryHelper::shareHelper();
}

// The loader's argument for a name: null for none, so that the widget keeps what it has.
const char* nameOrNone(const std::string& name)
{
    return name.empty() ? nullptr : name.c_str();
}

// With "useMergedTexture" true, every image name of the node is taken as a sprite-frame name;
// otherwise it is a file.
ui::TextureResType textureType(const Options& options)
{
    return boolOf(options, "useMergedTexture") ? ui::UI_TEX_TYPE_PLIST : ui::UI_TEX_TYPE_LOCAL;
}

}  // namespace

ui::Widget* WidgetPropertiesReader0250::createWidget(const rapidjson::Value& data,
                                                     const char* fullPath, const char* fileName)
{
    return createWidgetFromFile(data, fullPath, fileName);
}

ui::Widget* WidgetPropertiesReader0250::widgetFromJsonDictionary(const rapidjson::Value& data)
{
    // A missing classname reads as the empty string and falls to the unknown-class branch below.
    const char* classNameText = typed()->getStringValue_json(data, "classname");
    const std::string className = classNameText != nullptr ? classNameText : "";
    // A node without an "options" object gets an Options with no members, so every property reads
    // as its default.
    const Options options(typed()->getSubDictionary_json(data, "options"));

    ui::Widget* widget = nullptr;
    // Older class names map to current widgets: "TextButton" to Button, "TextArea" to Label,
    // "DragPanel" to ScrollView, and "Panel" to Layout.
    if (className == "Button" || className == "TextButton") {
        widget = ui::Button::create();
        setPropsForButtonFromJsonDictionary(widget, options);
    } else if (className == "CheckBox") {
        widget = ui::CheckBox::create();
        setPropsForCheckBoxFromJsonDictionary(widget, options);
    } else if (className == "Label" || className == "TextArea") {
        widget = ui::Label::create();
        setPropsForLabelFromJsonDictionary(widget, options);
    } else if (className == "LabelAtlas") {
        widget = ui::LabelAtlas::create();
        setPropsForLabelAtlasFromJsonDictionary(widget, options);
    } else if (className == "ScrollView" || className == "DragPanel") {
        widget = ui::ScrollView::create();
        setPropsForScrollViewFromJsonDictionary(widget, options);
    } else if (className == "LoadingBar") {
        widget = ui::LoadingBar::create();
        setPropsForLoadingBarFromJsonDictionary(widget, options);
    } else if (className == "TextField") {
        widget = ui::TextField::create();
        setPropsForTextFieldFromJsonDictionary(widget, options);
    } else if (className == "ImageView") {
        widget = ui::ImageView::create();
        setPropsForImageViewFromJsonDictionary(widget, options);
    } else if (className == "Panel") {
        widget = ui::Layout::create();
        setPropsForLayoutFromJsonDictionary(widget, options);
    } else if (className == "Slider") {
        widget = ui::Slider::create();
        setPropsForSliderFromJsonDictionary(widget, options);
    } else if (className == "LabelBMFont") {
        widget = ui::LabelBMFont::create();
        setPropsForLabelBMFontFromJsonDictionary(widget, options);
    }
    // Returning here drops the whole subtree, because the children are read only below.
    if (widget == nullptr) {
        CCLog("legacy layout node of unknown class \"%s\" skipped with its children",
              className.c_str());
        return nullptr;
    }

    // A child that builds nothing is skipped, and the children after it are still read.
    const int count = typed()->getArrayCount_json(data, "children", 0);
    for (int i = 0; i < count; ++i) {
        ui::Widget* child =
            childFromJsonDictionary(typed()->getSubDictionary_json(data, "children", i));
        if (child != nullptr) {
            widget->addChild(child);
        }
    }
    return widget;
}

// Does nothing in this format. Every property is applied by the class setters that
// widgetFromJsonDictionary calls.
void WidgetPropertiesReader0250::setPropsForAllWidgetFromJsonDictionary(WidgetReaderProtocol*,
                                                                        ui::Widget*,
                                                                        const rapidjson::Value&)
{
}

void WidgetPropertiesReader0250::setPropsForAllCustomWidgetFromJsonDictionary(
    const std::string&, ui::Widget*, const rapidjson::Value&)
{
}

// With a merged texture the name is a sprite-frame name and is kept as written. Otherwise it is
// resolved in the layout folder, and an empty name or one refused by fileInFolder gives the empty
// string.
std::string WidgetPropertiesReader0250::imageName(const Options& options, const Key& key)
{
    const std::string name = stringOf(options, key);
    if (boolOf(options, "useMergedTexture")) {
        return name;
    }
    return fileInFolder(m_strFilePath, name);
}

void WidgetPropertiesReader0250::setPropsForWidgetFromJsonDictionary(ui::Widget* widget,
                                                                     const Options& options)
{
    // Applied only when present, so a missing setting keeps the widget's own default instead of
    // the reader's false.
    if (has(options, "ignoreSize")) {
        widget->ignoreContentAdaptWithSize(boolOf(options, "ignoreSize"));
    }
    // Size, tag, action tag, touch, position and z order are always set, to 0 or false when
    // missing.
    widget->setSize(CCSize(floatOf(options, "width"), floatOf(options, "height")));
    widget->setTag(intOf(options, "tag"));
    widget->setActionTag(intOf(options, "actiontag"));
    widget->setTouchEnabled(boolOf(options, "touchAble"));
    // Uses stringOr directly so that a missing name becomes "default", where stringOf would give
    // the empty string.
    widget->setName(DictionaryHelper::stringOr(options["name"], "default"));
    widget->setPosition(CCPoint(floatOf(options, "x"), floatOf(options, "y")));
    if (has(options, "scaleX")) {
        widget->setScaleX(floatOf(options, "scaleX"));
    }
    if (has(options, "scaleY")) {
        widget->setScaleY(floatOf(options, "scaleY"));
    }
    if (has(options, "rotation")) {
        widget->setRotation(floatOf(options, "rotation"));
    }
    if (has(options, "visible")) {
        widget->setVisible(boolOf(options, "visible"));
    }
    widget->setZOrder(intOf(options, "ZOrder"));
}

void WidgetPropertiesReader0250::setColorPropsForWidgetFromJsonDictionary(ui::Widget* widget,
                                                                          const Options& options)
{
    // Opacity is set only when the file writes it.
    if (has(options, "opacity")) {
        widget->setOpacity(byteOf(options, "opacity", 0));
    }
    // A missing channel is 255, but a channel present with null or a non-number reads as byteOf's
    // default of 0. For example, {"colorR": null} gives red 0.
    const unsigned char r = has(options, "colorR") ? byteOf(options, "colorR", 0) : 255;
    const unsigned char g = has(options, "colorG") ? byteOf(options, "colorG", 0) : 255;
    const unsigned char b = has(options, "colorB") ? byteOf(options, "colorB", 0) : 255;
    widget->setColor(ccc3(r, g, b));
    // A container's missing anchor coordinate is 0, its lower left corner; any other widget's is
    // 0.5, its centre.
    const float defaultAnchor = widget->getWidgetType() == ui::WIDGET_TYPE_CONTAINER ? 0.0f : 0.5f;
    const float ax =
        has(options, "anchorPointX") ? floatOf(options, "anchorPointX") : defaultAnchor;
    const float ay =
        has(options, "anchorPointY") ? floatOf(options, "anchorPointY") : defaultAnchor;
    widget->setAnchorPoint(CCPoint(ax, ay));
    widget->setFlipX(boolOf(options, "flipX"));
    widget->setFlipY(boolOf(options, "flipY"));
}

void WidgetPropertiesReader0250::setPropsForButtonFromJsonDictionary(ui::Widget* widget,
                                                                     const Options& options)
{
    setPropsForWidgetFromJsonDictionary(widget, options);
    // The static cast relies on widgetFromJsonDictionary having made a Button before calling this
    // setter; the other setters rely on the same pairing.
    auto* button = static_cast<ui::Button*>(widget);
    const bool scale9 = boolOf(options, "scale9Enable");
    button->setScale9Enabled(scale9);
    const std::string normal = imageName(options, "normal");
    const std::string pressed = imageName(options, "pressed");
    const std::string disabled = imageName(options, "disabled");
    button->loadTextures(nameOrNone(normal), nameOrNone(pressed), nameOrNone(disabled),
                         textureType(options));
    // Cap insets, 0 when missing, are set only for a scale-9 button. The explicit size also needs
    // both scale9Width and scale9Height.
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
    // Any string, the empty one included, replaces the title; a missing, null or non-string "text"
    // leaves it unchanged.
    if (stringIf(options, "text", text)) {
        button->setTitleText(text);
    }
    // A missing channel is 255, so a file without title colours gives a white title.
    button->setTitleColor(ccc3(byteOf(options, "textColorR", 255),
                               byteOf(options, "textColorG", 255),
                               byteOf(options, "textColorB", 255)));
    if (has(options, "fontSize")) {
        button->setTitleFontSize(static_cast<float>(intOf(options, "fontSize")));
    }
    if (has(options, "fontName")) {
        button->setTitleFontName(stringOf(options, "fontName").c_str());
    }
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0250::setPropsForCheckBoxFromJsonDictionary(ui::Widget* widget,
                                                                       const Options& options)
{
    setPropsForWidgetFromJsonDictionary(widget, options);
    auto* box = static_cast<ui::CheckBox*>(widget);
    const std::string back = imageName(options, "backGroundBox");
    const std::string backSelected = imageName(options, "backGroundBoxSelected");
    const std::string cross = imageName(options, "frontCross");
    const std::string backDisabled = imageName(options, "backGroundBoxDisabled");
    const std::string crossDisabled = imageName(options, "frontCrossDisabled");
    // A missing image name reaches loadTextures as null, and the box keeps that image.
    box->loadTextures(nameOrNone(back), nameOrNone(backSelected), nameOrNone(cross),
                      nameOrNone(backDisabled), nameOrNone(crossDisabled), textureType(options));
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0250::setPropsForImageViewFromJsonDictionary(ui::Widget* widget,
                                                                        const Options& options)
{
    setPropsForWidgetFromJsonDictionary(widget, options);
    auto* image = static_cast<ui::ImageView*>(widget);
    const bool scale9 = boolOf(options, "scale9Enable");
    image->setScale9Enabled(scale9);
    const std::string file = imageName(options, "fileName");
    image->loadTexture(nameOrNone(file), textureType(options));
    // Here the explicit size is set before the cap insets, the reverse of the button setter's
    // order.
    if (scale9) {
        if (has(options, "scale9Width") && has(options, "scale9Height")) {
            image->setSize(
                CCSize(floatOf(options, "scale9Width"), floatOf(options, "scale9Height")));
        }
        image->setCapInsets(CCRect(floatOf(options, "capInsetsX"), floatOf(options, "capInsetsY"),
                                   floatOf(options, "capInsetsWidth"),
                                   floatOf(options, "capInsetsHeight")));
    }
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0250::setPropsForLabelFromJsonDictionary(ui::Widget* widget,
                                                                    const Options& options)
{
    setPropsForWidgetFromJsonDictionary(widget, options);
    auto* label = static_cast<ui::Label*>(widget);
    label->setTouchScaleChangeEnabled(boolOf(options, "touchScaleEnable"));
    label->setText(stringOf(options, "text"));
    if (has(options, "fontSize")) {
        label->setFontSize(intOf(options, "fontSize"));
    }
    if (has(options, "fontName")) {
        label->setFontName(stringOf(options, "fontName"));
    }
    if (has(options, "areaWidth") && has(options, "areaHeight")) {
        label->setTextAreaSize(
            CCSize(floatOf(options, "areaWidth"), floatOf(options, "areaHeight")));
    }
    int value = 0;
    // The presence check keeps a missing alignment from being read as the default 0 and then
    // logged or applied. value is shared by both checks but read only after a successful rangedOf,
    // which has just written it.
    if (has(options, "hAlignment") &&
        rangedOf(options, "hAlignment", 0, kCCTextAlignmentLeft, kCCTextAlignmentRight, value)) {
        label->setTextHorizontalAlignment(static_cast<CCTextAlignment>(value));
    }
    if (has(options, "vAlignment") &&
        rangedOf(options, "vAlignment", 0, kCCVerticalTextAlignmentTop,
                 kCCVerticalTextAlignmentBottom, value)) {
        label->setTextVerticalAlignment(static_cast<CCVerticalTextAlignment>(value));
    }
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0250::setPropsForLabelAtlasFromJsonDictionary(ui::Widget* widget,
                                                                         const Options& options)
{
    setPropsForWidgetFromJsonDictionary(widget, options);
    auto* atlas = static_cast<ui::LabelAtlas*>(widget);
    // The atlas is set up only when all five keys are present and the character map names a file.
    // Otherwise it keeps its own settings, and the common and colour properties still apply.
    const bool complete = has(options, "stringValue") && has(options, "charMapFile") &&
                          has(options, "itemWidth") && has(options, "itemHeight") &&
                          has(options, "startCharMap");
    const std::string charMap = stringOf(options, "charMapFile");
    if (complete && !charMap.empty()) {
        const std::string file = fileInFolder(m_strFilePath, charMap);
        float scale = CCDirector::sharedDirector()->getContentScaleFactor();
        // Written as a negation so that a zero, negative or NaN factor falls back to 1 and the
        // divisions below never divide by zero.
        if (!(scale > 0)) {
            scale = 1.0f;
        }
        if (!file.empty()) {
            // Item sizes are divided by the content scale and truncated: itemWidth 48 at factor 2
            // gives 24, and 25 gives 12. A refused map file leaves the atlas unset.
            atlas->setProperty(stringOf(options, "stringValue"), file,
                               static_cast<int>(intOf(options, "itemWidth") / scale),
                               static_cast<int>(intOf(options, "itemHeight") / scale),
                               stringOf(options, "startCharMap"));
        }
    }
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0250::setPropsForLabelBMFontFromJsonDictionary(ui::Widget* widget,
                                                                          const Options& options)
{
    setPropsForWidgetFromJsonDictionary(widget, options);
    auto* label = static_cast<ui::LabelBMFont*>(widget);
    // The font file is always looked up in the layout folder, whatever "useMergedTexture" says. An
    // empty or refused name leaves the widget's font.
    const std::string file = fileInFolder(m_strFilePath, stringOf(options, "fileName"));
    if (!file.empty()) {
        label->setFntFile(file.c_str());
    }
    // Set on every call, to the empty string when "text" is missing.
    label->setText(stringOf(options, "text").c_str());
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0250::setPropsForLoadingBarFromJsonDictionary(ui::Widget* widget,
                                                                         const Options& options)
{
    setPropsForWidgetFromJsonDictionary(widget, options);
    auto* bar = static_cast<ui::LoadingBar*>(widget);
    const std::string texture = imageName(options, "texture");
    bar->loadTexture(nameOrNone(texture), textureType(options));
    int value = 0;
    // No presence check here, so a missing direction reads as 0 and must pass the range like a
    // written value. An out-of-range value is logged and the bar keeps its direction.
    if (rangedOf(options, "direction", 0, ui::LOADING_BAR_LEFT, ui::LOADING_BAR_RIGHT, value)) {
        bar->setDirection(static_cast<ui::LoadingBarType>(value));
    }
    bar->setPercent(intOf(options, "percent"));
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0250::setPropsForSliderFromJsonDictionary(ui::Widget* widget,
                                                                     const Options& options)
{
    setPropsForWidgetFromJsonDictionary(widget, options);
    auto* slider = static_cast<ui::Slider*>(widget);
    const bool scale9 = boolOf(options, "barTextureScale9Enable");
    slider->setScale9Enabled(scale9);
    // Without "barFileName" neither the bar texture nor the scale-9 length is applied.
    if (has(options, "barFileName")) {
        const std::string bar = imageName(options, "barFileName");
        slider->loadBarTexture(nameOrNone(bar), textureType(options));
        if (scale9) {
            // The width comes from "length"; the height is the slider's content height as it
            // stands after the bar texture has loaded.
            slider->setSize(CCSize(floatOf(options, "length"), slider->getContentSize().height));
        }
    }
    const std::string normal = imageName(options, "ballNormal");
    const std::string pressed = imageName(options, "ballPressed");
    const std::string disabled = imageName(options, "ballDisabled");
    slider->loadSlidBallTextures(nameOrNone(normal), nameOrNone(pressed), nameOrNone(disabled),
                                 textureType(options));
    slider->setPercent(intOf(options, "percent"));
    const std::string progress = imageName(options, "progressBarFileName");
    slider->loadProgressBarTexture(nameOrNone(progress), textureType(options));
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0250::setPropsForTextFieldFromJsonDictionary(ui::Widget* widget,
                                                                        const Options& options)
{
    setPropsForWidgetFromJsonDictionary(widget, options);
    auto* field = static_cast<ui::TextField*>(widget);
    if (has(options, "placeHolder")) {
        field->setPlaceHolder(stringOf(options, "placeHolder"));
    }
    // The text is always set, to the empty string when missing, while a missing placeholder leaves
    // the field's own.
    field->setText(stringOf(options, "text"));
    if (has(options, "fontSize")) {
        field->setFontSize(intOf(options, "fontSize"));
    }
    if (has(options, "fontName")) {
        field->setFontName(stringOf(options, "fontName"));
    }
    if (has(options, "touchSizeWidth") && has(options, "touchSizeHeight")) {
        field->setTouchSize(
            CCSize(floatOf(options, "touchSizeWidth"), floatOf(options, "touchSizeHeight")));
    }
    const bool maxLengthEnabled = boolOf(options, "maxLengthEnable");
    field->setMaxLengthEnabled(maxLengthEnabled);
    // The limit is written only when the feature is on, so a maxLength without maxLengthEnable is
    // ignored; the password style text works the same way.
    if (maxLengthEnabled) {
        field->setMaxLength(intOf(options, "maxLength"));
    }
    const bool passwordEnabled = boolOf(options, "passwordEnable");
    field->setPasswordEnabled(passwordEnabled);
    if (passwordEnabled) {
        field->setPasswordStyleText(stringOf(options, "passwordStyleText").c_str());
    }
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0250::setPropsForLayoutFromJsonDictionary(ui::Widget* widget,
                                                                     const Options& options)
{
    setPropsForWidgetFromJsonDictionary(widget, options);
    auto* layout = static_cast<ui::Layout*>(widget);
    // A scroll or list view keeps the clipping it sets up itself.
    if (dynamic_cast<ui::ScrollView*>(widget) == nullptr &&
        dynamic_cast<ui::ListView*>(widget) == nullptr) {
        layout->setClippingEnabled(boolOf(options, "clipAble"));
    }
    const bool scale9 = boolOf(options, "backGroundScale9Enable");
    layout->setBackGroundImageScale9Enabled(scale9);
    // All three colour sets read missing channels as 0, so a file without them gives black.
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
    // An out-of-range colorType is logged, and the layout's colour type stays as it was.
    if (rangedOf(options, "colorType", 0, ui::BG_COLOR_NONE, ui::BG_COLOR_GRADIENT, value)) {
        layout->setBackGroundColorType(static_cast<ui::LayoutBackGroundColorType>(value));
    }
    // Both the gradient colours and the solid colour are stored, whatever colorType is.
    layout->setBackGroundColor(start, end);
    layout->setBackGroundColor(solid);
    // A missing opacity reads as 0.
    layout->setBackGroundColorOpacity(byteOf(options, "bgColorOpacity", 0));
    const std::string image = imageName(options, "backGroundImage");
    layout->setBackGroundImage(nameOrNone(image), textureType(options));
    // Cap insets apply only with a scale-9 background image.
    if (scale9) {
        layout->setBackGroundImageCapInsets(
            CCRect(floatOf(options, "capInsetsX"), floatOf(options, "capInsetsY"),
                   floatOf(options, "capInsetsWidth"), floatOf(options, "capInsetsHeight")));
    }
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0250::setPropsForScrollViewFromJsonDictionary(ui::Widget* widget,
                                                                         const Options& options)
{
    // The layout setter already applies the common, layout and colour properties. The colour
    // properties are applied again at the end of this setter, after the scroll settings.
    setPropsForLayoutFromJsonDictionary(widget, options);
    auto* scrollView = static_cast<ui::ScrollView*>(widget);
    // A missing inner width or height reads as 0.
    scrollView->setInnerContainerSize(
        CCSize(floatOf(options, "innerWidth"), floatOf(options, "innerHeight")));
    int value = 0;
    // An out-of-range direction is logged, and the view keeps its own direction.
    if (rangedOf(options, "direction", 0, ui::SCROLLVIEW_DIR_NONE, ui::SCROLLVIEW_DIR_BOTH,
                 value)) {
        scrollView->setDirection(static_cast<ui::SCROLLVIEW_DIR>(value));
    }
    scrollView->setBounceEnabled(boolOf(options, "bounceEnable"));
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

}  // namespace extension
}  // namespace engine
