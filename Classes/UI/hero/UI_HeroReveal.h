#ifndef CLASSES_UI_HERO_UI_HEROREVEAL_H
#define CLASSES_UI_HERO_UI_HEROREVEAL_H

#include "Classes/UI/UI_MainCCSLayer.h"

union FIELD;

namespace engine {
namespace ui {
class ImageView;
class Label;
}  // namespace ui
}  // namespace engine

// Shows a hero just obtained: an egg drops, the hero's figure comes with its name, story and
// stars, and once the animation has ended a tap closes the screen and queues
// EVENT_HERO_REVEAL_CLOSED (46), on which whoever asked for the reveal goes on.
//
// How to open it: set s_nHeroTblIndex to the hero's table id, then queue EVENT_SHOW_POPUP_PANEL
// with PANEL_HERO_REVEAL (the hub puts it in its overlay layer); or, as the hero-part compound
// does, create() it and add it to a screen. It takes no other argument and removes itself.
class UI_HeroReveal : public UI_MainCCSLayer {
public:
    static constexpr int kMaxStars = 7;

    // The hero table id to reveal, set by the opener before the screen is made.
    inline static int s_nHeroTblIndex = 0;

    static UI_HeroReveal* create();

    UI_HeroReveal();
    ~UI_HeroReveal() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void playRevealAnimation();
    void eggDownOver(float elapsed);
    void onTimerRevealAnimationCompleted(float elapsed);
    void backgroundTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    bool canClose() const { return m_bCanClose; }
    engine::ui::ImageView* getStar(int index) const { return m_aStar[index]; }
    engine::ui::ImageView* getStarFrame(int index) const { return m_aStarBG[index]; }

private:
    void showHero(const FIELD* row);
    void placeStars(int stars, int slots);

    engine::ui::ImageView* m_pRole;
    engine::ui::Widget* m_pGoLayer;
    bool m_bCanClose;
    engine::ui::Label* m_pNameLabel;
    engine::ui::Label* m_pDescLabel;
    engine::ui::ImageView* m_aStarBG[kMaxStars];
    engine::ui::ImageView* m_aStar[kMaxStars];
};

#endif
