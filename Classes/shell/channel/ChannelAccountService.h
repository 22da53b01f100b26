#ifndef CLASSES_SHELL_CHANNEL_CHANNELACCOUNTSERVICE_H
#define CLASSES_SHELL_CHANNEL_CHANNELACCOUNTSERVICE_H

#include <deque>
#include <functional>
#include <string>

#include "engine/cocoa/CCObject.h"

// What the channel account service tells the game.
class ChannelAccountDelegate {
public:
    virtual ~ChannelAccountDelegate() = default;

    // A login the player finished. The channel's account id is the token itself unless the
    // service names one.
    virtual void loginCallBack(const std::string& token, const std::string& accountId) = 0;
    // The same for a login the service made by itself.
    virtual void quickLogCallBack(const std::string& token, const std::string& accountId) = 0;
    virtual void logOutCallBack() = 0;
};

// The channel account service of the desktop: no login screens, one configured account. The
// account id and token come from the environment (RAVLIN_CHANNEL_ACCOUNT, RAVLIN_CHANNEL_TOKEN)
// or else from the settings ("channelAccount", "channelToken"); the token is never logged.
// Like the phone's service it answers later, never inside the call: callbacks are queued and
// delivered on the main thread at the next scheduler step.
class ChannelAccountService : public engine::CCObject {
public:
    static ChannelAccountService* instance();

    void setSdkdelegate(ChannelAccountDelegate* delegate) { m_pDelegate = delegate; }
    ChannelAccountDelegate* sdkdelegate() const { return m_pDelegate; }
    void changeLogOption(int option) { m_nLogOption = option; }

    // The login view: reports the configured account; without a token the player is taken to
    // have closed the view, which reports nothing.
    void showUserView();
    // Whether a login view would report an account: false while no token is configured.
    bool hasAccount() const;
    void userLogOut();
    // The user centre; the desktop has none.
    void setUpUser();

    size_t pendingCallbacks() const { return m_pending.size(); }
    // Delivers what is queued; the scheduler calls it.
    void update(float dt) override;
    // Drops what is queued (the run is ending).
    void reset();

private:
    ChannelAccountService() = default;

    void post(std::function<void(ChannelAccountDelegate*)> callback);

    ChannelAccountDelegate* m_pDelegate = nullptr;
    int m_nLogOption = 0;
    std::deque<std::function<void(ChannelAccountDelegate*)>> m_pending;
    bool m_bScheduled = false;
};

#endif
