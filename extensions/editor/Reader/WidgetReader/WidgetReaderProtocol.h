#ifndef EXTENSIONS_EDITOR_READER_WIDGETREADER_WIDGETREADERPROTOCOL_H
#define EXTENSIONS_EDITOR_READER_WIDGETREADER_WIDGETREADERPROTOCOL_H

#include <rapidjson/fwd.h>

namespace engine {
namespace ui {
class Widget;
}
namespace extension {

// What the layout tree reader asks of a property reader: apply one node's "options" to the
// widget made for that node.
class WidgetReaderProtocol {
public:
    virtual ~WidgetReaderProtocol() = default;
    virtual void setPropsFromJsonDictionary(ui::Widget* widget,
                                            const rapidjson::Value& options) = 0;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_READER_WIDGETREADER_WIDGETREADERPROTOCOL_H
