#pragma once

#include <cstdint>
#include <string>

// The socket side of a connection as the streams see it.
class IConnection {
public:
    virtual ~IConnection() {}
    virtual bool IsConnected() = 0;
    // Bytes sent, or -1 when nothing could be sent (would block, or failed and closed).
    virtual int Send(char* data, unsigned long length) = 0;
    // Bytes received, or 0 when none arrived (would block, or failed and closed).
    virtual int Recv(char* buffer, unsigned long size) = 0;
    virtual void Close() = 0;
    virtual bool Connect(const char* host, unsigned short port) = 0;
};

// A growable ring buffer. The buffered bytes run from head to tail, wrapping at
// the buffer end; one byte always stays unused so that head == tail means empty.
class PacketStream {
public:
    PacketStream(int initialSize, int maxSize);
    virtual ~PacketStream();

    bool Init(IConnection* connection);

    // Appends len bytes, growing the buffer once if needed. An overflow closes
    // the connection.
    bool Write(const void* src, int len);
    // Consumes exactly len bytes into dst, or does nothing and returns false.
    bool Read(void* dst, int len);
    // Copies len bytes from the read position without consuming them.
    bool Peek(char* dst, int len) const;

    int GetLength() const;
    // Room left before the maximum size, not before the current buffer end.
    int GetFreeLength() const;
    // Doubles the buffer; false (with a log line) when that passes the maximum.
    bool IncreaseBuffer();
    void Cleanup();

    int GetBufferLength() const { return m_nBufLen; }
    int GetMaxBufferLength() const { return m_nMaxBufLen; }
    int GetHead() const { return m_nHead; }
    int GetTail() const { return m_nTail; }

protected:
    bool IsEmpty() const { return m_nHead == m_nTail; }
    void Grow();
    void CopyFromHead(void* dst, int len) const;
    void AdvanceHead(int n);
    void AdvanceTail(int n);
    void CloseConnection();

    IConnection* m_pConnection;
    char* m_pBuffer;
    int m_nBufLen;
    int m_nMaxBufLen;
    int m_nHead;
    int m_nTail;
    // Bytes that reads may still consume, or -1 for no bound (see InputPacketStream).
    int m_nReadLimit;
};

// Bytes received from the connection, read by packet classes. While a frame's
// body is being read, reads are bounded to that body: a read past its end fails
// and marks the body as malformed instead of taking bytes of the next frame.
class InputPacketStream : public PacketStream {
public:
    // Longest text a plain string field keeps (its reading buffer is 1024 bytes).
    static const uint32_t MAX_STRING_KEEP = 1023;

    InputPacketStream(int initialSize, int maxSize) : PacketStream(initialSize, maxSize) {}

    // Receives from the connection (at most 10 calls); returns the bytes received.
    int Fill();
    // Discards n buffered bytes; false (discarding nothing) when fewer are readable.
    bool Skip(int n);

    void BeginBody(int length);
    // Ends the bound; returns the bytes consumed from the body.
    int EndBody();
    // Bytes that may still be read: the rest of the body, or all buffered bytes.
    int GetReadableLength() const;
    // Whether a read of the current body has failed since BeginBody.
    bool HasReadError() const { return m_bReadError; }

    // Little-endian values of their own width. On failure the value is left
    // unchanged and the body is marked malformed.
    bool ReadInt8(int8_t& value);
    bool ReadUInt8(uint8_t& value);
    bool ReadInt16(int16_t& value);
    bool ReadUInt16(uint16_t& value);
    bool ReadInt32(int32_t& value);
    bool ReadUInt32(uint32_t& value);
    bool ReadInt64(int64_t& value);
    bool ReadFloat(float& value);
    bool ReadBytes(void* dst, int len);

    // A uint32 byte count and the bytes. The text is kept up to its first NUL and
    // to maxKeep bytes; the whole declared length is consumed either way.
    bool ReadString(std::string& text, uint32_t maxKeep = MAX_STRING_KEEP);
    // The bytes of a string whose count was already read (for 8- or 16-bit counts).
    bool ReadStringBytes(uint32_t count, std::string& text, uint32_t maxKeep = MAX_STRING_KEEP);
    // A uint32 count and the bytes of a text that may hold at most maxLength
    // bytes; a longer one fails the read. Kept up to its first NUL.
    bool ReadLimitedString(std::string& text, uint32_t maxLength);
    // A uint32 count and the bytes into a fixed field of fieldSize bytes, kept
    // NUL-terminated; a text that does not fit fails the read.
    bool ReadStringField(char* field, int fieldSize);

    // Checks a received element count before anything is allocated for it: it
    // must not pass capacity, and count elements of at least minElementBytes
    // each must fit in the readable bytes. A failed check sets count to 0.
    bool CheckCount(uint32_t& count, uint32_t capacity, int minElementBytes);
    // A uint32 count, checked as CheckCount does.
    bool ReadCount(uint32_t& count, uint32_t capacity, int minElementBytes);

    // Marks the current body as malformed (for checks the packet makes itself).
    void MarkReadError() { m_bReadError = true; }

private:
    bool ReadLittleEndian(uint64_t& value, int width);

    int m_nBodyStartLength = 0;
    bool m_bReadError = false;
};

// Bytes that packets write, sent through the connection.
class OutputPacketStream : public PacketStream {
public:
    OutputPacketStream(int initialSize, int maxSize) : PacketStream(initialSize, maxSize) {}

    // Sends buffered bytes (at most 10 calls); returns the bytes sent. Throws
    // std::runtime_error if the connection reports more bytes than offered.
    int Flush();

    bool WriteInt8(int8_t value);
    bool WriteUInt8(uint8_t value);
    bool WriteInt16(int16_t value);
    bool WriteUInt16(uint16_t value);
    bool WriteInt32(int32_t value);
    bool WriteUInt32(uint32_t value);
    bool WriteInt64(int64_t value);
    bool WriteFloat(float value);
    // Writing no bytes succeeds.
    bool WriteBytes(const void* src, int len);
    // A uint32 byte count and the bytes, without NUL.
    bool WriteString(const std::string& text);

    // Wire size of a string written by WriteString.
    static int StringSize(const std::string& text) { return 4 + static_cast<int>(text.size()); }

private:
    bool WriteLittleEndian(uint64_t value, int width);
};
