#ifndef EXTENSIONS_EDITOR_GUI_LABEL_H
#define EXTENSIONS_EDITOR_GUI_LABEL_H

#include <string>

#include "engine/textures/CCTexture2D.h"
#include "extensions/editor/GUI/Widget.h"
#include "extensions/editor/Reader/ObjectFactory.h"

namespace engine {

class CCLabelTTF;

namespace ui {

// One run of text in a system font. With content adaptation on it takes the text's natural
// one-line size; with it off the text wraps and aligns inside the widget's size. It may grow
// while touched.
class Label : public Widget {
public:
    Label();
    ~Label() override;

    static Label* create();
    // The creator the class registry calls for the name "Label".
    static CCObject* createInstance();
    static extension::ObjectFactory::TInfo Type;

    void setText(const std::string& text);
    const char* getStringValue() const;
    // The size and name set through the widget; the text is drawn with the engine's default
    // font until one is set.
    void setFontSize(int size);
    int getFontSize() const { return m_nFontSize; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return m_strFontName; }
    // Lasts only until the next fit: the area is always unbounded (content adaptation on) or
    // the widget's size (off).
    void setTextAreaSize(const CCSize& size);
    void setTextHorizontalAlignment(CCTextAlignment alignment);
    void setTextVerticalAlignment(CCVerticalTextAlignment alignment);
    // Grows the text by half its scale while the label is pressed (it must be touch enabled).
    void setTouchScaleChangeEnabled(bool enabled) { m_bTouchScaleChangeEnabled = enabled; }
    bool isTouchScaleChangeEnabled() const { return m_bTouchScaleChangeEnabled; }

    void setAnchorPoint(const CCPoint& point) override;
    const CCSize& getContentSize() const override;
    CCNode* getVirtualRenderer() override;
    const char* getDescription() const override;
    CCLabelTTF* getLabelRenderer() const { return m_pLabelRenderer; }

protected:
    void onSizeChanged() override;
    void initRenderer() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void updateTextureColor() override;
    void updateTextureOpacity() override;
    void updateTextureRGBA() override;
    void updateFlippedX() override;
    void updateFlippedY() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    // Bounds the text by the effective size and scales it to fit, or makes the size follow it.
    void labelScaleChangedWithSize();

    bool m_bTouchScaleChangeEnabled = false;
    CCPoint m_normalScale = CCPoint(1.0f, 1.0f);
    std::string m_strFontName = "Thonburi";
    int m_nFontSize = 10;
    float m_fOnSelectedScaleOffset = 0.5f;
    CCLabelTTF* m_pLabelRenderer = nullptr;
};

}  // namespace ui
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_GUI_LABEL_H
