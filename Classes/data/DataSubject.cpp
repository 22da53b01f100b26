/*
 * Links data subjects and observers to the DataCenter that the Game singleton holds. Subjects
 * announce through it, and observers register and unregister with it. When the game has no center,
 * each of these calls does nothing.
 */
#include "Classes/data/DataSubject.h"

#include <vector>

#include "Classes/Game/Game.h"
#include "Classes/data/DataCenter.h"

void DataSubject::DataUpdate(int code)
{
    DataCenter* center = Game::sharedGame()->GetDataCenter();
    if (center != nullptr) {
        // The subject's overridden type picks which observer list hears the code.
        center->DataSubjectUpdate(getDataSubjectType(), code);
    }
}

DataObserver::~DataObserver()
{
    // Forgetting changes the set being walked.
    const std::vector<DataCenter*> centers(m_centers.begin(), m_centers.end());
    for (DataCenter* center : centers) {
        // Each center removes this observer from all its lists and from this set.
        center->ForgetObserver(this);
    }
}

void DataObserver::BeginObserver(DATA_SUBJECT_TYPE type)
{
    DataCenter* center = Game::sharedGame()->GetDataCenter();
    if (center != nullptr) {
        center->AttachDataObserver(type, this);
    }
}

void DataObserver::EndObserver(DATA_SUBJECT_TYPE type)
{
    DataCenter* center = Game::sharedGame()->GetDataCenter();
    if (center != nullptr) {
        center->DetachDataObserver(type, this);
    }
}
