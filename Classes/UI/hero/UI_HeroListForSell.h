#ifndef CLASSES_UI_HERO_UI_HEROLISTFORSELL_H
#define CLASSES_UI_HERO_UI_HEROLISTFORSELL_H

#include <memory>
#include <set>
#include <vector>

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/data/SortedHeroList.h"
#include "Public/Packets/HeroGuid.h"

class HeroCardGrid;
class UIHeroListCard;

namespace engine {
namespace ui {
class Button;
class ImageView;
class Label;
class LabelAtlas;
class ScrollView;
class Slider;
}  // namespace ui
}  // namespace engine

// The hero list on which the player picks up to ten heroes to sell for gold: the picked cards
// numbered in the order of picking, the total price, a one-key pick of low-grade heroes, and a
// question first when a picked hero has more than three stars. Team members and heroes of the
// destiny chains cannot be picked. A sale replaces the screen with a fresh one.
//
// A sale goes out without the waiting indicator; until the server answers it the confirm button
// sends nothing, so a second press never sells the same heroes again.
class UI_HeroListForSell : public UI_MainCCSLayer, public EventHandler {
public:
    static const int kMaxPicks = 10;

    // The sort property, kept between visits.
    inline static HeroListCardForSelectProperty s_dChangePropertyFlag = PROPERTY_LEVEL;
    // The picked heroes in the order of picking; every new screen empties it.
    inline static std::vector<HeroGuid> s_vSrcHeroes;
    // The price of the picked heroes still owned.
    inline static int s_nCostGold = 0;

    static UI_HeroListForSell* create();

    UI_HeroListForSell();
    ~UI_HeroListForSell() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onEnterAnimationCompleted() override;
    void onQuitAnimationStart() override;
    int HandlerEvent(EventDefine const& event) override;

    void UpdateUI();
    void initList(HeroListCardForSelectProperty property);
    void UpdateHeroSelectMark();
    static void calcCostAndExpGot();
    void UpdateToolBarInfo();

    void buttonChangeProperty(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonCleanupTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonConfirmTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    // The one-key pick.
    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    void selectEvent(engine::CCObject* card, int unused);
    void onHaveMore4Star(engine::CCObject* sender, int tag);

    HeroCardGrid* getGrid() const { return m_pGrid.get(); }
    engine::ui::Button* getOneKeyButton() const { return m_pOneKey; }
    // The card of a hero; null when the hero has none.
    UIHeroListCard* getCard(const HeroGuid& guid);

private:
    UIHeroListCard* makeCard(const HeroDynamicData& hero);
    void sell();

    engine::ui::ScrollView* m_pHeroGrid;
    engine::ui::LabelAtlas* m_pHeroCount;
    engine::ui::Slider* m_pSlider;
    engine::ui::Button* m_pSortButton;
    engine::ui::Button* m_pOneKey;
    engine::ui::ImageView* m_pSortName;
    engine::ui::Label* m_pPrice;
    engine::ui::Label* m_pPicked;
    engine::ui::Label* m_pPlaces;
    SortedHeroList m_sortedHeroes;
    std::unique_ptr<HeroCardGrid> m_pGrid;
    std::set<HeroGuid> m_destinyHeroes;
    // A sale is out and its answer has not come.
    bool m_bSelling;
};

#endif
