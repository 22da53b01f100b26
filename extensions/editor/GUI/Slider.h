#ifndef EXTENSIONS_EDITOR_GUI_SLIDER_H
#define EXTENSIONS_EDITOR_GUI_SLIDER_H

#include <string>

#include "extensions/editor/GUI/Widget.h"
#include "extensions/editor/Reader/ObjectFactory.h"

namespace engine {

class CCSprite;

namespace ui {

enum SliderEventType {
    SLIDER_PERCENTCHANGED = 0,
};

typedef void (CCObject::*SEL_SlidPercentChangedEvent)(CCObject* sender, SliderEventType type);
#define sliderpercentchangedselector(_SELECTOR) \
    static_cast<engine::ui::SEL_SlidPercentChangedEvent>(&_SELECTOR)

// A horizontal bar with a progress fill and a ball, holding a percent from 0 to 100 that a finger
// sets by touching or dragging. The bar is centred on the widget's origin. A drag belongs to the
// slider alone: it is not reported up, so an enclosing scroll view does not scroll.
class Slider : public Widget {
public:
    Slider();
    ~Slider() override;

    static Slider* create();
    // The creator the class registry calls for the name "Slider".
    static CCObject* createInstance();
    static extension::ObjectFactory::TInfo Type;
    // Sliders take touches from the start.
    bool init() override;

    // A null or empty name keeps the picture there is.
    void loadBarTexture(const char* fileName, TextureResType type = UI_TEX_TYPE_LOCAL);
    void loadProgressBarTexture(const char* fileName, TextureResType type = UI_TEX_TYPE_LOCAL);
    void loadSlidBallTextures(const char* normal, const char* pressed, const char* disabled,
                              TextureResType type = UI_TEX_TYPE_LOCAL);
    void loadSlidBallTextureNormal(const char* normal, TextureResType type = UI_TEX_TYPE_LOCAL);
    void loadSlidBallTexturePressed(const char* pressed, TextureResType type = UI_TEX_TYPE_LOCAL);
    void loadSlidBallTextureDisabled(const char* disabled, TextureResType type = UI_TEX_TYPE_LOCAL);

    // Nine-slice mode follows the widget's size, so it forces content adaptation off while it is
    // on and gives back the earlier choice when it is turned off.
    void setScale9Enabled(bool able);
    bool isScale9Enabled() const { return m_bScale9Enabled; }

    // Clamped to 0..100; the ball and the fill follow.
    void setPercent(int percent);
    int getPercent() const { return m_nPercent; }
    // The width that 0 to 100 % spans.
    float getBarLength() const { return m_fBarLength; }

    // Called with SLIDER_PERCENTCHANGED after every change a finger makes.
    void addEventListenerSlider(CCObject* target, SEL_SlidPercentChangedEvent selector);

    // Sets the percent from where the finger went down.
    bool onTouchBegan(CCTouch* touch, CCEvent* event) override;
    // Moves the ball with the finger; no focus change, no report to the parents, no move event.
    void onTouchMoved(CCTouch* touch, CCEvent* event) override;
    void onTouchEnded(CCTouch* touch, CCEvent* event) override;
    void onTouchCancelled(CCTouch* touch, CCEvent* event) override;

    // Refused (nothing changes) for `ignore` true while nine-slice mode is on.
    void ignoreContentAdaptWithSize(bool ignore) override;
    // The bar picture's size.
    const CCSize& getContentSize() const override;
    CCNode* getVirtualRenderer() override { return m_pBarRenderer; }
    const char* getDescription() const override;

    CCNode* getBarRenderer() const { return m_pBarRenderer; }
    CCNode* getProgressBarRenderer() const { return m_pProgressBarRenderer; }
    CCNode* getBallRenderer() const { return m_pSlidBallRenderer; }
    CCSprite* getBallNormalRenderer() const { return m_pSlidBallNormalRenderer; }
    CCSprite* getBallPressedRenderer() const { return m_pSlidBallPressedRenderer; }
    CCSprite* getBallDisabledRenderer() const { return m_pSlidBallDisabledRenderer; }

protected:
    void onSizeChanged() override;
    void initRenderer() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void updateTextureColor() override;
    void updateTextureOpacity() override;
    void updateTextureRGBA() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    void barRendererScaleChangedWithSize();
    void progressBarRendererScaleChangedWithSize();
    // The percent at a point of the widget's node space.
    int getPercentWithBallPos(float x) const;
    void percentChangedEvent();
    void showBall(bool normal, bool pressed, bool disabled);
    template <typename Apply>
    void forEachPicture(Apply apply);

    CCNode* m_pBarRenderer = nullptr;
    CCNode* m_pProgressBarRenderer = nullptr;
    CCSize m_progressBarTextureSize;
    CCSprite* m_pSlidBallNormalRenderer = nullptr;
    CCSprite* m_pSlidBallPressedRenderer = nullptr;
    CCSprite* m_pSlidBallDisabledRenderer = nullptr;
    CCNode* m_pSlidBallRenderer = nullptr;
    float m_fBarLength = 0;
    int m_nPercent = 0;
    bool m_bScale9Enabled = false;
    bool m_bPrevIgnoreSize = true;
    std::string m_strTextureFile;
    std::string m_strProgressBarTextureFile;
    std::string m_strSlidBallNormalTextureFile;
    std::string m_strSlidBallPressedTextureFile;
    std::string m_strSlidBallDisabledTextureFile;
    CCRect m_capInsetsBarRenderer;
    CCRect m_capInsetsProgressBarRenderer;
    CCObject* m_pSliderEventListener = nullptr;
    SEL_SlidPercentChangedEvent m_pfnSliderEventSelector = nullptr;
    TextureResType m_eBarTexType = UI_TEX_TYPE_LOCAL;
    TextureResType m_eProgressBarTexType = UI_TEX_TYPE_LOCAL;
    TextureResType m_eBallNTexType = UI_TEX_TYPE_LOCAL;
    TextureResType m_eBallPTexType = UI_TEX_TYPE_LOCAL;
    TextureResType m_eBallDTexType = UI_TEX_TYPE_LOCAL;
};

}  // namespace ui
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_GUI_SLIDER_H
