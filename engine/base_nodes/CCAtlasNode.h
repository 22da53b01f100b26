#ifndef ENGINE_BASE_NODES_CCATLASNODE_H
#define ENGINE_BASE_NODES_CCATLASNODE_H

#include <GLES2/gl2.h>

#include "engine/base_nodes/CCNode.h"
#include "engine/ccTypes.h"
#include "engine/sprite_nodes/CCTextureProtocol.h"

namespace engine {

class CCTexture2D;
class CCTextureAtlas;

// Draws a row of equal-sized items cut from a texture laid out as a grid: one quad per item in a
// texture atlas it owns, tinted by the node's colour through a uniform. Subclasses fill the
// quads (updateAtlasValues).
class CCAtlasNode : public CCNodeRGBA, public CCTextureProtocol {
public:
    CCAtlasNode();
    ~CCAtlasNode() override;

    virtual CCTextureAtlas* getTextureAtlas();
    virtual void setTextureAtlas(CCTextureAtlas* textureAtlas);
    ccBlendFunc getBlendFunc() override;
    void setBlendFunc(ccBlendFunc blendFunc) override;
    virtual unsigned int getQuadsToDraw();
    virtual void setQuadsToDraw(unsigned int quadsToDraw);
    virtual void updateAtlasValues();
    CCTexture2D* getTexture() override;
    void setTexture(CCTexture2D* texture) override;

    void draw() override;
    void setOpacity(unsigned char opacity) override;
    // The colour last set, before it was premultiplied by the opacity.
    const ccColor3B& getColor() override;
    void setColor(const ccColor3B& color) override;
    void setOpacityModifyRGB(bool isOpacityModifyRGB) override;
    bool isOpacityModifyRGB() override;

    // False without a texture.
    bool initWithTexture(CCTexture2D* texture, unsigned int tileWidth, unsigned int tileHeight,
                         unsigned int itemsToRender);
    // Items per row and column from the texture's size; 0 when an item is wider or higher than
    // the texture, or has no size.
    void calculateMaxItems();
    // Item sizes in pixels instead of points; set before initialising.
    void setIgnoreContentScaleFactor(bool ignoreContentScaleFactor);

    unsigned int getItemsPerRow() const { return m_uItemsPerRow; }
    unsigned int getItemsPerColumn() const { return m_uItemsPerColumn; }

protected:
    void updateBlendFunc();

    unsigned int m_uItemsPerRow;
    unsigned int m_uItemsPerColumn;
    unsigned int m_uItemWidth;
    unsigned int m_uItemHeight;
    ccColor3B m_tColorUnmodified;
    CCTextureAtlas* m_pTextureAtlas;
    bool m_bIsOpacityModifyRGB;
    ccBlendFunc m_tBlendFunc;
    unsigned int m_uQuadsToDraw;
    GLint m_nUniformColor;
    bool m_bIgnoreContentScaleFactor;
};

}  // namespace engine

#endif  // ENGINE_BASE_NODES_CCATLASNODE_H
