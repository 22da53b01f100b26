#ifndef EXTENSIONS_EDITOR_READER_WIDGETREADER_SCROLLVIEWREADER_H
#define EXTENSIONS_EDITOR_READER_WIDGETREADER_SCROLLVIEWREADER_H

#include "extensions/editor/Reader/WidgetReader/LayoutReader.h"

namespace engine {
namespace extension {

// Applies the layout stage, then the inner container's size, the direction and bouncing, then the
// colour keys once more.
class ScrollViewReader : public LayoutReader {
public:
    static CCObject* createInstance();
    static ObjectFactory::TInfo Type;

    void setPropsFromJsonDictionary(ui::Widget* widget, const options::Options& options) override;

protected:
    ScrollViewReader() = default;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_READER_WIDGETREADER_SCROLLVIEWREADER_H
