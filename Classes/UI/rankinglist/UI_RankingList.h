#ifndef CLASSES_UI_RANKINGLIST_UI_RANKINGLIST_H
#define CLASSES_UI_RANKINGLIST_UI_RANKINGLIST_H

#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/data/DataSubject.h"
#include "extensions/editor/GUI/ListView.h"
#include "extensions/editor/GUI/ScrollView.h"

namespace engine {
namespace ui {
class Button;
class LabelAtlas;
}  // namespace ui
}  // namespace engine

// The rankings: three ranking types on three tabs, the player's own rank, and up to 100 entries
// on two pages of 50 rows (rank, name with VIP badge, ranked value, medals for the first three).
// A tap on a row (not the end of a drag) opens the player's card over the list.
class UI_RankingList : public UI_MainCCSLayer, public DataObserver {
public:
    static const int kTypes = 3;
    static const int kPageRows = 50;
    // The caption picture of each ranking type (sprite frames): battle score, level, tower.
    static const char* const s_arrRankingListNameImg[kTypes];
    // The player card stands over the list.
    static const int kCardZOrder = 20141128;

    static UI_RankingList* create();

    UI_RankingList();
    ~UI_RankingList() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void DataUpdate(DATA_SUBJECT_TYPE type, int code) override;

    void updateList();
    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonVipTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonPageTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonRankTypeTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void selectedItemEvent(engine::CCObject* sender, engine::ui::ListViewEventType type);
    void scrollEvent(engine::CCObject* sender, engine::ui::ScrollviewEventType type);

    engine::ui::ListView* getListView() const { return m_pListView; }
    int getType() const { return m_nType; }
    bool onSecondPage() const { return m_bSecondPage; }
    int getFirstRank() const { return m_nFirstRank; }

private:
    // Asks for the type's list and shows it empty until the list arrives.
    void showType(int type);
    void fillRow(engine::ui::Widget* row, int rank);

    engine::ui::ListView* m_pListView;
    engine::ui::LabelAtlas* m_lblSelfRank;
    engine::ui::Button* m_apTabs[kTypes];
    engine::ui::Button* m_pPageButton;
    engine::ui::Widget* m_pFirstPageCaption;
    engine::ui::Widget* m_pSecondPageCaption;
    int m_nType;
    bool m_bSecondPage;
    int m_nFirstRank;
    bool m_bScrolled;
};

#endif
