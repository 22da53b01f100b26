#ifndef CLASSES_UI_HERO_UIHEROGETAPPROACH_H
#define CLASSES_UI_HERO_UIHEROGETAPPROACH_H

#include "Classes/UI/DropStages.h"
#include "extensions/editor/GUI/Widget.h"

struct _DBC_T_HERO;

// Where a hero kind can be obtained: the hero as a card with its name and text, and up to three
// stages whose enemies drop the hero or one of its parts, each with its chapter and whether the
// player reaches it yet. A stage touched passes the checks of energy, daily entries and feature
// unlocks, closes the popup and opens the chapter list on it. The hub opens it on
// EVENT_SHOW_HERO_APPROACH (the hero's table id first) on its root; it closes itself.
class UIHeroGetApproach : public engine::ui::Widget {
public:
    // The tag of the first stage slot; the others follow.
    static constexpr int kFirstStageTag = 20141217;

    static UIHeroGetApproach* create();

    UIHeroGetApproach();
    ~UIHeroGetApproach() override;

    bool init() override;
    // Empties the stage entries, then fills the popup for the hero named by
    // showWhenEntered, if any.
    void onEnter() override;
    void onExit() override;

    // The hero the popup fills itself for when it enters; the hub names it before adding the
    // popup, since entering empties the stage entries.
    void showWhenEntered(int heroId) { m_nHeroToShow = heroId; }
    void updateUiByTblIdx(int heroId);
    void getCopyScenesByDropItemId(int heroId);
    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void copySceneButtonTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    engine::ui::Widget* getRoot() const { return m_pRoot; }
    const DropStageList& getStages() const { return m_aStages; }

private:
    void fillStageSlot(int slot);
    void close();
    void onTimerCloseAnimationCompleted(float elapsed);

    const _DBC_T_HERO* m_pHeroRow;
    engine::ui::Widget* m_pRoot;
    DropStageList m_aStages;
    int m_nHeroToShow;
};

#endif
