/*
 * Declares the reader that fills a CheckBox from editor options. Instances come from
 * createInstance because the constructor is protected.
 */
#ifndef EXTENSIONS_EDITOR_READER_WIDGETREADER_CHECKBOXREADER_H
#define EXTENSIONS_EDITOR_READER_WIDGETREADER_CHECKBOXREADER_H

#include "extensions/editor/Reader/WidgetReader/WidgetReader.h"

namespace engine {
namespace extension {

// Applies a check box's five pictures.
class CheckBoxReader : public WidgetReader {
public:
    static CCObject* createInstance();
    static ObjectFactory::TInfo Type;

    void setPropsFromJsonDictionary(ui::Widget* widget, const options::Options& options) override;

protected:
    CheckBoxReader() = default;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_READER_WIDGETREADER_CHECKBOXREADER_H
