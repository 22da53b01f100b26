#ifndef CLASSES_ENGINE_EX_CCQVVALUEBAR_H
#define CLASSES_ENGINE_EX_CCQVVALUEBAR_H

#include "extensions/GUI/CCBaseUI/CCBar.h"

namespace engine {

class CCLabelTTF;
class CCSprite;

namespace extension {

// A value bar with a label over it that reads the bar as its type says: the time left, value
// and maximum, value and the coming increase, or nothing.
class CCQvValueBar : public CCBar {
public:
    enum BAR_TYPE {
        BAR_TYPE_TIME = 0,
        BAR_TYPE_VALUE_MAX = 2,
        BAR_TYPE_VALUE_INCREASE = 3,
        BAR_TYPE_HIDDEN = 4,
    };

    CCQvValueBar();

    // Autoreleased; null when an image cannot be read.
    static CCQvValueBar* create(const char* backgroundFile, const char* progressFile,
                                BAR_TYPE type);

    // In the time mode the label counts the unclamped value against the maximum, so a value past
    // the end reads as no time left.
    void setValue(float value) override;

    virtual CCLabelTTF* getDisplayValueLabel() const { return m_pDisplayLabel; }
    virtual float getNextValue() const { return m_fNextValue; }
    virtual void setNextValue(float next);
    virtual bool initWithSprites(CCSprite* background, CCSprite* progress, BAR_TYPE type);

private:
    // Until a type is given the label shows the plain value.
    enum DisplayMode { MODE_PLAIN, MODE_TIME, MODE_VALUE_MAX, MODE_VALUE_INCREASE, MODE_HIDDEN };

    using CCBar::initWithSprites;
    void showValue(float value);

    CCLabelTTF* m_pDisplayLabel;
    DisplayMode m_eMode;
    float m_fNextValue;
};

}  // namespace extension
}  // namespace engine

#endif
