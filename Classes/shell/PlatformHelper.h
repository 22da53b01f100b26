#ifndef CLASSES_SHELL_PLATFORMHELPER_H
#define CLASSES_SHELL_PLATFORMHELPER_H

// The game's way to the channel account service (login, account switch, user centre, logout),
// with two small device services: the build's channel id and the screen's idle timer.
class PlatformHelper {
public:
    static PlatformHelper* defaultHelper();

    // Makes the service's delegate, so that the service knows it before any login.
    bool Init();
    void doLogin();
    void switchAccount();
    void enterPlatform();
    void logout();
    bool isGuestAccount() { return false; }
    void bindAccount() {}

    // The channel the build belongs to: RAVLIN_CHANNEL_ID in the environment, else the
    // "ChannelId" setting; 0 (no channel, the direct login) when neither holds a number.
    int getChannelId();
    // True keeps the screen lit (the screen saver off), as a battle needs.
    void setIdleTimerDisabled(bool disabled);

private:
    PlatformHelper() = default;
};

#endif
