/*
 * Builds a bar from two image files and adds a label over it, placed and formatted by the bar's
 * type. Each setValue hands the value to CCBar first and then redraws the label from the bar's
 * stored value and maximum. setNextValue stores the coming value and redraws through setValue with
 * the current value. The hidden type keeps the label as an invisible child whose text is never
 * set.
 */
#include "Classes/engine_ex/CCQvValueBar.h"

#include <algorithm>

#include "Classes/utility/Util.h"
#include "Public/PublicFunc.h"
#include "engine/cocoa/CCString.h"
#include "engine/label_nodes/CCLabelTTF.h"
#include "engine/sprite_nodes/CCSprite.h"

namespace engine {
namespace extension {

namespace {

const char* const kLabelFont = "Marker Felt";
const float kLabelFontSize = 14;
const ccColor3B kLabelColour = {111, 111, 111};

}  // namespace

CCQvValueBar::CCQvValueBar() : m_pDisplayLabel(nullptr), m_eMode(MODE_PLAIN), m_fNextValue(0) {}

CCQvValueBar* CCQvValueBar::create(const char* backgroundFile, const char* progressFile,
                                   BAR_TYPE type)
{
    CCSprite* background = CCSprite::create(backgroundFile);
    CCSprite* progress = CCSprite::create(progressFile);
    // Both sprites are made before a bar is allocated, so an unreadable image returns null with
    // nothing to release.
    if (background == nullptr || progress == nullptr) {
        return nullptr;
    }
    auto* bar = new CCQvValueBar();
    return autoreleasedIf(bar, bar->initWithSprites(background, progress, type));
}

bool CCQvValueBar::initWithSprites(CCSprite* background, CCSprite* progress, BAR_TYPE type)
{
    m_pDisplayLabel = CCLabelTTF::create();
    if (m_pDisplayLabel == nullptr) {
        return false;
    }
    m_pDisplayLabel->setFontName(kLabelFont);
    if (!CCBar::initWithSprites(background, progress)) {
        return false;
    }
    // A fraction of the bar's height. For a bar 20 high, the time label sits at y 22, the
    // value/maximum label at y 10, and the increase label at the top edge, y 20.
    float labelHeight = 1.0f;
    switch (type) {
        case BAR_TYPE_TIME:
            m_eMode = MODE_TIME;
            labelHeight = 1.1f;
            break;
        case BAR_TYPE_VALUE_MAX:
            m_eMode = MODE_VALUE_MAX;
            labelHeight = 0.5f;
            break;
        case BAR_TYPE_VALUE_INCREASE:
            m_eMode = MODE_VALUE_INCREASE;
            break;
        // BAR_TYPE_HIDDEN and any value outside the enum land here.
        default:
            m_eMode = MODE_HIDDEN;
            m_pDisplayLabel->setVisible(false);
            break;
    }
    const CCSize size = getContentSize();
    m_pDisplayLabel->setFontSize(kLabelFontSize);
    m_pDisplayLabel->setColor(kLabelColour);
    m_pDisplayLabel->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pDisplayLabel->setPosition(CCPoint(size.width * 0.5f, labelHeight * size.height));
    addChild(m_pDisplayLabel);
    return true;
}

void CCQvValueBar::setValue(float value)
{
    // The base stores the value first, so the getValue() reads in showValue see it, while the
    // argument itself reaches the time mode.
    CCBar::setValue(value);
    showValue(value);
}

void CCQvValueBar::setNextValue(float next)
{
    m_fNextValue = next;
    // Re-sets the current value only to redraw the label with the new increase.
    setValue(getValue());
}

void CCQvValueBar::showValue(float value)
{
    if (m_pDisplayLabel == nullptr) {
        return;
    }
    // The bar may show a server's figure: one past int's range reads as the nearer end.
    const int shown = ClampToInt(static_cast<double>(getValue()));
    const int maximum = ClampToInt(static_cast<double>(getMaximumValue()));
    CCString* text = nullptr;
    switch (m_eMode) {
        case MODE_PLAIN:
            text = CCString::createWithFormat("%d", shown);
            break;
        case MODE_TIME:
            // The subtraction is done in long long, so extreme values cannot overflow int. With a
            // maximum of 300 and a value of 120, the label shows 180 seconds. A value of 350 gives
            // -50, which max turns into 0.
            text = createQvTimeStringFromSecond(
                std::max(0, ClampToInt(static_cast<long long>(maximum) -
                                       ClampToInt(static_cast<double>(value)))));
            break;
        case MODE_VALUE_MAX:
            text = CCString::createWithFormat("%d/%d", shown, maximum);
            break;
        case MODE_VALUE_INCREASE:
            // A value of 10 with a next value of 15 reads "10+5".
            text = CCString::createWithFormat(
                "%d+%d", shown, ClampToInt(static_cast<double>(m_fNextValue - getValue())));
            break;
        case MODE_HIDDEN:
            // Returns before setString, so a hidden bar's label text stays as it was.
            return;
    }
    m_pDisplayLabel->setString(text->getCString());
}

}  // namespace extension
}  // namespace engine
