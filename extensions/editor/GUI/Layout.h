#ifndef EXTENSIONS_EDITOR_GUI_LAYOUT_H
#define EXTENSIONS_EDITOR_GUI_LAYOUT_H

#include <GLES2/gl2.h>

#include <string>
#include <vector>

#include "extensions/editor/GUI/Widget.h"
#include "extensions/editor/Reader/ObjectFactory.h"

namespace engine {

class CCDrawNode;
class CCLayerColor;
class CCLayerGradient;
class CCSprite;
class CCTexture2D;

namespace ui {

enum LayoutType {
    // Children keep their positions.
    LAYOUT_ABSOLUTE = 0,
    LAYOUT_LINEAR_VERTICAL = 1,
    LAYOUT_LINEAR_HORIZONTAL = 2,
    LAYOUT_RELATIVE = 3,
};

enum LayoutBackGroundColorType {
    BG_COLOR_NONE = 0,
    BG_COLOR_SOLID = 1,
    BG_COLOR_GRADIENT = 2,
};

// The container widget (the "Panel" of layout files). It may clip its subtree to its rectangle
// with a stencil, draws an optional background picture (plain or nine-slice) and an optional
// solid or gradient colour behind its children, and arranges its child widgets by its layout
// type from their layout parameters. Arranging is lazy: whatever changes the placement marks the
// layout, and the next drawn frame places the children once.
//
// Its node content size is its effective size, so its node space starts at its lower-left corner
// whatever its anchor. Its own colour and opacity are only stored: they neither tint nor fade the
// background or the children.
//
// A frame skips the background colour when a fully opaque picture drawn after it (the background
// image or a child's picture) covers the whole layout, and skips every child drawn before one
// that paints the whole screen with an opaque picture: they would be painted over anyway, so
// every pixel stays as it was.
class Layout : public Widget {
public:
    Layout();
    ~Layout() override;

    static Layout* create();
    // For the class registry of the layout readers.
    static CCObject* createInstance();
    static extension::ObjectFactory::TInfo Type;
    bool init() override;

    // Clipping -------------------------------------------------------------------------------

    virtual void setClippingEnabled(bool enabled);
    virtual bool isClippingEnabled() { return m_bClippingEnabled; }

    // Background -----------------------------------------------------------------------------

    // A null or empty name keeps the current picture.
    void setBackGroundImage(const char* fileName, TextureResType type = UI_TEX_TYPE_LOCAL);
    void setBackGroundImageScale9Enabled(bool enabled);
    bool isBackGroundImageScale9Enabled() const { return m_bBackGroundScale9Enabled; }
    void setBackGroundImageCapInsets(const CCRect& capInsets);
    const CCRect& getBackGroundImageCapInsets() const { return m_backGroundImageCapInsets; }
    const char* getBackGroundImageFileName() const { return m_strBackGroundImageFileName.c_str(); }
    CCNode* getBackGroundImageRenderer() { return m_pBackGroundImage; }

    void setBackGroundColorType(LayoutBackGroundColorType type);
    LayoutBackGroundColorType getBackGroundColorType() const { return m_colorType; }
    // The solid colour.
    void setBackGroundColor(const ccColor3B& color);
    // The gradient's start and end colours.
    void setBackGroundColor(const ccColor3B& startColor, const ccColor3B& endColor);
    void setBackGroundColorOpacity(unsigned char opacity);
    void setBackGroundColorVector(const CCPoint& vector);
    // The layer that draws the colour of the current type, or null.
    CCLayerColor* getBackGroundColorRenderer();

    // Arranging ------------------------------------------------------------------------------

    virtual void setLayoutType(LayoutType type);
    virtual LayoutType getLayoutType() const { return m_eLayoutType; }
    // Places the children when something marked the layout since the last placement.
    virtual void doLayout();
    bool isLayoutDirty() const { return m_bDoLayoutDirty; }

    // Widget children ------------------------------------------------------------------------

    // Gives the child the layout parameter the current type needs, then adds it.
    using Widget::addChild;
    void addChild(CCNode* child, int zOrder, int tag) override;
    using Widget::removeChild;
    void removeChild(CCNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void sortAllChildren() override;

    // Node life ------------------------------------------------------------------------------

    void onEnter() override;
    void onExit() override;
    void visit() override;

    // Hit inside (0, 0, width, height) in node space, edges included.
    bool hitTest(const CCPoint& worldPoint) override;
    const char* getDescription() const override;

protected:
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    bool m_bClippingEnabled = false;
    bool m_bBackGroundScale9Enabled = false;
    CCNode* m_pBackGroundImage = nullptr;
    std::string m_strBackGroundImageFileName;
    CCRect m_backGroundImageCapInsets;
    LayoutBackGroundColorType m_colorType = BG_COLOR_NONE;
    TextureResType m_eBGImageTexType = UI_TEX_TYPE_LOCAL;
    CCLayerColor* m_pColorRender = nullptr;
    CCLayerGradient* m_pGradientRender = nullptr;
    ccColor3B m_cColor = ccWHITE;
    ccColor3B m_gStartColor = ccWHITE;
    ccColor3B m_gEndColor = ccWHITE;
    CCPoint m_AlongVector{0, -1};
    unsigned char m_cOpacity = 255;
    LayoutType m_eLayoutType = LAYOUT_ABSOLUTE;
    CCDrawNode* m_pClippingStencil = nullptr;
    bool m_bDoLayoutDirty = true;
    // The last picture region asked about and the answer: reading a texture back is slow.
    CCTexture2D* m_pCheckedTexture = nullptr;
    CCRect m_checkedRegion;
    bool m_bCheckedRegionOpaque = false;
    ccColor3B m_backGroundImageColor = ccWHITE;
    unsigned char m_cBackGroundImageOpacity = 255;

private:
    std::vector<CCNode*> childrenUnderAScreenCover();
    void addFlatChildrenCoveredLater(std::vector<CCNode*>* covered);
    bool flatRectangle(CCNode* child, CCRect* onScreen);
    void collectOpaqueRects(CCNode* node, int depth, std::vector<CCRect>* rects);
    static bool rectIsCovered(const CCRect& area, const std::vector<CCRect>& covers);
    static void subtractRect(const CCRect& part, const CCRect& cover, std::vector<CCRect>* left);
    static bool nodeRectOnScreen(CCNode* node, CCRect* onScreen);
    static bool pictureRectOnScreen(CCSprite* picture, CCRect* onScreen);
    static bool flatOnScreen(CCNode* node, const CCRect& local, CCRect* onScreen);
    bool coversScreen(CCNode* node, int depth);
    bool pictureCoversScreen(CCSprite* picture);
    static bool drawsOpaque(CCSprite* picture);
    static bool drawsItsChildrenPlainly(CCNode* node);
    bool backGroundColorIsCovered();
    bool pictureCoversLayout(CCNode* child);
    bool pictureIsOpaque(CCSprite* picture);

    void supplyLayoutParameter(Widget* child);
    void drawStencilShape();
    void windowBoxOfRectangle(GLint box[4]);
    static void intersectBoxes(GLint box[4], const GLint other[4]);
    void visitWithBackGround();
    void visitClipped();
    void addBackGroundImage();
    void removeBackGroundImage();
    void removeBackGroundColorLayers();
    void fitBackGround();

    void doLinearVertical();
    void doLinearHorizontal();
    void doRelative();
};

}  // namespace ui
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_GUI_LAYOUT_H
