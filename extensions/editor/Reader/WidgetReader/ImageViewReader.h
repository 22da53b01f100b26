#ifndef EXTENSIONS_EDITOR_READER_WIDGETREADER_IMAGEVIEWREADER_H
#define EXTENSIONS_EDITOR_READER_WIDGETREADER_IMAGEVIEWREADER_H

#include "extensions/editor/Reader/WidgetReader/WidgetReader.h"

namespace engine {
namespace extension {

// Applies an image view's picture, nine-slice mode, size and cap insets.
class ImageViewReader : public WidgetReader {
public:
    static CCObject* createInstance();
    static ObjectFactory::TInfo Type;

    void setPropsFromJsonDictionary(ui::Widget* widget, const options::Options& options) override;

protected:
    ImageViewReader() = default;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_READER_WIDGETREADER_IMAGEVIEWREADER_H
