#ifndef CLASSES_UI_HERO_UI_HEROTEAMMGR_H
#define CLASSES_UI_HERO_UI_HEROTEAMMGR_H

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/UI/hero/HeroTeamSummary.h"
#include "extensions/editor/GUI/PageView.h"

class UIHeroTeamCard;

namespace engine {
namespace ui {
class Button;
class LabelAtlas;
}  // namespace ui
}  // namespace engine

// Where the player arranges the five hero teams: a page of four team cards per team, the shown
// team summed up, a leader to choose and a team to empty. Turning to a page makes its team the
// active one on the server; a card opens the hero list for its position.
//
// Only the active team's cards are made on entering; the other teams' follow a moment after the
// screen stands still and go again before the hero list opens or the screen leaves.
class UI_HeroTeamMgr : public UI_MainCCSLayer, public EventHandler {
public:
    static const int kTeams = 5;
    static const int kPositions = 4;
    // How long after the enter timeline the other teams' cards are made.
    static constexpr float kOtherTeamsDelay = 0.25f;

    static UI_HeroTeamMgr* create();

    UI_HeroTeamMgr();
    ~UI_HeroTeamMgr() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onEnterAnimationCompleted() override;
    void onQuitAnimationStart() override;
    int HandlerEvent(const EventDefine& event) override;

    void UpdateUI();
    // Makes the cards of the active team (true) or of every other team (false).
    void loadTeamMembers(bool activeOnly);
    // Drops the cards of every page but the one shown.
    void ClearOtherTeamMembers();

    // Back acts when the finger lifts; remove-all and the arrows when it goes down.
    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonRemoveAllTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonLeftTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonRightTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void pageViewEvent(engine::CCObject* sender, engine::ui::PageViewEventType type);
    void heroTouched(engine::CCObject* sender, int position);
    void teamLeaderBadgeTouched(engine::CCObject* sender, int position);

    engine::ui::PageView* getPageView() const { return m_pPageView; }
    // The card of a team's position; null while that page holds none.
    UIHeroTeamCard* getCard(int team, int position) const;

private:
    bool bindSummary();
    void onTimerLoadOtherTeamMembers(float dt);
    void addCard(int team, int position);
    void continueGuide();

    engine::ui::PageView* m_pPageView;
    engine::ui::LabelAtlas* m_pTeamNumber;
    engine::ui::Button* m_pRemoveAllButton;
    engine::ui::Button* m_pLeftButton;
    engine::ui::Button* m_pRightButton;
    HeroTeamSummaryWidgets m_summary;
};

#endif
