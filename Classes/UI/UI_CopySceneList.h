#ifndef CLASSES_UI_UI_COPYSCENELIST_H
#define CLASSES_UI_UI_COPYSCENELIST_H

#include <vector>

#include "Classes/Game/EventHandler.h"
#include "Classes/data/DataSubject.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ListView.h"
#include "extensions/editor/GUI/ScrollView.h"

union FIELD;

namespace engine {
namespace ui {
class Slider;
}
}  // namespace engine

// Moves the slider beside a list to where the list is scrolled: 6 per cent at the bottom of its
// range, 93 at the top.
void ShowScrollPosition(engine::ui::ListView* list, engine::ui::Slider* slider);
// Whether a list's scroll event says it moved under a finger or its flick: a bounce back into
// place after the finger lifted (as after a tap beside rows just resized) is not a scroll that
// should cancel the tap.
bool ScrolledByFinger(engine::ui::ScrollviewEventType type);

// The stages of one chapter, inserted under its row by the chapter list: a row per stage, the
// newest on top. A tap on a row opens the stage's details (UI_CopySceneInfo) under it, a second
// tap closes them. The details' fight button asks this list to check the stage (open, entries
// left, energy, level, the elite stage's normal twin) before the stage becomes the one to play
// and the team choice opens: every stage battle of the campaign passes here.
class UI_CopySceneList : public engine::ui::Layout, public DataObserver, public EventHandler {
public:
    typedef void (engine::CCObject::*SEL_MoveEvent)(bool up, float duration);
    // The tag of the details item among the rows.
    static constexpr int kDetailsTag = 11;

    // The chapter to list; set just before the list is made.
    inline static int s_nCopySceneCategoryId = 0;

    UI_CopySceneList();
    ~UI_CopySceneList() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    int HandlerEvent(EventDefine const& event) override;
    void DataUpdate(DATA_SUBJECT_TYPE type, int kind) override;

    void addMoveEvent(engine::CCObject* target, SEL_MoveEvent selector);
    // Opens the details of the row at the index, or closes the details that are open.
    void closeItem(int index, bool immediate);
    void updateEnterTimes();

    void listViewEvent(engine::CCObject* sender, engine::ui::ListViewEventType type);
    void listViewScrolled(engine::CCObject* sender, engine::ui::ScrollviewEventType type);
    void closeItemEvent(engine::CCObject* sender, engine::ui::TouchEventType type);

    engine::ui::ListView* getListView() const { return m_pList; }
    bool isAnimating() const { return m_bAnimating; }
    bool detailsOpen() const { return m_bDetailsOpen; }

private:
    void buildRows();
    void fillRow(engine::ui::Widget* row, const FIELD* stage, int count);
    void showGuideStep();
    void openingStep(float elapsed);
    void closingStep(float elapsed);
    // The shared arithmetic of both steps: the opened row glides to the top as the details grow.
    void followDetails(engine::ui::Widget* details);
    void endOpening(float elapsed);
    void endClosing(float elapsed);
    void moveList(float elapsed);
    void onTimerListItemTouched(float elapsed);
    bool stageOpen(int stage, const FIELD* row);

    engine::ui::ListView* m_pList;
    engine::ui::Slider* m_pSlider;
    bool m_bScrolled;
    // Where the list stood when the touch began or the entry was asked for.
    float m_fCheckedY;
    // Remaining entries today of each stage row, top first; elite and activity kinds only.
    std::vector<int> m_vRemaining;
    float m_fOpenedHeight;
    float m_fRowDistance;
    engine::CCSize m_detailsSize;
    bool m_bAnimating;
    bool m_bDetailsOpen;
    bool m_bMoved;
    engine::CCObject* m_pMoveTarget;
    SEL_MoveEvent m_pMoveSelector;
    bool m_bImmediate;
    int m_nIndex;
};

#endif
