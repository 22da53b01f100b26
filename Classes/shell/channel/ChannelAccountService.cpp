/*
 * Reads one account from the environment or the settings and answers through the delegate, never
 * inside the call. Each request posts a callback to a queue and, if none is scheduled yet,
 * schedules update on the engine's scheduler. update takes the whole queue, delivers each callback
 * to the current delegate, and unschedules itself once nothing new has been posted. reset drops
 * both the queue and the schedule.
 */
#include "Classes/shell/channel/ChannelAccountService.h"

#include <cstdlib>

#include "base/Utility.h"
#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/support/user_default/CCUserDefault.h"

namespace {

// The environment first, so that a run can name an account without touching the settings.
std::string configured(const char* variable, const char* settingsKey)
{
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
        return value;
    }
    return engine::CCUserDefault::sharedUserDefault()->getStringForKey(settingsKey, "");
}

}  // namespace

ChannelAccountService* ChannelAccountService::instance()
{
    // Made with new and never deleted, so the pointer stays valid during static destruction, when
    // the delegate's destructor still asks for it.
    static ChannelAccountService* shared = new ChannelAccountService();
    return shared;
}

bool ChannelAccountService::hasAccount() const
{
    return !configured("RAVLIN_CHANNEL_TOKEN", "channelToken").empty();
}

void ChannelAccountService::showUserView()
{
    // Both values are read at each call, so a change to the environment or the settings between
    // logins takes effect.
    const std::string token = configured("RAVLIN_CHANNEL_TOKEN", "channelToken");
    const std::string account = configured("RAVLIN_CHANNEL_ACCOUNT", "channelAccount");
    if (token.empty()) {
        SDK_Log(
            "channel account: no token is configured (RAVLIN_CHANNEL_TOKEN or the "
            "\"channelToken\" setting); the login view closes without a login");
        return;
    }
    // The log names the account only, never the token. A nonzero option, which the delegate sets
    // to 1, turns this line on.
    if (m_nLogOption != 0) {
        SDK_Log("channel account: login of %s",
                account.empty() ? "the token's account" : account.c_str());
    }
    // token and account are captured by value, so the strings live until update delivers the
    // callback.
    post([token, account](ChannelAccountDelegate* delegate) {
        delegate->loginCallBack(token, account);
    });
}

void ChannelAccountService::userLogOut()
{
    if (m_nLogOption != 0) {
        SDK_Log("channel account: logout");
    }
    post([](ChannelAccountDelegate* delegate) { delegate->logOutCallBack(); });
}

void ChannelAccountService::setUpUser()
{
    SDK_Log("channel account: the desktop has no user centre");
}

void ChannelAccountService::post(std::function<void(ChannelAccountDelegate*)> callback)
{
    m_pending.push_back(std::move(callback));
    if (!m_bScheduled) {
        // Scheduled once, at priority 0 and not paused; m_bScheduled stops a second scheduling
        // while one is active.
        engine::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, 0,
                                                                                      false);
        m_bScheduled = true;
    }
}

void ChannelAccountService::update(float /*dt*/)
{
    // What a callback posts waits for the next step, as it would on the phone.
    std::deque<std::function<void(ChannelAccountDelegate*)>> due;
    // The swap empties m_pending before any callback runs. Anything a callback posts goes into the
    // fresh queue and waits for the next step, and the loop's iterators stay valid.
    due.swap(m_pending);
    for (auto& callback : due) {
        // With no delegate set, the due callbacks are discarded rather than kept for later.
        if (m_pDelegate != nullptr) {
            callback(m_pDelegate);
        }
    }
    // If the callbacks posted more work, the update stays scheduled for the next step.
    if (m_pending.empty() && m_bScheduled) {
        engine::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
        m_bScheduled = false;
    }
}

void ChannelAccountService::reset()
{
    m_pending.clear();
    if (m_bScheduled) {
        engine::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
        m_bScheduled = false;
    }
}
