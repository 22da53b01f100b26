/*
 * Tests how CCLabelAtlas builds a label from fixed 12 x 32 cells cut from one image. Each byte of
 * the text, minus the start character, picks a cell, and each item becomes one quad in the label's
 * texture atlas. makeDigits writes a 120 x 32 image of ten cells, each filled with its own colour,
 * and the tests read the quads, the content size, the colours and the drawn pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/label_nodes/CCLabelAtlas.h"
#include "engine/textures/CCTextureAtlas.h"
#include "tests/engine/label_nodes/LabelTestSupport.h"

namespace {

using engine::CCLabelAtlas;
using label_test::LabelTest;
using testing_support::Pixel;

const int kItemWidth = 12;
const int kItemHeight = 32;

// A digits image: ten 12 x 32 cells side by side, cell k filled with colour k.
Pixel cellColour(int cell)
{
    // Every cell gets a different colour; for example, cell 3 is (70, 155, 255, 255).
    return Pixel{static_cast<uint8_t>(20 * cell + 10), static_cast<uint8_t>(200 - 15 * cell),
                 static_cast<uint8_t>(cell % 2 ? 255 : 0), 255};
}

class CharacterMapLabel : public LabelTest {
protected:
    // With the default start of '0', the characters '0' to '9' pick cells 0 to 9.
    CCLabelAtlas* makeDigits(const char* text, unsigned int start = '0')
    {
        std::vector<Pixel> pixels;
        for (int row = 0; row < kItemHeight; ++row) {
            for (int x = 0; x < 10 * kItemWidth; ++x) {
                pixels.push_back(cellColour(x / kItemWidth));
            }
        }
        writePng("digits.png", 10 * kItemWidth, kItemHeight, pixels);
        return CCLabelAtlas::create(text, "digits.png", kItemWidth, kItemHeight, start);
    }

    static const engine::ccV3F_C4B_T2F_Quad& quad(CCLabelAtlas* label, unsigned int index)
    {
        return label->getTextureAtlas()->getQuads()[index];
    }
};

TEST_F(CharacterMapLabel, EachByteShowsItsCell)
{
    CCLabelAtlas* label = makeDigits("907");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getItemsPerRow(), 10u);
    EXPECT_EQ(label->getItemsPerColumn(), 1u);
    // Three items, each 12 wide, give 36. Each cell is 12 / 120 = 0.1 of the image's width, which
    // is the step in u.
    EXPECT_FLOAT_EQ(label->getContentSize().width, 36);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 32);
    EXPECT_EQ(label->getQuadsToDraw(), 3u);

    const int cells[] = {9, 0, 7};
    for (unsigned int i = 0; i < 3; ++i) {
        const engine::ccV3F_C4B_T2F_Quad& q = quad(label, i);
        EXPECT_FLOAT_EQ(q.tl.texCoords.u, cells[i] * 0.1f) << "item " << i;
        EXPECT_FLOAT_EQ(q.br.texCoords.u, cells[i] * 0.1f + 0.1f) << "item " << i;
        EXPECT_FLOAT_EQ(q.tl.texCoords.v, 0);
        EXPECT_FLOAT_EQ(q.bl.texCoords.v, 1);
        EXPECT_FLOAT_EQ(q.bl.vertices.x, i * 12.0f);
        EXPECT_FLOAT_EQ(q.tr.vertices.x, i * 12.0f + 12);
        EXPECT_FLOAT_EQ(q.tr.vertices.y, 32);
    }
}

TEST_F(CharacterMapLabel, ByteBelowTheStartWrapsToAHighCell)
{
    // '/' is one below '0', and the test expects that difference to wrap around to cell 255.
    CCLabelAtlas* label = makeDigits("/");
    ASSERT_NE(label, nullptr);
    // Cell 255 of a ten-wide grid: column 5, row 25.
    EXPECT_FLOAT_EQ(quad(label, 0).tl.texCoords.u, 0.5f);
    EXPECT_FLOAT_EQ(quad(label, 0).tl.texCoords.v, 25.0f);
}

TEST_F(CharacterMapLabel, ShorterTextDrawsFewerQuadsAndEmptyDrawsNone)
{
    CCLabelAtlas* label = makeDigits("12345");
    ASSERT_NE(label, nullptr);
    label->setString("12");
    EXPECT_EQ(label->getQuadsToDraw(), 2u);
    // Quads left over from the longer text stay in the atlas but fall outside the count that is
    // drawn.
    EXPECT_EQ(label->getTextureAtlas()->getTotalQuads(), 5u) << "stale quads stay undrawn";
    EXPECT_FLOAT_EQ(label->getContentSize().width, 24);

    label->setString("1234567890");
    EXPECT_EQ(label->getQuadsToDraw(), 10u);
    // Ten items need more room than the five created first, so the atlas grows.
    EXPECT_GE(label->getTextureAtlas()->getCapacity(), 10u);

    label->setString("");
    EXPECT_EQ(label->getQuadsToDraw(), 0u);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 0);
    // With no items the width drops to 0, while the height stays at one item's height.
    EXPECT_FLOAT_EQ(label->getContentSize().height, 32);
    EXPECT_STREQ(label->getString(), "");
}

TEST_F(CharacterMapLabel, OpacityPremultipliesTheStoredColour)
{
    CCLabelAtlas* label = makeDigits("1");
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->isOpacityModifyRGB()) << "PNG textures with alpha are premultiplied";
    label->setColor(engine::ccRED);
    label->setOpacity(128);
    // With premultiplied opacity, red is shown as 255 * 128 / 255 = 128, while getColor keeps 255.
    EXPECT_EQ(label->getDisplayedColor().r, 128);
    EXPECT_EQ(label->getColor().r, 255);

    label->setOpacityModifyRGB(false);
    EXPECT_EQ(label->getColor().r, 255);
    EXPECT_EQ(label->getDisplayedColor().r, 255);
}

TEST_F(CharacterMapLabel, ImageNarrowerThanAnItemDrawsNothing)
{
    // An image 4 wide holds 4 / 12 = 0 items per row, so no quads are built and visiting draws
    // nothing. An image that is missing makes create fail.
    writePng("narrow.png", 4, 32, std::vector<Pixel>(4 * 32, sprite_test::kWhite));
    CCLabelAtlas* label = CCLabelAtlas::create("123", "narrow.png", kItemWidth, kItemHeight, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getItemsPerRow(), 0u);
    EXPECT_EQ(label->getQuadsToDraw(), 0u);
    label->visit();
    EXPECT_EQ(drawsSinceSetUp(), 0u);
    EXPECT_EQ(CCLabelAtlas::create("1", "absent.png", kItemWidth, kItemHeight, '0'), nullptr);
}

TEST_F(CharacterMapLabel, DrawsTheCellsOfItsText)
{
    CCLabelAtlas* label = makeDigits("31");
    ASSERT_NE(label, nullptr);
    // Alias filtering keeps the sampled colours equal to the cell colours.
    label->getTexture()->setAliasTexParameters();
    label->setPosition(engine::CCPoint(2, 2));
    label->visit();

    // Item 0 centres at (6, 16) and item 1 at (18, 16), each offset by the label's position, while
    // x = 30 lies past the 24-pixel width.
    EXPECT_PIXEL_NEAR(pixel(2 + 6, 2 + 16), cellColour(3));
    EXPECT_PIXEL_NEAR(pixel(2 + 18, 2 + 16), cellColour(1));
    EXPECT_PIXEL_NEAR(pixel(2 + 30, 2 + 16), sprite_test::kClear);
    EXPECT_EQ(drawsSinceSetUp(), 1u);
    gl->saveFrame("character_map_label");
}

}  // namespace
