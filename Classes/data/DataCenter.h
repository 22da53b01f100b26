#ifndef CLASSES_DATA_DATACENTER_H
#define CLASSES_DATA_DATACENTER_H

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Classes/Game/GameParts.h"
#include "Classes/data/DataSubject.h"

class BattleAssistantListData;
class BeginnerData;
class ClanMemberData;
class ClanMessageData;
class ClansInfoData;
class CopySceneData;
class FriendData;
class FriendMsgData;
class FriendRequestData;
class GameSettingData;
class PersonalBaseData;
class PlayerData;
class PlayerStateData;
class RankData;
class SearchPlayerData;
struct AchievementItem;

// Owner of the client's data objects, one of each class, and of the registry of their
// observers. Reply handlers write into the objects, screens read them through the getters, and
// every change a data class announces reaches the subject's observers before the announcing
// call returns. Game makes one at start-up and drives its timers once per frame.
class DataCenter : public GameDataPart {
public:
    // Hands a local notification to the platform's notification service: the delay in
    // seconds, the text, the tag that replaces an earlier one, and the repeat interval.
    typedef std::function<void(int seconds, const std::string& text, int tag, int repeat)>
        NotificationScheduler;

    DataCenter();
    ~DataCenter() override;
    DataCenter(const DataCenter&) = delete;
    DataCenter& operator=(const DataCenter&) = delete;

    // Makes every data object, each empty. Runs once; a second call is logged and ignored.
    bool Instance();

    PlayerData* getPlayerData() { return m_pPlayerData; }
    PersonalBaseData* getPersonalBaseData() { return m_pPersonalBaseData; }
    PlayerStateData* getPlayerStateData() { return m_pPlayerStateData; }
    ClansInfoData* getClansInfoData() { return m_pClansInfoData; }
    ClanMemberData* getClanMemberData() { return m_pClanMemberData; }
    ClanMessageData* getClanMessageData() { return m_pClanMessageData; }
    FriendRequestData* getFriendRequestData() { return m_pFriendRequestData; }
    FriendMsgData* getFriendMsgData() { return m_pFriendMsgData; }
    FriendData* getFriendData() { return m_pFriendData; }
    BattleAssistantListData* getBattleAssistantListData() { return m_pBattleAssistantListData; }
    SearchPlayerData* getSearchPlayerData() { return m_pSearchPlayerData; }
    RankData* getRankData() { return m_pRankData; }
    CopySceneData* getCopysceneData() { return m_pCopySceneData; }
    GameSettingData* getGameSettingData() { return m_pGameSettingData; }
    BeginnerData* getBeginnerData() { return m_pBeginnerData; }

    // The achievement at that position of the player's list, or none.
    AchievementItem* getAchievementItemById(int id);
    // How many of the item the player's base holds; 0 for an item never owned.
    int getItemCountById(int itemId);

    // The data model's timers: the countdown to the next energy point.
    void logicUpdate(float dt) override;

    // The local-notification service is not part of the data model: whoever brings it hands
    // over a scheduler. Until then a request is logged and not scheduled.
    void SetNotificationScheduler(NotificationScheduler scheduler);
    void schduleNotificationAfterSecond(int seconds, std::string const& text, int tag, int repeat);

    // An observer is registered at most once per subject, and observers hear of a change in
    // the order they first registered.
    void AttachDataObserver(DATA_SUBJECT_TYPE type, DataObserver* observer);
    void DetachDataObserver(DATA_SUBJECT_TYPE type, DataObserver* observer);
    // Calls every observer of the subject, in order. An observer taken out during the walk
    // (detached or destroyed by an earlier one) is not called; one added during the walk hears
    // of the next change.
    void DataSubjectUpdate(DATA_SUBJECT_TYPE type, int code);

    // Observers registered for the subject, in delivery order.
    std::vector<DataObserver*> GetObservers(DATA_SUBJECT_TYPE type) const;

private:
    friend class DataObserver;

    // Takes the observer out of every subject's list.
    void ForgetObserver(DataObserver* observer);
    bool HoldsObserver(const DataObserver* observer) const;

    PlayerData* m_pPlayerData;
    PersonalBaseData* m_pPersonalBaseData;
    PlayerStateData* m_pPlayerStateData;
    ClansInfoData* m_pClansInfoData;
    ClanMemberData* m_pClanMemberData;
    ClanMessageData* m_pClanMessageData;
    FriendRequestData* m_pFriendRequestData;
    FriendMsgData* m_pFriendMsgData;
    FriendData* m_pFriendData;
    BattleAssistantListData* m_pBattleAssistantListData;
    SearchPlayerData* m_pSearchPlayerData;
    RankData* m_pRankData;
    CopySceneData* m_pCopySceneData;
    GameSettingData* m_pGameSettingData;
    BeginnerData* m_pBeginnerData;
    // A subject's list is made at its first registration and kept, even when it empties.
    std::map<DATA_SUBJECT_TYPE, std::vector<DataObserver*>> m_observers;
    NotificationScheduler m_notificationScheduler;
};

#endif
