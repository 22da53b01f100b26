#ifndef CLASSES_DATA_PERSONALBASEDATA_H
#define CLASSES_DATA_PERSONALBASEDATA_H

#include <list>

#include "Classes/data/DataSubject.h"
#include "Public/Packets/PersonalBaseInfo.h"

// The player's base: the base record as the game server last sent it, and the state the
// client keeps beside it.
class PersonalBaseData : public DataSubject {
public:
    DATA_SUBJECT_TYPE getDataSubjectType() const override { return SUBJECT_PERSONAL_BASE_DATA; }

    const PersonalBaseInfo* getPersonalBaseData() const { return &m_baseInfo; }
    PersonalBaseInfo* getPersonalBaseData() { return &m_baseInfo; }

    // Activity stages opened since the list was last emptied, in the order they opened; the
    // stage list shows the newest.
    void setNewActiveScene(int stage);
    void CleanupNewActiveScene();
    // The stage opened last, or -1 when none is waiting.
    int GetNewActiveScene() const;

private:
    PersonalBaseInfo m_baseInfo;
    std::list<int> m_newActiveScenes;
};

#endif
