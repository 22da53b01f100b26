#ifndef CLASSES_UI_PAY_UI_VIP_H
#define CLASSES_UI_PAY_UI_VIP_H

#include <set>

#include "Classes/UI/UI_MainCCSLayer.h"
#include "extensions/editor/GUI/PageView.h"

namespace engine {
namespace ui {
class Button;
class LabelAtlas;
class Layout;
class LoadingBar;
class RichText;
}  // namespace ui
}  // namespace engine

// The VIP levels: the player's level, how much more the next one needs, and one page per level
// with that level's benefits. Pages are filled when first shown: the player's own at entry,
// another the first time an arrow leads to it. What it shows is taken when it enters.
class UI_VIP : public UI_MainCCSLayer {
public:
    static UI_VIP* create();

    UI_VIP();
    ~UI_VIP() override;

    bool init() override;
    void onEnter() override;

    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    // The arrows act as the finger comes down.
    void buttonLeftTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonRightTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void pageViewEvent(engine::CCObject* sender, engine::ui::PageViewEventType type);

    // Fills the page when it has not been, then scrolls to it; out-of-range pages are ignored.
    void scrollToVipPage(int page);
    // Loads the level's page layout into its page once; a missing file leaves the page empty.
    void addVipIntroPage(int level);
    bool isPageLoaded(int level) const { return m_loadedPages.count(level) > 0; }
    engine::ui::RichText* getRequirementText() const { return m_pRequirement; }

private:
    void updateUI();
    void updateUIbyPage();
    void showRequirement(int need, int have);
    int pageCount();

    engine::ui::Button* m_pBackButton;
    engine::ui::Button* m_pLeftButton;
    engine::ui::Button* m_pRightButton;
    engine::ui::LabelAtlas* m_pPageLevel;
    engine::ui::LoadingBar* m_pVipExpBar;
    engine::ui::LabelAtlas* m_lblVipLv;
    engine::ui::Layout* m_pVipRequirementLayer;
    engine::ui::Layout* m_pVipFullLvLayer;
    engine::ui::PageView* m_pPages;
    engine::ui::RichText* m_pRequirement;
    std::set<int> m_loadedPages;
};

#endif
