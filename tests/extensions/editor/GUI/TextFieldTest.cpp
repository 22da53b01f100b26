// The text field, fed through the engine's text-input dispatcher as the keyboard feeds it: the
// character limit (never splitting a character), the password mask, events gathered once per
// frame, the newline that closes the keyboard, and the cursor drawn off screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/label_nodes/CCLabelTTF.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "engine/text_input_node/CCIMEDispatcher.h"
#include "extensions/editor/GUI/TextField.h"
#include "tests/extensions/editor/GUI/LeafWidgetTestSupport.h"

using namespace leaf_widget_test;
using engine::CCIMEDispatcher;
using engine::CCRect;
using engine::ui::TextField;
using engine::ui::TextFiledEventType;
using engine::ui::UICCTextField;

namespace {

class FieldEventRecorder : public engine::CCObject {
public:
    void onEvent(engine::CCObject*, TextFiledEventType type)
    {
        // Indexed by the event type, so the names must follow the enum's order: attach, detach,
        // insert, delete.
        static const char* const kNames[] = {"attach", "detach", "insert", "delete"};
        log.push_back(kNames[type]);
    }
    std::vector<std::string> log;
};

void type(const std::string& text)
{
    // Hands the text to whichever delegate holds the keyboard, with its byte length, as a keyboard
    // would.
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.c_str(),
                                                            static_cast<int>(text.size()));
}

// What the field draws: the mask in password mode, the placeholder while empty.
std::string drawn(TextField* field)
{
    // The qualified call skips any override in the renderer and returns the string the label
    // actually shows.
    return field->getTextFieldRenderer()->CCLabelTTF::getString();
}

class TextFieldTest : public LeafDrawTest {
protected:
    void SetUp() override
    {
        LeafDrawTest::SetUp();
        recorder = new FieldEventRecorder();
    }
    void TearDown() override
    {
        if (field) {
            // A field still holding the keyboard gives it up, so the next test starts with no
            // delegate. Tests that set field to nullptr skip this step.
            field->didNotSelectSelf();
        }
        recorder->release();
        LeafDrawTest::TearDown();
    }

    // A field in the running scene, holding the keyboard, its attach event already heard.
    TextField* attachedField(int fontSize = 20)
    {
        // The order matters: a first frame makes the field its own delegate, the attach follows,
        // and a second frame delivers the attach event before the log is cleared.
        field = TextField::create();
        field->setFontName("Helvetica");
        field->setFontSize(fontSize);
        field->addEventListenerTextField(recorder,
                                         textfieldeventselector(FieldEventRecorder::onEvent));
        place(field, 32, 32);
        frame();  // the field becomes its own delegate on entering the running scene
        field->attachWithIME();
        frame();
        recorder->log.clear();
        return field;
    }

    const std::vector<std::string>& events() const { return recorder->log; }

    FieldEventRecorder* recorder = nullptr;
    TextField* field = nullptr;
};

TEST_F(TextFieldTest, AttachingOpensTheKeyboardAndMakesTheCursor)
{
    field = TextField::create();
    field->addEventListenerTextField(recorder, textfieldeventselector(FieldEventRecorder::onEvent));
    place(field, 32, 32);
    frame();
    // A new field is touch-enabled, shows the default placeholder, and has no cursor sprite yet.
    EXPECT_TRUE(field->isTouchEnabled());
    EXPECT_STREQ(field->getPlaceHolder(), "input words here");
    EXPECT_EQ(field->getTextFieldRenderer()->getCursorSprite(), nullptr);
    field->attachWithIME();
    // After attaching, the field's renderer, not the widget, is the dispatcher's delegate.
    EXPECT_EQ(CCIMEDispatcher::sharedDispatcher()->getCurrentDelegate(),
              static_cast<engine::CCIMEDelegate*>(field->getTextFieldRenderer()));
    EXPECT_TRUE(events().empty()) << "reported in the next frame";
    frame();
    EXPECT_EQ(events(), (std::vector<std::string>{"attach"}));
    ASSERT_NE(field->getTextFieldRenderer()->getCursorSprite(), nullptr);
}

TEST_F(TextFieldTest, TheLimitKeepsWholeCharactersOfWhatIsTyped)
{
    struct Case {
        const char* name;
        int maxLength;
        std::string before, typed, after;
    };
    // The typed limit counts characters whatever their byte width. "ab" plus two of "中文字" makes
    // four, and in the mixed row the 1-, 2-, 3- and 4-byte characters fill the limit so "b" is
    // dropped.
    const std::vector<Case> cases = {
        {"ascii in one piece", 6, "", "abcdefgh", "abcdef"},
        {"three Chinese characters after two letters", 4, "ab", "中文字", "ab中文"},
        {"two-byte characters", 3, "a", "éàü", "aéà"},
        {"four-byte characters", 2, "", "😀😁😂", "😀😁"},
        {"mixed widths", 4, "", "aé中😀b", "aé中😀"},
        {"a full field refuses", 6, "abcdef", "g", "abcdef"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Each row gets a fresh field, and its keyboard is released and the field removed before
        // the next row.
        attachedField();
        field->setMaxLengthEnabled(true);
        field->setMaxLength(row.maxLength);
        field->setText(row.before);
        type(row.typed);
        EXPECT_EQ(std::string(field->getStringValue()), row.after);
        frame();
        field->didNotSelectSelf();
        field->removeFromParent();
        field = nullptr;
    }
}

TEST_F(TextFieldTest, AFullFieldSendsNoInsertEvent)
{
    attachedField();
    field->setMaxLengthEnabled(true);
    field->setMaxLength(6);
    type("abcdefgh");
    frame();
    // One insert event for the part that was accepted; the refused keystroke adds none.
    EXPECT_EQ(events(), (std::vector<std::string>{"insert"}));
    type("x");
    frame();
    EXPECT_EQ(events(), (std::vector<std::string>{"insert"})) << "the refused text is not heard";
    EXPECT_STREQ(field->getStringValue(), "abcdef");
}

TEST_F(TextFieldTest, SetTextCutsToTheLimitsBytesAtACharacterBoundary)
{
    struct Case {
        const char* name;
        std::string text, kept;
    };
    // setText cuts by bytes. A limit of 4 keeps "abcd", and for "中文" (6 bytes) byte 4 falls inside
    // the second character, so only the 3-byte "中" stays.
    const std::vector<Case> cases = {
        {"ascii", "abcdef", "abcd"},
        {"Chinese, the limit inside the second character", "中文", "中"},
        {"short enough", "ab", "ab"},
    };
    field = TextField::create();
    field->setMaxLengthEnabled(true);
    field->setMaxLength(4);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        field->setText(row.text);
        EXPECT_EQ(std::string(field->getStringValue()), row.kept);
    }
    field->setText("abcdef");
    // Lowering the limit cuts text that is already in the field.
    field->setMaxLength(2);
    EXPECT_STREQ(field->getStringValue(), "ab") << "a lower limit cuts the text there is";
    // The field was never attached, so TearDown need not release its keyboard.
    field = nullptr;
}

TEST_F(TextFieldTest, PasswordModeMasksEveryByteWithAVisibleCharacter)
{
    attachedField();
    field->setPasswordEnabled(true);
    field->setPasswordStyleText("*");
    type("abc");
    // The mask has one character per byte: three for "abc", and three more for the 3-byte "中".
    EXPECT_EQ(drawn(field), "***");
    EXPECT_STREQ(field->getStringValue(), "abc") << "the input is the real text";
    type("中");
    EXPECT_EQ(drawn(field), "******") << "three masks for one Chinese character";

    struct Style {
        const char* name;
        const char* asked;
    };
    // Styles that are not one visible character are kept by the widget as given, but the renderer
    // keeps masking with "*".
    for (const Style& style :
         {Style{"empty", ""}, Style{"two characters", "ab"}, Style{"a space", " "}}) {
        SCOPED_TRACE(style.name);
        field->setPasswordStyleText(style.asked);
        EXPECT_STREQ(field->getPasswordStyleText(), style.asked) << "the widget keeps it";
        EXPECT_STREQ(field->getTextFieldRenderer()->getPasswordStyleText(), "*");
        EXPECT_EQ(drawn(field), "******");
    }
    field->setPasswordStyleText("#");
    EXPECT_EQ(drawn(field), "######");
}

TEST_F(TextFieldTest, SeveralKeystrokesInOneFrameGiveOneInsertEvent)
{
    attachedField();
    type("a");
    type("b");
    type("c");
    // Typing alone reports nothing; the events are gathered and sent once per frame.
    EXPECT_TRUE(events().empty());
    frame();
    EXPECT_EQ(events(), (std::vector<std::string>{"insert"}));
    frame();
    EXPECT_EQ(events().size(), 1u) << "nothing new in the frame after";
    // Two deletes and one insert in one frame give one insert and one delete, with the insert
    // reported first. The text goes from "abc" to "a" and then to "az".
    CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
    CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
    type("z");
    frame();
    EXPECT_EQ(events(), (std::vector<std::string>{"insert", "insert", "delete"}));
    EXPECT_STREQ(field->getStringValue(), "az");
}

TEST_F(TextFieldTest, ANewlineClosesTheKeyboardWithoutAnInsertEvent)
{
    attachedField();
    // A newline detaches the keyboard instead of being inserted, and text typed afterwards reaches
    // no field.
    type("\n");
    frame();
    EXPECT_EQ(events(), (std::vector<std::string>{"detach"}));
    EXPECT_EQ(CCIMEDispatcher::sharedDispatcher()->getCurrentDelegate(), nullptr);
    EXPECT_STREQ(field->getStringValue(), "");
    type("late");
    EXPECT_STREQ(field->getStringValue(), "") << "a closed keyboard sends nothing here";
}

TEST_F(TextFieldTest, TheCursorSitsAfterTheRealTextAlsoWhenMasked)
{
    attachedField();
    field->setPasswordEnabled(true);
    type("WWW");
    engine::CCSprite* cursor = field->getTextFieldRenderer()->getCursorSprite();
    ASSERT_NE(cursor, nullptr);
    engine::CCLabelTTF* real = engine::CCLabelTTF::create("WWW", "Helvetica", 20);
    engine::CCLabelTTF* mask = engine::CCLabelTTF::create("***", "Helvetica", 20);
    // "WWW" and "***" must differ in width, or the check below could not tell real text from mask.
    ASSERT_NE(real->getContentSize().width, mask->getContentSize().width);
    EXPECT_FLOAT_EQ(cursor->getPositionX(), real->getContentSize().width);
    // The cursor's y of 10 is half the 20-point font size.
    EXPECT_FLOAT_EQ(cursor->getPositionY(), 10);
}

TEST_F(TextFieldTest, ALargeFontGetsACursorAsTallAsItsSize)
{
    attachedField(48);
    // An empty placeholder leaves the cursor as the only thing that can ink.
    field->setPlaceHolder("");
    engine::CCSprite* cursor = field->getTextFieldRenderer()->getCursorSprite();
    ASSERT_NE(cursor, nullptr);
    EXPECT_TRUE(cursor->getContentSize().equals(engine::CCSize(4, 48)));
    // Stopping the blink and forcing full opacity makes the cursor certain to show when drawn.
    cursor->stopAllActions();
    cursor->setOpacity(255);
    // Moves the field so that the cursor's lower left corner lands on (8, 8).
    const engine::CCPoint corner = cursor->convertToWorldSpace(engine::CCPointZero);
    // The shift by (8 − x, 8 − y) moves the cursor's world corner onto (8, 8).
    field->setPosition(field->getPosition() + engine::CCPoint(8 - corner.x, 8 - corner.y));
    drawAndSave("text_field_cursor_48");
    const CCRect ink = inkedBounds();
    // The ink must be exactly the 4 x 48 cursor, and its pixels are blue.
    EXPECT_TRUE(ink.equals(CCRect(8, 8, 4, 48))) << ink.origin.x << "," << ink.origin.y << " "
                                                 << ink.extent.width << "x" << ink.extent.height;
    EXPECT_PIXEL_AT(9, 30, kBlue);
}

TEST_F(TextFieldTest, TheCursorBlinksEveryHalfSecond)
{
    attachedField();
    engine::CCSprite* cursor = field->getTextFieldRenderer()->getCursorSprite();
    ASSERT_NE(cursor, nullptr);
    std::vector<int> opacities;
    for (int i = 0; i < 4; ++i) {
        // Four steps of 0.125 s: the second reading comes at 0.25 s, the fourth at 0.5 s.
        frame(0.125);
        opacities.push_back(cursor->getOpacity());
    }
    EXPECT_LT(opacities[1], 30) << "faded out after a quarter second";
    EXPECT_GT(opacities[3], 225) << "back after half a second";
}

TEST_F(TextFieldTest, ACloneKeepsTextLimitsAndMask)
{
    field = TextField::create();
    field->setMaxLengthEnabled(true);
    field->setMaxLength(5);
    field->setPasswordEnabled(true);
    field->setPasswordStyleText("#");
    // With a limit of 5, "secret" is cut to "secre".
    field->setText("secret");
    auto* copy = dynamic_cast<TextField*>(field->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->getStringValue(), "secre");
    EXPECT_EQ(copy->getMaxLength(), 5);
    EXPECT_TRUE(copy->isPasswordEnabled());
    // The copy masks its five bytes with the "#" style, and it has a cursor sprite although it was
    // never attached.
    EXPECT_EQ(drawn(copy), "#####");
    EXPECT_NE(copy->getTextFieldRenderer()->getCursorSprite(), nullptr);
    field = nullptr;
}

}  // namespace
