/*
 * Tests how CCLabelBMFont lays out and draws text using the small test font that SetUp writes.
 * Each glyph is a child sprite tagged with its character's index in the text, so line feeds and
 * characters missing from the font leave gaps in the tags. expectedCentre works out where a
 * sprite's centre should be from the font metrics, and InspectableLabel shows the text after
 * wrapping next to getString, which keeps the text as it was set. The tests cover line stacking,
 * kerning, label width, missing characters, alignment, wrapping, scale, reuse of sprites, colour
 * and opacity, setting a font later, failing fonts, and the drawn pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cocoa/CCArray.h"
#include "engine/label_nodes/CCLabelBMFont.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "engine/support/ccUTF8.h"
#include "tests/engine/label_nodes/LabelTestSupport.h"

namespace {

using engine::CCLabelBMFont;
using engine::CCPoint;
using engine::CCPointZero;
using engine::CCSprite;
using label_test::glyph;
using label_test::kLineHeight;
using label_test::LabelTest;
using testing_support::Pixel;

// Lets the tests see the text as laid out after wrapping.
class InspectableLabel : public CCLabelBMFont {
public:
    // Each 16-bit unit is narrowed to one char, which is enough for the ASCII texts used here. A
    // null string gives an empty result.
    std::string displayed() const
    {
        std::string text;
        for (const unsigned short* c = m_sString; c != nullptr && *c != 0; ++c) {
            text += static_cast<char>(*c);
        }
        return text;
    }
};

// The centre of a glyph placed with its pen at (penX, penY), where penY is the line's bottom.
CCPoint expectedCentre(unsigned short id, float penX, float penY, int kerning = 0)
{
    // For example, A with its pen at (0, 32) has its centre at x = 0 + 1 + 10/2 = 6 and y = 32 +
    // (32 - 2) - 20/2 = 52.
    const label_test::Glyph& g = glyph(id);
    return CCPoint(kerning + penX + g.xoffset + g.width * 0.5f,
                   penY + (kLineHeight - g.yoffset) - g.height * 0.5f);
}

class BMFontLabel : public LabelTest {
protected:
    void SetUp() override
    {
        LabelTest::SetUp();
        fontPath = writeFont();
    }

    // An empty font argument means the font written in SetUp. A label that fails to initialise
    // gives null. A label that succeeds is autoreleased, so the test holds no reference to it.
    InspectableLabel* makeLabel(const char* text, float width = engine::kCCLabelAutomaticWidth,
                                engine::CCTextAlignment alignment = engine::kCCTextAlignmentLeft,
                                const std::string& font = "")
    {
        auto* label = new InspectableLabel();
        if (!label->initWithString(text, font.empty() ? fontPath.c_str() : font.c_str(), width,
                                   alignment, CCPointZero)) {
            return nullptr;  // released itself
        }
        label->autorelease();
        return label;
    }

    static CCSprite* sprite(CCLabelBMFont* label, int index)
    {
        // The tag is the character's index in the text, so an index with no glyph gives null.
        return static_cast<CCSprite*>(label->getChildByTag(index));
    }

    static unsigned int visibleGlyphs(CCLabelBMFont* label)
    {
        unsigned int visible = 0;
        engine::CCArray* children = label->getChildren();
        for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
            // isVisible adds 1 for each shown sprite and 0 for each hidden one.
            visible += static_cast<engine::CCNode*>(children->objectAtIndex(i))->isVisible();
        }
        return visible;
    }

    static void expectAt(CCLabelBMFont* label, int index, const CCPoint& expected)
    {
        CCSprite* glyphSprite = sprite(label, index);
        ASSERT_NE(glyphSprite, nullptr) << "glyph " << index;
        EXPECT_FLOAT_EQ(glyphSprite->getPositionX(), expected.x) << "glyph " << index;
        EXPECT_FLOAT_EQ(glyphSprite->getPositionY(), expected.y) << "glyph " << index;
    }

    std::string fontPath;
};

TEST_F(BMFontLabel, TwoLinesStackFromTheTopLine)
{
    // The line feed takes index 2, so C is index 3. The top line's pen sits one line height up, at
    // 32, and the second line's pen sits at 0.
    InspectableLabel* label = makeLabel("AB\nC");
    ASSERT_NE(label, nullptr);

    EXPECT_FLOAT_EQ(label->getContentSize().height, 2 * kLineHeight);
    expectAt(label, 0, expectedCentre('A', 0, kLineHeight));
    expectAt(label, 1, expectedCentre('B', glyph('A').xadvance, kLineHeight));
    expectAt(label, 3, expectedCentre('C', 0, 0));
    EXPECT_EQ(sprite(label, 2), nullptr) << "a line feed has no glyph";
    // B is as wide as its advance and has no x offset, so the width is just 11 + 12 = 23.
    EXPECT_FLOAT_EQ(label->getContentSize().width, glyph('A').xadvance + glyph('B').xadvance);

    label->setString("AB\nC\n");
    EXPECT_FLOAT_EQ(label->getContentSize().height, 2 * kLineHeight)
        << "a line feed at the very end adds no line";
}

TEST_F(BMFontLabel, KerningMovesTheSecondGlyphAndEverythingAfterIt)
{
    // A copy of the font with a kerning amount of 0, giving unshifted positions to compare
    // against.
    const std::string flatFont = writeFont("flat", 0);
    InspectableLabel* kerned = makeLabel("AVA");
    InspectableLabel* flat = makeLabel("AVA", -1, engine::kCCTextAlignmentLeft, flatFont);
    ASSERT_NE(kerned, nullptr);
    ASSERT_NE(flat, nullptr);

    EXPECT_FLOAT_EQ(sprite(kerned, 0)->getPositionX(), sprite(flat, 0)->getPositionX());
    EXPECT_FLOAT_EQ(sprite(kerned, 1)->getPositionX(), sprite(flat, 1)->getPositionX() - 2);
    EXPECT_FLOAT_EQ(sprite(kerned, 2)->getPositionX(), sprite(flat, 2)->getPositionX() - 2);
    EXPECT_EQ(kerned->kerningAmountForFirst('A', 'V'), -2);
    // The font has a kerning pair only for A followed by V, so the reverse order gives 0.
    EXPECT_EQ(kerned->kerningAmountForFirst('V', 'A'), 0);
}

TEST_F(BMFontLabel, LastGlyphWiderThanItsAdvanceWidensTheLabel)
{
    InspectableLabel* label = makeLabel("AW");
    ASSERT_NE(label, nullptr);
    const float longestLine = glyph('A').xadvance + glyph('W').xadvance;
    // W is 14 wide but advances only 10, so the width is 11 + 10 + 4 = 25.
    EXPECT_FLOAT_EQ(label->getContentSize().width,
                    longestLine + glyph('W').width - glyph('W').xadvance);
}

TEST_F(BMFontLabel, CharactersMissingFromTheFontTakeNoSpace)
{
    InspectableLabel* withGap = makeLabel("A?B");
    InspectableLabel* plain = makeLabel("AB");
    ASSERT_NE(withGap, nullptr);
    EXPECT_EQ(sprite(withGap, 1), nullptr);
    // '?' takes index 1 but no space, so B at index 2 sits where B sits in "AB".
    EXPECT_FLOAT_EQ(sprite(withGap, 2)->getPositionX(), sprite(plain, 1)->getPositionX());
    EXPECT_FLOAT_EQ(withGap->getContentSize().width, plain->getContentSize().width);
}

TEST_F(BMFontLabel, AlignmentShiftsEachLineByItsOwnWidth)
{
    // Index 3 is the line feed and index 4 is the second line's A. With these metrics the first
    // line ends at 33, the second line ends at 11, and the label is 33 wide. Centring therefore
    // moves C by 0 and the last A by 11, and right alignment moves the last A by 22.
    InspectableLabel* label = makeLabel("ABC\nA");
    ASSERT_NE(label, nullptr);
    const float labelWidth = label->getContentSize().width;
    auto lineWidth = [&](int lastIndex) {
        return sprite(label, lastIndex)->getPositionX() +
               sprite(label, lastIndex)->getContentSize().width / 2;
    };
    const float firstLine = lineWidth(2);
    const float secondLine = lineWidth(4);
    const float leftOfC = sprite(label, 2)->getPositionX();
    const float leftOfLastA = sprite(label, 4)->getPositionX();
    ASSERT_GT(firstLine, secondLine);

    label->setAlignment(engine::kCCTextAlignmentCenter);
    EXPECT_FLOAT_EQ(sprite(label, 2)->getPositionX(), leftOfC + (labelWidth - firstLine) / 2);
    EXPECT_FLOAT_EQ(sprite(label, 4)->getPositionX(),
                    leftOfLastA + labelWidth / 2 - secondLine / 2);

    label->setAlignment(engine::kCCTextAlignmentRight);
    EXPECT_FLOAT_EQ(sprite(label, 4)->getPositionX(), leftOfLastA + labelWidth - secondLine);

    label->setAlignment(engine::kCCTextAlignmentLeft);
    EXPECT_FLOAT_EQ(sprite(label, 4)->getPositionX(), leftOfLastA);
}

// name labels the case; width is passed to setWidth; expected is the text after wrapping, with the
// line feeds it inserted.
struct WrapCase {
    const char* name;
    const char* text;
    float width;
    bool breakWithoutSpace;
    const char* expected;
};

class BMFontWrap : public BMFontLabel, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(BMFontWrap, BreaksLinesAtTheWidth)
{
    const WrapCase& c = GetParam();
    InspectableLabel* label = makeLabel(c.text);
    ASSERT_NE(label, nullptr);
    // The break mode is set first, and setWidth then lays the text out again at the new width.
    label->setLineBreakWithoutSpace(c.breakWithoutSpace);
    label->setWidth(c.width);

    EXPECT_EQ(label->displayed(), c.expected);
    EXPECT_STREQ(label->getString(), c.text) << "the text as set is kept";
    int lines = 1;
    for (const char* p = c.expected; *p != '\0'; ++p) {
        // A line feed adds a line only when text follows it, so a final line feed adds none.
        lines += *p == '\n' && p[1] != '\0';
    }
    EXPECT_FLOAT_EQ(label->getContentSize().height, static_cast<float>(lines * kLineHeight));

    label->setWidth(0);
    EXPECT_EQ(label->displayed(), c.text) << "width 0 turns wrapping off";
}

// Word k of "AB AB AB" starts at pen 29k; its A's left edge is at 29k + 1 and its B's right edge
// at 29k + 23.
INSTANTIATE_TEST_SUITE_P(
    Texts, BMFontWrap,
    ::testing::Values(WrapCase{"everyWordOnItsLine", "AB AB AB", 40, false, "AB\nAB\nAB"},
                      WrapCase{"twoWordsFit", "AB AB AB", 60, false, "AB AB\nAB"},
                      WrapCase{"longFirstWordStays", "ABCABC", 20, false, "ABCABC"},
                      WrapCase{"missingCharactersKept", "A?B A?B", 30, false, "A?B\nA?B"},
                      WrapCase{"explicitLineFeedsKept", "AB\nAB AB", 40, false, "AB\nAB\nAB"},
                      WrapCase{"breakInsideWord", "ABCA", 25, true, "AB\nCA"},
                      WrapCase{"glyphWiderThanLineStandsAlone", "ABC", 5, true, "A\nB\nC"}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

TEST_F(BMFontLabel, ScaleTakesPartInWrapping)
{
    // "AB " advances 29, so the second B ends at 29 + 23 = 52, within 60. At scale 2 it ends at
    // 104, so the second word moves to a new line.
    InspectableLabel* label = makeLabel("AB AB", 60);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->displayed(), "AB AB");
    label->setScale(2);
    EXPECT_EQ(label->displayed(), "AB\nAB");
}

TEST_F(BMFontLabel, GlyphSpritesAreReusedWhenTheTextChanges)
{
    // Ten sprites are recorded so the test can later check that the same objects come back under
    // the same tags.
    InspectableLabel* label = makeLabel("AAAAAAAAAA");
    ASSERT_NE(label, nullptr);
    std::vector<CCSprite*> sprites;
    for (int k = 0; k < 10; ++k) {
        sprites.push_back(sprite(label, k));
    }

    label->setString("ABC");
    // A shorter text keeps all ten children and hides the seven that are not used.
    EXPECT_EQ(label->getChildrenCount(), 10u);
    EXPECT_EQ(visibleGlyphs(label), 3u);

    label->setString("BBBBBBBBBB");
    EXPECT_EQ(label->getChildrenCount(), 10u);
    EXPECT_EQ(visibleGlyphs(label), 10u);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(sprite(label, k), sprites[k]) << "glyph " << k;
    }
    // A reused sprite is switched to the new glyph's cell in the atlas.
    EXPECT_TRUE(sprite(label, 9)->getTextureRect().equals(
        engine::CCRect(glyph('B').x, glyph('B').y, glyph('B').width, glyph('B').height)));

    label->setString("");
    EXPECT_EQ(visibleGlyphs(label), 0u);
    EXPECT_TRUE(label->getContentSize().equals(engine::CCSizeZero));
}

TEST_F(BMFontLabel, GetStringGivesTheUtf8TextAsSet)
{
    // An A followed by a three-byte UTF-8 sequence that the font has no glyph for; getString still
    // gives back the bytes exactly as they were set.
    InspectableLabel* label = makeLabel("A\xE4\xB8\xAD");
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->getString(), "A\xE4\xB8\xAD");
    label->setCString(nullptr);
    EXPECT_STREQ(label->getString(), "");
}

TEST_F(BMFontLabel, ColourAndOpacityReachTheGlyphs)
{
    InspectableLabel* label = makeLabel("AB");
    ASSERT_NE(label, nullptr);
    label->setColor(engine::ccc3(200, 100, 50));
    label->setOpacity(128);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(sprite(label, k)->getDisplayedColor().g, 100);
        EXPECT_EQ(sprite(label, k)->getDisplayedOpacity(), 128);
    }
    label->setString("ABA");
    // The sprite created for the third character takes the colour and opacity already set on the
    // label.
    EXPECT_EQ(sprite(label, 2)->getDisplayedColor().r, 200) << "new glyphs take the colour";
    EXPECT_EQ(sprite(label, 2)->getDisplayedOpacity(), 128);

    label->setCascadeColorEnabled(true);
    label->setCascadeOpacityEnabled(true);
    // The cascade setters leave both flags false.
    EXPECT_FALSE(label->isCascadeColorEnabled());
    EXPECT_FALSE(label->isCascadeOpacityEnabled());
}

TEST_F(BMFontLabel, EmptyLabelTakesAFontLater)
{
    // Created without a font, the label is empty and has size zero until initWithString gives it a
    // font.
    CCLabelBMFont* label = CCLabelBMFont::create();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->getContentSize().equals(engine::CCSizeZero));

    ASSERT_TRUE(
        label->initWithString("", fontPath.c_str(), -1, engine::kCCTextAlignmentLeft, CCPointZero));
    label->setString("AB");
    EXPECT_EQ(visibleGlyphs(label), 2u);
    EXPECT_FLOAT_EQ(label->getContentSize().height, kLineHeight);
    EXPECT_STREQ(label->getFntFile(), fontPath.c_str());

    // A failed init on a label that is already set up keeps its font, its glyphs and its one
    // reference.
    EXPECT_FALSE(
        label->initWithString("AB", "nowhere.fnt", -1, engine::kCCTextAlignmentLeft, CCPointZero));
    EXPECT_EQ(label->retainCount(), 1u) << "a label already in use is not released";
    EXPECT_STREQ(label->getFntFile(), fontPath.c_str());
    EXPECT_EQ(visibleGlyphs(label), 2u);
}

TEST_F(BMFontLabel, UnreadableFontFailsAndMissingAtlasImageShowsNothing)
{
    EXPECT_EQ(CCLabelBMFont::create("AB", "nowhere.fnt"), nullptr);

    // The description names an atlas image that is never written, yet the label is still created,
    // visiting it is expected to succeed, and it takes its height from the description.
    writeBytes("noimage.fnt", label_test::describeFont("noimage.png"));
    CCLabelBMFont* label = CCLabelBMFont::create("AB", "noimage.fnt");
    ASSERT_NE(label, nullptr);
    label->visit();
    EXPECT_FLOAT_EQ(label->getContentSize().height, kLineHeight);
}

TEST_F(BMFontLabel, DrawsItsGlyphsFromTheAtlas)
{
    InspectableLabel* label = makeLabel("AB");
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(CCPointZero);
    label->setPosition(CCPoint(4, 4));
    label->visit();

    // A's centre is (6, 20). B's pen starts at 11, so its centre is (11 + 6, 28 - 11) = (17, 17).
    // Each is then offset by the label's position of (4, 4).
    const CCPoint a = expectedCentre('A', 0, 0);
    const CCPoint b = expectedCentre('B', glyph('A').xadvance, 0);
    EXPECT_PIXEL_NEAR(pixel(4 + static_cast<int>(a.x), 4 + static_cast<int>(a.y)),
                      sprite_test::kRed);
    EXPECT_PIXEL_NEAR(pixel(4 + static_cast<int>(b.x), 4 + static_cast<int>(b.y)),
                      sprite_test::kGreen);
    // (60, 60) lies beyond both glyphs, so that pixel stays clear.
    EXPECT_PIXEL_NEAR(pixel(60, 60), sprite_test::kClear);
    EXPECT_EQ(drawsSinceSetUp(), 1u) << "all glyphs in one draw call";
    gl->saveFrame("bmfont_label");
}

}  // namespace
