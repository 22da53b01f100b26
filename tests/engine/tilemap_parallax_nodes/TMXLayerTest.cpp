/*
 * Tests CCTMXLayer on maps built by the TmxNodeTest fixture: tile placement per orientation, depth
 * from the cc_vertexz layer property, layer offsets, atlas sizing, tile rectangles, flip flags,
 * handover of the tile array, child handling and layer properties. Most checks read the quads in
 * the layer's texture atlas together with its atlas index array, whose slot i holds the cell index
 * (x + y * width) of quad i. Three parameterized suites carry worked positions as data, and the
 * remaining tests each build one small map.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/cocoa/CCString.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "tests/engine/tilemap_parallax_nodes/TmxNodeFixture.h"

using engine::CCPoint;
using engine::CCTMXLayer;
using engine::CCTMXTiledMap;
using tmxtest::Encoding;
using tmxtest::layerElement;
using tmxtest::mapDocument;

namespace {

// A cell (x, y) and the point positionAt is expected to return for it.
struct CellPosition {
    unsigned int x, y;
    float px, py;
};

struct GeometryCase {
    const char* name;
    const char* orientation;
    int width, height, tileWidth, tileHeight;
    std::vector<CellPosition> cells;
    // In all three cases the content size is the map size in tiles times the tile size, e.g. 10 x
    // 32 = 320 by 8 x 32 = 256.
    float contentWidth, contentHeight;
};

class TMXLayerGeometry : public tmxtest::TmxNodeTest,
                         public testing::WithParamInterface<GeometryCase> {};

TEST_P(TMXLayerGeometry, EveryTileSitsWhereItsOrientationPutsIt)
{
    const GeometryCase& sample = GetParam();
    // A solid white image twice the tile size on each side, so every tile it yields is white.
    writeImage("tiles.png", tmxtest::solidPng(sample.tileWidth * 2, sample.tileHeight * 2,
                                              {255, 255, 255, 255}));
    const int cells = sample.width * sample.height;
    CCTMXTiledMap* map = build(mapDocument(
        sample.orientation, sample.width, sample.height, sample.tileWidth, sample.tileHeight,
        tileset(1, sample.tileWidth, sample.tileHeight, "tiles.png") +
            layerElement("l", sample.width, sample.height, filled(cells, 1), Encoding::Zlib)));
    ASSERT_NE(map, nullptr);
    CCTMXLayer* layer = layerAt(map, 0);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(quadCount(layer), static_cast<unsigned int>(cells));

    for (const CellPosition& cell : sample.cells) {
        const CCPoint position = layer->positionAt(CCPoint(cell.x, cell.y));
        EXPECT_FLOAT_EQ(position.x, cell.px) << cell.x << "," << cell.y;
        EXPECT_FLOAT_EQ(position.y, cell.py) << cell.x << "," << cell.y;
    }
    // Every quad's bottom-left corner is its cell's position, in row order from the top row.
    const engine::ccCArray* atlasCells = layer->getAtlasIndexArray();
    // Every cell is filled, so quad i belongs to cell i.
    for (unsigned int i = 0; i < atlasCells->elementCount; ++i) {
        const auto cell =
            static_cast<unsigned int>(reinterpret_cast<uintptr_t>(atlasCells->slots[i]));
        EXPECT_EQ(cell, i);
        // Turns the cell index back into (x, y): on the 10-wide map, cell 23 is (3, 2).
        const CCPoint expected =
            layer->positionAt(CCPoint(cell % sample.width, cell / sample.width));
        const engine::ccV3F_C4B_T2F_Quad& quad = layer->getTextureAtlas()->getQuads()[i];
        EXPECT_FLOAT_EQ(quad.bl.vertices.x, expected.x);
        EXPECT_FLOAT_EQ(quad.bl.vertices.y, expected.y);
        // The top-right corner is the bottom-left one plus the tile size, for every orientation.
        EXPECT_FLOAT_EQ(quad.tr.vertices.x, expected.x + sample.tileWidth);
        EXPECT_FLOAT_EQ(quad.tr.vertices.y, expected.y + sample.tileHeight);
    }
    EXPECT_FLOAT_EQ(layer->getContentSize().width, sample.contentWidth);
    EXPECT_FLOAT_EQ(layer->getContentSize().height, sample.contentHeight);
    EXPECT_FLOAT_EQ(map->getContentSize().width, sample.contentWidth);
    EXPECT_FLOAT_EQ(map->getContentSize().height, sample.contentHeight);
}

// The expected points follow: orthogonal (x * 32, (7 - y) * 32), so (3, 2) gives (96, 160);
// isometric (32 * (3 + x - y), 16 * (6 - x - y)), so (3, 0) gives (192, 48); hexagonal x = 24 per
// column and y = (2 - y) * 32, less 16 on odd columns, so (3, 2) gives (72, -16).
INSTANTIATE_TEST_SUITE_P(
    Orientations, TMXLayerGeometry,
    testing::Values(GeometryCase{"Orthogonal",
                                 "orthogonal",
                                 10,
                                 8,
                                 32,
                                 32,
                                 {{0, 0, 0, 224}, {9, 7, 288, 0}, {3, 2, 96, 160}},
                                 320,
                                 256},
                    GeometryCase{"Isometric",
                                 "isometric",
                                 4,
                                 4,
                                 64,
                                 32,
                                 {{0, 0, 96, 96}, {3, 3, 96, 0}, {3, 0, 192, 48}, {0, 3, 0, 48}},
                                 256,
                                 128},
                    GeometryCase{"Hexagonal",
                                 "hexagonal",
                                 4,
                                 3,
                                 32,
                                 32,
                                 {{0, 0, 0, 64}, {1, 0, 24, 48}, {2, 0, 48, 64}, {3, 2, 72, -16}},
                                 128,
                                 96}),
    [](const testing::TestParamInfo<GeometryCase>& info) { return std::string(info.param.name); });

struct VertexZCase {
    const char* name;
    const char* orientation;
    const char* vertexZ;
    unsigned int x, y;
    float z;
};

class TMXLayerVertexZ : public tmxtest::TmxNodeTest,
                        public testing::WithParamInterface<VertexZCase> {};

TEST_P(TMXLayerVertexZ, TilesGetTheirDepthFromTheLayerProperty)
{
    const VertexZCase& sample = GetParam();
    writeImage("tiles.png", tmxtest::solidPng(32, 32, {255, 255, 255, 255}));
    // The property block is written only when a value is given, alongside cc_alpha_func 0.5.
    const std::string properties =
        sample.vertexZ[0] != '\0'
            ? std::string("<properties><property name=\"cc_vertexz\" value=\"") + sample.vertexZ +
                  "\"/><property name=\"cc_alpha_func\" value=\"0.5\"/></properties>"
            : "";
    CCTMXTiledMap* map = build(mapDocument(
        sample.orientation, 6, 8, 16, 16,
        tileset(1, 16, 16, "tiles.png") + "<layer name=\"l\" width=\"6\" height=\"8\">" +
            properties + tmxtest::dataElement(filled(48, 1), Encoding::Csv) + "</layer>"));
    ASSERT_NE(map, nullptr);
    CCTMXLayer* layer = layerAt(map, 0);
    ASSERT_NE(layer, nullptr);
    // The map is 6 wide, so cell (x, y) is index x + y * 6.
    const engine::ccV3F_C4B_T2F_Quad* quad = quadForCell(layer, sample.x + sample.y * 6);
    ASSERT_NE(quad, nullptr);
    EXPECT_FLOAT_EQ(quad->bl.vertices.z, sample.z);
    EXPECT_FLOAT_EQ(quad->tr.vertices.z, sample.z);
    // vertexZForPos returns an int; every case uses a whole depth, so the cast loses nothing.
    EXPECT_EQ(layer->vertexZForPos(CCPoint(sample.x, sample.y)), static_cast<int>(sample.z));

    // Only the value "automatic" selects the alpha-test shader; a fixed number such as -5 keeps
    // the plain textured-colour shader.
    const bool automatic = std::string(sample.vertexZ) == "automatic";
    EXPECT_EQ(layer->usesAutomaticVertexZ(), automatic);
    EXPECT_EQ(layer->getShaderProgram(),
              engine::CCShaderCache::sharedShaderCache()->programForKey(
                  automatic ? engine::kCCShader_PositionTextureColorAlphaTest
                            : engine::kCCShader_PositionTextureColor));
}

// Expected depths: orthogonal automatic is -(8 - y), so (5, 7) gives -1; isometric automatic is
// -(14 - x - y), so (2, 3) gives -9; hexagonal automatic and no property give 0; a fixed value
// applies to every cell whatever the orientation.
INSTANTIATE_TEST_SUITE_P(
    Cases, TMXLayerVertexZ,
    testing::Values(VertexZCase{"NoPropertyTopRow", "orthogonal", "", 0, 0, 0},
                    VertexZCase{"OrthogonalTopRow", "orthogonal", "automatic", 3, 0, -8},
                    VertexZCase{"OrthogonalBottomRow", "orthogonal", "automatic", 5, 7, -1},
                    VertexZCase{"IsometricCorner", "isometric", "automatic", 0, 0, -14},
                    VertexZCase{"IsometricMiddle", "isometric", "automatic", 2, 3, -9},
                    VertexZCase{"HexagonalAutomatic", "hexagonal", "automatic", 2, 3, 0},
                    VertexZCase{"FixedValue", "orthogonal", "-5", 4, 6, -5},
                    VertexZCase{"FixedOnIsometric", "isometric", "-5", 1, 1, -5}),
    [](const testing::TestParamInfo<VertexZCase>& info) { return std::string(info.param.name); });

struct OffsetCase {
    const char* name;
    const char* orientation;
    float x, y;
    float expectedX, expectedY;
};

class TMXLayerOffset : public tmxtest::TmxNodeTest,
                       public testing::WithParamInterface<OffsetCase> {};

TEST_P(TMXLayerOffset, OffsetInTilesMovesTheLayer)
{
    const OffsetCase& sample = GetParam();
    writeImage("tiles.png", tmxtest::solidPng(128, 64, {255, 255, 255, 255}));
    char offset[64];
    // %g drops trailing zeros, so 1 and 2 become x="1" y="2".
    std::snprintf(offset, sizeof offset, " x=\"%g\" y=\"%g\"", sample.x, sample.y);
    CCTMXTiledMap* map =
        build(mapDocument(sample.orientation, 2, 2, 64, 32,
                          tileset(1, 64, 32, "tiles.png") +
                              layerElement("l", 2, 2, filled(4, 1), Encoding::Base64, offset)));
    ASSERT_NE(map, nullptr);
    CCTMXLayer* layer = layerAt(map, 0);
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(layer->getPosition().x, sample.expectedX);
    EXPECT_FLOAT_EQ(layer->getPosition().y, sample.expectedY);
}

// Offsets count in 64x32 tiles: orthogonal (1, 2) gives (64, -64) with y negated; isometric (2, 1)
// gives x = 32 * (2 - 1) = 32 and y = -16 * (2 + 1) = -48; hexagonal leaves the layer at the
// origin.
INSTANTIATE_TEST_SUITE_P(Cases, TMXLayerOffset,
                         testing::Values(OffsetCase{"Orthogonal", "orthogonal", 1, 2, 64, -64},
                                         OffsetCase{"Isometric", "isometric", 2, 1, 32, -48},
                                         OffsetCase{"HexagonalIgnored", "hexagonal", 1, 2, 0, 0}),
                         [](const testing::TestParamInfo<OffsetCase>& info) {
                             return std::string(info.param.name);
                         });

class TMXLayerTiles : public tmxtest::TmxNodeTest {};

TEST_F(TMXLayerTiles, AtlasStartsAtAThirdOfTheCellsAndHoldsOnlyFilledCells)
{
    writeImage("tiles.png", tmxtest::solidPng(16, 16, {255, 255, 255, 255}));
    // 10,000 cells with only three of them filled.
    std::vector<uint32_t> gids(100 * 100, 0);
    gids[0] = 1;
    gids[5050] = 1;
    // The flip flag sets the top bit; the cell still counts as filled and the flag stays in the
    // maximum GID.
    gids[9999] = 0x80000001u;
    CCTMXTiledMap* map = build(mapDocument(
        "orthogonal", 100, 100, 16, 16,
        tileset(1, 16, 16, "tiles.png") + layerElement("big", 100, 100, gids, Encoding::Gzip)));
    ASSERT_NE(map, nullptr);
    CCTMXLayer* layer = layerAt(map, 0);
    ASSERT_NE(layer, nullptr);
    // 3501 is 35 percent of the 10,000 cells plus one, sized from the cell count rather than from
    // the three filled cells.
    EXPECT_EQ(layer->getTextureAtlas()->getCapacity(), 3501u);
    ASSERT_EQ(quadCount(layer), 3u);
    const engine::ccCArray* cells = layer->getAtlasIndexArray();
    ASSERT_EQ(cells->elementCount, 3u);
    // Slots hold the cell index of each quad, in cell order.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(cells->slots[0]), 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(cells->slots[1]), 5050u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(cells->slots[2]), 9999u);
    EXPECT_EQ(layer->getMinGID(), 1u);
    EXPECT_EQ(layer->getMaxGID(), 0x80000001u);
}

TEST_F(TMXLayerTiles, AtlasGrowsWhenMostCellsAreFilled)
{
    writeImage("tiles.png", tmxtest::solidPng(16, 16, {255, 255, 255, 255}));
    CCTMXTiledMap* map =
        build(mapDocument("orthogonal", 10, 10, 16, 16,
                          tileset(1, 16, 16, "tiles.png") +
                              layerElement("full", 10, 10, filled(100, 1), Encoding::Csv)));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(quadCount(layerAt(map, 0)), 100u);
    // All 100 cells are filled, so the atlas must end with at least 100 slots whatever it started
    // with.
    EXPECT_GE(layerAt(map, 0)->getTextureAtlas()->getCapacity(), 100u);
}

TEST_F(TMXLayerTiles, RectForGidPicksTheTileInTheImage)
{
    // Tiles of 8 x 8 with 2 pixels of spacing and 1 of margin in a 41-pixel-wide image: 4
    // columns. GID 7 (first GID 2) is the sixth tile: column 1, row 1.
    writeImage("tiles.png", tmxtest::solidPng(41, 41, {255, 255, 255, 255}));
    // (41 - 2 * 1 + 2) / (8 + 2) = 4 columns; local index 7 - 2 = 5 gives column 5 % 4 = 1 and row
    // 5 / 4 = 1, so x = 1 + 1 * (8 + 2) = 11 and y likewise 11.
    CCTMXTiledMap* map = build(mapDocument(
        "orthogonal", 1, 1, 8, 8,
        "<tileset firstgid=\"2\" name=\"s\" tilewidth=\"8\" tileheight=\"8\" spacing=\"2\" "
        "margin=\"1\"><image source=\"tiles.png\"/></tileset>" +
            layerElement("l", 1, 1, {7})));
    ASSERT_NE(map, nullptr);
    CCTMXLayer* layer = layerAt(map, 0);
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(layer->getTileSet()->m_tImageSize.width, 41);
    const engine::CCRect rect = layer->getTileSet()->rectForGID(7);
    EXPECT_TRUE(rect.equals(engine::CCRect(11, 11, 8, 8)));
    // Texture coordinates of the quad follow that rectangle.
    const engine::ccV3F_C4B_T2F_Quad* quad = quadForCell(layer, 0);
    ASSERT_NE(quad, nullptr);
    // Texture coordinates are fractions of the texture width, so scaling by the width gives back
    // 11 and 11 + 8 = 19.
    const float wide = static_cast<float>(layer->getTexture()->getPixelsWide());
    EXPECT_NEAR(quad->tl.texCoords.u * wide, 11, 0.01);
    EXPECT_NEAR(quad->tr.texCoords.u * wide, 19, 0.01);
}

TEST_F(TMXLayerTiles, FlagsMirrorAndTurnTheTile)
{
    writeImage("tiles.png", tmxtest::solidPng(16, 16, {255, 255, 255, 255}));
    const std::vector<uint32_t> gids = {1, 1 | 0x80000000u, 1 | 0x40000000u, 1 | 0x20000000u};
    CCTMXTiledMap* map =
        build(mapDocument("orthogonal", 4, 1, 16, 16,
                          tileset(1, 16, 16, "tiles.png") + layerElement("l", 4, 1, gids)));
    ASSERT_NE(map, nullptr);
    CCTMXLayer* layer = layerAt(map, 0);
    ASSERT_NE(layer, nullptr);
    const auto* plain = quadForCell(layer, 0);
    const auto* horizontal = quadForCell(layer, 1);
    const auto* vertical = quadForCell(layer, 2);
    const auto* diagonal = quadForCell(layer, 3);
    ASSERT_TRUE(plain && horizontal && vertical && diagonal);
    // A horizontal flip swaps the left and right u values and keeps v.
    EXPECT_FLOAT_EQ(horizontal->tl.texCoords.u, plain->tr.texCoords.u);
    EXPECT_FLOAT_EQ(horizontal->tl.texCoords.v, plain->tl.texCoords.v);
    // A vertical flip swaps the top and bottom v values and keeps u.
    EXPECT_FLOAT_EQ(vertical->tl.texCoords.v, plain->bl.texCoords.v);
    EXPECT_FLOAT_EQ(vertical->tl.texCoords.u, plain->tl.texCoords.u);
    // Turned about its centre, the diagonal tile still covers its own cell.
    const float xs[] = {diagonal->tl.vertices.x, diagonal->bl.vertices.x, diagonal->tr.vertices.x,
                        diagonal->br.vertices.x};
    const float ys[] = {diagonal->tl.vertices.y, diagonal->bl.vertices.y, diagonal->tr.vertices.y,
                        diagonal->br.vertices.y};
    // Cell 3 of the single 16-pixel row spans x 48 to 64 and y 0 to 16.
    EXPECT_NEAR(*std::min_element(xs, xs + 4), 48, 1e-3);
    EXPECT_NEAR(*std::max_element(xs, xs + 4), 64, 1e-3);
    EXPECT_NEAR(*std::min_element(ys, ys + 4), 0, 1e-3);
    EXPECT_NEAR(*std::max_element(ys, ys + 4), 16, 1e-3);
}

TEST_F(TMXLayerTiles, LayerTakesOverTheRecordsTileArray)
{
    writeImage("tiles.png", tmxtest::solidPng(16, 16, {255, 255, 255, 255}));
    const std::string path = folder.write(
        "maps/map.tmx",
        mapDocument("orthogonal", 2, 1, 16, 16,
                    tileset(1, 16, 16, "tiles.png") + layerElement("l", 2, 1, {1, 0})));
    // Parses the file into records without building any nodes, so create can be called by hand on
    // them.
    engine::CCTMXMapInfo* info = engine::CCTMXMapInfo::formatWithTMXFile(path.c_str());
    ASSERT_NE(info, nullptr);
    auto* record = static_cast<engine::CCTMXLayerInfo*>(info->getLayers()->objectAtIndex(0));
    auto* set = static_cast<engine::CCTMXTilesetInfo*>(info->getTilesets()->objectAtIndex(0));
    // Before create the record owns its tile array.
    ASSERT_TRUE(record->m_bOwnTiles);
    CCTMXLayer* layer = CCTMXLayer::create(set, record, info);
    ASSERT_NE(layer, nullptr);
    // After create the record no longer owns the array and the layer holds the very same pointer,
    // so the array is handed over, not copied.
    EXPECT_FALSE(record->m_bOwnTiles);
    EXPECT_EQ(layer->getTiles(), record->m_pTiles);
    // The tiles {1, 0} give one quad, since gid 0 marks an empty cell.
    layer->setupTiles();
    EXPECT_EQ(quadCount(layer), 1u);
    // Without a tileset there is no texture and so no layer.
    EXPECT_EQ(CCTMXLayer::create(nullptr, record, info), nullptr);
}

TEST_F(TMXLayerTiles, TakesNoChildrenAndIgnoresForeignRemovals)
{
    writeImage("tiles.png", tmxtest::solidPng(16, 16, {255, 255, 255, 255}));
    CCTMXTiledMap* map =
        build(mapDocument("orthogonal", 2, 1, 16, 16,
                          tileset(1, 16, 16, "tiles.png") + layerElement("l", 2, 1, {1, 1})));
    ASSERT_NE(map, nullptr);
    CCTMXLayer* layer = layerAt(map, 0);
    ASSERT_NE(layer, nullptr);
    engine::CCSprite* sprite = engine::CCSprite::create();
    // All three addChild forms are refused, so the layer keeps no children.
    layer->addChild(sprite);
    layer->addChild(sprite, 3);
    layer->addChild(sprite, 3, 7);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // Removing a sprite that is not a child, or null, must leave the tiles and quads untouched.
    layer->removeChild(sprite, true);
    layer->removeChild(nullptr, true);
    EXPECT_EQ(quadCount(layer), 2u);
    EXPECT_EQ(layer->getTiles()[0], 1u);
    EXPECT_EQ(layer->getTiles()[1], 1u);
}

TEST_F(TMXLayerTiles, LayerPropertiesAreACopyOfTheRecords)
{
    writeImage("tiles.png", tmxtest::solidPng(16, 16, {255, 255, 255, 255}));
    CCTMXTiledMap* map = build(mapDocument(
        "orthogonal", 1, 1, 16, 16,
        tileset(1, 16, 16, "tiles.png") +
            "<layer name=\"named\" width=\"1\" height=\"1\" opacity=\"0.5\"><properties>"
            "<property name=\"kind\" value=\"water\"/></properties>" +
            tmxtest::dataElement({1}, Encoding::Base64) + "</layer>"));
    ASSERT_NE(map, nullptr);
    CCTMXLayer* layer = layerAt(map, 0);
    ASSERT_NE(layer, nullptr);
    EXPECT_STREQ(layer->getLayerName(), "named");
    // Opacity 0.5 gives 255 * 0.5 = 127.5, stored as 127.
    EXPECT_EQ(layer->getOpacity(), 127);
    ASSERT_NE(layer->propertyNamed("kind"), nullptr);
    EXPECT_STREQ(layer->propertyNamed("kind")->getCString(), "water");
    // A property the record does not hold yields null.
    EXPECT_EQ(layer->propertyNamed("absent"), nullptr);
    // Each corner carries the layer's opacity (premultiplied into the white colour).
    const auto* quad = quadForCell(layer, 0);
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->tl.colors.a, 127);
}

}  // namespace
