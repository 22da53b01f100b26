#ifndef CLASSES_UI_HERO_UI_HEROLISTFORSKILLLVUP_H
#define CLASSES_UI_HERO_UI_HEROLISTFORSKILLLVUP_H

#include "Classes/UI/hero/HeroBrowseScreen.h"
#include "Public/Packets/HeroGuid.h"

class UIHeroListCard;
struct HeroDynamicData;

// The list of every owned hero from which the player picks the hero whose skills to raise; a
// red point marks a hero with a skill ready to evolve. The chosen hero goes to the skill screen
// through its static.
class UI_HeroListForSkillLvup : public HeroBrowseScreen {
public:
    // The sort property, kept between visits.
    inline static HeroListCardForSelectProperty s_dChangePropertyFlag = PROPERTY_LEVEL;

    static UI_HeroListForSkillLvup* create();

    bool init() override;
    void onEnterAnimationCompleted() override;
    void onQuitAnimationStart() override;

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
    void refreshCard(UIHeroListCard* card);

    SortedHeroList m_sortedHeroes;
};

#endif
