#ifndef CLASSES_UI_HERO_UI_HEROLISTFORSKILLLVUP_H
#define CLASSES_UI_HERO_UI_HEROLISTFORSKILLLVUP_H

#include <memory>

#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/data/SortedHeroList.h"
#include "Public/Packets/HeroGuid.h"

class HeroCardGrid;
class UIHeroListCard;

namespace engine {
namespace ui {
class ImageView;
class LabelAtlas;
class ScrollView;
class Slider;
}  // namespace ui
}  // namespace engine

// The list of every owned hero from which the player picks the hero whose skills to raise; a
// red point marks a hero with a skill ready to evolve. The chosen hero goes to the skill screen
// through its static.
class UI_HeroListForSkillLvup : public UI_MainCCSLayer {
public:
    // The sort property, kept between visits.
    inline static HeroListCardForSelectProperty s_dChangePropertyFlag = PROPERTY_LEVEL;

    static UI_HeroListForSkillLvup* create();

    UI_HeroListForSkillLvup();
    ~UI_HeroListForSkillLvup() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onEnterAnimationCompleted() override;
    void onQuitAnimationStart() override;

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
    void refreshCard(UIHeroListCard* card);

    engine::ui::ScrollView* m_pHeroGrid;
    engine::ui::LabelAtlas* m_pHeroCount;
    engine::ui::Slider* m_pSlider;
    engine::ui::ImageView* m_pSortName;
    SortedHeroList m_sortedHeroes;
    std::unique_ptr<HeroCardGrid> m_pGrid;
};

#endif
