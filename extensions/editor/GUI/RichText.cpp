// Sections: elements; construction; formatting; placing text and nodes; arranging lines.

#include "extensions/editor/GUI/RichText.h"

#include <algorithm>

#include "engine/label_nodes/CCLabelTTF.h"
#include "engine/sprite_nodes/CCSprite.h"

namespace engine {
namespace ui {

namespace {

// The container sits under tag −1, and the laid-out nodes sit above it in z-order 1.
const int kContainerZOrder = 0;
const int kContainerTag = -1;
const int kElementZOrder = 1;
// Tags of laid-out nodes: line × this + index in the line.
const int kLineTagStride = 10;

bool isContinuationByte(char byte)
{
    // UTF-8 continuation bytes have 10 as their two top bits.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The length in bytes of the character that starts the text.
size_t firstCharacterLength(const std::string& text)
{
    // Returns 0 for empty text. For a two-byte character such as "é", the second byte is a
    // continuation byte and 2 is returned.
    size_t end = text.empty() ? 0 : 1;
    while (end < text.size() && isContinuationByte(text[end])) {
        ++end;
    }
    return end;
}

void applyColorAndOpacity(CCNode* node, const ccColor3B& color, unsigned char opacity)
{
    // Nodes without the colour protocol are left as they are.
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(node)) {
        rgba->setColor(color);
        rgba->setOpacity(opacity);
    }
}

}  // namespace

// Elements -------------------------------------------------------------------------------------

bool RichElement::init(int tag, const ccColor3B& color, unsigned char opacity)
{
    m_nTag = tag;
    m_color = color;
    m_nOpacity = opacity;
    return true;
}

RichElementText* RichElementText::create(int tag, const ccColor3B& color, unsigned char opacity,
                                         const char* text, const char* fontName, float fontSize)
{
    auto* element = new RichElementText();
    return autoreleasedIf(element, element->init(tag, color, opacity, text, fontName, fontSize));
}

bool RichElementText::init(int tag, const ccColor3B& color, unsigned char opacity, const char* text,
                           const char* fontName, float fontSize)
{
    if (!RichElement::init(tag, color, opacity)) {
        return false;
    }
    // A null text or font name becomes an empty string.
    m_strText = text ? text : "";
    m_strFontName = fontName ? fontName : "";
    m_fFontSize = fontSize;
    return true;
}

RichElementImage* RichElementImage::create(int tag, const ccColor3B& color, unsigned char opacity,
                                           const char* filePath)
{
    auto* element = new RichElementImage();
    return autoreleasedIf(element, element->init(tag, color, opacity, filePath));
}

bool RichElementImage::init(int tag, const ccColor3B& color, unsigned char opacity,
                            const char* filePath)
{
    if (!RichElement::init(tag, color, opacity)) {
        return false;
    }
    m_strFilePath = filePath ? filePath : "";
    return true;
}

RichElementCustomNode::~RichElementCustomNode()
{
    // Drops the reference that init took on the custom node.
    releaseIfSet(m_pCustomNode);
}

RichElementCustomNode* RichElementCustomNode::create(int tag, const ccColor3B& color,
                                                     unsigned char opacity, CCNode* customNode)
{
    auto* element = new RichElementCustomNode();
    return autoreleasedIf(element, element->init(tag, color, opacity, customNode));
}

bool RichElementCustomNode::init(int tag, const ccColor3B& color, unsigned char opacity,
                                 CCNode* customNode)
{
    if (!RichElement::init(tag, color, opacity)) {
        return false;
    }
    assignRetained(m_pCustomNode, customNode);
    return true;
}

// Construction ---------------------------------------------------------------------------------

RichText::RichText() = default;

RichText::~RichText()
{
    // Each line array was retained in addNewLine and needs its own release.
    releaseIfSet(m_pRichElements);
    for (CCArray* line : m_lines) {
        line->release();
    }
}

RichText* RichText::create()
{
    auto* text = new RichText();
    return autoreleasedIf(text, text->init());
}

bool RichText::init()
{
    if (!Widget::init()) {
        return false;
    }
    assignRetained(m_pRichElements, CCArray::create());
    return true;
}

void RichText::initRenderer()
{
    m_pElementRenderersContainer = CCNode::create();
    m_pElementRenderersContainer->setAnchorPoint(CCPoint(0.5f, 0.5f));
    // CCNodeRGBA's addChild is called by its qualified name, which skips any override in the
    // widget classes.
    CCNodeRGBA::addChild(m_pElementRenderersContainer, kContainerZOrder, kContainerTag);
}

void RichText::pushBackElement(RichElement* element)
{
    if (!element) {
        return;
    }
    m_pRichElements->addObject(element);
    // The elements are laid out again on the next visit, not here.
    m_bFormatTextDirty = true;
}

void RichText::ignoreContentAdaptWithSize(bool ignore)
{
    // Changing the mode switches between one unwrapped row and wrapping at the custom width, so a
    // relayout is needed.
    if (ignore == m_bIgnoreSize) {
        return;
    }
    m_bFormatTextDirty = true;
    Widget::ignoreContentAdaptWithSize(ignore);
}

void RichText::setAnchorPoint(const CCPoint& point)
{
    Widget::setAnchorPoint(point);
    m_pElementRenderersContainer->setAnchorPoint(point);
}

const CCSize& RichText::getContentSize() const
{
    // Reports the size of the laid-out text, not the widget's stored size.
    return m_pElementRenderersContainer->getContentSize();
}

void RichText::visit()
{
    if (!m_bEnabled) {
        return;
    }
    // Formatting happens right before drawing, so any number of pushes is laid out once. A
    // disabled rich text neither formats nor draws.
    formatText();
    Widget::visit();
}

// Formatting -----------------------------------------------------------------------------------

void RichText::addNewLine()
{
    // A fresh line has the whole custom width free. Retaining keeps the array alive past
    // autorelease until formarRenderers releases it.
    m_fLeftSpaceWidth = m_customSize.width;
    CCArray* line = CCArray::create();
    line->retain();
    m_lines.push_back(line);
}

void RichText::pushToContainer(CCNode* renderer)
{
    // A renderer is dropped when there is no line to hold it.
    if (m_lines.empty()) {
        return;
    }
    m_lines.back()->addObject(renderer);
}

void RichText::formatText()
{
    if (!m_bFormatTextDirty) {
        return;
    }
    // Nodes from the last layout are dropped. A custom node still survives, because its element
    // retains it.
    m_pElementRenderersContainer->removeAllChildren();
    for (CCArray* line : m_lines) {
        line->release();
    }
    m_lines.clear();
    addNewLine();
    for (unsigned int i = 0; i < m_pRichElements->count(); ++i) {
        auto* element = static_cast<RichElement*>(m_pRichElements->objectAtIndex(i));
        switch (element->getType()) {
            case RICH_TEXT: {
                auto* text = static_cast<RichElementText*>(element);
                // Without a size, each run becomes one label and every element goes on the first
                // line with no wrapping.
                if (m_bIgnoreSize) {
                    CCLabelTTF* label = CCLabelTTF::create(
                        text->getText().c_str(), text->getFontName().c_str(), text->getFontSize());
                    if (label) {
                        applyColorAndOpacity(label, text->getColor(), text->getOpacity());
                        pushToContainer(label);
                    }
                } else {
                    handleTextRenderer(text->getText(), text->getFontName().c_str(),
                                       text->getFontSize(), text->getColor(), text->getOpacity());
                }
                break;
            }
            case RICH_IMAGE: {
                auto* image = static_cast<RichElementImage*>(element);
                CCSprite* sprite = CCSprite::create(image->getFilePath().c_str());
                // An image file that cannot be loaded adds nothing.
                if (!sprite) {
                    break;
                }
                if (m_bIgnoreSize) {
                    applyColorAndOpacity(sprite, image->getColor(), image->getOpacity());
                    pushToContainer(sprite);
                } else {
                    handleCustomRenderer(sprite);
                }
                break;
            }
            case RICH_CUSTOM: {
                auto* custom = static_cast<RichElementCustomNode*>(element);
                CCNode* node = custom->getCustomNode();
                if (!node) {
                    break;
                }
                if (m_bIgnoreSize) {
                    applyColorAndOpacity(node, custom->getColor(), custom->getOpacity());
                    pushToContainer(node);
                } else {
                    handleCustomRenderer(node);
                }
                break;
            }
            default:
                break;
        }
    }
    // This places the nodes and empties m_lines again.
    formarRenderers();
    m_bFormatTextDirty = false;
}

// Placing text and nodes -----------------------------------------------------------------------

// A run that overflows the line keeps on it the share of its bytes that fits, as measured across
// the whole run, cut back to the last whole character; the rest goes on a new line. A line that
// has nothing on it yet always takes at least one character, however wide, so that every run
// ends and none of its text is lost.
void RichText::handleTextRenderer(const std::string& text, const char* fontName, float fontSize,
                                  const ccColor3B& color, unsigned char opacity)
{
    CCLabelTTF* whole = CCLabelTTF::create(text.c_str(), fontName, fontSize);
    if (!whole) {
        return;
    }
    const float width = whole->getContentSize().width;
    // m_fLeftSpaceWidth is the width still free on the current line; it goes negative on overflow.
    m_fLeftSpaceWidth -= width;
    if (m_fLeftSpaceWidth >= 0) {
        applyColorAndOpacity(whole, color, opacity);
        pushToContainer(whole);
        return;
    }
    const float overflow = -m_fLeftSpaceWidth;
    // Example: a 10-byte run 200 wide, with 120 free, overflows by 80. The share that fits is 1 −
    // 80/200 = 0.6, so 6 bytes are kept.
    const float share = width > 0 ? std::clamp(1.0f - overflow / width, 0.0f, 1.0f) : 0.0f;
    size_t keep = std::min(static_cast<size_t>(text.size() * share), text.size());
    // A cut that falls inside a multi-byte character moves back to that character's first byte.
    while (keep > 0 && keep < text.size() && isContinuationByte(text[keep])) {
        --keep;
    }
    // Without this, a run whose first character is wider than an empty line would keep moving to
    // new lines forever.
    if (keep == 0 && m_lines.back()->count() == 0) {
        keep = firstCharacterLength(text);
    }
    if (keep > 0) {
        CCLabelTTF* head = CCLabelTTF::create(text.substr(0, keep).c_str(), fontName, fontSize);
        if (head) {
            applyColorAndOpacity(head, color, opacity);
            pushToContainer(head);
        }
    }
    if (keep >= text.size()) {
        return;
    }
    addNewLine();
    // The rest is placed on the fresh line by the same rules, and may wrap again.
    handleTextRenderer(text.substr(keep), fontName, fontSize, color, opacity);
}

void RichText::handleCustomRenderer(CCNode* renderer)
{
    const float width = renderer->getContentSize().width;
    m_fLeftSpaceWidth -= width;
    // A node that does not fit starts a new line. Its width is then taken from the fresh line:
    // with 100 free, a node 150 wide goes on a new line that has the custom width less 150 free.
    if (m_fLeftSpaceWidth < 0) {
        addNewLine();
        pushToContainer(renderer);
        m_fLeftSpaceWidth -= width;
    } else {
        pushToContainer(renderer);
    }
}

// Arranging lines ------------------------------------------------------------------------------

void RichText::formarRenderers()
{
    if (m_bIgnoreSize) {
        float x = 0;
        float height = 0;
        // In this mode everything sits on the first line, placed left to right from x 0.
        CCArray* line = m_lines.front();
        for (unsigned int j = 0; j < line->count(); ++j) {
            auto* node = static_cast<CCNode*>(line->objectAtIndex(j));
            node->setAnchorPoint(CCPointZero);
            node->setPosition(CCPoint(x, 0.0f));
            // The tag is the node's index within the single row.
            m_pElementRenderersContainer->addChild(node, kElementZOrder, static_cast<int>(j));
            x += node->getContentSize().width;
            height = std::max(height, node->getContentSize().height);
        }
        // The container is as wide as the row and as tall as its tallest node.
        m_pElementRenderersContainer->setContentSize(CCSize(x, height));
    } else {
        float y = m_customSize.height;
        for (size_t i = 0; i < m_lines.size(); ++i) {
            CCArray* line = m_lines[i];
            float lineHeight = 0;
            for (unsigned int j = 0; j < line->count(); ++j) {
                auto* node = static_cast<CCNode*>(line->objectAtIndex(j));
                lineHeight = std::max(lineHeight, node->getContentSize().height);
            }
            y -= lineHeight + m_fVerticalSpace;
            float x = 0;
            for (unsigned int j = 0; j < line->count(); ++j) {
                auto* node = static_cast<CCNode*>(line->objectAtIndex(j));
                node->setAnchorPoint(CCPointZero);
                node->setPosition(CCPoint(x, y));
                m_pElementRenderersContainer->addChild(
                    node, kElementZOrder,
                    static_cast<int>(i) * kLineTagStride + static_cast<int>(j));
                x += node->getContentSize().width;
            }
        }
        m_pElementRenderersContainer->setContentSize(m_size);
    }
    // The nodes are now held by the container, so the line arrays are released and emptied.
    for (CCArray* line : m_lines) {
        line->release();
    }
    m_lines.clear();
    // The widget takes the row's size when sizes are ignored, and the custom size otherwise.
    m_size = m_bIgnoreSize ? m_pElementRenderersContainer->getContentSize() : m_customSize;
}

}  // namespace ui
}  // namespace engine
