#ifndef EXTENSIONS_EDITOR_READER_WIDGETREADER_TEXTFIELDREADER_H
#define EXTENSIONS_EDITOR_READER_WIDGETREADER_TEXTFIELDREADER_H

#include "extensions/editor/Reader/WidgetReader/WidgetReader.h"

namespace engine {
namespace extension {

// Applies a text field's placeholder, text, font, touch size, length limit, password mode, text
// area and alignments.
class TextFieldReader : public WidgetReader {
public:
    static CCObject* createInstance();
    static ObjectFactory::TInfo Type;

    void setPropsFromJsonDictionary(ui::Widget* widget, const options::Options& options) override;

protected:
    TextFieldReader() = default;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_READER_WIDGETREADER_TEXTFIELDREADER_H
