/*
 * Applies a text label's editor options: touch scaling, text, font size and name, text area size,
 * and both alignments, followed by the colour properties. Unlike the other readers it never asks
 * GUIReader for the layout folder, since nothing here is loaded from a file.
 */
#include "extensions/editor/Reader/WidgetReader/LabelReader.h"

#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/Json/JsonDocument.h"
#include "extensions/editor/Reader/GUIReader.h"
#include "extensions/editor/Reader/OptionValues.h"

namespace engine {
namespace extension {

using namespace options;

ObjectFactory::TInfo LabelReader::Type("LabelReader", &LabelReader::createInstance);

CCObject* LabelReader::createInstance()
{
    static LabelReader* instance = nullptr;
    if (instance == nullptr) {
        instance = new LabelReader();
    }
    return instance;
}

void LabelReader::setPropsFromJsonDictionary(ui::Widget* widget, const Options& options)
{
    WidgetReader::setPropsFromJsonDictionary(widget, options);
    auto* label = static_cast<ui::Label*>(widget);
    label->setTouchScaleChangeEnabled(boolOf(options, "touchScaleEnable"));
    // Set unconditionally, unlike the font and area keys that follow, which apply only when
    // present.
    label->setText(stringOf(options, "text"));
    if (has(options, "fontSize")) {
        label->setFontSize(intOf(options, "fontSize"));
    }
    if (has(options, "fontName")) {
        label->setFontName(stringOf(options, "fontName"));
    }
    // The area size is applied only when both width and height are present.
    if (has(options, "areaWidth") && has(options, "areaHeight")) {
        label->setTextAreaSize(
            CCSize(floatOf(options, "areaWidth"), floatOf(options, "areaHeight")));
    }
    // Both alignment checks reuse value. rangedOf gets a default of 0 and the enum's first and
    // last members as bounds, and the alignment is set only when the key exists and rangedOf
    // returns true.
    int value = 0;
    if (has(options, "hAlignment") &&
        rangedOf(options, "hAlignment", 0, kCCTextAlignmentLeft, kCCTextAlignmentRight, value)) {
        label->setTextHorizontalAlignment(static_cast<CCTextAlignment>(value));
    }
    if (has(options, "vAlignment") &&
        rangedOf(options, "vAlignment", 0, kCCVerticalTextAlignmentTop,
                 kCCVerticalTextAlignmentBottom, value)) {
        label->setTextVerticalAlignment(static_cast<CCVerticalTextAlignment>(value));
    }
    WidgetReader::setColorPropsFromJsonDictionary(widget, options);
}

}  // namespace extension
}  // namespace engine
