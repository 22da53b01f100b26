#ifndef CLASSES_NETWORK_NETWORKGAMESIDE_H
#define CLASSES_NETWORK_NETWORKGAMESIDE_H

#include <functional>
#include <string>

// What the network manager asks of the rest of the game: the tips and the waiting indicator it
// shows, the way back when a battle or a game session loses its server, and the facts a request
// carries about who asks. The manager reaches the game only through this, so that it runs without
// the screens.
class NetworkGameSide {
public:
    virtual ~NetworkGameSide() = default;

    // Shows the dictionary text of the key as a short tip.
    virtual void ShowTipByKey(const char* key) = 0;
    virtual void BeginWaiting() = 0;
    virtual void EndWaiting() = 0;
    virtual bool IsInBattle() = 0;
    // After the tip just shown, back to the splash state and on to the login.
    virtual void BackToSplash() = 0;

    // The app-store channel the build belongs to.
    virtual int GetChannelId() = 0;
    // The device's unique identifier, as the login sent it.
    virtual std::string GetDeviceUniqueId() = 0;
    // The player's id from the player's record; -1 before the record arrived.
    virtual int GetPlayerGuid() = 0;
};

// The game's own side: tips, the waiting indicator and the states through Game. The device and
// the player's record are not parts of Game; whoever owns them hands them over with the setters,
// and until then a request carries an empty device id and no player (-1).
class GameNetworkSide : public NetworkGameSide {
public:
    void ShowTipByKey(const char* key) override;
    void BeginWaiting() override;
    void EndWaiting() override;
    bool IsInBattle() override;
    void BackToSplash() override;

    int GetChannelId() override;
    std::string GetDeviceUniqueId() override { return m_deviceUniqueId; }
    int GetPlayerGuid() override;

    void SetDeviceUniqueId(const std::string& id) { m_deviceUniqueId = id; }
    // Where the player's id is read from; null (the default) reads -1.
    void SetPlayerGuidSource(std::function<int()> source)
    {
        m_playerGuidSource = std::move(source);
    }

private:
    std::string m_deviceUniqueId;
    std::function<int()> m_playerGuidSource;
};

#endif
