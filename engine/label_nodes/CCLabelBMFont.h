#ifndef ENGINE_LABEL_NODES_CCLABELBMFONT_H
#define ENGINE_LABEL_NODES_CCLABELBMFONT_H

#include <uthash.h>

#include <set>
#include <string>
#include <vector>

#include "engine/ccTypes.h"
#include "engine/cocoa/CCGeometry.h"
#include "engine/cocoa/CCObject.h"
#include "engine/label_nodes/CCLabelProtocol.h"
#include "engine/sprite_nodes/CCSpriteBatchNode.h"
#include "engine/textures/CCTexture2D.h"

namespace engine {

// One glyph of a bitmap font; sizes in pixels, the rect's origin at the atlas's top-left.
struct _BMFontDef {
    unsigned int charID;
    CCRect rect;
    short xOffset;
    short yOffset;
    short xAdvance;
};
typedef _BMFontDef ccBMFontDef;

struct _BMFontPadding {
    int left;
    int top;
    int right;
    int bottom;
};
typedef _BMFontPadding ccBMFontPadding;

typedef struct _FontDefHashElement {
    unsigned int key;
    ccBMFontDef fontDef;
    UT_hash_handle hh;
} tCCFontDefHashElement;

typedef struct _KerningHashElement {
    unsigned int key;  // (first << 16) | (second & 0xFFFF)
    int amount;
    UT_hash_handle hh;
} tCCKerningHashElement;

// The parsed description of a bitmap font: where each glyph lies in the atlas image, how to
// place it, the line height and the kerning pairs. Immutable once parsed; labels share it
// through the process-wide cache below.
class CCBMFontConfiguration : public CCObject {
public:
    CCBMFontConfiguration();
    ~CCBMFontConfiguration() override;

    // Null when the file cannot be read.
    static CCBMFontConfiguration* create(const char* FNTfile);
    bool initWithFNTfile(const char* FNTfile);

    // The ids that have a glyph, owned by the caller; null when the file cannot be read.
    std::set<unsigned int>* parseConfigFile(const char* controlFile);
    // Parses a description already in memory; the file name places the atlas image.
    std::set<unsigned int>* parseConfigText(const std::string& text, const char* controlFile);

    const char* getAtlasName() const { return m_sAtlasName.c_str(); }
    void setAtlasName(const char* atlasName) { m_sAtlasName = atlasName; }
    std::set<unsigned int>* getCharacterSet() const { return m_pCharacterSet; }

    tCCFontDefHashElement* m_pFontDefDictionary;
    int m_nCommonHeight;
    ccBMFontPadding m_tPadding;
    std::string m_sAtlasName;
    tCCKerningHashElement* m_pKerningDictionary;
    std::set<unsigned int>* m_pCharacterSet;

private:
    void parseLine(const std::string& line, const char* controlFile,
                   std::set<unsigned int>* validChars);
    void parseInfoArguments(std::string line);
    void parseCommonArguments(std::string line);
    void parseImageFileName(std::string line, const char* fntFile);
    // False when a key is missing or unreadable: the line then adds no glyph.
    bool parseCharacterDefinition(std::string line, ccBMFontDef* characterDefinition);
    // False when the line is malformed and adds nothing.
    bool parseKerningEntry(std::string line);
    void purgeKerningDictionary();
    void purgeFontDefDictionary();

    CCBMFontConfiguration(const CCBMFontConfiguration&) = delete;
    CCBMFontConfiguration& operator=(const CCBMFontConfiguration&) = delete;
};

// The cached configuration of a description, loaded on first use; null when it cannot be read.
// The result is not retained for the caller.
CCBMFontConfiguration* FNTConfigLoadFile(const char* file);
void FNTConfigRemoveCache();

// A width of 0 or less: no wrapping.
const float kCCLabelAutomaticWidth = -1;

// A text shown with a bitmap font: one sprite per glyph, all drawn in one batch over the font's
// atlas image, placed from the glyph metrics with kerning, line feeds, optional wrapping to a
// width and left, centred or right-aligned lines.
//
// The glyph of text index k is the child whose tag is k. Glyph sprites are reused: a shorter text
// leaves the surplus ones invisible for a later, longer text. Characters the font lacks are not
// shown and take no space.
class CCLabelBMFont : public CCRGBANode<CCSpriteBatchNode>, public CCLabelProtocol {
public:
    CCLabelBMFont();
    ~CCLabelBMFont() override;

    // An empty label without a font; initWithString gives it one.
    static CCLabelBMFont* create();
    // Null when the font description cannot be read.
    static CCLabelBMFont* create(const char* str, const char* fntFile,
                                 float width = kCCLabelAutomaticWidth,
                                 CCTextAlignment alignment = kCCTextAlignmentLeft,
                                 CCPoint imageOffset = CCPointZero);
    // Forgets every cached font description; labels keep the ones they hold.
    static void purgeCachedData();

    bool init() override;
    // When the font description cannot be read the label releases itself once and returns
    // false: the caller must not release it again. A label may be initialised again with
    // another font; when that fails it is not released and keeps its font.
    bool initWithString(const char* str, const char* fntFile, float width,
                        CCTextAlignment alignment, CCPoint imageOffset);

    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setScale(float scale) override;
    using CCSpriteBatchNode::setScale;
    void setAnchorPoint(const CCPoint& point) override;

    void setString(const char* newString) override;
    virtual void setString(const char* newString, bool needUpdateLabel);
    // The UTF-8 text last set, not the wrapped one.
    const char* getString() override;
    virtual void setCString(const char* label);
    // Lays the text out anew: wrapping, then alignment.
    virtual void updateLabel();
    virtual void setAlignment(CCTextAlignment alignment);
    virtual void setWidth(float width);
    virtual void setLineBreakWithoutSpace(bool breakWithoutSpace);

    bool isOpacityModifyRGB() override;
    void setOpacityModifyRGB(bool isOpacityModifyRGB) override;
    // The glyphs always take the displayed values, whatever the cascade flags say.
    void updateDisplayedOpacity(unsigned char parentOpacity) override;
    void updateDisplayedColor(const ccColor3B& parentColor) override;
    // Always false, whatever was stored: the flags only steer setColor and setOpacity.
    bool isCascadeOpacityEnabled() override;
    bool isCascadeColorEnabled() override;

    virtual void setString(unsigned short* newString, bool needUpdateLabel);

    // 0 without a kerning entry for the pair.
    int kerningAmountForFirst(unsigned short first, unsigned short second);
    // Places the glyphs of the displayed text and sets the content size.
    void createFontChars();

    const char* getFntFile() const { return m_sFntFile.c_str(); }
    CCBMFontConfiguration* getConfiguration() const { return m_pConfiguration; }
    CCTextAlignment getAlignment() const { return m_pAlignment; }
    float getWidth() const { return m_fWidth; }
    bool isLineBreakWithoutSpace() const { return m_bLineBreakWithoutSpaces; }

protected:
    unsigned short* m_sString;
    std::string m_sFntFile;
    unsigned short* m_sInitialString;
    std::string m_sInitialStringUTF8;
    CCTextAlignment m_pAlignment;
    float m_fWidth;
    CCBMFontConfiguration* m_pConfiguration;
    bool m_bLineBreakWithoutSpaces;
    CCPoint m_tImageOffset;
    bool m_bIsOpacityModifyRGB;

private:
    bool initBatch(CCTexture2D* texture, unsigned int capacity);
    // The visible glyph sprite of a text index, or null.
    CCSprite* glyphAt(unsigned int index);
    // The displayed text broken into lines no wider than the width.
    std::vector<unsigned short> wrappedText();
    void alignLines();
    void shiftLine(unsigned int begin, unsigned int end);
};

}  // namespace engine

#endif  // ENGINE_LABEL_NODES_CCLABELBMFONT_H
