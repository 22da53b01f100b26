#ifndef CLASSES_GAMESTATE_GAMESTATELOGIN_H
#define CLASSES_GAMESTATE_GAMESTATELOGIN_H

#include <string>

#include "Classes/Game/EventHandler.h"
#include "Classes/data/DataSubject.h"
#include "Classes/gamestate/ServerInfo.h"
#include "Classes/gamestate/StateMachine.h"

namespace engine {
namespace extension {
class CCHttpClient;
class CCHttpResponse;
}  // namespace extension
}  // namespace engine

// Between the resource update and the game: fetches the server list, shows a zone, lets the
// player pick another, connects to the zone's login server and sends the login, shows the
// refusals, and leaves for the home state once the player's record has arrived.
class GameStateLogin : public BaseState, public EventHandler, public DataObserver {
public:
    static constexpr int kTagTips = 11;
    // On the login screen's parent.
    static constexpr int kTagServerList = 1;
    static constexpr const char* kServerListRequestTag = "GetFileInfo";

    GameStateLogin();

    void Enter() override;
    void Exit() override;
    void Loading() override;
    // A login that gets no answer while the waiting indicator lasts is given up.
    void Update(float dt) override;
    int HandlerEvent(EventDefine const& event) override;
    void DataUpdate(DATA_SUBJECT_TYPE type, int code) override;

    void sendHttp();
    void doLogin();
    void saveNowLoginServer();
    void onHttpRequestCompleted(engine::extension::CCHttpClient* client,
                                engine::extension::CCHttpResponse* response);

    // The zones of the server list: each member of the root object is a zone named by its id,
    // whose value (object or array) starts with four strings: name, state, address, port.
    // False when the text is not a JSON object; entries that do not fit are left out.
    static bool ParseServerList(const char* text, ServerInfoMap& servers);

    const ServerInfoMap& GetServers() const { return m_servers; }
    // The zone shown on the login screen and used by the next login; null before one is chosen.
    const ServerInfo* GetShownServer() const
    {
        return m_bHasShownServer ? &m_shownServer : nullptr;
    }

private:
    void ShowServer(const ServerInfo& server);
    // The list gave no zone: the screen says so where the zone's name goes.
    void ShowNoServer();
    void OpenServerList();
    void TipAndClose(const char* key);
    // The zone's login server refused the connect or did not answer: back to the login screen
    // with the tip, so that begin tries again.
    void LoginServerUnreachable();
    // Back to the login screen after a login that got no answer: the connection closed, the
    // player not logged in, so that begin tries again.
    void GiveUpLogin();
    static bool LoginServerUnanswered();
    // A list that did not arrive whole is not read: the tip, and begin asks for it again.
    static bool ArrivedWhole(engine::extension::CCHttpResponse* response);

    // Owned by the scene tree.
    engine::CCNode* m_pLoginScreen;
    ServerInfoMap m_servers;
    // A copy, so that the screen's pointer survives a new list replacing the map.
    ServerInfo m_shownServer;
    bool m_bHasShownServer;
    int m_nLastServerId;
};

#endif
