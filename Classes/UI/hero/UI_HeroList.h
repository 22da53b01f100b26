#ifndef CLASSES_UI_HERO_UI_HEROLIST_H
#define CLASSES_UI_HERO_UI_HEROLIST_H

// The hero list for a team slot. Whoever opens it names the position first.
class UI_HeroList {
public:
    // The position (0 to 3) of the active hero team that the list fills.
    inline static int s_nTeamMemberIndex = 0;
};

#endif
