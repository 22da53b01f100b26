/*
 * Runs one packet connection over a non-blocking IPv4 TCP socket. Connect starts the connection
 * and PollConnect completes it. ProcessInput then fills the input stream and cuts complete frames
 * into packets queued in m_Received, and ProcessNetMsg hands them to the handler. SendMsg frames
 * each outgoing packet in a scratch stream and copies it into the output stream, and ProcessOutput
 * flushes that stream. Send and Recv do the raw socket I/O and close the connection on hard
 * errors; Close tells the handler, then Reset drops the socket, buffered bytes and queued packets.
 */
#include "base/NetConnection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/PacketFactoryManager.h"
#include "base/PacketFrame.h"
#include "base/Utility.h"

namespace {

// Each stream is built with a second size eight times its first, e.g. inputSize 4096 gives 32768.
const int MAX_SIZE_FACTOR = 8;
// 0x20000 is 131072 bytes, requested as both the kernel receive and send buffer.
const int SOCKET_BUFFER_SIZE = 0x20000;

bool IsTransient(int error)
{
    // Errors that mean try again later; Send and Recv keep the connection open on them.
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

// Grows a stream until extra more bytes fit in its current buffer, so that
// writing them never needs a resize (which may double the buffer only once).
bool GrowToHold(PacketStream& stream, int extra)
{
    // Widened to long long so that length plus extra cannot overflow int. E.g. length 100, extra
    // 4000, buffer 4096: 4100 >= 4096 grows it; the loop stops once the sum is below the buffer
    // length, or returns false at the first failed IncreaseBuffer.
    while (static_cast<long long>(stream.GetLength()) + extra >= stream.GetBufferLength()) {
        if (!stream.IncreaseBuffer()) {
            return false;
        }
    }
    return true;
}

bool ResolveIPv4(const char* host, unsigned short port, sockaddr_in& address)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // Only AF_INET results are requested and the first is used; the port is not resolved but set
    // afterwards in network byte order.
    const int status = ::getaddrinfo(host, nullptr, &hints, &found);
    if (status != 0 || !found) {
        SDK_Log("CNetConnection::Connect: cannot resolve %s: %s", host, ::gai_strerror(status));
        return false;
    }
    std::memcpy(&address, found->ai_addr, sizeof address);
    ::freeaddrinfo(found);
    address.sin_port = htons(port);
    return true;
}

}  // namespace

CNetConnection::CNetConnection(int socket, int inputSize, int outputSize, IPacketCreator* creator)
    : m_nSocket(socket),
      m_bConnected(false),
      m_InputStream(inputSize, inputSize * MAX_SIZE_FACTOR),
      m_OutputStream(outputSize, outputSize * MAX_SIZE_FACTOR),
      m_FrameScratch(outputSize, outputSize * MAX_SIZE_FACTOR),
      m_pHandler(nullptr),
      m_pCreator(creator ? creator : Singleton<PacketFactoryManager>::GetInstancePtr()),
      m_ucExFlag1(0),
      m_ucExFlag2(0)
{
    m_InputStream.Init(this);
    m_OutputStream.Init(this);
    // The scratch stream is bound to no connection; it only holds one outgoing frame while it is
    // built.
    m_FrameScratch.Init(nullptr);
}

CNetConnection::~CNetConnection()
{
    // The handler may already be gone while its owner tears down.
    m_pHandler = nullptr;
    // With the handler cleared, Close makes no onClose call but still frees the queued packets and
    // the socket.
    Close();
}

IMsgHandler* CNetConnection::SetMsgHanler(IMsgHandler* handler)
{
    // Returns the handler being replaced so that the caller can restore it.
    IMsgHandler* previous = m_pHandler;
    m_pHandler = handler;
    return previous;
}

bool CNetConnection::Connect(const char* host, unsigned short port)
{
    // A new connection starts without the bytes or packets of an old one, and
    // without anything buffered while there was none.
    if (m_nSocket >= 0) {
        // Close also notifies the handler of the old connection; Reset cleans up without
        // notification when no socket was open.
        Close();
    } else {
        Reset();
    }
    sockaddr_in address{};
    if (!host || !ResolveIPv4(host, port, address)) {
        return false;
    }
    // Non-blocking, so the connect below returns at once; also closed on exec.
    m_nSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_nSocket < 0) {
        return false;
    }
    const int bufferSize = SOCKET_BUFFER_SIZE;
    // A failure to set either buffer size is only logged, and the connection goes on.
    if (::setsockopt(m_nSocket, SOL_SOCKET, SO_RCVBUF, &bufferSize, sizeof bufferSize) != 0 ||
        ::setsockopt(m_nSocket, SOL_SOCKET, SO_SNDBUF, &bufferSize, sizeof bufferSize) != 0) {
        SDK_Log("setsockbuff error!");
    }
    // Completed at once: no PollConnect is needed.
    if (::connect(m_nSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        m_bConnected = true;
        return true;
    }
    // On EINPROGRESS the socket is kept for PollConnect, so false here can mean still pending
    // rather than failed.
    if (errno != EINPROGRESS) {
        // Nothing is left to wait for: PollConnect reports the failure.
        CloseSocket();
    }
    return false;
}

CNetConnection::ConnectState CNetConnection::PollConnect(int timeoutMillis)
{
    if (m_bConnected) {
        return CONNECT_DONE;
    }
    if (m_nSocket < 0) {
        return CONNECT_FAILED;
    }
    // Writability signals the end of a non-blocking connect. timeoutMillis follows poll: 0 returns
    // at once, and a negative value waits without limit.
    pollfd waiting{m_nSocket, POLLOUT, 0};
    const int ready = ::poll(&waiting, 1, timeoutMillis);
    // A timeout or an interrupted wait leaves the attempt pending, to be polled again.
    if (ready == 0 || (ready < 0 && errno == EINTR)) {
        return CONNECT_PENDING;
    }
    // A refused connect also makes the socket writable; only the socket's own
    // error tells the two apart.
    int error = 0;
    socklen_t length = sizeof error;
    if (ready < 0 || ::getsockopt(m_nSocket, SOL_SOCKET, SO_ERROR, &error, &length) != 0 ||
        error != 0 || (waiting.revents & (POLLERR | POLLHUP | POLLNVAL))) {
        SDK_Log("CNetConnection::PollConnect: connect failed, ErrorCode=%d", error);
        // Close notifies the handler and frees the socket, so later calls return CONNECT_FAILED.
        Close();
        return CONNECT_FAILED;
    }
    if (waiting.revents & POLLOUT) {
        m_bConnected = true;
        return CONNECT_DONE;
    }
    // Woken with neither POLLOUT nor an error flag, the attempt counts as still pending.
    return CONNECT_PENDING;
}

CNetConnection::Readiness CNetConnection::Poll(int timeoutMillis) const
{
    Readiness readiness;
    // Without a socket, or on a timeout or poll error, the flags stay as Readiness
    // default-constructs them.
    if (m_nSocket < 0) {
        return readiness;
    }
    pollfd waiting{m_nSocket, POLLIN | POLLOUT, 0};
    if (::poll(&waiting, 1, timeoutMillis) <= 0) {
        return readiness;
    }
    // A hang-up or error is read like data, so that Recv reports it.
    readiness.readable = (waiting.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    readiness.writable = (waiting.revents & POLLOUT) != 0;
    // failed excludes a plain hang-up, which shows only through readable.
    readiness.failed = (waiting.revents & (POLLERR | POLLNVAL)) != 0;
    return readiness;
}

int CNetConnection::ProcessInput()
{
    if (!m_bConnected) {
        return 0;
    }
    // Returns Fill's count even when the connection ended meanwhile; the flag is checked again so
    // that no frames are parsed after a close.
    const int received = m_InputStream.Fill();
    if (m_bConnected) {
        ParseBufferedFrames();
    }
    return received;
}

bool CNetConnection::ParseBufferedFrames()
{
    // A frame is tried only once a whole header is buffered; fewer bytes wait for the next
    // ProcessInput.
    while (m_bConnected && m_InputStream.GetLength() >= PacketHeader::SIZE) {
        const PacketFrameResult frame = ReadPacketFrame(m_InputStream, *m_pCreator);
        const unsigned short id = frame.header.usPacketID;
        switch (frame.status) {
            // A partial frame stays in the stream for the next call.
            case FRAME_NEED_MORE:
                return true;
            case FRAME_TOO_LARGE:
                // Logged before Close, which closes the socket and makes PeerAddress answer
                // "unknown".
                SDK_Log("Error!!! From IP: %s header.uiLength=%u, packet size is too big, id=%d",
                        PeerAddress().c_str(), frame.header.uiLength, id);
                Close();
                return false;
            case FRAME_PACKET:
                m_Received.push_back(frame.packet);
                break;
            case FRAME_CREATE_FAILED:
                // OnPacketCreateFailed closes the connection, which ends the loop.
                OnPacketCreateFailed(id);
                break;
            case FRAME_READ_ERROR:
                // Read and size errors are only logged; parsing goes on with the next frame.
                OnPacketReadError(id);
                break;
            case FRAME_READ_SIZE_ERROR:
                // The extra line, comparing the header's length with the local claim, is written
                // only when the packet consumed exactly its claimed size.
                if (frame.consumed == frame.claimed) {
                    SDK_Log("Error! Msg(msgid=%d) Remote claim size=%u, Local claim size=%d", id,
                            frame.header.uiLength, frame.claimed);
                }
                OnPacketReadSizeError(id, frame.claimed, frame.consumed);
                break;
        }
    }
    // False when a frame closed the connection.
    return m_bConnected;
}

int CNetConnection::ProcessNetMsg()
{
    int taken = 0;
    while (!m_Received.empty()) {
        // Popped before the handler runs, so a handler that closes the connection cannot have
        // DestroyQueuedPackets destroy this packet a second time.
        Packet* packet = m_Received.front();
        m_Received.pop_front();
        ++taken;
        const unsigned short id = packet->GetPacketID();
        const MSG_HANDLER_RETURN result = OnMsg(packet);
        // MSG_RETURN_KEEP leaves the packet with the handler; any other result destroys it here
        // through the creator.
        if (result != MSG_RETURN_KEEP) {
            m_pCreator->DestroyPacket(packet);
        }
        // Stops after this packet; the rest stay queued for the next call, and taken counts the
        // packet that broke the loop.
        if (result == MSG_RETURN_BREAK) {
            break;
        }
        if (result == MSG_RETURN_FAILED) {
            OnPacketHandleFailed(id);
        }
    }
    return taken;
}

int CNetConnection::ProcessOutput()
{
    // Nothing is flushed while unconnected, including while a connect is pending.
    return m_bConnected ? m_OutputStream.Flush() : 0;
}

bool CNetConnection::SendMsg(Packet* packet)
{
    if (!packet) {
        return false;
    }
    const int size = packet->GetPacketSize();
    if (size < 0) {
        SDK_Log("packet send failed, packetid=%d claims size %d", packet->GetPacketID(), size);
        return false;
    }
    // long long keeps size plus header from overflowing. When the frame does not fit, the buffer
    // is grown for later sends, but this packet is still refused.
    if (static_cast<long long>(size) + PacketHeader::SIZE >= m_OutputStream.GetFreeLength()) {
        if (!m_OutputStream.IncreaseBuffer()) {
            SDK_Log("ERROR!!!! m_OutputStream.IncreaseBuffer faild packetid=%d packetsize=%d",
                    packet->GetPacketID(), size);
            return false;
        }
        SDK_Log("packet send failed, m_OutputStream Free space is not enough \n");
        return false;
    }
    // Framed in scratch first, so the exact frame length is known before output space is reserved.
    const int frameLength = WriteFrameToScratch(*packet);
    // A length below the header size includes 0, which WriteFrameToScratch returns on failure.
    if (frameLength < PacketHeader::SIZE || !ReserveOutput(frameLength)) {
        SDK_Log("packet send failed, m_OutputStream Free space is not enough \n");
        return false;
    }
    return m_OutputStream.Write(m_FrameBytes.data(), frameLength);
}

int CNetConnection::WriteFrameToScratch(const Packet& packet)
{
    const int size = packet.GetPacketSize();
    // Cleared so that this frame starts at the front of the scratch stream.
    m_FrameScratch.Cleanup();
    if (!GrowToHold(m_FrameScratch, size + PacketHeader::SIZE)) {
        return 0;
    }
    const PacketFrameWriteResult written =
        WritePacketFrame(m_FrameScratch, packet, m_ucExFlag1, m_ucExFlag2);
    if (!written.headerWritten) {
        return 0;
    }
    const int frameLength = m_FrameScratch.GetLength();
    // Read moves the frame out of the scratch stream into m_FrameBytes, sized to exactly the frame
    // length.
    m_FrameBytes.resize(frameLength);
    m_FrameScratch.Read(&m_FrameBytes[0], frameLength);
    if (written.bodyWritten != size) {
        OnPacketSendSizeError(packet.GetPacketID(), size, written.bodyWritten);
        // The header tells the length really written, so that the receiver
        // drops this one packet and still finds the next frame.
        unsigned char* bytes = reinterpret_cast<unsigned char*>(&m_FrameBytes[0]);
        PacketHeader header = PacketHeader::Decode(bytes);
        // E.g. a packet claiming 100 bytes that wrote 96 goes out with a header length of 96 and a
        // frame of the header plus 96 bytes.
        header.uiLength = static_cast<uint32_t>(written.bodyWritten);
        header.Encode(bytes);
    }
    return frameLength;
}

bool CNetConnection::ReserveOutput(int frameLength)
{
    // Both must hold: the frame is smaller than the current free space, and the stream grows until
    // the frame fits below its buffer length.
    return frameLength < m_OutputStream.GetFreeLength() && GrowToHold(m_OutputStream, frameLength);
}

void CNetConnection::Close()
{
    // The handler learns of the close before Reset empties the streams and the packet queue.
    if (m_pHandler) {
        m_pHandler->onClose();
    }
    Reset();
}

void CNetConnection::Reset()
{
    // Reset itself notifies no one; Close runs it after the handler's onClose, and Connect runs it
    // alone when no socket was open.
    m_bConnected = false;
    m_InputStream.Cleanup();
    m_OutputStream.Cleanup();
    CloseSocket();
    DestroyQueuedPackets();
}

void CNetConnection::CloseSocket()
{
    if (m_nSocket >= 0) {
        ::close(m_nSocket);
        m_nSocket = -1;
    }
}

void CNetConnection::DestroyQueuedPackets()
{
    // Taken out one by one, so that a destructor reaching back finds a sane queue.
    while (!m_Received.empty()) {
        Packet* packet = m_Received.front();
        m_Received.pop_front();
        // Destroyed through the creator that ReadPacketFrame was given.
        m_pCreator->DestroyPacket(packet);
    }
}

int CNetConnection::Send(char* data, unsigned long length)
{
    // Empty input sends nothing and returns 0; -1 means no socket or a failed send.
    if (!data || length == 0) {
        return 0;
    }
    if (m_nSocket < 0) {
        return -1;
    }
    // MSG_NOSIGNAL makes a send to a closed peer fail with EPIPE instead of raising SIGPIPE. The
    // count returned may be below length.
    const ssize_t sent = ::send(m_nSocket, data, length, MSG_NOSIGNAL);
    if (sent >= 0) {
        return static_cast<int>(sent);
    }
    const int error = errno;
    // A transient error also returns -1 but keeps the connection.
    if (!IsTransient(error)) {
        OnClose("Send return SOCKET_ERROR", error);
        Close();
    }
    return -1;
}

int CNetConnection::Recv(char* buffer, unsigned long size)
{
    // 0 covers nothing read, a closed peer and every error, so callers check the connection state
    // to tell these apart.
    if (!buffer || size == 0 || m_nSocket < 0) {
        return 0;
    }
    const ssize_t received = ::recv(m_nSocket, buffer, size, 0);
    if (received > 0) {
        return static_cast<int>(received);
    }
    // recv returning 0 means the peer shut the connection down in order.
    if (received == 0) {
        OnClose("Recv return 0", 0);
        Close();
        return 0;
    }
    const int error = errno;
    if (!IsTransient(error)) {
        OnClose("Recv return value less than 0", error);
        Close();
    }
    return 0;
}

MSG_HANDLER_RETURN CNetConnection::OnMsg(Packet* packet)
{
    // Without a handler each packet counts as failed, so ProcessNetMsg destroys and logs it.
    return m_pHandler ? m_pHandler->OnMsg(packet) : MSG_RETURN_FAILED;
}

std::string CNetConnection::PeerAddress() const
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    // Stays "unknown" without a socket or when getpeername fails; INET_ADDRSTRLEN fits any dotted
    // IPv4 address.
    char text[INET_ADDRSTRLEN] = "unknown";
    if (m_nSocket >= 0 &&
        ::getpeername(m_nSocket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    }
    return text;
}

void CNetConnection::OnPacketReadError(unsigned short id)
{
    SDK_Log("From IP: %s packet read return false, id=%d", PeerAddress().c_str(), id);
}

void CNetConnection::OnPacketReadSizeError(unsigned short id, int claimedSize, int readSize)
{
    SDK_Log("IP: %s, packet read size error, pid=%d, claimsize=%d, readsizefromstream=%d",
            PeerAddress().c_str(), id, claimedSize, readSize);
}

void CNetConnection::OnPacketCreateFailed(unsigned short id)
{
    SDK_Log("Error!!! From IP: %s packet create failed, id=%d", PeerAddress().c_str(), id);
    // Of the packet callbacks, only this one closes the connection.
    Close();
}

void CNetConnection::OnPacketHandleFailed(unsigned short id)
{
    SDK_Log("From IP: %s packet handle failed, id=%d", PeerAddress().c_str(), id);
}

void CNetConnection::OnPacketSendSizeError(unsigned short id, int claimedSize, int writtenSize)
{
    SDK_Log("IP: %s, packet send size error, pid=%d, claimsize=%d, WriteSizeToStream=%d",
            PeerAddress().c_str(), id, claimedSize, writtenSize);
}

void CNetConnection::OnClose(const char* info, int errorCode)
{
    SDK_Log("IP: %s NetConnetion was Closed! Info: %s, ErrorCode=%d", PeerAddress().c_str(), info,
            errorCode);
}
