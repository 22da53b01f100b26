/*
 * Drives CCTextFieldTTF through its IME delegate calls and through SDL events on an off-screen
 * surface. Each test makes fields with makeField, and the fixture keeps them and releases them in
 * TearDown before ending the director. Text arrives either through direct insertText and
 * deleteBackward calls or through SDL events that the surface polls and passes on to the attached
 * field. The surface's text-input flag stands for the on-screen keyboard. shown reads what the
 * label displays, which differs from getString for placeholders and secure entry.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/platform/linux/CCEGLView.h"
#include "engine/platform/linux/CCGLSurface.h"
#include "engine/text_input_node/CCIMEDispatcher.h"
#include "engine/text_input_node/CCTextFieldTTF.h"

namespace {

using engine::CCIMEDispatcher;
using engine::CCTextFieldTTF;

const char kChinese[] = "\xE4\xB8\xAD";
const char kBullet[] = "\xE2\x80\xA2";

// Refuses what it is told to and writes down what it was asked.
class Vetoing : public engine::CCTextFieldDelegate {
public:
    // Returning true refuses the insert. A newline is also refused when takeNewline is set, and
    // the field then stays attached instead of ending editing.
    bool onTextFieldInsertText(CCTextFieldTTF*, const char* text, int len) override
    {
        // Each request is recorded before the answer, so a refused request still appears.
        inserts.emplace_back(text, static_cast<size_t>(len));
        return refuseInsert || (takeNewline && inserts.back() == "\n");
    }
    bool onTextFieldDeleteBackward(CCTextFieldTTF*, const char* text, int len) override
    {
        // Records the text the field is about to remove, e.g. "d" when deleting from "abcd".
        deletes.emplace_back(text, static_cast<size_t>(len));
        return refuseDelete;
    }

    bool refuseInsert = false;
    bool takeNewline = false;
    bool refuseDelete = false;
    std::vector<std::string> inserts;
    std::vector<std::string> deletes;
};

// Counts the keyboard notifications a field hears.
class ListeningField : public CCTextFieldTTF {
public:
    void keyboardWillShow(engine::CCIMEKeyboardNotificationInfo& info) override
    {
        ++shows;
        // The view is expected to report an empty keyboard rectangle.
        EXPECT_TRUE(info.end.equals(engine::CCRectZero));
    }
    void keyboardDidHide(engine::CCIMEKeyboardNotificationInfo&) override { ++hides; }
    int shows = 0;
    int hides = 0;
};

// The program's surface off screen, with the director drawing into its GL view: the view shows
// and hides the keyboard by switching the window's text input.
class TextField : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A missing surface fails the test here, before the director is given a view.
        surface = engine::CCGLSurface::open(true);
        ASSERT_NE(surface, nullptr);
        engine::CCDirector::sharedDirector()->setOpenGLView(engine::CCEGLView::sharedOpenGLView());
        // Starts every test with the keyboard hidden, so it is attaching that turns text input on.
        surface->setTextInput(false);
    }

    void TearDown() override
    {
        // Before the surface goes, while the fields' textures can still be deleted.
        for (CCTextFieldTTF* field : fields) {
            field->release();
        }
        engine::CCDirector* director = engine::CCDirector::sharedDirector();
        director->end();
        director->mainLoop();
    }

    template <typename Field = CCTextFieldTTF>
    Field* makeField(const char* placeholder = "name")
    {
        // Fields live on the heap, are owned through fields and are released in TearDown. The
        // placeholder is what the label shows while the text is empty.
        Field* field = new Field();
        fields.push_back(field);
        EXPECT_TRUE(field->initWithString("", "Sans", 16));
        field->setPlaceHolder(placeholder);
        return field;
    }

    // What the label part shows.
    static std::string shown(CCTextFieldTTF* field) { return field->CCLabelTTF::getString(); }

    void push(const SDL_Event& event)
    {
        // SDL_PushEvent returns 1 once the event is queued. pollEvents then drains the queue, so
        // the event's effect is visible by the time push returns.
        ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&event)), 1) << SDL_GetError();
        surface->pollEvents();
    }

    void typeText(const char* text)
    {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // SDL_strlcpy truncates to the event's fixed text buffer and always terminates it.
        SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
        push(event);
    }

    void pressKey(SDL_Keycode key)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        // Only the key state and keycode are set, and the rest of the event stays zeroed.
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = key;
        push(event);
    }

    engine::CCGLSurface* surface = nullptr;
    std::vector<CCTextFieldTTF*> fields;
};

TEST_F(TextField, InsertionStopsAtTheNewlineWhichEndsEditing)
{
    CCTextFieldTTF* field = makeField();
    ASSERT_TRUE(field->attachWithIME());
    EXPECT_TRUE(surface->isTextInputEnabled()) << "attaching shows the keyboard";

    // The newline ends the insert. "ab" goes in, the field detaches and hides the keyboard, and
    // "cd" is never inserted.
    field->insertText("ab\ncd", 5);
    EXPECT_STREQ(field->getString(), "ab");
    EXPECT_EQ(field->getCharCount(), 2);
    EXPECT_EQ(shown(field), "ab");
    EXPECT_EQ(CCIMEDispatcher::sharedDispatcher()->getCurrentDelegate(), nullptr);
    EXPECT_FALSE(surface->isTextInputEnabled()) << "the return key hides the keyboard";
}

TEST_F(TextField, ANewlineAloneOnlyDetaches)
{
    CCTextFieldTTF* field = makeField();
    ASSERT_TRUE(field->attachWithIME());
    // Nothing comes before the newline, so the text stays empty and the placeholder still shows.
    field->insertText("\n", 1);
    EXPECT_STREQ(field->getString(), "");
    EXPECT_EQ(shown(field), "name");
    EXPECT_EQ(CCIMEDispatcher::sharedDispatcher()->getCurrentDelegate(), nullptr);
}

TEST_F(TextField, LengthBeyondTheTextIsNotRead)
{
    CCTextFieldTTF* field = makeField();
    // The field is not attached, yet direct calls still edit it. A length of 40 stops at the nul
    // that ends "xy", and a negative length inserts nothing.
    field->insertText("xy", 40);
    EXPECT_STREQ(field->getString(), "xy");
    field->insertText("z", -3);
    EXPECT_STREQ(field->getString(), "xy");
}

TEST_F(TextField, DeletingBackwardRemovesAWholeCharacter)
{
    CCTextFieldTTF* field = makeField();
    // One ASCII byte plus the three bytes of kChinese make four bytes but two characters.
    field->insertText((std::string("a") + kChinese).c_str(), 4);
    EXPECT_EQ(field->getCharCount(), 2);

    // Deleting removes the whole multibyte character, not just its last byte. The third delete, on
    // an empty field, changes nothing.
    field->deleteBackward();
    EXPECT_STREQ(field->getString(), "a");
    EXPECT_EQ(field->getCharCount(), 1);

    field->deleteBackward();
    EXPECT_STREQ(field->getString(), "");
    EXPECT_EQ(field->getCharCount(), 0);
    EXPECT_EQ(shown(field), "name") << "an emptied field shows its placeholder";
    field->deleteBackward();
    EXPECT_STREQ(field->getString(), "");
}

TEST_F(TextField, ContinuationBytesAloneAreDeletedWithoutRunningPastTheStart)
{
    CCTextFieldTTF* field = makeField();
    // Two lone continuation bytes. Deleting walks back over them without going past the start, so
    // both are removed in one call.
    field->setString("\x80\x80");
    field->deleteBackward();
    EXPECT_STREQ(field->getString(), "");
}

TEST_F(TextField, SecureEntryShowsOneBulletPerByte)
{
    CCTextFieldTTF* field = makeField();
    field->setString(kChinese);
    // kChinese is three bytes but one character, so the label shows three bullets while getString
    // and the character count keep the real text.
    field->setSecureTextEntry(true);
    EXPECT_EQ(shown(field), std::string(kBullet) + kBullet + kBullet);
    EXPECT_STREQ(field->getString(), kChinese);
    EXPECT_EQ(field->getCharCount(), 1);

    field->setSecureTextEntry(false);
    EXPECT_EQ(shown(field), kChinese);
}

TEST_F(TextField, DelegateMayRefuseInsertionDeletionAndTheNewline)
{
    CCTextFieldTTF* field = makeField();
    Vetoing delegate;
    field->setDelegate(&delegate);
    field->setString("abc");
    ASSERT_TRUE(field->attachWithIME());

    delegate.refuseInsert = true;
    // Refusing "de" ends this call. The newline is neither offered to the delegate nor acted on,
    // so the field stays attached, and "f" is not offered either.
    field->insertText("de\nf", 4);
    EXPECT_STREQ(field->getString(), "abc");
    EXPECT_EQ(delegate.inserts, (std::vector<std::string>{"de"})) << "the newline is not processed";

    delegate.refuseInsert = false;
    delegate.takeNewline = true;
    // "d" is accepted, and refusing the newline keeps the field attached instead of detaching it.
    field->insertText("d\n", 2);
    EXPECT_STREQ(field->getString(), "abcd");
    EXPECT_EQ(CCIMEDispatcher::sharedDispatcher()->getCurrentDelegate(), field)
        << "a delegate that takes the newline keeps the field attached";

    delegate.refuseDelete = true;
    // The delegate is asked about the last character and refuses, so the text stays as it was.
    field->deleteBackward();
    EXPECT_STREQ(field->getString(), "abcd");
    EXPECT_EQ(delegate.deletes, (std::vector<std::string>{"d"}));
    EXPECT_TRUE(field->detachWithIME());
}

TEST_F(TextField, AttachingAnotherFieldKeepsTheKeyboardUp)
{
    ListeningField* first = makeField<ListeningField>();
    ListeningField* second = makeField<ListeningField>();
    // Moving the holder to the second field keeps the keyboard up. Both attaches send a show that
    // both fields hear, which gives two shows each.
    ASSERT_TRUE(first->attachWithIME());
    ASSERT_TRUE(second->attachWithIME());
    EXPECT_EQ(CCIMEDispatcher::sharedDispatcher()->getCurrentDelegate(), second);
    EXPECT_TRUE(surface->isTextInputEnabled());
    EXPECT_EQ(first->shows, 2) << "every field hears the keyboard, attached or not";
    EXPECT_EQ(second->shows, 2);

    // Detaching the last holder hides the keyboard once, and both fields hear it.
    ASSERT_TRUE(second->detachWithIME());
    EXPECT_EQ(first->hides, 1);
    EXPECT_EQ(second->hides, 1);
}

TEST_F(TextField, WindowTextEventsReachTheAttachedField)
{
    CCTextFieldTTF* field = makeField();
    // A text event with no attached field reaches no one.
    typeText("lost");
    EXPECT_STREQ(field->getString(), "") << "text without an attached field is dropped";

    ASSERT_TRUE(field->attachWithIME());
    typeText("xy");
    typeText(kChinese);
    EXPECT_STREQ(field->getString(), (std::string("xy") + kChinese).c_str());
    // Backspace removes the whole last character, which is all three bytes of kChinese.
    pressKey(SDLK_BACKSPACE);
    EXPECT_STREQ(field->getString(), "xy");
    // Return detaches the field and turns text input off, after which key presses no longer edit
    // it.
    pressKey(SDLK_RETURN);
    EXPECT_EQ(CCIMEDispatcher::sharedDispatcher()->getCurrentDelegate(), nullptr);
    EXPECT_FALSE(surface->isTextInputEnabled());
    pressKey(SDLK_BACKSPACE);
    EXPECT_STREQ(field->getString(), "xy") << "with the keyboard hidden, backspace edits nothing";
}

}  // namespace
