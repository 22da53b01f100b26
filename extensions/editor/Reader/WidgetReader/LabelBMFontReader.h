#ifndef EXTENSIONS_EDITOR_READER_WIDGETREADER_LABELBMFONTREADER_H
#define EXTENSIONS_EDITOR_READER_WIDGETREADER_LABELBMFONTREADER_H

#include "extensions/editor/Reader/WidgetReader/WidgetReader.h"

namespace engine {
namespace extension {

// Applies a bitmap-font label's font file and text.
class LabelBMFontReader : public WidgetReader {
public:
    static CCObject* createInstance();
    static ObjectFactory::TInfo Type;

    void setPropsFromJsonDictionary(ui::Widget* widget, const options::Options& options) override;

protected:
    LabelBMFontReader() = default;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_READER_WIDGETREADER_LABELBMFONTREADER_H
