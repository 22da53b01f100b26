/*
 * Shows text in a bitmap font. The text is always stored, but it reaches the renderer only after
 * setFntFile has built a renderer with a font. setFntFile swaps in a fresh renderer, then restores
 * its colour, anchor and fit, then replays the stored text. The widget's size either follows the
 * renderer or stretches it. A clone takes the font first, then the text.
 */
#include "extensions/editor/GUI/LabelBMFont.h"

#include "engine/label_nodes/CCLabelBMFont.h"
#include "extensions/editor/GUI/PictureRenderer.h"

namespace engine {
namespace ui {

LabelBMFont::LabelBMFont() = default;

LabelBMFont::~LabelBMFont() = default;

LabelBMFont* LabelBMFont::create()
{
    auto* label = new LabelBMFont();
    return autoreleasedIf(label, label->init());
}

CCObject* LabelBMFont::createInstance()
{
    return create();
}

extension::ObjectFactory::TInfo LabelBMFont::Type("LabelBMFont", &LabelBMFont::createInstance);

void LabelBMFont::initRenderer()
{
    // This renderer has no font yet; setText leaves it alone until m_bFntFileHasInit is set.
    m_pLabelBMFontRenderer = CCLabelBMFont::create();
    CCNodeRGBA::addChild(m_pLabelBMFontRenderer, -1, -1);
}

// The fresh renderer is given the widget's colour and opacity at once, so a tinted label keeps
// its tint across a change of font.
void LabelBMFont::setFntFile(const char* fileName)
{
    if (!fileName || !*fileName) {
        return;
    }
    m_strFntFileName = fileName;
    CCNodeRGBA::removeChild(m_pLabelBMFontRenderer, true);
    initRenderer();
    // The renderer starts empty; the stored text follows through setText, which fits it again.
    m_pLabelBMFontRenderer->initWithString("", fileName, kCCLabelAutomaticWidth,
                                           kCCTextAlignmentLeft, CCPointZero);
    updateRGBAToRenderer(m_pLabelBMFontRenderer);
    updateAnchorPoint();
    labelBMFontScaleChangedWithSize();
    m_bFntFileHasInit = true;
    // The text is copied first because setText assigns m_strStringValue from the pointer it is
    // given, which here would be that string's own buffer.
    const std::string text = m_strStringValue;
    setText(text.c_str());
}

void LabelBMFont::setText(const char* text)
{
    if (!text) {
        return;
    }
    m_strStringValue = text;
    // Without a font the text is only stored, but getStringValue still returns it.
    if (!m_bFntFileHasInit) {
        return;
    }
    m_pLabelBMFontRenderer->setString(text);
    labelBMFontScaleChangedWithSize();
}

void LabelBMFont::setAnchorPoint(const CCPoint& point)
{
    Widget::setAnchorPoint(point);
    m_pLabelBMFontRenderer->setAnchorPoint(point);
}

const CCSize& LabelBMFont::getContentSize() const
{
    // This is the renderer's unscaled size, not the widget's size.
    return m_pLabelBMFontRenderer->getContentSize();
}

CCNode* LabelBMFont::getVirtualRenderer()
{
    return m_pLabelBMFontRenderer;
}

const char* LabelBMFont::getDescription() const
{
    return "LabelBMFont";
}

void LabelBMFont::onSizeChanged()
{
    Widget::onSizeChanged();
    labelBMFontScaleChangedWithSize();
}

void LabelBMFont::labelBMFontScaleChangedWithSize()
{
    if (m_bIgnoreSize) {
        // The scale is reset to 1 first, so the widget takes the text's natural size.
        m_pLabelBMFontRenderer->setScale(1.0f);
        m_size = m_pLabelBMFontRenderer->getContentSize();
    } else {
        stretchRendererToSize(m_pLabelBMFontRenderer, m_size);
    }
}

void LabelBMFont::updateTextureColor()
{
    updateColorToRenderer(m_pLabelBMFontRenderer);
}

void LabelBMFont::updateTextureOpacity()
{
    updateOpacityToRenderer(m_pLabelBMFontRenderer);
}

void LabelBMFont::updateTextureRGBA()
{
    updateRGBAToRenderer(m_pLabelBMFontRenderer);
}

Widget* LabelBMFont::createCloneInstance()
{
    return create();
}

void LabelBMFont::copySpecialProperties(Widget* model)
{
    auto* source = dynamic_cast<LabelBMFont*>(model);
    if (!source) {
        return;
    }
    // The font comes first so that the text reaches a renderer. An empty font name leaves the
    // copied text stored only.
    setFntFile(source->m_strFntFileName.c_str());
    setText(source->m_strStringValue.c_str());
}

}  // namespace ui
}  // namespace engine
