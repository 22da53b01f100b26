#ifndef EXTENSIONS_EDITOR_GUI_LOADINGBAR_H
#define EXTENSIONS_EDITOR_GUI_LOADINGBAR_H

#include <string>

#include "extensions/editor/GUI/Widget.h"
#include "extensions/editor/Reader/ObjectFactory.h"

namespace engine {
namespace ui {

enum LoadingBarType {
    // Anchored at its left end, growing to the right.
    LOADING_BAR_LEFT = 0,
    // Anchored at its right end, the picture mirrored, growing to the left.
    LOADING_BAR_RIGHT = 1,
};

// The progress bar: one picture (a sprite, or a nine-slice sprite while nine-slice mode is on)
// shown to a percentage of its length, centred on the widget's origin whatever its anchor. The
// animated form moves the shown value to a new target in steps of 0.2 s, for bars that trail
// behind the value they show.
class LoadingBar : public Widget {
public:
    LoadingBar();
    // Stops the animated form's tick first.
    ~LoadingBar() override;

    static LoadingBar* create();
    // The creator the class registry calls for the name "LoadingBar".
    static CCObject* createInstance();
    static extension::ObjectFactory::TInfo Type;

    // A null or empty name keeps the picture there is. A sprite bar shows its whole picture until
    // the next setPercent.
    void loadTexture(const char* fileName, TextureResType type = UI_TEX_TYPE_LOCAL);
    // Nine-slice mode follows the widget's size, so it forces content adaptation off while it is
    // on and gives back the earlier choice when it is turned off.
    void setScale9Enabled(bool able);
    bool isScale9Enabled() const { return m_bScale9Enabled; }
    // Kept while nine-slice mode is off, so that turning it on applies them.
    void setCapInsets(const CCRect& capInsets);
    const CCRect& getCapInsets() const { return m_capInsets; }

    void setDirection(LoadingBarType type);
    LoadingBarType getDirection() const { return m_nBarType; }

    // Shows p percent at once. Refused (nothing changes) outside 0..100 and while the bar has no
    // length yet.
    void setPercent(int percent);
    // Heads for p percent over the given seconds, one step every 0.2 s; a running animation is
    // first finished at its own target. The target is what getPercent reports from now on.
    void setPercent(int percent, float seconds);
    int getPercent() const { return m_nTargetPercent; }
    // What the picture shows now; behind getPercent while animating.
    int getShownPercent() const { return m_nPercent; }
    // The length 100 % covers.
    float getTotalLength() const { return m_fTotalLength; }

    // Refused (nothing changes) for `ignore` true while nine-slice mode is on.
    void ignoreContentAdaptWithSize(bool ignore) override;
    // The picture's size as last loaded.
    const CCSize& getContentSize() const override { return m_barRendererTextureSize; }
    CCNode* getVirtualRenderer() override { return m_pBarRenderer; }
    const char* getDescription() const override;

protected:
    void onSizeChanged() override;
    void initRenderer() override;
    void updateTextureColor() override;
    void updateTextureOpacity() override;
    void updateTextureRGBA() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    // Scales the picture to the effective size, or makes the size follow the picture.
    void barRendererScaleChangedWithSize();
    // The anchor, position and (sprite) mirroring of the current direction.
    void placeRenderer();
    void placeRendererAnchorAndFlip();
    // Draws the picture at the given percent without touching the stored values.
    void showPercent(int percent);
    // The animated form's step.
    void SetPercentScedule(float dt);

    LoadingBarType m_nBarType = LOADING_BAR_LEFT;
    int m_nPercent = 100;
    float m_fTotalLength = 0;
    CCNode* m_pBarRenderer = nullptr;
    TextureResType m_eRenderBarTexType = UI_TEX_TYPE_LOCAL;
    CCSize m_barRendererTextureSize;
    bool m_bScale9Enabled = false;
    bool m_bPrevIgnoreSize = true;
    CCRect m_capInsets;
    std::string m_strTextureFile;
    int m_nTargetPercent = 100;
    float m_fRemainingTime = 0;
};

}  // namespace ui
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_GUI_LOADINGBAR_H
