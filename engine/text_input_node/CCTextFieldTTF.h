#ifndef ENGINE_TEXT_INPUT_NODE_CCTEXTFIELDTTF_H
#define ENGINE_TEXT_INPUT_NODE_CCTEXTFIELDTTF_H

#include <string>

#include "engine/ccTypes.h"
#include "engine/label_nodes/CCLabelTTF.h"
#include "engine/text_input_node/CCIMEDelegate.h"

namespace engine {

class CCTextFieldTTF;

// May refuse or take over what a text field is about to do: each operation returns true to do so.
class CCTextFieldDelegate {
public:
    virtual ~CCTextFieldDelegate() = default;

    virtual bool onTextFieldAttachWithIME(CCTextFieldTTF* /*sender*/) { return false; }
    virtual bool onTextFieldDetachWithIME(CCTextFieldTTF* /*sender*/) { return false; }
    virtual bool onTextFieldInsertText(CCTextFieldTTF* /*sender*/, const char* /*text*/,
                                       int /*nLen*/)
    {
        return false;
    }
    virtual bool onTextFieldDeleteBackward(CCTextFieldTTF* /*sender*/, const char* /*delText*/,
                                           int /*nLen*/)
    {
        return false;
    }
    virtual bool onDraw(CCTextFieldTTF* /*sender*/) { return false; }
};

// An editable text: a TTF label that takes typed text (UTF-8) while it holds the keyboard, shows
// a placeholder in its own colour while empty, and can mask its text with bullets. The return key
// ends editing unless the delegate takes it.
class CCTextFieldTTF : public CCLabelTTF, public CCIMEDelegate {
public:
    CCTextFieldTTF();
    ~CCTextFieldTTF() override;

    // Also shows the keyboard when the field gets it.
    bool attachWithIME() override;
    // Also hides the keyboard when the field gives it up.
    bool detachWithIME() override;

    virtual CCTextFieldDelegate* getDelegate() { return m_pDelegate; }
    virtual void setDelegate(CCTextFieldDelegate* delegate) { m_pDelegate = delegate; }
    // UTF-8 characters of the input text.
    virtual int getCharCount() { return m_nCharCount; }
    virtual const ccColor3B& getColorSpaceHolder() { return m_ColorSpaceHolder; }
    virtual void setColorSpaceHolder(const ccColor3B& color) { m_ColorSpaceHolder = color; }
    virtual void setPlaceHolder(const char* text);
    virtual const char* getPlaceHolder();
    // Shows one bullet per byte of the input text.
    virtual void setSecureTextEntry(bool value);
    virtual bool isSecureTextEntry() { return m_bSecureTextEntry; }

    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    // Takes the text up to its first newline; the newline then ends editing.
    void insertText(const char* text, int len) override;
    // Removes the last whole UTF-8 character.
    void deleteBackward() override;
    const char* getContentText() override;

    void draw() override;
    // Replaces the input text without asking the delegate.
    void setString(const char* text) override;
    // The input text, never the bullets or the placeholder.
    const char* getString() override;

    // The bullet shown per byte in secure entry: U+2022 in UTF-8.
    static const char bulletString[];

protected:
    // Shows the placeholder, the bullets or the text.
    void showInputText();

    CCTextFieldDelegate* m_pDelegate;
    int m_nCharCount;
    std::string* m_pInputText;
    std::string* m_pPlaceHolder;
    ccColor3B m_ColorSpaceHolder;
    bool m_bSecureTextEntry;
};

}  // namespace engine

#endif  // ENGINE_TEXT_INPUT_NODE_CCTEXTFIELDTTF_H
