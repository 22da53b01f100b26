#ifndef CLASSES_UI_RESOLVE_UI_HERORESOLVELIST_H
#define CLASSES_UI_RESOLVE_UI_HERORESOLVELIST_H

#include <vector>

#include "Public/Packets/HeroGuid.h"

// The hero list of the decomposition. Whoever opens the decomposition empties the selection
// before pushing it.
class UI_HeroResolveList {
public:
    // The heroes chosen to be decomposed.
    inline static std::vector<HeroGuid> s_vSrcHeroes;
};

#endif
