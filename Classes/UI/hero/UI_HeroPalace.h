#ifndef CLASSES_UI_HERO_UI_HEROPALACE_H
#define CLASSES_UI_HERO_UI_HEROPALACE_H

#include <set>

#include "Classes/UI/hero/HeroBrowseScreen.h"
#include "Public/Packets/HeroDynamicData.h"
#include "Public/Packets/HeroGuid.h"

class UIHeroListCard;

// The hero palace: every hero the player owns as a card, the team members first, in the chosen
// order; a tap opens the hero's details. The count shows the heroes against the hero slots.
class UI_HeroPalace : public HeroBrowseScreen {
public:
    // The sort property, kept between visits.
    inline static HeroListCardForSelectProperty s_dChangePropertyFlag = PROPERTY_LEVEL;

    static UI_HeroPalace* create();

    bool init() override;
    void selectEvent(engine::CCObject* card, int unused);

    // The card of a hero; null until it is made.
    UIHeroListCard* getCard(const HeroGuid& guid);

protected:
    HeroListCardForSelectProperty& sortProperty() override { return s_dChangePropertyFlag; }
    HeroListCardForSelectProperty nextProperty(HeroListCardForSelectProperty) const override;
    void sortBy(HeroListCardForSelectProperty property) override;
    void showCount(engine::ui::LabelAtlas* count) override;

private:
    UIHeroListCard* makeCard(const HeroDynamicData& hero);

    SortedHeroList m_sortedHeroes;
    // Taken when the screen is made; a chain changed meanwhile shows when it opens again.
    std::set<HeroGuid> m_destinyHeroes;
};

#endif
