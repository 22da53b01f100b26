/*
 * Builds an atlas node from a texture and draws it. Initialising creates the owned texture atlas,
 * sets the blend function and colour mode from the texture's alpha, works out the grid size and
 * picks a shader with a colour uniform. Drawing sends the displayed colour and opacity through
 * that uniform and draws the first m_uQuadsToDraw quads. While opacity modifies RGB, the
 * unmodified colour is kept apart and handed to the base class multiplied by the displayed
 * opacity; setOpacity and setOpacityModifyRGB reapply it.
 */
#include "engine/base_nodes/CCAtlasNode.h"

#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureAtlas.h"

namespace engine {

CCAtlasNode::CCAtlasNode()
    : m_uItemsPerRow(0),
      m_uItemsPerColumn(0),
      m_uItemWidth(0),
      m_uItemHeight(0),
      m_tColorUnmodified(ccWHITE),
      m_pTextureAtlas(nullptr),
      m_bIsOpacityModifyRGB(false),
      m_tBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
      m_uQuadsToDraw(0),
      m_nUniformColor(-1),
      m_bIgnoreContentScaleFactor(false)
{
}

CCAtlasNode::~CCAtlasNode()
{
    releaseIfSet(m_pTextureAtlas);
}

bool CCAtlasNode::initWithTexture(CCTexture2D* texture, unsigned int tileWidth,
                                  unsigned int tileHeight, unsigned int itemsToRender)
{
    if (texture == nullptr) {
        return false;
    }
    m_uItemWidth = tileWidth;
    m_uItemHeight = tileHeight;
    m_tColorUnmodified = ccWHITE;
    m_bIsOpacityModifyRGB = true;
    m_tBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};

    CCTextureAtlas* atlas = new CCTextureAtlas();
    // If this fails, the node keeps its previous atlas untouched.
    if (!atlas->initWithTexture(texture, itemsToRender)) {
        atlas->release();
        return false;
    }
    if (m_pTextureAtlas != nullptr) {
        m_pTextureAtlas->release();
    }
    m_pTextureAtlas = atlas;
    // Runs after the atlas is assigned because it reads the atlas's texture. A texture without
    // premultiplied alpha overrides the defaults set above: it gets SRC_ALPHA blending, and
    // opacity no longer modifies RGB.
    updateBlendFunc();

    // Dereferences m_pTextureAtlas, so it must run after the atlas is set.
    calculateMaxItems();
    m_uQuadsToDraw = itemsToRender;

    setShaderProgram(
        CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture_uColor));
    // The location is looked up once here. OpenGL returns -1 when the program has no such uniform.
    m_nUniformColor = glGetUniformLocation(getShaderProgram()->getProgram(), "u_color");
    return true;
}

void CCAtlasNode::calculateMaxItems()
{
    CCTexture2D* texture = m_pTextureAtlas->getTexture();
    const CCSize size =
        m_bIgnoreContentScaleFactor ? texture->getContentSizeInPixels() : texture->getContentSize();
    // Integer truncation: a 100-unit-high texture with 32-unit items gives 3 items per column.
    m_uItemsPerColumn =
        m_uItemHeight > 0 ? static_cast<unsigned int>(size.height / m_uItemHeight) : 0;
    m_uItemsPerRow = m_uItemWidth > 0 ? static_cast<unsigned int>(size.width / m_uItemWidth) : 0;
}

void CCAtlasNode::setIgnoreContentScaleFactor(bool ignoreContentScaleFactor)
{
    m_bIgnoreContentScaleFactor = ignoreContentScaleFactor;
}

void CCAtlasNode::updateAtlasValues() {}

void CCAtlasNode::draw()
{
    if (m_pTextureAtlas == nullptr) {
        return;
    }
    ccGLEnable(m_eGLServerState);
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformsForBuiltins();
    ccGLBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);
    // Colour 255, 128, 0 at opacity 128 becomes about 1.0, 0.502, 0, 0.502.
    const GLfloat colour[4] = {m_tDisplayedColor.r / 255.0f, m_tDisplayedColor.g / 255.0f,
                               m_tDisplayedColor.b / 255.0f, m_cDisplayedOpacity / 255.0f};
    m_pShaderProgram->setUniformLocationWith4fv(m_nUniformColor, colour, 1);
    m_pTextureAtlas->drawNumberOfQuads(m_uQuadsToDraw, 0);
}

void CCAtlasNode::setColor(const ccColor3B& color)
{
    ccColor3B premultiplied = color;
    m_tColorUnmodified = color;
    if (m_bIsOpacityModifyRGB) {
        // Integer arithmetic: red 200 at displayed opacity 128 gives 25600 / 255 = 100.
        premultiplied.r = static_cast<unsigned char>(color.r * m_cDisplayedOpacity / 255);
        premultiplied.g = static_cast<unsigned char>(color.g * m_cDisplayedOpacity / 255);
        premultiplied.b = static_cast<unsigned char>(color.b * m_cDisplayedOpacity / 255);
    }
    CCNodeRGBA::setColor(premultiplied);
}

const ccColor3B& CCAtlasNode::getColor()
{
    // Callers get back what they set, not the darkened copy.
    return m_bIsOpacityModifyRGB ? m_tColorUnmodified : CCNodeRGBA::getColor();
}

void CCAtlasNode::setOpacity(unsigned char opacity)
{
    CCNodeRGBA::setOpacity(opacity);
    if (m_bIsOpacityModifyRGB) {
        // Recomputes the premultiplied copy against the opacity just set.
        setColor(m_tColorUnmodified);
    }
}

void CCAtlasNode::setOpacityModifyRGB(bool isOpacityModifyRGB)
{
    // Read under the old mode, so the colour the user set survives the switch and is premultiplied
    // again, or not, under the new one.
    const ccColor3B oldColor = getColor();
    m_bIsOpacityModifyRGB = isOpacityModifyRGB;
    setColor(oldColor);
}

bool CCAtlasNode::isOpacityModifyRGB()
{
    return m_bIsOpacityModifyRGB;
}

void CCAtlasNode::updateBlendFunc()
{
    const bool premultiplied = m_pTextureAtlas->getTexture()->hasPremultipliedAlpha();
    if (!premultiplied) {
        m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    }
    m_bIsOpacityModifyRGB = premultiplied;
}

CCTexture2D* CCAtlasNode::getTexture()
{
    return m_pTextureAtlas != nullptr ? m_pTextureAtlas->getTexture() : nullptr;
}

void CCAtlasNode::setTexture(CCTexture2D* texture)
{
    if (m_pTextureAtlas == nullptr || texture == nullptr) {
        return;
    }
    m_pTextureAtlas->setTexture(texture);
    updateBlendFunc();
}

CCTextureAtlas* CCAtlasNode::getTextureAtlas()
{
    return m_pTextureAtlas;
}

void CCAtlasNode::setTextureAtlas(CCTextureAtlas* textureAtlas)
{
    assignRetained(m_pTextureAtlas, textureAtlas);
}

ccBlendFunc CCAtlasNode::getBlendFunc()
{
    return m_tBlendFunc;
}

void CCAtlasNode::setBlendFunc(ccBlendFunc blendFunc)
{
    m_tBlendFunc = blendFunc;
}

unsigned int CCAtlasNode::getQuadsToDraw()
{
    return m_uQuadsToDraw;
}

void CCAtlasNode::setQuadsToDraw(unsigned int quadsToDraw)
{
    m_uQuadsToDraw = quadsToDraw;
}

}  // namespace engine
