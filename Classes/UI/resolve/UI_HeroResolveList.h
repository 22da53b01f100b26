#ifndef CLASSES_UI_RESOLVE_UI_HERORESOLVELIST_H
#define CLASSES_UI_RESOLVE_UI_HERORESOLVELIST_H

#include <set>
#include <vector>

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/hero/HeroBrowseScreen.h"
#include "Public/Packets/HeroDynamicData.h"
#include "Public/Packets/HeroGuid.h"

class UIHeroListCard;

namespace engine {
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace engine

// The hero picker of the decomposition: every owned hero but the few that may never be
// decomposed, as a grid on which up to six are marked in the order chosen, by hand or by the
// one-touch choice of the weakest free heroes. Team members and heroes in destiny chains cannot
// be chosen. Whoever opens the decomposition empties the selection before pushing it.
class UI_HeroResolveList : public HeroBrowseScreen, public EventHandler {
public:
    static const int kMaxChosen = 6;

    // The heroes chosen to be decomposed, in the order chosen.
    inline static std::vector<HeroGuid> s_vSrcHeroes;
    // The sort property, kept between visits.
    inline static HeroListCardForSelectProperty s_dChangePropertyFlag = PROPERTY_LEVEL;

    static UI_HeroResolveList* create();

    UI_HeroResolveList();
    ~UI_HeroResolveList() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    int HandlerEvent(EventDefine const& event) override;

    // The owned count against the hero places, and the cards' marks.
    void UpdateUI();
    void UpdateHeroSelectMark();
    // The number chosen of six.
    void UpdateToolBarInfo();

    void selectEvent(engine::CCObject* card, int unused);
    // The one-touch choice.
    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonCleanupTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonConfirmTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    // Whether the picker lists the hero at all.
    static bool isListed(const HeroDynamicData& hero);
    // Drops the chosen heroes the player no longer owns (decomposed, sold, fed meanwhile).
    static void dropHeroesNoLongerOwned();

    // The card of a listed hero; null for any other.
    UIHeroListCard* getCard(const HeroGuid& guid);
    const SortedHeroList& getHeroes() const { return m_sortedHeroes; }

protected:
    HeroListCardForSelectProperty& sortProperty() override { return s_dChangePropertyFlag; }
    HeroListCardForSelectProperty nextProperty(HeroListCardForSelectProperty) const override;
    void sortBy(HeroListCardForSelectProperty property) override;
    void showCount(engine::ui::LabelAtlas* count) override;

private:
    bool bindToolBar();
    UIHeroListCard* makeCard(const HeroDynamicData& hero);
    void markCard(UIHeroListCard* card);
    bool isOneTouchCandidate(const HeroDynamicData& hero) const;

    SortedHeroList m_sortedHeroes;
    engine::ui::Label* m_pChosenCount;
    // Taken when the screen is made.
    std::set<HeroGuid> m_destinyHeroes;
};

#endif
