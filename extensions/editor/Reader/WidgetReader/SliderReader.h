#ifndef EXTENSIONS_EDITOR_READER_WIDGETREADER_SLIDERREADER_H
#define EXTENSIONS_EDITOR_READER_WIDGETREADER_SLIDERREADER_H

#include "extensions/editor/Reader/WidgetReader/WidgetReader.h"

namespace engine {
namespace extension {

// Applies a slider's bar, ball and progress pictures, its length and percent.
class SliderReader : public WidgetReader {
public:
    static CCObject* createInstance();
    static ObjectFactory::TInfo Type;

    void setPropsFromJsonDictionary(ui::Widget* widget, const options::Options& options) override;

protected:
    SliderReader() = default;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_READER_WIDGETREADER_SLIDERREADER_H
