/*
 * Tests how FNTConfigLoadFile parses bitmap-font description files that a test writes into the
 * fixture's folder. The helpers read the configuration's uthash tables directly, so the counts and
 * lookups show exactly what the parser stored. The tests check well-formed text with both LF and
 * CRLF line ends, how lines are recognised, how malformed fields are skipped or clamped, how the
 * atlas path is built, and how the cache shares and purges configurations. LabelTest's TearDown
 * purges the cached data, so every test starts with an empty cache.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/label_nodes/CCLabelBMFont.h"
#include "tests/engine/label_nodes/LabelTestSupport.h"

namespace {

using engine::CCBMFontConfiguration;
using engine::FNTConfigLoadFile;
using label_test::LabelTest;

// Counts every entry in the glyph table, so two entries with the same id count twice.
unsigned int glyphCount(CCBMFontConfiguration* configuration)
{
    return HASH_COUNT(configuration->m_pFontDefDictionary);
}

unsigned int kerningCount(CCBMFontConfiguration* configuration)
{
    return HASH_COUNT(configuration->m_pKerningDictionary);
}

const engine::ccBMFontDef* findGlyph(CCBMFontConfiguration* configuration, unsigned int id)
{
    engine::tCCFontDefHashElement* element = nullptr;
    // The key is the raw bytes of an unsigned int id, so the lookup must pass a value of that same
    // type and size.
    HASH_FIND(hh, configuration->m_pFontDefDictionary, &id, sizeof(id), element);
    return element != nullptr ? &element->fontDef : nullptr;
}

// The key holds first in the upper 16 bits and second in the lower 16 bits. For example, 65 and 86
// give 65 * 65536 + 86 = 4259926.
const engine::tCCKerningHashElement* findKerning(CCBMFontConfiguration* configuration,
                                                 unsigned int key)
{
    engine::tCCKerningHashElement* element = nullptr;
    HASH_FIND(hh, configuration->m_pKerningDictionary, &key, sizeof(key), element);
    return element;
}

// The x=13.5 field checks that rectangle values accept fractions, and the padding values 1,2,3,4
// are listed in the order top, right, bottom, left.
const char* kSample =
    "info face=\"Arial\" size=32 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 "
    "aa=1 padding=1,2,3,4 spacing=1,1 outline=0\n"
    "common lineHeight=32 base=26 scaleW=256 scaleH=256 pages=1 packed=0\n"
    "page id=0 file=\"sample.png\"\n"
    "chars count=2\n"
    "char id=65   x=3     y=4     width=10    height=20    xoffset=-1    yoffset=5     "
    "xadvance=9    page=0  chnl=15\n"
    "char id=86   x=13.5  y=0     width=11    height=21    xoffset=0     yoffset=4     "
    "xadvance=11   page=0  chnl=15\n"
    "kernings count=1\n"
    "kerning first=65  second=86  amount=-2\n";

// Runs the same sample once with each line ending given by the parameter.
class FontDescription : public LabelTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The sample with each line ending in the parameter.
    std::string sampleWithLineEnds() const
    {
        std::string text;
        // The text is rebuilt one character at a time, so with the "\r\n" parameter every line,
        // the last one included, ends in CRLF.
        for (const char* c = kSample; *c != '\0'; ++c) {
            text += *c == '\n' ? std::string(GetParam()) : std::string(1, *c);
        }
        return text;
    }
};

TEST_P(FontDescription, ReadsPaddingCommonLineGlyphsAndKerning)
{
    const std::string path = writeBytes("sample.fnt", sampleWithLineEnds());
    CCBMFontConfiguration* configuration = FNTConfigLoadFile(path.c_str());
    ASSERT_NE(configuration, nullptr);

    EXPECT_EQ(configuration->m_nCommonHeight, 32);
    // The padding list is top, right, bottom, left, so the last number (4) is the left padding.
    EXPECT_EQ(configuration->m_tPadding.left, 4);
    EXPECT_EQ(configuration->m_tPadding.top, 1);
    EXPECT_EQ(configuration->m_tPadding.right, 2);
    EXPECT_EQ(configuration->m_tPadding.bottom, 3);
    // The atlas name is the description's folder joined to the quoted file name.
    EXPECT_EQ((folder / "sample.png").string(), configuration->getAtlasName())
        << "the file name is taken between the quotes";

    ASSERT_EQ(glyphCount(configuration), 2u);
    // The character set holds the ids of the glyphs that were accepted.
    EXPECT_EQ(*configuration->getCharacterSet(), (std::set<unsigned int>{65, 86}));
    const engine::ccBMFontDef* a = findGlyph(configuration, 65);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->rect.equals(engine::CCRect(3, 4, 10, 20)));
    EXPECT_EQ(a->xOffset, -1);
    EXPECT_EQ(a->yOffset, 5);
    EXPECT_EQ(a->xAdvance, 9) << "the number is read up to the line end";
    const engine::ccBMFontDef* v = findGlyph(configuration, 86);
    ASSERT_NE(v, nullptr);
    EXPECT_FLOAT_EQ(v->rect.origin.x, 13.5f);

    ASSERT_EQ(kerningCount(configuration), 1u);
    const engine::tCCKerningHashElement* pair = findKerning(configuration, (65u << 16) | 86u);
    ASSERT_NE(pair, nullptr);
    // The amount is the last field of its line, so with CRLF the trailing carriage return must not
    // stop it from being read.
    EXPECT_EQ(pair->amount, -2);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, FontDescription, ::testing::Values("\n", "\r\n"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Gives the two cases readable names, LF and CRLF.
                             return std::string(info.param) == "\n" ? "LF" : "CRLF";
                         });

TEST_F(LabelTest, DescriptionLinesAreRecognisedByTheirExactBeginning)
{
    // "Char" in a different case and " char" with a leading space are not recognised, and "chars
    // count=99" adds no id. Only the two "id=68" lines count, and the trailing "com" without a
    // line end does not change the line height.
    const std::string path =
        writeBytes("lines.fnt",
                   "common lineHeight=40 base=26 scaleW=9999 scaleH=256 pages=3 packed=0\n"
                   "Char id=66 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"
                   " char id=67 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"
                   "char id=68 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"
                   "char id=68 x=5 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"
                   "chars count=99\n"
                   "kerning first=70000 second=65601 amount=3\n"
                   "com");
    CCBMFontConfiguration* configuration = FNTConfigLoadFile(path.c_str());
    ASSERT_NE(configuration, nullptr);
    // A large scaleW and pages=3 are accepted without complaint.
    EXPECT_EQ(configuration->m_nCommonHeight, 40) << "page size and count have no limits";
    EXPECT_EQ(glyphCount(configuration), 2u) << "equal ids both enter the glyph table";
    EXPECT_EQ(*configuration->getCharacterSet(), (std::set<unsigned int>{68}));
    // The shift keeps only the low 16 bits of 70000, which is 70000 - 65536 = 4464, and the mask
    // reduces 65601 to 65, matching how the parser packs the pair.
    const unsigned int key = (70000u << 16) | (65601u & 0xFFFF);
    const engine::tCCKerningHashElement* pair = findKerning(configuration, key);
    ASSERT_NE(pair, nullptr) << "a first above 0xFFFF loses its high bits";
    EXPECT_EQ(pair->amount, 3);
}

TEST_F(LabelTest, MalformedLinesAreSkippedWithoutHarm)
{
    // Among the char lines, only id=68 survives. The others are rejected for a missing width, a
    // non-numeric x, an id of 70000 or -1, a NaN or infinite value, or no fields at all. Both
    // kerning lines are dropped, one for having no amount and one for an empty first.
    const std::string path =
        writeBytes("broken.fnt",
                   "info face=\"x\" size=3\n"
                   "common lineHeight=abc\n"
                   "page id=0 file=no-quotes.png\n"
                   "page id=1 file=\"half.png\n"
                   "char id=65 x=0 y=0 height=1 xoffset=0 yoffset=0 xadvance=1\n"
                   "char id=66 x=zz y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"
                   "char id=70000 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"
                   "char id=-1 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"
                   "char id=67 x=nan y=0 width=inf height=1 xoffset=0 yoffset=0 xadvance=1\n"
                   "char id=68 x=0 y=0 width=1 height=1 xoffset=99999 yoffset=0 xadvance=1\n"
                   "char\n"
                   "kerning first=65 second=66\n"
                   "kerning first= second=66 amount=1\n"
                   "page id=2 file=\"ok.png\" more=\"x\"\n");
    CCBMFontConfiguration* configuration = FNTConfigLoadFile(path.c_str());
    ASSERT_NE(configuration, nullptr);
    // The value "abc" leaves the line height at 0, and the info line has no padding, so the
    // padding stays 0.
    EXPECT_EQ(configuration->m_nCommonHeight, 0);
    EXPECT_EQ(configuration->m_tPadding.left, 0);
    EXPECT_EQ(*configuration->getCharacterSet(), (std::set<unsigned int>{68}));
    const engine::ccBMFontDef* d = findGlyph(configuration, 68);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->xOffset, 32767) << "a 16-bit value out of range is clamped";
    EXPECT_EQ(kerningCount(configuration), 0u);
    EXPECT_EQ((folder / "ok.png").string(), configuration->getAtlasName())
        << "only the line with both quotes names the image";
}

TEST_F(LabelTest, AtlasNameIsTheDescriptionFolderFollowedByThePageFile)
{
    // A description in a subfolder gets that folder as a prefix on its atlas name. A description
    // at the top of the search folder gets the bare page file name.
    std::filesystem::create_directories(folder / "fonts");
    writeBytes("fonts/title.fnt", "page id=0 file=\"title.png\"\n");
    writeBytes("plain.fnt", "page id=0 file=\"plain.png\"\npage id=1 file=\"second.png\"\n");

    CCBMFontConfiguration* title = FNTConfigLoadFile("fonts/title.fnt");
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->getAtlasName(), "fonts/title.png");
    CCBMFontConfiguration* plain = FNTConfigLoadFile("plain.fnt");
    ASSERT_NE(plain, nullptr);
    EXPECT_STREQ(plain->getAtlasName(), "second.png") << "the last page line wins";
}

TEST_F(LabelTest, CacheSharesOneConfigurationPerNameUntilPurged)
{
    const std::string path = writeFont();
    CCBMFontConfiguration* first = FNTConfigLoadFile(path.c_str());
    ASSERT_NE(first, nullptr);
    // The extra retain keeps the first configuration alive after FNTConfigRemoveCache releases it
    // from the cache. The release at the end balances it.
    first->retain();
    EXPECT_EQ(FNTConfigLoadFile(path.c_str()), first);

    engine::FNTConfigRemoveCache();
    // After the purge the file is parsed again, which gives a new object with the same contents.
    CCBMFontConfiguration* second = FNTConfigLoadFile(path.c_str());
    EXPECT_NE(second, first);
    EXPECT_EQ(glyphCount(first), glyphCount(second)) << "a purged configuration stays usable";
    first->release();
}

TEST_F(LabelTest, UnreadableDescriptionGivesNothingAndCachesNothing)
{
    EXPECT_EQ(FNTConfigLoadFile("missing.fnt"), nullptr);
    // writeFont("missing") writes both missing.fnt and its atlas, so the second load can succeed
    // only because the earlier failure left no cache entry.
    writeFont("missing");
    EXPECT_NE(FNTConfigLoadFile("missing.fnt"), nullptr) << "the failure was not cached";
    EXPECT_EQ(CCBMFontConfiguration::create(nullptr), nullptr);
}

}  // namespace
