#ifndef CLASSES_UI_HERO_UI_HEROMENUSTANDIN_H
#define CLASSES_UI_HERO_UI_HEROMENUSTANDIN_H

#include "Classes/UI/UI_ScreenStandIn.h"

// Holds the hero menu's place on the hero tab until the menu arrives: the stand-in's title over
// buttons named as the menu names them, for the hero screens built so far: the hero parts
// ("Button_sp"), and the treasure bag's way into item synthesis ("Button_dj"), which opens the
// synthesis of the first item the player holds that is made from a material.
class UI_HeroMenuStandIn : public UI_ScreenStandIn {
public:
    static UI_HeroMenuStandIn* create();

    bool initWithButtons();
    // The item the synthesis button opens; -1 when the player holds none made from a material.
    int getSynthesisItem() const { return m_nSynthesisItem; }

private:
    void addButton(const char* name, const char* caption, int row);
    void onButtonTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    int m_nSynthesisItem = -1;
};

#endif
