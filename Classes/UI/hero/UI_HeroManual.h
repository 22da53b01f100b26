#ifndef CLASSES_UI_HERO_UI_HEROMANUAL_H
#define CLASSES_UI_HERO_UI_HEROMANUAL_H

#include "Classes/UI/hero/HeroBrowseScreen.h"
#include "Classes/UI/hero/HeroCardGrid.h"
#include "Classes/UI/hero/HeroStencilSorter.h"

// The handbook: every hero of the hero table with a handbook number. A hero the player has had
// is a list card (grey while its handbook value is 0) whose tap opens its details; one never had
// is a blank card whose tap says where to obtain it. The count shows the heroes collected against
// the heroes listed.
class UI_HeroManual : public HeroBrowseScreen, private HeroGridEntries {
public:
    // The sort property, kept between visits.
    inline static HeroListCardForSelectProperty s_dChangePropertyFlag = PROPERTY_HANDBOOK;

    static UI_HeroManual* create();

    bool init() override;
    void selectEvent(engine::CCObject* card, int unused);
    void inactiveHeroTouched(engine::CCObject* card, engine::ui::TouchEventType type);

    const HeroStencilSorter& getSorter() const { return m_sorter; }

protected:
    HeroListCardForSelectProperty& sortProperty() override { return s_dChangePropertyFlag; }
    HeroListCardForSelectProperty nextProperty(HeroListCardForSelectProperty) const override;
    void sortBy(HeroListCardForSelectProperty property) override;
    void showCount(engine::ui::LabelAtlas* count) override;

private:
    int count() const override;
    int tagAt(int index) override;
    bool hasEntryToLoad() const override;
    engine::ui::Widget* makeNextCard(int& tag) override;

    HeroStencilSorter m_sorter;
};

#endif
