#ifndef CLASSES_GAMESTATE_SERVERINFO_H
#define CLASSES_GAMESTATE_SERVERINFO_H

#include <map>
#include <string>

// One game zone of the server list.
struct ServerInfo {
    enum State {
        STATE_NORMAL = 0,
        STATE_FULL = 1,
        STATE_MAINTENANCE = 2,  // no login
    };

    int id = 0;
    std::string name;  // GBK, as the server sends it
    int state = STATE_NORMAL;
    std::string address;  // host name or numeric address of the zone's login server
    std::string port;     // decimal
};

// The zones of the server list by id.
typedef std::map<int, ServerInfo> ServerInfoMap;

#endif
