#ifndef EXTENSIONS_EDITOR_READER_WIDGETREADER_LAYOUTREADER_H
#define EXTENSIONS_EDITOR_READER_WIDGETREADER_LAYOUTREADER_H

#include "extensions/editor/Reader/WidgetReader/WidgetReader.h"

namespace engine {
namespace extension {

// Applies a layout's options: size (or the window's), clipping, background colours, picture and cap
// insets, and the layout type. The first stage of the scroll, list and page view readers.
class LayoutReader : public WidgetReader {
public:
    static CCObject* createInstance();
    static ObjectFactory::TInfo Type;

    void setPropsFromJsonDictionary(ui::Widget* widget, const options::Options& options) override;

protected:
    LayoutReader() = default;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_READER_WIDGETREADER_LAYOUTREADER_H
