#ifndef CLASSES_UI_HERO_UI_HEROLIST_H
#define CLASSES_UI_HERO_UI_HEROLIST_H

#include <set>

#include "Classes/UI/hero/HeroBrowseScreen.h"
#include "Classes/data/DataSubject.h"
#include "Public/Packets/HeroDynamicData.h"
#include "Public/Packets/HeroGuid.h"

class UIHeroListCard;

// The hero list for one position of the active hero team: every owned hero as a card, the team
// members first, in the chosen order. A choice goes to the server, and the list closes once the
// server's new teams arrive; a hero of a destiny chain is explained instead.
class UI_HeroList : public HeroBrowseScreen, public DataObserver {
public:
    // The position (0 to 3) of the active hero team that the list fills, named by whoever opens
    // it.
    inline static int s_nTeamMemberIndex = 0;
    // The sort property, kept between visits.
    inline static HeroListCardForSelectProperty s_dChangePropertyFlag = PROPERTY_BATTLE_SCORE;

    static UI_HeroList* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onEnterAnimationCompleted() override;
    void onQuitAnimationStart() override;
    void DataUpdate(DATA_SUBJECT_TYPE subject, int code) override;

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
    int targetSlot() const;

    SortedHeroList m_sortedHeroes;
    std::set<HeroGuid> m_destinyHeroes;
};

#endif
