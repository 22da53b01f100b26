#ifndef CLASSES_UI_HERO_UI_HEROREVEAL_H
#define CLASSES_UI_HERO_UI_HEROREVEAL_H

// The reveal of a hero obtained for the first time, opened as the overlay panel
// PANEL_HERO_REVEAL. Its opener names the hero here first; closing it queues
// EVENT_HERO_REVEAL_CLOSED, on which the opener goes on.
class UI_HeroReveal {
public:
    inline static int s_nHeroTblIndex = 0;
};

#endif
