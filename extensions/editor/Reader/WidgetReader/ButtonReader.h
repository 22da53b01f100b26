#ifndef EXTENSIONS_EDITOR_READER_WIDGETREADER_BUTTONREADER_H
#define EXTENSIONS_EDITOR_READER_WIDGETREADER_BUTTONREADER_H

#include "extensions/editor/Reader/WidgetReader/WidgetReader.h"

namespace engine {
namespace extension {

// Applies a button's options: nine-slice mode, the three pictures, cap insets, nine-slice size and
// the title.
class ButtonReader : public WidgetReader {
public:
    static CCObject* createInstance();
    static ObjectFactory::TInfo Type;

    void setPropsFromJsonDictionary(ui::Widget* widget, const options::Options& options) override;

protected:
    ButtonReader() = default;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_READER_WIDGETREADER_BUTTONREADER_H
