#ifndef EXTENSIONS_EDITOR_GUI_BUTTON_H
#define EXTENSIONS_EDITOR_GUI_BUTTON_H

#include <string>

#include "extensions/editor/GUI/Widget.h"
#include "extensions/editor/Reader/ObjectFactory.h"

namespace engine {

class CCLabelTTF;

namespace ui {

// The clickable widget: a normal, a pressed and a disabled picture (each a sprite, or a
// nine-slice sprite while nine-slice mode is on), a text title drawn over them, and a press
// feedback. With a pressed picture the pictures swap (and may zoom); without one the whole
// button shrinks a little while pressed.
class Button : public Widget {
public:
    Button();
    ~Button() override;

    static Button* create();
    // The creator the class registry calls for the name "Button".
    static CCObject* createInstance();
    static extension::ObjectFactory::TInfo Type;
    // Buttons take touches from the start.
    bool init() override;

    // The three loaders in order, with one type. A null or empty name leaves that state as it
    // is, so a button without a pressed picture keeps the shrink feedback.
    void loadTextures(const char* normal, const char* pressed, const char* disabled,
                      TextureResType type = UI_TEX_TYPE_LOCAL);
    void loadTextureNormal(const char* normal, TextureResType type = UI_TEX_TYPE_LOCAL);
    void loadTexturePressed(const char* pressed, TextureResType type = UI_TEX_TYPE_LOCAL);
    void loadTextureDisabled(const char* disabled, TextureResType type = UI_TEX_TYPE_LOCAL);

    // Nine-slice pictures follow the widget's size, so the mode forces content adaptation off
    // while it is on and gives back the earlier choice when it is turned off.
    virtual void setScale9Enabled(bool able);
    bool isScale9Enabled() const { return m_bScale9Enabled; }
    // The same insets for all three pictures; they reach the pictures while nine-slice is on.
    void setCapInsets(const CCRect& capInsets);
    // Zooms a pressed picture while pressed.
    void setPressedActionEnabled(bool enabled) { m_bPressedActionEnabled = enabled; }
    bool isPressedActionEnabled() const { return m_bPressedActionEnabled; }

    void setTitleText(const std::string& text);
    const char* getTitleText() const;
    // Tints the title; the title's own base colour stays.
    void setTitleColor(const ccColor3B& color);
    const ccColor3B& getTitleColor() const { return m_titleColor; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleFontName(const char* fontName);
    const char* getTitleFontName() const;
    CCLabelTTF* getTitleRenderer() const { return m_pTitleRenderer; }

    // Refused (nothing changes) for `ignore` true while nine-slice mode is on.
    void ignoreContentAdaptWithSize(bool ignore) override;
    void setAnchorPoint(const CCPoint& point) override;
    // The normal picture's size as last loaded.
    const CCSize& getContentSize() const override { return m_normalTextureSize; }
    // The picture showing now: the disabled one while not bright, else the normal one in the
    // normal style and the pressed one in the highlight style; none in between.
    CCNode* getVirtualRenderer() override;
    const char* getDescription() const override;

    CCNode* getNormalRenderer() const { return m_pButtonNormalRenderer; }
    CCNode* getPressedRenderer() const { return m_pButtonClickedRenderer; }
    CCNode* getDisabledRenderer() const { return m_pButtonDisableRenderer; }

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
    // The fit steps: each picture is scaled to the effective size, or the size follows the
    // normal picture.
    void normalTextureScaleChangedWithSize();
    void pressedTextureScaleChangedWithSize();
    void disabledTextureScaleChangedWithSize();
    // Each picture gets its own stored insets while nine-slice mode is on.
    void applyCapInsets();
    void placeTitle();
    void showPictures(bool normal, bool pressed, bool disabled);
    // Runs `apply` on each of the three pictures.
    template <typename Apply>
    void forEachPicture(Apply apply);

    CCNode* m_pButtonNormalRenderer = nullptr;
    CCNode* m_pButtonClickedRenderer = nullptr;
    CCNode* m_pButtonDisableRenderer = nullptr;
    CCLabelTTF* m_pTitleRenderer = nullptr;
    std::string m_strNormalFileName;
    std::string m_strClickedFileName;
    std::string m_strDisabledFileName;
    bool m_bPrevIgnoreSize = true;
    bool m_bScale9Enabled = false;
    CCRect m_capInsetsNormal;
    CCRect m_capInsetsPressed;
    CCRect m_capInsetsDisabled;
    TextureResType m_eNormalTexType = UI_TEX_TYPE_LOCAL;
    TextureResType m_ePressedTexType = UI_TEX_TYPE_LOCAL;
    TextureResType m_eDisabledTexType = UI_TEX_TYPE_LOCAL;
    CCSize m_normalTextureSize;
    CCSize m_pressedTextureSize;
    CCSize m_disabledTextureSize;
    bool m_bPressedActionEnabled = false;
    ccColor3B m_titleColor = ccWHITE;
    CCPoint m_normalTextureScale = CCPoint(1.0f, 1.0f);
    CCPoint m_pressedTextureScale = CCPoint(1.0f, 1.0f);
    // The button's own scale at its first press without a pressed picture, which every release
    // returns to.
    CCPoint m_savedScale;
    bool m_bSavedScaleValid = false;
    bool m_bNormalTextureLoaded = false;
    bool m_bPressedTextureLoaded = false;
    bool m_bDisabledTextureLoaded = false;
};

}  // namespace ui
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_GUI_BUTTON_H
