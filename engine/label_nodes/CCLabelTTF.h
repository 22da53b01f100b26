#ifndef ENGINE_LABEL_NODES_CCLABELTTF_H
#define ENGINE_LABEL_NODES_CCLABELTTF_H

#include <string>

#include "engine/ccTypes.h"
#include "engine/cocoa/CCGeometry.h"
#include "engine/label_nodes/CCLabelProtocol.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "engine/textures/CCTexture2D.h"

namespace engine {

// A text drawn by the platform's font engine into one texture, which the label shows as a
// sprite. A change of text, font, size, area or alignment only marks the texture stale; it is
// rendered once, when the label is next drawn while visible or asked for its texture, so a run of
// setters costs one rendering and a label never shown costs none. Asked for its size first, the
// label measures the text without drawing it, from the same glyphs and with the same result.
// Setting a value the label already has marks nothing. A label without text has no texture of
// its own and a content size of (0, 0).
class CCLabelTTF : public CCSprite, public CCLabelProtocol {
public:
    CCLabelTTF();
    ~CCLabelTTF() override;

    static CCLabelTTF* create();
    // Centred horizontally.
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize);
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize,
                              const CCSize& dimensions, CCTextAlignment hAlignment,
                              CCVerticalTextAlignment vAlignment = kCCVerticalTextAlignmentTop);

    bool init() override;
    // Aligned left, unlike the three-argument create.
    bool initWithString(const char* string, const char* fontName, float fontSize);
    bool initWithString(const char* string, const char* fontName, float fontSize,
                        const CCSize& dimensions, CCTextAlignment hAlignment,
                        CCVerticalTextAlignment vAlignment);

    void setString(const char* label) override;
    const char* getString() override;

    const char* getFontName();
    void setFontName(const char* fontName);
    float getFontSize();
    void setFontSize(float fontSize);
    const CCSize& getDimensions();
    void setDimensions(const CCSize& dimensions);
    CCTextAlignment getHorizontalAlignment();
    void setHorizontalAlignment(CCTextAlignment alignment);
    CCVerticalTextAlignment getVerticalAlignment();
    void setVerticalAlignment(CCVerticalTextAlignment verticalAlignment);

    // Renders the text into a new texture now.
    bool updateTexture();

    const CCSize& getContentSize() const override;
    CCTexture2D* getTexture() override;
    const CCRect& getTextureRect() const override;
    void visit() override;
    // The text style for the rasteriser; with adjustForResolution the sizes are in pixels.
    _ccFontDefinition _prepareTextDefinition(bool adjustForResolution);

protected:
    // Marks the texture for rendering and the size for measuring when next needed; an empty
    // label has none to mark.
    void invalidateIfShowingText();
    void renderIfStale() const;
    void measureIfStale() const;

    CCSize m_tDimensions;
    CCTextAlignment m_hAlignment;
    CCVerticalTextAlignment m_vAlignment;
    std::string* m_pFontName;
    float m_fFontSize;
    std::string m_string;
    bool m_shadowEnabled;
    CCSize m_shadowOffset;
    float m_shadowOpacity;
    float m_shadowBlur;
    bool m_strokeEnabled;
    ccColor3B m_strokeColor;
    float m_strokeSize;
    ccColor3B m_textFillColor;
    bool m_bTextureStale;
    // The content size has not been measured since the text or its style changed.
    bool m_bSizeStale;
};

}  // namespace engine

#endif  // ENGINE_LABEL_NODES_CCLABELTTF_H
