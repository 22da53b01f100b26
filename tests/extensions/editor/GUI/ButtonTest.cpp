// The button: its three looks drawn off screen, the press feedback (a zoomed pressed picture, or
// the whole button shrinking when there is none) on the stepped clock, the nine-slice size rule
// and the title.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/label_nodes/CCLabelTTF.h"
#include "extensions/GUI/CCControlExtension/CCScale9Sprite.h"
#include "extensions/editor/GUI/Button.h"
#include "tests/extensions/editor/GUI/LeafWidgetTestSupport.h"

using namespace leaf_widget_test;
using engine::CCNode;
using engine::CCPoint;
using engine::CCPointZero;
using engine::CCRect;
using engine::CCSize;
using engine::ui::Button;
using engine::ui::UI_TEX_TYPE_LOCAL;
using widget_test::Log;

namespace {

// Red, green and blue 20 x 10 pictures for the normal, pressed and disabled looks.
struct Pictures {
    // Writes the three pictures into the test folder and keeps their paths, which loadTextures
    // reads as C strings.
    explicit Pictures(const enginetest::TempFolder& files)
        : normal(writeSolidPng(files, "normal.png", 20, 10, kRed)),
          pressed(writeSolidPng(files, "pressed.png", 20, 10, kGreen)),
          disabled(writeSolidPng(files, "disabled.png", 20, 10, kBlue))
    {
    }
    std::string normal, pressed, disabled;
};

// Passing an empty path in place of the pressed picture leaves the button without one. That is the
// case in which the whole button shrinks on a press.
Button* buttonWith(const Pictures& pictures, bool withPressed = true)
{
    Button* button = Button::create();
    button->loadTextures(pictures.normal.c_str(), withPressed ? pictures.pressed.c_str() : "",
                         pictures.disabled.c_str(), UI_TEX_TYPE_LOCAL);
    return button;
}

// Drawing ------------------------------------------------------------------------------------

class ButtonDrawTest : public LeafDrawTest {};

TEST_F(ButtonDrawTest, EachStateShowsItsOwnPicture)
{
    struct Look {
        const char* name;
        bool focused, bright;
        Pixel colour;
    };
    const std::vector<Look> looks = {
        {"button_normal", false, true, kRed},
        {"button_pressed", true, true, kGreen},
        {"button_disabled", false, false, kBlue},
        {"button_disabled_while_touched", true, false, kBlue},
    };
    // A 20 × 10 button centred at (32, 32) covers x 22 to 41 and y 27 to 36, the rectangle every
    // look checks.
    Button* button = place(buttonWith(Pictures(files)), 32, 32);
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        button->setBright(look.bright);
        // Brightness is set before focus. The last row shows that a dim button keeps its disabled
        // picture even while focused.
        button->setFocused(look.focused);
        drawAndSave(look.name);
        EXPECT_PIXEL_AT(32, 32, look.colour);
        EXPECT_TRUE(inkedBounds().equals(CCRect(22, 27, 20, 10)));
        // Focus is cleared so the next look starts from an untouched button.
        button->setFocused(false);
    }
}

TEST_F(ButtonDrawTest, APressedPictureWithThePressActionIsDrawnZoomed)
{
    Button* button = place(buttonWith(Pictures(files)), 32, 32);
    button->setPressedActionEnabled(true);
    button->setFocused(true);
    // Ten frames give the zoom action time to finish before the frame is drawn.
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    drawAndSave("button_pressed_zoom");
    // 20 x 10 at scale 1.1 around the centre.
    EXPECT_TRUE(inkedBounds().equals(CCRect(21, 26, 22, 11)));
    EXPECT_PIXEL_AT(32, 32, kGreen);
}

TEST_F(ButtonDrawTest, TheTitleIsDrawnOverThePicturesInItsOwnColour)
{
    const std::string picture = writeSolidPng(files, "plate.png", 60, 30, kBlue);
    Button* button = Button::create();
    button->loadTextureNormal(picture.c_str(), UI_TEX_TYPE_LOCAL);
    button->setTitleText("HI");
    button->setTitleFontSize(22);
    button->setColor(engine::ccc3(0, 0, 128));
    place(button, 32, 32);

    // Counts matching pixels over x 2 to 61 and y 17 to 46, which is where a 60 × 30 picture
    // centred on (32, 32) lies.
    auto countTitlePixels = [this](bool (*isTitle)(const Pixel&)) {
        int inside = 0;
        for (int y = 17; y < 47; ++y) {
            for (int x = 2; x < 62; ++x) {
                inside += isTitle(gl->readPixel(x, y)) ? 1 : 0;
            }
        }
        return inside;
    };
    drawAndSave("button_title_white");
    EXPECT_GT(countTitlePixels([](const Pixel& p) { return p.r > 200 && p.g > 200; }), 20)
        << "the widget's colour tints the picture, not the title";
    // A corner pixel away from the title shows the picture tinted by the widget's colour, (0, 0,
    // 128).
    EXPECT_PIXEL_AT(4, 19, (Pixel{0, 0, 128, 255}));

    button->setTitleColor(engine::ccc3(255, 0, 0));
    drawAndSave("button_title_red");
    // Once the title colour is red no near-white pixels remain, so the ones counted earlier all
    // belonged to the title.
    EXPECT_EQ(countTitlePixels([](const Pixel& p) { return p.r > 200 && p.g > 200; }), 0);
    EXPECT_GT(countTitlePixels([](const Pixel& p) { return p.r > 200 && p.g < 60; }), 20);
    EXPECT_TRUE(inkedBounds().equals(CCRect(2, 17, 60, 30))) << "the title stays inside";
}

// Press feedback ---------------------------------------------------------------------------------

class ButtonPressTest : public LeafTouchTest {
protected:
    // The pictures are written after the base set-up, which provides the folder, and deleted
    // before the base tear-down.
    void SetUp() override
    {
        LeafTouchTest::SetUp();
        pictures = new Pictures(files);
    }
    void TearDown() override
    {
        delete pictures;
        LeafTouchTest::TearDown();
    }

    // A button centred on (240, 160).
    Button* addButton(bool withPressed)
    {
        Button* button = buttonWith(*pictures, withPressed);
        button->setPosition(CCPoint(240, 160));
        button->setName("b");
        // The name "b" prefixes the logged events, as in "b.began".
        return add(button);
    }

    Pictures* pictures = nullptr;
};

TEST_F(ButtonPressTest, APressedPictureGrowsByATenthOfItsFitScaleAndReturnsOnRelease)
{
    struct Case {
        const char* name;
        CCSize size;  // zero: the picture's own size
        // fit is each picture's expected scale at rest: 40 / 20 = 2 when the button is stretched
        // to 40 × 20.
        float fit;
    };
    const std::vector<Case> cases = {{"natural size", engine::CCSizeZero, 1.0f},
                                     {"stretched to twice", CCSize(40, 20), 2.0f}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Button* button = addButton(true);
        button->setPressedActionEnabled(true);
        if (row.size.width > 0) {
            button->ignoreContentAdaptWithSize(false);
            button->setSize(row.size);
        }
        CCNode* normal = button->getNormalRenderer();
        CCNode* pressed = button->getPressedRenderer();

        down(240, 160);
        EXPECT_TRUE(pressed->isVisible());
        EXPECT_FALSE(normal->isVisible());
        // The grown scale is fit + 0.1, which is 1.1 at natural size and 2.1 when stretched.
        EXPECT_FLOAT_EQ(normal->getScaleX(), row.fit + 0.1f) << "the hidden one is set at once";
        frame();
        frame();
        // After two frames the pressed picture's scale lies strictly between its rest and grown
        // values.
        EXPECT_GT(pressed->getScaleX(), row.fit) << "growing over 0.05 s";
        EXPECT_LT(pressed->getScaleX(), row.fit + 0.1f);
        settle();
        EXPECT_FLOAT_EQ(pressed->getScaleX(), row.fit + 0.1f);
        EXPECT_FLOAT_EQ(pressed->getScaleY(), row.fit + 0.1f);

        up(240, 160);
        EXPECT_TRUE(normal->isVisible());
        EXPECT_FALSE(pressed->isVisible());
        EXPECT_FLOAT_EQ(pressed->getScaleX(), row.fit) << "the hidden one is set at once";
        settle();
        EXPECT_FLOAT_EQ(normal->getScaleX(), row.fit);
        EXPECT_FLOAT_EQ(normal->getScaleY(), row.fit);
        EXPECT_EQ(events(), (Log{"b.began", "b.ended"}));
        // The log is cleared and the button removed, so the next row starts with a fresh button at
        // the same spot.
        recorder->log.clear();
        button->removeFromParent();
    }
}

TEST_F(ButtonPressTest, WithoutThePressActionThePicturesOnlySwap)
{
    Button* button = addButton(true);
    down(240, 160);
    settle();
    EXPECT_TRUE(button->getPressedRenderer()->isVisible());
    EXPECT_FALSE(button->getNormalRenderer()->isVisible());
    EXPECT_FLOAT_EQ(button->getPressedRenderer()->getScaleX(), 1);
    EXPECT_FLOAT_EQ(button->getScaleX(), 1);
    up(240, 160);
    settle();
    EXPECT_TRUE(button->getNormalRenderer()->isVisible());
    EXPECT_FLOAT_EQ(button->getNormalRenderer()->getScaleX(), 1);
}

TEST_F(ButtonPressTest, WithoutAPressedPictureTheWholeButtonShrinksWhilePressed)
{
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> release;  // moves, then the release point
    };
    const std::vector<Case> cases = {
        {"released inside", {{240, 160}}},
        {"dragged out", {{300, 160}, {300, 160}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Button* button = addButton(false);
        button->setPressedActionEnabled(true);
        down(240, 160);
        EXPECT_TRUE(button->getNormalRenderer()->isVisible()) << "the normal picture shows";
        frame();
        frame();
        settle();
        // Without a pressed picture the whole button shrinks from 1 to 0.98. It returns to 1
        // whether it is released inside or dragged out first.
        EXPECT_FLOAT_EQ(button->getScaleX(), 0.98f);
        EXPECT_FLOAT_EQ(button->getScaleY(), 0.98f);
        // Every point but the last is a move. "released inside" has no moves, and "dragged out"
        // has one, to (300, 160).
        for (size_t i = 0; i + 1 < row.release.size(); ++i) {
            move(row.release[i].first, row.release[i].second);
        }
        up(row.release.back().first, row.release.back().second);
        settle();
        EXPECT_FLOAT_EQ(button->getScaleX(), 1);
        EXPECT_FLOAT_EQ(button->getScaleY(), 1);
        button->removeFromParent();
    }
}

TEST_F(ButtonPressTest, TheShrinkAlwaysReturnsToTheScaleOfTheFirstPress)
{
    Button* button = addButton(false);
    // The first tap saves 1.5 as the scale to return to.
    button->setScale(1.5f);
    tap(240, 160);
    settle();
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.5f);

    button->setScale(1.0f);
    down(240, 160);
    settle();
    // The expected 1.48 is 1.5 - 0.02, the same 0.02 drop as the shrink from 1 to 0.98. It is not
    // 2% of 1.5, which would give 1.47.
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.48f) << "shrinks from the scale saved first";
    up(240, 160);
    settle();
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.5f);
}

TEST_F(ButtonPressTest, ADisabledButtonShowsItsDisabledPictureEvenWhileTouched)
{
    Button* button = addButton(true);
    button->setBright(false);
    down(240, 160);
    // While the button is dim, the disabled picture is the virtual renderer even under a touch,
    // and the pressed picture stays hidden.
    EXPECT_EQ(button->getVirtualRenderer(), button->getDisabledRenderer());
    EXPECT_TRUE(button->getDisabledRenderer()->isVisible());
    EXPECT_FALSE(button->getPressedRenderer()->isVisible());
    up(240, 160);
    EXPECT_EQ(events(), (Log{"b.began", "b.ended"})) << "a dim button still clicks";

    // Making the button bright again hands the virtual renderer back to the normal picture.
    button->setBright(true);
    EXPECT_EQ(button->getVirtualRenderer(), button->getNormalRenderer());
}

// Sizes, nine-slice mode and title ---------------------------------------------------------------

class ButtonTest : public LeafDrawTest {};

TEST_F(ButtonTest, ThePicturesFollowTheButtonsSize)
{
    Button* button = buttonWith(Pictures(files));
    EXPECT_TRUE(button->isTouchEnabled()) << "buttons take touches from the start";
    EXPECT_TRUE(button->getSize().equals(CCSize(20, 10)));
    EXPECT_TRUE(button->getContentSize().equals(CCSize(20, 10)));

    button->ignoreContentAdaptWithSize(false);
    // 60 × 40 over 20 × 10 pictures gives a scale of 3 across and 4 up, while the content size
    // stays the pictures' 20 × 10.
    button->setSize(CCSize(60, 40));
    for (CCNode* picture : {button->getNormalRenderer(), button->getPressedRenderer(),
                            button->getDisabledRenderer()}) {
        EXPECT_FLOAT_EQ(picture->getScaleX(), 3);
        EXPECT_FLOAT_EQ(picture->getScaleY(), 4);
    }
    EXPECT_TRUE(button->getContentSize().equals(CCSize(20, 10)));
}

TEST_F(ButtonTest, NineSliceModeRefusesContentAdaptationAndGivesItBackWhenTurnedOff)
{
    Button* button = buttonWith(Pictures(files));
    // The 80 × 30 set here, while adaptation is still ignored, becomes the nine-slice size once
    // the mode is on.
    button->setSize(CCSize(80, 30));
    ASSERT_TRUE(button->isIgnoreContentAdaptWithSize());

    // Turning nine-slice on replaces each picture with a CCScale9Sprite stretched to the button's
    // size, and switches content adaptation off.
    button->setScale9Enabled(true);
    EXPECT_FALSE(button->isIgnoreContentAdaptWithSize());
    EXPECT_TRUE(button->getSize().equals(CCSize(80, 30)));
    for (CCNode* picture : {button->getNormalRenderer(), button->getPressedRenderer(),
                            button->getDisabledRenderer()}) {
        ASSERT_NE(dynamic_cast<engine::extension::CCScale9Sprite*>(picture), nullptr);
        EXPECT_TRUE(picture->getContentSize().equals(CCSize(80, 30)));
    }
    EXPECT_EQ(button->getVirtualRenderer(), button->getNormalRenderer()) << "bright again";
    EXPECT_TRUE(button->getNormalRenderer()->isVisible());

    button->ignoreContentAdaptWithSize(true);
    EXPECT_FALSE(button->isIgnoreContentAdaptWithSize()) << "refused while nine-slice is on";

    // Switching back measures the button while its new pictures are not yet shown.
    button->setScale9Enabled(false);
    EXPECT_TRUE(button->isIgnoreContentAdaptWithSize());
    // Back on plain pictures, the size returns to the pictures' own 20 × 10.
    EXPECT_TRUE(button->getSize().equals(CCSize(20, 10)));
    EXPECT_NE(dynamic_cast<engine::CCSprite*>(button->getNormalRenderer()), nullptr);
}

TEST_F(ButtonTest, ANineSliceButtonWithAnEmptyPictureStaysAtScaleOne)
{
    Button* button = Button::create();
    button->setScale9Enabled(true);
    // The picture file does not exist, so every renderer is left with an empty picture.
    button->loadTextures((files / "missing.png").c_str(), "", "", UI_TEX_TYPE_LOCAL);
    button->setSize(CCSize(100, 40));
    button->setFlipX(true);
    button->setScale9Enabled(false);
    button->ignoreContentAdaptWithSize(false);
    button->setSize(CCSize(50, 20));
    // With an empty picture, each renderer's scale stays 1 through the nine-slice toggles, the
    // flip and the resize.
    for (CCNode* picture : {button->getNormalRenderer(), button->getPressedRenderer(),
                            button->getDisabledRenderer()}) {
        EXPECT_FLOAT_EQ(picture->getScaleX(), 1);
        EXPECT_FLOAT_EQ(picture->getScaleY(), 1);
    }
    place(button, 32, 32);
    frame();
    // Nothing is inked, so the bounds are the empty rectangle.
    EXPECT_TRUE(inkedBounds().equals(CCRect(0, 0, 0, 0)));
}

TEST_F(ButtonTest, TheTitleSitsAtTheCentreWhateverTheAnchorAndSize)
{
    Button* button = buttonWith(Pictures(files));
    button->setTitleText("Go");
    button->setAnchorPoint(CCPointZero);
    button->ignoreContentAdaptWithSize(false);
    button->setSize(CCSize(100, 40));
    engine::CCLabelTTF* title = button->getTitleRenderer();
    // The title sits at (0.5 - anchor) × size. For anchor (0, 0) that is 0.5 × 100 = 50 across and
    // 0.5 × 40 = 20 up.
    EXPECT_FLOAT_EQ(title->getPositionX(), 50);
    EXPECT_FLOAT_EQ(title->getPositionY(), 20);
    button->setAnchorPoint(CCPoint(1, 1));
    // For anchor (1, 1): (0.5 - 1) × 100 = -50 and (0.5 - 1) × 40 = -20.
    EXPECT_FLOAT_EQ(title->getPositionX(), -50);
    EXPECT_FLOAT_EQ(title->getPositionY(), -20);
    EXPECT_STREQ(button->getTitleText(), "Go");
}

TEST_F(ButtonTest, TheTitleColourTintsWithoutChangingTheLabelsOwnColour)
{
    Button* button = Button::create();
    button->setTitleText("Go");
    button->setTitleColor(engine::ccc3(255, 128, 0));
    engine::CCLabelTTF* title = button->getTitleRenderer();
    // The title colour reaches the label as its displayed tint, while the label's own colour keeps
    // its green at 255.
    EXPECT_EQ(title->getDisplayedColor().g, 128);
    EXPECT_EQ(title->getColor().g, 255);

    button->setColor(engine::ccc3(0, 0, 255));
    EXPECT_EQ(title->getDisplayedColor().g, 128) << "the widget's colour is the pictures'";
}

TEST_F(ButtonTest, ACloneKeepsPicturesTitleAndFeedbackButNotTheSavedScale)
{
    Button* button = buttonWith(Pictures(files), false);
    // Nine-slice with insets, a size, a title and press feedback are all set, so the clone has
    // something to carry over for each.
    button->setScale9Enabled(true);
    button->setCapInsets(CCRect(2, 2, 16, 6));
    button->setSize(CCSize(60, 20));
    button->setTitleText("Buy");
    button->setTitleFontSize(18);
    button->setTitleColor(engine::ccc3(10, 200, 30));
    button->setPressedActionEnabled(true);

    // The cast checks that clone produced a Button.
    auto* copy = dynamic_cast<Button*>(button->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isScale9Enabled());
    EXPECT_TRUE(copy->getSize().equals(CCSize(60, 20)));
    EXPECT_TRUE(copy->getNormalRenderer()->getContentSize().equals(CCSize(60, 20)));
    // The copy keeps nine-slice mode, so its normal picture is a nine-slice sprite and its insets
    // can be read directly.
    auto* normal = static_cast<engine::extension::CCScale9Sprite*>(copy->getNormalRenderer());
    EXPECT_TRUE(normal->getCapInsets().equals(CCRect(2, 2, 16, 6)));
    EXPECT_STREQ(copy->getTitleText(), "Buy");
    EXPECT_FLOAT_EQ(copy->getTitleFontSize(), 18);
    EXPECT_EQ(copy->getTitleColor().g, 200);
    EXPECT_EQ(copy->getTitleRenderer()->getDisplayedColor().g, 200);
    EXPECT_TRUE(copy->isPressedActionEnabled());
    EXPECT_STREQ(copy->getDescription(), "Button");
}

}  // namespace
