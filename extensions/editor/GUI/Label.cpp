/*
 * Wraps one CCLabelTTF as a widget. Every setter hands its value to the label and then refits it.
 * With adaptation on, the label sizes itself to its text and the widget takes that size. With
 * adaptation off, the text wraps into the widget's size and is stretched to fit. The scale from
 * the fit is kept as the base for the press look, which grows the label by a fixed offset while
 * pressed if touch scaling is on.
 */
#include "extensions/editor/GUI/Label.h"

#include "engine/label_nodes/CCLabelTTF.h"
#include "extensions/editor/GUI/PictureRenderer.h"

namespace engine {
namespace ui {

Label::Label() = default;

Label::~Label() = default;

Label* Label::create()
{
    auto* label = new Label();
    return autoreleasedIf(label, label->init());
}

CCObject* Label::createInstance()
{
    return create();
}

extension::ObjectFactory::TInfo Label::Type("Label", &Label::createInstance);

void Label::initRenderer()
{
    m_pLabelRenderer = CCLabelTTF::create();
    CCNodeRGBA::addChild(m_pLabelRenderer, -1, -1);
}

void Label::setText(const std::string& text)
{
    // Refitting after every change keeps the widget's size in step with the new text while
    // adaptation is on.
    m_pLabelRenderer->setString(text.c_str());
    labelScaleChangedWithSize();
}

const char* Label::getStringValue() const
{
    return m_pLabelRenderer->getString();
}

void Label::setFontSize(int size)
{
    m_nFontSize = size;
    // The field keeps the whole number; the label gets the same value as a float.
    m_pLabelRenderer->setFontSize(static_cast<float>(size));
    labelScaleChangedWithSize();
}

void Label::setFontName(const std::string& name)
{
    m_strFontName = name;
    m_pLabelRenderer->setFontName(name.c_str());
    labelScaleChangedWithSize();
}

void Label::setTextAreaSize(const CCSize& size)
{
    m_pLabelRenderer->setDimensions(size);
    labelScaleChangedWithSize();
}

void Label::setTextHorizontalAlignment(CCTextAlignment alignment)
{
    m_pLabelRenderer->setHorizontalAlignment(alignment);
    labelScaleChangedWithSize();
}

void Label::setTextVerticalAlignment(CCVerticalTextAlignment alignment)
{
    m_pLabelRenderer->setVerticalAlignment(alignment);
    labelScaleChangedWithSize();
}

void Label::setAnchorPoint(const CCPoint& point)
{
    Widget::setAnchorPoint(point);
    m_pLabelRenderer->setAnchorPoint(point);
}

const CCSize& Label::getContentSize() const
{
    return m_pLabelRenderer->getContentSize();
}

CCNode* Label::getVirtualRenderer()
{
    return m_pLabelRenderer;
}

const char* Label::getDescription() const
{
    return "Label";
}

void Label::onSizeChanged()
{
    Widget::onSizeChanged();
    labelScaleChangedWithSize();
}

void Label::labelScaleChangedWithSize()
{
    if (m_bIgnoreSize) {
        // Zero dimensions let the label size itself to its text. That size becomes the widget's
        // size, and the press base goes back to 1.
        m_pLabelRenderer->setDimensions(CCSizeZero);
        m_pLabelRenderer->setScale(1.0f);
        m_size = m_pLabelRenderer->getContentSize();
        m_normalScale = CCPoint(1.0f, 1.0f);
        return;
    }
    // The text wraps inside the widget's size. m_normalScale is passed so that the scale of the
    // stretch is kept as the press base.
    m_pLabelRenderer->setDimensions(m_size);
    stretchRendererToSize(m_pLabelRenderer, m_size, &m_normalScale);
}

void Label::onPressStateChangedToNormal()
{
    if (m_bTouchScaleChangeEnabled) {
        m_pLabelRenderer->setScale(m_normalScale.x, m_normalScale.y);
    }
}

void Label::onPressStateChangedToPressed()
{
    // Example: a base scale of 2 and an offset of 0.5 show the pressed label at 2.5 on both axes;
    // returning to normal sets 2 again.
    if (m_bTouchScaleChangeEnabled) {
        m_pLabelRenderer->setScale(m_normalScale.x + m_fOnSelectedScaleOffset,
                                   m_normalScale.y + m_fOnSelectedScaleOffset);
    }
}

// A disabled label keeps its look.
void Label::onPressStateChangedToDisabled() {}

void Label::updateTextureColor()
{
    updateColorToRenderer(m_pLabelRenderer);
}

void Label::updateTextureOpacity()
{
    updateOpacityToRenderer(m_pLabelRenderer);
}

void Label::updateTextureRGBA()
{
    updateRGBAToRenderer(m_pLabelRenderer);
}

void Label::updateFlippedX()
{
    m_pLabelRenderer->setFlipX(m_bFlippedX);
}

void Label::updateFlippedY()
{
    m_pLabelRenderer->setFlipY(m_bFlippedY);
}

Widget* Label::createCloneInstance()
{
    return create();
}

void Label::copySpecialProperties(Widget* model)
{
    auto* source = dynamic_cast<Label*>(model);
    if (!source) {
        return;
    }
    CCLabelTTF* renderer = source->m_pLabelRenderer;
    setFontName(source->m_strFontName);
    // Read back from the source's label and truncated, so 12.7 becomes 12.
    setFontSize(static_cast<int>(renderer->getFontSize()));
    setText(renderer->getString());
    // Copied straight into the field, with no refit.
    m_bTouchScaleChangeEnabled = source->m_bTouchScaleChangeEnabled;
    setTextHorizontalAlignment(renderer->getHorizontalAlignment());
    setTextVerticalAlignment(renderer->getVerticalAlignment());
    setTextAreaSize(renderer->getDimensions());
}

}  // namespace ui
}  // namespace engine
