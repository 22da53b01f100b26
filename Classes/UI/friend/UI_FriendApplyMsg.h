#ifndef CLASSES_UI_FRIEND_UI_FRIENDAPPLYMSG_H
#define CLASSES_UI_FRIEND_UI_FRIENDAPPLYMSG_H

#include "Classes/UI/ReplyWait.h"
#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/UI/friend/FriendRows.h"
#include "Classes/data/DataSubject.h"
#include "Public/Packets/CampaignRecords.h"

struct Mail;

namespace engine {
namespace ui {
class ListView;
}
}  // namespace engine

// The friend requests, newest first, each to accept or refuse, and a button that clears them
// all. Leaving marks every request received before the screen was entered as read.
class UI_FriendApplyMsg : public UI_MainCCSLayer, public DataObserver {
public:
    static UI_FriendApplyMsg* create();

    UI_FriendApplyMsg();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void DataUpdate(DATA_SUBJECT_TYPE type, int code) override;

    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonClearTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonAgreeTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonDisagreeTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    void ReloadMsgList();
    void agreeMakeFriend(bool agree, int index);

    // What the server is given back to answer a request: the requester as he asked.
    static PlayerPrimInfoWithAssisHero approvalRecord(const Mail& request);

    engine::ui::ListView* getListView() const { return m_pListView; }
    int getEntryTime() const { return m_nEntryTime; }

private:
    engine::ui::ListView* m_pListView;
    int m_nEntryTime;
    RowRequests m_answers;
    ReplyWait m_clearing;
};

#endif
