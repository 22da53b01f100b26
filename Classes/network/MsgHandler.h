#ifndef CLASSES_NETWORK_MSGHANDLER_H
#define CLASSES_NETWORK_MSGHANDLER_H

#include "base/PacketHandler.h"

class IMsgHandler;
class Packet;

// The reply handlers: one per packet a server sends, registered with the packet's factory. Each
// reads its packet as its own class and reaches the game through Game::sharedGame(); the first
// argument is not used.
namespace MSG_HANDLER {

// ---- Login, reconnect and broadcasts
MSG_HANDLER_RETURN OnLCAskLoginRet(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN onSCAskLoginGameRet(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN onSCAskReconnectGameRet(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN OnSendPlayerInfo(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN OnSCOperationResponse(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN onSCSendBroadcast(IMsgHandler* handler, Packet* packet);

// ---- Server refusals
MSG_HANDLER_RETURN onSCErrorCode(IMsgHandler* handler, Packet* packet);

}  // namespace MSG_HANDLER

#endif
