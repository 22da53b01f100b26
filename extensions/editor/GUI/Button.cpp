// Sections: construction; pictures; nine-slice mode; title; size; press feedback; colour and
// flips; cloning.

#include "extensions/editor/GUI/Button.h"

#include "engine/actions/CCActionInterval.h"
#include "engine/label_nodes/CCLabelTTF.h"
#include "extensions/editor/GUI/PictureRenderer.h"

namespace engine {
namespace ui {

namespace {

// Implements a widget button with three pictures (normal, pressed, disabled) and a title label,
// all children of the button, with showPictures choosing which are visible for each press state.
// Each loader stores its file name and resource type and loads the picture. It then refits the
// picture to the widget size and reapplies anchor, flips and colour, so a picture loaded later
// matches the rest. Switching nine-slice mode throws away all three pictures and reloads them from
// the stored names. Pressing either zooms the pressed picture, when one is loaded and the action
// is on, or shrinks the whole button from a scale saved at the first press.
const int kPictureZOrder = -2;
// The pictures at -2 draw below the title at -1.
const int kTitleZOrder = -1;
const int kRendererTag = -1;

// The zoom of a pressed picture and the time it takes.
const float kPressedZoom = 0.1f;
// A pressed picture at scale 1.0 zooms to 1.1 over 0.05 s, when the action is on.
const float kPressedZoomSeconds = 0.05f;
// The shrink of a button without a pressed picture and the time it takes.
const float kPressedShrink = 0.02f;
// A button saved at scale 1.0 shrinks to 0.98 over 0.02 s while pressed.
const float kPressedShrinkSeconds = 0.02f;

}  // namespace

// Construction ---------------------------------------------------------------------------------

Button::Button() = default;

Button::~Button() = default;

Button* Button::create()
{
    auto* button = new Button();
    return autoreleasedIf(button, button->init());
}

CCObject* Button::createInstance()
{
    return create();
}

extension::ObjectFactory::TInfo Button::Type("Button", &Button::createInstance);

bool Button::init()
{
    // Base init comes first. After it the button takes touches from creation, without the caller
    // turning them on.
    if (!Widget::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

void Button::initRenderer()
{
    // The pictures start in plain mode. setScale9Enabled replaces them when nine-slice is turned
    // on.
    m_pButtonNormalRenderer = createPictureRenderer(false);
    m_pButtonClickedRenderer = createPictureRenderer(false);
    m_pButtonDisableRenderer = createPictureRenderer(false);
    m_pTitleRenderer = CCLabelTTF::create();
    forEachPicture(
        [this](CCNode* picture) { CCNodeRGBA::addChild(picture, kPictureZOrder, kRendererTag); });
    CCNodeRGBA::addChild(m_pTitleRenderer, kTitleZOrder, kRendererTag);
}

template <typename Apply>
void Button::forEachPicture(Apply apply)
{
    // The order is normal, pressed, disabled, for every helper that goes over all pictures.
    apply(m_pButtonNormalRenderer);
    apply(m_pButtonClickedRenderer);
    apply(m_pButtonDisableRenderer);
}

const char* Button::getDescription() const
{
    return "Button";
}

// Pictures -------------------------------------------------------------------------------------

void Button::loadTextures(const char* normal, const char* pressed, const char* disabled,
                          TextureResType type)
{
    // A null or empty name leaves that state's picture as it was, so loadTextures(n, "", "")
    // changes only the normal picture.
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const char* normal, TextureResType type)
{
    // On an empty name nothing is stored, so the stored name, type and loaded flag keep their old
    // values.
    if (!normal || !*normal) {
        return;
    }
    m_strNormalFileName = normal;
    m_eNormalTexType = type;
    loadPicture(m_pButtonNormalRenderer, m_bScale9Enabled, normal, type, this);
    setPictureCapInsets(m_pButtonNormalRenderer, m_bScale9Enabled, m_capInsetsNormal);
    // The picture's own size is taken before refitting. It becomes the widget size when size is
    // ignored in plain mode.
    m_normalTextureSize = m_pButtonNormalRenderer->getContentSize();
    normalTextureScaleChangedWithSize();
    // The new picture gets the button's anchor, flips and colour, which it would otherwise lack.
    updateAnchorPoint();
    updateFlippedX();
    updateFlippedY();
    updateRGBAToRenderer(m_pButtonNormalRenderer);
    // Set last, once the picture is fully in place.
    m_bNormalTextureLoaded = true;
}

void Button::loadTexturePressed(const char* pressed, TextureResType type)
{
    if (!pressed || !*pressed) {
        return;
    }
    m_strClickedFileName = pressed;
    m_ePressedTexType = type;
    loadPicture(m_pButtonClickedRenderer, m_bScale9Enabled, pressed, type, this);
    setPictureCapInsets(m_pButtonClickedRenderer, m_bScale9Enabled, m_capInsetsPressed);
    // The pressed size is only stored here. The widget size follows the normal picture alone.
    m_pressedTextureSize = m_pButtonClickedRenderer->getContentSize();
    pressedTextureScaleChangedWithSize();
    updateAnchorPoint();
    updateFlippedX();
    updateFlippedY();
    updateRGBAToRenderer(m_pButtonClickedRenderer);
    // This flag chooses between the zoom-picture feedback and the shrink-button feedback on press.
    m_bPressedTextureLoaded = true;
}

void Button::loadTextureDisabled(const char* disabled, TextureResType type)
{
    if (!disabled || !*disabled) {
        return;
    }
    m_strDisabledFileName = disabled;
    m_eDisabledTexType = type;
    loadPicture(m_pButtonDisableRenderer, m_bScale9Enabled, disabled, type, this);
    setPictureCapInsets(m_pButtonDisableRenderer, m_bScale9Enabled, m_capInsetsDisabled);
    m_disabledTextureSize = m_pButtonDisableRenderer->getContentSize();
    disabledTextureScaleChangedWithSize();
    updateAnchorPoint();
    updateFlippedX();
    updateFlippedY();
    updateRGBAToRenderer(m_pButtonDisableRenderer);
    m_bDisabledTextureLoaded = true;
}

CCNode* Button::getVirtualRenderer()
{
    // A button that is not bright shows the disabled picture whatever its style.
    if (!m_bBright) {
        return m_pButtonDisableRenderer;
    }
    switch (m_nBrightStyle) {
        case BRIGHT_NORMAL:
            return m_pButtonNormalRenderer;
        case BRIGHT_HIGHLIGHT:
            return m_pButtonClickedRenderer;
        default:
            // Any other style, such as BRIGHT_NONE, has no picture.
            return nullptr;
    }
}

// Nine-slice mode ------------------------------------------------------------------------------

void Button::setScale9Enabled(bool able)
{
    if (able == m_bScale9Enabled) {
        return;
    }
    // The style is cleared while the pictures are rebuilt, and setBright at the end sets the state
    // again.
    m_nBrightStyle = BRIGHT_NONE;
    m_bScale9Enabled = able;
    // Old pictures leave with cleanup, and new ones of the other kind take their place.
    forEachPicture([this](CCNode* picture) { CCNodeRGBA::removeChild(picture, true); });
    m_pButtonNormalRenderer = createPictureRenderer(able);
    m_pButtonClickedRenderer = createPictureRenderer(able);
    m_pButtonDisableRenderer = createPictureRenderer(able);

    // The loaders store the names again, so they get copies.
    const std::string normal = m_strNormalFileName;
    const std::string pressed = m_strClickedFileName;
    const std::string disabled = m_strDisabledFileName;
    // Names never loaded are empty and are skipped by the loaders.
    loadTextureNormal(normal.c_str(), m_eNormalTexType);
    loadTexturePressed(pressed.c_str(), m_ePressedTexType);
    loadTextureDisabled(disabled.c_str(), m_eDisabledTexType);
    forEachPicture(
        [this](CCNode* picture) { CCNodeRGBA::addChild(picture, kPictureZOrder, kRendererTag); });

    if (able) {
        // ignoreContentAdaptWithSize(false) also overwrites m_bPrevIgnoreSize, so the earlier
        // value is put back afterwards, to be restored when nine-slice is turned off.
        const bool ignoreBefore = m_bIgnoreSize;
        ignoreContentAdaptWithSize(false);
        m_bPrevIgnoreSize = ignoreBefore;
    } else {
        // Turning nine-slice off brings back the size choice held from before it was turned on.
        ignoreContentAdaptWithSize(m_bPrevIgnoreSize);
    }
    // The loaders applied each picture's insets too. This call repeats them after the pictures are
    // added.
    applyCapInsets();
    setBright(m_bBright);
}

void Button::setCapInsets(const CCRect& capInsets)
{
    // One rectangle serves all three states. Per-state insets only come from cloning.
    m_capInsetsNormal = m_capInsetsPressed = m_capInsetsDisabled = capInsets;
    applyCapInsets();
}

void Button::applyCapInsets()
{
    setPictureCapInsets(m_pButtonNormalRenderer, m_bScale9Enabled, m_capInsetsNormal);
    setPictureCapInsets(m_pButtonClickedRenderer, m_bScale9Enabled, m_capInsetsPressed);
    setPictureCapInsets(m_pButtonDisableRenderer, m_bScale9Enabled, m_capInsetsDisabled);
}

void Button::ignoreContentAdaptWithSize(bool ignore)
{
    // In nine-slice mode only false is taken: a nine-slice button always follows the widget size.
    if (m_bScale9Enabled && ignore) {
        return;
    }
    Widget::ignoreContentAdaptWithSize(ignore);
    // Records the last accepted choice for setScale9Enabled to restore.
    m_bPrevIgnoreSize = ignore;
}

// Title ----------------------------------------------------------------------------------------

void Button::setTitleText(const std::string& text)
{
    m_pTitleRenderer->setString(text.c_str());
}

const char* Button::getTitleText() const
{
    return m_pTitleRenderer->getString();
}

void Button::setTitleColor(const ccColor3B& color)
{
    m_titleColor = color;
    // The colour is kept so a clone can copy it. The label only shows it as a displayed tint.
    m_pTitleRenderer->updateDisplayedColor(color);
}

void Button::setTitleFontSize(float size)
{
    m_pTitleRenderer->setFontSize(size);
}

float Button::getTitleFontSize() const
{
    return m_pTitleRenderer->getFontSize();
}

void Button::setTitleFontName(const char* fontName)
{
    m_pTitleRenderer->setFontName(fontName);
}

const char* Button::getTitleFontName() const
{
    return m_pTitleRenderer->getFontName();
}

// The title sits at the centre of the button's rectangle, whatever the anchor.
void Button::placeTitle()
{
    // With size 100x40 and anchor (0, 0), the title goes to (50, 20). With anchor (0.5, 0.5) it
    // goes to (0, 0), the node's origin.
    const CCPoint& anchor = getAnchorPoint();
    m_pTitleRenderer->setPosition(
        CCPoint(m_size.width * (0.5f - anchor.x), m_size.height * (0.5f - anchor.y)));
}

// Size -----------------------------------------------------------------------------------------

void Button::setAnchorPoint(const CCPoint& point)
{
    Widget::setAnchorPoint(point);
    // All three pictures share the widget's anchor, so they stay over the same rectangle.
    forEachPicture([&point](CCNode* picture) { picture->setAnchorPoint(point); });
    placeTitle();
}

// A new size moves the centre of the rectangle too, so the title follows it.
void Button::onSizeChanged()
{
    Widget::onSizeChanged();
    // All three pictures are refitted, not just the one visible.
    normalTextureScaleChangedWithSize();
    pressedTextureScaleChangedWithSize();
    disabledTextureScaleChangedWithSize();
    placeTitle();
}

void Button::normalTextureScaleChangedWithSize()
{
    // With size ignored in plain mode, the picture keeps its natural size and the widget takes the
    // normal picture's size. Only the normal picture sets m_size.
    if (m_bIgnoreSize) {
        if (!m_bScale9Enabled) {
            m_pButtonNormalRenderer->setScale(1.0f);
            m_normalTextureScale = CCPoint(1.0f, 1.0f);
            m_size = m_normalTextureSize;
        }
    } else if (m_bScale9Enabled) {
        // A nine-slice picture is resized to the widget instead of scaled, so its stored scale
        // stays 1.
        setPicturePreferredSize(m_pButtonNormalRenderer, true, m_size);
        m_normalTextureScale = CCPoint(1.0f, 1.0f);
    } else {
        // A plain picture is scaled to the widget size, and that scale is stored for the press
        // animations to return to.
        stretchRendererToSize(m_pButtonNormalRenderer, m_size, &m_normalTextureScale);
    }
}

void Button::pressedTextureScaleChangedWithSize()
{
    if (m_bIgnoreSize) {
        if (!m_bScale9Enabled) {
            m_pButtonClickedRenderer->setScale(1.0f);
            m_pressedTextureScale = CCPoint(1.0f, 1.0f);
        }
    } else if (m_bScale9Enabled) {
        setPicturePreferredSize(m_pButtonClickedRenderer, true, m_size);
        m_pressedTextureScale = CCPoint(1.0f, 1.0f);
    } else {
        stretchRendererToSize(m_pButtonClickedRenderer, m_size, &m_pressedTextureScale);
    }
}

void Button::disabledTextureScaleChangedWithSize()
{
    if (m_bIgnoreSize) {
        if (!m_bScale9Enabled) {
            // No scale is stored for the disabled picture. Press handling never animates it.
            m_pButtonDisableRenderer->setScale(1.0f);
        }
    } else if (m_bScale9Enabled) {
        setPicturePreferredSize(m_pButtonDisableRenderer, true, m_size);
    } else {
        stretchRendererToSize(m_pButtonDisableRenderer, m_size);
    }
}

// Press feedback -------------------------------------------------------------------------------

void Button::showPictures(bool normal, bool pressed, bool disabled)
{
    m_pButtonNormalRenderer->setVisible(normal);
    m_pButtonClickedRenderer->setVisible(pressed);
    m_pButtonDisableRenderer->setVisible(disabled);
}

void Button::onPressStateChangedToNormal()
{
    showPictures(true, false, false);
    // With a pressed picture, the normal one zooms back to its stored scale. The pressed one snaps
    // to its base so the next press starts from there.
    if (m_bPressedTextureLoaded) {
        if (m_bPressedActionEnabled) {
            m_pButtonNormalRenderer->stopAllActions();
            m_pButtonClickedRenderer->stopAllActions();
            m_pButtonNormalRenderer->runAction(CCScaleTo::create(
                kPressedZoomSeconds, m_normalTextureScale.x, m_normalTextureScale.y));
            m_pButtonClickedRenderer->setScale(m_pressedTextureScale.x, m_pressedTextureScale.y);
        }
        return;
    }
    // Without a pressed picture, the whole button returns to its saved scale, but only once a
    // press has saved one.
    m_pButtonNormalRenderer->stopAllActions();
    if (m_bSavedScaleValid) {
        runAction(CCScaleTo::create(kPressedShrinkSeconds, m_savedScale.x, m_savedScale.y));
    }
}

void Button::onPressStateChangedToPressed()
{
    if (m_bPressedTextureLoaded) {
        showPictures(false, true, false);
        if (m_bPressedActionEnabled) {
            m_pButtonNormalRenderer->stopAllActions();
            m_pButtonClickedRenderer->stopAllActions();
            // With a pressed scale of (1, 1), the zoom target is (1.1, 1.1).
            const CCPoint zoomed(m_pressedTextureScale.x + kPressedZoom,
                                 m_pressedTextureScale.y + kPressedZoom);
            m_pButtonClickedRenderer->runAction(
                CCScaleTo::create(kPressedZoomSeconds, zoomed.x, zoomed.y));
            // The normal picture jumps to the same zoom, so on release it shrinks back from where
            // the pressed one ended.
            m_pButtonNormalRenderer->setScale(zoomed.x, zoomed.y);
        }
        return;
    }
    // Without a pressed picture, the normal one stays visible under the pressed picture.
    showPictures(true, true, false);
    m_pButtonNormalRenderer->stopAllActions();
    // The scale is saved only at the first press. A second press during the shrink would otherwise
    // save 0.99 and shrink to 0.97, drifting further each time.
    if (!m_bSavedScaleValid) {
        m_savedScale = CCPoint(getScaleX(), getScaleY());
        m_bSavedScaleValid = true;
    }
    runAction(CCScaleTo::create(kPressedShrinkSeconds, m_savedScale.x - kPressedShrink,
                                m_savedScale.y - kPressedShrink));
}

void Button::onPressStateChangedToDisabled()
{
    showPictures(false, false, true);
    // Both pictures go back to their base scales, so a disabled button does not keep a press zoom.
    m_pButtonNormalRenderer->setScale(m_normalTextureScale.x, m_normalTextureScale.y);
    m_pButtonClickedRenderer->setScale(m_pressedTextureScale.x, m_pressedTextureScale.y);
}

// Colour and flips -----------------------------------------------------------------------------

// The widget's colour and opacity reach the pictures only; the title keeps its own.
void Button::updateTextureColor()
{
    forEachPicture([this](CCNode* picture) { updateColorToRenderer(picture); });
}

void Button::updateTextureOpacity()
{
    forEachPicture([this](CCNode* picture) { updateOpacityToRenderer(picture); });
}

void Button::updateTextureRGBA()
{
    forEachPicture([this](CCNode* picture) { updateRGBAToRenderer(picture); });
}

void Button::updateFlippedX()
{
    // The title flips with the pictures, which flip according to their current nine-slice mode.
    m_pTitleRenderer->setFlipX(m_bFlippedX);
    forEachPicture(
        [this](CCNode* picture) { flipPictureX(picture, m_bScale9Enabled, m_bFlippedX); });
}

void Button::updateFlippedY()
{
    m_pTitleRenderer->setFlipY(m_bFlippedY);
    forEachPicture(
        [this](CCNode* picture) { flipPictureY(picture, m_bScale9Enabled, m_bFlippedY); });
}

// Cloning --------------------------------------------------------------------------------------

Widget* Button::createCloneInstance()
{
    // A clone starts as a fresh button, and copySpecialProperties then fills it in from the model.
    return create();
}

// The saved press scale belongs to the source's own life and is not copied. The title colour is
// the one the source was given: its title label keeps white as its own colour and only shows the
// tint, so reading the label would lose it.
void Button::copySpecialProperties(Widget* model)
{
    auto* source = dynamic_cast<Button*>(model);
    // A model that is not a Button copies nothing.
    if (!source) {
        return;
    }
    m_bPrevIgnoreSize = source->m_bPrevIgnoreSize;
    // The mode is set before loading, so the pictures are created as the right kind.
    setScale9Enabled(source->m_bScale9Enabled);
    loadTextureNormal(source->m_strNormalFileName.c_str(), source->m_eNormalTexType);
    loadTexturePressed(source->m_strClickedFileName.c_str(), source->m_ePressedTexType);
    loadTextureDisabled(source->m_strDisabledFileName.c_str(), source->m_eDisabledTexType);
    // Insets are copied after the loads, because each loader applies this button's own insets.
    // applyCapInsets then puts the source's insets on all three.
    m_capInsetsNormal = source->m_capInsetsNormal;
    m_capInsetsPressed = source->m_capInsetsPressed;
    m_capInsetsDisabled = source->m_capInsetsDisabled;
    applyCapInsets();
    // Text, font name and size are read back from the source's label. The colour comes from the
    // stored field.
    setTitleText(source->getTitleText());
    setTitleFontName(source->getTitleFontName());
    setTitleFontSize(source->getTitleFontSize());
    setTitleColor(source->m_titleColor);
    // The press action setting is copied last, and only takes effect on the next press.
    m_bPressedActionEnabled = source->m_bPressedActionEnabled;
}

}  // namespace ui
}  // namespace engine
