#ifndef CLASSES_GAME_GAMEPARTS_H
#define CLASSES_GAME_GAMEPARTS_H

#include "base/PacketHandler.h"

class Packet;

// What Game asks of the network front end: the per-frame socket step, the dispatch of a packet
// as if it had come from the socket, and the connection checks of coming back to the
// foreground. The network manager implements it.
class GameNetworkPart {
public:
    virtual ~GameNetworkPart() = default;

    virtual void Update(float dt) = 0;
    virtual MSG_HANDLER_RETURN OnMsg(Packet* packet) = 0;
    virtual bool IsConnected() = 0;
    virtual bool ReConnectPlayerDataServer() = 0;
};

// What Game asks of the client data model: its per-frame timers. The data center implements it.
class GameDataPart {
public:
    virtual ~GameDataPart() = default;

    virtual void logicUpdate(float dt) = 0;
};

#endif
