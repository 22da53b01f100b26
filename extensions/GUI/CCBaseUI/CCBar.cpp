/*
 * Lays out and drives a horizontal progress bar. initWithSprites sizes the node to the background,
 * centres the background in it and pins the progress sprite's left edge 4 points in, at mid
 * height. setValue clamps the value into the range and cuts the progress sprite's texture
 * rectangle to the matching share of the track. The range setters keep the minimum below the
 * maximum and then re-apply the stored value, so it is clamped again and the fill follows.
 */
#include "extensions/GUI/CCBaseUI/CCBar.h"

#include "engine/sprite_nodes/CCSprite.h"

namespace engine {
namespace extension {

namespace {

// Space left free at each end of the background.
const float kMargin = 4;

}  // namespace

// The fields stay unset until initWithSprites; they start at the values it gives so that a
// bar used too early reads defined values.
CCBar::CCBar()
    : m_fValue(0),
      m_fMinimumValue(0),
      m_fMaximumValue(1),
      m_pProgressSprite(nullptr),
      m_pBackgroundSprite(nullptr)
{
}

bool CCBar::initWithSprites(CCSprite* background, CCSprite* progress)
{
    ignoreAnchorPointForPosition(false);
    m_pBackgroundSprite = background;
    m_pProgressSprite = progress;

    const CCSize size = background->boundingBox().extent;
    setContentSize(size);
    background->setAnchorPoint(CCPoint(0.5f, 0.5f));
    background->setPosition(CCPoint(size.width * 0.5f, size.height * 0.5f));
    addChild(background);
    // Anchored at its left middle, so the fill stays pinned at the left margin while setValue
    // changes its width.
    progress->setAnchorPoint(CCPoint(0, 0.5f));
    progress->setPosition(CCPoint(kMargin, size.height * 0.5f));
    addChild(progress);

    m_fMinimumValue = 0;
    m_fMaximumValue = 1;
    setValue(0);
    return true;
}

void CCBar::setValue(float value)
{
    if (m_fMinimumValue > value) {
        value = m_fMinimumValue;
    }
    if (value > m_fMaximumValue) {
        value = m_fMaximumValue;
    }
    m_fValue = value;

    CCRect rect = m_pProgressSprite->getTextureRect();
    const float track = m_pBackgroundSprite->getContentSize().width - 2 * kMargin;
    // Example: a background 108 wide gives a track of 100; with range 0 to 1, a value of 0.25
    // gives a width of 25. The range setters always leave the maximum above the minimum, so the
    // divisor is never zero.
    rect.extent.width = (value - m_fMinimumValue) / (m_fMaximumValue - m_fMinimumValue) * track;
    m_pProgressSprite->setTextureRect(rect);
}

void CCBar::setMinimumValue(float minimumValue)
{
    m_fMinimumValue = minimumValue;
    if (m_fMaximumValue <= minimumValue) {
        m_fMaximumValue = minimumValue + 1;
    }
    setValue(m_fValue);
}

void CCBar::setMaximumValue(float maximumValue)
{
    m_fMaximumValue = maximumValue;
    if (m_fMinimumValue >= maximumValue) {
        m_fMinimumValue = maximumValue - 1;
    }
    setValue(m_fValue);
}

}  // namespace extension
}  // namespace engine
