#ifndef CLASSES_UI_HERO_UI_HEROLISTFOREVOLUTION_H
#define CLASSES_UI_HERO_UI_HEROLISTFOREVOLUTION_H

#include "Classes/UI/hero/HeroBrowseScreen.h"
#include "Public/Packets/HeroDynamicData.h"
#include "Public/Packets/HeroGuid.h"

class UIHeroListCard;

// Whether the hero has an evolution target: any of its row's four target columns names a hero.
bool heroHasEvoTargetFilter(const HeroDynamicData& hero);

// The heroes that can evolve into another kind, from which the player picks the one to evolve; a
// red point marks a hero at its maximum level with a target whose requirements are all met. The
// count shows the listed heroes against the hero slots. The pick goes to the evolution screen
// through its static.
class UI_HeroListForEvolution : public HeroBrowseScreen {
public:
    // The sort property, kept between visits.
    inline static HeroListCardForSelectProperty s_dChangePropertyFlag = PROPERTY_LEVEL;

    static UI_HeroListForEvolution* create();

    bool init() override;
    void onEnterAnimationCompleted() override;
    void onQuitAnimationStart() override;
    void selectEvent(engine::CCObject* card, int unused);

    int getListedCount() const { return static_cast<int>(m_sortedHeroes.getHeroes().size()); }
    // The card of a hero; null until it is made, and for a hero not listed.
    UIHeroListCard* getCard(const HeroGuid& guid);

protected:
    HeroListCardForSelectProperty& sortProperty() override { return s_dChangePropertyFlag; }
    HeroListCardForSelectProperty nextProperty(HeroListCardForSelectProperty) const override;
    void sortBy(HeroListCardForSelectProperty property) override;
    void showCount(engine::ui::LabelAtlas* count) override;

private:
    UIHeroListCard* makeCard(const HeroDynamicData& hero);
    static void markReady(UIHeroListCard* card);

    SortedHeroList m_sortedHeroes;
};

#endif
