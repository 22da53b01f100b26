// The text label: its natural size against a wrapped area, alignment inside the area, the zoom
// while touched, and fonts the layouts name (Chinese texts included), drawn off screen.

#include <gtest/gtest.h>

#include "engine/label_nodes/CCLabelTTF.h"
#include "extensions/editor/GUI/Label.h"
#include "tests/extensions/editor/GUI/LeafWidgetTestSupport.h"
#include "tests/support/TestFont.h"

using namespace leaf_widget_test;
using engine::CCLabelTTF;
using engine::CCPoint;
using engine::CCRect;
using engine::CCSize;
using engine::ui::Label;
using widget_test::Log;

namespace {

// Adds two helpers to the off-screen draw fixture. The tests call place, then drawAndSave, then
// inkedBounds, and the ink box always comes from the last drawing.
class TextLabelTest : public LeafDrawTest {
protected:
    // Builds a label in the test font at fontSize points, 12 unless one is given. The font name
    // and size are set before the text.
    static Label* labelOf(const char* text, int fontSize = 12)
    {
        Label* label = Label::create();
        label->setFontName(kTestFontFile);
        label->setFontSize(fontSize);
        label->setText(text);
        return label;
    }

    // Reads the virtual renderer's scale on both axes as one point. A fitted area that squeezed
    // the text would show a value below 1, and one that wraps it shows exactly 1.
    static CCPoint rendererScale(Label* label)
    {
        return CCPoint(label->getVirtualRenderer()->getScaleX(),
                       label->getVirtualRenderer()->getScaleY());
    }
};

// The label stores 10 and "Thonburi", while its renderer still holds Helvetica at 12. The test
// keeps these two apart: creating a label does not push its own font fields to the renderer.
TEST_F(TextLabelTest, ANewLabelDrawsWithTheEnginesDefaultFont)
{
    Label* label = Label::create();
    EXPECT_EQ(label->getFontSize(), 10);
    EXPECT_EQ(label->getFontName(), "Thonburi");
    EXPECT_STREQ(label->getLabelRenderer()->getFontName(), "Helvetica");
    EXPECT_FLOAT_EQ(label->getLabelRenderer()->getFontSize(), 12);
    EXPECT_FALSE(label->isTouchEnabled());
    EXPECT_TRUE(label->getSize().equals(engine::CCSizeZero));
}

TEST_F(TextLabelTest, TheTextGivesTheSizeUntilAnAreaIsAskedFor)
{
    Label* label = labelOf("one two three four");
    const CCSize natural = label->getSize();
    // While content adaptation is ignored, the label's size is the renderer's content size, and
    // the renderer's dimensions stay zero, so nothing wraps.
    EXPECT_TRUE(natural.equals(label->getLabelRenderer()->getContentSize()));
    EXPECT_GT(natural.width, 60) << "one line, wider than the area below";
    EXPECT_GT(natural.height, 0);
    EXPECT_TRUE(label->getLabelRenderer()->getDimensions().equals(engine::CCSizeZero));

    label->setText("one two three four five");
    EXPECT_GT(label->getSize().width, natural.width) << "the size follows every new text";

    // Switching to a custom 60 x 60 size hands that size to the renderer as its dimensions. The
    // text then wraps onto more lines instead of being scaled.
    label->setText("one two three four");
    label->ignoreContentAdaptWithSize(false);
    label->setSize(CCSize(60, 60));
    CCLabelTTF* renderer = label->getLabelRenderer();
    EXPECT_TRUE(renderer->getDimensions().equals(CCSize(60, 60)));
    EXPECT_TRUE(renderer->getContentSize().equals(CCSize(60, 60)));
    EXPECT_FLOAT_EQ(rendererScale(label).x, 1) << "the text is wrapped, not squeezed";
    EXPECT_FLOAT_EQ(rendererScale(label).y, 1);

    // With the default centre anchor, a 60 x 60 area placed at (32, 32) spans x 2..62 and y 2..62.
    // That is where the ink bounds checked below come from.
    place(label, 32, 32);
    drawAndSave("label_wrapped");
    const CCRect ink = inkedBounds();
    EXPECT_LE(ink.extent.width, 60);
    EXPECT_GT(ink.extent.height, natural.height) << "more than one line";
    EXPECT_GE(ink.origin.x, 2);
    EXPECT_LE(ink.origin.y + ink.extent.height, 62);

    // Turning adaptation back on restores the one-line natural size and clears the renderer's
    // dimensions.
    label->ignoreContentAdaptWithSize(true);
    EXPECT_TRUE(label->getSize().equals(natural));
    EXPECT_TRUE(renderer->getDimensions().equals(engine::CCSizeZero));
}

// setTextAreaSize does not reach the renderer on its own. Once a custom size of 40 x 20 is fitted,
// a later 100 x 50 area is still replaced by the 40 x 20.
TEST_F(TextLabelTest, AnAreaSizeLastsOnlyUntilTheNextFit)
{
    Label* label = labelOf("abc");
    label->setTextAreaSize(CCSize(100, 50));
    EXPECT_TRUE(label->getLabelRenderer()->getDimensions().equals(engine::CCSizeZero));

    label->ignoreContentAdaptWithSize(false);
    label->setSize(CCSize(40, 20));
    label->setTextAreaSize(CCSize(100, 50));
    EXPECT_TRUE(label->getLabelRenderer()->getDimensions().equals(CCSize(40, 20)));
}

// An empty text has no content to scale, and the renderer's scale must stay exactly 1 on both
// axes.
TEST_F(TextLabelTest, AnEmptyTextInAGivenAreaKeepsScaleOne)
{
    Label* label = Label::create();
    label->ignoreContentAdaptWithSize(false);
    label->setSize(CCSize(40, 20));
    label->setText("");
    EXPECT_FLOAT_EQ(rendererScale(label).x, 1);
    EXPECT_FLOAT_EQ(rendererScale(label).y, 1);
}

TEST_F(TextLabelTest, TheTextAlignsInsideTheArea)
{
    struct Case {
        const char* name;
        engine::CCTextAlignment horizontal;
        engine::CCVerticalTextAlignment vertical;
        // Where the ink should sit in the 60 x 40 area from (2, 12) to (62, 52).
        bool left, centreX, right, top, centreY, bottom;
    };
    const std::vector<Case> cases = {
        {"label_align_top_left", engine::kCCTextAlignmentLeft, engine::kCCVerticalTextAlignmentTop,
         true, false, false, true, false, false},
        {"label_align_centre", engine::kCCTextAlignmentCenter,
         engine::kCCVerticalTextAlignmentCenter, false, true, false, false, true, false},
        {"label_align_bottom_right", engine::kCCTextAlignmentRight,
         engine::kCCVerticalTextAlignmentBottom, false, false, true, false, false, true},
    };
    // "Ab" at 14 points is much smaller than the area, so each alignment leaves a clear gap on the
    // sides it does not hug.
    Label* label = labelOf("Ab", 14);
    label->ignoreContentAdaptWithSize(false);
    label->setSize(CCSize(60, 40));
    place(label, 32, 32);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        label->setTextHorizontalAlignment(row.horizontal);
        label->setTextVerticalAlignment(row.vertical);
        drawAndSave(row.name);
        const CCRect ink = inkedBounds();
        ASSERT_GT(ink.extent.width, 0);
        // These are the gaps between the ink and each edge of the area. For example, ink from x 5
        // to x 25 gives inkLeft 3, which counts as left, and inkRight 37.
        const float inkLeft = ink.origin.x - 2, inkRight = 62 - (ink.origin.x + ink.extent.width);
        const float inkBottom = ink.origin.y - 12, inkTop = 52 - (ink.origin.y + ink.extent.height);
        // Each flag is checked both ways. A row marked not-left fails if its ink comes within 4 px
        // of the left edge. Horizontal sides allow 4 px and vertical sides 6 px. Centring allows a
        // 3 px difference across and 4 px up and down.
        EXPECT_EQ(inkLeft < 4, row.left) << inkLeft;
        EXPECT_EQ(inkRight < 4, row.right) << inkRight;
        EXPECT_EQ(std::abs(inkLeft - inkRight) <= 3, row.centreX) << inkLeft << " " << inkRight;
        EXPECT_EQ(inkTop < 6, row.top) << inkTop;
        EXPECT_EQ(inkBottom < 6, row.bottom) << inkBottom;
        EXPECT_EQ(std::abs(inkTop - inkBottom) <= 4, row.centreY) << inkTop << " " << inkBottom;
    }
}

TEST_F(TextLabelTest, FontsNamedByLayoutsDrawLatinAndChineseTexts)
{
    struct Case {
        const char* name;
        const char* font;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"label_font_thonburi", "Thonburi", "Lv 12"},
        {"label_font_helvetica", "Helvetica", "Lv 12"},
        {"label_font_marker_felt", "Marker Felt", "Lv 12"},
        {"label_font_chinese", "Thonburi", "\xe9\x87\x91\xe5\xb8\x81"},  // gold coins
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Each row gets a fresh label that is removed after drawing, so the next row's ink box
        // holds only its own glyphs.
        Label* label = Label::create();
        label->setFontName(row.font);
        label->setFontSize(20);
        label->setText(row.text);
        EXPECT_GT(label->getSize().width, 10);
        EXPECT_GT(label->getSize().height, 10);
        place(label, 32, 32);
        drawAndSave(row.name);
        EXPECT_GT(inkedBounds().extent.width, 10) << "glyphs, not empty boxes or nothing";
        label->removeFromParent();
    }
}

TEST_F(TextLabelTest, ACloneHasTheSameTextFontAndArea)
{
    Label* label = labelOf("Copy me", 16);
    label->setTouchScaleChangeEnabled(true);
    label->setTextHorizontalAlignment(engine::kCCTextAlignmentRight);
    label->setTextVerticalAlignment(engine::kCCVerticalTextAlignmentBottom);
    label->ignoreContentAdaptWithSize(false);
    label->setSize(CCSize(90, 30));

    // clone returns the base widget type. A null result from the cast would mean the copy is not a
    // Label.
    auto* copy = dynamic_cast<Label*>(label->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->getStringValue(), "Copy me");
    EXPECT_EQ(copy->getFontName(), kTestFontFile);
    EXPECT_EQ(copy->getFontSize(), 16);
    EXPECT_TRUE(copy->isTouchScaleChangeEnabled());
    EXPECT_EQ(copy->getLabelRenderer()->getHorizontalAlignment(), engine::kCCTextAlignmentRight);
    EXPECT_EQ(copy->getLabelRenderer()->getVerticalAlignment(),
              engine::kCCVerticalTextAlignmentBottom);
    EXPECT_TRUE(copy->getLabelRenderer()->getDimensions().equals(CCSize(90, 30)));
    EXPECT_STREQ(copy->getDescription(), "Label");
}

// Touch zoom -----------------------------------------------------------------------------------

class TextLabelTouchTest : public LeafTouchTest {};

// The label sits at (240, 160) and the finger goes down on that point. Moving to (400, 160) leaves
// the label and drops the zoom to 1. Coming back restores 1.5. Both moves are still logged as
// moved events.
TEST_F(TextLabelTouchTest, ATouchedLabelGrowsByHalfAndReturnsWhenTheFingerLeaves)
{
    Label* label = Label::create();
    label->setFontName("Helvetica");
    label->setFontSize(20);
    label->setText("Touch");
    label->setPosition(CCPoint(240, 160));
    label->setName("l");
    label->setTouchEnabled(true);
    label->setTouchScaleChangeEnabled(true);
    add(label);
    engine::CCNode* renderer = label->getVirtualRenderer();

    down(240, 160);
    EXPECT_FLOAT_EQ(renderer->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(renderer->getScaleY(), 1.5f);
    move(400, 160);
    EXPECT_FLOAT_EQ(renderer->getScaleX(), 1);
    move(240, 160);
    EXPECT_FLOAT_EQ(renderer->getScaleX(), 1.5f);
    up(240, 160);
    EXPECT_FLOAT_EQ(renderer->getScaleX(), 1);
    EXPECT_FLOAT_EQ(renderer->getScaleY(), 1);
    EXPECT_EQ(events(), (Log{"l.began", "l.moved", "l.moved", "l.ended"}));

    // The log is cleared between phases so that each check of events sees only that phase.
    recorder->log.clear();
    label->setTouchScaleChangeEnabled(false);
    down(240, 160);
    EXPECT_FLOAT_EQ(renderer->getScaleX(), 1) << "no zoom unless asked for";
    up(240, 160);

    recorder->log.clear();
    label->setTouchEnabled(false);
    tap(240, 160);
    EXPECT_TRUE(events().empty()) << "labels take no touches unless enabled";
}

}  // namespace
