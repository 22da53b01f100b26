/*
 * Forwards the account actions to ChannelAccountService and answers two device questions. Init
 * must run before any login: it creates the PlatformHelper_KY delegate, whose constructor
 * registers itself with the service. Callbacks queued by doLogin or switchAccount then have a
 * receiver. The channel id is read from the environment first and from the settings second, and it
 * is parsed strictly.
 */
#include "Classes/shell/PlatformHelper.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "Classes/shell/channel/ChannelAccountService.h"
#include "Classes/shell/channel/PlatformHelper_KY.h"
#include "base/Utility.h"
#include "engine/platform/linux/CCGLSurface.h"
#include "engine/support/user_default/CCUserDefault.h"

namespace {

const char* const kChannelIdKey = "ChannelId";

// A whole decimal number that fits an int; anything else is refused.
bool parseChannelId(const std::string& text, int* id)
{
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    // errno is reset first because strtol sets it only on a range error and never clears it.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // *end must be the terminator, so any trailing text is refused. The range check refuses values
    // that fit a long but not an int.
    if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX) {
        return false;
    }
    *id = static_cast<int>(value);
    return true;
}

}  // namespace

PlatformHelper* PlatformHelper::defaultHelper()
{
    static PlatformHelper shared;
    return &shared;
}

bool PlatformHelper::Init()
{
    PlatformHelper_KY::sharedPlatform();
    return true;
}

void PlatformHelper::doLogin()
{
    ChannelAccountService::instance()->showUserView();
}

void PlatformHelper::switchAccount()
{
    ChannelAccountService* service = ChannelAccountService::instance();
    // Both calls post their callbacks in this order, so the delegate receives the logout before
    // the login on the next scheduler step.
    service->userLogOut();
    service->showUserView();
}

void PlatformHelper::enterPlatform()
{
    ChannelAccountService::instance()->setUpUser();
}

void PlatformHelper::logout()
{
    ChannelAccountService::instance()->userLogOut();
}

int PlatformHelper::getChannelId()
{
    const char* fromEnvironment = std::getenv("RAVLIN_CHANNEL_ID");
    std::string text;
    const char* source = "RAVLIN_CHANNEL_ID";
    // An empty variable counts as unset and falls back to the setting.
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') {
        text = fromEnvironment;
    } else {
        source = "the \"ChannelId\" setting";
        engine::CCUserDefault* settings = engine::CCUserDefault::sharedUserDefault();
        // The settings may hold the id as a number or as text.
        text = settings->getStringForKey(kChannelIdKey, "");
    }
    int id = 0;
    // Empty text gives 0 without a log line. Text that does not parse also gives 0, and the log
    // names where it came from but not the text itself.
    if (!text.empty() && !parseChannelId(text, &id)) {
        SDK_Log("channel id: %s is not a whole number; the build runs without a channel", source);
        return 0;
    }
    return id;
}

void PlatformHelper::setIdleTimerDisabled(bool disabled)
{
    engine::CCGLSurface::setIdleTimerDisabled(disabled);
}
