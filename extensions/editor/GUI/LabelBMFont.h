#ifndef EXTENSIONS_EDITOR_GUI_LABELBMFONT_H
#define EXTENSIONS_EDITOR_GUI_LABELBMFONT_H

#include <string>

#include "extensions/editor/GUI/Widget.h"
#include "extensions/editor/Reader/ObjectFactory.h"

namespace engine {

class CCLabelBMFont;

namespace ui {

// Text drawn with a bitmap font (a font description file and its glyph image). The text may be
// set before the font: it is kept and shown once a font is loaded.
class LabelBMFont : public Widget {
public:
    LabelBMFont();
    ~LabelBMFont() override;

    static LabelBMFont* create();
    // The creator the class registry calls for the name "LabelBMFont".
    static CCObject* createInstance();
    static extension::ObjectFactory::TInfo Type;

    // A null or empty name changes nothing. Each font gets a fresh renderer, so no glyph of an
    // earlier font survives.
    void setFntFile(const char* fileName);
    // A null text changes nothing.
    void setText(const char* text);
    const char* getStringValue() const { return m_strStringValue.c_str(); }

    void setAnchorPoint(const CCPoint& point) override;
    const CCSize& getContentSize() const override;
    CCNode* getVirtualRenderer() override;
    const char* getDescription() const override;

protected:
    void onSizeChanged() override;
    void initRenderer() override;
    void updateTextureColor() override;
    void updateTextureOpacity() override;
    void updateTextureRGBA() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    void labelBMFontScaleChangedWithSize();

    CCLabelBMFont* m_pLabelBMFontRenderer = nullptr;
    bool m_bFntFileHasInit = false;
    std::string m_strFntFileName;
    std::string m_strStringValue;
};

}  // namespace ui
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_GUI_LABELBMFONT_H
