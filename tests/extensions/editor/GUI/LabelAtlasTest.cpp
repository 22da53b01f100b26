// The atlas label: a string drawn from a generated character map, sized glyphs times item size,
// squeezed into a given size, and harmless before it has a picture.

#include <gtest/gtest.h>

#include "extensions/editor/GUI/LabelAtlas.h"
#include "tests/extensions/editor/GUI/LeafWidgetTestSupport.h"

using namespace leaf_widget_test;
using engine::CCPoint;
using engine::CCRect;
using engine::CCSize;
using engine::ui::LabelAtlas;
using engine::ui::UICCLabelAtlas;

namespace {

// Each glyph is 6 pixels wide and 12 high; a string's size is its glyph count times these.
const int kItemWidth = 6;
const int kItemHeight = 12;

// The colour of the glyph cell for a digit: 1 red, 2 green, 3 blue, the others shades of grey.
Pixel digitColour(int digit)
{
    switch (digit) {
        case 1:
            return kRed;
        case 2:
            return kGreen;
        case 3:
            return kBlue;
        default: {
            // Digit 0 is grey 60 and digit 9 is 60 + 15 × 9 = 195.
            const auto grey = static_cast<uint8_t>(60 + 15 * digit);
            return Pixel{grey, grey, grey, 255};
        }
    }
}

class LabelAtlasTest : public LeafDrawTest {
protected:
    // Ten 6 x 12 cells side by side, the digits 0 to 9 in order.
    std::string digitsMap()
    {
        std::vector<Pixel> pixels;
        for (int row = 0; row < kItemHeight; ++row) {
            for (int x = 0; x < 10 * kItemWidth; ++x) {
                // x / kItemWidth gives the cell, so columns 0 to 5 are digit 0, columns 6 to 11
                // are digit 1, and so on.
                pixels.push_back(digitColour(x / kItemWidth));
            }
        }
        return writePng(files, "digits.png", 10 * kItemWidth, kItemHeight, pixels);
    }

    LabelAtlas* digits(const std::string& text)
    {
        LabelAtlas* label = LabelAtlas::create();
        // With "0" as the start character, a digit's cell is its value: "1" is the second cell,
        // which is red.
        label->setProperty(text, digitsMap(), kItemWidth, kItemHeight, "0");
        return label;
    }
};

TEST_F(LabelAtlasTest, EachGlyphIsOneItemOfTheMap)
{
    LabelAtlas* label = place(digits("123"), 32, 32);
    EXPECT_TRUE(label->getSize().equals(CCSize(3 * kItemWidth, kItemHeight)));
    EXPECT_TRUE(label->getContentSize().equals(CCSize(18, 12)));
    EXPECT_STREQ(label->getStringValue(), "123");

    drawAndSave("label_atlas_123");
    // 18 x 12 centred on (32, 32) spans 23 to 41 and 26 to 38. The glyphs cover 23 to 29, 29 to 35
    // and 35 to 41, which the three pixel checks sample.
    EXPECT_TRUE(inkedBounds().equals(CCRect(23, 26, 18, 12)));
    EXPECT_PIXEL_AT(25, 32, kRed);
    EXPECT_PIXEL_AT(31, 32, kGreen);
    EXPECT_PIXEL_AT(37, 32, kBlue);

    label->setStringValue("0");
    frame();
    // The start character "0" is the first cell.
    EXPECT_PIXEL_AT(32, 32, digitColour(0));
    EXPECT_TRUE(label->getSize().equals(CCSize(6, 12)));
}

TEST_F(LabelAtlasTest, AGivenSizeSqueezesALongerString)
{
    LabelAtlas* label = digits("123");
    label->ignoreContentAdaptWithSize(false);
    label->setSize(CCSize(36, 12));
    // The label is 18 x 12 in a 36 x 12 size: 36 / 18 = 2 across and 12 / 12 = 1 up.
    EXPECT_FLOAT_EQ(label->getVirtualRenderer()->getScaleX(), 2);
    EXPECT_FLOAT_EQ(label->getVirtualRenderer()->getScaleY(), 1);

    label->setStringValue("123123");
    // Six glyphs are 36 wide, which exactly fills the size, so the scale returns to 1.
    EXPECT_FLOAT_EQ(label->getVirtualRenderer()->getScaleX(), 1);
    EXPECT_TRUE(label->getSize().equals(CCSize(36, 12)));

    label->setStringValue("");
    EXPECT_FLOAT_EQ(label->getVirtualRenderer()->getScaleX(), 1) << "nothing to stretch";
}

TEST_F(LabelAtlasTest, BeforeItsMapALabelDrawsNothingAndTakesTextHarmlessly)
{
    // With no map yet, setStringValue must neither draw nor size anything.
    LabelAtlas* label = place(LabelAtlas::create(), 32, 32);
    EXPECT_TRUE(label->getContentSize().equals(engine::CCSizeZero));
    label->setStringValue("42");
    EXPECT_TRUE(label->getSize().equals(engine::CCSizeZero));
    frame();
    EXPECT_TRUE(inkedBounds().equals(CCRect(0, 0, 0, 0)));

    label->setProperty("12", digitsMap(), kItemWidth, kItemHeight, "0");
    frame();
    EXPECT_STREQ(label->getStringValue(), "12");
    EXPECT_TRUE(label->getSize().equals(CCSize(12, 12)));
    EXPECT_PIXEL_AT(29, 32, kRed);
}

TEST_F(LabelAtlasTest, ACascadingParentsOpacityReplacesTheLabelsOwn)
{
    LabelAtlas* label = digits("1");
    auto* renderer = static_cast<UICCLabelAtlas*>(label->getVirtualRenderer());
    label->setOpacity(200);
    EXPECT_EQ(renderer->getOpacity(), 200);
    // Without cascading, a displayed opacity pushed from outside also overwrites the label's own
    // opacity of 200.
    renderer->updateDisplayedOpacity(100);
    EXPECT_EQ(renderer->getDisplayedOpacity(), 100);
    EXPECT_EQ(renderer->getOpacity(), 100);

    renderer->setCascadeOpacityEnabled(true);
    renderer->updateDisplayedOpacity(50);
    EXPECT_EQ(renderer->getDisplayedOpacity(), 50) << "and does not ask back";
}

TEST_F(LabelAtlasTest, ACloneIsBuiltFromTheSameMap)
{
    LabelAtlas* label = digits("321");
    auto* copy = dynamic_cast<LabelAtlas*>(label->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->getStringValue(), "321");
    EXPECT_TRUE(copy->getSize().equals(CCSize(18, 12)));
    EXPECT_STREQ(copy->getDescription(), "LabelAtlas");
    place(copy, 32, 32);
    frame();
    // The first glyph of "321" is "3", so the clone's left cell is blue.
    EXPECT_PIXEL_AT(25, 32, kBlue);
}

}  // namespace
