/*
 * Checks the content kit's picture tools: Canvas images are encoded as PNG or JPEG and decoded
 * back with engine::CCImage, and the PixelFont glyph set that Canvas::Text draws with is tested.
 * PixelOf reads one decoded pixel as four bytes. Near compares colours channel by channel with a
 * tolerance, which the lossy JPEG check needs. The font tests check glyphs cell by cell and test
 * drawing at a scale against known pixels.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/CCImage.h"
#include "tests/support/content/Canvas.h"
#include "tests/support/content/PixelFont.h"

using contentkit::Canvas;
using contentkit::Colour;
using contentkit::PixelFont;

namespace {

const Colour kFill = {200, 40, 90, 255};

// The pixel at (x, y), rows top first, of a decoded image.
Colour PixelOf(engine::CCImage& image, int x, int y)
{
    // Data is read as four bytes per pixel, row-major from the top. For example, (2, 1) on a
    // 20-wide image is at offset (20 + 2) * 4 = 88. The size_t cast does the multiplication
    // outside int.
    const unsigned char* p = image.getData() + (static_cast<size_t>(y) * image.getWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool Near(Colour a, Colour b, int tolerance)
{
    // Alpha is not compared, only red, green and blue.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

}  // namespace

TEST(KitPicture, AFlatPanelDecodesWithItsBorderAndFill)
{
    const std::string png = Canvas::Flat(20, 10, kFill, 2).Png();
    engine::CCImage image;
    ASSERT_TRUE(image.initWithImageData(png.data(), static_cast<int>(png.size())));
    ASSERT_EQ(20, image.getWidth());
    ASSERT_EQ(10, image.getHeight());
    // Flat(20, 10, fill, 2) draws a two-pixel border in the fill shaded by 0.55, with the fill
    // inside. Columns 0-1 and 18-19 and rows 0-1 and 8-9 are border, so (2, 2) and (17, 7) are the
    // first and last fill pixels.
    EXPECT_EQ(contentkit::Shade(kFill, 0.55f), PixelOf(image, 0, 0));
    EXPECT_EQ(contentkit::Shade(kFill, 0.55f), PixelOf(image, 19, 9));
    EXPECT_EQ(contentkit::Shade(kFill, 0.55f), PixelOf(image, 1, 5)) << "border two pixels wide";
    EXPECT_EQ(kFill, PixelOf(image, 2, 2));
    EXPECT_EQ(kFill, PixelOf(image, 17, 7));
}

TEST(KitPicture, AJpegDecodesToNearlyTheSameColours)
{
    Canvas canvas(32, 16, kFill);
    // The left half is the fill and the right half white. The samples at x=4 and x=28 lie away
    // from the seam, where JPEG smears colours, and the tolerance of 12 allows for the lossy
    // encoding.
    canvas.FillRect(16, 0, 16, 16, contentkit::kWhite);
    const std::string jpeg = canvas.Jpeg();
    ASSERT_EQ(std::string("\xFF\xD8"), jpeg.substr(0, 2));
    engine::CCImage image;
    ASSERT_TRUE(image.initWithImageData(jpeg.data(), static_cast<int>(jpeg.size())));
    ASSERT_EQ(32, image.getWidth());
    EXPECT_TRUE(Near(kFill, PixelOf(image, 4, 8), 12));
    EXPECT_TRUE(Near(contentkit::kWhite, PixelOf(image, 28, 8), 12));
}

TEST(KitPicture, TheEmptyPictureEncodesToNothing)
{
    // A canvas with no area, whether default-built or 0 wide, encodes to an empty string rather
    // than an image.
    EXPECT_EQ("", Canvas().Png());
    EXPECT_EQ("", Canvas(0, 5).Jpeg());
}

TEST(KitPixelFont, EveryGlyphButTheSpaceHasPixelsAndNoTwoGlyphsAreAlike)
{
    std::string seen;
    for (char c : PixelFont::Characters()) {
        std::string cells;
        for (int row = 0; row < PixelFont::kHeight; ++row) {
            for (int column = 0; column < PixelFont::kWidth; ++column) {
                cells += PixelFont::Pixel(c, column, row) ? '#' : '.';
            }
        }
        // The space must be blank, and every other glyph must have at least one set cell.
        EXPECT_EQ(c == ' ', cells.find('#') == std::string::npos) << c;
        // seen grows by 16 characters per glyph, the character followed by its 15 cells. The
        // stride assumes kWidth * kHeight is 15, and each new glyph is compared with every earlier
        // one.
        for (size_t i = 0; i < seen.size(); i += 16) {
            EXPECT_NE(seen.substr(i + 1, 15), cells) << c << " looks like " << seen[i];
        }
        seen += c + cells;
    }
    EXPECT_NE(std::string::npos, PixelFont::Characters().find("0123456789:"));
    EXPECT_NE(std::string::npos, PixelFont::Characters().find('/'));
}

TEST(KitPixelFont, SmallLettersAreDrawnAsCapitalsAndUnknownCharactersBlank)
{
    EXPECT_TRUE(PixelFont::Has('a'));
    for (int row = 0; row < PixelFont::kHeight; ++row) {
        for (int column = 0; column < PixelFont::kWidth; ++column) {
            EXPECT_EQ(PixelFont::Pixel('G', column, row), PixelFont::Pixel('g', column, row));
        }
    }
    EXPECT_FALSE(PixelFont::Has('@'));
    Canvas canvas(16, 8);
    // '@' has no glyph, so drawing it leaves the canvas identical to a fresh one.
    canvas.Text(0, 0, "@", 2, contentkit::kWhite);
    EXPECT_EQ(Canvas(16, 8).Pixels(), canvas.Pixels());
    EXPECT_FALSE(PixelFont::Pixel('1', 3, 0)) << "outside the cell";
}

TEST(KitPixelFont, TextIsDrawnAtItsScale)
{
    Canvas canvas(12, 20);
    // At scale 4, each cell is a 4x4 block, and the returned advance is 3 glyph columns plus one
    // blank column, times 4, which is 16.
    EXPECT_EQ(16, canvas.Text(0, 0, "1", 4, contentkit::kWhite)) << "glyph and one blank column";
    // "1": the middle column is set on every row, the left one only on the second and last.
    EXPECT_EQ(contentkit::kWhite, canvas.At(5, 1));
    EXPECT_EQ(contentkit::kWhite, canvas.At(6, 18));
    EXPECT_EQ(contentkit::kWhite, canvas.At(1, 5));
    EXPECT_EQ(contentkit::kTransparent, canvas.At(1, 1));
    EXPECT_EQ(contentkit::kTransparent, canvas.At(10, 9));
}
