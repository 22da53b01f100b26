// Rich text: runs broken into lines inside the widget's width at character boundaries, lines
// stacked down from the top, one line in the runs' own size with content adaptation on, and a
// disabled rich text that is neither laid out nor drawn.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/label_nodes/CCLabelTTF.h"
#include "extensions/editor/GUI/RichText.h"
#include "tests/extensions/editor/GUI/LeafWidgetTestSupport.h"

using namespace leaf_widget_test;
using engine::CCLabelTTF;
using engine::CCNode;
using engine::CCSize;
using engine::ui::RichElementCustomNode;
using engine::ui::RichElementText;
using engine::ui::RichText;

namespace {

const char* const kFont = "Helvetica";
const float kFontSize = 12;

// Every run and every measurement share this font and size, so a width measured here matches the
// width the layout sees for the same text.
float textWidth(const std::string& text)
{
    // Measures a string with a label built exactly like the renderer of a run, so the tests can
    // derive widget widths that put a line break at a known byte.
    return CCLabelTTF::create(text.c_str(), kFont, kFontSize)->getContentSize().width;
}

RichElementText* run(const std::string& text, int tag = 0)
{
    // A white, fully opaque text run; the tag defaults to 0 because no test tells runs apart by
    // tag.
    return RichElementText::create(tag, engine::ccWHITE, 255, text.c_str(), kFont, kFontSize);
}

CCNode* sizedNode(float width, float height)
{
    // A custom node for the layout: all that matters is its content size.
    CCNode* node = CCNode::create();
    node->setContentSize(CCSize(width, height));
    return node;
}

class RichTextTest : public LeafDrawTest {
protected:
    // A rich text of the given custom size with content adaptation off.
    static RichText* sized(float width, float height)
    {
        RichText* text = RichText::create();
        // Adaptation is turned off before the size is set, so the widget keeps this size instead
        // of growing to fit its runs.
        text->ignoreContentAdaptWithSize(false);
        text->setSize(CCSize(width, height));
        return text;
    }

    // The texts of the laid-out labels, line by line (a node's tag is line × 10 + index).
    static std::vector<std::string> lines(RichText* text)
    {
        std::vector<std::string> result;
        CCNode* container = text->getElementRenderersContainer();
        for (int line = 0;; ++line) {
            std::string joined;
            bool any = false;
            for (int index = 0; index < 10; ++index) {
                if (auto* label =
                        dynamic_cast<CCLabelTTF*>(container->getChildByTag(line * 10 + index))) {
                    joined += label->getString();
                    any = true;
                }
            }
            if (!any) {
                return result;
            }
            result.push_back(joined);
        }
    }
};

TEST_F(RichTextTest, AnOverflowingRunKeepsTheShareThatFitsAtACharacterBoundary)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> expected;
    };
    // 40 bytes each; the line is three quarters of the run's width, so 30 bytes stay on the
    // first line, cut back to the start of the character byte 30 falls in.
    const std::string chinese = "中文字符串测试用例子";  // ten characters, thirty bytes
    // Traced: in the ascii row the first 30 bytes are the 26 lower-case letters and "ABCD". With
    // "abc" in front, byte 30 is offset 27 in the Chinese string, the start of its tenth
    // character, so 3 + 27 bytes stay. With "ab" it is offset 28, a second byte, so 29 bytes stay.
    // With "a" it is offset 29, a third byte, so 28 bytes stay.
    const std::vector<Case> cases = {
        {"ascii",
         "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN",
         {"abcdefghijklmnopqrstuvwxyzABCD", "EFGHIJKLMN"}},
        {"Chinese, byte 30 starts a character",
         "abc" + chinese + "defghij",
         {"abc" + chinese.substr(0, 27), chinese.substr(27) + "defghij"}},
        {"Chinese, byte 30 is a character's second byte",
         "ab" + chinese + "cdefghij",
         {"ab" + chinese.substr(0, 27), chinese.substr(27) + "cdefghij"}},
        {"Chinese, byte 30 is a character's third byte",
         "a" + chinese + "bcdefghij",
         {"a" + chinese.substr(0, 27), chinese.substr(27) + "bcdefghij"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Guards the premise of every row: with 40 bytes, three quarters of the width lands on
        // byte 30.
        ASSERT_EQ(row.text.size(), 40u);
        // A hair more than three quarters, so that rounding cannot take the 30th byte away.
        RichText* text = sized(textWidth(row.text) * 0.75f + 0.01f, 100);
        text->pushBackElement(run(row.text));
        text->formatText();
        EXPECT_EQ(lines(text), row.expected);
    }
}

TEST_F(RichTextTest, ARunThatEndsAtTheRightEdgeStaysOnItsLine)
{
    const std::string words = "ends exactly here";
    // The width is exactly the run's own measured width, so this checks that the right edge counts
    // as fitting and does not push the run onto a second line.
    RichText* text = sized(textWidth(words), 100);
    text->pushBackElement(run(words));
    text->formatText();
    EXPECT_EQ(lines(text), (std::vector<std::string>{words}));
}

TEST_F(RichTextTest, ARunWiderThanAnyLineLosesNothing)
{
    struct Case {
        const char* name;
        float width;
    };
    // At one point or zero points no character fits on any line. Each character must still be laid
    // out, one per line, rather than being dropped. The run mixes a 1-byte, a 3-byte and a 2-byte
    // UTF-8 character.
    for (const Case& row : {Case{"one point wide", 1}, Case{"no width", 0}}) {
        SCOPED_TRACE(row.name);
        RichText* text = sized(row.width, 100);
        text->pushBackElement(run("a中é"));
        text->formatText();
        EXPECT_EQ(lines(text), (std::vector<std::string>{"a", "中", "é"}))
            << "each character on a line of its own";
    }
}

TEST_F(RichTextTest, LinesStackDownFromTheTopOnTheirTallestNode)
{
    RichText* text = sized(100, 100);
    CCNode* low = sizedNode(30, 20);
    CCNode* tall = sizedNode(30, 30);
    CCNode* wide = sizedNode(60, 10);
    text->pushBackElement(RichElementCustomNode::create(1, engine::ccWHITE, 255, low));
    text->pushBackElement(RichElementCustomNode::create(2, engine::ccWHITE, 255, tall));
    text->pushBackElement(RichElementCustomNode::create(3, engine::ccWHITE, 255, wide));
    text->formatText();
    EXPECT_FLOAT_EQ(low->getPositionY(), 70);
    EXPECT_FLOAT_EQ(tall->getPositionY(), 70);
    EXPECT_FLOAT_EQ(low->getPositionX(), 0);
    EXPECT_FLOAT_EQ(tall->getPositionX(), 30);
    EXPECT_FLOAT_EQ(wide->getPositionX(), 0) << "did not fit: the next line";
    EXPECT_FLOAT_EQ(wide->getPositionY(), 60);
    EXPECT_EQ(wide->getTag(), 10);
    // With adaptation off, the content size stays the size that was set, whatever the lines take
    // up.
    EXPECT_TRUE(text->getContentSize().equals(CCSize(100, 100)));
}

TEST_F(RichTextTest, WithContentAdaptationEverythingIsOneLineInItsOwnSize)
{
    // A freshly created rich text adapts to its content, which is the mode this test checks.
    RichText* text = RichText::create();
    text->pushBackElement(run("first run, "));
    text->pushBackElement(RichElementCustomNode::create(0, engine::ccWHITE, 255, sizedNode(5, 40)));
    text->pushBackElement(run("second run"));
    text->formatText();
    // With adaptation on, no wrapping occurs: the widths add up to 11-character run + 5 +
    // 10-character run, and the height is the tallest element, the 40-point node.
    const float width = textWidth("first run, ") + 5 + textWidth("second run");
    EXPECT_FLOAT_EQ(text->getSize().width, width);
    EXPECT_FLOAT_EQ(text->getSize().height, 40);
    CCNode* container = text->getElementRenderersContainer();
    EXPECT_EQ(container->getChildrenCount(), 3u);
    EXPECT_FLOAT_EQ(container->getChildByTag(2)->getPositionX(), textWidth("first run, ") + 5);
    EXPECT_FLOAT_EQ(container->getChildByTag(2)->getPositionY(), 0);
}

TEST_F(RichTextTest, ADisabledRichTextIsNeitherLaidOutNorDrawn)
{
    RichText* text = sized(60, 30);
    text->pushBackElement(
        RichElementText::create(0, engine::ccc3(255, 0, 0), 255, "HI", kFont, 20));
    // Disabling before the first draw means no layout ever happened for this widget.
    text->setEnabled(false);
    place(text, 32, 32);
    drawAndSave("rich_text_disabled");
    // The format is still pending and nothing was inked, so a disabled rich text is neither laid
    // out nor drawn.
    EXPECT_TRUE(text->isFormatDirty());
    EXPECT_TRUE(inkedBounds().equals(engine::CCRect(0, 0, 0, 0)));

    // Re-enabling is enough: the next draw lays the text out and clears the dirty flag.
    text->setEnabled(true);
    drawAndSave("rich_text_enabled");
    EXPECT_FALSE(text->isFormatDirty());
    const engine::CCRect ink = inkedBounds();
    EXPECT_GT(ink.extent.width, 5);
    // The 60 x 30 box centred on (32, 32) spans x 2..62 and y 17..47, so the ink must start at x ≥
    // 2 and top out at y ≤ 47.
    EXPECT_GE(ink.origin.x, 2) << "inside the widget's 60 x 30 box around (32, 32)";
    EXPECT_LE(ink.origin.y + ink.extent.height, 47);
    EXPECT_GT(ink.origin.y + ink.extent.height, 35) << "the first line hangs from the top";
}

}  // namespace
