/*
 * Keeps a copy of the server's assistant-hero offers; setData replaces it whole and announces
 * CHANGE_LIST even when the result is empty.
 */
#include "Classes/data/BattleAssistantListData.h"

#include "Classes/data/IndexFromEnd.h"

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
    return ItemFromEnd(m_assistants, i);
}
