/*
 * Shows a byte string as a row of fixed-size cells cut from a character-map texture, one atlas
 * quad per byte. setString grows the atlas when needed, stores the text and calls
 * updateAtlasValues, which writes each quad's texture coordinates, position and colour; the
 * content size is the item size times the length.
 */
#include "engine/label_nodes/CCLabelAtlas.h"

#include <algorithm>

#include "engine/CCDirector.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureAtlas.h"
#include "engine/textures/CCTextureCache.h"

namespace engine {

CCLabelAtlas::CCLabelAtlas() : m_uMapStartChar(0) {}

CCLabelAtlas::~CCLabelAtlas()
{
    m_sString.clear();
}

CCLabelAtlas* CCLabelAtlas::create(const char* string, const char* charMapFile,
                                   unsigned int itemWidth, unsigned int itemHeight,
                                   unsigned int startCharMap)
{
    CCLabelAtlas* label = new CCLabelAtlas();
    return autoreleasedIf(
        label, label->initWithString(string, charMapFile, itemWidth, itemHeight, startCharMap));
}

bool CCLabelAtlas::initWithString(const char* string, const char* charMapFile,
                                  unsigned int itemWidth, unsigned int itemHeight,
                                  unsigned int startCharMap)
{
    // The character map is loaded through the shared texture cache.
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(charMapFile);
    return initWithString(string, texture, itemWidth, itemHeight, startCharMap);
}

bool CCLabelAtlas::initWithString(const char* string, CCTexture2D* texture, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned int startCharMap)
{
    // A null string counts as empty; the atlas starts with room for one quad per byte.
    const std::string text = string != nullptr ? string : "";
    if (!CCAtlasNode::initWithTexture(texture, itemWidth, itemHeight,
                                      static_cast<unsigned int>(text.size()))) {
        return false;
    }
    // Set before setString, since updateAtlasValues maps each byte relative to it.
    m_uMapStartChar = startCharMap;
    setString(text.c_str());
    return true;
}

void CCLabelAtlas::updateAtlasValues()
{
    // Without a whole item in a row of the image there is no cell to show.
    const unsigned int length =
        m_uItemsPerRow == 0
            ? 0
            : std::min(static_cast<unsigned int>(m_sString.size()), m_pTextureAtlas->getCapacity());
    // The length is also capped at the atlas capacity, so no quad past it is written; with zero
    // nothing is written.
    if (length == 0) {
        return;
    }
    CCTexture2D* texture = m_pTextureAtlas->getTexture();
    const float textureWide = static_cast<float>(texture->getPixelsWide());
    const float textureHigh = static_cast<float>(texture->getPixelsHigh());
    // Item sizes are in points and the texture in pixels. Example: item width 16, scale 2 and a
    // texture 256 pixels wide give cells 32 / 256 = 0.125 of the texture wide.
    const float scale =
        m_bIgnoreContentScaleFactor ? 1.0f : CCDirector::sharedDirector()->getContentScaleFactor();
    const float itemWidthInPixels = m_uItemWidth * scale;
    const float itemHeightInPixels = m_uItemHeight * scale;
    const float itemWidth = static_cast<float>(m_uItemWidth);
    const float itemHeight = static_cast<float>(m_uItemHeight);
    const ccColor4B colour = {m_tDisplayedColor.r, m_tDisplayedColor.g, m_tDisplayedColor.b,
                              m_cDisplayedOpacity};

    ccV3F_C4B_T2F_Quad* quads = m_pTextureAtlas->getQuads();
    for (unsigned int i = 0; i < length; ++i) {
        const unsigned char byte = static_cast<unsigned char>(m_sString[i]);
        // Byte minus start character, wrapped to 0..255. Example: start 48 and 10 items per row;
        // byte 65 gives index 17, so column 7 of row 1, and byte 47 gives index 255.
        const unsigned char index = static_cast<unsigned char>(byte - m_uMapStartChar);
        const unsigned int column = index % m_uItemsPerRow;
        const unsigned int row = index / m_uItemsPerRow;

        const float left = column * itemWidthInPixels / textureWide;
        const float right = left + itemWidthInPixels / textureWide;
        // Row 0 is at the top of the image, so top is the smaller texture coordinate.
        const float top = row * itemHeightInPixels / textureHigh;
        const float bottom = top + itemHeightInPixels / textureHigh;

        ccV3F_C4B_T2F_Quad& quad = quads[i];
        quad.tl.texCoords = {left, top};
        quad.tr.texCoords = {right, top};
        quad.bl.texCoords = {left, bottom};
        quad.br.texCoords = {right, bottom};
        // Positions are in points along the x axis: quad i spans i * item width to (i + 1) * item
        // width, from y 0 to the item height.
        quad.bl.vertices = {i * itemWidth, 0, 0};
        quad.br.vertices = {i * itemWidth + itemWidth, 0, 0};
        quad.tl.vertices = {i * itemWidth, itemHeight, 0};
        quad.tr.vertices = {i * itemWidth + itemWidth, itemHeight, 0};
        quad.tl.colors = quad.tr.colors = quad.bl.colors = quad.br.colors = colour;
    }
    m_pTextureAtlas->setDirty(true);
    const unsigned int total = m_pTextureAtlas->getTotalQuads();
    // The quad total only grows here; for a shorter string it stays, and setString's
    // m_uQuadsToDraw carries the new length.
    if (length > total) {
        m_pTextureAtlas->increaseTotalQuadsWith(length - total);
    }
}

void CCLabelAtlas::setString(const char* label)
{
    const std::string text = label != nullptr ? label : "";
    const unsigned int length = static_cast<unsigned int>(text.size());
    // Compared with the quads in use, not the capacity, so the atlas is resized whenever the text
    // outgrows them.
    if (length > m_pTextureAtlas->getTotalQuads()) {
        m_pTextureAtlas->resizeCapacity(length);
    }
    // Stored before updateAtlasValues, which reads it.
    m_sString = text;
    updateAtlasValues();
    // The size counts every byte, even when no cell can be shown.
    setContentSize(
        CCSize(static_cast<float>(length * m_uItemWidth), static_cast<float>(m_uItemHeight)));
    m_uQuadsToDraw = m_uItemsPerRow == 0 ? 0 : length;
}

const char* CCLabelAtlas::getString()
{
    return m_sString.c_str();
}

}  // namespace engine
