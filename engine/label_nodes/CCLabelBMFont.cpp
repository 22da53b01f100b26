// Sections, in order; each starts at a "// ---- " line:
//   Helpers: line parsing and glyph walks
//   CCBMFontConfiguration: reading a font description
//   The configuration cache
//   CCLabelBMFont: construction
//   Scale, anchor and string
//   Laying out glyphs: kerning, wrapping, alignment
//   Colour and opacity

#include "engine/label_nodes/CCLabelBMFont.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include <algorithm>

#include "engine/CCDirector.h"
#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCDictionary.h"
#include "engine/cocoa/CCString.h"
#include "engine/platform/CCCommon.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "engine/support/ccUTF8.h"
#include "engine/textures/CCTextureCache.h"

namespace engine {

// ---- Helpers: line parsing and glyph walks

namespace {

// Loaded font configurations keyed by the file name as given; made on the first load and dropped
// by FNTConfigRemoveCache.
CCDictionary* s_configurations = nullptr;

bool startsWith(const std::string& line, const char* prefix)
{
    // A line shorter than the prefix compares unequal, so it does not match.
    return line.compare(0, std::strlen(prefix), prefix) == 0;
}

// The text after the first occurrence of key (which ends in "=") up to the next space or the
// end of the line; false when the line lacks the key.
bool valueText(const std::string& line, const char* key, std::string* value)
{
    // Example: the line "char id=65 x=10 y=4" with key "x=" gives "10". When the key ends the line
    // the value is empty.
    const size_t at = line.find(key);
    if (at == std::string::npos) {
        return false;
    }
    const size_t start = at + std::strlen(key);
    const size_t end = line.find(' ', start);
    *value = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return true;
}

// Reads a leading decimal integer as the C conversions do, saturating at the range of long
// long; false when there are no digits.
bool readInteger(const char* text, const char** end, long long* value)
{
    char* stop = nullptr;
    *value = std::strtoll(text, &stop, 10);
    if (end != nullptr) {
        *end = stop;
    }
    return stop != text;
}

template <typename Int>
Int clampTo(long long value)
{
    const long long low = std::numeric_limits<Int>::min();
    const long long high = std::numeric_limits<Int>::max();
    // Example: clampTo<int>(5000000000) gives the largest int and clampTo<int>(-5000000000) the
    // smallest.
    return static_cast<Int>(value < low ? low : (value > high ? high : value));
}

template <typename Int>
bool readKey(const std::string& line, const char* key, Int* out)
{
    std::string text;
    long long value = 0;
    // On failure *out keeps its old value.
    if (!valueText(line, key, &text) || !readInteger(text.c_str(), nullptr, &value)) {
        return false;
    }
    *out = clampTo<Int>(value);
    return true;
}

bool readKey(const std::string& line, const char* key, float* out)
{
    std::string text;
    if (!valueText(line, key, &text)) {
        return false;
    }
    char* stop = nullptr;
    const float value = std::strtof(text.c_str(), &stop);
    // Text without a number, or one that overflows to infinity or reads as inf or nan, is refused
    // and *out left as it was.
    if (stop == text.c_str() || !std::isfinite(value)) {
        return false;
    }
    *out = value;
    return true;
}

const unsigned short kLineFeed = 0x000A;
const unsigned short kSpace = 0x0020;
// Stands for "no previous glyph" as the first character of the kerning pair at the start of the
// text.
const unsigned short kNoCharacter = 0xFFFF;

// A new zero-terminated copy; a null string gives the empty one.
unsigned short* copyUTF16StringN(const unsigned short* str)
{
    // Length from cc_wcslen; with a null string the copy of zero units reads nothing from it.
    const int length = str != nullptr ? cc_wcslen(str) : 0;
    unsigned short* copy = new unsigned short[length + 1];
    std::copy(str, str + length, copy);
    copy[length] = 0;
    return copy;
}

float contentScaleFactor()
{
    return CCDirector::sharedDirector()->getContentScaleFactor();
}

ccColor3B scaledColor(const ccColor3B& color, const ccColor3B& by)
{
    // Each channel is multiplied and truncated: 200 by 128 gives 200 * 128 / 255.0 = 100.39, so
    // 100.
    return ccc3(static_cast<unsigned char>(color.r * by.r / 255.0),
                static_cast<unsigned char>(color.g * by.g / 255.0),
                static_cast<unsigned char>(color.b * by.b / 255.0));
}

// Horizontal extent of a glyph sprite in the label's space, scaled by the label's x scale.
float leftOf(CCSprite* sprite, float scaleX)
{
    // With an anchor x of 0.5, leftOf and rightOf give the glyph's two edges: position 10, width 8
    // and scale 1 give 6 and 14.
    return sprite->getPositionX() * scaleX -
           sprite->getContentSize().width * scaleX * sprite->getAnchorPoint().x;
}

float rightOf(CCSprite* sprite, float scaleX)
{
    return sprite->getPositionX() * scaleX +
           sprite->getContentSize().width * scaleX * sprite->getAnchorPoint().x;
}

void appendTo(std::vector<unsigned short>* target, std::vector<unsigned short>* word)
{
    // Moves the word's units to the end of target and leaves the word empty for the next one.
    target->insert(target->end(), word->begin(), word->end());
    word->clear();
}

// Visits the children that take colour and opacity, re-reading the count after each call.
template <typename Visit>
void forEachGlyph(CCNode* label, Visit visit)
{
    CCArray* children = label->getChildren();
    // A null child list visits nothing.
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(children->objectAtIndex(i))) {
            visit(rgba);
        }
    }
}

// Glyphs are matched against 16-bit text, so ids beyond it could never be shown.
const unsigned int kLargestCharacterId = 0xFFFF;

}  // namespace

// ---- CCBMFontConfiguration: reading a font description

CCBMFontConfiguration::CCBMFontConfiguration()
    : m_pFontDefDictionary(nullptr),
      m_nCommonHeight(0),
      m_tPadding{0, 0, 0, 0},
      m_pKerningDictionary(nullptr),
      m_pCharacterSet(nullptr)
{
}

// Frees every parsed glyph and kerning entry, then the character set made by parseConfigFile.
CCBMFontConfiguration::~CCBMFontConfiguration()
{
    purgeFontDefDictionary();
    purgeKerningDictionary();
    m_sAtlasName.clear();
    delete m_pCharacterSet;
}

CCBMFontConfiguration* CCBMFontConfiguration::create(const char* FNTfile)
{
    CCBMFontConfiguration* configuration = new CCBMFontConfiguration();
    return autoreleasedIf(configuration, configuration->initWithFNTfile(FNTfile));
}

bool CCBMFontConfiguration::initWithFNTfile(const char* FNTfile)
{
    // Success only needs a readable file: one with no usable lines still gives an empty set.
    m_pCharacterSet = parseConfigFile(FNTfile);
    return m_pCharacterSet != nullptr;
}

std::set<unsigned int>* CCBMFontConfiguration::parseConfigFile(const char* controlFile)
{
    if (controlFile == nullptr) {
        return nullptr;
    }
    const std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(controlFile);
    CCString* contents = CCString::createWithContentsOfFile(fullPath.c_str());
    // An unreadable file fails the configuration.
    if (contents == nullptr) {
        return nullptr;
    }
    return parseConfigText(contents->getCString(), controlFile);
}

std::set<unsigned int>* CCBMFontConfiguration::parseConfigText(const std::string& text,
                                                               const char* controlFile)
{
    // Owned by the caller; initWithFNTfile keeps it in m_pCharacterSet, which the destructor
    // deletes.
    std::set<unsigned int>* validChars = new std::set<unsigned int>();
    size_t start = 0;
    while (start < text.size()) {
        // Splits on line feeds. A last line without one is still parsed; a carriage return before
        // a line feed stays on the line, where the number readers stop before it.
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        parseLine(text.substr(start, end - start), controlFile, validChars);
        start = end + 1;
    }
    return validChars;
}

void CCBMFontConfiguration::parseLine(const std::string& line, const char* controlFile,
                                      std::set<unsigned int>* validChars)
{
    // Order matters: "chars c" is tested before "char", which is its prefix, so the count line is
    // not read as a glyph.
    if (startsWith(line, "info face")) {
        parseInfoArguments(line);
    } else if (startsWith(line, "common lineHeight")) {
        parseCommonArguments(line);
    } else if (startsWith(line, "page id")) {
        parseImageFileName(line, controlFile);
    } else if (startsWith(line, "chars c")) {
        // The glyph count: the table grows as glyphs come.
    } else if (startsWith(line, "char")) {
        // Allocated with malloc and built in place to match the std::free used here on failure and
        // in purgeFontDefDictionary.
        void* memory = std::malloc(sizeof(tCCFontDefHashElement));
        if (memory == nullptr) {
            return;
        }
        tCCFontDefHashElement* element = new (memory) tCCFontDefHashElement();
        if (!parseCharacterDefinition(line, &element->fontDef)) {
            CCLog("bitmap font %s: glyph line skipped: %s", controlFile, line.c_str());
            std::free(element);
            return;
        }
        element->key = element->fontDef.charID;
        // Keyed by character id, the key createFontChars looks glyphs up by; the set keeps each id
        // once.
        HASH_ADD(hh, m_pFontDefDictionary, key, sizeof(element->key), element);
        validChars->insert(element->fontDef.charID);
    } else if (startsWith(line, "kerning first") && !parseKerningEntry(line)) {
        CCLog("bitmap font %s: kerning line skipped: %s", controlFile, line.c_str());
    }
}

void CCBMFontConfiguration::parseInfoArguments(std::string line)
{
    // padding=up,right,down,left
    std::string text;
    if (!valueText(line, "padding=", &text)) {
        return;
    }
    long long values[4];
    const char* cursor = text.c_str();
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (*cursor != ',') {
                return;
            }
            ++cursor;
        }
        // Each number must follow the comma directly; readInteger moves cursor past its digits.
        if (!readInteger(cursor, &cursor, &values[i])) {
            return;
        }
    }
    // Stored only after all four parse, so a malformed list leaves the padding as it was. Example:
    // "padding=2,4,1,3" gives top 2, right 4, bottom 1, left 3.
    m_tPadding.top = clampTo<int>(values[0]);
    m_tPadding.right = clampTo<int>(values[1]);
    m_tPadding.bottom = clampTo<int>(values[2]);
    m_tPadding.left = clampTo<int>(values[3]);
}

// A missing or unreadable lineHeight leaves m_nCommonHeight as it was, zero on a fresh
// configuration.
void CCBMFontConfiguration::parseCommonArguments(std::string line)
{
    // scaleW, scaleH and pages describe the atlas pages, which the font does not need.
    readKey(line, "lineHeight=", &m_nCommonHeight);
}

void CCBMFontConfiguration::parseImageFileName(std::string line, const char* fntFile)
{
    // The image name is the text between the first two quotes, resolved against the .fnt file's
    // path; a line without both quotes changes nothing, and a later page line replaces an earlier
    // name.
    const size_t open = line.find('"');
    if (open == std::string::npos) {
        return;
    }
    const size_t close = line.find('"', open + 1);
    if (close == std::string::npos) {
        return;
    }
    const std::string fileName = line.substr(open + 1, close - open - 1);
    m_sAtlasName =
        CCFileUtils::sharedFileUtils()->fullPathFromRelativeFile(fileName.c_str(), fntFile);
}

bool CCBMFontConfiguration::parseCharacterDefinition(std::string line,
                                                     ccBMFontDef* characterDefinition)
{
    ccBMFontDef& def = *characterDefinition;
    long long id = 0;
    // Ids outside 0..0xFFFF are refused, since glyphs are looked up by 16-bit text units.
    std::string idText;
    if (!valueText(line, "id=", &idText) || !readInteger(idText.c_str(), nullptr, &id) || id < 0 ||
        id > kLargestCharacterId) {
        return false;
    }
    def.charID = static_cast<unsigned int>(id);
    // Every key must be present; the first missing one stops the reads, and the caller then drops
    // the element with whatever was filled in.
    return readKey(line, "x=", &def.rect.origin.x) && readKey(line, "y=", &def.rect.origin.y) &&
           readKey(line, "width=", &def.rect.extent.width) &&
           readKey(line, "height=", &def.rect.extent.height) &&
           readKey(line, "xoffset=", &def.xOffset) && readKey(line, "yoffset=", &def.yOffset) &&
           readKey(line, "xadvance=", &def.xAdvance);
}

bool CCBMFontConfiguration::parseKerningEntry(std::string line)
{
    int first = 0;
    int second = 0;
    int amount = 0;
    if (!readKey(line, "first=", &first) || !readKey(line, "second=", &second) ||
        !readKey(line, "amount=", &amount)) {
        return false;
    }
    tCCKerningHashElement* element =
        static_cast<tCCKerningHashElement*>(std::calloc(1, sizeof(tCCKerningHashElement)));
    if (element == nullptr) {
        return false;
    }
    // Packs the pair as first in the upper 16 bits and second in the lower 16: first 65 and second
    // 86 give 0x00410056, the key kerningAmountForFirst builds.
    element->key =
        (static_cast<unsigned int>(first) << 16) | (static_cast<unsigned int>(second) & 0xFFFF);
    element->amount = amount;
    HASH_ADD(hh, m_pKerningDictionary, key, sizeof(element->key), element);
    return true;
}

void CCBMFontConfiguration::purgeKerningDictionary()
{
    tCCKerningHashElement* element = nullptr;
    tCCKerningHashElement* next = nullptr;
    // HASH_ITER keeps the next element before the body runs, so deleting and freeing the current
    // one is allowed.
    HASH_ITER(hh, m_pKerningDictionary, element, next)
    {
        HASH_DEL(m_pKerningDictionary, element);
        std::free(element);
    }
}

void CCBMFontConfiguration::purgeFontDefDictionary()
{
    tCCFontDefHashElement* element = nullptr;
    tCCFontDefHashElement* next = nullptr;
    HASH_ITER(hh, m_pFontDefDictionary, element, next)
    {
        HASH_DEL(m_pFontDefDictionary, element);
        std::free(element);
    }
}

// ---- The configuration cache

CCBMFontConfiguration* FNTConfigLoadFile(const char* file)
{
    if (s_configurations == nullptr) {
        s_configurations = new CCDictionary();
    }
    // A null name is looked up as the empty string; parseConfigFile refuses a null file, so
    // nothing is stored for it.
    const std::string name = file != nullptr ? file : "";
    CCBMFontConfiguration* configuration =
        static_cast<CCBMFontConfiguration*>(s_configurations->objectForKey(name));
    if (configuration == nullptr) {
        configuration = CCBMFontConfiguration::create(file);
        if (configuration != nullptr) {
            // Only successful loads are cached, so a missing file is tried again on every call.
            s_configurations->setObject(configuration, name);
        }
    }
    return configuration;
}

void FNTConfigRemoveCache()
{
    if (s_configurations != nullptr) {
        // Labels keep their m_pConfiguration, released in their destructor; the next load builds a
        // new cache.
        s_configurations->removeAllObjects();
        s_configurations->release();
        s_configurations = nullptr;
    }
}

// ---- CCLabelBMFont: construction

CCLabelBMFont::CCLabelBMFont()
    : m_sString(nullptr),
      m_sInitialString(nullptr),
      m_pAlignment(kCCTextAlignmentCenter),
      m_fWidth(kCCLabelAutomaticWidth),
      m_pConfiguration(nullptr),
      m_bLineBreakWithoutSpaces(false),
      m_tImageOffset(CCPointZero),
      m_bIsOpacityModifyRGB(false)
{
    m_bCascadeColorEnabled = m_bCascadeOpacityEnabled = true;
}

CCLabelBMFont::~CCLabelBMFont()
{
    delete[] m_sString;
    delete[] m_sInitialString;
    releaseIfSet(m_pConfiguration);
}

CCLabelBMFont* CCLabelBMFont::create()
{
    CCLabelBMFont* label = new CCLabelBMFont();
    return autoreleasedIf(label, label->init());
}

CCLabelBMFont* CCLabelBMFont::create(const char* str, const char* fntFile, float width,
                                     CCTextAlignment alignment, CCPoint imageOffset)
{
    CCLabelBMFont* label = new CCLabelBMFont();
    if (label->initWithString(str, fntFile, width, alignment, imageOffset)) {
        label->autorelease();
        return label;
    }
    // A failed initialisation has released the label already.
    return nullptr;
}

void CCLabelBMFont::purgeCachedData()
{
    FNTConfigRemoveCache();
}

bool CCLabelBMFont::init()
{
    // With no font the label sits on an empty texture and createFontChars lays out nothing.
    return initWithString(nullptr, nullptr, kCCLabelAutomaticWidth, kCCTextAlignmentLeft,
                          CCPointZero);
}

bool CCLabelBMFont::initWithString(const char* str, const char* fntFile, float width,
                                   CCTextAlignment alignment, CCPoint imageOffset)
{
    CCTexture2D* texture = nullptr;
    if (fntFile != nullptr) {
        CCBMFontConfiguration* configuration = FNTConfigLoadFile(fntFile);
        if (configuration == nullptr) {
            // A label initialised before may be held by a parent or a pool: it stays as it was.
            if (getTextureAtlas() == nullptr) {
                release();
            }
            return false;
        }
        assignRetained(m_pConfiguration, configuration);
        m_sFntFile = fntFile;
        // The atlas image comes through the shared texture cache by the name the .fnt file gave.
        texture = CCTextureCache::sharedTextureCache()->addImage(m_pConfiguration->getAtlasName());
    }
    if (texture == nullptr) {
        // No font yet, or its atlas image is missing: the glyphs show nothing.
        texture = new CCTexture2D();
        texture->autorelease();
    }
    if (str == nullptr) {
        str = "";
    }
    // Capacity is the UTF-8 byte count, never less than the UTF-16 units the text becomes: "é" is
    // 2 bytes and 1 unit.
    if (!initBatch(texture, static_cast<unsigned int>(std::strlen(str)))) {
        return false;
    }
    m_fWidth = width;
    m_pAlignment = alignment;
    // Every initialisation, a repeated one too, resets colour and opacity to opaque white.
    m_cDisplayedOpacity = m_cRealOpacity = 255;
    m_tDisplayedColor = m_tRealColor = ccWHITE;
    m_bCascadeOpacityEnabled = m_bCascadeColorEnabled = true;
    setContentSize(CCSizeZero);
    // The opacity-modify flag follows whether the texture has premultiplied alpha; each new glyph
    // takes it.
    m_bIsOpacityModifyRGB = getTexture()->hasPremultipliedAlpha();
    // Calls CCNode's form, passing by this class's override, which would lay out glyphs before the
    // text is set.
    CCNode::setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_tImageOffset = imageOffset;
    // Stores the text as the source text and lays it out with the width and alignment set above.
    setString(str, true);
    return true;
}

bool CCLabelBMFont::initBatch(CCTexture2D* texture, unsigned int capacity)
{
    if (getTextureAtlas() == nullptr) {
        // First initialisation: the batch node is built with room for capacity glyphs.
        return CCSpriteBatchNode::initWithTexture(texture, capacity);
    }
    // Initialised before, with another font: the glyphs of the old atlas image go.
    removeAllChildrenWithCleanup(true);
    setTexture(texture);
    return true;
}

// ---- Scale, anchor and string

void CCLabelBMFont::setScaleX(float scaleX)
{
    CCSpriteBatchNode::setScaleX(scaleX);
    // Layout depends on the x scale, which wrappedText applies to glyph edges, so every scale
    // change lays the label out again.
    updateLabel();
}

void CCLabelBMFont::setScaleY(float scaleY)
{
    CCSpriteBatchNode::setScaleY(scaleY);
    updateLabel();
}

void CCLabelBMFont::setScale(float scale)
{
    CCSpriteBatchNode::setScale(scale);
    updateLabel();
}

void CCLabelBMFont::setAnchorPoint(const CCPoint& point)
{
    // An unchanged anchor skips the layout.
    if (point.equals(getAnchorPoint())) {
        return;
    }
    CCSpriteBatchNode::setAnchorPoint(point);
    updateLabel();
}

void CCLabelBMFont::setString(const char* newString)
{
    setString(newString, true);
}

void CCLabelBMFont::setCString(const char* label)
{
    setString(label);
}

void CCLabelBMFont::setString(const char* newString, bool needUpdateLabel)
{
    if (newString == nullptr) {
        newString = "";
    }
    if (needUpdateLabel) {
        // Only the source text is kept as UTF-8, for getString; wrapped text set during layout
        // leaves it alone.
        m_sInitialStringUTF8 = newString;
    }
    // The UTF-16 form copies the converted text, so the buffer is freed here with delete[].
    unsigned short* utf16 = cc_utf8_to_utf16(newString, -1, nullptr);
    setString(utf16, needUpdateLabel);
    delete[] utf16;
}

const char* CCLabelBMFont::getString()
{
    return m_sInitialStringUTF8.c_str();
}

void CCLabelBMFont::setString(unsigned short* newString, bool needUpdateLabel)
{
    // Copied before the old text goes: the new one may be the old one.
    unsigned short* copy = copyUTF16StringN(newString);
    // With needUpdateLabel the new text becomes the source text, and updateLabel copies it into
    // m_sString for display; without it, only the displayed text changes.
    unsigned short*& target = needUpdateLabel ? m_sInitialString : m_sString;
    delete[] target;
    target = copy;

    CCArray* children = getChildren();
    // Every glyph is hidden first; createFontChars shows again those it places, so glyphs past the
    // new text or for characters the font lacks stay hidden.
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
        static_cast<CCNode*>(children->objectAtIndex(i))->setVisible(false);
    }
    createFontChars();
    if (needUpdateLabel) {
        updateLabel();
    }
}

// ---- Laying out glyphs: kerning, wrapping, alignment

int CCLabelBMFont::kerningAmountForFirst(unsigned short first, unsigned short second)
{
    // Without a font or kerning pairs every pair adds 0.
    if (m_pConfiguration == nullptr || m_pConfiguration->m_pKerningDictionary == nullptr) {
        return 0;
    }
    // The same packing as parseKerningEntry; for the first glyph of the text, first is
    // kNoCharacter.
    const unsigned int key = (static_cast<unsigned int>(first) << 16) | second;
    tCCKerningHashElement* element = nullptr;
    HASH_FIND(hh, m_pConfiguration->m_pKerningDictionary, &key, sizeof(key), element);
    return element != nullptr ? element->amount : 0;
}

void CCLabelBMFont::createFontChars()
{
    const int length = m_sString != nullptr ? cc_wcslen(m_sString) : 0;
    // Glyphs hidden by the caller stay hidden and the content size is zero.
    if (length == 0 || m_pConfiguration == nullptr) {
        setContentSize(CCSizeZero);
        return;
    }
    const float factor = contentScaleFactor();
    const int lineHeight = m_pConfiguration->m_nCommonHeight;
    int lines = 1;
    // Counts line feeds before the last character, so a trailing one adds no line: "ab\ncd" has 2
    // lines, "ab\n" has 1.
    for (int k = 0; k + 1 < length; ++k) {
        lines += m_sString[k] == kLineFeed ? 1 : 0;
    }
    const float totalHeight = static_cast<float>(lineHeight) * lines;
    int nextFontPositionX = 0;
    // The pen starts on the top line and drops one line height per line feed: line height 32 and 2
    // lines put the first line at y 32 and the second at 0.
    int nextFontPositionY = lineHeight * (lines - 1);
    unsigned short prev = kNoCharacter;
    int longestLine = 0;
    const ccBMFontDef* lastPlaced = nullptr;

    for (int k = 0; k < length; ++k) {
        const unsigned short c = m_sString[k];
        if (c == kLineFeed) {
            nextFontPositionX = 0;
            nextFontPositionY -= lineHeight;
            continue;
        }
        const unsigned int key = c;
        tCCFontDefHashElement* element = nullptr;
        HASH_FIND(hh, m_pConfiguration->m_pFontDefDictionary, &key, sizeof(key), element);
        // A character the font lacks gets no sprite shown and takes no width.
        if (element == nullptr) {
            continue;
        }
        const ccBMFontDef& fontDef = element->fontDef;
        const int kerningAmount = kerningAmountForFirst(prev, c);

        // Font rects are in pixels; dividing by the content scale factor gives points. Example:
        // factor 2 and x 64 give 32, plus the image offset.
        CCRect rect(fontDef.rect.origin.x / factor + m_tImageOffset.x,
                    fontDef.rect.origin.y / factor + m_tImageOffset.y,
                    fontDef.rect.extent.width / factor, fontDef.rect.extent.height / factor);

        // Sprites are tagged by text index, so index k reuses the sprite of an earlier layout; a
        // new one is added with z order and tag k.
        CCSprite* fontChar = static_cast<CCSprite*>(getChildByTag(k));
        if (fontChar != nullptr) {
            fontChar->setVisible(true);
        } else {
            fontChar = new CCSprite();
            fontChar->initWithTexture(getTexture(), rect);
            addChild(fontChar, k, k);
            fontChar->release();
            fontChar->setOpacityModifyRGB(m_bIsOpacityModifyRGB);
            // A new glyph starts with the label's current opacity-modify flag, colour and opacity.
            fontChar->updateDisplayedColor(m_tDisplayedColor);
            fontChar->updateDisplayedOpacity(m_cDisplayedOpacity);
        }
        // Set on reused sprites too, since index k may have shown another character before.
        fontChar->setTextureRect(rect, false, rect.extent);

        // Pen x plus x offset plus half the glyph width, plus kerning, in pixels. Example: pen 0,
        // x offset 1, width 20 and no kerning give 11, so 5.5 points at factor 2.
        const float x = kerningAmount +
                        ((nextFontPositionX + fontDef.xOffset) + fontDef.rect.extent.width * 0.5f);
        // Line top minus y offset minus half the height; the rect height is in points, so the
        // factor turns it back to pixels. Example: pen y 0, line height 32, y offset 4, rect
        // height 10 at factor 2 give 32 - 4 - 10 = 18, so 9 points.
        const float y = (nextFontPositionY + (lineHeight - fontDef.yOffset)) -
                        rect.extent.height * 0.5f * factor;
        fontChar->setPosition(CCPoint(x / factor, y / factor));

        nextFontPositionX += fontDef.xAdvance + kerningAmount;
        // The widest line so far, measured by pen advance including kerning.
        longestLine = std::max(longestLine, nextFontPositionX);
        prev = c;
        lastPlaced = &fontDef;
    }

    float width = static_cast<float>(longestLine);
    if (lastPlaced != nullptr && lastPlaced->xAdvance < lastPlaced->rect.extent.width) {
        width = longestLine + lastPlaced->rect.extent.width - lastPlaced->xAdvance;
    }
    setContentSize(CCSize(width / factor, totalHeight / factor));
}

void CCLabelBMFont::updateLabel()
{
    // Lays out the source text first, since wrapping measures those glyph positions; the wrapped
    // text then gets its own layout.
    setString(m_sInitialString, false);
    if (m_fWidth > 0) {
        std::vector<unsigned short> wrapped = wrappedText();
        // The terminator lets the UTF-16 setString find the end; it copies the text before the
        // vector goes.
        wrapped.push_back(0);
        setString(wrapped.data(), false);
    }
    // Left alignment needs no shift: createFontChars starts every line at x 0.
    if (m_pAlignment != kCCTextAlignmentLeft) {
        alignLines();
    }
}

CCSprite* CCLabelBMFont::glyphAt(unsigned int index)
{
    CCNode* child = getChildByTag(static_cast<int>(index));
    // Hidden sprites are left over from a longer or different text, so they count as no glyph.
    return child != nullptr && child->isVisible() ? static_cast<CCSprite*>(child) : nullptr;
}

// Walks the displayed text, whose glyph of index i is the sprite tagged i. A character without
// a glyph (a line feed, a character the font lacks) takes no width.
std::vector<unsigned short> CCLabelBMFont::wrappedText()
{
    const unsigned int length = m_sString != nullptr ? cc_wcslen(m_sString) : 0;
    const float scaleX = getScaleX();
    std::vector<unsigned short> result;
    std::vector<unsigned short> word;
    result.reserve(length);
    word.reserve(length);
    bool wordStarted = false;
    bool lineStarted = false;
    // The flags say whether the word and line have a measured start; -1 is only a placeholder
    // while they are unset.
    float wordStart = -1;
    float lineStart = -1;

    unsigned int i = 0;
    while (i < length) {
        const unsigned short c = m_sString[i];
        CCSprite* glyph = glyphAt(i);
        if (c == kLineFeed) {
            // A line feed ends the word and the line: the word's trailing whitespace is trimmed
            // with cc_utf8_trim_ws and the next glyph starts a new measure.
            cc_utf8_trim_ws(&word);
            word.push_back(kLineFeed);
            appendTo(&result, &word);
            wordStarted = lineStarted = false;
            wordStart = lineStart = -1;
            ++i;
            continue;
        }
        if (glyph == nullptr) {
            word.push_back(c);
            // A glyphless character joins the word and, when it is whitespace, ends it.
            if (isspace_unicode(c)) {
                appendTo(&result, &word);
                wordStarted = false;
                wordStart = -1;
            }
            ++i;
            continue;
        }
        if (!wordStarted) {
            // The word and line starts are the left edge of their first glyph.
            wordStart = leftOf(glyph, scaleX);
            wordStarted = true;
        }
        if (!lineStarted) {
            lineStart = wordStart;
            lineStarted = true;
        }
        // Whitespace with a glyph ends the word and stays at its end.
        if (isspace_unicode(c)) {
            word.push_back(c);
            appendTo(&result, &word);
            wordStarted = false;
            wordStart = -1;
            ++i;
            continue;
        }
        // A glyph that opens its line stays there even when it alone is wider than the line.
        const bool opensLine = lineStart == leftOf(glyph, scaleX);
        // Overflow is the glyph's right edge lying past the line start by more than the width.
        // Example: width 100, line start 0, right edge 104 overflows unless the glyph opens the
        // line.
        if (rightOf(glyph, scaleX) - lineStart > m_fWidth && !opensLine) {
            // Breaking inside words: the word so far ends the line and the loop returns to the
            // same glyph without advancing i.
            if (m_bLineBreakWithoutSpaces) {
                cc_utf8_trim_ws(&word);
                word.push_back(kLineFeed);
                appendTo(&result, &word);
                wordStarted = lineStarted = false;
                wordStart = lineStart = -1;
                // The same glyph opens the next line.
                continue;
            }
            word.push_back(c);
            // When result holds more than spaces, its trailing whitespace goes and a line feed
            // ends the line before this word; otherwise result is emptied so the word begins the
            // text.
            if (cc_utf8_find_last_not_char(result, kSpace) != -1) {
                cc_utf8_trim_ws(&result);
                if (!result.empty()) {
                    result.push_back(kLineFeed);
                }
            } else {
                result.clear();
            }
            // The word moves to the new line, which is measured from the word's start.
            lineStarted = false;
            lineStart = -1;
            ++i;
            continue;
        }
        word.push_back(c);
        ++i;
    }
    // The last word, which no space or line feed closed.
    appendTo(&result, &word);
    return result;
}

void CCLabelBMFont::alignLines()
{
    const unsigned int length = m_sString != nullptr ? cc_wcslen(m_sString) : 0;
    unsigned int lineBegin = 0;
    // p equal to length closes the last line; an empty text gives one call for [0, 0), which
    // returns early.
    for (unsigned int p = 0; p <= length; ++p) {
        if (p == length || m_sString[p] == kLineFeed) {
            shiftLine(lineBegin, p);
            lineBegin = p + 1;
        }
    }
}

// Moves the glyphs of the text indices [begin, end) by the alignment's shift. The line's width
// ends at its last glyph; a line without glyphs stays where it is.
void CCLabelBMFont::shiftLine(unsigned int begin, unsigned int end)
{
    CCSprite* last = nullptr;
    // Searches back for the line's last shown glyph.
    for (unsigned int index = end; index > begin && last == nullptr; --index) {
        last = glyphAt(index - 1);
    }
    if (last == nullptr) {
        return;
    }
    // Right edge of that glyph for a centre anchor: position 50 and width 10 give 55.
    const float lineWidth = last->getPositionX() + last->getContentSize().width / 2;
    const float labelWidth = getContentSize().width;
    float shift = 0;
    if (m_pAlignment == kCCTextAlignmentRight) {
        shift = labelWidth - lineWidth;
    } else if (m_pAlignment == kCCTextAlignmentCenter) {
        shift = labelWidth / 2 - lineWidth / 2;
    }
    if (shift == 0) {
        return;
    }
    for (unsigned int index = begin; index < end; ++index) {
        // Hidden sprites in the range move too; createFontChars sets a new position for any glyph
        // it shows again.
        if (CCNode* glyph = getChildByTag(static_cast<int>(index))) {
            glyph->setPosition(CCPoint(glyph->getPositionX() + shift, glyph->getPositionY()));
        }
    }
}

void CCLabelBMFont::setAlignment(CCTextAlignment alignment)
{
    // Each of these setters lays the label out again from the source text.
    m_pAlignment = alignment;
    updateLabel();
}

void CCLabelBMFont::setWidth(float width)
{
    m_fWidth = width;
    updateLabel();
}

void CCLabelBMFont::setLineBreakWithoutSpace(bool breakWithoutSpace)
{
    m_bLineBreakWithoutSpaces = breakWithoutSpace;
    updateLabel();
}

// ---- Colour and opacity

bool CCLabelBMFont::isOpacityModifyRGB()
{
    return m_bIsOpacityModifyRGB;
}

void CCLabelBMFont::setOpacityModifyRGB(bool isOpacityModifyRGB)
{
    m_bIsOpacityModifyRGB = isOpacityModifyRGB;
    // Existing glyphs get the flag now; new ones take m_bIsOpacityModifyRGB at creation.
    forEachGlyph(this, [isOpacityModifyRGB](CCRGBAProtocol* glyph) {
        glyph->setOpacityModifyRGB(isOpacityModifyRGB);
    });
}

void CCLabelBMFont::updateDisplayedOpacity(unsigned char parentOpacity)
{
    // Real opacity scaled by the parent's and truncated: 200 and 128 give 100.
    m_cDisplayedOpacity = static_cast<unsigned char>(m_cRealOpacity * parentOpacity / 255.0);
    forEachGlyph(this, [this](CCRGBAProtocol* glyph) {
        glyph->updateDisplayedOpacity(m_cDisplayedOpacity);
    });
}

bool CCLabelBMFont::isCascadeOpacityEnabled()
{
    // Reports false whatever m_bCascadeOpacityEnabled holds; this class hands opacity to its
    // glyphs itself.
    return false;
}

void CCLabelBMFont::updateDisplayedColor(const ccColor3B& parentColor)
{
    // Colour is scaled the same way and handed to each child that takes colour.
    m_tDisplayedColor = scaledColor(m_tRealColor, parentColor);
    forEachGlyph(this,
                 [this](CCRGBAProtocol* glyph) { glyph->updateDisplayedColor(m_tDisplayedColor); });
}

bool CCLabelBMFont::isCascadeColorEnabled()
{
    return false;
}

}  // namespace engine
