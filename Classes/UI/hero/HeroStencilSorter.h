#ifndef CLASSES_UI_HERO_HEROSTENCILSORTER_H
#define CLASSES_UI_HERO_HEROSTENCILSORTER_H

#include <vector>

#include "Classes/data/SortedHeroList.h"

// A hero of the handbook: its handbook number, its hero table id and the player's handbook value
// for it, -1 when the player never had the hero.
struct HeroStencil {
    int atlasNo;
    int heroId;
    int manualState;
};

// Every hero of the hero table that has a handbook number, in the chosen order, and the queue of
// those whose cards are still to be made, which follows the same order.
class HeroStencilSorter {
public:
    typedef bool (*Comparator)(const HeroStencil& a, const HeroStencil& b);

    HeroStencilSorter();

    // Reads the hero table in line order and the player's handbook.
    void init();
    // Sorts the display order and the queue by the property. Every order but the handbook
    // number's puts the heroes the player has had first; two never had go by handbook number.
    void sortHero(HeroListCardForSelectProperty property);

    const std::vector<HeroStencil>& getStencils() const { return m_vStencils; }
    std::vector<HeroStencil>& getToLoad() { return m_vToLoad; }
    const std::vector<HeroStencil>& getToLoad() const { return m_vToLoad; }
    bool hasStencilToLoad() const { return !m_vToLoad.empty(); }

private:
    static const int kProperties = 7;

    std::vector<HeroStencil> m_vStencils;
    std::vector<HeroStencil> m_vToLoad;
    Comparator m_comparators[kProperties];
};

#endif
