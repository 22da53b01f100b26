#ifndef EXTENSIONS_EDITOR_GUI_IMAGEVIEW_H
#define EXTENSIONS_EDITOR_GUI_IMAGEVIEW_H

#include <string>

#include "extensions/editor/GUI/Widget.h"
#include "extensions/editor/Reader/ObjectFactory.h"

namespace engine {
namespace ui {

// Shows one picture, an image file or a sprite frame: a sprite scaled to the widget's size, or a
// nine-slice sprite stretched to it.
class ImageView : public Widget {
public:
    ImageView();
    ~ImageView() override;

    static ImageView* create();
    // The creator the class registry calls for the name "ImageView".
    static CCObject* createInstance();
    static extension::ObjectFactory::TInfo Type;

    // A null or empty name keeps the picture, name and type there are.
    void loadTexture(const char* fileName, TextureResType type = UI_TEX_TYPE_LOCAL);
    // Nine-slice mode follows the widget's size, so it forces content adaptation off while it is
    // on and gives back the earlier choice when it is turned off.
    void setScale9Enabled(bool able);
    bool isScale9Enabled() const { return m_bScale9Enabled; }
    // Kept while nine-slice mode is off, so that turning it on applies them.
    void setCapInsets(const CCRect& capInsets);
    const CCRect& getCapInsets() const { return m_capInsets; }
    const char* getTextureFile() const { return m_strTextureFile.c_str(); }
    TextureResType getTextureType() const { return m_eImageTexType; }

    // Refused (nothing changes) for `ignore` true while nine-slice mode is on.
    void ignoreContentAdaptWithSize(bool ignore) override;
    void setAnchorPoint(const CCPoint& point) override;
    // The picture's size as last loaded.
    const CCSize& getContentSize() const override { return m_imageTextureSize; }
    CCNode* getVirtualRenderer() override { return m_pImageRenderer; }
    const char* getDescription() const override;

protected:
    void onSizeChanged() override;
    void initRenderer() override;
    void updateTextureColor() override;
    void updateTextureOpacity() override;
    void updateTextureRGBA() override;
    void updateFlippedX() override;
    void updateFlippedY() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    // Scales the renderer to the effective size, or makes the size follow the picture.
    void imageTextureScaleChangedWithSize();

    bool m_bScale9Enabled = false;
    bool m_bPrevIgnoreSize = true;
    CCRect m_capInsets;
    CCNode* m_pImageRenderer = nullptr;
    std::string m_strTextureFile;
    TextureResType m_eImageTexType = UI_TEX_TYPE_LOCAL;
    CCSize m_imageTextureSize;
};

}  // namespace ui
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_GUI_IMAGEVIEW_H
