/*
 * Reads a text field's options after the shared widget stage. Most keys change the field only when
 * present, so absent ones leave its current placeholder, font, touch size, text area and
 * alignments. The text, the length limit switch and the password switch are set on every call. The
 * length and the password style are read only when their switch is on. The shared colour stage
 * closes the pass.
 */
#include "extensions/editor/Reader/WidgetReader/TextFieldReader.h"

#include "extensions/editor/GUI/TextField.h"
#include "extensions/editor/Json/JsonDocument.h"
#include "extensions/editor/Reader/GUIReader.h"
#include "extensions/editor/Reader/OptionValues.h"

namespace engine {
namespace extension {

using namespace options;

ObjectFactory::TInfo TextFieldReader::Type("TextFieldReader", &TextFieldReader::createInstance);

CCObject* TextFieldReader::createInstance()
{
    static TextFieldReader* instance = nullptr;
    if (instance == nullptr) {
        instance = new TextFieldReader();
    }
    return instance;
}

void TextFieldReader::setPropsFromJsonDictionary(ui::Widget* widget, const Options& options)
{
    WidgetReader::setPropsFromJsonDictionary(widget, options);
    auto* field = static_cast<ui::TextField*>(widget);
    if (has(options, "placeHolder")) {
        field->setPlaceHolder(stringOf(options, "placeHolder"));
    }
    // The text is set unconditionally, using whatever stringOf gives when the key is absent.
    field->setText(stringOf(options, "text"));
    if (has(options, "fontSize")) {
        field->setFontSize(intOf(options, "fontSize"));
    }
    if (has(options, "fontName")) {
        field->setFontName(stringOf(options, "fontName"));
    }
    // Touch size needs both keys; one alone leaves it unchanged.
    if (has(options, "touchSizeWidth") && has(options, "touchSizeHeight")) {
        field->setTouchSize(
            CCSize(floatOf(options, "touchSizeWidth"), floatOf(options, "touchSizeHeight")));
    }
    const bool maxLengthEnabled = boolOf(options, "maxLengthEnable");
    // The switch is always written, so a missing key follows boolOf's result; the limit itself is
    // read only when the switch is on.
    field->setMaxLengthEnabled(maxLengthEnabled);
    if (maxLengthEnabled) {
        field->setMaxLength(intOf(options, "maxLength"));
    }
    const bool passwordEnabled = boolOf(options, "passwordEnable");
    field->setPasswordEnabled(passwordEnabled);
    if (passwordEnabled) {
        // The c_str pointer comes from a temporary string that lives only until the end of this
        // statement.
        field->setPasswordStyleText(stringOf(options, "passwordStyleText").c_str());
    }
    // As with touch size, both keys are needed before the text area changes.
    if (has(options, "areaWidth") && has(options, "areaHeight")) {
        field->setTextAreaSize(
            CCSize(floatOf(options, "areaWidth"), floatOf(options, "areaHeight")));
    }
    int value = 0;
    // The has test comes first, so rangedOf is never asked about a missing key; the alignment
    // changes only when both succeed.
    if (has(options, "hAlignment") &&
        rangedOf(options, "hAlignment", 0, kCCTextAlignmentLeft, kCCTextAlignmentRight, value)) {
        field->setTextHorizontalAlignment(static_cast<CCTextAlignment>(value));
    }
    if (has(options, "vAlignment") &&
        rangedOf(options, "vAlignment", 0, kCCVerticalTextAlignmentTop,
                 kCCVerticalTextAlignmentBottom, value)) {
        field->setTextVerticalAlignment(static_cast<CCVerticalTextAlignment>(value));
    }
    WidgetReader::setColorPropsFromJsonDictionary(widget, options);
}

}  // namespace extension
}  // namespace engine
