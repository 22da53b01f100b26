#ifndef CLASSES_UI_UI_HEROTEAMCHOICE_H
#define CLASSES_UI_UI_HEROTEAMCHOICE_H

#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/UI/hero/HeroTeamSummary.h"
#include "Classes/engine_ex/CCMyDotPagination.h"
#include "extensions/editor/GUI/PageView.h"

struct EventDefine;
union FIELD;

namespace engine {
namespace ui {
class Button;
class ImageView;
class Label;
class LabelAtlas;
}  // namespace ui
}  // namespace engine

// One hero team on a page of the team choice: the team's number, its leader's badge and a card
// for each filled position. A tap on a position opens the hero list for it.
class UIHeroTeamWithAssistant : public engine::ui::Widget {
public:
    static const int kPositions = 4;

    UIHeroTeamWithAssistant();

    bool init() override;
    void loadTeam(int team);
    engine::ui::ImageView* getPositionImage(int position) const;

    void heroBgTouchEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    void herocardTouchEvent(engine::CCObject* sender, int unused);

private:
    engine::ui::Widget* m_pRootWidget;
    engine::ui::ImageView* m_aPositionImages[kPositions];
};

// The screen between choosing a stage and fighting it: the five hero teams on pages, the one on
// the current page summed up (HP, attack by nature, the level bonuses, battle score), and the
// fight button that checks that team and starts the stage. Turning to a page makes its team the
// active one, which the battle fights.
class UI_HeroTeamChoice : public UI_MainCCSLayer {
public:
    static const int kTeams = 5;

    static UI_HeroTeamChoice* create();

    UI_HeroTeamChoice();
    ~UI_HeroTeamChoice() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void UpdateUI();

    // Back and the positions act when the finger lifts; fight and the arrows when it goes down.
    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonFightTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonLeftTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonRightTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void pageViewEvent(engine::CCObject* sender, engine::ui::PageViewEventType type);

    engine::ui::PageView* getPageView() const { return m_pPageView; }
    UIHeroTeamWithAssistant* getTeamPage(int team) const;

private:
    void fillStageCaptions();
    void continueGuide();
    void showPrompt(const char* key, const EventDefine* buttonEvent);

    engine::ui::PageView* m_pPageView;
    engine::ui::Label* m_pChapterLabel;
    engine::ui::Label* m_pStageLabel;
    engine::ui::Button* m_pFightButton;
    engine::ui::Button* m_pLeftButton;
    engine::ui::Button* m_pRightButton;
    HeroTeamSummaryWidgets m_summary;
    CCMyDotPagination m_dotPagination;
    const FIELD* m_pStageRow;
};

#endif
