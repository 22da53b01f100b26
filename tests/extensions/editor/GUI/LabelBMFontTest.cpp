// The bitmap-font label: text kept before its font, a generated font description and glyph
// image, a change of font that replaces the renderer, and the size following the text.

#include <gtest/gtest.h>

#include "engine/label_nodes/CCLabelBMFont.h"
#include "extensions/editor/GUI/LabelBMFont.h"
#include "tests/extensions/editor/GUI/LeafWidgetTestSupport.h"

using namespace leaf_widget_test;
using engine::CCPoint;
using engine::CCRect;
using engine::CCSize;
using engine::ui::LabelBMFont;

namespace {

// A font of two 8 x 12 glyphs, "1" and "2", each a block of one colour side by side in a
// 16 x 12 image; returns the description's path.
std::string writeFont(const enginetest::TempFolder& files, const std::string& name,
                      const Pixel& one, const Pixel& two)
{
    std::vector<Pixel> pixels;
    for (int row = 0; row < 12; ++row) {
        for (int x = 0; x < 16; ++x) {
            // The left 8 columns are glyph "1" and the right 8 are glyph "2".
            pixels.push_back(x < 8 ? one : two);
        }
    }
    writePng(files, name + ".png", 16, 12, pixels);
    std::string text;
    // The char ids 49 and 50 are the ASCII codes of "1" and "2". Each glyph advances 8 pixels, so
    // "12" is 16 wide. The page file is named relative to the description.
    text += "info face=\"Digits\" size=12 bold=0 italic=0 padding=0,0,0,0 spacing=0,0\n";
    text += "common lineHeight=12 base=12 scaleW=16 scaleH=12 pages=1 packed=0\n";
    text += "page id=0 file=\"" + name + ".png\"\n";
    text += "chars count=2\n";
    text += "char id=49 x=0 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=8 page=0\n";
    text += "char id=50 x=8 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=8 page=0\n";
    return files.write(name + ".fnt", text);
}

class LabelBMFontTest : public LeafDrawTest {
protected:
    void TearDown() override
    {
        // Clears the bitmap-font cache so that a font written under the same name by a later test
        // is read afresh.
        engine::CCLabelBMFont::purgeCachedData();
        LeafDrawTest::TearDown();
    }
};

TEST_F(LabelBMFontTest, TextSetBeforeTheFontIsShownOnceTheFontLoads)
{
    LabelBMFont* label = place(LabelBMFont::create(), 32, 32);
    label->setText("12");
    EXPECT_STREQ(label->getStringValue(), "12");
    EXPECT_TRUE(label->getSize().equals(engine::CCSizeZero));
    frame();
    EXPECT_TRUE(inkedBounds().equals(CCRect(0, 0, 0, 0))) << "nothing without a font";

    // Once the font loads, the kept text "12" gives 2 × 8 = 16 across and a line height of 12.
    label->setFntFile(writeFont(files, "warm", kRed, kGreen).c_str());
    EXPECT_TRUE(label->getSize().equals(CCSize(16, 12)));
    drawAndSave("label_bmfont_12");
    // 16 x 12 centred on (32, 32) spans 24 to 40, so x = 27 falls in "1" and x = 36 falls in "2".
    EXPECT_TRUE(inkedBounds().equals(CCRect(24, 26, 16, 12)));
    EXPECT_PIXEL_AT(27, 32, kRed);
    EXPECT_PIXEL_AT(36, 32, kGreen);
}

TEST_F(LabelBMFontTest, ASecondFontReplacesTheRendererAndKeepsTextAndTint)
{
    LabelBMFont* label = place(LabelBMFont::create(), 32, 32);
    label->setFntFile(writeFont(files, "warm", kRed, kGreen).c_str());
    label->setText("21");
    label->setColor(engine::ccc3(255, 255, 0));
    engine::CCNode* first = label->getVirtualRenderer();
    // The old renderer is retained so that it can still be checked after the widget lets it go; it
    // is released at the end of this test.
    first->retain();

    // In the "cool" font, "1" is white and "2" is cyan.
    label->setFntFile(writeFont(files, "cool", kWhite, Pixel{0, 255, 255, 255}).c_str());
    EXPECT_NE(label->getVirtualRenderer(), first);
    EXPECT_EQ(first->getParent(), nullptr) << "the old renderer is gone from the widget";
    first->release();
    EXPECT_STREQ(label->getStringValue(), "21");
    drawAndSave("label_bmfont_second_font");
    // "2" (cyan, which the yellow tint turns green) then "1" (white tinted yellow).
    EXPECT_PIXEL_AT(27, 32, kGreen);
    EXPECT_PIXEL_AT(36, 32, (Pixel{255, 255, 0, 255}));
}

TEST_F(LabelBMFontTest, TheSizeFollowsTheTextOrSqueezesIt)
{
    LabelBMFont* label = LabelBMFont::create();
    label->setFntFile(writeFont(files, "warm", kRed, kGreen).c_str());
    label->setText("1");
    EXPECT_TRUE(label->getSize().equals(CCSize(8, 12)));
    label->setText("2212");
    // "2212" is four glyphs of 8, so 32 across.
    EXPECT_TRUE(label->getSize().equals(CCSize(32, 12)));

    label->ignoreContentAdaptWithSize(false);
    label->setSize(CCSize(16, 24));
    // The 32 x 12 text in a 16 x 24 size: 16 / 32 = 0.5 and 24 / 12 = 2.
    EXPECT_FLOAT_EQ(label->getVirtualRenderer()->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(label->getVirtualRenderer()->getScaleY(), 2);
}

TEST_F(LabelBMFontTest, NullOrEmptyNamesAndTextsChangeNothing)
{
    LabelBMFont* label = LabelBMFont::create();
    label->setFntFile(writeFont(files, "warm", kRed, kGreen).c_str());
    label->setText("12");
    engine::CCNode* renderer = label->getVirtualRenderer();
    // A null or empty font name and a null text are all ignored: the renderer, the text and the 16
    // x 12 size stay.
    label->setFntFile(nullptr);
    label->setFntFile("");
    label->setText(nullptr);
    EXPECT_EQ(label->getVirtualRenderer(), renderer);
    EXPECT_STREQ(label->getStringValue(), "12");
    EXPECT_TRUE(label->getSize().equals(CCSize(16, 12)));
}

TEST_F(LabelBMFontTest, ACloneHasTheSameFontAndText)
{
    LabelBMFont* label = LabelBMFont::create();
    label->setFntFile(writeFont(files, "warm", kRed, kGreen).c_str());
    label->setText("21");
    auto* copy = dynamic_cast<LabelBMFont*>(label->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->getStringValue(), "21");
    EXPECT_TRUE(copy->getSize().equals(CCSize(16, 12)));
    EXPECT_STREQ(copy->getDescription(), "LabelBMFont");
}

}  // namespace
