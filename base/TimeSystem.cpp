#include "base/TimeSystem.h"

#include "base/DateTime.h"

CTimeSystem* CTimeSystem::Instance()
{
    // Never freed: loggers on other threads may read the clock until exit.
    static CTimeSystem* s_instance = new CTimeSystem();
    return s_instance;
}

long long CTimeSystem::GetBigSecond() const
{
    return DateTime().GetBigSecond();
}
