#ifndef EXTENSIONS_EDITOR_READER_WIDGETREADER_PAGEVIEWREADER_H
#define EXTENSIONS_EDITOR_READER_WIDGETREADER_PAGEVIEWREADER_H

#include "extensions/editor/Reader/WidgetReader/LayoutReader.h"

namespace engine {
namespace extension {

// A page view takes the layout keys only.
class PageViewReader : public LayoutReader {
public:
    static CCObject* createInstance();
    static ObjectFactory::TInfo Type;

    void setPropsFromJsonDictionary(ui::Widget* widget, const options::Options& options) override;

protected:
    PageViewReader() = default;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_READER_WIDGETREADER_PAGEVIEWREADER_H
