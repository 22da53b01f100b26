#ifndef EXTENSIONS_EDITOR_GUI_TEXTFIELD_H
#define EXTENSIONS_EDITOR_GUI_TEXTFIELD_H

#include <string>

#include "engine/text_input_node/CCTextFieldTTF.h"
#include "extensions/editor/GUI/Widget.h"
#include "extensions/editor/Reader/ObjectFactory.h"

namespace engine {

class CCAction;
class CCSprite;

namespace ui {

// The editable label that draws a text field and holds the keyboard for it. It is its own
// delegate: it keeps typed text within the field's character limit, masks it in password mode,
// keeps a blinking cursor after the last character, and records what happened in four flags that
// the widget turns into events once per frame.
class UICCTextField : public CCTextFieldTTF, public CCTextFieldDelegate {
public:
    UICCTextField();
    ~UICCTextField() override;

    // An empty field in the font; the placeholder is shown while it stays empty. Autoreleased.
    static UICCTextField* create(const char* placeholder, const char* fontName, float fontSize);

    // Becomes its own delegate.
    void onEnter() override;
    // Typed text: cut to the characters the limit still allows, never inside a character.
    void insertText(const char* text, int len) override;
    void deleteBackward() override;

    bool onTextFieldAttachWithIME(CCTextFieldTTF* sender) override;
    bool onTextFieldDetachWithIME(CCTextFieldTTF* sender) override;
    // Refuses text once the limit is reached; a lone newline passes untouched.
    bool onTextFieldInsertText(CCTextFieldTTF* sender, const char* text, int nLen) override;
    bool onTextFieldDeleteBackward(CCTextFieldTTF* sender, const char* delText, int nLen) override;

    void setMaxLengthEnabled(bool enabled) { m_bMaxLengthEnabled = enabled; }
    bool isMaxLengthEnabled() const { return m_bMaxLengthEnabled; }
    // In characters while typing.
    void setMaxLength(int length) { m_nMaxLength = length; }
    int getMaxLength() const { return m_nMaxLength; }
    void setPasswordEnabled(bool enabled) { m_bPasswordEnabled = enabled; }
    bool isPasswordEnabled() const { return m_bPasswordEnabled; }
    // Taken only when it is one visible ASCII character (codes 33 to 126).
    void setPasswordStyleText(const char* styleText);
    const char* getPasswordStyleText() const { return m_strPasswordStyleText.c_str(); }
    // Shows the style text once per byte of the given text; the input itself is unchanged.
    void setPasswordText(const char* text);

    // Made once: a blue bar 4 points wide and `height` points tall, blinking every 0.5 s.
    void initCursorSprite(int height);
    // Just after the last real character, in the field's font, also in password mode.
    void setCursorPosition();
    CCSprite* getCursorSprite() const { return m_pCursorSprite; }

    void setAttachWithIME(bool attach) { m_bAttachWithIME = attach; }
    bool getAttachWithIME() const { return m_bAttachWithIME; }
    void setDetachWithIME(bool detach) { m_bDetachWithIME = detach; }
    bool getDetachWithIME() const { return m_bDetachWithIME; }
    void setInsertText(bool insert) { m_bInsertText = insert; }
    bool getInsertText() const { return m_bInsertText; }
    void setDeleteBackward(bool deleteBackward) { m_bDeleteBackward = deleteBackward; }
    bool getDeleteBackward() const { return m_bDeleteBackward; }

private:
    bool m_bMaxLengthEnabled = false;
    int m_nMaxLength = 0;
    bool m_bPasswordEnabled = false;
    std::string m_strPasswordStyleText = "*";
    bool m_bAttachWithIME = false;
    bool m_bDetachWithIME = false;
    bool m_bInsertText = false;
    bool m_bDeleteBackward = false;
    CCSprite* m_pCursorSprite = nullptr;
    // Run on the cursor, which keeps it.
    CCAction* m_pCursorAction = nullptr;
};

// The spelling is the layout files' own.
enum TextFiledEventType {
    // The keyboard opened for the field.
    TEXTFIELD_EVENT_ATTACH_WITH_IME = 0,
    // It closed.
    TEXTFIELD_EVENT_DETACH_WITH_IME = 1,
    // Text was offered for insertion.
    TEXTFIELD_EVENT_INSERT_TEXT = 2,
    // A character was deleted.
    TEXTFIELD_EVENT_DELETE_BACKWARD = 3,
};

typedef void (CCObject::*SEL_TextFieldEvent)(CCObject* sender, TextFiledEventType type);
#define textfieldeventselector(_SELECTOR) static_cast<engine::ui::SEL_TextFieldEvent>(&_SELECTOR)

// The text-input widget: a touch opens the keyboard, typed text shows (or is masked), an optional
// limit holds while typing, and one listener hears what happened. Events are gathered during a
// frame and reported in the widget's next update, at most one of each kind per frame.
class TextField : public Widget {
public:
    TextField();
    ~TextField() override;

    static TextField* create();
    // The creator the class registry calls for the name "TextField".
    static CCObject* createInstance();
    static extension::ObjectFactory::TInfo Type;
    // Text fields take touches from the start.
    bool init() override;

    // Cut to the limit's bytes (at a character boundary) while it is on; in password mode the
    // text goes in as if typed.
    void setText(const std::string& text);
    // The real input text, also in password mode.
    const char* getStringValue();
    void setPlaceHolder(const std::string& value);
    const char* getPlaceHolder();
    void setFontSize(int size);
    int getFontSize();
    void setFontName(const std::string& name);
    const char* getFontName();
    void setTextAreaSize(const CCSize& size);
    void setTextHorizontalAlignment(CCTextAlignment alignment);
    void setTextVerticalAlignment(CCVerticalTextAlignment alignment);

    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled();
    // Cuts the current text to the new limit.
    void setMaxLength(int length);
    int getMaxLength();
    // Takes effect at the next change of the text.
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled();
    // Stored as given; the field draws it only when it is one visible ASCII character.
    void setPasswordStyleText(const char* styleText);
    const char* getPasswordStyleText() const { return m_strPasswordStyleText.c_str(); }

    // Opens the keyboard for the field.
    void attachWithIME();
    // Closes it.
    virtual void didNotSelectSelf();

    // The area a touch may hit while the touch area is in use; otherwise the widget's size.
    void setTouchSize(const CCSize& size);
    CCSize getTouchSize() const { return CCSize(m_fTouchWidth, m_fTouchHeight); }
    void setTouchAreaEnabled(bool enabled) { m_bUseTouchArea = enabled; }

    // Replaces the one listener; it is called only when both target and selector are set.
    void addEventListenerTextField(CCObject* target, SEL_TextFieldEvent selector);

    // Turns the flags the field raised since the last frame into events.
    void update(float dt) override;
    // Starts the per-frame update (the widget's exit stops it).
    void onEnter() override;
    bool hitTest(const CCPoint& worldPoint) override;
    // A hit opens the keyboard.
    bool onTouchBegan(CCTouch* touch, CCEvent* event) override;

    void setAnchorPoint(const CCPoint& point) override;
    // The field's drawn size.
    const CCSize& getContentSize() const override;
    CCNode* getVirtualRenderer() override;
    const char* getDescription() const override;

    UICCTextField* getTextFieldRenderer() const { return m_pTextFieldRenderer; }

protected:
    void onSizeChanged() override;
    void initRenderer() override;
    void updateTextureColor() override;
    void updateTextureOpacity() override;
    void updateTextureRGBA() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    void textfieldRendererScaleChangedWithSize();
    void callListener(TextFiledEventType type);

    UICCTextField* m_pTextFieldRenderer = nullptr;
    float m_fTouchWidth = 0;
    float m_fTouchHeight = 0;
    bool m_bUseTouchArea = false;
    CCObject* m_pTextFieldEventListener = nullptr;
    SEL_TextFieldEvent m_pfnTextFieldEventSelector = nullptr;
    std::string m_strPasswordStyleText;
};

}  // namespace ui
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_GUI_TEXTFIELD_H
