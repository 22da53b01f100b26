#ifndef ENGINE_TILEMAP_PARALLAX_NODES_CCTMXTILEDMAP_H
#define ENGINE_TILEMAP_PARALLAX_NODES_CCTMXTILEDMAP_H

#include "engine/base_nodes/CCNode.h"

namespace engine {

class CCArray;
class CCDictionary;
class CCTMXLayer;
class CCTMXLayerInfo;
class CCTMXMapInfo;
class CCTMXTilesetInfo;

// Shows a TMX tile map: one CCTMXLayer child per visible layer that has tiles and a tileset, with
// z-order and tag counting 0, 1, 2, ... in file order, and the map's object groups and
// properties for its users. Complete once created.
class CCTMXTiledMap : public CCNode {
public:
    CCTMXTiledMap();
    ~CCTMXTiledMap() override;

    // Null when the file is missing or empty.
    static CCTMXTiledMap* create(const char* tmxFile);
    bool initWithTMXFile(const char* tmxFile);

    virtual const CCSize& getMapSize() const { return m_tMapSize; }
    virtual void setMapSize(const CCSize& size) { m_tMapSize = size; }
    virtual const CCSize& getTileSize() const { return m_tTileSize; }
    virtual void setTileSize(const CCSize& size) { m_tTileSize = size; }
    virtual int getMapOrientation() const { return m_nMapOrientation; }
    virtual void setMapOrientation(int orientation) { m_nMapOrientation = orientation; }
    virtual CCArray* getObjectGroups() { return m_pObjectGroups; }
    virtual void setObjectGroups(CCArray* groups);
    virtual CCDictionary* getProperties() { return m_pProperties; }
    virtual void setProperties(CCDictionary* properties);

    // The tileset a layer draws from: of the map's tilesets, tried from the last, the first one
    // whose first GID some cell reaches; null when none.
    CCTMXTilesetInfo* tilesetForLayer(CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo);

private:
    CCTMXTiledMap(const CCTMXTiledMap&) = delete;
    CCTMXTiledMap& operator=(const CCTMXTiledMap&) = delete;

    void buildWithMapInfo(CCTMXMapInfo* mapInfo);
    // Null (logged) for a layer that cannot show anything.
    CCTMXLayer* parseLayer(CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo);

protected:
    CCSize m_tMapSize;
    CCSize m_tTileSize;
    int m_nMapOrientation;
    CCArray* m_pObjectGroups;
    CCDictionary* m_pProperties;
    CCDictionary* m_pTileProperties;
};

}  // namespace engine

#endif  // ENGINE_TILEMAP_PARALLAX_NODES_CCTMXTILEDMAP_H
