#ifndef EXTENSIONS_EDITOR_READER_WIDGETREADER_LABELREADER_H
#define EXTENSIONS_EDITOR_READER_WIDGETREADER_LABELREADER_H

#include "extensions/editor/Reader/WidgetReader/WidgetReader.h"

namespace engine {
namespace extension {

// Applies a text label's text, font, text area and alignments.
class LabelReader : public WidgetReader {
public:
    static CCObject* createInstance();
    static ObjectFactory::TInfo Type;

    void setPropsFromJsonDictionary(ui::Widget* widget, const options::Options& options) override;

protected:
    LabelReader() = default;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_READER_WIDGETREADER_LABELREADER_H
