#ifndef EXTENSIONS_EDITOR_GUI_LABELATLAS_H
#define EXTENSIONS_EDITOR_GUI_LABELATLAS_H

#include <string>

#include "engine/label_nodes/CCLabelAtlas.h"
#include "extensions/editor/GUI/Widget.h"
#include "extensions/editor/Reader/ObjectFactory.h"

namespace engine {
namespace ui {

// The character-map label an atlas label widget draws with. It exists before it has a picture:
// until its first initWithString it has no glyph atlas, draws nothing and only keeps the text
// it is given.
class UICCLabelAtlas : public CCLabelAtlas {
public:
    // Not initialised; autoreleased.
    static UICCLabelAtlas* create();

    void setString(const char* label) override;
    // A cascading parent's opacity replaces the label's own instead of scaling it.
    void updateDisplayedOpacity(unsigned char opacity) override;
};

// A string drawn with a character map: a picture of equal-sized glyphs in code order from a
// start character. Most numbers on screen are these.
class LabelAtlas : public Widget {
public:
    LabelAtlas();
    ~LabelAtlas() override;

    static LabelAtlas* create();
    // The creator the class registry calls for the name "LabelAtlas".
    static CCObject* createInstance();
    static extension::ObjectFactory::TInfo Type;

    // Builds the label anew from the picture; a screen that changes only the text calls
    // setStringValue instead.
    void setProperty(const std::string& stringValue, const std::string& charMapFile, int itemWidth,
                     int itemHeight, const std::string& startCharMap);
    void setStringValue(const std::string& value);
    const char* getStringValue() const;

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
    void labelAtlasScaleChangedWithSize();

    UICCLabelAtlas* m_pLabelAtlasRenderer = nullptr;
    std::string m_strStringValue;
    std::string m_strCharMapFileName;
    int m_nItemWidth = 0;
    int m_nItemHeight = 0;
    std::string m_strStartCharMap;
};

}  // namespace ui
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_GUI_LABELATLAS_H
