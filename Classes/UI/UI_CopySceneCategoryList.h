#ifndef CLASSES_UI_UI_COPYSCENECATEGORYLIST_H
#define CLASSES_UI_UI_COPYSCENECATEGORYLIST_H

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/UI_MainCCSLayer.h"
#include "extensions/editor/GUI/ListView.h"
#include "extensions/editor/GUI/ScrollView.h"

union FIELD;

namespace engine {
namespace ui {
class Button;
class Layout;
class Slider;
}  // namespace ui
}  // namespace engine

// The chapters of one kind of stage as rows, newest first; a tap on a row opens the stages of
// that chapter (a UI_CopySceneList) beneath it. Activity chapters count down to the start or the
// end of their window. Two switch buttons lead to the other kinds. Other screens choose what it
// shows through the statics below before they open it; the home state sets them when a stage
// starts, so that the list reopens on it after the battle.
class UI_CopySceneCategoryList : public UI_MainCCSLayer, public EventHandler {
public:
    enum CopySceneType {
        COPYSCENE_TYPE_NORMAL = 0,
        COPYSCENE_TYPE_ELITE = 1,
        COPYSCENE_TYPE_ACTIVITY = 2,
    };
    static constexpr int kCopySceneTypes = 3;
    // A stage's id is its category's id x 100 plus its index; elite stages start at index 50,
    // and categories from 900 up are the activities.
    static constexpr int kEliteFirstIndex = 50;
    static constexpr int kFirstActivityCategory = 900;
    // Whether the stage's index is an elite one, whatever its category: the progress a stage is
    // measured against, and the daily entries of the parts' drop stages, follow the index alone.
    static bool hasEliteIndex(int stageId) { return stageId % 100 >= kEliteFirstIndex; }
    // The kind of the stage with that id.
    static CopySceneType kindOfStage(int stageId)
    {
        if (stageId / 100 >= kFirstActivityCategory) {
            return COPYSCENE_TYPE_ACTIVITY;
        }
        return hasEliteIndex(stageId) ? COPYSCENE_TYPE_ELITE : COPYSCENE_TYPE_NORMAL;
    }

    // The kind shown.
    inline static CopySceneType s_eCopySceneTypeSelected = COPYSCENE_TYPE_NORMAL;
    // On entering, open the chapter of the remembered stage.
    inline static bool s_bAutoOpen = false;
    // The activity list may open by itself too; cleared when the screen leaves.
    inline static bool s_bActiveAutoOpen = false;
    // The last stage started; -1 for none.
    inline static int s_nLatestEnteredCopysceneId = -1;
    // A stage to find and highlight; -1 for none, and again when the screen leaves.
    inline static int s_nFindEnteredCopysceneId = -1;

    static UI_CopySceneCategoryList* create();

    UI_CopySceneCategoryList();
    ~UI_CopySceneCategoryList() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onQuitAnimationStart() override;
    int HandlerEvent(EventDefine const& event) override;

    void expandListView(bool immediate);
    void collapseListView();
    // The stage list's move callback: slides the whole list by the selected row's height.
    void smallMove(bool up, float duration);
    int getItemIdxByCopySceneCategoryId(int category);

    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void switchButtonTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void listViewEvent(engine::CCObject* sender, engine::ui::ListViewEventType type);
    void listViewScrolled(engine::CCObject* sender, engine::ui::ScrollviewEventType type);

    engine::ui::ListView* getListView() const { return m_pList; }
    bool isExpanded() const { return m_bExpanded; }
    int getExpandedIndex() const { return m_nExpandedIndex; }

private:
    void updateSwitchButtonState();
    void lockSwitchButton(engine::ui::Button* button, int kind);
    // The unlock row that opens a kind; none for the normal kind.
    const FIELD* unlockRowOf(int kind) const;
    bool kindLocked(int kind) const;
    void onSwitchButtonTouched(int index);
    int newestCategory() const;
    void buildRows();
    bool addActivityRow(const FIELD* chapter);
    void fillRow(engine::ui::Widget* row, const FIELD* chapter);
    void showNewStages(int stage);
    void openRemembered();
    void showGuideStep();
    void selectAndExpand(int index);
    void onTimerUpdateActivityStatus(float elapsed);
    void scaleStep(float elapsed);
    void shrinkStep(float elapsed);
    void removeStageList(float elapsed);
    engine::ui::Widget* stageListItem();

    engine::ui::Layout* m_pTitleLayer;
    engine::ui::ListView* m_pList;
    engine::ui::Slider* m_pSlider;
    engine::ui::Button* m_apSwitchButtons[2];
    int m_anSwitchTargets[2];
    bool m_bScrolled;
    bool m_bExpanded;
    int m_nExpandedIndex;
    engine::CCSize m_stageListSize;
    bool m_bStageListPresent;
    float m_fSavedX;
    float m_fContainerTop;
    float m_fTargetTop;
    const FIELD* m_pEliteUnlockRow;
    const FIELD* m_pActivityUnlockRow;
};

#endif
