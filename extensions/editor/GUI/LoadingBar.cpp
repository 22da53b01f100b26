// Sections: construction; picture; nine-slice mode; direction and placement; percent; the
// animated form; size; colour; cloning.

#include "extensions/editor/GUI/LoadingBar.h"

#include <algorithm>

#include "engine/sprite_nodes/CCSprite.h"
#include "extensions/editor/GUI/PictureRenderer.h"

namespace engine {
namespace ui {

namespace {

const int kRendererZOrder = -1;
const int kRendererTag = -1;
// The animated form redraws this often, not every frame.
const float kAnimationStepSeconds = 0.2f;

bool validPercent(int percent)
{
    return percent >= 0 && percent <= 100;
}

}  // namespace

// Construction ---------------------------------------------------------------------------------

LoadingBar::LoadingBar() = default;

// The scheduler keeps the bar alive while its tick is scheduled, so this runs only once the tick
// is gone; cancelling again costs nothing and covers a bar that never entered a scene.
LoadingBar::~LoadingBar()
{
    unscheduleAllSelectors();
}

LoadingBar* LoadingBar::create()
{
    auto* bar = new LoadingBar();
    return autoreleasedIf(bar, bar->init());
}

CCObject* LoadingBar::createInstance()
{
    return create();
}

extension::ObjectFactory::TInfo LoadingBar::Type("LoadingBar", &LoadingBar::createInstance);

void LoadingBar::initRenderer()
{
    m_pBarRenderer = createPictureRenderer(false);
    CCNodeRGBA::addChild(m_pBarRenderer, kRendererZOrder, kRendererTag);
    m_pBarRenderer->setAnchorPoint(CCPoint(0.0f, 0.5f));
}

const char* LoadingBar::getDescription() const
{
    return "LoadingBar";
}

// Picture --------------------------------------------------------------------------------------

void LoadingBar::loadTexture(const char* fileName, TextureResType type)
{
    if (!fileName || !*fileName) {
        return;
    }
    m_eRenderBarTexType = type;
    m_strTextureFile = fileName;
    loadPicture(m_pBarRenderer, m_bScale9Enabled, fileName, type, this);
    setPictureCapInsets(m_pBarRenderer, m_bScale9Enabled, m_capInsets);
    updateRGBAToRenderer(m_pBarRenderer);
    m_barRendererTextureSize = m_pBarRenderer->getContentSize();
    placeRendererAnchorAndFlip();
    barRendererScaleChangedWithSize();
}

// Nine-slice mode ------------------------------------------------------------------------------

void LoadingBar::setScale9Enabled(bool able)
{
    if (able == m_bScale9Enabled) {
        return;
    }
    m_bScale9Enabled = able;
    CCNodeRGBA::removeChild(m_pBarRenderer, true);
    m_pBarRenderer = createPictureRenderer(able);
    const std::string fileName = m_strTextureFile;
    loadTexture(fileName.c_str(), m_eRenderBarTexType);
    CCNodeRGBA::addChild(m_pBarRenderer, kRendererZOrder, kRendererTag);
    if (able) {
        const bool ignoreBefore = m_bIgnoreSize;
        ignoreContentAdaptWithSize(false);
        m_bPrevIgnoreSize = ignoreBefore;
    } else {
        ignoreContentAdaptWithSize(m_bPrevIgnoreSize);
    }
    setCapInsets(m_capInsets);
    setPercent(m_nPercent);
}

void LoadingBar::setCapInsets(const CCRect& capInsets)
{
    m_capInsets = capInsets;
    setPictureCapInsets(m_pBarRenderer, m_bScale9Enabled, capInsets);
}

void LoadingBar::ignoreContentAdaptWithSize(bool ignore)
{
    if (m_bScale9Enabled && ignore) {
        return;
    }
    Widget::ignoreContentAdaptWithSize(ignore);
    m_bPrevIgnoreSize = ignore;
}

// Direction and placement ----------------------------------------------------------------------

void LoadingBar::setDirection(LoadingBarType type)
{
    if (type == m_nBarType) {
        return;
    }
    m_nBarType = type;
    placeRendererAnchorAndFlip();
    placeRenderer();
}

void LoadingBar::placeRendererAnchorAndFlip()
{
    if (m_nBarType != LOADING_BAR_LEFT && m_nBarType != LOADING_BAR_RIGHT) {
        return;
    }
    const bool right = m_nBarType == LOADING_BAR_RIGHT;
    m_pBarRenderer->setAnchorPoint(CCPoint(right ? 1.0f : 0.0f, 0.5f));
    if (!m_bScale9Enabled) {
        static_cast<CCSprite*>(m_pBarRenderer)->setFlipX(right);
    }
}

// The bar is centred on the widget's origin: its fixed end half a length away.
void LoadingBar::placeRenderer()
{
    if (m_nBarType == LOADING_BAR_LEFT) {
        m_pBarRenderer->setPosition(CCPoint(-m_fTotalLength * 0.5f, 0.0f));
    } else if (m_nBarType == LOADING_BAR_RIGHT) {
        m_pBarRenderer->setPosition(CCPoint(m_fTotalLength * 0.5f, 0.0f));
    }
}

// Percent --------------------------------------------------------------------------------------

void LoadingBar::setPercent(int percent)
{
    if (!validPercent(percent) || m_fTotalLength <= 0) {
        return;
    }
    m_nPercent = percent;
    m_nTargetPercent = percent;
    showPercent(percent);
}

// A sprite bar cuts its picture's rectangle; the mirrored right-hand bar thereby loses the part
// at its left.
void LoadingBar::showPercent(int percent)
{
    const float fraction = percent / 100.0f;
    if (m_bScale9Enabled) {
        setPicturePreferredSize(m_pBarRenderer, true,
                                CCSize(m_fTotalLength * fraction, m_size.height));
        return;
    }
    auto* sprite = static_cast<CCSprite*>(m_pBarRenderer);
    CCRect rect = sprite->getTextureRect();
    rect.extent.width = m_barRendererTextureSize.width * fraction;
    sprite->setTextureRect(rect, sprite->isTextureRectRotated(), rect.extent);
}

// The animated form ----------------------------------------------------------------------------

void LoadingBar::setPercent(int percent, float seconds)
{
    setPercent(m_nTargetPercent);
    m_nTargetPercent = percent;
    m_fRemainingTime = seconds;
    unscheduleAllSelectors();
    schedule(schedule_selector(LoadingBar::SetPercentScedule), kAnimationStepSeconds);
}

// Each step covers the share of the remaining way that its time is of the remaining time. The
// target is not checked when the animation starts, so the steps keep the shown value inside
// 0..100, and an out-of-range target ends at the nearest end instead of leaving the bar short of
// it with a target no picture can show.
void LoadingBar::SetPercentScedule(float dt)
{
    const float remaining = m_fRemainingTime;
    m_fRemainingTime = remaining - dt;
    if (m_fRemainingTime <= 0) {
        unscheduleAllSelectors();
        if (!validPercent(m_nTargetPercent) && m_fTotalLength > 0) {
            m_nTargetPercent = std::clamp(m_nTargetPercent, 0, 100);
        }
        setPercent(m_nTargetPercent);
        return;
    }
    const int step = static_cast<int>((m_nTargetPercent - m_nPercent) * dt / remaining);
    m_nPercent = std::clamp(m_nPercent + step, 0, 100);
    showPercent(m_nPercent);
}

// Size -----------------------------------------------------------------------------------------

void LoadingBar::onSizeChanged()
{
    Widget::onSizeChanged();
    barRendererScaleChangedWithSize();
}

void LoadingBar::barRendererScaleChangedWithSize()
{
    if (m_bIgnoreSize) {
        if (m_bScale9Enabled) {
            return;
        }
        m_fTotalLength = m_barRendererTextureSize.width;
        m_pBarRenderer->setScale(1.0f);
        m_size = m_barRendererTextureSize;
    } else {
        m_fTotalLength = m_size.width;
        if (m_bScale9Enabled) {
            setPicturePreferredSize(m_pBarRenderer, true,
                                    CCSize(m_fTotalLength * m_nPercent / 100.0f, m_size.height));
        } else {
            // Measured against the whole picture: the sprite's own rectangle is cut to the
            // percent it shows.
            const CCSize& picture = m_barRendererTextureSize;
            if (picture.width <= 0 || picture.height <= 0) {
                m_pBarRenderer->setScale(1.0f);
                return;
            }
            m_pBarRenderer->setScale(m_size.width / picture.width, m_size.height / picture.height);
        }
    }
    placeRenderer();
}

// Colour ---------------------------------------------------------------------------------------

void LoadingBar::updateTextureColor()
{
    updateColorToRenderer(m_pBarRenderer);
}

void LoadingBar::updateTextureOpacity()
{
    updateOpacityToRenderer(m_pBarRenderer);
}

void LoadingBar::updateTextureRGBA()
{
    updateRGBAToRenderer(m_pBarRenderer);
}

// Cloning --------------------------------------------------------------------------------------

Widget* LoadingBar::createCloneInstance()
{
    return create();
}

void LoadingBar::copySpecialProperties(Widget* model)
{
    auto* source = dynamic_cast<LoadingBar*>(model);
    if (!source) {
        return;
    }
    m_bPrevIgnoreSize = source->m_bPrevIgnoreSize;
    setScale9Enabled(source->m_bScale9Enabled);
    loadTexture(source->m_strTextureFile.c_str(), source->m_eRenderBarTexType);
    setCapInsets(source->m_capInsets);
    setPercent(source->m_nPercent);
    setDirection(source->m_nBarType);
}

}  // namespace ui
}  // namespace engine
