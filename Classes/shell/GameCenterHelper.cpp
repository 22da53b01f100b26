/*
 * Keeps one helper for the whole run, and makes sign-in log and return, since the service starts
 * unavailable.
 */
#include "Classes/shell/GameCenterHelper.h"

#include "base/Utility.h"

GameCenterHelper* GameCenterHelper::sharedGamecenterHelper()
{
    static GameCenterHelper shared;
    return &shared;
}

void GameCenterHelper::authenticateLocalUser()
{
    if (!m_bGameCenterAvailable) {
        return;
    }
    SDK_Log("Authenticating local user...");
    if (m_bUserAuthenticated) {
        SDK_Log("Already authenticated!");
    }
}
