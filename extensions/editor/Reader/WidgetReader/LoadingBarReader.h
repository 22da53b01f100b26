#ifndef EXTENSIONS_EDITOR_READER_WIDGETREADER_LOADINGBARREADER_H
#define EXTENSIONS_EDITOR_READER_WIDGETREADER_LOADINGBARREADER_H

#include "extensions/editor/Reader/WidgetReader/WidgetReader.h"

namespace engine {
namespace extension {

// Applies a loading bar's picture, nine-slice mode, cap insets, size, direction and percent.
class LoadingBarReader : public WidgetReader {
public:
    static CCObject* createInstance();
    static ObjectFactory::TInfo Type;

    void setPropsFromJsonDictionary(ui::Widget* widget, const options::Options& options) override;

protected:
    LoadingBarReader() = default;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_READER_WIDGETREADER_LOADINGBARREADER_H
