#ifndef CLASSES_UI_RESOLVE_UI_HERORESOLVERESULT_H
#define CLASSES_UI_RESOLVE_UI_HERORESOLVERESULT_H

#include "Public/Packets/HeroPackets.h"

// The hero decomposition result popup; the decomposition reply fills what it shows.
class UI_HeroResolveResult {
public:
    inline static SCHeroSplitResult s_Result;
};

#endif
