#include "Classes/data/BattleAssistantListData.h"

void BattleAssistantListData::setData(const PlayerPrimInfoWithAssisHero* records, int n)
{
    m_assistants.clear();
    if (records != nullptr && n > 0) {
        m_assistants.assign(records, records + n);
    }
    DataUpdate(CHANGE_LIST);
}

const PlayerPrimInfoWithAssisHero* BattleAssistantListData::data(int i) const
{
    if (i < 0 || i >= count()) {
        return nullptr;
    }
    return &m_assistants[m_assistants.size() - 1 - static_cast<size_t>(i)];
}
