#ifndef CLASSES_DATA_SORTEDHEROLIST_H
#define CLASSES_DATA_SORTEDHEROLIST_H

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "Public/Packets/HeroDynamicData.h"
#include "Public/Packets/HeroGuid.h"

// The property a hero list is sorted by, and the value its cards show under the head.
enum HeroListCardForSelectProperty {
    PROPERTY_LEVEL = 0,
    PROPERTY_HP = 1,
    PROPERTY_ATTACK = 2,
    PROPERTY_SPEED = 3,
    PROPERTY_ACQUISITION = 4,
    PROPERTY_HANDBOOK = 5,
    PROPERTY_BATTLE_SCORE = 6,
};

// The model behind a hero list screen: the owned heroes a screen's filter accepts, sorted by a
// property with the heroes of the hero teams first, each with its position at load time, and a
// queue of heroes whose cards are still to be made (a few per frame), handed out in display order
// so that the rows in view get their cards first.
class SortedHeroList {
public:
    typedef bool (*HeroFilter)(const HeroDynamicData& hero);
    typedef std::pair<HeroGuid, HeroDynamicData> Entry;

    SortedHeroList();

    // Loads the owned heroes the filter accepts (every hero without one), in guid order. A hero
    // without a hero-table row is reported with a tip and left out. Returns 1.
    int init(HeroFilter filter);
    // Team members first, then the property's order; not stable.
    void sortHero(HeroListCardForSelectProperty property);

    const std::vector<Entry>& getHeroes() const { return *m_pHeroes; }
    // The hero's position at load time; a guid that was not loaded gets (and keeps) 0.
    int getHeroTag(const HeroGuid& guid);
    // The first hero of the display order not handed out yet, from then on handed out; a default
    // record once every hero is.
    HeroDynamicData popHeroToLoad();
    bool hasHeroToLoad() const { return m_handedOut.size() < m_pHeroes->size(); }

private:
    typedef bool (*Comparator)(const Entry& left, const Entry& right);
    static const int kProperties = 7;

    std::unique_ptr<std::vector<Entry>> m_pHeroes;
    Comparator m_comparators[kProperties];
    std::map<HeroGuid, int> m_heroTags;
    std::set<HeroGuid> m_handedOut;
    // Every hero before this place in the display order is handed out.
    size_t m_nextToLoad;
};

#endif
