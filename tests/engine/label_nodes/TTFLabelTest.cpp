/*
 * Tests the TrueType label: its defaults, which setters replace its texture and when, that a label
 * measured before drawing gives the same size and pixels as one drawn at once, and that drawn
 * glyph pixels stay inside the content rectangle. Most checks compare texture pointers, taking an
 * unchanged pointer to mean nothing was rendered. The TTFLabel fixture adds drawAndCount, which
 * sorts every coloured pixel of the surface by whether it lies in the label's content rectangle.
 * Two subclasses look inside the label: WatchedLabel reads the held texture without bringing it up
 * to date, and CountingLabel counts setString calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/label_nodes/CCLabelTTF.h"
#include "tests/engine/label_nodes/LabelTestSupport.h"
#include "tests/support/TestFont.h"

namespace {

using engine::CCLabelTTF;
using engine::CCSize;
using engine::CCTexture2D;
using label_test::LabelTest;

class TTFLabel : public LabelTest {
protected:
    // Draws the label with its bottom-left corner at (2, 2) and counts the pixels with colour
    // inside and outside its content rectangle.
    void drawAndCount(CCLabelTTF* label, int* inside, int* outside)
    {
        // A zero anchor makes the position the bottom-left corner, so the content rectangle starts
        // at (2, 2) and the test below needs no anchor offset.
        label->setAnchorPoint(engine::CCPointZero);
        label->setPosition(engine::CCPoint(2, 2));
        label->visit();
        // Read after visit, so the size is the one the drawn texture used.
        const CCSize size = label->getContentSize();
        *inside = *outside = 0;
        for (int y = 0; y < gl->height(); ++y) {
            for (int x = 0; x < gl->width(); ++x) {
                // Pixels with zero alpha are treated as untouched background and counted in
                // neither total.
                if (pixel(x, y).a == 0) {
                    continue;
                }
                // Half-open bounds: a label 30 wide drawn at x = 2 covers columns 2 to 31, so
                // column 32 already counts as outside.
                const bool within = x >= 2 && x < 2 + size.width && y >= 2 && y < 2 + size.height;
                ++(within ? *inside : *outside);
            }
        }
    }
};

TEST_F(TTFLabel, EmptyLabelHasDefaultsAndNothingRendered)
{
    CCLabelTTF* label = CCLabelTTF::create();
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->getFontName(), "Helvetica");
    EXPECT_FLOAT_EQ(label->getFontSize(), 12);
    EXPECT_EQ(label->getHorizontalAlignment(), engine::kCCTextAlignmentLeft);
    EXPECT_EQ(label->getVerticalAlignment(), engine::kCCVerticalTextAlignmentTop);
    EXPECT_TRUE(label->getContentSize().equals(engine::CCSizeZero));
    EXPECT_STREQ(label->getString(), "");
}

// The three-argument create and initWithString take the same arguments but end with different
// horizontal alignments, centred and left; the test pins both.
TEST_F(TTFLabel, ThreeArgumentCreateCentresAndInitAlignsLeft)
{
    CCLabelTTF* created = CCLabelTTF::create("abc", "Helvetica", 14);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->getHorizontalAlignment(), engine::kCCTextAlignmentCenter);

    // Made with new rather than create, so the test holds the one reference and releases it
    // itself.
    CCLabelTTF* initialised = new CCLabelTTF();
    ASSERT_TRUE(initialised->initWithString("abc", "Helvetica", 14));
    EXPECT_EQ(initialised->getHorizontalAlignment(), engine::kCCTextAlignmentLeft);
    initialised->release();
}

TEST_F(TTFLabel, RendersOnlyWhenTextOrStyleChanges)
{
    CCLabelTTF* label = CCLabelTTF::create("abc", "Helvetica", 14);
    ASSERT_NE(label, nullptr);
    CCTexture2D* rendered = label->getTexture();
    const CCSize size = label->getContentSize();
    EXPECT_GT(size.width, 0);
    EXPECT_GT(size.height, 0);

    // Each setter gets the value the label already has; the unchanged pointer shows the setters
    // compare before marking the label for rendering.
    label->setString("abc");
    label->setFontSize(14);
    label->setFontName("Helvetica");
    label->setDimensions(engine::CCSizeZero);
    label->setHorizontalAlignment(engine::kCCTextAlignmentCenter);
    label->setVerticalAlignment(engine::kCCVerticalTextAlignmentTop);
    EXPECT_EQ(label->getTexture(), rendered) << "equal values render nothing";

    label->setFontSize(28);
    EXPECT_NE(label->getTexture(), rendered);
    EXPECT_GT(label->getContentSize().height, size.height);

    rendered = label->getTexture();
    // Going from text to empty text still replaces the texture, and the content size falls to
    // zero.
    label->setString("");
    EXPECT_NE(label->getTexture(), rendered) << "the empty text after a text renders again";
    EXPECT_TRUE(label->getContentSize().equals(engine::CCSizeZero));
}

// Sees the texture the label holds without asking for it, which would render a stale one.
class WatchedLabel : public CCLabelTTF {
public:
    // Reads m_pobTexture directly, because getTexture would render any pending change and hide
    // whether a setter had already rendered.
    CCTexture2D* heldTexture() const { return m_pobTexture; }
};

TEST_F(TTFLabel, ChangesRenderOnceWhenTheLabelIsNextDrawnVisibleAndMeasureWithoutRendering)
{
    WatchedLabel* label = new WatchedLabel();
    ASSERT_TRUE(label->initWithString("abc", "Helvetica", 14));
    CCTexture2D* initial = label->heldTexture();
    // Three changes in a row leave the held texture alone, so changes wait until the texture is
    // needed.
    label->setFontSize(20);
    label->setString("abcd");
    label->setDimensions(CCSize(120, 40));
    EXPECT_EQ(label->heldTexture(), initial) << "setters render nothing";

    // The size of the pending text is computed without rendering; with the 120 x 40 box the width
    // is the box's 120.
    const CCSize measured = label->getContentSize();
    EXPECT_EQ(label->heldTexture(), initial) << "measuring renders nothing";
    EXPECT_FLOAT_EQ(measured.width, 120);
    CCTexture2D* rendered = label->getTexture();
    EXPECT_NE(rendered, initial) << "asking for the texture renders";
    EXPECT_TRUE(label->getContentSize().equals(measured)) << "drawn at the measured size";
    // A second measure after the render must not mark the current texture stale again.
    label->getContentSize();
    EXPECT_EQ(label->getTexture(), rendered) << "a current texture is not rendered again";

    label->setString("hidden");
    // A pending change on an invisible label is not rendered by visit; once visible, the same
    // visit renders the new text.
    label->setVisible(false);
    label->visit();
    EXPECT_EQ(label->heldTexture(), rendered) << "a hidden label renders nothing";
    label->setVisible(true);
    label->visit();
    EXPECT_NE(label->heldTexture(), rendered) << "drawing a visible label renders";
    label->release();
}

// Whoever lays something out beside a text just set reads the text's rectangle, as a label
// drawn at once would give it.
TEST_F(TTFLabel, TheTextsRectangleIsCurrentBeforeTheLabelIsDrawn)
{
    CCLabelTTF* label = CCLabelTTF::create("abc", "Helvetica", 14);
    ASSERT_NE(label, nullptr);
    // Renders first so the rectangle read next belongs to "abc" and the longer text can be
    // compared against it.
    label->getTexture();
    const float shortWidth = label->getTextureRect().extent.width;
    EXPECT_GT(shortWidth, 0);
    label->setString("abcdefgh");
    // Read through the CCSprite interface, as layout code holding a sprite would; the rectangle
    // must already fit "abcdefgh" and equal the content size although nothing has drawn the label
    // since setString.
    const engine::CCSprite* sprite = label;
    const engine::CCRect rect = sprite->getTextureRect();
    EXPECT_GT(rect.extent.width, shortWidth);
    EXPECT_TRUE(rect.extent.equals(label->getContentSize()));
}

TEST_F(TTFLabel, StyleChangesWhileEmptyWaitForTheNextText)
{
    CCLabelTTF* label = CCLabelTTF::create();
    ASSERT_NE(label, nullptr);
    CCTexture2D* before = label->getTexture();
    // While the text is empty, font size and box changes leave the texture and the zero size
    // alone; they are kept and applied once text arrives.
    label->setFontSize(30);
    label->setDimensions(CCSize(40, 40));
    EXPECT_EQ(label->getTexture(), before);
    EXPECT_TRUE(label->getContentSize().equals(engine::CCSizeZero));

    // With text set, the 40 x 40 box given while empty decides the content size.
    label->setString("x");
    EXPECT_NE(label->getTexture(), before);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 40) << "the box gives the size";
    EXPECT_FLOAT_EQ(label->getContentSize().height, 40);
}

TEST_F(TTFLabel, FontDefinitionCarriesTheStyleInPixels)
{
    CCLabelTTF* label =
        CCLabelTTF::create("a", "Sans", 12.7f, CCSize(100, 40), engine::kCCTextAlignmentRight,
                           engine::kCCVerticalTextAlignmentBottom);
    ASSERT_NE(label, nullptr);
    // The definition carries the style as sent to text rendering: 12.7 becomes 12, so the size is
    // converted to an integer rather than rounded, and shadow and stroke are off by default.
    const engine::_ccFontDefinition definition = label->_prepareTextDefinition(true);
    EXPECT_EQ(definition.m_fontSize, 12) << "truncated toward zero";
    EXPECT_EQ(definition.m_fontName, "Sans");
    EXPECT_EQ(definition.m_alignment, engine::kCCTextAlignmentRight);
    EXPECT_EQ(definition.m_vertAlignment, engine::kCCVerticalTextAlignmentBottom);
    EXPECT_FLOAT_EQ(definition.m_dimensions.width, 100);
    EXPECT_FLOAT_EQ(definition.m_dimensions.height, 40);
    EXPECT_FALSE(definition.m_shadow.m_shadowEnabled);
    EXPECT_FALSE(definition.m_stroke.m_strokeEnabled);
    EXPECT_EQ(definition.m_fontFillColor.g, 255);
}

class CountingLabel : public CCLabelTTF {
public:
    // Counts each call and passes the text on to the label's own setString.
    void setString(const char* text) override
    {
        ++calls;
        CCLabelTTF::setString(text);
    }
    int calls = 0;
};

TEST_F(TTFLabel, InitialisationGoesThroughTheOverriddenSetString)
{
    CountingLabel* label = new CountingLabel();
    // initWithString sets its text through the virtual setString exactly once, so a subclass
    // override sees the initial text.
    ASSERT_TRUE(label->initWithString("hello", "Helvetica", 12));
    EXPECT_EQ(label->calls, 1);
    label->release();
}

// A label asked for its size before it is drawn is measured without rendering; the frame it then
// draws must be the frame of a label drawn straight away, every pixel, at the same size: for two
// faces, several sizes, a box with each alignment and text of several lines.
TEST_F(TTFLabel, MeasuredLabelsDrawTheFramesOfLabelsDrawnAtOnce)
{
    // A second font file, given as an absolute path, so two faces are covered.
    const char* const otherFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const struct {
        const char* text;
        const char* font;
        float size;
        CCSize box;
        engine::CCTextAlignment horizontal;
        engine::CCVerticalTextAlignment vertical;
    } cases[] = {
        {"Ag label", kTestFontFile, 14, engine::CCSizeZero, engine::kCCTextAlignmentLeft,
         engine::kCCVerticalTextAlignmentTop},
        {"Ag label", otherFace, 27, engine::CCSizeZero, engine::kCCTextAlignmentLeft,
         engine::kCCVerticalTextAlignmentTop},
        {"two\nlines", otherFace, 18, CCSize(120, 70), engine::kCCTextAlignmentCenter,
         engine::kCCVerticalTextAlignmentCenter},
        {"words that wrap inside", kTestFontFile, 16, CCSize(90, 80), engine::kCCTextAlignmentRight,
         engine::kCCVerticalTextAlignmentBottom},
        {"\xE4\xB8\xAD\xE6\x96\x87 12", kTestFontFile, 22, CCSize(140, 40),
         engine::kCCTextAlignmentCenter, engine::kCCVerticalTextAlignmentTop},
    };
    // Every case is built twice: pass 0 draws at once and reads the size afterwards; pass 1 reads
    // the size first, measuring without rendering, and then draws.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<testing_support::Pixel> frames[2];
        CCSize sizes[2];
        for (int measureFirst = 0; measureFirst < 2; ++measureFirst) {
            CCLabelTTF* label =
                CCLabelTTF::create(c.text, c.font, c.size, c.box, c.horizontal, c.vertical);
            ASSERT_NE(label, nullptr);
            if (measureFirst) {
                sizes[1] = label->getContentSize();
            }
            // Clearing before each draw makes the two whole-surface readings comparable pixel for
            // pixel.
            glClear(GL_COLOR_BUFFER_BIT);
            label->setAnchorPoint(engine::CCPointZero);
            label->setPosition(engine::CCPoint(3, 5));
            label->visit();
            frames[measureFirst] = gl->readFrame();
            if (!measureFirst) {
                sizes[0] = label->getContentSize();
            }
        }
        EXPECT_GT(sizes[0].width, 0);
        // The measured size must equal the drawn one exactly, and the streamed message shows both
        // when it does not.
        EXPECT_TRUE(sizes[1].equals(sizes[0]))
            << sizes[1].width << " x " << sizes[1].height << " measured, drawn " << sizes[0].width
            << " x " << sizes[0].height;
        EXPECT_TRUE(frames[1] == frames[0]) << "a pixel differs";
    }
}

struct RenderCase {
    const char* name;
    const char* text;
};

class TTFLabelPixels : public TTFLabel, public ::testing::WithParamInterface<RenderCase> {};

TEST_P(TTFLabelPixels, GlyphPixelsLieInsideTheContentSize)
{
    // Each parameter supplies only the text; the face and size 20 are the same for every case.
    CCLabelTTF* label = CCLabelTTF::create(GetParam().text, "Sans", 20);
    ASSERT_NE(label, nullptr);
    ASSERT_GT(label->getContentSize().width, 0);
    int inside = 0;
    int outside = 0;
    drawAndCount(label, &inside, &outside);
    // More than 20 pixels inside shows glyphs were drawn; none outside shows the texture never
    // spills past the content size.
    EXPECT_GT(inside, 20) << "the text left glyph pixels";
    EXPECT_EQ(outside, 0);
    gl->saveFrame(std::string("ttf_label_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Scripts, TTFLabelPixels,
                         ::testing::Values(RenderCase{"latin", "Hi!"},
                                           RenderCase{"chinese", "\xE4\xB8\xAD\xE6\x96\x87"}),
                         [](const ::testing::TestParamInfo<RenderCase>& info) {
                             // The case's name becomes the test name suffix, so it must contain
                             // only characters gtest accepts in names.
                             return info.param.name;
                         });

}  // namespace
