#ifndef CLASSES_UI_FRIEND_UI_FRIENDLIST_H
#define CLASSES_UI_FRIEND_UI_FRIENDLIST_H

#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/UI/friend/FriendRows.h"
#include "Classes/data/DataSubject.h"
#include "extensions/editor/GUI/ListView.h"

// The friends, newest first: each with his name, level, hero and when he was last online, a
// button to send him an energy gift and one to take the gift he sent. A tap elsewhere on a row
// opens his player card.
class UI_FriendList : public UI_MainCCSLayer, public DataObserver {
public:
    // A row's take button is tagged with the row's index plus this; its send button with the index.
    static constexpr int kTakeTagBase = 1000;

    static UI_FriendList* create();

    UI_FriendList();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void DataUpdate(DATA_SUBJECT_TYPE type, int code) override;

    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void selectedItemEvent(engine::CCObject* sender, engine::ui::ListViewEventType type);
    void scrollEvent(engine::CCObject* sender, engine::ui::ScrollviewEventType type);
    void onTimerListTouched(float elapsed);
    void buttonOnListitemTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void updateUIofVitGift();

    engine::ui::ListView* getListView() const { return m_pListView; }

private:
    void buildRows();
    void sendGift(int row);
    void takeGift(int row);

    engine::ui::ListView* m_pListView;
    bool m_bScrolled;
    bool m_bButtonTouched;
    bool m_bNoSendsLeft;
    bool m_bNoTakesLeft;
    RowRequests m_gifts;
};

#endif
