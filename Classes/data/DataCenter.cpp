/*
 * Owns one of each data object, made by Instance and deleted in the destructor, and keeps the
 * observer lists per subject. Registration is two-sided: the center lists the observer under a
 * subject, and the observer's m_centers records the center. This lets whichever side is destroyed
 * first unlink the other. DataObserver's destructor calls ForgetObserver, and this destructor
 * removes itself from every listed observer's set. Subjects announce through DataSubjectUpdate,
 * which calls the live observers in registration order.
 */
#include "Classes/data/DataCenter.h"

#include <algorithm>

#include "Classes/data/BattleAssistantListData.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/ClanData.h"
#include "Classes/data/CopySceneData.h"
#include "Classes/data/GameSettingData.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/data/PlayerStateData.h"
#include "Classes/data/SocialData.h"
#include "base/Utility.h"

// Every object stays null until Instance, so the getters return null before then.
DataCenter::DataCenter()
    : m_pPlayerData(nullptr),
      m_pPersonalBaseData(nullptr),
      m_pPlayerStateData(nullptr),
      m_pClansInfoData(nullptr),
      m_pClanMemberData(nullptr),
      m_pClanMessageData(nullptr),
      m_pFriendRequestData(nullptr),
      m_pFriendMsgData(nullptr),
      m_pFriendData(nullptr),
      m_pBattleAssistantListData(nullptr),
      m_pSearchPlayerData(nullptr),
      m_pRankData(nullptr),
      m_pCopySceneData(nullptr),
      m_pGameSettingData(nullptr),
      m_pBeginnerData(nullptr)
{
}

DataCenter::~DataCenter()
{
    // Observers that outlive the center must not reach back into it.
    for (auto& subject : m_observers) {
        for (DataObserver* observer : subject.second) {
            // An observer listed under several subjects is erased more than once. Erasing a center
            // that is already gone does nothing.
            observer->m_centers.erase(this);
        }
    }
    m_observers.clear();
    delete m_pBeginnerData;
    delete m_pGameSettingData;
    delete m_pCopySceneData;
    delete m_pRankData;
    delete m_pSearchPlayerData;
    delete m_pBattleAssistantListData;
    delete m_pFriendData;
    delete m_pFriendMsgData;
    delete m_pFriendRequestData;
    delete m_pClanMessageData;
    delete m_pClanMemberData;
    delete m_pClansInfoData;
    delete m_pPlayerStateData;
    delete m_pPersonalBaseData;
    delete m_pPlayerData;
}

bool DataCenter::Instance()
{
    // m_pPlayerData is made first, so a non-null value shows Instance has already run.
    if (m_pPlayerData != nullptr) {
        SDK_Log("DataCenter::Instance called again: ignored");
        return true;
    }
    m_pPlayerData = new PlayerData();
    m_pCopySceneData = new CopySceneData();
    m_pCopySceneData->clear();
    m_pPersonalBaseData = new PersonalBaseData();
    m_pPlayerStateData = new PlayerStateData();
    m_pClansInfoData = new ClansInfoData();
    m_pClanMemberData = new ClanMemberData();
    m_pClanMessageData = new ClanMessageData();
    m_pFriendRequestData = new FriendRequestData();
    m_pFriendMsgData = new FriendMsgData();
    m_pFriendData = new FriendData();
    m_pBattleAssistantListData = new BattleAssistantListData();
    m_pSearchPlayerData = new SearchPlayerData();
    m_pRankData = new RankData();
    m_pGameSettingData = new GameSettingData();
    m_pGameSettingData->init();
    m_pBeginnerData = new BeginnerData();
    m_pBeginnerData->init();
    // The beginner data is handed over only after its init has run.
    m_pPersonalBaseData->SetBattleGuideSteps(m_pBeginnerData);
    return true;
}

AchievementItem* DataCenter::getAchievementItemById(int id)
{
    // Gives null before Instance.
    return m_pPlayerData != nullptr ? m_pPlayerData->getAchievementItemById(id) : nullptr;
}

int DataCenter::getItemCountById(int itemId)
{
    if (m_pPersonalBaseData == nullptr) {
        return 0;
    }
    const std::map<int32_t, int32_t>& items =
        m_pPersonalBaseData->getPersonalBaseData()->m_mapItems;
    // find is used instead of operator[], so asking for an item never owned adds no entry and
    // gives 0.
    const auto found = items.find(itemId);
    return found != items.end() ? found->second : 0;
}

void DataCenter::logicUpdate(float dt)
{
    if (m_pPlayerData != nullptr) {
        m_pPlayerData->logicUpdate(dt);
    }
}

void DataCenter::SetNotificationScheduler(NotificationScheduler scheduler)
{
    m_notificationScheduler = std::move(scheduler);
}

void DataCenter::schduleNotificationAfterSecond(int seconds, std::string const& text, int tag,
                                                int repeat)
{
    // Checks for an empty std::function, the state before any scheduler is set or after an empty
    // one is set.
    if (!m_notificationScheduler) {
        SDK_Log("notification %d in %d s not scheduled: no notification service", tag, seconds);
        return;
    }
    m_notificationScheduler(seconds, text, tag, repeat);
}

void DataCenter::AttachDataObserver(DATA_SUBJECT_TYPE type, DataObserver* observer)
{
    if (observer == nullptr) {
        return;
    }
    // operator[] makes the subject's list on its first registration.
    std::vector<DataObserver*>& list = m_observers[type];
    if (std::find(list.begin(), list.end(), observer) != list.end()) {
        // A repeat registration returns here, so the order stays that of first registration and
        // m_centers is not touched again.
        return;
    }
    list.push_back(observer);
    observer->m_centers.insert(this);
}

void DataCenter::DetachDataObserver(DATA_SUBJECT_TYPE type, DataObserver* observer)
{
    const auto subject = m_observers.find(type);
    if (subject == m_observers.end()) {
        return;
    }
    std::vector<DataObserver*>& list = subject->second;
    const auto entry = std::find(list.begin(), list.end(), observer);
    if (entry == list.end()) {
        return;
    }
    list.erase(entry);
    // An observer still listed under another subject keeps this center in its set, so its
    // destructor still unlinks it. Only the detach that removes its last listing drops the back
    // link.
    if (!HoldsObserver(observer)) {
        observer->m_centers.erase(this);
    }
}

void DataCenter::DataSubjectUpdate(DATA_SUBJECT_TYPE type, int code)
{
    const auto subject = m_observers.find(type);
    if (subject == m_observers.end()) {
        return;
    }
    // Observers may register, detach or be destroyed while they are told; the walk goes over
    // the list as it stood and asks the live list before each call. Lists are never removed,
    // so the live one stays reachable through the iterator.
    const std::vector<DataObserver*> snapshot = subject->second;
    for (DataObserver* observer : snapshot) {
        const std::vector<DataObserver*>& live = subject->second;
        // If observer A detaches or destroys B during A's call, B is still in the snapshot but
        // gone from the live list, so it is skipped. An observer attached during the walk is not
        // in the snapshot.
        if (std::find(live.begin(), live.end(), observer) == live.end()) {
            continue;
        }
        observer->DataUpdate(type, code);
    }
}

std::vector<DataObserver*> DataCenter::GetObservers(DATA_SUBJECT_TYPE type) const
{
    const auto subject = m_observers.find(type);
    // Returns a copy, so the caller's list does not change when registrations change later.
    return subject != m_observers.end() ? subject->second : std::vector<DataObserver*>();
}

void DataCenter::ForgetObserver(DataObserver* observer)
{
    for (auto& subject : m_observers) {
        std::vector<DataObserver*>& list = subject.second;
        // Removes every listing of the observer but keeps the lists themselves, which the walk in
        // DataSubjectUpdate relies on.
        list.erase(std::remove(list.begin(), list.end(), observer), list.end());
    }
    observer->m_centers.erase(this);
}

bool DataCenter::HoldsObserver(const DataObserver* observer) const
{
    for (const auto& subject : m_observers) {
        const std::vector<DataObserver*>& list = subject.second;
        if (std::find(list.begin(), list.end(), observer) != list.end()) {
            return true;
        }
    }
    return false;
}
