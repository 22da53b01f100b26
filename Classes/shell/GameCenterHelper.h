#ifndef CLASSES_SHELL_GAMECENTERHELPER_H
#define CLASSES_SHELL_GAMECENTERHELPER_H

// Sign-in of the local player to the platform's game service. The desktop has none, so the
// service is never available and the player never signed in; nothing in the game calls it.
class GameCenterHelper {
public:
    static GameCenterHelper* sharedGamecenterHelper();

    static bool isGamecenterAvilable() { return false; }
    bool gameCenterAvialable() const { return m_bGameCenterAvailable; }
    bool userAuthenticated() const { return m_bUserAuthenticated; }
    // Does nothing while the service is unavailable.
    void authenticateLocalUser();

private:
    GameCenterHelper() : m_bGameCenterAvailable(isGamecenterAvilable()) {}

    bool m_bGameCenterAvailable;
    bool m_bUserAuthenticated = false;
};

#endif
