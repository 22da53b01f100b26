#ifndef CLASSES_DATA_DATASUBJECT_H
#define CLASSES_DATA_DATASUBJECT_H

#include <set>

#include "engine/cocoa/CCObject.h"

class DataCenter;

// The subject each observable data class announces its changes under. 3 and 13 belong to no
// class: observers may register for them and are never called.
enum DATA_SUBJECT_TYPE {
    SUBJECT_PLAYER_DATA = 0,
    SUBJECT_COPYSCENE_DATA = 1,
    SUBJECT_PERSONAL_BASE_DATA = 2,
    SUBJECT_PLAYER_STATE_DATA = 4,
    SUBJECT_CLANS_INFO_DATA = 5,
    SUBJECT_CLAN_MEMBER_DATA = 6,
    SUBJECT_CLAN_MESSAGE_DATA = 7,
    SUBJECT_FRIEND_MSG_DATA = 8,
    SUBJECT_FRIEND_REQUEST_DATA = 9,
    SUBJECT_FRIEND_DATA = 10,
    SUBJECT_BATTLE_ASSISTANT_LIST_DATA = 11,
    SUBJECT_SEARCH_PLAYER_DATA = 12,
    SUBJECT_GAME_SETTING_DATA = 14,
    SUBJECT_BEGINNER_DATA = 15,
    SUBJECT_RANK_DATA = 16,
};

// Base of the client's data classes. A data class changes its fields first and then announces
// the change with a code of its own choosing; the game's data center hands it, synchronously,
// to every observer of the class's subject.
class DataSubject : public engine::CCObject {
public:
    virtual DATA_SUBJECT_TYPE getDataSubjectType() const = 0;
    // Nothing is delivered while the game has no data center.
    virtual void DataUpdate(int code);
};

// A screen or state that wants to hear about data changes. It registers once per subject and
// is told of every change announced for those subjects until it ends the registration. An
// observer destroyed while still registered is taken out of every list it is in, so no
// delivery ever reaches a destroyed observer.
class DataObserver {
public:
    DataObserver() = default;
    // A copy is a new observer: it holds no registrations of the original.
    DataObserver(const DataObserver&) {}
    DataObserver& operator=(const DataObserver&) { return *this; }
    virtual ~DataObserver();

    // Registers with the game's data center; nothing while there is none.
    virtual void BeginObserver(DATA_SUBJECT_TYPE type);
    virtual void EndObserver(DATA_SUBJECT_TYPE type);
    virtual void DataUpdate(DATA_SUBJECT_TYPE type, int code) = 0;

private:
    friend class DataCenter;

    // The data centers holding at least one registration of this observer.
    std::set<DataCenter*> m_centers;
};

#endif
