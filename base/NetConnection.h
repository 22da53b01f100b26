#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "base/PacketHandler.h"
#include "base/PacketStream.h"

class IPacketCreator;
class Packet;

// One client TCP connection carrying framed packets. The owner drives it once
// per frame: ProcessInput (when the socket is readable), ProcessNetMsg, then
// ProcessOutput (when it is writable); SendMsg may be called at any time,
// handlers included. Errors go to the overridable hooks below.
class CNetConnection : public IConnection {
public:
    // How a connect in progress stands after PollConnect.
    enum ConnectState {
        CONNECT_PENDING,  // no outcome yet; the socket stays open
        CONNECT_DONE,     // connected
        CONNECT_FAILED    // refused or failed; the connection was closed
    };

    // What Poll found the socket ready for.
    struct Readiness {
        bool readable = false;
        bool writable = false;
        bool failed = false;  // an error or hang-up is pending on the socket
        bool Any() const { return readable || writable || failed; }
    };

    // Streams get a maximum of 8 times their initial size. A null creator
    // means the process-wide packet factory manager.
    CNetConnection(int socket, int inputSize, int outputSize, IPacketCreator* creator = nullptr);
    ~CNetConnection() override;

    CNetConnection(const CNetConnection&) = delete;
    CNetConnection& operator=(const CNetConnection&) = delete;

    IMsgHandler* SetMsgHanler(IMsgHandler* handler);

    // Starts a non-blocking connect; true only when it completed at once.
    bool Connect(const char* host, unsigned short port) override;
    // Waits up to timeoutMillis for a connect in progress to end.
    ConnectState PollConnect(int timeoutMillis);
    // Waits up to timeoutMillis for the connected socket to become ready.
    Readiness Poll(int timeoutMillis) const;

    bool IsConnected() override { return m_bConnected; }
    int GetSocket() const { return m_nSocket; }

    // Receives and cuts frames into queued packets; returns the bytes received.
    int ProcessInput();
    // Hands queued packets to the handler; returns how many were taken.
    int ProcessNetMsg();
    // Sends buffered output; returns the bytes sent.
    int ProcessOutput();
    // Frames one packet into the output stream; true when buffered.
    bool SendMsg(Packet* packet);

    // Closes the socket and discards queued packets and buffered bytes. May be
    // called repeatedly; the handler is told every time.
    void Close() override;

    int Send(char* data, unsigned long length) override;
    int Recv(char* buffer, unsigned long size) override;

    virtual MSG_HANDLER_RETURN OnMsg(Packet* packet);

    size_t GetQueuedPacketCount() const { return m_Received.size(); }
    const InputPacketStream& GetInputStream() const { return m_InputStream; }
    const OutputPacketStream& GetOutputStream() const { return m_OutputStream; }

protected:
    virtual void OnPacketReadError(unsigned short id);
    virtual void OnPacketReadSizeError(unsigned short id, int claimedSize, int readSize);
    virtual void OnPacketCreateFailed(unsigned short id);
    virtual void OnPacketHandleFailed(unsigned short id);
    virtual void OnPacketSendSizeError(unsigned short id, int claimedSize, int writtenSize);
    virtual void OnClose(const char* info, int errorCode);

    // For connections whose bytes do not come from a socket of their own.
    void SetConnected(bool connected) { m_bConnected = connected; }
    // The peer's numeric address, or "unknown" when there is none.
    std::string PeerAddress() const;

private:
    // Cuts every whole buffered frame; false once the connection closed.
    bool ParseBufferedFrames();
    // Writes the packet's frame into the scratch stream, its header telling
    // the body length actually written; returns that frame's length.
    int WriteFrameToScratch(const Packet& packet);
    // Grows the output so that frameLength more bytes fit without a resize.
    bool ReserveOutput(int frameLength);
    // Closes the socket and empties the streams and the queue, telling nobody.
    void Reset();
    void CloseSocket();
    void DestroyQueuedPackets();

    int m_nSocket;
    bool m_bConnected;
    InputPacketStream m_InputStream;
    OutputPacketStream m_OutputStream;
    // Where a frame is built before it joins the output, so that a packet
    // whose Write disagrees with its size never leaves a broken frame behind.
    OutputPacketStream m_FrameScratch;
    std::string m_FrameBytes;
    std::deque<Packet*> m_Received;
    IMsgHandler* m_pHandler;
    IPacketCreator* m_pCreator;
    uint8_t m_ucExFlag1;
    uint8_t m_ucExFlag2;
};
