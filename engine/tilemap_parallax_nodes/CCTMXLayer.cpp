/*
 * Builds and draws one tile map layer as a sprite batch node whose quads are the layer's tiles.
 * Initialisation takes over the layer record's tile array, loads the tileset image through the
 * texture cache and sizes the atlas. setupTiles must then run: it parses the vertex-z properties
 * and appends one quad per non-empty cell by reconfiguring a single reused sprite.
 * m_pAtlasIndexArray keeps, at each atlas index, the cell that quad came from, which is how
 * removeChild empties that cell. Positions follow the map orientation and are divided by the
 * content scale factor.
 */
#include "engine/tilemap_parallax_nodes/CCTMXLayer.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/CCDirector.h"
#include "engine/cocoa/CCDictionary.h"
#include "engine/cocoa/CCString.h"
#include "engine/platform/CCCommon.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureCache.h"
#include "engine/tilemap_parallax_nodes/CCTMXXMLParser.h"
#include "engine/tilemap_parallax_nodes/TMXSupport.h"

namespace engine {

namespace {

// The typical share of non-empty cells, as the float the atlas is sized with.
const float kTypicalFill = 0.35f;

// How the reused tile sprite is turned for a diagonally flipped cell: an angle, and whether it is
// also mirrored horizontally.
struct Rotation {
    float degrees;
    bool flipX;
};

// How a diagonally mirrored tile is turned, by its horizontal and vertical flags.
Rotation rotationForDiagonal(unsigned int gid)
{
    const bool horizontal = (gid & kTMXTileFlipHorizontal) != 0;
    const bool vertical = (gid & kTMXTileFlipVertical) != 0;
    // Each of the four combinations of the two flags gets its own angle and mirror; with neither
    // flag set the tile turns 270 degrees and is mirrored.
    if (horizontal && !vertical) {
        return {90, false};
    }
    if (!horizontal && vertical) {
        return {270, false};
    }
    if (horizontal && vertical) {
        return {90, true};
    }
    return {270, true};
}

}  // namespace

CCTMXLayer::CCTMXLayer()
    : m_tLayerSize(CCSizeZero),
      m_tMapTileSize(CCSizeZero),
      m_pTiles(nullptr),
      m_pTileSet(nullptr),
      m_uLayerOrientation(kTMXOrientationOrthogonal),
      m_pProperties(nullptr),
      m_cOpacity(255),
      m_uMinGID(0),
      m_uMaxGID(0),
      m_nVertexZvalue(0),
      m_bUseAutomaticVertexZ(false),
      m_pReusedTile(nullptr),
      m_pAtlasIndexArray(nullptr),
      m_fContentScaleFactor(1),
      m_uTileCount(0)
{
}

CCTMXLayer::~CCTMXLayer()
{
    releaseIfSet(m_pTileSet);
    releaseIfSet(m_pReusedTile);
    releaseIfSet(m_pProperties);
    if (m_pAtlasIndexArray != nullptr) {
        ccCArrayFree(m_pAtlasIndexArray);
    }
    // Freed here with std::free because initialisation took the array over from the layer record.
    std::free(m_pTiles);
}

CCTMXLayer* CCTMXLayer::create(CCTMXTilesetInfo* tilesetInfo, CCTMXLayerInfo* layerInfo,
                               CCTMXMapInfo* mapInfo)
{
    CCTMXLayer* layer = new CCTMXLayer();
    return autoreleasedIf(layer, layer->initWithTilesetInfo(tilesetInfo, layerInfo, mapInfo));
}

bool CCTMXLayer::initWithTilesetInfo(CCTMXTilesetInfo* tilesetInfo, CCTMXLayerInfo* layerInfo,
                                     CCTMXMapInfo* mapInfo)
{
    // Sized by the cells the record can hold, so that a layer of absurd size allocates nothing.
    const float total = static_cast<float>(layerInfo->cellCount());
    // For a 100 x 100 layer, 10000 cells times 0.35, plus 1, gives an initial capacity of 3501
    // quads.
    const unsigned int capacity =
        static_cast<unsigned int>(tmx::truncateToInteger(total * kTypicalFill + 1));
    // Without a tileset the batch node gets no texture, and setupTiles then reports that the layer
    // has no tileset image.
    CCTexture2D* texture =
        tilesetInfo != nullptr
            ? CCTextureCache::sharedTextureCache()->addImage(tilesetInfo->m_sSourceImage.c_str())
            : nullptr;
    if (!CCSpriteBatchNode::initWithTexture(texture, capacity)) {
        return false;
    }

    m_sLayerName = layerInfo->m_sName;
    m_tLayerSize = layerInfo->m_tLayerSize;
    // The layer frees the tile array from now on; the record only shares it.
    m_pTiles = layerInfo->m_pTiles;
    // Cleared so that the record no longer frees the array now that the layer does.
    layerInfo->m_bOwnTiles = false;
    // Without tiles the count is 0, so every cell lookup then reads as empty.
    m_uTileCount = m_pTiles != nullptr ? layerInfo->cellCount() : 0;
    m_uMinGID = layerInfo->m_uMinGID;
    m_uMaxGID = layerInfo->m_uMaxGID;
    m_cOpacity = layerInfo->m_cOpacity;
    setProperties(CCDictionary::createWithDictionary(layerInfo->getProperties()));
    m_fContentScaleFactor = CCDirector::sharedDirector()->getContentScaleFactor();
    setTileSet(tilesetInfo);
    m_tMapTileSize = mapInfo->getTileSize();
    m_uLayerOrientation = static_cast<unsigned int>(mapInfo->getOrientation());

    // The offset, counted in tiles, becomes points through the orientation's tile geometry and the
    // content scale factor.
    const CCPoint offset = calculateLayerOffset(layerInfo->m_tOffset);
    setPosition(CCPoint(offset.x / m_fContentScaleFactor, offset.y / m_fContentScaleFactor));
    m_pAtlasIndexArray = ccCArrayNew(static_cast<unsigned int>(tmx::truncateToInteger(total)));
    setContentSize(CCSize(m_tLayerSize.width * m_tMapTileSize.width / m_fContentScaleFactor,
                          m_tLayerSize.height * m_tMapTileSize.height / m_fContentScaleFactor));
    m_bUseAutomaticVertexZ = false;
    m_nVertexZvalue = 0;
    return true;
}

void CCTMXLayer::setTileSet(CCTMXTilesetInfo* tileSet)
{
    assignRetained(m_pTileSet, tileSet);
}

void CCTMXLayer::setProperties(CCDictionary* properties)
{
    assignRetained(m_pProperties, properties);
}

CCString* CCTMXLayer::propertyNamed(const char* propertyName)
{
    return m_pProperties != nullptr
               ? dynamic_cast<CCString*>(m_pProperties->objectForKey(propertyName))
               : nullptr;
}

const char* CCTMXLayer::reasonNotToSetUp()
{
    // The first failing check gives the message; null means tiles can be placed.
    if (m_pTileSet == nullptr || getTexture() == nullptr) {
        return "it has no tileset image";
    }
    if (m_pTiles == nullptr || m_uTileCount == 0) {
        return "it has no tile data";
    }
    if (m_pTileSet->columnCount() == 0) {
        return "its tileset image holds no whole column of tiles";
    }
    return nullptr;
}

void CCTMXLayer::setupTiles()
{
    if (m_pTileSet != nullptr && getTexture() != nullptr) {
        // The tileset record gets the image's real pixel size before any tile rect is taken from
        // it.
        m_pTileSet->m_tImageSize = getTexture()->getContentSizeInPixels();
        getTexture()->setAliasTexParameters();
    }
    // Parsed before any tile is placed, because vertexZForPos reads the vertex-z settings this
    // sets.
    parseInternalProperties();
    if (const char* reason = reasonNotToSetUp()) {
        CCLog("layer \"%s\" shows no tiles: %s", m_sLayerName.c_str(), reason);
        return;
    }
    // Cells are stored row by row: in a layer 10 wide, tile (3, 2) is cell 3 + 2 * 10 = 23. Cells
    // past the end of the array read as empty.
    for (unsigned int y = 0; static_cast<float>(y) < m_tLayerSize.height; ++y) {
        for (unsigned int x = 0; static_cast<float>(x) < m_tLayerSize.width; ++x) {
            const unsigned int cell = static_cast<unsigned int>(
                static_cast<float>(x) + static_cast<float>(y) * m_tLayerSize.width);
            const unsigned int gid = cell < m_uTileCount ? m_pTiles[cell] : 0;
            if (gid != 0) {
                appendTileForGID(gid, CCPoint(static_cast<float>(x), static_cast<float>(y)));
                // The bounds widen to every non-empty value found, flip bits included, since the
                // gid is compared whole.
                m_uMinGID = gid < m_uMinGID ? gid : m_uMinGID;
                m_uMaxGID = gid > m_uMaxGID ? gid : m_uMaxGID;
            }
        }
    }
}

void CCTMXLayer::parseInternalProperties()
{
    // A number sets one fixed vertex z for every tile. The word automatic instead makes z follow
    // the tile position and switches to an alpha-test shader whose threshold comes from
    // cc_alpha_func, or 0 when that property is absent.
    CCString* vertexZ = propertyNamed("cc_vertexz");
    if (vertexZ == nullptr) {
        return;
    }
    if (std::strcmp(vertexZ->getCString(), "automatic") != 0) {
        m_nVertexZvalue = vertexZ->intValue();
        return;
    }
    m_bUseAutomaticVertexZ = true;
    CCString* alphaFunc = propertyNamed("cc_alpha_func");
    const float alpha = alphaFunc != nullptr ? alphaFunc->floatValue() : 0;
    CCGLProgram* program =
        CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColorAlphaTest);
    setShaderProgram(program);
    if (program != nullptr) {
        const GLint location =
            glGetUniformLocation(program->getProgram(), kCCUniformAlphaTestValue);
        program->use();
        program->setUniformLocationWith1f(location, alpha);
    }
}

void CCTMXLayer::appendTileForGID(unsigned int gid, const CCPoint& position)
{
    CCRect rect = m_pTileSet->rectForGID(gid);
    rect = CCRect(rect.origin.x / m_fContentScaleFactor, rect.origin.y / m_fContentScaleFactor,
                  rect.extent.width / m_fContentScaleFactor,
                  rect.extent.height / m_fContentScaleFactor);
    // One sprite is reconfigured for each tile, and its quad is inserted at the end of the atlas.
    CCSprite* tile = reusedTileWithRect(rect);
    setupTileSprite(tile, position, gid);

    const unsigned int index = m_pAtlasIndexArray->elementCount;
    insertQuadFromSprite(tile, index);
    // The cell number is stored as a pointer-sized value at the same index as the quad, and
    // removeChild reads it back from there.
    const auto cell = static_cast<uintptr_t>(position.x + position.y * m_tLayerSize.width);
    ccCArrayInsertValueAtIndex(m_pAtlasIndexArray, reinterpret_cast<void*>(cell), index);
}

CCSprite* CCTMXLayer::reusedTileWithRect(const CCRect& rect)
{
    if (m_pReusedTile == nullptr) {
        m_pReusedTile = new CCSprite();
        m_pReusedTile->initWithTexture(getTexture(), rect, false);
        m_pReusedTile->setBatchNode(this);
    } else {
        m_pReusedTile->setBatchNode(nullptr);
        m_pReusedTile->setTextureRect(rect, false, rect.extent);
        m_pReusedTile->setBatchNode(this);
    }
    return m_pReusedTile;
}

void CCTMXLayer::setupTileSprite(CCSprite* sprite, const CCPoint& position, unsigned int gid)
{
    sprite->setPosition(positionAt(position));
    sprite->setVertexZ(static_cast<float>(vertexZForPos(position)));
    sprite->setAnchorPoint(CCPointZero);
    sprite->setOpacity(m_cOpacity);
    // Flips and rotation are reset first, because the sprite is reused and would otherwise keep
    // the previous tile's.
    sprite->setFlipX(false);
    sprite->setFlipY(false);
    sprite->setRotation(0);

    if ((gid & kTMXTileFlipDiagonal) != 0) {
        sprite->setAnchorPoint(CCPoint(0.5f, 0.5f));
        const CCPoint corner = positionAt(position);
        const CCSize& size = sprite->getContentSize();
        // A tile turned 90 or 270 degrees about its centre covers its height across and its width
        // upwards, so the centre sits half of each from the cell corner: a 32 x 16 tile at corner
        // (0, 0) is centred at (8, 16).
        sprite->setPosition(CCPoint(corner.x + size.height / 2, corner.y + size.width / 2));
        const Rotation rotation = rotationForDiagonal(gid);
        sprite->setRotation(rotation.degrees);
        sprite->setFlipX(rotation.flipX);
    } else {
        sprite->setFlipX((gid & kTMXTileFlipHorizontal) != 0);
        sprite->setFlipY((gid & kTMXTileFlipVertical) != 0);
    }
}

void CCTMXLayer::addChild(CCNode* /*child*/, int /*zOrder*/, int /*tag*/)
{
    // Nothing is added, whatever the node.
    CCLog("tile map layer: child not added: a layer draws only its own tiles");
}

void CCTMXLayer::removeChild(CCNode* child, bool cleanup)
{
    CCSprite* sprite = dynamic_cast<CCSprite*>(child);
    // Only a sprite of this layer whose atlas index lies inside the index array is removed;
    // anything else is ignored without a message.
    if (sprite == nullptr || sprite->getParent() != this ||
        sprite->getAtlasIndex() >= m_pAtlasIndexArray->elementCount) {
        return;
    }
    // The cell is read before its index entry is removed, and it is emptied in the tile array so
    // that later lookups see no tile there.
    const auto cell =
        reinterpret_cast<uintptr_t>(m_pAtlasIndexArray->slots[sprite->getAtlasIndex()]);
    if (cell < m_uTileCount) {
        m_pTiles[cell] = 0;
    }
    ccCArrayRemoveValueAtIndex(m_pAtlasIndexArray, sprite->getAtlasIndex());
    CCSpriteBatchNode::removeChild(child, cleanup);
}

CCPoint CCTMXLayer::positionAt(const CCPoint& tileCoordinate)
{
    CCPoint position;
    switch (m_uLayerOrientation) {
        case kTMXOrientationOrthogonal:
            position = positionForOrthoAt(tileCoordinate);
            break;
        case kTMXOrientationIsometric:
            position = positionForIsoAt(tileCoordinate);
            break;
        case kTMXOrientationHexagonal:
            position = positionForHexAt(tileCoordinate);
            break;
        // An unknown orientation places every tile at the origin.
        default:
            break;
    }
    return CCPoint(position.x / m_fContentScaleFactor, position.y / m_fContentScaleFactor);
}

CCPoint CCTMXLayer::positionForOrthoAt(const CCPoint& pos)
{
    // Rows count down from the top: in a layer 10 high with 32-pixel tiles, row 0 sits at y 288
    // and row 9 at y 0.
    return CCPoint(pos.x * m_tMapTileSize.width,
                   (m_tLayerSize.height - pos.y - 1) * m_tMapTileSize.height);
}

CCPoint CCTMXLayer::positionForIsoAt(const CCPoint& pos)
{
    // With a 10 x 10 layer and 64 x 32 tiles, tile (0, 0) lands at (288, 288), the top corner of
    // the diamond.
    return CCPoint(m_tMapTileSize.width / 2 * (m_tLayerSize.width + pos.x - pos.y - 1),
                   m_tMapTileSize.height / 2 * ((m_tLayerSize.height * 2 - pos.x - pos.y) - 2));
}

CCPoint CCTMXLayer::positionForHexAt(const CCPoint& pos)
{
    // Columns overlap by a quarter of the tile width, and odd columns sit half a tile lower.
    const float shift = tmx::truncateToInt(pos.x) % 2 == 1 ? -m_tMapTileSize.height / 2 : 0;
    return CCPoint(pos.x * m_tMapTileSize.width * 3 / 4,
                   (m_tLayerSize.height - pos.y - 1) * m_tMapTileSize.height + shift);
}

int CCTMXLayer::vertexZForPos(const CCPoint& pos)
{
    if (!m_bUseAutomaticVertexZ) {
        return m_nVertexZvalue;
    }
    switch (m_uLayerOrientation) {
        case kTMXOrientationOrthogonal:
            // Rows nearer the bottom get a larger z: in a layer 10 high, row 3 gives -7 and row 9
            // gives -1.
            return tmx::truncateToInt(-(m_tLayerSize.height - pos.y));
        case kTMXOrientationIsometric: {
            const float maxVal = static_cast<float>(static_cast<unsigned int>(
                tmx::truncateToInteger(m_tLayerSize.width + m_tLayerSize.height)));
            // In a 10 x 10 layer, tile (2, 3) gives -(20 - 5) = -15; tiles further down the
            // diamond get a larger z.
            return tmx::truncateToInt(-(maxVal - (pos.x + pos.y)));
        }
        default:
            return 0;
    }
}

CCPoint CCTMXLayer::calculateLayerOffset(const CCPoint& offset)
{
    switch (m_uLayerOrientation) {
        case kTMXOrientationOrthogonal:
            // The offset counts tiles, and y is negated because tile rows run downward while node
            // y runs up.
            return CCPoint(offset.x * m_tMapTileSize.width, -offset.y * m_tMapTileSize.height);
        case kTMXOrientationIsometric:
            return CCPoint(m_tMapTileSize.width / 2 * (offset.x - offset.y),
                           m_tMapTileSize.height / 2 * (-offset.x - offset.y));
        default:
            return CCPointZero;
    }
}

}  // namespace engine
