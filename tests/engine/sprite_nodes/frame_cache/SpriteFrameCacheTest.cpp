/*
 * Exercises the sprite frame cache by writing property-list sheet descriptions and small PNG
 * images into the fixture's folder, then loading, looking up and removing frames. The string
 * helpers assemble plist fragments: sheet wraps named frame entries in a frames dictionary and may
 * add a metadata dictionary with the format number and an image name, while framed builds the
 * entry body that formats 1 and 2 share. The fixture takes the shared cache in SetUp and purges it
 * in TearDown, so no remembered sheet name or frame carries over between tests. The tests pin down
 * how each format's keys become rect, offset, original size and rotation, where the image is
 * looked up, and when a sheet name counts as already loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/cocoa/CCDictionary.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "engine/sprite_nodes/CCSpriteFrame.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "engine/textures/CCTextureCache.h"
#include "tests/engine/sprite_nodes/SpriteTestSupport.h"

using engine::CCPoint;
using engine::CCRect;
using engine::CCSize;
using engine::CCSpriteFrame;
using engine::CCSpriteFrameCache;
using engine::CCTexture2D;
using testing_support::Pixel;

namespace {

// Pieces of a property list.
std::string text(const std::string& key, const std::string& value)
{
    return "<key>" + key + "</key><string>" + value + "</string>";
}

std::string integer(const std::string& key, int value)
{
    return "<key>" + key + "</key><integer>" + std::to_string(value) + "</integer>";
}

std::string real(const std::string& key, const std::string& value)
{
    return "<key>" + key + "</key><real>" + value + "</real>";
}

std::string flag(const std::string& key, bool value)
{
    return "<key>" + key + "</key>" + (value ? "<true/>" : "<false/>");
}

// Builds an array of string elements under one key; the format 3 tests use it for aliases.
std::string names(const std::string& key, const std::vector<std::string>& values)
{
    std::string items;
    for (const std::string& value : values) {
        items += "<string>" + value + "</string>";
    }
    return "<key>" + key + "</key><array>" + items + "</array>";
}

using Frames = std::vector<std::pair<std::string, std::string>>;

// A sheet description: its frames (name, entry body) and, unless format is negative, metadata
// with the format and an optional image name.
std::string sheet(int format, const Frames& frames, const std::string& textureFileName = "")
{
    // The frames dictionary is always written, even when there are no entries.
    std::string body = "<key>frames</key><dict>";
    for (const auto& frame : frames) {
        body += "<key>" + frame.first + "</key><dict>" + frame.second + "</dict>";
    }
    body += "</dict>";
    // A negative format leaves out the whole metadata dictionary; the reader then treats the sheet
    // as format zero.
    if (format >= 0) {
        body += "<key>metadata</key><dict>" + integer("format", format);
        if (!textureFileName.empty()) {
            body += text("textureFileName", textureFileName);
        }
        body += "</dict>";
    }
    // The XML declaration and DOCTYPE make the text a complete property-list document around the
    // single root dictionary.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>" +
           body + "</dict></plist>\n";
}

// A format 1 or 2 entry.
std::string framed(const std::string& rect, bool rotated, const std::string& offset,
                   const std::string& sourceSize)
{
    // Rects and points use the brace text form, for example {{x,y},{w,h}} and {x,y}.
    return text("frame", rect) + flag("rotated", rotated) + text("offset", offset) +
           text("sourceSize", sourceSize);
}

void expectRect(const CCRect& actual, float x, float y, float w, float h)
{
    // On failure the four values that were actually read are printed, so a mismatch shows what the
    // reader produced.
    EXPECT_TRUE(actual.equals(CCRect(x, y, w, h)))
        << "(" << actual.origin.x << ", " << actual.origin.y << ", " << actual.extent.width << ", "
        << actual.extent.height << ")";
}

class SpriteFrameCacheTest : public sprite_test::SpriteTest {
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    }

    void TearDown() override
    {
        // Purging drops every frame and every remembered sheet name, so each test starts with none
        // loaded.
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        SpriteTest::TearDown();
    }

    // Writes the description and a small image for it.
    void writeSheet(const std::string& plist, const std::string& description,
                    const std::string& image)
    {
        // The image first: it makes the folders on the way.
        writePng(image, 4, 4, sprite_test::quadrants(4));
        writeBytes(plist, description);
    }

    CCTexture2D* textureOf(const std::string& image)
    {
        // Tests compare texture pointers: asking the texture cache for the same path returns the
        // texture that the sheet load used.
        return engine::CCTextureCache::sharedTextureCache()->addImage(image.c_str());
    }

    CCSpriteFrame* frame(const char* name) { return cache->spriteFrameByName(name); }

    CCSpriteFrameCache* cache = nullptr;
};

TEST_F(SpriteFrameCacheTest, FormatZeroReadsNumbersAndTheAbsoluteOriginalSize)
{
    // Format zero keeps one number per key; originalWidth -40 comes back as 40, so the reader
    // takes the absolute value of the original size.
    const std::string entry = integer("x", 2) + integer("y", 3) + integer("width", 8) +
                              integer("height", 6) + real("offsetX", "1.5") +
                              real("offsetY", "-2") + integer("originalWidth", -40) +
                              integer("originalHeight", 12);
    // The metadata names no image, so the reader takes zero.png from the list's own name;
    // writeSheet writes that image.
    writeSheet("zero.plist", sheet(0, {{"a.png", entry}}), "zero.png");

    cache->addSpriteFramesWithFile("zero.plist");

    CCSpriteFrame* a = frame("a.png");
    ASSERT_NE(a, nullptr);
    expectRect(a->getRect(), 2, 3, 8, 6);
    EXPECT_FALSE(a->isRotated());
    EXPECT_TRUE(a->getOffset().equals(CCPoint(1.5f, -2)));
    EXPECT_TRUE(a->getOriginalSize().equals(CCSize(40, 12)));
    EXPECT_EQ(a->getTexture(), textureOf("zero.png")) << "the image named after the list";
}

TEST_F(SpriteFrameCacheTest, WithoutMetadataASheetIsFormatZero)
{
    // y is absent and reads as 0, and the frame key belongs to other formats and is ignored, so
    // the rect is (1,0,2,3) rather than (9,9,9,9).
    const std::string entry = integer("x", 1) + integer("width", 2) + integer("height", 3) +
                              text("frame", "{{9,9},{9,9}}");
    writeSheet("bare.plist", sheet(-1, {{"b.png", entry}}), "bare.png");

    cache->addSpriteFramesWithFile("bare.plist");

    ASSERT_NE(frame("b.png"), nullptr);
    expectRect(frame("b.png")->getRect(), 1, 0, 2, 3);
}

TEST_F(SpriteFrameCacheTest, OnlyFormatTwoReadsTheRotatedFlag)
{
    // One entry with rotated set to true goes into both a format 1 and a format 2 sheet, so the
    // only difference is the format.
    const std::string entry = framed("{{2,2},{4,8}}", true, "{1,-1}", "{6,10}");
    writeSheet("one.plist", sheet(1, {{"one.png", entry}}), "one.png");
    writeSheet("two.plist", sheet(2, {{"two.png", entry}}), "two.png");

    cache->addSpriteFramesWithFile("one.plist");
    cache->addSpriteFramesWithFile("two.plist");

    ASSERT_NE(frame("one.png"), nullptr);
    ASSERT_NE(frame("two.png"), nullptr);
    EXPECT_FALSE(frame("one.png")->isRotated());
    EXPECT_TRUE(frame("two.png")->isRotated());
    for (const char* name : {"one.png", "two.png"}) {
        expectRect(frame(name)->getRect(), 2, 2, 4, 8);
        EXPECT_TRUE(frame(name)->getOffset().equals(CCPoint(1, -1))) << name;
        EXPECT_TRUE(frame(name)->getOriginalSize().equals(CCSize(6, 10))) << name;
    }
}

TEST_F(SpriteFrameCacheTest, FormatThreeTakesTheSizeFromSpriteSizeAndKnowsAliases)
{
    // In format 3 the rect's origin comes from textureRect (1,2) but its size comes from
    // spriteSize (5,7), not from textureRect's 50 by 70; each alias maps to the same frame object.
    const std::string entry =
        text("spriteSize", "{5,7}") + text("spriteOffset", "{2,3}") +
        text("spriteSourceSize", "{9,11}") + text("textureRect", "{{1,2},{50,70}}") +
        flag("textureRotated", true) + names("aliases", {"first alias", "second alias"});
    writeSheet("three.plist", sheet(3, {{"three.png", entry}}), "three.png");

    cache->addSpriteFramesWithFile("three.plist");

    CCSpriteFrame* three = frame("three.png");
    ASSERT_NE(three, nullptr);
    expectRect(three->getRect(), 1, 2, 5, 7);
    EXPECT_TRUE(three->isRotated());
    EXPECT_TRUE(three->getOffset().equals(CCPoint(2, 3)));
    EXPECT_TRUE(three->getOriginalSize().equals(CCSize(9, 11)));
    EXPECT_EQ(frame("first alias"), three);
    EXPECT_EQ(frame("second alias"), three);
    EXPECT_EQ(frame("third alias"), nullptr);
}

TEST_F(SpriteFrameCacheTest, TheImageNamedInTheMetadataIsFoundBesideTheList)
{
    const std::string entry = framed("{{0,0},{2,2}}", false, "{0,0}", "{2,2}");
    writeSheet("ui/panel.plist", sheet(2, {{"panel.png", entry}}, "atlas.png"), "ui/atlas.png");
    // A decoy image with the same name at the root of the folder; picking it would give a
    // different texture from ui/atlas.png.
    writePng("atlas.png", 2, 2, std::vector<Pixel>(4, sprite_test::kRed));

    cache->addSpriteFramesWithFile("ui/panel.plist");

    ASSERT_NE(frame("panel.png"), nullptr);
    EXPECT_EQ(frame("panel.png")->getTexture(), textureOf("ui/atlas.png"))
        << "beside the list, not anywhere on the search path";
}

TEST_F(SpriteFrameCacheTest, AnImageNamePointingOutOfTheListsFolderLoadsNothing)
{
    const std::string entry = framed("{{0,0},{2,2}}", false, "{0,0}", "{2,2}");
    // A red image at the root and a green one in ui/; the list names ../atlas.png, which leads out
    // of ui/ to the red one.
    writePng("atlas.png", 2, 2, std::vector<Pixel>(4, sprite_test::kRed));
    writePng("ui/atlas.png", 2, 2, std::vector<Pixel>(4, sprite_test::kGreen));
    writeBytes("ui/sneaky.plist", sheet(2, {{"sneaky.png", entry}}, "../atlas.png"));

    cache->addSpriteFramesWithFile("ui/sneaky.plist");
    // The name is rejected outright: no frame is made, not even from the root image that exists.
    EXPECT_EQ(frame("sneaky.png"), nullptr);

    // The same list naming the image beside it loads.
    writeBytes("ui/sneaky.plist", sheet(2, {{"sneaky.png", entry}}, "atlas.png"));
    // The same path now loads, so the rejected attempt did not record the name as loaded.
    cache->addSpriteFramesWithFile("ui/sneaky.plist");
    ASSERT_NE(frame("sneaky.png"), nullptr);
    EXPECT_EQ(frame("sneaky.png")->getTexture(), textureOf("ui/atlas.png"));
}

TEST_F(SpriteFrameCacheTest, ASheetWhoseImageIsMissingIsTriedAgainLater)
{
    const std::string entry = framed("{{0,0},{2,2}}", false, "{0,0}", "{2,2}");
    // The metadata names no image and late.png does not exist yet, so this load adds nothing.
    writeBytes("late.plist", sheet(2, {{"late.png", entry}}));

    cache->addSpriteFramesWithFile("late.plist");
    EXPECT_EQ(frame("late.png"), nullptr);

    writePng("late.png", 2, 2, std::vector<Pixel>(4, sprite_test::kRed));
    // The failed load left the name unrecorded, so the list is read again once the image exists.
    cache->addSpriteFramesWithFile("late.plist");
    EXPECT_NE(frame("late.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, UnreadableOrStrangeDescriptionsAddNothing)
{
    // Each description is broken in a different way: not XML, an array root, an unknown format 5,
    // and a frames value that is a string; missing.plist does not exist at all.
    writePng("junk.png", 2, 2, std::vector<Pixel>(4, sprite_test::kRed));
    writeBytes("junk.plist", "this is not a property list <dict>");
    writeBytes("array.plist",
               "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>x</string></array>"
               "</plist>");
    writeBytes("five.plist",
               sheet(5, {{"five.png", framed("{{0,0},{2,2}}", false, "{0,0}", "{2,2}")}}));
    writeBytes("frames.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" +
                                   text("frames", "not a dictionary") + "</dict></plist>");

    for (const char* name :
         {"junk.plist", "array.plist", "five.plist", "frames.plist", "missing.plist"}) {
        // Every entry point gets every bad list: a plain load, a load with an explicit image, and
        // a removal; none of them may fail or add frames.
        cache->addSpriteFramesWithFile(name);
        cache->addSpriteFramesWithFile(name, "junk.png");
        cache->removeSpriteFramesFromFile(name);
    }
    // Null arguments also reach the dictionary entry points and must return quietly.
    cache->addSpriteFramesWithDictionary(nullptr, nullptr);
    cache->removeSpriteFramesFromDictionary(nullptr);

    EXPECT_EQ(frame("five.png"), nullptr) << "a format this reader does not know makes no frame";
}

TEST_F(SpriteFrameCacheTest, ASheetLoadsOncePerNameAsPassed)
{
    const std::string first = framed("{{0,0},{2,2}}", false, "{0,0}", "{2,2}");
    writeSheet("once.plist", sheet(2, {{"first.png", first}}), "once.png");
    cache->addSpriteFramesWithFile("once.plist");
    CCSpriteFrame* original = frame("first.png");
    ASSERT_NE(original, nullptr);

    // The file changes on disk: the same name is not read again.
    const std::string second = framed("{{2,2},{2,2}}", false, "{0,0}", "{2,2}");
    const std::string moved = framed("{{1,1},{3,3}}", false, "{0,0}", "{3,3}");
    writeBytes("once.plist", sheet(2, {{"first.png", moved}, {"second.png", second}}));
    // The text matches a name already loaded, so this call returns without reading the changed
    // file.
    cache->addSpriteFramesWithFile("once.plist");
    EXPECT_EQ(frame("second.png"), nullptr);

    // Another text naming the same file reads it, but keeps the frames already present.
    cache->addSpriteFramesWithFile((folder / "once.plist").string().c_str());
    EXPECT_NE(frame("second.png"), nullptr);
    EXPECT_EQ(frame("first.png"), original);
    // The moved entry would give (1,1,3,3); the frame kept from the first read still has
    // (0,0,2,2).
    expectRect(frame("first.png")->getRect(), 0, 0, 2, 2);
}

TEST_F(SpriteFrameCacheTest, TheFirstSheetKeepsADuplicateNameAndRemovingItForgetsTheName)
{
    const std::string inA = framed("{{0,0},{2,2}}", false, "{0,0}", "{2,2}");
    const std::string inB = framed("{{2,2},{2,2}}", false, "{0,0}", "{2,2}");
    writeSheet("a.plist", sheet(2, {{"shared.png", inA}, {"onlyA.png", inA}}), "a.png");
    writeSheet("b.plist", sheet(2, {{"shared.png", inB}, {"onlyB.png", inB}}), "b.png");

    cache->addSpriteFramesWithFile("a.plist");
    // b's shared.png is skipped because a already added that name, while onlyB.png still loads
    // with b's texture.
    cache->addSpriteFramesWithFile("b.plist");
    ASSERT_NE(frame("shared.png"), nullptr);
    EXPECT_EQ(frame("shared.png")->getTexture(), textureOf("a.png"));
    expectRect(frame("shared.png")->getRect(), 0, 0, 2, 2);
    EXPECT_EQ(frame("onlyB.png")->getTexture(), textureOf("b.png"));

    // Removal reads a.plist again and drops every name it lists, including shared.png, which b
    // also lists; it also forgets a as loaded.
    cache->removeSpriteFramesFromFile("a.plist");
    EXPECT_EQ(frame("shared.png"), nullptr) << "removed although b defines it too";
    EXPECT_EQ(frame("onlyA.png"), nullptr);
    EXPECT_NE(frame("onlyB.png"), nullptr);

    cache->addSpriteFramesWithFile("b.plist");
    EXPECT_EQ(frame("shared.png"), nullptr) << "b is still remembered as loaded";

    cache->addSpriteFramesWithFile("a.plist");
    EXPECT_NE(frame("shared.png"), nullptr) << "a was forgotten by its removal";
}

TEST_F(SpriteFrameCacheTest, RemovingASheetNeverLoadedRemovesTheFramesOfThatName)
{
    const std::string entry = framed("{{0,0},{2,2}}", false, "{0,0}", "{2,2}");
    writeSheet("a.plist", sheet(2, {{"shared.png", entry}, {"kept.png", entry}}), "a.png");
    writeBytes("other.plist", sheet(2, {{"shared.png", entry}}));
    cache->addSpriteFramesWithFile("a.plist");

    // other.plist was never loaded and has no image, yet removal reads it and drops shared.png,
    // which came from a.plist; kept.png is not listed there, so it stays.
    cache->removeSpriteFramesFromFile("other.plist");

    EXPECT_EQ(frame("shared.png"), nullptr);
    EXPECT_NE(frame("kept.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, AliasesOutliveTheirFramesAndTheLastSheetDecidesASharedAlias)
{
    // A format 3 entry needs only spriteSize and textureRect here; an origin of {2,2} gives the
    // rect text {{2,2},{2,2}}.
    auto entry = [](const std::string& origin, const std::vector<std::string>& aliases) {
        return text("spriteSize", "{2,2}") + text("textureRect", "{" + origin + ",{2,2}}") +
               names("aliases", aliases);
    };
    writeSheet("one.plist", sheet(3, {{"one.png", entry("{0,0}", {"button", "one alias"})}}),
               "one.png");
    writeSheet("two.plist", sheet(3, {{"two.png", entry("{2,2}", {"button"})}}), "two.png");

    cache->addSpriteFramesWithFile("one.plist");
    // Both sheets name the alias button; loading two later points it at two.png.
    cache->addSpriteFramesWithFile("two.plist");
    EXPECT_EQ(frame("button"), frame("two.png"));
    EXPECT_EQ(frame("one alias"), frame("one.png"));

    cache->removeSpriteFramesFromFile("one.plist");
    EXPECT_EQ(frame("one alias"), nullptr) << "the alias stays but its frame is gone";
    // Reloading adds one.png again, and the alias that survived the removal resolves to the new
    // frame.
    cache->addSpriteFramesWithFile("one.plist");
    EXPECT_EQ(frame("one alias"), frame("one.png"));

    // Clears every frame, so every alias lookup fails as well.
    cache->removeSpriteFrames();
    EXPECT_EQ(frame("one.png"), nullptr);
    EXPECT_EQ(frame("button"), nullptr);
}

TEST_F(SpriteFrameCacheTest, RemovingUnusedFramesKeepsRetainedOnesAndForgetsEverySheet)
{
    const std::string entry = framed("{{0,0},{2,2}}", false, "{0,0}", "{2,2}");
    writeSheet("a.plist", sheet(2, {{"held.png", entry}, {"shown.png", entry}}), "a.png");
    writeSheet("b.plist", sheet(2, {{"idle.png", entry}}), "b.png");
    cache->addSpriteFramesWithFile("a.plist");
    cache->addSpriteFramesWithFile("b.plist");
    CCSpriteFrame* held = frame("held.png");
    // The test's extra reference makes held.png count as in use.
    held->retain();
    engine::CCSprite* sprite = engine::CCSprite::createWithSpriteFrame(frame("shown.png"));
    ASSERT_NE(sprite, nullptr);

    // Drops every frame that only the cache holds, and forgets every loaded sheet name, so both
    // sheets are read again below.
    cache->removeUnusedSpriteFrames();

    EXPECT_EQ(frame("held.png"), held);
    EXPECT_EQ(frame("shown.png"), nullptr) << "sprites do not hold their frames";
    EXPECT_EQ(frame("idle.png"), nullptr);

    // held.png is still present, so the existing object is kept and only the missing names are
    // added.
    cache->addSpriteFramesWithFile("a.plist");
    cache->addSpriteFramesWithFile("b.plist");
    EXPECT_EQ(frame("held.png"), held) << "reloading adds only what is missing";
    EXPECT_NE(frame("shown.png"), nullptr);
    EXPECT_NE(frame("idle.png"), nullptr);
    held->release();
}

TEST_F(SpriteFrameCacheTest, NothingToRemoveLeavesTheSheetsRemembered)
{
    const std::string entry = framed("{{0,0},{2,2}}", false, "{0,0}", "{2,2}");
    writeSheet("a.plist", sheet(2, {{"held.png", entry}}), "a.png");
    cache->addSpriteFramesWithFile("a.plist");
    CCSpriteFrame* held = frame("held.png");
    held->retain();
    // No frame is unused, so nothing is removed and a.plist stays recorded as loaded.
    cache->removeUnusedSpriteFrames();

    writeBytes("a.plist", sheet(2, {{"held.png", entry}, {"new.png", entry}}));
    // The name is still recorded, so the new entry is never read.
    cache->addSpriteFramesWithFile("a.plist");

    EXPECT_EQ(frame("new.png"), nullptr);
    held->release();
}

TEST_F(SpriteFrameCacheTest, ExplicitImagesAndTexturesBypassTheLoadedNames)
{
    const std::string entry = framed("{{0,0},{2,2}}", false, "{0,0}", "{2,2}");
    writeSheet("a.plist", sheet(2, {{"a.png", entry}}), "other.png");

    // With an explicit image the metadata name is ignored; missing.png does not exist, so nothing
    // loads.
    cache->addSpriteFramesWithFile("a.plist", "missing.png");
    EXPECT_EQ(frame("a.png"), nullptr);
    // The same list with an image that exists loads a.png, with that image as its texture.
    cache->addSpriteFramesWithFile("a.plist", "other.png");
    ASSERT_NE(frame("a.png"), nullptr);
    EXPECT_EQ(frame("a.png")->getTexture(), textureOf("other.png"));

    // Not remembered: loading by name alone reads the list again (and finds no a.png image).
    cache->removeSpriteFrames();
    // A texture given directly loads the frames without looking up any image file.
    cache->addSpriteFramesWithFile("a.plist", textureOf("other.png"));
    EXPECT_NE(frame("a.png"), nullptr);
}

}  // namespace
