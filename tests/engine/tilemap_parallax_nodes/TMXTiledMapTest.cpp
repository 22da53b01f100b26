/*
 * Builds tiled-map nodes from TMX text written into a per-test folder, then checks which layers
 * become children and in what order. It also checks each layer's tileset, texture and content
 * size, and the map's properties and object groups. Each test composes a document from the string
 * builders, passes it to build and inspects the returned node; null means the map was refused.
 * SetUp stores two 32x32 white images beside the map for tilesets to name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/cocoa/CCDictionary.h"
#include "engine/cocoa/CCString.h"
#include "engine/tilemap_parallax_nodes/CCTMXObjectGroup.h"
#include "engine/tilemap_parallax_nodes/CCTMXXMLParser.h"
#include "tests/engine/tilemap_parallax_nodes/TmxNodeFixture.h"

using engine::CCArray;
using engine::CCDictionary;
using engine::CCString;
using engine::CCTMXLayer;
using engine::CCTMXObjectGroup;
using engine::CCTMXTiledMap;
using tmxtest::Encoding;
using tmxtest::layerElement;
using tmxtest::mapDocument;

namespace {

// Opaque white for every image these tests write; no test reads pixel colours back.
const tmxtest::Rgba kWhite = {255, 255, 255, 255};

class TMXTiledMapTest : public tmxtest::TmxNodeTest {
protected:
    void SetUp() override
    {
        tmxtest::TmxNodeTest::SetUp();
        // writeImage puts the files under maps/, next to map.tmx, so tilesets can name them by
        // bare file name.
        writeImage("a.png", tmxtest::solidPng(32, 32, kWhite));
        writeImage("b.png", tmxtest::solidPng(32, 32, kWhite));
    }

    // Walks tags from 0 until one holds no layer, expecting each layer's z order to equal its tag;
    // the final count check fails if some child is not reached this way. Layers "first" and
    // "third" give {"first", "third"} from tags 0 and 1.
    static std::vector<std::string> layerNames(CCTMXTiledMap* map)
    {
        std::vector<std::string> names;
        for (int tag = 0; CCTMXLayer* layer = layerAt(map, tag); ++tag) {
            EXPECT_EQ(layer->getZOrder(), tag);
            names.push_back(layer->getLayerName());
        }
        EXPECT_EQ(names.size(), map->getChildrenCount());
        return names;
    }
};

TEST_F(TMXTiledMapTest, MissingOrEmptyFileGivesNoMap)
{
    EXPECT_EQ(CCTMXTiledMap::create((folder / "maps/none.tmx").c_str()), nullptr);
    EXPECT_EQ(build(""), nullptr);
}

TEST_F(TMXTiledMapTest, VisibleLayersBecomeChildrenCountedInFileOrder)
{
    // The hidden layer uses up no tag, so "third" is expected at tag 1, not 2; Base64 and CSV data
    // are both read here.
    CCTMXTiledMap* map = build(mapDocument(
        "orthogonal", 2, 2, 32, 32,
        tileset(1, 32, 32, "a.png") + layerElement("first", 2, 2, filled(4, 1)) +
            layerElement("hidden", 2, 2, filled(4, 1), Encoding::Base64, " visible=\"0\"") +
            layerElement("third", 2, 2, filled(4, 1), Encoding::Csv)));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(layerNames(map), (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(map->getMapOrientation(), engine::kTMXOrientationOrthogonal);
    EXPECT_FLOAT_EQ(map->getMapSize().width, 2);
    EXPECT_FLOAT_EQ(map->getTileSize().height, 32);
}

TEST_F(TMXTiledMapTest, ContentSizeCoversTheLargestLayer)
{
    CCTMXTiledMap* map = build(mapDocument(
        "orthogonal", 12, 8, 32, 32,
        tileset(1, 32, 32, "a.png") + layerElement("wide", 12, 6, filled(72, 1), Encoding::Zlib) +
            layerElement("tall", 10, 8, filled(80, 1), Encoding::Gzip)));
    ASSERT_NE(map, nullptr);
    // 384 is the 12-tile width of "wide" times 32 and 256 the 8-tile height of "tall" times 32, so
    // each side follows whichever layer is larger on it; the two layers also cover zlib and gzip
    // data.
    EXPECT_FLOAT_EQ(map->getContentSize().width, 384);
    EXPECT_FLOAT_EQ(map->getContentSize().height, 256);
}

TEST_F(TMXTiledMapTest, MapWithoutVisibleLayersIsEmpty)
{
    CCTMXTiledMap* map = build(mapDocument(
        "isometric", 2, 2, 32, 32,
        tileset(1, 32, 32, "a.png") +
            layerElement("hidden", 2, 2, filled(4, 1), Encoding::Base64, " visible=\"0\"")));
    ASSERT_NE(map, nullptr);
    // A map is still returned, but with no visible layer it has no children and a zero content
    // size.
    EXPECT_EQ(map->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(map->getContentSize().width, 0);
    EXPECT_FLOAT_EQ(map->getContentSize().height, 0);
}

struct TilesetChoiceCase {
    const char* name;
    // GIDs of the single 3x1 layer, one per cell, in the order the file stores them.
    std::vector<uint32_t> gids;
    int firstGid;  // 0: the layer is skipped
};

class TMXTilesetChoice : public TMXTiledMapTest,
                         public testing::WithParamInterface<TilesetChoiceCase> {};

// Tileset a.png starts at GID 1 and b.png at 65. Mixed holds 70, which reaches b.png; OnlyLow tops
// out at 64, one below 65, so it stays on a.png. FlaggedHigh sets the top bit on 70 and still
// lands on b.png. Empty has no tile at all, so the layer is dropped and "after" takes tag 0.
TEST_P(TMXTilesetChoice, LayerDrawsFromTheHighestTilesetItReaches)
{
    const TilesetChoiceCase& sample = GetParam();
    CCTMXTiledMap* map = build(
        mapDocument("orthogonal", 3, 1, 32, 32,
                    tileset(1, 32, 32, "a.png") + tileset(65, 32, 32, "b.png") +
                        layerElement("l", 3, 1, sample.gids) + layerElement("after", 1, 1, {1})));
    ASSERT_NE(map, nullptr);
    CCTMXLayer* layer = layerAt(map, 0);
    ASSERT_NE(layer, nullptr);
    if (sample.firstGid == 0) {
        EXPECT_STREQ(layer->getLayerName(), "after");
        EXPECT_EQ(map->getChildrenCount(), 1u);
        return;
    }
    EXPECT_STREQ(layer->getLayerName(), "l");
    ASSERT_NE(layer->getTileSet(), nullptr);
    EXPECT_EQ(layer->getTileSet()->m_uFirstGid, static_cast<unsigned int>(sample.firstGid));
    // The cache hands back the texture it already holds for a path, so equality shows which image
    // file the layer draws from.
    EXPECT_EQ(layer->getTexture(),
              engine::CCTextureCache::sharedTextureCache()->addImage(
                  (folder / (sample.firstGid == 1 ? "maps/a.png" : "maps/b.png")).c_str()));
}

INSTANTIATE_TEST_SUITE_P(Cases, TMXTilesetChoice,
                         testing::Values(TilesetChoiceCase{"Mixed", {3, 70, 4}, 65},
                                         TilesetChoiceCase{"OnlyLow", {3, 0, 64}, 1},
                                         TilesetChoiceCase{
                                             "FlaggedHigh", {0x80000000u | 70, 0, 0}, 65},
                                         TilesetChoiceCase{"Empty", {0, 0, 0}, 0}),
                         [](const testing::TestParamInfo<TilesetChoiceCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TMXTiledMapTest, LayersThatCannotShowAnythingAreSkipped)
{
    writeImage("narrow.png", tmxtest::solidPng(8, 32, kWhite));
    // Expected outcomes, layer by layer: GIDs 1 and 2 lie below the first tileset at 5, and
    // "short" gives one GID for two cells. "image missing" names a file never written. "no whole
    // column" uses narrow.png, 8 pixels wide, which cannot hold one 32-pixel tile. "good" uses
    // GIDs 5 and 6 of a.png.
    CCTMXTiledMap* map = build(mapDocument(
        "orthogonal", 2, 1, 32, 32,
        tileset(5, 32, 32, "a.png") + tileset(10, 32, 32, "missing.png") +
            tileset(20, 32, 32, "narrow.png") + layerElement("below every tileset", 2, 1, {1, 2}) +
            layerElement("short", 2, 1, {5}) + layerElement("image missing", 2, 1, {10, 11}) +
            layerElement("no whole column", 2, 1, {20, 20}) + layerElement("good", 2, 1, {5, 6})));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(layerNames(map), (std::vector<std::string>{"no whole column", "good"}));
    // The narrow-image layer is kept as a child but draws nothing, while "good" gets one quad per
    // cell.
    EXPECT_EQ(quadCount(layerAt(map, 0)), 0u);
    EXPECT_EQ(quadCount(layerAt(map, 1)), 2u);
}

TEST_F(TMXTiledMapTest, ExternalTilesetGivesTheLayerItsImage)
{
    writeImage("ext.png", tmxtest::solidPng(64, 32, kWhite));
    folder.write("maps/ext.tsx",
                 "<tileset name=\"ext\" tilewidth=\"32\" tileheight=\"32\"><image "
                 "source=\"ext.png\"/></tileset>");
    // The external file supplies name, tile size and image, and the map supplies only firstgid 7;
    // the 64x32 image holds two 32x32 tiles, GIDs 7 and 8, hence two quads.
    CCTMXTiledMap* map = build(mapDocument(
        "orthogonal", 2, 1, 32, 32,
        "<tileset firstgid=\"7\" source=\"ext.tsx\"/>" + layerElement("l", 2, 1, {7, 8})));
    ASSERT_NE(map, nullptr);
    CCTMXLayer* layer = layerAt(map, 0);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getTileSet()->m_sName, "ext");
    EXPECT_FLOAT_EQ(layer->getTileSet()->m_tImageSize.width, 64);
    EXPECT_EQ(quadCount(layer), 2u);
}

TEST_F(TMXTiledMapTest, ObjectGroupsAndPropertiesOutliveTheReader)
{
    // The map is built inside a pool of its own and retained before that pool is popped, so
    // objects autoreleased while parsing are released; properties and object groups read
    // afterwards must not depend on them.
    engine::CCPoolManager::sharedPoolManager()->push();
    CCTMXTiledMap* map = build(mapDocument(
        "orthogonal", 4, 4, 32, 32,
        "<properties><property name=\"music\" value=\"cave.mp3\"/></properties>" +
            tileset(1, 32, 32, "a.png") +
            "<objectgroup name=\"doors\"><object name=\"exit\" x=\"32\" y=\"64\" "
            "height=\"32\"><polygon points=\"0,0 32,0 32,32\"/></object></objectgroup>"));
    ASSERT_NE(map, nullptr);
    map->retain();
    engine::CCPoolManager::sharedPoolManager()->pop();

    EXPECT_STREQ(dynamic_cast<CCString*>(map->getProperties()->objectForKey("music"))->getCString(),
                 "cave.mp3");
    ASSERT_EQ(map->getObjectGroups()->count(), 1u);
    auto* group = static_cast<CCTMXObjectGroup*>(map->getObjectGroups()->objectAtIndex(0));
    EXPECT_STREQ(group->getGroupName(), "doors");
    auto* exit = static_cast<CCDictionary*>(group->getObjects()->objectAtIndex(0));
    EXPECT_STREQ(exit->valueForKey("name")->getCString(), "exit");
    // The file gives y 64; 32 matches 4 tiles x 32 = 128 pixels of map height minus 64 minus the
    // object's height of 32, measuring from the bottom instead of the top.
    EXPECT_STREQ(exit->valueForKey("y")->getCString(), "32");
    auto* points = dynamic_cast<CCArray*>(exit->objectForKey("points"));
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->count(), 3u);
    // Balances the retain taken before the pool was popped.
    map->release();
}

}  // namespace
