#ifndef EXTENSIONS_GUI_CCBASEUI_CCBAR_H
#define EXTENSIONS_GUI_CCBASEUI_CCBAR_H

#include "engine/base_nodes/CCNode.h"

namespace engine {

class CCSprite;

namespace extension {

// A horizontal progress bar: a background sprite that sets the bar's size and a progress sprite
// whose visible width follows a value clamped into [minimum, maximum], leaving a margin of 4
// points at each end of the background. The fill cuts the progress image's texture rectangle
// (its left part shows); it does not scale it. Subclasses construct the bar and then call
// initWithSprites before anything else.
class CCBar : public CCNode {
public:
    CCBar();

    virtual float getValue() const { return m_fValue; }
    virtual void setValue(float value);
    virtual float getMinimumValue() const { return m_fMinimumValue; }
    // Moves the maximum to minimum + 1 when the range would be empty.
    virtual void setMinimumValue(float minimumValue);
    virtual float getMaximumValue() const { return m_fMaximumValue; }
    // Moves the minimum to maximum - 1 when the range would be empty.
    virtual void setMaximumValue(float maximumValue);
    virtual CCSprite* getProgressSprite() const { return m_pProgressSprite; }
    virtual CCSprite* getBackgroundSprite() const { return m_pBackgroundSprite; }
    // Both sprites become children; the bar takes the background's size. Range 0 to 1, value 0.
    virtual bool initWithSprites(CCSprite* background, CCSprite* progress);

private:
    CCBar(const CCBar&) = delete;
    CCBar& operator=(const CCBar&) = delete;

    float m_fValue;
    float m_fMinimumValue;
    float m_fMaximumValue;
    // Kept alive as children.
    CCSprite* m_pProgressSprite;
    CCSprite* m_pBackgroundSprite;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_GUI_CCBASEUI_CCBAR_H
