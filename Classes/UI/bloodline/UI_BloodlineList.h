#ifndef CLASSES_UI_BLOODLINE_UI_BLOODLINELIST_H
#define CLASSES_UI_BLOODLINE_UI_BLOODLINELIST_H

#include "Classes/UI/hero/HeroBrowseScreen.h"
#include "Public/Packets/HeroGuid.h"

class UI_BloodlineItem;

// The entry of the bloodline features: the player's heroes that have a bloodline, one row each,
// the team members first, in the chosen order. Each row awakens its hero or opens his bring-up.
class UI_BloodlineList : public HeroBrowseScreen {
public:
    static const int kRowHeight = 130;
    static const int kRowsPerFrame = 6;

    // The sort property, kept between visits.
    inline static HeroListCardForSelectProperty s_dChangePropertyFlag = PROPERTY_LEVEL;

    static UI_BloodlineList* create();

    bool init() override;
    void onEnter() override;
    void onEnterAnimationCompleted() override;

    const SortedHeroList& getHeroes() const { return m_sortedHeroes; }
    // The row of a hero; null until it is made, or when the hero is not listed.
    UI_BloodlineItem* getRow(const HeroGuid& guid) const;

protected:
    HeroListCardForSelectProperty& sortProperty() override { return s_dChangePropertyFlag; }
    HeroListCardForSelectProperty nextProperty(HeroListCardForSelectProperty) const override;
    void sortBy(HeroListCardForSelectProperty property) override;
    void showCount(engine::ui::LabelAtlas* count) override;

private:
    UI_BloodlineItem* makeRow(const HeroDynamicData& hero);
    // Scrolls the row into view and points the guide at its bring-up button.
    void guideToBringUp();
    void scrollIntoView(UI_BloodlineItem* row);

    SortedHeroList m_sortedHeroes;
};

#endif
