#pragma once

#include "base/NetConnection.h"

// The game's connection. A frame the client cannot use is skipped quietly:
// the packet factory manager already logs unknown ids, and a size mismatch or
// a failed handler must not cost the session.
class ClientTcpConnection : public CNetConnection {
public:
    using CNetConnection::CNetConnection;

protected:
    void OnPacketReadSizeError(unsigned short, int, int) override {}
    void OnPacketCreateFailed(unsigned short) override {}
    void OnPacketHandleFailed(unsigned short) override {}
};
