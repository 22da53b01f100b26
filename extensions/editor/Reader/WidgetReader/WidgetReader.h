#ifndef EXTENSIONS_EDITOR_READER_WIDGETREADER_WIDGETREADER_H
#define EXTENSIONS_EDITOR_READER_WIDGETREADER_WIDGETREADER_H

#include "engine/cocoa/CCObject.h"
#include "extensions/editor/Reader/ObjectFactory.h"
#include "extensions/editor/Reader/WidgetReader/WidgetReaderProtocol.h"

namespace engine {
namespace extension {

// Applies the options every widget shares. The kind readers derive from it: each applies these,
// then its own keys, then the colour, anchor and flip keys. One instance serves every node of
// every file; it keeps nothing between calls.
class WidgetReader : public CCObject, public WidgetReaderProtocol {
public:
    static CCObject* createInstance();
    static ObjectFactory::TInfo Type;

    // Size and position kinds and percents, size, tags, touch, name, position, scale, rotation,
    // visibility, z-order and the layout parameter.
    void setPropsFromJsonDictionary(ui::Widget* widget, const options::Options& options) override;
    // Opacity, colour, anchor point (defaults by widget type) and flips.
    virtual void setColorPropsFromJsonDictionary(ui::Widget* widget,
                                                 const options::Options& options);

protected:
    WidgetReader() = default;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_READER_WIDGETREADER_WIDGETREADER_H
