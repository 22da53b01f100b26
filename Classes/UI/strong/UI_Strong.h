#ifndef CLASSES_UI_STRONG_UI_STRONG_H
#define CLASSES_UI_STRONG_UI_STRONG_H

#include "Classes/UI/UI_MainCCSLayer.h"

class UI_StrongTabPanel;

namespace engine {
namespace ui {
class Button;
class ImageView;
class LabelAtlas;
class Layout;
}  // namespace ui
}  // namespace engine

// The guide to growing stronger: the active team's battle score and three tabs of suggestions
// from the guide's table; a suggestion takes the player to the feature it names once that
// feature is open. A tab's panel is made the first time it shows and then only shown or hidden.
class UI_Strong : public UI_MainCCSLayer {
public:
    static const int kTabs = 3;

    static UI_Strong* create();

    UI_Strong();
    ~UI_Strong() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void touchEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    // Shows tab k (1 to 3) and hides the others; any other k does nothing.
    void addPanel(int k);

    // Tab k's panel; null until it first shows.
    UI_StrongTabPanel* getPanel(int k) const;

private:
    engine::ui::Button* m_pBack;
    engine::ui::ImageView* m_pMarker;
    engine::ui::Button* m_pTabs[kTabs];
    engine::ui::Layout* m_pPanelHolder;
    engine::ui::LabelAtlas* m_pScore;
    UI_StrongTabPanel* m_pPanels[kTabs];
};

#endif
