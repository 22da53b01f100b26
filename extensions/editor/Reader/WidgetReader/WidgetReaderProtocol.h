#ifndef EXTENSIONS_EDITOR_READER_WIDGETREADER_WIDGETREADERPROTOCOL_H
#define EXTENSIONS_EDITOR_READER_WIDGETREADER_WIDGETREADERPROTOCOL_H

namespace engine {
namespace ui {
class Widget;
}
namespace extension {
namespace options {
class Options;
}

// What the layout tree reader asks of a property reader: apply one node's "options" to the
// widget made for that node.
class WidgetReaderProtocol {
public:
    virtual ~WidgetReaderProtocol() = default;
    virtual void setPropsFromJsonDictionary(ui::Widget* widget,
                                            const options::Options& options) = 0;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_READER_WIDGETREADER_WIDGETREADERPROTOCOL_H
