#ifndef ENGINE_TILEMAP_PARALLAX_NODES_CCTMXLAYER_H
#define ENGINE_TILEMAP_PARALLAX_NODES_CCTMXLAYER_H

#include <string>

#include "engine/sprite_nodes/CCSpriteBatchNode.h"
#include "engine/support/data_support/ccCArray.h"

namespace engine {

class CCDictionary;
class CCSprite;
class CCString;
class CCTMXLayerInfo;
class CCTMXMapInfo;
class CCTMXTilesetInfo;

// One layer of a tile map, drawn as a batch node on its tileset's texture with one quad per
// non-empty cell. Tiles are not nodes: one reused sprite is placed, flipped and turned for each
// tile in turn and its quad copied into the atlas. Built once; takes no children.
class CCTMXLayer : public CCSpriteBatchNode {
public:
    CCTMXLayer();
    ~CCTMXLayer() override;

    // The tileset may be null: the layer then has no texture and shows nothing.
    static CCTMXLayer* create(CCTMXTilesetInfo* tilesetInfo, CCTMXLayerInfo* layerInfo,
                              CCTMXMapInfo* mapInfo);
    bool initWithTilesetInfo(CCTMXTilesetInfo* tilesetInfo, CCTMXLayerInfo* layerInfo,
                             CCTMXMapInfo* mapInfo);

    // Lays out a quad for every non-empty cell. Needs the tile set, its loaded texture and a
    // tile array of width x height cells; a layer missing any of them stays empty (logged).
    void setupTiles();
    // Null when the layer has no such property.
    CCString* propertyNamed(const char* propertyName);

    virtual const CCSize& getLayerSize() const { return m_tLayerSize; }
    virtual void setLayerSize(const CCSize& size) { m_tLayerSize = size; }
    virtual const CCSize& getMapTileSize() const { return m_tMapTileSize; }
    virtual void setMapTileSize(const CCSize& size) { m_tMapTileSize = size; }
    virtual unsigned int* getTiles() const { return m_pTiles; }
    virtual void setTiles(unsigned int* tiles) { m_pTiles = tiles; }
    virtual CCTMXTilesetInfo* getTileSet() { return m_pTileSet; }
    virtual void setTileSet(CCTMXTilesetInfo* tileSet);
    virtual unsigned int getLayerOrientation() const { return m_uLayerOrientation; }
    virtual void setLayerOrientation(unsigned int orientation)
    {
        m_uLayerOrientation = orientation;
    }
    virtual CCDictionary* getProperties() { return m_pProperties; }
    virtual void setProperties(CCDictionary* properties);

    const char* getLayerName() const { return m_sLayerName.c_str(); }
    void setLayerName(const char* layerName) { m_sLayerName = layerName; }
    unsigned char getOpacity() const { return m_cOpacity; }
    unsigned int getMinGID() const { return m_uMinGID; }
    unsigned int getMaxGID() const { return m_uMaxGID; }
    bool usesAutomaticVertexZ() const { return m_bUseAutomaticVertexZ; }
    int getVertexZValue() const { return m_nVertexZvalue; }
    // The cell each quad of the atlas shows, in atlas order.
    const ccCArray* getAtlasIndexArray() const { return m_pAtlasIndexArray; }

    using CCSpriteBatchNode::addChild;
    // A tile layer takes no child nodes.
    void addChild(CCNode* child, int zOrder, int tag) override;
    using CCSpriteBatchNode::removeChild;
    // Takes a tile sprite of this layer out, emptying its cell; other nodes are left alone.
    void removeChild(CCNode* child, bool cleanup) override;

    // Where a cell's tile goes, in points, by the layer's orientation.
    CCPoint positionAt(const CCPoint& tileCoordinate);
    CCPoint positionForOrthoAt(const CCPoint& tileCoordinate);
    CCPoint positionForIsoAt(const CCPoint& tileCoordinate);
    CCPoint positionForHexAt(const CCPoint& tileCoordinate);
    int vertexZForPos(const CCPoint& tileCoordinate);
    // A layer offset in tiles as a position in pixels.
    CCPoint calculateLayerOffset(const CCPoint& offset);

private:
    CCTMXLayer(const CCTMXLayer&) = delete;
    CCTMXLayer& operator=(const CCTMXLayer&) = delete;

    void parseInternalProperties();
    void appendTileForGID(unsigned int gid, const CCPoint& position);
    CCSprite* reusedTileWithRect(const CCRect& rect);
    void setupTileSprite(CCSprite* sprite, const CCPoint& position, unsigned int gid);
    // Why the tiles cannot be laid out, or null when they can.
    const char* reasonNotToSetUp();

protected:
    CCSize m_tLayerSize;
    CCSize m_tMapTileSize;
    unsigned int* m_pTiles;
    CCTMXTilesetInfo* m_pTileSet;
    unsigned int m_uLayerOrientation;
    CCDictionary* m_pProperties;
    std::string m_sLayerName;
    unsigned char m_cOpacity;
    unsigned int m_uMinGID;
    unsigned int m_uMaxGID;
    int m_nVertexZvalue;
    bool m_bUseAutomaticVertexZ;
    CCSprite* m_pReusedTile;
    ccCArray* m_pAtlasIndexArray;
    float m_fContentScaleFactor;

private:
    // Whole cells the tile array holds: the layer record's width x height when it had tiles.
    unsigned int m_uTileCount;
};

}  // namespace engine

#endif  // ENGINE_TILEMAP_PARALLAX_NODES_CCTMXLAYER_H
