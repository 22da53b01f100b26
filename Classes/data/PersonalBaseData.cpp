#include "Classes/data/PersonalBaseData.h"

void PersonalBaseData::setNewActiveScene(int stage)
{
    m_newActiveScenes.push_back(stage);
}

void PersonalBaseData::CleanupNewActiveScene()
{
    m_newActiveScenes.clear();
}

int PersonalBaseData::GetNewActiveScene() const
{
    return m_newActiveScenes.empty() ? -1 : m_newActiveScenes.back();
}
