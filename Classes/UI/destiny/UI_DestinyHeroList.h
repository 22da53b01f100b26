#ifndef CLASSES_UI_DESTINY_UI_DESTINYHEROLIST_H
#define CLASSES_UI_DESTINY_UI_DESTINYHEROLIST_H

#include <memory>

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/ReplyWait.h"
#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/data/SortedHeroList.h"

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

// The hero picker of a destiny cell: the owned heroes that would complete a fate of a member of
// the hero team shown on the destiny screen and are free to be placed, as a sortable grid. A
// card sends the placement; the picker closes when the server's new chains arrive.
class UI_DestinyHeroList : public UI_MainCCSLayer, public EventHandler {
public:
    // The sort property, kept between visits.
    inline static HeroListCardForSelectProperty s_dChangePropertyFlag = PROPERTY_LEVEL;
    // The cell (0 to 9) to fill, named by the destiny screen before it opens the picker.
    inline static int s_nHeroIndex = 0;

    static UI_DestinyHeroList* create();

    UI_DestinyHeroList();
    ~UI_DestinyHeroList() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onEnterAnimationCompleted() override;
    void onQuitAnimationStart() override;
    int HandlerEvent(EventDefine const& event) override;

    void buttonChangeProperty(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void selectEvent(engine::CCObject* card, int unused);

    void UpdateUI();
    void initList(HeroListCardForSelectProperty property);
    void UpdateHeroSelectMark();

    // Whether the picker offers the hero for the hero team shown on the destiny screen: of a
    // partner's family of one of its members' fates, in no other hero team's cell, of no family
    // already in its own cells, and of no family of any hero team's member.
    static bool isOffered(const HeroDynamicData& hero);

    HeroCardGrid* getGrid() const { return m_pGrid.get(); }
    engine::ui::ScrollView* getHeroGrid() const { return m_pHeroGrid; }
    const SortedHeroList& getHeroes() const { return m_sortedHeroes; }
    // The card of an offered hero; null for any other.
    UIHeroListCard* getCard(const HeroGuid& guid);

private:
    UIHeroListCard* makeCard(const HeroDynamicData& hero);
    void markCard(UIHeroListCard* card);

    engine::ui::ScrollView* m_pHeroGrid;
    engine::ui::LabelAtlas* m_pHeroCount;
    engine::ui::Slider* m_pSlider;
    engine::ui::ImageView* m_pSortName;
    SortedHeroList m_sortedHeroes;
    std::unique_ptr<HeroCardGrid> m_pGrid;
    ReplyWait m_reply;
};

#endif
