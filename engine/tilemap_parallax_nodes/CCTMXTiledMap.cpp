/*
 * Builds a tile map node from parsed TMX data. create loads the file through CCTMXMapInfo, and
 * buildWithMapInfo copies the map's size, orientation, object groups and properties. It then turns
 * each visible layer record into a CCTMXLayer child through parseLayer, which picks the layer's
 * tileset with tilesetForLayer and lays out its tiles. The map's content size grows to cover its
 * widest and tallest layers. Object groups, properties and tile properties are held as retained
 * references, and the destructor drops them.
 */
#include "engine/tilemap_parallax_nodes/CCTMXTiledMap.h"

#include <algorithm>

#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCDictionary.h"
#include "engine/platform/CCCommon.h"
#include "engine/tilemap_parallax_nodes/CCTMXLayer.h"
#include "engine/tilemap_parallax_nodes/CCTMXXMLParser.h"

namespace engine {

CCTMXTiledMap::CCTMXTiledMap()
    : m_tMapSize(CCSizeZero),
      m_tTileSize(CCSizeZero),
      m_nMapOrientation(kTMXOrientationOrthogonal),
      m_pObjectGroups(nullptr),
      m_pProperties(nullptr),
      m_pTileProperties(nullptr)
{
}

CCTMXTiledMap::~CCTMXTiledMap()
{
    setProperties(nullptr);
    setObjectGroups(nullptr);
    assignRetained<CCDictionary>(m_pTileProperties, nullptr);
}

CCTMXTiledMap* CCTMXTiledMap::create(const char* tmxFile)
{
    CCTMXTiledMap* map = new CCTMXTiledMap();
    return autoreleasedIf(map, map->initWithTMXFile(tmxFile));
}

bool CCTMXTiledMap::initWithTMXFile(const char* tmxFile)
{
    // Starts from zero because buildWithMapInfo only ever grows the size, taking the maximum with
    // each added layer.
    setContentSize(CCSizeZero);
    CCTMXMapInfo* mapInfo = CCTMXMapInfo::formatWithTMXFile(tmxFile);
    if (mapInfo == nullptr) {
        return false;
    }
    buildWithMapInfo(mapInfo);
    return true;
}

void CCTMXTiledMap::setObjectGroups(CCArray* groups)
{
    assignRetained(m_pObjectGroups, groups);
}

void CCTMXTiledMap::setProperties(CCDictionary* properties)
{
    assignRetained(m_pProperties, properties);
}

void CCTMXTiledMap::buildWithMapInfo(CCTMXMapInfo* mapInfo)
{
    m_tMapSize = mapInfo->getMapSize();
    m_tTileSize = mapInfo->getTileSize();
    m_nMapOrientation = mapInfo->getOrientation();
    setObjectGroups(mapInfo->getObjectGroups());
    setProperties(mapInfo->getProperties());
    assignRetained(m_pTileProperties, mapInfo->getTileProperties());

    CCArray* layers = mapInfo->getLayers();
    int added = 0;
    for (unsigned int i = 0; layers != nullptr && i < layers->count(); ++i) {
        auto* layerInfo = static_cast<CCTMXLayerInfo*>(layers->objectAtIndex(i));
        // Hidden layers are not built at all, so they use no z-order or tag number.
        if (!layerInfo->m_bVisible) {
            continue;
        }
        CCTMXLayer* layer = parseLayer(layerInfo, mapInfo);
        if (layer == nullptr) {
            continue;
        }
        // Z-order and tag both equal the count of layers added so far, so skipped layers leave no
        // gaps. With three layers where the second is skipped, the other two get 0 and 1.
        addChild(layer, added, added);
        ++added;
        const CCSize& mapSize = getContentSize();
        const CCSize& layerSize = layer->getContentSize();
        // Width and height grow separately. A 0x0 map takes a 320x240 layer to 320x240, and a
        // following 640x100 layer makes it 640x240.
        setContentSize(CCSize(std::max(mapSize.width, layerSize.width),
                              std::max(mapSize.height, layerSize.height)));
    }
}

CCTMXLayer* CCTMXTiledMap::parseLayer(CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo)
{
    if (layerInfo->m_pTiles == nullptr) {
        CCLog("skipped layer \"%s\": it has no usable tile data", layerInfo->m_sName.c_str());
        return nullptr;
    }
    CCTMXTilesetInfo* tileset = tilesetForLayer(layerInfo, mapInfo);
    if (tileset == nullptr) {
        CCLog("skipped layer \"%s\": no tileset holds its tiles", layerInfo->m_sName.c_str());
        return nullptr;
    }
    CCTMXLayer* layer = CCTMXLayer::create(tileset, layerInfo, mapInfo);
    if (layer == nullptr) {
        CCLog("skipped layer \"%s\": its tileset image \"%s\" does not load",
              layerInfo->m_sName.c_str(), tileset->m_sSourceImage.c_str());
        return nullptr;
    }
    // create only builds the layer on its texture; the quads exist only after this call.
    layer->setupTiles();
    return layer;
}

CCTMXTilesetInfo* CCTMXTiledMap::tilesetForLayer(CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo)
{
    CCArray* tilesets = mapInfo->getTilesets();
    const unsigned int cells = layerInfo->cellCount();
    // A zero cell count means the layer size is not usable, so there are no cells to test.
    if (tilesets == nullptr || layerInfo->m_pTiles == nullptr || cells == 0) {
        return nullptr;
    }
    const CCSize& size = layerInfo->m_tLayerSize;
    // Walks the tilesets from the last one, and each is tested against every cell. With first GIDs
    // 1 and 65, a layer where any cell holds 70 gets the 65 tileset, even if its other cells hold
    // 3.
    for (unsigned int t = tilesets->count(); t-- > 0;) {
        auto* tileset = static_cast<CCTMXTilesetInfo*>(tilesets->objectAtIndex(t));
        for (unsigned int y = 0; static_cast<float>(y) < size.height; ++y) {
            for (unsigned int x = 0; static_cast<float>(x) < size.width; ++x) {
                // Row-major index: x 2, y 1 on a layer 10 wide gives cell 12.
                const unsigned int cell = static_cast<unsigned int>(
                    static_cast<float>(x) + size.width * static_cast<float>(y));
                const unsigned int gid = cell < cells ? layerInfo->m_pTiles[cell] : 0;
                // Empty cells (GID 0) never pick a tileset, and only the bits in kTMXTileGIDMask
                // are compared with the first GID.
                if (gid != 0 && (gid & kTMXTileGIDMask) >= tileset->m_uFirstGid) {
                    return tileset;
                }
            }
        }
    }
    return nullptr;
}

}  // namespace engine
