#ifndef TESTS_PEER_STANDIN_H
#define TESTS_PEER_STANDIN_H

// The servers of the demo on 127.0.0.1, as the program ravlin-server runs them: the HTTP side
// (a version list with nothing new, the server list of one zone, the announcement and the log
// endpoint), a login server that lets any account in as the demo player, and a game server that
// answers the game login, the player's record and the home entry from the player kept in memory.
// It is a stand-in for the real servers, not one of them: one client at a time, nothing saved.

#include <functional>
#include <string>

#include "tests/peer/GameHttpSide.h"
#include "tests/peer/GameScripts.h"
#include "tests/peer/ScriptedServer.h"

namespace testpeer {

// The demo player: level, resources, the heroes of the demo world and its active team.
GameAccount DemoAccount();

class StandIn {
public:
    // Listens for HTTP on the port given (0: one the system picks).
    explicit StandIn(int httpPort);

    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    bool Listening() const { return m_http.Listening(); }
    const std::string& ListenError() const { return m_http.ListenError(); }
    int HttpPort() const { return m_http.Port(); }
    int LoginPort() const { return m_login.port(); }
    int GamePort() const { return m_game.port(); }
    // The "client.ini" that points the game here.
    std::string ClientIni() const { return m_http.ClientIni(); }
    const GameAccount& Account() const { return m_account; }

    // Receives one line per request, connection and unanswered packet, from the servers'
    // threads.
    void SetLog(const std::function<void(const std::string&)>& log);

private:
    GameAccount m_account;
    ScriptedServer m_login{"login"};
    ScriptedServer m_game{"game"};
    GameHttpSide m_http;
};

}  // namespace testpeer

#endif  // TESTS_PEER_STANDIN_H
