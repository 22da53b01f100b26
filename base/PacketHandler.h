#pragma once

class Packet;

// What the connection does with a packet after its reply handler ran.
enum MSG_HANDLER_RETURN {
    MSG_RETURN_OK = 0,      // destroy it, go on
    MSG_RETURN_FAILED = 1,  // destroy it, report the failure, go on
    MSG_RETURN_KEEP = 2,    // the handler took ownership, go on
    MSG_RETURN_BREAK = 3,   // destroy it, dispatch nothing more this update
};

class IMsgHandler {
public:
    virtual MSG_HANDLER_RETURN OnMsg(Packet* packet) = 0;
    virtual bool SendMsg(Packet* packet) = 0;
    virtual void onClose() = 0;
    virtual ~IMsgHandler() {}
};

typedef MSG_HANDLER_RETURN (*PacketHandlerFunc)(IMsgHandler* handler, Packet* packet);
