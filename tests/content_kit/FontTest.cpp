/*
 * Writes the kit's bitmap font and digit character map, then loads them through the engine's own
 * readers and draws labels to check their pixels. The bitmap font is checked against what
 * FNTConfigLoadFile reads: its line height, the atlas beside the .fnt and its glyph set. The label
 * tests draw at the origin with a zero anchor, so the pixel coordinates they probe follow directly
 * from the glyph layout. WriteFonts is checked to skip writing when the folder already holds the
 * fonts.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/label_nodes/CCLabelAtlas.h"
#include "engine/label_nodes/CCLabelBMFont.h"
#include "tests/content_kit/KitTest.h"
#include "tests/support/content/ContentKit.h"
#include "tests/support/content/Fonts.h"
#include "tests/support/content/PixelFont.h"

using contentkit::BitmapFont;
using contentkit::CharacterMap;
using sprite_test::kClear;
using sprite_test::kWhite;

namespace {

typedef kit_test::KitTest KitFont;

}  // namespace

TEST_F(KitFont, TheBitmapFontDescribesEveryGlyphTheCacheReads)
{
    const BitmapFont font("fonts/kit.fnt", 4);
    ASSERT_TRUE(font.WriteTo(*content));
    engine::CCBMFontConfiguration* configuration = engine::FNTConfigLoadFile("fonts/kit.fnt");
    ASSERT_NE(nullptr, configuration);
    EXPECT_EQ(font.LineHeight(), configuration->m_nCommonHeight);
    EXPECT_STREQ("fonts/kit.png", configuration->getAtlasName()) << "beside the description";
    const std::set<unsigned int>* characters = configuration->getCharacterSet();
    ASSERT_NE(nullptr, characters);
    // Every PixelFont character, plus a sample of lower-case letters, must appear once in the set.
    // '@' must be absent, so the set does not simply hold every code.
    for (char c : contentkit::PixelFont::Characters() + "abcxyz") {
        EXPECT_EQ(1u, characters->count(static_cast<unsigned char>(c))) << c;
    }
    EXPECT_EQ(0u, characters->count('@'));
}

TEST_F(KitFont, ABitmapFontLabelDrawsTheGlyphPixels)
{
    ASSERT_TRUE(BitmapFont("fonts/kit.fnt", 4).WriteTo(*content));
    engine::CCLabelBMFont* label = engine::CCLabelBMFont::create("10", "fonts/kit.fnt");
    ASSERT_NE(nullptr, label);
    label->setAnchorPoint(engine::CCPoint(0, 0));
    label->setPosition(engine::CCPoint(0, 0));
    label->visit();
    // Lines are 28 high; glyphs (12 x 20) start 4 below the top, so they span y 4 to 24.
    // "1": the middle column on every row, the left column on the second row only.
    EXPECT_PIXEL_NEAR(pixel(6, 6), kWhite);
    EXPECT_PIXEL_NEAR(pixel(6, 22), kWhite);
    EXPECT_PIXEL_NEAR(pixel(2, 18), kWhite);
    EXPECT_PIXEL_NEAR(pixel(2, 22), kClear);
    EXPECT_PIXEL_NEAR(pixel(2, 14), kClear);
    // "0" from x 16: its middle column is set on the top and bottom rows only.
    EXPECT_PIXEL_NEAR(pixel(22, 22), kWhite);
    EXPECT_PIXEL_NEAR(pixel(22, 14), kClear);
    EXPECT_PIXEL_NEAR(pixel(18, 14), kWhite);
    saveFrameOnFailure("kit_bitmap_font");
}

TEST_F(KitFont, TheCharacterMapServesAtlasLabelsForDigitsAndTheirSigns)
{
    const CharacterMap digits("fonts/digits.png");
    // An atlas label finds a character's cell as its code minus First(), so the characters must
    // run on consecutive codes with no gap.
    for (size_t i = 1; i < digits.Characters().size(); ++i) {
        EXPECT_EQ(digits.Characters()[i - 1] + 1, digits.Characters()[i]) << "consecutive codes";
    }
    // The percent sign: the battle's anger gauge shows its fill as a percentage.
    for (char sign : std::string("0123456789+-./:%")) {
        EXPECT_NE(digits.Characters().find(sign), std::string::npos) << sign;
    }
    ASSERT_TRUE(digits.WriteTo(*content));
    engine::CCLabelAtlas* label =
        engine::CCLabelAtlas::create("1:/.", "fonts/digits.png", 16, 24, digits.First());
    ASSERT_NE(nullptr, label);
    // All characters sit on one row, so the items per row equal the character count.
    EXPECT_EQ(digits.Characters().size(), label->getItemsPerRow());
    // Four characters, each 16 wide, give a width of 64.
    EXPECT_EQ(64, label->getContentSize().width);
    // Aliased filtering keeps glyph edges sharp, so the probes below read pure white or pure
    // clear.
    label->getTexture()->setAliasTexParameters();
    label->setPosition(engine::CCPoint(0, 0));
    label->visit();
    // Cells are 16 x 24 with a 12 x 20 glyph two pixels in from the top-left.
    EXPECT_PIXEL_NEAR(pixel(8, 12), kWhite) << "the stem of 1";
    EXPECT_PIXEL_NEAR(pixel(3, 12), kClear);
    EXPECT_PIXEL_NEAR(pixel(24, 16), kWhite) << "the upper dot of :";
    EXPECT_PIXEL_NEAR(pixel(24, 12), kClear) << "between the dots of :";
    // The third cell starts at x 32 and the fourth at x 48, which gives these offsets.
    EXPECT_PIXEL_NEAR(pixel(32 + 12, 20), kWhite) << "the top right of /";
    EXPECT_PIXEL_NEAR(pixel(32 + 4, 20), kClear);
    EXPECT_PIXEL_NEAR(pixel(48 + 8, 4), kWhite) << "the dot";
    EXPECT_PIXEL_NEAR(pixel(48 + 8, 12), kClear) << "nothing above the dot";
    gl->saveFrame("kit_character_map");
}

TEST_F(KitFont, TheKitFontsAreWrittenOnce)
{
    ASSERT_TRUE(contentkit::WriteFonts(*content));
    EXPECT_TRUE(content->Has(contentkit::kBitmapFontPath));
    EXPECT_TRUE(content->Has("ui/font/kit_font.png"));
    EXPECT_TRUE(content->Has(contentkit::kDigitsPath));
    // The digits file is removed while the other font files are left in place, so the second
    // WriteFonts call is expected to write nothing back.
    std::filesystem::remove(content->Path(contentkit::kDigitsPath));
    ASSERT_TRUE(contentkit::WriteFonts(*content));
    EXPECT_FALSE(std::filesystem::exists(content->Path(contentkit::kDigitsPath)))
        << "a folder that has the fonts is not written again";
}
