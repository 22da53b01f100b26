#ifndef CLASSES_UI_HERO_UI_HEROLIST_H
#define CLASSES_UI_HERO_UI_HEROLIST_H

#include <map>
#include <memory>

#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/data/DataSubject.h"
#include "Classes/data/SortedHeroList.h"
#include "Public/Packets/HeroDynamicData.h"
#include "Public/Packets/HeroGuid.h"

class HeroCardGrid;
class UIHeroListCard;

namespace engine {
namespace ui {
class Button;
class ImageView;
class LabelAtlas;
class ScrollView;
class Slider;
}  // namespace ui
}  // namespace engine

// The hero list for one position of the active hero team: every owned hero as a card, the team
// members first, in the chosen order. A choice goes to the server, and the list closes once the
// server's new teams arrive; a hero of a destiny chain is explained instead.
class UI_HeroList : public UI_MainCCSLayer, public DataObserver {
public:
    // The position (0 to 3) of the active hero team that the list fills, named by whoever opens
    // it.
    inline static int s_nTeamMemberIndex = 0;
    // The sort property, kept between visits.
    inline static HeroListCardForSelectProperty s_dChangePropertyFlag = PROPERTY_BATTLE_SCORE;

    static UI_HeroList* create();

    UI_HeroList();
    ~UI_HeroList() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onEnterAnimationCompleted() override;
    void onQuitAnimationStart() override;
    void DataUpdate(DATA_SUBJECT_TYPE subject, int code) override;

    void UpdateUI();
    void buttonChangeProperty(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void selectEvent(engine::CCObject* card, int unused);

    HeroCardGrid* getGrid() const { return m_pGrid.get(); }
    engine::ui::ScrollView* getHeroGrid() const { return m_pHeroGrid; }
    // The card of a hero; null until it is made.
    UIHeroListCard* getCard(const HeroGuid& guid);

private:
    UIHeroListCard* makeCard(const HeroDynamicData& hero);
    int targetSlot() const;

    engine::ui::ScrollView* m_pHeroGrid;
    engine::ui::LabelAtlas* m_pHeroCount;
    engine::ui::Slider* m_pSlider;
    engine::ui::Button* m_pSortButton;
    engine::ui::ImageView* m_pSortName;
    SortedHeroList m_sortedHeroes;
    std::unique_ptr<HeroCardGrid> m_pGrid;
    std::map<HeroGuid, HeroDynamicData> m_destinyHeroes;
};

#endif
