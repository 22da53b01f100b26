/*
 * Tests helpers from Util.h: SplitString, GBK-to-UTF-8 conversion through code_convert, duration
 * and bonus texts, and LoadHeroAssets, which adds a hero's sprite sheet to the frame cache.
 * UtilTest purges the autorelease pool after each test, because the duration helper returns engine
 * strings. The hero tests write sheets into SpriteTest's folder and purge the frame cache
 * afterwards, so a frame from one test cannot satisfy the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/utility/Util.h"
#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/cocoa/CCString.h"
#include "engine/sprite_nodes/CCSpriteFrame.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "tests/engine/sprite_nodes/SpriteTestSupport.h"
#include "tests/support/content/ContentFolder.h"
#include "tests/support/content/SpriteSheet.h"

namespace {

// Text, separator, whether empty pieces are kept, the pieces expected and the separator count
// SplitString returns.
struct SplitCase {
    std::string text;
    std::string separator;
    bool keepEmpty;
    std::vector<std::string> pieces;
    int separators;
};

class UtilTest : public ::testing::Test {
protected:
    void TearDown() override { engine::CCPoolManager::purgePoolManager(); }
};

}  // namespace

TEST(SplitString, AppendsThePiecesBetweenNonOverlappingSeparators)
{
    // Matches never overlap: "aaa" on "aa" finds one separator at 0 and leaves "a". Separators
    // count even when the empty pieces around them are dropped, so ",a," gives 2. An empty text or
    // separator appends nothing and returns 0.
    const std::vector<SplitCase> cases = {
        {"a,,b", ",", false, {"a", "b"}, 2},
        {"a,,b", ",", true, {"a", "", "b"}, 2},
        {",a,", ",", false, {"a"}, 2},
        {",a,", ",", true, {"", "a", ""}, 2},
        {"abc", ";", false, {"abc"}, 0},
        {"aaa", "aa", false, {"a"}, 1},
        {"x::y", "::", false, {"x", "y"}, 1},
        {"", ",", true, {}, 0},
        {"abc", "", true, {}, 0},
    };
    for (const SplitCase& c : cases) {
        // Starting with "kept" shows that SplitString appends rather than clearing.
        std::vector<std::string> pieces = {"kept"};
        EXPECT_EQ(c.separators, SplitString(c.text, c.separator, pieces, c.keepEmpty)) << c.text;
        std::vector<std::string> expected = {"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(expected, pieces) << c.text << " at " << c.separator;
    }
}

TEST(CodeConvert, ReturnsTheEndOfTheOutputAndNullOnFailure)
{
    const char gbk[] = "\xc4\xe3\xba\xc3!";  // two characters and an ASCII sign
    char out[16];
    // Five input bytes, two two-byte characters and "!", become 3 + 3 + 1 = 7 output bytes; the
    // result points just past the last of them.
    const char* end = FromGBKToUTF8(gbk, 5, out, sizeof(out));
    ASSERT_NE(nullptr, end);
    EXPECT_EQ(7, end - out);
    EXPECT_EQ("你好!", std::string(out));

    char small[4];
    // Four bytes hold only the first three-byte character, so the second does not fit and null is
    // returned.
    EXPECT_EQ(nullptr, FromGBKToUTF8(gbk, 5, small, sizeof(small))) << "the output is full";
    EXPECT_EQ("你", std::string(small, 3)) << "what was converted stays";
    // An unknown charset makes the conversion fail with null.
    EXPECT_EQ(nullptr, code_convert("NO-SUCH-CHARSET", "utf-8", "a", 1, out, sizeof(out)));
    // A null input fails the same way.
    EXPECT_EQ(nullptr, FromGBKToUTF8(nullptr, 0, out, sizeof(out)));
}

TEST_F(UtilTest, DurationsUseTheLargestTwoUnits)
{
    // Smaller units are dropped, not rounded: 3661 is 1H 1M 1S and shows "1H 1M". Below a day a
    // zero lower unit is left out, so 3600 shows "1H". With days the hours show even at zero, so
    // 86400 is "1d 0H", and 90061 = 86400 + 3600 + 61 gives "1d 1H".
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0S"},          {59, "59S"},      {60, "1M"},       {61, "1M 1S"},     {120, "2M"},
        {3599, "59M 59S"},  {3600, "1H"},     {3660, "1H 1M"},  {3661, "1H 1M"},   {7200, "2H"},
        {86399, "23H 59M"}, {86400, "1d 0H"}, {90061, "1d 1H"}, {172800, "2d 0H"},
    };
    for (const auto& c : cases) {
        // The string is not released here; the fixture's pool purge runs after the test.
        engine::CCString* text = createQvTimeStringFromSecond(c.first);
        ASSERT_NE(nullptr, text);
        EXPECT_EQ(c.second, text->getCString()) << c.first;
    }
}

TEST_F(UtilTest, BonusesShowASignAndNothingForNone)
{
    // Positive values get a "+" and zero gives an empty text. An integer -3 still gets "+" in
    // front, while a negative float gives empty. Floats show two decimals: 0.00005 gives empty and
    // 0.0002 gives "+0.00", so the float cut-off lies between these two values.
    EXPECT_STREQ("+5", toEnhancedAttribStr(5));
    EXPECT_STREQ("", toEnhancedAttribStr(0));
    EXPECT_STREQ("+-3", toEnhancedAttribStr(-3));
    EXPECT_STREQ("+1.50", toEnhancedAttribStr(1.5f));
    EXPECT_STREQ("", toEnhancedAttribStr(0.00005f));
    EXPECT_STREQ("", toEnhancedAttribStr(-2.0f));
    EXPECT_STREQ("+0.00", toEnhancedAttribStr(0.0002f));
}

namespace {

// A content folder on the file lookup's search path, with the frame cache emptied afterwards.
class HeroAssetsTest : public sprite_test::SpriteTest {
protected:
    // Purges the frame cache before the base teardown.
    void TearDown() override
    {
        engine::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        SpriteTest::TearDown();
    }

    // Writes a sheet of one picture named frame at the path.
    void WriteSheet(const std::string& plistPath, const std::string& frame)
    {
        contentkit::ContentFolder content(folder.string());
        contentkit::SpriteSheet sheet(plistPath);
        // A flat 6-by-4 picture; the frame checks read back its width of 6.
        sheet.Add(frame, contentkit::Canvas::Flat(6, 4, {200, 40, 40, 255}));
        ASSERT_TRUE(sheet.WriteTo(content));
    }
};

}  // namespace

TEST_F(HeroAssetsTest, AddsTheFramesOfTheHeroSheetInItsFolder)
{
    struct Case {
        const char* name;
        const char* heroName;
        const char* heroFolder;
        const char* sheet;
        const char* frame;
    };
    // The hero name's extension is dropped and the sheet is sought at hero_ios/ + folder + name +
    // ".plist", so "h_1001.png" with "role/" gives hero_ios/role/h_1001.plist; a null folder
    // counts as empty.
    const std::vector<Case> cases = {
        {"extension dropped, folder kept", "h_1001.png", "role/", "hero_ios/role/h_1001.plist",
         "h_1001_idle.png"},
        {"no extension, no folder", "herohead", "", "hero_ios/herohead.plist", "head_7.png"},
        {"null folder reads as none", "h_2002", nullptr, "hero_ios/h_2002.plist", "h_2002_a.png"},
    };
    engine::CCSpriteFrameCache* cache = engine::CCSpriteFrameCache::sharedSpriteFrameCache();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSheet(c.sheet, c.frame);
        // The frame must be absent first, so finding it afterwards proves this call added it.
        ASSERT_EQ(nullptr, cache->spriteFrameByName(c.frame));
        LoadHeroAssets(c.heroName, c.heroFolder);
        engine::CCSpriteFrame* frame = cache->spriteFrameByName(c.frame);
        ASSERT_NE(nullptr, frame);
        // A width of 6 confirms this is the picture that was written.
        EXPECT_EQ(6, frame->getRect().extent.width);
    }
}

TEST_F(HeroAssetsTest, AMissingSheetOrNameAddsNothingAndKeepsRunning)
{
    engine::CCSpriteFrameCache* cache = engine::CCSpriteFrameCache::sharedSpriteFrameCache();
    WriteSheet("hero_ios/role/h_1001.plist", "h_1001_idle.png");
    ::testing::internal::CaptureStdout();
    // The wrong folder leads to hero_ios/other/h_1001.plist, which was never written.
    LoadHeroAssets("h_1001.png", "other/");
    LoadHeroAssets(nullptr, "role/");
    // ".p" has nothing left once its extension is dropped.
    LoadHeroAssets(".p", "role/");
    const std::string log = ::testing::internal::GetCapturedStdout();
    // None of the three calls loads the sheet written under role/.
    EXPECT_EQ(nullptr, cache->spriteFrameByName("h_1001_idle.png"));
    EXPECT_NE(std::string::npos, log.find("no sheet name")) << log;
}
