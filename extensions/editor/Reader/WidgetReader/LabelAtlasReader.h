#ifndef EXTENSIONS_EDITOR_READER_WIDGETREADER_LABELATLASREADER_H
#define EXTENSIONS_EDITOR_READER_WIDGETREADER_LABELATLASREADER_H

#include "extensions/editor/Reader/WidgetReader/WidgetReader.h"

namespace engine {
namespace extension {

// Applies an atlas label's text and character map file; a sprite-frame character map is not
// supported.
class LabelAtlasReader : public WidgetReader {
public:
    static CCObject* createInstance();
    static ObjectFactory::TInfo Type;

    void setPropsFromJsonDictionary(ui::Widget* widget, const options::Options& options) override;

protected:
    LabelAtlasReader() = default;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_READER_WIDGETREADER_LABELATLASREADER_H
