#ifndef CLASSES_UI_HERO_UI_HEROLISTFORENHANCE_H
#define CLASSES_UI_HERO_UI_HEROLISTFORENHANCE_H

#include <vector>

#include "Public/Packets/HeroGuid.h"

// The hero list of the enhance flow. Whoever opens the flow sets the choosing mode and empties
// both selections before pushing the list.
class UI_HeroListForEnhance {
public:
    // True while the list chooses the hero to enhance, false while it chooses the materials.
    inline static bool s_bChooseTarget = false;
    // The hero to enhance: one guid once chosen.
    inline static std::vector<HeroGuid> s_vMainHero;
    // The heroes to be used up.
    inline static std::vector<HeroGuid> s_vSrcHeroes;
};

#endif
