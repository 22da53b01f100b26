#ifndef CLASSES_UI_FRIEND_UI_INVITEFRIENDSFORATTACK_H
#define CLASSES_UI_FRIEND_UI_INVITEFRIENDSFORATTACK_H

#include <memory>
#include <vector>

#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/UI/hero/HeroCardGrid.h"
#include "Classes/data/SortedHeroList.h"

class UIHeroListCard;

namespace engine {
namespace ui {
class Button;
class ImageView;
class ScrollView;
class Slider;
}  // namespace ui
}  // namespace engine

// The battle companions' picker: a grid of the player's own heroes from which one is picked.
// For a stage (the assistant mode) it lists the heroes in no hero team, and the one picked
// assists the coming battle before the team choice opens. For the tower (after
// setSelectForBabel) it lists the heroes outside the tower team that still have tower HP, and the
// one picked takes the tower-team slot chosen on the tower screen, which it returns to.
class UI_InviteFriendsForAttack : public UI_MainCCSLayer {
public:
    // A hero with less of his tower HP left than this cannot join the tower team.
    static constexpr float kLeastTowerHp = 0.01f;

    static UI_InviteFriendsForAttack* create();

    UI_InviteFriendsForAttack();
    ~UI_InviteFriendsForAttack() override;

    bool init() override;
    void onEnter() override;
    void onQuitAnimationStart() override;

    // The tower mode; called by the main panel right after create.
    void setSelectForBabel();

    void buttonChangeProperty(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void selectEvent(engine::CCObject* card, int unused);

    // Lays the listed heroes' cards out again under the current sort property.
    void changeForMy();

    bool isForBabel() const { return m_bForBabel; }
    HeroListCardForSelectProperty getProperty() const { return m_eProperty; }
    int getContentHeight() const { return m_nContentHeight; }
    engine::ui::ScrollView* getScrollView() const { return m_pScrollView; }
    // The card of a listed hero; null for any other.
    UIHeroListCard* getCard(const HeroGuid& guid);

private:
    // The heroes the grid shows, in the order of the sorted hero list.
    class ListedHeroes;

    bool isListed(const HeroDynamicData& hero);
    UIHeroListCard* makeCard(const HeroDynamicData& hero);

    engine::ui::ScrollView* m_pScrollView;
    engine::ui::Slider* m_pSlider;
    engine::ui::Button* m_pPropertyButton;
    engine::ui::ImageView* m_pSortName;
    engine::ui::Button* m_pSwitchButton;
    HeroListCardForSelectProperty m_eProperty;
    int m_nContentHeight;
    SortedHeroList m_sortedHeroes;
    std::unique_ptr<ListedHeroes> m_pListed;
    std::unique_ptr<HeroCardGrid> m_pGrid;
    bool m_bForBabel;
};

#endif
