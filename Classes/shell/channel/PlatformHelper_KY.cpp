/*
 * The single delegate, made on the first sharedPlatform call, registers itself with the account
 * service and turns on the service's log lines. Its destructor unregisters it only while it is
 * still the registered delegate. A login and a quick login both hand the game an account and the
 * token. A logout sends the game back to the splash state.
 */
#include "Classes/shell/channel/PlatformHelper_KY.h"

#include "Classes/Game/Game.h"

PlatformHelper_KY* PlatformHelper_KY::sharedPlatform()
{
    static PlatformHelper_KY shared;
    return &shared;
}

PlatformHelper_KY::PlatformHelper_KY()
{
    ChannelAccountService* service = ChannelAccountService::instance();
    service->setSdkdelegate(this);
    // Option 1 makes the service log each login and logout.
    service->changeLogOption(1);
}

PlatformHelper_KY::~PlatformHelper_KY()
{
    ChannelAccountService* service = ChannelAccountService::instance();
    // The delegate is cleared only when it is still this object, so a delegate set later is left
    // in place.
    if (service->sdkdelegate() == this) {
        service->setSdkdelegate(nullptr);
    }
}

void PlatformHelper_KY::loginCallBack(const std::string& token, const std::string& accountId)
{
    // An empty account id falls back to the token: a token "abc" with no account id logs the game
    // in as account "abc".
    const std::string& account = accountId.empty() ? token : accountId;
    Game::sharedGame()->callback_ChannelAccountLogin(account.c_str(), token.c_str());
}

void PlatformHelper_KY::quickLogCallBack(const std::string& token, const std::string& accountId)
{
    loginCallBack(token, accountId);
}

void PlatformHelper_KY::logOutCallBack()
{
    Game::sharedGame()->TransformEvent(EVENT_BACK_TO_SPLASH, 0, 0, 0);
}
