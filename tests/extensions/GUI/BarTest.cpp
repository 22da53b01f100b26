/*
 * Checks the bar control: its default 0-to-1 range, how a value is clamped into the range and
 * turned into the width of the fill sprite's texture rectangle, how each range setter pushes the
 * opposite bound, where the two sprites sit, and what gets drawn. Each test builds bars through
 * makeBar, which stores the background and fill sprites in fixture members, so fillWidth() always
 * reads the fill of the bar built last. The track the fill can cover is the background's unscaled
 * width less a 4-unit margin at each end: a 208-wide background gives 200.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/sprite_nodes/CCSprite.h"
#include "extensions/GUI/CCBaseUI/CCBar.h"
#include "tests/extensions/GUI/GuiTestSupport.h"

using engine::CCPoint;
using engine::CCRect;
using engine::CCSprite;
using engine::extension::CCBar;
using engine_draw_test::makeTexture;
using gui_test::Pixel;

namespace {

// Counts setValue calls, as the game's own bar does to refresh its label.
class CountingBar : public CCBar {
public:
    // Overrides setValue so that calls made from inside the base class are counted as well,
    // including the one made during initWithSprites.
    void setValue(float value) override
    {
        ++setValueCalls;
        CCBar::setValue(value);
    }

    int setValueCalls = 0;
};

class Bar : public gui_test::GuiDrawTest {
protected:
    // A bar whose background is backgroundWidth x 8 (dark) and whose fill image is
    // fillWidth x 4 (green); the fill's rectangle starts at (fillX, 0) of its texture.
    CountingBar* makeBar(int backgroundWidth, int fillWidth = 256, float fillX = 0)
    {
        // Each call replaces both members, so after a second makeBar the earlier bar's sprites are
        // no longer reachable through them.
        background = CCSprite::createWithTexture(makeTexture(
            gui_test::plain(backgroundWidth, 8, Pixel{40, 40, 40, 255}), backgroundWidth, 8));
        // The rectangle drops the first fillX texels: a 64-wide texture cut from x = 6 gives a
        // rectangle 58 wide starting at x = 6.
        fill = CCSprite::createWithTexture(
            makeTexture(gui_test::plain(fillWidth, 4, gui_test::kGreen), fillWidth, 4),
            CCRect(fillX, 0, static_cast<float>(fillWidth) - fillX, 4));
        auto* bar = new CountingBar();
        bar->initWithSprites(background, fill);
        bar->autorelease();
        return bar;
    }

    float fillWidth() const { return fill->getTextureRect().extent.width; }

    CCSprite* background = nullptr;
    CCSprite* fill = nullptr;
};

TEST_F(Bar, StartsEmptyOverARangeOfZeroToOne)
{
    CountingBar* bar = makeBar(208);

    EXPECT_FLOAT_EQ(bar->getValue(), 0);
    EXPECT_FLOAT_EQ(bar->getMinimumValue(), 0);
    EXPECT_FLOAT_EQ(bar->getMaximumValue(), 1);
    // A value of 0 at the bottom of the range leaves a zero-width fill rectangle.
    EXPECT_FLOAT_EQ(fillWidth(), 0);
    EXPECT_EQ(bar->setValueCalls, 1) << "initialisation sets the value through the subclass";
    EXPECT_EQ(bar->getBackgroundSprite(), background);
    EXPECT_EQ(bar->getProgressSprite(), fill);
    EXPECT_EQ(background->getParent(), bar);
    EXPECT_EQ(fill->getParent(), bar);
}

TEST_F(Bar, FillWidthFollowsTheClampedValue)
{
    struct Case {
        float value;
        float expectedValue;
    };
    const Case cases[] = {{50, 50}, {150, 100}, {-5, 0}, {100, 100}, {25, 25}};
    CountingBar* bar = makeBar(208);
    bar->setMaximumValue(100);
    // For a 208-wide background: 208 - 2 * 4 = 200, so 50 of 100 gives a 100-wide fill, and 150
    // clamps to 100 for the full 200.
    const float track = 208 - 2 * 4;

    for (const Case& c : cases) {
        bar->setValue(c.value);
        EXPECT_FLOAT_EQ(bar->getValue(), c.expectedValue) << "set " << c.value;
        EXPECT_FLOAT_EQ(fillWidth(), c.expectedValue / 100 * track) << "set " << c.value;
        // The content size has to follow the texture rectangle as well, not just the rectangle.
        EXPECT_FLOAT_EQ(fill->getContentSize().width, fillWidth());
    }
}

TEST_F(Bar, RangeSettersKeepTheRangeOpenAndReclampTheValue)
{
    CountingBar* bar = makeBar(108);

    // Raising the minimum to 5, past the default maximum of 1, pushes the maximum up to 6 and
    // pulls the value from 0 up to 5. That is the bottom of the range, so the fill stays empty.
    bar->setMinimumValue(5);
    EXPECT_FLOAT_EQ(bar->getMaximumValue(), 6);
    EXPECT_FLOAT_EQ(bar->getValue(), 5);
    EXPECT_FLOAT_EQ(fillWidth(), 0);

    bar->setMinimumValue(6);
    EXPECT_FLOAT_EQ(bar->getMaximumValue(), 7) << "an equal maximum moves too";

    CountingBar* other = makeBar(108);
    // Lowering the maximum to -3, below the minimum of 0, pushes the minimum down to -4, and the
    // value 0 clamps down to -3.
    other->setMaximumValue(-3);
    EXPECT_FLOAT_EQ(other->getMinimumValue(), -4);
    EXPECT_FLOAT_EQ(other->getValue(), -3);
    // fill now belongs to other, because makeBar replaced it. Its 108-wide background gives a 100
    // track, all of it filled.
    EXPECT_FLOAT_EQ(fillWidth(), 100) << "the value sits at the top of the range";
}

TEST_F(Bar, OnlyTheFillRectanglesWidthChanges)
{
    // The fill rectangle starts 6 texels into a 64-wide texture. The 108-wide background gives a
    // 100 track, so 0.5 means 50.
    CountingBar* bar = makeBar(108, 64, 6);
    const CCRect before = fill->getTextureRect();

    bar->setValue(0.5f);

    const CCRect after = fill->getTextureRect();
    EXPECT_FLOAT_EQ(after.origin.x, before.origin.x);
    EXPECT_FLOAT_EQ(after.origin.y, before.origin.y);
    EXPECT_FLOAT_EQ(after.extent.height, before.extent.height);
    EXPECT_FLOAT_EQ(after.extent.width, 50);
}

TEST_F(Bar, TakesTheBackgroundsScaledSizeAndPlacesTheFillAfterTheMargin)
{
    CCSprite* scaledBackground =
        CCSprite::createWithTexture(makeTexture(gui_test::plain(20, 8, gui_test::kGrey), 20, 8));
    scaledBackground->setScale(2);
    CCSprite* progress =
        CCSprite::createWithTexture(makeTexture(gui_test::plain(64, 4, gui_test::kGreen), 64, 4));
    auto* bar = new CCBar();
    bar->initWithSprites(scaledBackground, progress);
    bar->autorelease();

    // The bar takes the background's scaled size, which is 20 x 8 doubled.
    EXPECT_FLOAT_EQ(bar->getContentSize().width, 40);
    EXPECT_FLOAT_EQ(bar->getContentSize().height, 16);
    EXPECT_FALSE(bar->isIgnoreAnchorPointForPosition());
    // The background sits at the bar's centre, (40 / 2, 16 / 2). Through its (0, 0.5) anchor, the
    // fill's left edge sits at the 4-unit margin, halfway up.
    EXPECT_TRUE(scaledBackground->getPosition().equals(CCPoint(20, 8)));
    EXPECT_TRUE(progress->getPosition().equals(CCPoint(4, 8)));
    EXPECT_TRUE(progress->getAnchorPoint().equals(CCPoint(0, 0.5f)));

    bar->setValue(1);
    EXPECT_FLOAT_EQ(progress->getTextureRect().extent.width, 12)
        << "the track is the background's unscaled width less the margins";
}

TEST_F(Bar, DrawsEmptyHalfAndFull)
{
    const float values[] = {0, 0.5f, 1};
    std::vector<CountingBar*> bars;
    for (int i = 0; i < 3; ++i) {
        CountingBar* bar = makeBar(40);
        // A (0, 0) anchor puts each bar's lower-left corner at (8, 8 + 16 * i), which stacks the
        // 8-high bars with 8 units between them.
        bar->setAnchorPoint(CCPoint(0, 0));
        bar->setPosition(CCPoint(8, 8 + 16 * i));
        bar->setValue(values[i]);
        scene->addChild(bar);
        bars.push_back(bar);
    }

    drawAndSave("bars");

    const Pixel dark = {40, 40, 40, 255};
    for (int i = 0; i < 3; ++i) {
        // The row through the middle of each 8-high background, where the 4-high fill lies.
        const int y = 8 + 16 * i + 4;
        // 40 - 2 * 4 = 32 track columns, so the values 0, 0.5 and 1 fill 0, 16 and 32 of them.
        const int filled = static_cast<int>(values[i] * 32);
        // Column 8 + 3 lies in the left margin and column 8 + 36 lies just past the track, so both
        // must show the background colour.
        EXPECT_PIXEL_AT(8 + 3, y, dark);
        for (int x = 0; x < 32; ++x) {
            EXPECT_PIXEL_AT(8 + 4 + x, y, x < filled ? gui_test::kGreen : dark);
        }
        EXPECT_PIXEL_AT(8 + 36, y, dark);
    }
}

}  // namespace
