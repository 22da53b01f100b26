/*
 * Builds sprite sheets with contentkit::SpriteSheet, writes them into the KitTest content folder
 * and loads them into the engine's shared CCSpriteFrameCache. Frames are checked by name, by
 * rectangle and by the pixels a sprite draws from them. A parameterised test repeats one sheet of
 * three flat pictures in plist formats 0 to 3. The packing tests check that many frames wrap into
 * rows without overlap and that re-adding a name replaces it. The last tests load the demo's hero
 * sheet, shared sheet and single pictures, and count pixels to tell words or shapes from a plain
 * box of colour.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/CCImage.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "engine/sprite_nodes/CCSpriteFrame.h"
#include "tests/content_kit/KitTest.h"
#include "tests/support/content/ContentKit.h"
#include "tests/support/content/SpriteSheet.h"

using contentkit::Canvas;
using contentkit::Colour;
using contentkit::SpriteSheet;
using engine::CCSpriteFrameCache;
using kit_test::ToPixel;

namespace {

// One test picture: its frame name, its size in pixels and its flat colour. The sizes differ, and
// one name has no folder, so the frames vary in shape and path.
struct Picture {
    const char* name;
    int width, height;
    Colour colour;
};

const std::vector<Picture>& Pictures()
{
    // Built once on first call and returned by reference, so both loops in the test walk the same
    // order.
    static const std::vector<Picture> pictures = {
        {"ui/red.png", 20, 12, {220, 30, 30, 255}},
        {"ui/green.png", 8, 16, {30, 200, 60, 255}},
        {"blue.png", 14, 14, {40, 60, 230, 255}},
    };
    return pictures;
}

bool Overlap(const engine::CCRect& a, const engine::CCRect& b)
{
    // The comparisons are strict, so rectangles that only touch at an edge do not count as
    // overlapping.
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

// The parameter is the plist format number handed to SpriteSheet.
class KitSheet : public kit_test::KitTest, public ::testing::WithParamInterface<int> {};

typedef kit_test::KitTest KitSheetPacking;

}  // namespace

TEST_P(KitSheet, EveryFrameLoadsWithItsRectangleAndDrawsItsPicture)
{
    SpriteSheet sheet("sheets/kit.plist", GetParam());
    for (const Picture& picture : Pictures()) {
        // Each picture gets a two-pixel border and an alias made of alias_ plus its name; only
        // format 3 writes aliases, as checked below.
        sheet.Add(picture.name, Canvas::Flat(picture.width, picture.height, picture.colour, 2),
                  {std::string("alias_") + picture.name});
    }
    ASSERT_TRUE(sheet.WriteTo(*content));
    EXPECT_TRUE(content->Has("sheets/kit.png"));
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile("sheets/kit.plist");

    // Sprites are drawn left to right along y=2, each starting two pixels after the previous one's
    // width: red at x=2, green at x=24 and blue at x=34.
    float x = 2;
    for (const Picture& picture : Pictures()) {
        SCOPED_TRACE(picture.name);
        engine::CCSpriteFrame* frame = cache->spriteFrameByName(picture.name);
        ASSERT_NE(nullptr, frame);
        EXPECT_FALSE(frame->isRotated());
        EXPECT_EQ(picture.width, frame->getRect().extent.width);
        EXPECT_EQ(picture.height, frame->getRect().extent.height);
        EXPECT_EQ(picture.width, frame->getOriginalSize().width);
        EXPECT_EQ(GetParam() == 3,
                  cache->spriteFrameByName((std::string("alias_") + picture.name).c_str()) == frame)
            << "aliases exist in format 3 only";

        engine::CCSprite* sprite = engine::CCSprite::createWithSpriteFrame(frame);
        ASSERT_NE(nullptr, sprite);
        // Nearest-pixel sampling keeps flat colours exact at the sampled pixels instead of
        // blending them with their neighbours.
        sprite->getTexture()->setAliasTexParameters();
        sprite->setAnchorPoint(engine::CCPoint(0, 0));
        sprite->setPosition(engine::CCPoint(x, 2));
        sprite->visit();
        // The centre must show the fill and the bottom-left corner the shaded border; for red, the
        // centre is (12, 8) and the corner (2, 2).
        EXPECT_PIXEL_NEAR(pixel(static_cast<int>(x) + picture.width / 2, 2 + picture.height / 2),
                          ToPixel(picture.colour));
        EXPECT_PIXEL_NEAR(pixel(static_cast<int>(x), 2),
                          ToPixel(contentkit::Shade(picture.colour, 0.55f)));
        x += picture.width + 2;
    }
    // Named per format so that the four runs keep separate images.
    saveFrameOnFailure("kit_sheet_format_" + std::to_string(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Formats, KitSheet, ::testing::Values(0, 1, 2, 3));

TEST_F(KitSheetPacking, ASheetOfManyFramesWrapsIntoRowsWithoutOverlap)
{
    SpriteSheet sheet("many.plist");
    for (int i = 0; i < 60; ++i) {
        // Sixty frames whose widths run from 40 to 100 by i mod 7 and whose heights run from 20 to
        // 44 by i mod 5, each coloured from its name.
        sheet.Add("f" + std::to_string(i) + ".png",
                  Canvas::Flat(40 + i % 7 * 10, 20 + i % 5 * 6,
                               contentkit::ColourFor("f" + std::to_string(i))));
    }
    ASSERT_TRUE(sheet.WriteTo(*content));
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile("many.plist");
    std::vector<engine::CCRect> rects;
    // Each frame must keep its width, lie inside the texture and overlap none of the frames
    // checked before it, so every pair is compared once.
    for (const SpriteSheet::Frame& added : sheet.Frames()) {
        engine::CCSpriteFrame* frame = cache->spriteFrameByName(added.name.c_str());
        ASSERT_NE(nullptr, frame) << added.name;
        const engine::CCRect rect = frame->getRect();
        EXPECT_EQ(added.picture.Width(), rect.extent.width) << added.name;
        EXPECT_LE(rect.getMaxX(), frame->getTexture()->getPixelsWide()) << added.name;
        EXPECT_LE(rect.getMaxY(), frame->getTexture()->getPixelsHigh()) << added.name;
        for (const engine::CCRect& other : rects) {
            EXPECT_FALSE(Overlap(rect, other)) << added.name;
        }
        rects.push_back(rect);
    }
    // The tallest frame is 44 high, so an atlas taller than 50 shows that the packer used more
    // than one row.
    EXPECT_GT(sheet.Atlas().Height(), 50) << "the frames do not fit one row";
}

TEST_F(KitSheetPacking, AFrameAddedTwiceKeepsTheLastPicture)
{
    SpriteSheet sheet("twice.plist");
    // A second Add under the same name replaces the first picture rather than adding a frame.
    sheet.Add("a.png", Canvas::Flat(10, 10, contentkit::kWhite));
    sheet.Add("a.png", Canvas::Flat(30, 10, contentkit::kWhite));
    ASSERT_EQ(1u, sheet.Frames().size());
    EXPECT_EQ(30, sheet.Frames()[0].picture.Width());
    EXPECT_TRUE(sheet.Has("a.png"));
    EXPECT_EQ("twice.png", sheet.ImagePath());
}

// A hero's figure stands in the demo for the game's portraits (team cards, details, reveals):
// a face over shoulders, so the screens show a hero rather than a box of colour.
TEST_F(KitSheetPacking, AHerosFigureIsAFaceOverShouldersNotABox)
{
    // The sheet is written under hero_ios/role/ and is loaded below by that plist path. The
    // picture is also written as a file of its own.
    ASSERT_TRUE(contentkit::WriteHeroSheet(*content, "h_1001.png"));
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile("hero_ios/role/h_1001.plist");
    engine::CCSpriteFrame* frame = cache->spriteFrameByName("h_1001.png");
    ASSERT_NE(nullptr, frame);
    engine::CCSprite* sprite = engine::CCSprite::createWithSpriteFrame(frame);
    ASSERT_NE(nullptr, sprite);
    // A third of its size, to fit the surface.
    sprite->setScale(1.0f / 3);
    sprite->setAnchorPoint(engine::CCPoint(0, 0));
    sprite->setPosition(engine::CCPoint(0, 0));
    // The size as drawn at one third scale; the counting loop below covers only this area.
    const int width = static_cast<int>(frame->getOriginalSize().width) / 3;
    const int height = static_cast<int>(frame->getOriginalSize().height) / 3;
    // Sampled before drawing, so it is what the top corners must still show if the figure leaves
    // them empty.
    const testing_support::Pixel background = pixel(0, 0);
    sprite->visit();
    // Saved on every run, not only on failure.
    gl->saveFrame("kit_hero_figure");
    // Rows read from the bottom: the top corners show what is behind the figure.
    EXPECT_PIXEL_NEAR(pixel(1, height - 2), background) << "the figure is not a box";
    EXPECT_PIXEL_NEAR(pixel(width - 2, height - 2), background) << "the figure is not a box";
    // The head in its colour and, darker, its eyes.
    const Colour colour = contentkit::ColourFor("h_1001");
    const Colour ink = contentkit::Shade(colour, 0.25f);
    int head = 0, eyes = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const testing_support::Pixel p = pixel(x, y);
            head += engine_gl_test::near(p, ToPixel(colour), 8) ? 1 : 0;
            eyes += engine_gl_test::near(p, ToPixel(ink), 8) ? 1 : 0;
        }
    }
    // A head must cover more than a fifth of the drawn area.
    EXPECT_GT(head, width * height / 5) << "a head";
    EXPECT_GT(eyes, 0) << "eyes";
    EXPECT_TRUE(content->Has("h_1001.png")) << "as a file of its own too";
}

// Pictures a player meets in the shared sheet say what they are: a stage reached or not (on
// where-to-obtain, the compound and the synthesis, and on the stage rows), a hero's grade on his
// reveal, the hero parts' sort orders, a card's marks and a gift's take button in words; the
// reveal's egg, the stars and the padlock as shapes; none is a box of colour.
TEST_F(KitSheetPacking, TheMarksCaptionsAndEggsAreWordsOrShapes)
{
    // A worded picture must show at least one white pixel. A shape must leave its bottom-left
    // corner showing the cleared background.
    struct Case {
        const char* frame;
        bool worded;
    };
    const std::vector<Case> cases = {
        {"ui_all/ui_icon_pass.png", true},     {"ui_all/ui_icon_unpass.png", true},
        {"ui_all/ui_hero_story_0.png", true},  {"ui_all/ui_hero_story_3.png", true},
        {"ui_all/ui_Ernie_egg_a.png", false},  {"ui_all/ui_Ernie_egg_d.png", false},
        {"ui_all/ui_icon_new.png", true},      {"ui_all/ui_icon_defeat.png", true},
        {"ui_all/ui_newhero.png", true},       {"ui_all/ui_equip.png", true},
        {"ui_all/ui_word_ljz.png", true},      {"ui_all/ui_lvstar.png", false},
        {"ui_all/ui_lvstar_1.png", false},     {"ui_all/ui_lock_2.png", false},
        {"ui_all/ui_order_1.png", true},       {"ui_all/ui_order_2.png", true},
        {"ui_all/ui_order_quality.png", true}, {"ui_all/ui_batton_w_flq.png", true},
        {"ui_all/ui_batton_ylq.png", true},    {"ui_all/ui_mail_lingqu.png", true},
    };
    ASSERT_TRUE(contentkit::WriteSharedSheet(*content));
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile(contentkit::kSharedSheetPath);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        engine::CCSpriteFrame* frame = cache->spriteFrameByName(c.frame);
        ASSERT_NE(nullptr, frame);
        engine::CCSprite* sprite = engine::CCSprite::createWithSpriteFrame(frame);
        ASSERT_NE(nullptr, sprite);
        sprite->setAnchorPoint(engine::CCPoint(0, 0));
        sprite->setPosition(engine::CCPoint(0, 0));
        // Cleared for each case, so white left by the previous picture cannot count toward this
        // one.
        glClear(GL_COLOR_BUFFER_BIT);
        const testing_support::Pixel background = pixel(0, 0);
        sprite->visit();
        const int width = static_cast<int>(frame->getOriginalSize().width);
        const int height = static_cast<int>(frame->getOriginalSize().height);
        if (!c.worded) {
            EXPECT_PIXEL_NEAR(pixel(0, 0), background) << "a corner shows what lies under it";
            continue;
        }
        int lettered = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Only the picture's original size from the origin is scanned; each pixel within 8
                // of white counts as lettering.
                lettered += engine_gl_test::near(pixel(x, y), ToPixel(contentkit::kWhite), 8);
            }
        }
        EXPECT_GT(lettered, 0) << "words on it";
    }
    // Removed so that later tests do not find this sheet's frames in the shared cache.
    cache->removeSpriteFramesFromFile(contentkit::kSharedSheetPath);
}

// The pictures of what rewards, prices and goods count (gold, gems, energy, moonlight, experience,
// part points) say it in words: a figure over a box of colour reads as nothing.
TEST_F(KitSheetPacking, ThePicturesOfWhatAFigureCountsSayItInWords)
{
    // Each picture is written alone, read back and decoded. Only exact white counts as lettering,
    // which works because PNG is lossless.
    for (const char* path : {"item/item_gold_01.png", "item/ui_gold.png", "item/item_diamond.png",
                             "ui_all/item_diamond.png", "item/item_tili.png", "item/item_moon.png",
                             "item/item_exp.png", "item/ui_hj.png"}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(contentkit::WritePicture(*content, path));
        const std::string png = Read(path);
        engine::CCImage image;
        ASSERT_TRUE(image.initWithImageData(png.data(), static_cast<int>(png.size())));
        const unsigned char* pixels = image.getData();
        int lettered = 0;
        // Pixels are read as four bytes each, from the start of the decoded data.
        for (int i = 0; i < image.getWidth() * image.getHeight(); ++i) {
            const unsigned char* p = pixels + static_cast<size_t>(i) * 4;
            lettered += p[0] == 255 && p[1] == 255 && p[2] == 255 ? 1 : 0;
        }
        EXPECT_GT(lettered, 0) << "words on it";
    }
}
