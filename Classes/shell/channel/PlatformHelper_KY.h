#ifndef CLASSES_SHELL_CHANNEL_PLATFORMHELPER_KY_H
#define CLASSES_SHELL_CHANNEL_PLATFORMHELPER_KY_H

#include <string>

#include "Classes/shell/channel/ChannelAccountService.h"

// The channel account service's delegate: turns its callbacks into game actions. A login
// starts the game's login with the account and token; a logout goes back to the splash state.
class PlatformHelper_KY : public ChannelAccountDelegate {
public:
    static PlatformHelper_KY* sharedPlatform();

    ~PlatformHelper_KY() override;

    void loginCallBack(const std::string& token, const std::string& accountId) override;
    void quickLogCallBack(const std::string& token, const std::string& accountId) override;
    void logOutCallBack() override;

private:
    PlatformHelper_KY();
};

#endif
