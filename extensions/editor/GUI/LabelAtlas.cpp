/*
 * Shows a string drawn from a character map, through a child renderer of the label subclass
 * defined here, which accepts text before it has a picture. initRenderer adds the renderer.
 * setProperty stores all five parameters and builds the glyph atlas. setStringValue changes only
 * the text. After each of these, labelAtlasScaleChangedWithSize fits the renderer to the widget.
 * With content adaptation on, the widget's size follows the renderer; with it off, the renderer is
 * stretched to the widget. A clone repeats setProperty with the model's stored parameters.
 */
#include "extensions/editor/GUI/LabelAtlas.h"

#include <algorithm>

#include "extensions/editor/GUI/PictureRenderer.h"

namespace engine {
namespace ui {

// UICCLabelAtlas -------------------------------------------------------------------------------

UICCLabelAtlas* UICCLabelAtlas::create()
{
    // No init call here: the renderer gets its atlas only when setProperty calls initWithString.
    auto* label = new UICCLabelAtlas();
    label->autorelease();
    return label;
}

// Without a glyph atlas there are no quads to fill; the text waits for the picture.
void UICCLabelAtlas::setString(const char* label)
{
    if (!getTextureAtlas()) {
        // A null text is kept as an empty one, in the base label's own text member.
        m_sString = label ? label : "";
        return;
    }
    CCLabelAtlas::setString(label);
}

// The opacity is written directly rather than through setOpacity, which would ask a cascading
// parent again and come back here.
void UICCLabelAtlas::updateDisplayedOpacity(unsigned char opacity)
{
    m_cRealOpacity = opacity;
    // Passing 255 makes the displayed opacity equal the real one. A parent at 128 gives 128 × 255
    // / 255 = 128, not 128 scaled by the label's old opacity.
    CCLabelAtlas::updateDisplayedOpacity(255);
    if (m_bIsOpacityModifyRGB) {
        // With opacity modifying RGB, the colour is set again so that it is multiplied by the new
        // opacity.
        setColor(m_tColorUnmodified);
    }
}

// LabelAtlas -----------------------------------------------------------------------------------

LabelAtlas::LabelAtlas() = default;

LabelAtlas::~LabelAtlas() = default;

LabelAtlas* LabelAtlas::create()
{
    auto* label = new LabelAtlas();
    return autoreleasedIf(label, label->init());
}

CCObject* LabelAtlas::createInstance()
{
    return create();
}

extension::ObjectFactory::TInfo LabelAtlas::Type("LabelAtlas", &LabelAtlas::createInstance);

void LabelAtlas::initRenderer()
{
    m_pLabelAtlasRenderer = UICCLabelAtlas::create();
    // At z order -1 the renderer is drawn before child widgets added at 0 or above.
    CCNodeRGBA::addChild(m_pLabelAtlasRenderer, -1, -1);
}

void LabelAtlas::setProperty(const std::string& stringValue, const std::string& charMapFile,
                             int itemWidth, int itemHeight, const std::string& startCharMap)
{
    m_strStringValue = stringValue;
    m_strCharMapFileName = charMapFile;
    m_nItemWidth = itemWidth;
    m_nItemHeight = itemHeight;
    m_strStartCharMap = startCharMap;
    // Only the first character counts: "0" makes the first glyph of the picture stand for '0'. An
    // empty map starts at code 0.
    const unsigned char startChar = startCharMap.empty() ? 0 : startCharMap[0];
    // Negative item sizes become 0 before the unsigned conversion; -5 would otherwise wrap to a
    // huge width.
    m_pLabelAtlasRenderer->initWithString(
        stringValue.c_str(), charMapFile.c_str(), static_cast<unsigned int>(std::max(itemWidth, 0)),
        static_cast<unsigned int>(std::max(itemHeight, 0)), startChar);
    // The picture gives the renderer a new size, so its anchor and fit are redone.
    updateAnchorPoint();
    labelAtlasScaleChangedWithSize();
}

void LabelAtlas::setStringValue(const std::string& value)
{
    m_strStringValue = value;
    m_pLabelAtlasRenderer->setString(value.c_str());
    labelAtlasScaleChangedWithSize();
}

const char* LabelAtlas::getStringValue() const
{
    // Before the first setProperty, this is the text the label subclass only kept.
    return m_pLabelAtlasRenderer->getString();
}

void LabelAtlas::setAnchorPoint(const CCPoint& point)
{
    Widget::setAnchorPoint(point);
    m_pLabelAtlasRenderer->setAnchorPoint(point);
}

const CCSize& LabelAtlas::getContentSize() const
{
    // This is the renderer's unscaled size, not the widget's size.
    return m_pLabelAtlasRenderer->getContentSize();
}

CCNode* LabelAtlas::getVirtualRenderer()
{
    return m_pLabelAtlasRenderer;
}

const char* LabelAtlas::getDescription() const
{
    return "LabelAtlas";
}

void LabelAtlas::onSizeChanged()
{
    Widget::onSizeChanged();
    labelAtlasScaleChangedWithSize();
}

void LabelAtlas::labelAtlasScaleChangedWithSize()
{
    if (m_bIgnoreSize) {
        // The scale is reset to 1 first, so the widget takes the natural size of the glyphs. The
        // size is then written to m_size directly.
        m_pLabelAtlasRenderer->setScale(1.0f);
        m_size = m_pLabelAtlasRenderer->getContentSize();
    } else {
        stretchRendererToSize(m_pLabelAtlasRenderer, m_size);
    }
}

void LabelAtlas::updateTextureColor()
{
    updateColorToRenderer(m_pLabelAtlasRenderer);
}

void LabelAtlas::updateTextureOpacity()
{
    updateOpacityToRenderer(m_pLabelAtlasRenderer);
}

void LabelAtlas::updateTextureRGBA()
{
    updateRGBAToRenderer(m_pLabelAtlasRenderer);
}

Widget* LabelAtlas::createCloneInstance()
{
    return create();
}

void LabelAtlas::copySpecialProperties(Widget* model)
{
    // A model of any other type copies nothing.
    auto* source = dynamic_cast<LabelAtlas*>(model);
    if (!source) {
        return;
    }
    // The copy goes through setProperty so the clone's atlas is built from the picture, not only
    // given the text.
    setProperty(source->m_strStringValue, source->m_strCharMapFileName, source->m_nItemWidth,
                source->m_nItemHeight, source->m_strStartCharMap);
}

}  // namespace ui
}  // namespace engine
