/*
 * Shows a text as a sprite whose texture the platform font engine rasterises from the text and its
 * style. Each setter stores its value and, through invalidateIfShowingText, raises two stale
 * flags. getTexture, getTextureRect and visit (for a visible label) then render through
 * renderIfStale, while getContentSize only measures through measureIfStale. updateTexture clears
 * both flags, so once rendered the size is never measured again until the next change; measuring
 * clears only the size flag and leaves the render pending. Both paths take their style from
 * _prepareTextDefinition with pixel sizes, so measured and rendered sizes agree.
 */
#include "engine/label_nodes/CCLabelTTF.h"

#include "engine/CCDirector.h"
#include "engine/shaders/CCShaderCache.h"

namespace engine {

CCLabelTTF::CCLabelTTF()
    : m_tDimensions(CCSizeZero),
      m_hAlignment(kCCTextAlignmentCenter),
      m_vAlignment(kCCVerticalTextAlignmentTop),
      m_pFontName(nullptr),
      m_fFontSize(0),
      m_shadowEnabled(false),
      m_shadowOffset(CCSizeZero),
      m_shadowOpacity(0),
      m_shadowBlur(0),
      m_strokeEnabled(false),
      m_strokeColor(ccBLACK),
      m_strokeSize(0),
      m_textFillColor(ccWHITE),
      m_bTextureStale(false),
      m_bSizeStale(false)
{
}

CCLabelTTF::~CCLabelTTF()
{
    // The font name is a heap string owned by the label; it stays null until initWithString stores
    // one.
    delete m_pFontName;
}

CCLabelTTF* CCLabelTTF::create()
{
    CCLabelTTF* label = new CCLabelTTF();
    return autoreleasedIf(label, label->init());
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize)
{
    return create(string, fontName, fontSize, CCSizeZero, kCCTextAlignmentCenter,
                  kCCVerticalTextAlignmentTop);
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize,
                               const CCSize& dimensions, CCTextAlignment hAlignment,
                               CCVerticalTextAlignment vAlignment)
{
    CCLabelTTF* label = new CCLabelTTF();
    return autoreleasedIf(label, label->initWithString(string, fontName, fontSize, dimensions,
                                                       hAlignment, vAlignment));
}

bool CCLabelTTF::init()
{
    return initWithString("", "Helvetica", 12, CCSizeZero, kCCTextAlignmentLeft,
                          kCCVerticalTextAlignmentTop);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize)
{
    return initWithString(string, fontName, fontSize, CCSizeZero, kCCTextAlignmentLeft,
                          kCCVerticalTextAlignmentTop);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize,
                                const CCSize& dimensions, CCTextAlignment hAlignment,
                                CCVerticalTextAlignment vAlignment)
{
    // The sprite base must be set up before the shader and text style are stored over it.
    if (!CCSprite::init()) {
        return false;
    }
    setShaderProgram(
        CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    m_tDimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    delete m_pFontName;
    // A null font name is stored as an empty string, so after init getFontName returns "" rather
    // than null.
    m_pFontName = new std::string(fontName != nullptr ? fontName : "");
    m_fFontSize = fontSize;
    // With the empty text of init, setString finds m_string already equal and marks nothing, so an
    // empty label never renders a texture.
    this->setString(string);
    return true;
}

void CCLabelTTF::setString(const char* label)
{
    const char* text = label != nullptr ? label : "";
    // Setting the text it already shows returns before marking, so it costs no rendering.
    if (m_string == text) {
        return;
    }
    m_string = text;
    m_bTextureStale = true;
    m_bSizeStale = true;
}

const char* CCLabelTTF::getString()
{
    return m_string.c_str();
}

const char* CCLabelTTF::getFontName()
{
    return m_pFontName != nullptr ? m_pFontName->c_str() : nullptr;
}

void CCLabelTTF::setFontName(const char* fontName)
{
    const std::string name = fontName != nullptr ? fontName : "";
    if (m_pFontName != nullptr && *m_pFontName == name) {
        return;
    }
    delete m_pFontName;
    m_pFontName = new std::string(name);
    invalidateIfShowingText();
}

float CCLabelTTF::getFontSize()
{
    return m_fFontSize;
}

void CCLabelTTF::setFontSize(float fontSize)
{
    if (m_fFontSize == fontSize) {
        return;
    }
    m_fFontSize = fontSize;
    invalidateIfShowingText();
}

const CCSize& CCLabelTTF::getDimensions()
{
    return m_tDimensions;
}

void CCLabelTTF::setDimensions(const CCSize& dimensions)
{
    if (dimensions.width == m_tDimensions.width && dimensions.height == m_tDimensions.height) {
        return;
    }
    m_tDimensions = dimensions;
    invalidateIfShowingText();
}

CCTextAlignment CCLabelTTF::getHorizontalAlignment()
{
    return m_hAlignment;
}

void CCLabelTTF::setHorizontalAlignment(CCTextAlignment alignment)
{
    if (alignment == m_hAlignment) {
        return;
    }
    m_hAlignment = alignment;
    invalidateIfShowingText();
}

CCVerticalTextAlignment CCLabelTTF::getVerticalAlignment()
{
    return m_vAlignment;
}

void CCLabelTTF::setVerticalAlignment(CCVerticalTextAlignment verticalAlignment)
{
    if (verticalAlignment == m_vAlignment) {
        return;
    }
    m_vAlignment = verticalAlignment;
    invalidateIfShowingText();
}

void CCLabelTTF::invalidateIfShowingText()
{
    // The new style is not lost on an empty label: the next setString with real text marks both
    // flags anyway.
    if (!m_string.empty()) {
        m_bTextureStale = true;
        m_bSizeStale = true;
    }
}

// Rendering fills the sprite's texture, rectangle and size, and measuring its size, which a caller
// asking for them through a const label still expects to find current.
void CCLabelTTF::renderIfStale() const
{
    if (m_bTextureStale) {
        const_cast<CCLabelTTF*>(this)->updateTexture();
    }
}

void CCLabelTTF::measureIfStale() const
{
    // Both flags are needed: after updateTexture has run, neither is set and the size rendering
    // produced is used as it is.
    if (m_bTextureStale && m_bSizeStale) {
        auto* label = const_cast<CCLabelTTF*>(this);
        // Only the size flag is cleared, so the next visible draw still renders the texture.
        label->m_bSizeStale = false;
        // The same pixel-sized definition updateTexture uses, so the measured size matches the one
        // a later render produces.
        const _ccFontDefinition definition = label->_prepareTextDefinition(true);
        label->setContentSize(CCTexture2D::contentSizeForString(m_string.c_str(), definition));
    }
}

const CCSize& CCLabelTTF::getContentSize() const
{
    measureIfStale();
    return CCSprite::getContentSize();
}

CCTexture2D* CCLabelTTF::getTexture()
{
    renderIfStale();
    return CCSprite::getTexture();
}

const CCRect& CCLabelTTF::getTextureRect() const
{
    renderIfStale();
    return CCSprite::getTextureRect();
}

void CCLabelTTF::visit()
{
    // A hidden label skips rendering but still runs the sprite's visit.
    if (isVisible()) {
        renderIfStale();
    }
    CCSprite::visit();
}

bool CCLabelTTF::updateTexture()
{
    // The flags are cleared first; any later setter marks them again.
    m_bTextureStale = false;
    m_bSizeStale = false;
    CCTexture2D* texture = new CCTexture2D();
    _ccFontDefinition definition = _prepareTextDefinition(true);
    // A text the rasteriser cannot draw leaves an empty texture: the label shows nothing.
    texture->initWithString(m_string.c_str(), &definition);
    setTexture(texture);
    texture->release();
    const CCSize size = texture->getContentSize();
    // The rectangle covers the whole new texture from its origin.
    setTextureRect(CCRect(0, 0, size.width, size.height));
    return true;
}

_ccFontDefinition CCLabelTTF::_prepareTextDefinition(bool adjustForResolution)
{
    // A scale factor of 2 doubles every size below; without adjustForResolution sizes stay in
    // points.
    const float factor =
        adjustForResolution ? CCDirector::sharedDirector()->getContentScaleFactor() : 1.0f;
    _ccFontDefinition definition;
    // The size is truncated, not rounded: 13 points at a factor of 1.5 gives 19.5, stored as 19.
    definition.m_fontSize = static_cast<int>(m_fFontSize * factor);
    definition.m_fontName = m_pFontName != nullptr ? *m_pFontName : "";
    definition.m_alignment = m_hAlignment;
    definition.m_vertAlignment = m_vAlignment;
    definition.m_dimensions = CCSize(m_tDimensions.width * factor, m_tDimensions.height * factor);
    definition.m_stroke.m_strokeEnabled = m_strokeEnabled;
    if (m_strokeEnabled) {
        definition.m_stroke.m_strokeColor = m_strokeColor;
        definition.m_stroke.m_strokeSize = m_strokeSize * factor;
    }
    definition.m_shadow.m_shadowEnabled = m_shadowEnabled;
    if (m_shadowEnabled) {
        // Blur and opacity pass through unscaled; only the offset, like the stroke size, is
        // multiplied by the factor.
        definition.m_shadow.m_shadowBlur = m_shadowBlur;
        definition.m_shadow.m_shadowOpacity = m_shadowOpacity;
        definition.m_shadow.m_shadowOffset =
            CCSize(m_shadowOffset.width * factor, m_shadowOffset.height * factor);
    }
    definition.m_fontFillColor = m_textFillColor;
    return definition;
}

}  // namespace engine
