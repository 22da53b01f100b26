#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CCDirector.h"
#include "tests/engine/tilemap_parallax_nodes/TmxNodeFixture.h"

using engine::CCTMXTiledMap;
using testing_support::Pixel;
using tmxtest::Encoding;
using tmxtest::layerElement;
using tmxtest::mapDocument;
using tmxtest::Rgba;

namespace {

const Rgba kRedTexel = {255, 0, 0, 255};
const Rgba kGreenTexel = {0, 255, 0, 255};
const Rgba kBlueTexel = {0, 0, 255, 255};
const Rgba kWhiteTexel = {255, 255, 255, 255};
const Rgba kYellowTexel = {255, 255, 0, 255};

const Pixel kRed = {255, 0, 0, 255};
const Pixel kGreen = {0, 255, 0, 255};
const Pixel kBlue = {0, 0, 255, 255};
const Pixel kWhite = {255, 255, 255, 255};
const Pixel kYellow = {255, 255, 0, 255};
const Pixel kNothing = {0, 0, 0, 0};

const unsigned int kH = 0x80000000u;
const unsigned int kV = 0x40000000u;
const unsigned int kD = 0x20000000u;

// Two 16 x 16 tiles side by side: tile 1 has a red, green, blue and white quarter (top left,
// top right, bottom left, bottom right); tile 2 is yellow.
std::string quarteredTiles()
{
    std::vector<Rgba> pixels;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (x >= 16) {
                pixels.push_back(kYellowTexel);
            } else if (y < 8) {
                pixels.push_back(x < 8 ? kRedTexel : kGreenTexel);
            } else {
                pixels.push_back(x < 8 ? kBlueTexel : kWhiteTexel);
            }
        }
    }
    return tmxtest::pngFile(32, 16, pixels);
}

struct Quarters {
    Pixel topLeft, topRight, bottomLeft, bottomRight;
};

class TMXDrawTest : public tmxtest::TmxNodeTest {
protected:
    void draw(CCTMXTiledMap* map)
    {
        drawsBefore = engine::g_uNumberOfDraws;
        map->visit();
    }

    // The quarters of the cell whose bottom-left corner is at the pixel (x, y), 16 x 16.
    Quarters quartersAt(int x, int y) const
    {
        return {pixel(x + 4, y + 12), pixel(x + 12, y + 12), pixel(x + 4, y + 4),
                pixel(x + 12, y + 4)};
    }

    void expectQuarters(int column, int row, const Quarters& expected)
    {
        // Three rows of 16 pixels: row 0 of the file is the top one.
        const Quarters got = quartersAt(column * 16, (2 - row) * 16);
        SCOPED_TRACE("cell " + std::to_string(column) + "," + std::to_string(row));
        EXPECT_PIXEL_NEAR(got.topLeft, expected.topLeft);
        EXPECT_PIXEL_NEAR(got.topRight, expected.topRight);
        EXPECT_PIXEL_NEAR(got.bottomLeft, expected.bottomLeft);
        EXPECT_PIXEL_NEAR(got.bottomRight, expected.bottomRight);
    }

    unsigned int drawsBefore = 0;
};

TEST_F(TMXDrawTest, SmallOrthogonalMapShowsEveryTileMirroredAsFlagged)
{
    writeImage("quarters.png", quarteredTiles());
    folder.write("maps/quarters.tsx",
                 "<tileset name=\"quarters\" tilewidth=\"16\" tileheight=\"16\">"
                 "<image source=\"quarters.png\" width=\"32\" height=\"16\"/></tileset>");
    const std::vector<uint32_t> ground = {1, 1 | kH, 1 | kV, 1 | kD,  // top row
                                          2, 0,      0,      2,       //
                                          2, 0,      0,      0};
    const std::vector<uint32_t> top = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 2 | kH | kV};
    CCTMXTiledMap* map =
        build(mapDocument("orthogonal", 4, 3, 16, 16,
                          "<tileset firstgid=\"1\" source=\"quarters.tsx\"/>" +
                              layerElement("ground", 4, 3, ground, Encoding::Zlib) +
                              layerElement("top", 4, 3, top, Encoding::Csv)));
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->getChildrenCount(), 2u);
    draw(map);
    gl->saveFrame("tmx_orthogonal_map");

    expectQuarters(0, 0, {kRed, kGreen, kBlue, kWhite});
    expectQuarters(1, 0, {kGreen, kRed, kWhite, kBlue});
    expectQuarters(2, 0, {kBlue, kWhite, kRed, kGreen});
    expectQuarters(3, 0, {kRed, kBlue, kGreen, kWhite});
    expectQuarters(0, 1, {kYellow, kYellow, kYellow, kYellow});
    expectQuarters(1, 1, {kNothing, kNothing, kNothing, kNothing});
    expectQuarters(3, 1, {kYellow, kYellow, kYellow, kYellow});
    // The later layer draws over the earlier one.
    expectQuarters(0, 2, {kRed, kGreen, kBlue, kWhite});
    expectQuarters(3, 2, {kYellow, kYellow, kYellow, kYellow});
    // Nothing above the map's three rows.
    EXPECT_PIXEL_NEAR(pixel(8, 56), kNothing);
    // One draw call per layer.
    EXPECT_EQ(engine::g_uNumberOfDraws - drawsBefore, 2u);
}

TEST_F(TMXDrawTest, LayerBeyondSixteenBitIndicesDrawsInChunks)
{
    writeImage("dot.png", tmxtest::solidPng(2, 2, kGreenTexel));
    const int side = 130;  // 16,900 tiles: more than one draw call can index
    CCTMXTiledMap* map = build(
        mapDocument("orthogonal", side, side, 1, 1,
                    tileset(1, 1, 1, "dot.png") +
                        layerElement("dots", side, side, filled(side * side, 1), Encoding::Zlib)));
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->getChildrenCount(), 1u);
    EXPECT_EQ(quadCount(layerAt(map, 0)), static_cast<unsigned int>(side * side));
    draw(map);

    // Row r of the file is drawn at y = 129 - r; rows from 127 on come after quad 16,384.
    EXPECT_PIXEL_NEAR(pixel(0, 63), kGreen);
    EXPECT_PIXEL_NEAR(pixel(63, 3), kGreen);
    EXPECT_PIXEL_NEAR(pixel(10, 2), kGreen);
    EXPECT_PIXEL_NEAR(pixel(63, 0), kGreen);
    EXPECT_EQ(engine::g_uNumberOfDraws - drawsBefore, 2u);
    saveFrameOnFailure("tmx_chunked_layer");
}

}  // namespace
