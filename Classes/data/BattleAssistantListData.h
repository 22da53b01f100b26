#ifndef CLASSES_DATA_BATTLEASSISTANTLISTDATA_H
#define CLASSES_DATA_BATTLEASSISTANTLISTDATA_H

#include <vector>

#include "Classes/data/DataSubject.h"
#include "Public/Packets/CampaignRecords.h"

// The players who offer an assistant hero for the next stage, in the order the server listed
// them.
class BattleAssistantListData : public DataSubject {
public:
    // Announced when the list is replaced.
    static const int CHANGE_LIST = 11;

    DATA_SUBJECT_TYPE getDataSubjectType() const override
    {
        return SUBJECT_BATTLE_ASSISTANT_LIST_DATA;
    }

    // Replaces the list with the n records (none for a null list or a count below 1) and
    // announces it.
    void setData(const PlayerPrimInfoWithAssisHero* records, int n);
    // Counted from the end of the list: 0 is the last listed. None outside the list.
    const PlayerPrimInfoWithAssisHero* data(int i) const;
    int count() const { return static_cast<int>(m_assistants.size()); }
    // Empties the list without announcing it.
    void clearAllData() { m_assistants.clear(); }

private:
    std::vector<PlayerPrimInfoWithAssisHero> m_assistants;
};

#endif
