#ifndef CLASSES_UI_RESOLVE_UI_HERORESOLVEEXPLAIN_H
#define CLASSES_UI_RESOLVE_UI_HERORESOLVEEXPLAIN_H

#include "Classes/UI/UI_MainCCSLayer.h"

namespace engine {
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace engine

// The page that explains decomposition, with the player's part-points balance. It takes every
// touch, so nothing beneath it reacts while it shows.
class UI_HeroResolveExplain : public UI_MainCCSLayer {
public:
    static UI_HeroResolveExplain* create();

    UI_HeroResolveExplain();
    ~UI_HeroResolveExplain() override;

    bool init() override;
    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);

private:
    engine::ui::Button* m_pBack;
    engine::ui::Label* m_pBalance;
};

#endif
