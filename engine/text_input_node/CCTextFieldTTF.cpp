/*
 * Keeps the typed text and the placeholder in the field's own heap strings, apart from what the
 * label shows, and routes every change through setString, which stores the text, redisplays it
 * through showInputText and recounts its characters. Attaching and detaching go through
 * CCIMEDelegate first and only then show or hide the platform keyboard. Before each attach,
 * detach, insertion, deletion and draw, the delegate is asked, and returning true makes the field
 * skip its own handling.
 */
#include "engine/text_input_node/CCTextFieldTTF.h"

#include <cstring>

#include "engine/CCDirector.h"
#include "engine/platform/CCEGLViewProtocol.h"

namespace engine {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx, so masking the top two bits and comparing with
// 0x80 finds them.
bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Counts only bytes that start a character: a two-byte "é" adds 1, so "aé" counts 2.
int utf8CharacterCount(const std::string& text)
{
    int count = 0;
    for (char byte : text) {
        count += isContinuationByte(byte) ? 0 : 1;
    }
    return count;
}

// Nothing happens when the director's view is not a CCEGLViewProtocol.
void setKeyboardShown(bool shown)
{
    auto* view = dynamic_cast<CCEGLViewProtocol*>(CCDirector::sharedDirector()->getOpenGLView());
    if (view != nullptr) {
        view->setIMEKeyboardState(shown);
    }
}

}  // namespace

const char CCTextFieldTTF::bulletString[] = "\xE2\x80\xA2";

CCTextFieldTTF::CCTextFieldTTF()
    : m_pDelegate(nullptr),
      m_nCharCount(0),
      m_pInputText(new std::string()),
      m_pPlaceHolder(new std::string()),
      m_ColorSpaceHolder{127, 127, 127},
      m_bSecureTextEntry(false)
{
}

CCTextFieldTTF::~CCTextFieldTTF()
{
    delete m_pInputText;
    delete m_pPlaceHolder;
}

bool CCTextFieldTTF::attachWithIME()
{
    const bool attached = CCIMEDelegate::attachWithIME();
    if (attached) {
        setKeyboardShown(true);
    }
    return attached;
}

bool CCTextFieldTTF::detachWithIME()
{
    const bool detached = CCIMEDelegate::detachWithIME();
    if (detached) {
        setKeyboardShown(false);
    }
    return detached;
}

bool CCTextFieldTTF::canAttachWithIME()
{
    // Attaching is allowed unless the delegate refuses by returning true; with no delegate it is
    // always allowed.
    return m_pDelegate == nullptr || !m_pDelegate->onTextFieldAttachWithIME(this);
}

bool CCTextFieldTTF::canDetachWithIME()
{
    return m_pDelegate == nullptr || !m_pDelegate->onTextFieldDetachWithIME(this);
}

void CCTextFieldTTF::insertText(const char* text, int len)
{
    // Never past the text's own end, whatever length came with it.
    const size_t available = text != nullptr && len > 0 ? strnlen(text, len) : 0;
    std::string inserted(text != nullptr ? text : "", available);
    // Everything after the first newline is dropped: for "ab\ncd" only "ab" is inserted, and then
    // the newline is handled on its own.
    const size_t newline = inserted.find('\n');
    if (newline != std::string::npos) {
        inserted.resize(newline);
    }
    const int length = static_cast<int>(inserted.size());
    if (length > 0) {
        // A delegate that takes the text ends the call here, so a newline that came with it is
        // never offered and editing goes on.
        if (m_pDelegate != nullptr &&
            m_pDelegate->onTextFieldInsertText(this, inserted.c_str(), length)) {
            return;
        }
        const std::string combined = *m_pInputText + inserted;
        setString(combined.c_str());
    }
    if (newline == std::string::npos) {
        return;
    }
    // The newline is offered by itself; if the delegate does not take it, the field gives up the
    // keyboard, which ends editing.
    if (m_pDelegate != nullptr && m_pDelegate->onTextFieldInsertText(this, "\n", 1)) {
        return;
    }
    detachWithIME();
}

void CCTextFieldTTF::deleteBackward()
{
    const size_t length = m_pInputText->size();
    if (length == 0) {
        return;
    }
    size_t deleted = 1;
    // Steps back over continuation bytes to the lead byte: for "aé" (3 bytes), deleted ends at 2.
    // The deleted < length bound stops at the first byte even if the text begins with stray
    // continuation bytes.
    while (deleted < length && isContinuationByte((*m_pInputText)[length - deleted])) {
        ++deleted;
    }
    if (m_pDelegate != nullptr &&
        m_pDelegate->onTextFieldDeleteBackward(this, m_pInputText->c_str() + length - deleted,
                                               static_cast<int>(deleted))) {
        return;
    }
    // Removing the whole text clears the stored state and shows the placeholder directly.
    if (deleted == length) {
        m_pInputText->clear();
        m_nCharCount = 0;
        CCLabelTTF::setString(m_pPlaceHolder->c_str());
        return;
    }
    const std::string shortened = m_pInputText->substr(0, length - deleted);
    setString(shortened.c_str());
}

const char* CCTextFieldTTF::getContentText()
{
    return m_pInputText->c_str();
}

void CCTextFieldTTF::draw()
{
    if (m_pDelegate != nullptr && m_pDelegate->onDraw(this)) {
        return;
    }
    if (!m_pInputText->empty()) {
        CCLabelTTF::draw();
        return;
    }
    // The placeholder is drawn in its own colour, and the label's colour is put back afterwards so
    // getColor is unchanged.
    const ccColor3B colour = getColor();
    setColor(m_ColorSpaceHolder);
    CCLabelTTF::draw();
    setColor(colour);
}

void CCTextFieldTTF::setString(const char* text)
{
    *m_pInputText = text != nullptr ? text : "";
    showInputText();
    // The character count is taken from the stored text, not from the displayed bullets or
    // placeholder.
    m_nCharCount = utf8CharacterCount(*m_pInputText);
}

void CCTextFieldTTF::showInputText()
{
    if (m_pInputText->empty()) {
        CCLabelTTF::setString(m_pPlaceHolder->c_str());
    } else if (m_bSecureTextEntry) {
        std::string bullets;
        bullets.reserve(m_pInputText->size() * (sizeof(bulletString) - 1));
        for (size_t i = 0; i < m_pInputText->size(); ++i) {
            bullets += bulletString;
        }
        CCLabelTTF::setString(bullets.c_str());
    } else {
        CCLabelTTF::setString(m_pInputText->c_str());
    }
}

const char* CCTextFieldTTF::getString()
{
    return m_pInputText->c_str();
}

void CCTextFieldTTF::setPlaceHolder(const char* text)
{
    *m_pPlaceHolder = text != nullptr ? text : "";
    // While there is input text, the new placeholder is only stored, and it shows once the text is
    // emptied.
    if (m_pInputText->empty()) {
        CCLabelTTF::setString(m_pPlaceHolder->c_str());
    }
}

const char* CCTextFieldTTF::getPlaceHolder()
{
    return m_pPlaceHolder->c_str();
}

void CCTextFieldTTF::setSecureTextEntry(bool value)
{
    if (m_bSecureTextEntry == value) {
        return;
    }
    m_bSecureTextEntry = value;
    // Setting the same text again redisplays it in the new mode, with or without bullets.
    const std::string text = *m_pInputText;
    setString(text.c_str());
}

}  // namespace engine
