#ifndef EXTENSIONS_EDITOR_READER_WIDGETREADER_LISTVIEWREADER_H
#define EXTENSIONS_EDITOR_READER_WIDGETREADER_LISTVIEWREADER_H

#include "extensions/editor/Reader/WidgetReader/ScrollViewReader.h"

namespace engine {
namespace extension {

// Applies the scroll view stage, then the list's direction, gravity and item margin.
class ListViewReader : public ScrollViewReader {
public:
    static CCObject* createInstance();
    static ObjectFactory::TInfo Type;

    void setPropsFromJsonDictionary(ui::Widget* widget, const options::Options& options) override;

protected:
    ListViewReader() = default;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_READER_WIDGETREADER_LISTVIEWREADER_H
