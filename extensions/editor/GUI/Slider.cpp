// Sections: construction; pictures; nine-slice mode; percent; touch; size; press looks; colour;
// cloning.

#include "extensions/editor/GUI/Slider.h"

#include <algorithm>

#include "engine/sprite_nodes/CCSprite.h"
#include "engine/touch_dispatcher/CCTouch.h"
#include "extensions/editor/GUI/PictureRenderer.h"

namespace engine {
namespace ui {

namespace {

// The renderers draw bar, then fill, then ball, from back to front. All three orders are negative,
// so they sit behind widget children added at z-order 0 or above.
const int kBarZOrder = -3;
const int kProgressZOrder = -2;
const int kBallZOrder = -1;
const int kRendererTag = -1;

// Scales the renderer so that a picture of `natural` size fills `size`; a picture without an
// area cannot be stretched and goes back to scale 1 (false).
bool scaleRenderer(CCNode* renderer, const CCSize& size, const CCSize& natural)
{
    if (natural.width <= 0 || natural.height <= 0) {
        renderer->setScale(1.0f);
        return false;
    }
    // A 180 x 16 picture asked to fill 200 x 20 gets a scale of 200/180 across and 20/16 down.
    renderer->setScale(size.width / natural.width, size.height / natural.height);
    return true;
}

}  // namespace

// Construction ---------------------------------------------------------------------------------

Slider::Slider() = default;

Slider::~Slider() = default;

Slider* Slider::create()
{
    auto* slider = new Slider();
    return autoreleasedIf(slider, slider->init());
}

CCObject* Slider::createInstance()
{
    return create();
}

// Registers the name "Slider" with the object factory when statics are initialised, so readers can
// build a slider by its name.
extension::ObjectFactory::TInfo Slider::Type("Slider", &Slider::createInstance);

bool Slider::init()
{
    if (!Widget::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

// Bar and fill start as plain pictures, which matches m_bScale9Enabled's initial false.
// setScale9Enabled swaps them for the other kind later.
void Slider::initRenderer()
{
    m_pBarRenderer = createPictureRenderer(false);
    m_pProgressBarRenderer = createPictureRenderer(false);
    // The fill's left-middle anchor makes it grow to the right from its left edge as setPercent
    // widens it.
    m_pProgressBarRenderer->setAnchorPoint(CCPoint(0.0f, 0.5f));
    CCNodeRGBA::addChild(m_pBarRenderer, kBarZOrder, kRendererTag);
    CCNodeRGBA::addChild(m_pProgressBarRenderer, kProgressZOrder, kRendererTag);
    m_pSlidBallNormalRenderer = CCSprite::create();
    m_pSlidBallPressedRenderer = CCSprite::create();
    m_pSlidBallPressedRenderer->setVisible(false);
    m_pSlidBallDisabledRenderer = CCSprite::create();
    m_pSlidBallDisabledRenderer->setVisible(false);
    // The ball is a bare node holding the three state sprites. One setPosition moves them all
    // together, and showBall only flips their visibility. Only the normal sprite starts visible.
    m_pSlidBallRenderer = CCNode::create();
    m_pSlidBallRenderer->addChild(m_pSlidBallNormalRenderer);
    m_pSlidBallRenderer->addChild(m_pSlidBallPressedRenderer);
    m_pSlidBallRenderer->addChild(m_pSlidBallDisabledRenderer);
    CCNodeRGBA::addChild(m_pSlidBallRenderer, kBallZOrder, kRendererTag);
}

// Visits the five pictures. The ball's container node is left out because it holds no picture of
// its own.
template <typename Apply>
void Slider::forEachPicture(Apply apply)
{
    apply(m_pBarRenderer);
    apply(m_pProgressBarRenderer);
    apply(m_pSlidBallNormalRenderer);
    apply(m_pSlidBallPressedRenderer);
    apply(m_pSlidBallDisabledRenderer);
}

const char* Slider::getDescription() const
{
    return "Slider";
}

// Pictures -------------------------------------------------------------------------------------

void Slider::loadBarTexture(const char* fileName, TextureResType type)
{
    // A null or empty name returns before anything is recorded, so the stored name stays too.
    // setScale9Enabled and copySpecialProperties reload from that stored name.
    if (!fileName || !*fileName) {
        return;
    }
    m_strTextureFile = fileName;
    m_eBarTexType = type;
    // Loaded into whichever renderer kind the current nine-slice mode made.
    loadPicture(m_pBarRenderer, m_bScale9Enabled, fileName, type, this);
    updateRGBAToRenderer(m_pBarRenderer);
    barRendererScaleChangedWithSize();
    // The fill is refitted too, because in ignore-size mode it is scaled to the bar's size, which
    // may just have changed.
    progressBarRendererScaleChangedWithSize();
}

void Slider::loadProgressBarTexture(const char* fileName, TextureResType type)
{
    if (!fileName || !*fileName) {
        return;
    }
    m_strProgressBarTextureFile = fileName;
    m_eProgressBarTexType = type;
    loadPicture(m_pProgressBarRenderer, m_bScale9Enabled, fileName, type, this);
    updateRGBAToRenderer(m_pProgressBarRenderer);
    // The anchor is set again after the load, so the fill keeps growing from its left edge.
    m_pProgressBarRenderer->setAnchorPoint(CCPoint(0.0f, 0.5f));
    // Records the whole picture's size, apart from any later scale or cut. setPercent cuts the
    // fill as a fraction of this width.
    m_progressBarTextureSize = m_pProgressBarRenderer->getContentSize();
    progressBarRendererScaleChangedWithSize();
}

void Slider::loadSlidBallTextures(const char* normal, const char* pressed, const char* disabled,
                                  TextureResType type)
{
    loadSlidBallTextureNormal(normal, type);
    loadSlidBallTexturePressed(pressed, type);
    loadSlidBallTextureDisabled(disabled, type);
}

void Slider::loadSlidBallTextureNormal(const char* normal, TextureResType type)
{
    if (!normal || !*normal) {
        return;
    }
    m_strSlidBallNormalTextureFile = normal;
    m_eBallNTexType = type;
    // Ball pictures are always loaded plain, never nine-slice, and keep their own size whatever
    // the widget's size.
    loadPicture(m_pSlidBallNormalRenderer, false, normal, type, this);
    updateRGBAToRenderer(m_pSlidBallNormalRenderer);
}

void Slider::loadSlidBallTexturePressed(const char* pressed, TextureResType type)
{
    if (!pressed || !*pressed) {
        return;
    }
    m_strSlidBallPressedTextureFile = pressed;
    m_eBallPTexType = type;
    loadPicture(m_pSlidBallPressedRenderer, false, pressed, type, this);
    updateRGBAToRenderer(m_pSlidBallPressedRenderer);
}

void Slider::loadSlidBallTextureDisabled(const char* disabled, TextureResType type)
{
    if (!disabled || !*disabled) {
        return;
    }
    m_strSlidBallDisabledTextureFile = disabled;
    m_eBallDTexType = type;
    loadPicture(m_pSlidBallDisabledRenderer, false, disabled, type, this);
    updateRGBAToRenderer(m_pSlidBallDisabledRenderer);
}

const CCSize& Slider::getContentSize() const
{
    return m_pBarRenderer->getContentSize();
}

// Nine-slice mode ------------------------------------------------------------------------------

void Slider::setScale9Enabled(bool able)
{
    if (able == m_bScale9Enabled) {
        return;
    }
    m_bScale9Enabled = able;
    // Both bar renderers are removed with cleanup and replaced by new ones of the requested kind.
    CCNodeRGBA::removeChild(m_pBarRenderer, true);
    CCNodeRGBA::removeChild(m_pProgressBarRenderer, true);
    m_pBarRenderer = createPictureRenderer(able);
    m_pProgressBarRenderer = createPictureRenderer(able);
    m_pProgressBarRenderer->setAnchorPoint(CCPoint(0.0f, 0.5f));
    // The copies keep the names steady while the loads below assign the same members. An empty
    // name returns early and leaves the new renderer without a picture.
    const std::string bar = m_strTextureFile;
    const std::string progress = m_strProgressBarTextureFile;
    loadBarTexture(bar.c_str(), m_eBarTexType);
    loadProgressBarTexture(progress.c_str(), m_eProgressBarTexType);
    // The renderers join the tree only after loading; the loads' own refits have already run on
    // them.
    CCNodeRGBA::addChild(m_pBarRenderer, kBarZOrder, kRendererTag);
    CCNodeRGBA::addChild(m_pProgressBarRenderer, kProgressZOrder, kRendererTag);
    if (able) {
        // ignoreContentAdaptWithSize(false) overwrites m_bPrevIgnoreSize with false, so the
        // earlier choice is saved and written back. For example, a slider that ignored size (true)
        // turns nine-slice on, stops ignoring size, and remembers true for when nine-slice goes
        // off.
        const bool ignoreBefore = m_bIgnoreSize;
        ignoreContentAdaptWithSize(false);
        m_bPrevIgnoreSize = ignoreBefore;
    } else {
        ignoreContentAdaptWithSize(m_bPrevIgnoreSize);
    }
    // The stored insets are applied again to the fresh renderers, together with the mode flag.
    setPictureCapInsets(m_pBarRenderer, able, m_capInsetsBarRenderer);
    setPictureCapInsets(m_pProgressBarRenderer, able, m_capInsetsProgressBarRenderer);
}

void Slider::ignoreContentAdaptWithSize(bool ignore)
{
    // A refused call also leaves m_bPrevIgnoreSize untouched, so the choice to restore is kept.
    if (m_bScale9Enabled && ignore) {
        return;
    }
    Widget::ignoreContentAdaptWithSize(ignore);
    m_bPrevIgnoreSize = ignore;
}

// Percent --------------------------------------------------------------------------------------

void Slider::setPercent(int percent)
{
    // With a 200-point bar and 25 %, the distance is 50. The bar is centred on 0, so the ball sits
    // at -100 + 50 = -50.
    m_nPercent = std::clamp(percent, 0, 100);
    const float fraction = m_nPercent / 100.0f;
    const float distance = m_fBarLength * fraction;
    m_pSlidBallRenderer->setPosition(CCPoint(-m_fBarLength * 0.5f + distance, 0.0f));
    // A nine-slice fill is resized to the distance in width at the fill picture's height. A plain
    // fill instead keeps its scale and shows a narrower part of its texture.
    if (m_bScale9Enabled) {
        setPicturePreferredSize(m_pProgressBarRenderer, true,
                                CCSize(distance, m_progressBarTextureSize.height));
        return;
    }
    auto* sprite = static_cast<CCSprite*>(m_pProgressBarRenderer);
    CCRect rect = sprite->getTextureRect();
    // Only the width changes. At 25 %, a 180-wide picture shows its left 45 texels, which the
    // renderer's scale then stretches like the full bar.
    rect.extent.width = m_progressBarTextureSize.width * fraction;
    sprite->setTextureRect(rect, sprite->isTextureRectRotated(), rect.extent);
}

// A bar without length has no positions along it: every point is its start.
int Slider::getPercentWithBallPos(float x) const
{
    if (m_fBarLength <= 0) {
        return 0;
    }
    // For x = -50 on a 200 bar, (-50 + 100) / 200 * 100 = 25. The clamp to -1..101 keeps far-off
    // points near the range. The int cast truncates toward zero, so -0.5 becomes 0. setPercent
    // clamps the rest to 0..100.
    const float percent = (x + m_fBarLength * 0.5f) / m_fBarLength * 100.0f;
    return static_cast<int>(std::clamp(percent, -1.0f, 101.0f));
}

void Slider::addEventListenerSlider(CCObject* target, SEL_SlidPercentChangedEvent selector)
{
    // One listener at a time; a new call replaces the old pair.
    m_pSliderEventListener = target;
    m_pfnSliderEventSelector = selector;
}

void Slider::percentChangedEvent()
{
    // Nothing is sent unless both target and selector are set.
    if (m_pSliderEventListener && m_pfnSliderEventSelector) {
        (m_pSliderEventListener->*m_pfnSliderEventSelector)(this, SLIDER_PERCENTCHANGED);
    }
}

// Touch ----------------------------------------------------------------------------------------

bool Slider::onTouchBegan(CCTouch* touch, CCEvent* event)
{
    // The hit flag and start point are read only after the base handler has run. A press that
    // missed the slider leaves the percent alone.
    const bool claimed = Widget::onTouchBegan(touch, event);
    if (m_bHitted) {
        const CCPoint local = convertToNodeSpace(m_touchStartPos);
        // The start point is taken into the slider's node space, where the bar runs from -length/2
        // to +length/2.
        setPercent(getPercentWithBallPos(local.x));
        percentChangedEvent();
    }
    return claimed;
}

void Slider::onTouchMoved(CCTouch* touch, CCEvent*)
{
    m_touchMovePos = touch->getLocation();
    const CCPoint local = convertToNodeSpace(m_touchMovePos);
    // The ball follows the finger's x first. setPercent then moves it to the spot of the clamped
    // whole percent, so a finger past either end leaves the ball at that end.
    m_pSlidBallRenderer->setPosition(CCPoint(local.x, 0.0f));
    setPercent(getPercentWithBallPos(local.x));
    // An event goes out on every move, even when the percent is unchanged.
    percentChangedEvent();
}

void Slider::onTouchEnded(CCTouch* touch, CCEvent* event)
{
    Widget::onTouchEnded(touch, event);
}

void Slider::onTouchCancelled(CCTouch* touch, CCEvent* event)
{
    Widget::onTouchCancelled(touch, event);
}

// Size -----------------------------------------------------------------------------------------

void Slider::onSizeChanged()
{
    // The bar is refitted first because, in ignore-size mode, it sets m_size and m_fBarLength,
    // which the fill's refit then uses.
    Widget::onSizeChanged();
    barRendererScaleChangedWithSize();
    progressBarRendererScaleChangedWithSize();
}

void Slider::barRendererScaleChangedWithSize()
{
    // When ignoring size, the bar keeps its natural scale and the widget takes its size. For
    // example, a 200 x 20 picture makes the widget 200 x 20 and the bar length 200.
    if (m_bIgnoreSize) {
        m_pBarRenderer->setScale(1.0f);
        m_size = m_pBarRenderer->getContentSize();
        m_fBarLength = m_size.width;
    } else {
        // Otherwise the bar length is the widget width, and the bar is resized (nine-slice) or
        // stretched (plain) to the widget.
        m_fBarLength = m_size.width;
        if (m_bScale9Enabled) {
            setPicturePreferredSize(m_pBarRenderer, true, m_size);
        } else if (!stretchRendererToSize(m_pBarRenderer, m_size)) {
            // When the stretch reports failure, the ball and fill are not placed again.
            return;
        }
    }
    // Places the ball and fill again for the same percent along the new length.
    setPercent(m_nPercent);
}

// The fill is measured against its whole picture: the sprite's own rectangle is cut to the
// percent. A slider without a fill picture has nothing to scale.
void Slider::progressBarRendererScaleChangedWithSize()
{
    // When ignoring size, m_size is the bar's natural size, so a plain fill is scaled to match the
    // bar. For example, a 200 x 20 bar over a 180 x 16 fill gives a scale of 200/180 by 20/16.
    if (m_bIgnoreSize) {
        if (!m_bScale9Enabled &&
            !scaleRenderer(m_pProgressBarRenderer, m_size, m_progressBarTextureSize)) {
            return;
        }
    } else if (m_bScale9Enabled) {
        // A nine-slice fill is sized to the widget, and its new size becomes the width the percent
        // is measured against.
        setPicturePreferredSize(m_pProgressBarRenderer, true, m_size);
        m_progressBarTextureSize = m_pProgressBarRenderer->getContentSize();
    } else if (!scaleRenderer(m_pProgressBarRenderer, m_size, m_progressBarTextureSize)) {
        return;
    }
    // With its left-middle anchor, placing the fill at -length/2 lines its left edge up with the
    // bar's start.
    m_pProgressBarRenderer->setPosition(CCPoint(-m_fBarLength * 0.5f, 0.0f));
    setPercent(m_nPercent);
}

// Press looks ----------------------------------------------------------------------------------

void Slider::showBall(bool normal, bool pressed, bool disabled)
{
    // Each of the three callers below shows exactly one ball picture and hides the other two.
    m_pSlidBallNormalRenderer->setVisible(normal);
    m_pSlidBallPressedRenderer->setVisible(pressed);
    m_pSlidBallDisabledRenderer->setVisible(disabled);
}

void Slider::onPressStateChangedToNormal()
{
    showBall(true, false, false);
}

void Slider::onPressStateChangedToPressed()
{
    showBall(false, true, false);
}

void Slider::onPressStateChangedToDisabled()
{
    showBall(false, false, true);
}

// Colour ---------------------------------------------------------------------------------------

void Slider::updateTextureColor()
{
    // Colour, opacity, or both go to each of the five pictures alike.
    forEachPicture([this](CCNode* picture) { updateColorToRenderer(picture); });
}

void Slider::updateTextureOpacity()
{
    forEachPicture([this](CCNode* picture) { updateOpacityToRenderer(picture); });
}

void Slider::updateTextureRGBA()
{
    forEachPicture([this](CCNode* picture) { updateRGBAToRenderer(picture); });
}

// Cloning --------------------------------------------------------------------------------------

Widget* Slider::createCloneInstance()
{
    return create();
}

void Slider::copySpecialProperties(Widget* model)
{
    // A model that is not a slider is ignored.
    auto* source = dynamic_cast<Slider*>(model);
    if (!source) {
        return;
    }
    // Copied first because setScale9Enabled reads it when turning nine-slice off and overwrites it
    // when turning it on.
    m_bPrevIgnoreSize = source->m_bPrevIgnoreSize;
    // The mode is set before the loads, so the pictures go into renderers of the right kind.
    setScale9Enabled(source->m_bScale9Enabled);
    loadBarTexture(source->m_strTextureFile.c_str(), source->m_eBarTexType);
    loadProgressBarTexture(source->m_strProgressBarTextureFile.c_str(),
                           source->m_eProgressBarTexType);
    loadSlidBallTextureNormal(source->m_strSlidBallNormalTextureFile.c_str(),
                              source->m_eBallNTexType);
    loadSlidBallTexturePressed(source->m_strSlidBallPressedTextureFile.c_str(),
                               source->m_eBallPTexType);
    loadSlidBallTextureDisabled(source->m_strSlidBallDisabledTextureFile.c_str(),
                                source->m_eBallDTexType);
    // The percent comes last, once the pictures and their sizes are in place, so the ball and fill
    // are placed against them.
    setPercent(source->getPercent());
}

}  // namespace ui
}  // namespace engine
