#ifndef CLASSES_UI_UI_SET_H
#define CLASSES_UI_UI_SET_H

#include "Classes/UI/UI_MainCCSLayer.h"

namespace engine {
namespace ui {
class Button;
}
}  // namespace engine

// The sound settings: a switch for the background music and one for the sound effects, bright
// when on and dimmed when off. Every change is stored at once through the game's setting data.
class UI_Set : public UI_MainCCSLayer {
public:
    // The buttons, by the tags the screen gives them.
    enum ButtonTag {
        kBackTag = 0,
        kMusicTag = 1,
        kEffectsTag = 2,
    };

    static UI_Set* create();

    UI_Set();
    ~UI_Set() override;

    bool init() override;
    void onEnter() override;
    // Leaving with the music switched off makes sure none plays on.
    void onExit() override;

    // The switches act as soon as the finger touches them.
    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);

    bool isMusicOn() const { return m_bMusicOn; }
    bool isEffectOn() const { return m_bEffectOn; }

private:
    engine::ui::Button* m_pBackButton;
    engine::ui::Button* m_pMusicButton;
    engine::ui::Button* m_pEffectButton;
    bool m_bMusicOn;
    bool m_bEffectOn;
};

#endif
