#ifndef CLASSES_UI_HERO_UI_HEROLISTFORENHANCE_H
#define CLASSES_UI_HERO_UI_HEROLISTFORENHANCE_H

#include <memory>
#include <set>
#include <vector>

#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/UI/hero/HeroEnhanceParts.h"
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

// The hero grid of the enhance flow. It chooses the hero to enhance, or toggles up to five
// materials for it with the preview of the enhancement shown live beneath.
//
// The enhance selection lives in its class statics for the whole run: the enhance screen and its
// result read and change it too. Whoever opens the flow sets the choosing mode and empties both
// selections before pushing the list.
class UI_HeroListForEnhance : public UI_MainCCSLayer {
public:
    static const int kMaxMaterials = 5;

    // True while the list chooses the hero to enhance, false while it chooses the materials.
    inline static bool s_bChooseTarget = true;
    // The hero to enhance: one guid once chosen.
    inline static std::vector<HeroGuid> s_vMainHero;
    // The heroes to be used up, in the order chosen.
    inline static std::vector<HeroGuid> s_vSrcHeroes;
    // The main hero as it was chosen (after an enhancement, as it came out of it).
    inline static HeroDynamicData s_oldHeroData;
    // The main hero as the chosen materials would leave it.
    inline static HeroDynamicData s_newHeroData;
    inline static int s_nExpGot = 0;
    inline static int s_nCostGold = 0;
    // The sort property, kept between visits.
    inline static HeroListCardForSelectProperty s_dChangePropertyFlag = PROPERTY_LEVEL;

    // The preview of feeding the chosen materials to the main hero; nothing without a main hero.
    static void calcCostAndExpGot();
    static void cleanupSrcHeroes();

    static UI_HeroListForEnhance* create();

    UI_HeroListForEnhance();
    ~UI_HeroListForEnhance() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onEnterAnimationCompleted() override;

    void UpdateUI();
    void UpdateHeroSelectMark();
    void UpdateToolBarInfo();
    void selectEvent(engine::CCObject* card, int unused);
    void buttonChangeProperty(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonCleanupTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonConfirmTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    void onMsgBoxConfirmSelectFullLevelHeroButtonTouch(engine::CCObject* box, int tag);

    HeroCardGrid* getGrid() const { return m_pGrid.get(); }
    engine::ui::ScrollView* getHeroGrid() const { return m_pHeroList; }
    // The card of a hero; null until it is made.
    UIHeroListCard* getCard(const HeroGuid& guid);

private:
    UIHeroListCard* makeCard(const HeroDynamicData& hero);
    void markCard(UIHeroListCard* card);
    void initList(HeroListCardForSelectProperty property);
    bool bindMaterialBar();
    void toggleMaterial(const HeroDynamicData& hero);
    void chooseTarget(const HeroDynamicData& hero);
    void materialsChanged();
    void pointGuideAt(UIHeroListCard* card);

    HeroGuid m_GuideTargetGuid;
    engine::ui::ScrollView* m_pHeroList;
    engine::ui::LabelAtlas* m_pHeroCount;
    engine::ui::Slider* m_pSlider;
    engine::ui::Button* m_pBtnSort;
    engine::ui::Button* m_pBtnOne;
    engine::ui::ImageView* m_pSortName;
    EnhanceToolBar m_toolBar;
    SortedHeroList m_SortedHeroes;
    std::unique_ptr<HeroCardGrid> m_pGrid;
    std::set<HeroGuid> m_DestinyHeroes;
};

#endif
