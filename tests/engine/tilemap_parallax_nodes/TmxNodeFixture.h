#ifndef TESTS_ENGINE_TILEMAP_PARALLAX_NODES_TMXNODEFIXTURE_H
#define TESTS_ENGINE_TILEMAP_PARALLAX_NODES_TMXNODEFIXTURE_H

#include <string>
#include <vector>

#include "engine/CCConfiguration.h"
#include "engine/cocoa/CCArray.h"
#include "engine/support/data_support/ccCArray.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureAtlas.h"
#include "engine/textures/CCTextureCache.h"
#include "engine/tilemap_parallax_nodes/CCTMXLayer.h"
#include "engine/tilemap_parallax_nodes/CCTMXTiledMap.h"
#include "engine/tilemap_parallax_nodes/CCTMXXMLParser.h"
#include "tests/engine/shaders/GLTestSupport.h"
#include "tests/engine/tilemap_parallax_nodes/TmxFixtures.h"
#include "tests/support/TempFolder.h"

namespace tmxtest {

// Map nodes need a GL context for their textures; each test writes its files into a folder of
// its own and starts with an empty texture cache.
class TmxNodeTest : public engine_gl_test::GLTest {
protected:
    void SetUp() override
    {
        engine_gl_test::GLTest::SetUp();
        // Textures are refused until the largest texture size is known.
        engine::CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    }

    void TearDown() override
    {
        engine_gl_test::GLTest::TearDown();
        engine::CCTextureCache::purgeSharedTextureCache();
    }

    // Writes the map as maps/map.tmx and builds the node; null when that fails.
    engine::CCTMXTiledMap* build(const std::string& document)
    {
        return engine::CCTMXTiledMap::create(folder.write("maps/map.tmx", document).c_str());
    }

    void writeImage(const std::string& name, const std::string& png)
    {
        folder.write("maps/" + name, png);
    }

    // An inline tileset of the given tile size on the image.
    static std::string tileset(int firstGid, int tileWidth, int tileHeight,
                               const std::string& image)
    {
        return "<tileset firstgid=\"" + std::to_string(firstGid) + "\" name=\"set" +
               std::to_string(firstGid) + "\" tilewidth=\"" + std::to_string(tileWidth) +
               "\" tileheight=\"" + std::to_string(tileHeight) + "\"><image source=\"" + image +
               "\"/></tileset>\n";
    }

    static engine::CCTMXLayer* layerAt(engine::CCTMXTiledMap* map, int tag)
    {
        return dynamic_cast<engine::CCTMXLayer*>(map->getChildByTag(tag));
    }

    static unsigned int quadCount(engine::CCTMXLayer* layer)
    {
        return layer->getTextureAtlas()->getTotalQuads();
    }

    // The quad that shows the cell, or null.
    static const engine::ccV3F_C4B_T2F_Quad* quadForCell(engine::CCTMXLayer* layer,
                                                         unsigned int cell)
    {
        const engine::ccCArray* cells = layer->getAtlasIndexArray();
        for (unsigned int i = 0; i < cells->elementCount; ++i) {
            if (reinterpret_cast<uintptr_t>(cells->slots[i]) == cell) {
                return &layer->getTextureAtlas()->getQuads()[i];
            }
        }
        return nullptr;
    }

    static std::vector<uint32_t> filled(size_t cells, uint32_t gid)
    {
        return std::vector<uint32_t>(cells, gid);
    }

    enginetest::TempFolder folder;
};

}  // namespace tmxtest

#endif  // TESTS_ENGINE_TILEMAP_PARALLAX_NODES_TMXNODEFIXTURE_H
