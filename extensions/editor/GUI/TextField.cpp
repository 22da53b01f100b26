// Sections: characters; the editable field (construction, typing, password mask, cursor,
// delegate); the widget (construction, text, limits and password, keyboard and touch, events,
// size, colour, cloning).

#include "extensions/editor/GUI/TextField.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/actions/CCActionInterval.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "engine/textures/CCTexture2D.h"
#include "extensions/editor/GUI/PictureRenderer.h"

namespace engine {
namespace ui {

// Characters -----------------------------------------------------------------------------------

namespace {

// The text renderer sits behind widget children added at z-order 0 or above.
const int kRendererZOrder = -1;
const int kRendererTag = -1;
// The cursor: a bar this wide, blinking with this half period.
const int kCursorWidth = 4;
const float kCursorFadeSeconds = 0.25f;

bool isContinuationByte(char byte)
{
    // UTF-8 continuation bytes have 10 as their top two bits. For example, 0xA9 & 0xC0 is 0x80,
    // while an ASCII byte such as 0x41 gives 0x00.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

int characterCount(const std::string& text)
{
    // Counts lead bytes only, so each UTF-8 character counts once: "é" (two bytes) counts 1, and
    // "hé" counts 2.
    int count = 0;
    for (char byte : text) {
        count += isContinuationByte(byte) ? 0 : 1;
    }
    return count;
}

// The first `characters` characters of the text; a character is never split.
std::string firstCharacters(const std::string& text, int characters)
{
    // Each round takes one lead byte and every continuation byte after it. For "héllo" and 2, end
    // goes to 1 after "h", then to 3 past both bytes of "é", giving "hé". Zero or fewer characters
    // give an empty string.
    size_t end = 0;
    int taken = 0;
    while (end < text.size() && taken < characters) {
        ++end;
        while (end < text.size() && isContinuationByte(text[end])) {
            ++end;
        }
        ++taken;
    }
    return text.substr(0, end);
}

// At most `bytes` bytes of the text, ending at a character boundary.
std::string firstBytes(const std::string& text, int bytes)
{
    if (bytes <= 0) {
        return std::string();
    }
    // Steps back from a cut that would land inside a character. For "hé" (3 bytes) cut at 2, the
    // cut lands on a continuation byte, backs up to 1, and gives "h".
    size_t end = std::min(text.size(), static_cast<size_t>(bytes));
    while (end > 0 && end < text.size() && isContinuationByte(text[end])) {
        --end;
    }
    return text.substr(0, end);
}

}  // namespace

// The editable field: construction --------------------------------------------------------------

UICCTextField::UICCTextField() = default;

// The blink keeps the cursor in the action manager; a field that never left a scene through a
// cleanup would otherwise leave its cursor blinking there for ever.
UICCTextField::~UICCTextField()
{
    if (m_pCursorSprite) {
        m_pCursorSprite->stopAllActions();
    }
}

UICCTextField* UICCTextField::create(const char* placeholder, const char* fontName, float fontSize)
{
    auto* field = new UICCTextField();
    // The field is built with an empty string first. The placeholder is applied only after init
    // succeeded, and a null one keeps the field's default.
    if (!field->initWithString("", fontName, fontSize)) {
        delete field;
        return nullptr;
    }
    field->autorelease();
    if (placeholder) {
        field->setPlaceHolder(placeholder);
    }
    return field;
}

void UICCTextField::onEnter()
{
    CCTextFieldTTF::onEnter();
    // The field is its own delegate, set again on each entry. Its callbacks below raise the flags
    // that TextField::update reports.
    setDelegate(this);
}

// The editable field: typing -------------------------------------------------------------------

// The limit counts characters. What the keyboard offers is cut to the characters still allowed,
// whatever their width in bytes, so that a character is never split.
void UICCTextField::insertText(const char* text, int len)
{
    std::string input;
    if (text && len > 0) {
        // strnlen stops the copy at an embedded NUL even within len. Null text or a non-positive
        // len gives an empty input.
        input.assign(text, strnlen(text, static_cast<size_t>(len)));
    }
    // A lone newline passes through whatever the limit.
    if (input != "\n" && m_bMaxLengthEnabled) {
        const int current = characterCount(getString());
        // When the field is already full, nothing is inserted; in password mode the mask is only
        // redrawn from the real text.
        if (current >= m_nMaxLength) {
            if (m_bPasswordEnabled) {
                setPasswordText(getString());
            }
            return;
        }
        if (current + characterCount(input) > m_nMaxLength) {
            // Cuts the input to the characters that still fit. With a limit of 5, 4 characters
            // held and "ab" offered, only "a" is inserted.
            input = firstCharacters(input, m_nMaxLength - current);
        }
    }
    CCTextFieldTTF::insertText(input.c_str(), static_cast<int>(input.size()));
    if (m_bPasswordEnabled && getCharCount() > 0) {
        setPasswordText(getString());
    }
    // The cursor is made on the first insert only, then moved to the end of the text.
    initCursorSprite(static_cast<int>(getFontSize()));
    setCursorPosition();
}

void UICCTextField::deleteBackward()
{
    CCTextFieldTTF::deleteBackward();
    if (m_bPasswordEnabled && getCharCount() > 0) {
        setPasswordText(getString());
    }
    // The cursor follows the shortened text.
    setCursorPosition();
}

// The editable field: password mask ------------------------------------------------------------

void UICCTextField::setPasswordStyleText(const char* styleText)
{
    // Accepts only one printable, non-space ASCII character. "*" is taken, while "**", "" or " "
    // leave the current style.
    if (!styleText || std::strlen(styleText) != 1) {
        return;
    }
    const char character = styleText[0];
    if (character < 33 || character > 126) {
        return;
    }
    m_strPasswordStyleText = styleText;
}

void UICCTextField::setPasswordText(const char* text)
{
    // One copy of the style per byte, not per character: "hé" (3 bytes) under "*" shows "***".
    // Null text shows nothing.
    const size_t bytes = text ? std::strlen(text) : 0;
    std::string mask;
    mask.reserve(bytes * m_strPasswordStyleText.size());
    for (size_t i = 0; i < bytes; ++i) {
        mask += m_strPasswordStyleText;
    }
    // The label's own setString is named, so any override of setString in the field classes is
    // skipped.
    CCLabelTTF::setString(mask.c_str());
}

// The editable field: cursor -------------------------------------------------------------------

// The picture is one blue texel shown at 4 x height points; the pixel buffer is made for the
// height asked for, so a large font never writes past it.
void UICCTextField::initCursorSprite(int height)
{
    // Made once; later calls, even with another font size, keep the first cursor.
    if (m_pCursorSprite) {
        return;
    }
    // At least one row, so a zero or negative font size still gets a buffer.
    const int rows = std::max(height, 1);
    std::vector<unsigned char> pixels(static_cast<size_t>(rows) * kCursorWidth * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = 0x00;
        pixels[i + 1] = 0x00;
        pixels[i + 2] = 0xFF;
        pixels[i + 3] = 0xFF;
    }
    auto* texture = new CCTexture2D();
    texture->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGB888, 1, 1,
                          CCSize(static_cast<float>(kCursorWidth), static_cast<float>(rows)));
    texture->autorelease();

    m_pCursorSprite = CCSprite::createWithTexture(texture);
    m_pCursorSprite->setPosition(CCPointZero);
    // The cursor is a child of the field, so it moves, scales and hides with it.
    addChild(m_pCursorSprite);
    // Fades out and back in, each half taking kCursorFadeSeconds, repeating until the destructor
    // stops it.
    m_pCursorAction = CCRepeatForever::create(static_cast<CCActionInterval*>(CCSequence::create(
        CCFadeOut::create(kCursorFadeSeconds), CCFadeIn::create(kCursorFadeSeconds), nullptr)));
    m_pCursorSprite->runAction(m_pCursorAction);
    m_pCursorSprite->setVisible(true);
    setCursorPosition();
}

void UICCTextField::setCursorPosition()
{
    // Measures the whole current string in a throwaway label of the same font and size. Its width
    // is where the text ends, and the cursor goes there. If no label could be made, the cursor
    // goes to x 0.
    CCLabelTTF* measure = CCLabelTTF::create(getString(), getFontName(), getFontSize());
    const float width = measure ? measure->getContentSize().width : 0.0f;
    if (!m_pCursorSprite) {
        initCursorSprite(static_cast<int>(getFontSize()));
    }
    m_pCursorSprite->setPosition(CCPoint(width, m_pCursorSprite->getContentSize().height * 0.5f));
}

// The editable field: delegate -----------------------------------------------------------------

bool UICCTextField::onTextFieldAttachWithIME(CCTextFieldTTF*)
{
    // Only flags are set here. The widget's update turns them into events on its next frame and
    // then clears them.
    m_bAttachWithIME = true;
    initCursorSprite(static_cast<int>(getFontSize()));
    return false;
}

bool UICCTextField::onTextFieldDetachWithIME(CCTextFieldTTF*)
{
    m_bDetachWithIME = true;
    return false;
}

bool UICCTextField::onTextFieldInsertText(CCTextFieldTTF*, const char* text, int nLen)
{
    // A lone newline raises no insert flag.
    if (nLen == 1 && std::strcmp(text, "\n") == 0) {
        return false;
    }
    m_bInsertText = true;
    // True only while the limit is on and the field already holds at least the maximum count.
    return m_bMaxLengthEnabled && getCharCount() >= m_nMaxLength;
}

bool UICCTextField::onTextFieldDeleteBackward(CCTextFieldTTF*, const char*, int)
{
    m_bDeleteBackward = true;
    return false;
}

// The widget: construction ---------------------------------------------------------------------

TextField::TextField() = default;

TextField::~TextField() = default;

TextField* TextField::create()
{
    auto* field = new TextField();
    return autoreleasedIf(field, field->init());
}

CCObject* TextField::createInstance()
{
    return create();
}

// Registers the name "TextField" with the object factory, so readers can build this widget by
// name.
extension::ObjectFactory::TInfo TextField::Type("TextField", &TextField::createInstance);

bool TextField::init()
{
    if (!Widget::init()) {
        return false;
    }
    // Text fields take touches from the start, so a tap can open the keyboard.
    setTouchEnabled(true);
    return true;
}

void TextField::initRenderer()
{
    // Placeholder, font and size stay at these defaults until setPlaceHolder, setFontName or
    // setFontSize replace them.
    m_pTextFieldRenderer = UICCTextField::create("input words here", "Thonburi", 20);
    CCNodeRGBA::addChild(m_pTextFieldRenderer, kRendererZOrder, kRendererTag);
}

const char* TextField::getDescription() const
{
    return "TextField";
}

// The widget: text -----------------------------------------------------------------------------

void TextField::setText(const std::string& text)
{
    std::string shown = text;
    // The limit here counts bytes, cut at a character boundary: a limit of 4 turns "héllo" (6
    // bytes) into "hél".
    if (isMaxLengthEnabled()) {
        shown = firstBytes(shown, getMaxLength());
    }
    if (isPasswordEnabled()) {
        // In password mode the mask is drawn first and the string emptied. The text then goes in
        // through insertText, which applies the character limit and redraws the mask.
        m_pTextFieldRenderer->setPasswordText(shown.c_str());
        m_pTextFieldRenderer->setString("");
        m_pTextFieldRenderer->insertText(shown.c_str(), static_cast<int>(shown.size()));
    } else {
        m_pTextFieldRenderer->setString(shown.c_str());
    }
    // When the widget ignores size, its size then follows the new text.
    textfieldRendererScaleChangedWithSize();
}

const char* TextField::getStringValue()
{
    return m_pTextFieldRenderer->getString();
}

void TextField::setPlaceHolder(const std::string& value)
{
    m_pTextFieldRenderer->setPlaceHolder(value.c_str());
    textfieldRendererScaleChangedWithSize();
}

const char* TextField::getPlaceHolder()
{
    return m_pTextFieldRenderer->getPlaceHolder();
}

void TextField::setFontSize(int size)
{
    m_pTextFieldRenderer->setFontSize(static_cast<float>(size));
    textfieldRendererScaleChangedWithSize();
}

int TextField::getFontSize()
{
    return static_cast<int>(m_pTextFieldRenderer->getFontSize());
}

void TextField::setFontName(const std::string& name)
{
    m_pTextFieldRenderer->setFontName(name.c_str());
    textfieldRendererScaleChangedWithSize();
}

const char* TextField::getFontName()
{
    return m_pTextFieldRenderer->getFontName();
}

void TextField::setTextAreaSize(const CCSize& size)
{
    m_pTextFieldRenderer->setDimensions(size);
}

void TextField::setTextHorizontalAlignment(CCTextAlignment alignment)
{
    m_pTextFieldRenderer->setHorizontalAlignment(alignment);
}

void TextField::setTextVerticalAlignment(CCVerticalTextAlignment alignment)
{
    m_pTextFieldRenderer->setVerticalAlignment(alignment);
}

// The widget: limits and password --------------------------------------------------------------

void TextField::setMaxLengthEnabled(bool enabled)
{
    m_pTextFieldRenderer->setMaxLengthEnabled(enabled);
}

bool TextField::isMaxLengthEnabled()
{
    return m_pTextFieldRenderer->isMaxLengthEnabled();
}

void TextField::setMaxLength(int length)
{
    m_pTextFieldRenderer->setMaxLength(length);
    // The current text is set again so that it is cut to the new length.
    setText(getStringValue());
}

int TextField::getMaxLength()
{
    return m_pTextFieldRenderer->getMaxLength();
}

void TextField::setPasswordEnabled(bool enabled)
{
    m_pTextFieldRenderer->setPasswordEnabled(enabled);
}

bool TextField::isPasswordEnabled()
{
    return m_pTextFieldRenderer->isPasswordEnabled();
}

void TextField::setPasswordStyleText(const char* styleText)
{
    m_pTextFieldRenderer->setPasswordStyleText(styleText);
    // Null is kept as an empty string. setText then redraws the current text under the style the
    // field holds.
    m_strPasswordStyleText = styleText ? styleText : "";
    setText(getStringValue());
}

// The widget: keyboard and touch ---------------------------------------------------------------

void TextField::attachWithIME()
{
    m_pTextFieldRenderer->attachWithIME();
}

void TextField::didNotSelectSelf()
{
    // Closes the keyboard when this widget loses the selection.
    m_pTextFieldRenderer->detachWithIME();
}

void TextField::setTouchSize(const CCSize& size)
{
    // Kept apart from the widget's size; hitTest uses it only while m_bUseTouchArea is set.
    m_fTouchWidth = size.width;
    m_fTouchHeight = size.height;
}

bool TextField::hitTest(const CCPoint& worldPoint)
{
    if (!m_bUseTouchArea) {
        return Widget::hitTest(worldPoint);
    }
    const CCPoint local = convertToNodeSpace(worldPoint);
    const CCPoint& anchor = getAnchorPoint();
    // The area is a node-space rectangle placed by the anchor. A 100 x 40 area with anchor (0.5,
    // 0.5) runs from (-50, -20) to (50, 20).
    const CCRect area(-m_fTouchWidth * anchor.x, -m_fTouchHeight * anchor.y, m_fTouchWidth,
                      m_fTouchHeight);
    return area.containsPoint(local);
}

bool TextField::onTouchBegan(CCTouch* touch, CCEvent* event)
{
    const bool claimed = Widget::onTouchBegan(touch, event);
    // Only a press that hit the field opens the keyboard.
    if (m_bHitted) {
        m_pTextFieldRenderer->attachWithIME();
    }
    return claimed;
}

// The widget: events ---------------------------------------------------------------------------

void TextField::addEventListenerTextField(CCObject* target, SEL_TextFieldEvent selector)
{
    m_pTextFieldEventListener = target;
    m_pfnTextFieldEventSelector = selector;
}

void TextField::callListener(TextFiledEventType type)
{
    // Nothing is sent unless both target and selector are set.
    if (m_pTextFieldEventListener && m_pfnTextFieldEventSelector) {
        (m_pTextFieldEventListener->*m_pfnTextFieldEventSelector)(this, type);
    }
}

void TextField::onEnter()
{
    Widget::onEnter();
    // The per-frame update polls the flags the editable field raises.
    scheduleUpdate();
}

// A listener may remove the field from its screen; the field stays alive until the update ends.
void TextField::update(float)
{
    retain();
    UICCTextField* field = m_pTextFieldRenderer;
    // Each flag is reported once and cleared right after its event, in the order attach, detach,
    // insert, delete, so several can go out in one frame.
    if (field->getAttachWithIME()) {
        callListener(TEXTFIELD_EVENT_ATTACH_WITH_IME);
        field->setAttachWithIME(false);
        // Makes sure the cursor exists once the keyboard is attached.
        field->initCursorSprite(getFontSize());
    }
    if (field->getDetachWithIME()) {
        callListener(TEXTFIELD_EVENT_DETACH_WITH_IME);
        field->setDetachWithIME(false);
    }
    if (field->getInsertText()) {
        callListener(TEXTFIELD_EVENT_INSERT_TEXT);
        field->setInsertText(false);
        // The text changed, so the widget's size is refitted.
        textfieldRendererScaleChangedWithSize();
    }
    if (field->getDeleteBackward()) {
        callListener(TEXTFIELD_EVENT_DELETE_BACKWARD);
        field->setDeleteBackward(false);
        textfieldRendererScaleChangedWithSize();
    }
    release();
}

// The widget: size -----------------------------------------------------------------------------

void TextField::setAnchorPoint(const CCPoint& point)
{
    Widget::setAnchorPoint(point);
    // The renderer takes the same anchor, so the text lines up with the widget's box and touch
    // area.
    m_pTextFieldRenderer->setAnchorPoint(point);
}

const CCSize& TextField::getContentSize() const
{
    return m_pTextFieldRenderer->getContentSize();
}

CCNode* TextField::getVirtualRenderer()
{
    return m_pTextFieldRenderer;
}

void TextField::onSizeChanged()
{
    Widget::onSizeChanged();
    textfieldRendererScaleChangedWithSize();
}

void TextField::textfieldRendererScaleChangedWithSize()
{
    if (m_bIgnoreSize) {
        // Zero dimensions let the label size itself to its text, and the widget then takes that
        // size.
        m_pTextFieldRenderer->setDimensions(CCSizeZero);
        m_pTextFieldRenderer->setScale(1.0f);
        m_size = m_pTextFieldRenderer->getContentSize();
        return;
    }
    // Otherwise the text is laid out in the widget's size and then stretched to it.
    m_pTextFieldRenderer->setDimensions(m_size);
    stretchRendererToSize(m_pTextFieldRenderer, m_size);
}

// The widget: colour ---------------------------------------------------------------------------

void TextField::updateTextureColor()
{
    updateColorToRenderer(m_pTextFieldRenderer);
}

void TextField::updateTextureOpacity()
{
    updateOpacityToRenderer(m_pTextFieldRenderer);
}

void TextField::updateTextureRGBA()
{
    updateRGBAToRenderer(m_pTextFieldRenderer);
}

// The widget: cloning --------------------------------------------------------------------------

Widget* TextField::createCloneInstance()
{
    return create();
}

// The listener belongs to whoever made the source and is not copied.
void TextField::copySpecialProperties(Widget* model)
{
    auto* source = dynamic_cast<TextField*>(model);
    if (!source) {
        return;
    }
    // Order matters here. setMaxLengthEnabled must come before setMaxLength, because the setText
    // inside setMaxLength cuts only while the limit is on. setPasswordStyleText then redraws the
    // copied text as a mask when password mode is on.
    UICCTextField* from = source->m_pTextFieldRenderer;
    setText(source->getStringValue());
    setPlaceHolder(source->getPlaceHolder());
    setFontSize(source->getFontSize());
    setFontName(source->getFontName());
    setMaxLengthEnabled(source->isMaxLengthEnabled());
    setMaxLength(source->getMaxLength());
    setPasswordEnabled(source->isPasswordEnabled());
    setPasswordStyleText(source->getPasswordStyleText());
    // Pending flags are copied, so the clone's next update reports events the source had not yet
    // reported. The cursor is made at the clone's font size.
    m_pTextFieldRenderer->setAttachWithIME(from->getAttachWithIME());
    m_pTextFieldRenderer->initCursorSprite(getFontSize());
    m_pTextFieldRenderer->setDetachWithIME(from->getDetachWithIME());
    m_pTextFieldRenderer->setInsertText(from->getInsertText());
    m_pTextFieldRenderer->setDeleteBackward(from->getDeleteBackward());
}

}  // namespace ui
}  // namespace engine
