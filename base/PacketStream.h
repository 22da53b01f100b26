#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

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

// Copies a value between the wire, which is little-endian, and the host.
inline void CopyLittleEndian(void* dst, const void* src, int width)
{
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::memcpy(dst, src, width);
#else
    for (int i = 0; i < width; ++i) {
        static_cast<char*>(dst)[i] = static_cast<const char*>(src)[width - 1 - i];
    }
#endif
}

// The bytes of a field group whose length the stream has checked as a whole
// (InputPacketStream::TakeGroup), read in wire order with no check per field.
// It points into the stream's buffer or the caller's scratch, so it is read at
// once, before the stream receives or grows.
class PacketFieldView {
public:
    explicit PacketFieldView(const char* bytes = nullptr) : m_pBytes(bytes) {}

    template <typename Value>
    void Read(Value& value)
    {
        static_assert(std::is_arithmetic<Value>::value, "a little-endian number");
        CopyLittleEndian(&value, m_pBytes, sizeof(Value));
        m_pBytes += sizeof(Value);
    }
    void ReadBytes(void* dst, int len)
    {
        std::memcpy(dst, m_pBytes, len);
        m_pBytes += len;
    }

private:
    const char* m_pBytes;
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
    // Consumes n bytes: moves head and lowers the read bound.
    void AdvanceHead(int n);
    void AdvanceTail(int n);
    void CloseConnection();
    // Recomputes the two runs below; called whenever head, tail, the read
    // bound or the buffer change other than through a run.
    void RefreshRuns();
    bool ReadRunHolds(int len) const { return len > 0 && m_nReadRunEnd - m_nHead >= len; }
    bool WriteRunHolds(int len) const { return len > 0 && m_nWriteRunEnd - m_nTail >= len; }
    // The next len bytes of a read run that holds them, consumed.
    const char* TakeFromRun(int len)
    {
        const char* bytes = m_pBuffer + m_nHead;
        m_nHead += len;
        if (m_nReadLimit >= 0) {
            m_nReadLimit -= len;
        }
        return bytes;
    }
    // Room for the next len bytes in a write run that holds it, appended.
    char* AppendToRun(int len)
    {
        char* room = m_pBuffer + m_nTail;
        m_nTail += len;
        return room;
    }
    // Read and Write with every check, for what the runs cannot take.
    bool ReadChecked(void* dst, int len);
    bool WriteChecked(const void* src, int len);

    IConnection* m_pConnection;
    char* m_pBuffer;
    int m_nBufLen;
    int m_nMaxBufLen;
    int m_nHead;
    int m_nTail;
    // Bytes that reads may still consume, or -1 for no bound (see InputPacketStream).
    int m_nReadLimit;
    // Head may move up to this index by plain copies: the bytes before it are
    // buffered, within the read bound and short of the buffer end, so a read
    // that fits needs no other check. A copy through one run only ever enlarges
    // the other, so a run left as it was may understate its room, never overstate it.
    int m_nReadRunEnd;
    // Tail may move up to this index by plain copies without wrapping, growing
    // or reaching head.
    int m_nWriteRunEnd;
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
    bool ReadInt8(int8_t& value) { return ReadLittleEndian(value); }
    bool ReadUInt8(uint8_t& value) { return ReadLittleEndian(value); }
    bool ReadInt16(int16_t& value) { return ReadLittleEndian(value); }
    bool ReadUInt16(uint16_t& value) { return ReadLittleEndian(value); }
    bool ReadInt32(int32_t& value) { return ReadLittleEndian(value); }
    bool ReadUInt32(uint32_t& value) { return ReadLittleEndian(value); }
    bool ReadInt64(int64_t& value) { return ReadLittleEndian(value); }
    bool ReadFloat(float& value) { return ReadLittleEndian(value); }
    bool ReadBytes(void* dst, int len)
    {
        if (ReadRunHolds(len)) {
            std::memcpy(dst, TakeFromRun(len), len);
            return true;
        }
        return ReadBytesChecked(dst, len);
    }
    // Consumes the len bytes of a group of fields with one check that the body
    // holds them all, and points view at them. Bytes that wrap at the ring's end
    // are copied to scratch (len bytes) first. Fails like any read: nothing is
    // consumed and the body is marked malformed.
    bool TakeGroup(int len, char* scratch, PacketFieldView& view)
    {
        if (ReadRunHolds(len)) {
            view = PacketFieldView(TakeFromRun(len));
            return true;
        }
        return TakeGroupChecked(len, scratch, view);
    }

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
    // Inline, so that a field the read run holds costs a compare and a copy.
    template <typename Value>
    bool ReadLittleEndian(Value& value)
    {
        if (ReadRunHolds(sizeof(Value))) {
            CopyLittleEndian(&value, TakeFromRun(sizeof(Value)), sizeof(Value));
            return true;
        }
        return ReadLittleEndianChecked(&value, sizeof(Value));
    }
    bool ReadLittleEndianChecked(void* value, int width);
    bool ReadBytesChecked(void* dst, int len);
    bool TakeGroupChecked(int len, char* scratch, PacketFieldView& view);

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

    bool WriteInt8(int8_t value) { return WriteLittleEndian(value); }
    bool WriteUInt8(uint8_t value) { return WriteLittleEndian(value); }
    bool WriteInt16(int16_t value) { return WriteLittleEndian(value); }
    bool WriteUInt16(uint16_t value) { return WriteLittleEndian(value); }
    bool WriteInt32(int32_t value) { return WriteLittleEndian(value); }
    bool WriteUInt32(uint32_t value) { return WriteLittleEndian(value); }
    bool WriteInt64(int64_t value) { return WriteLittleEndian(value); }
    bool WriteFloat(float value) { return WriteLittleEndian(value); }
    // Writing no bytes succeeds.
    bool WriteBytes(const void* src, int len);
    // A uint32 byte count and the bytes, without NUL.
    bool WriteString(const std::string& text);

    // Wire size of a string written by WriteString.
    static int StringSize(const std::string& text) { return 4 + static_cast<int>(text.size()); }

private:
    template <typename Value>
    bool WriteLittleEndian(Value value)
    {
        if (WriteRunHolds(sizeof(Value))) {
            CopyLittleEndian(AppendToRun(sizeof(Value)), &value, sizeof(Value));
            return true;
        }
        return WriteLittleEndianChecked(&value, sizeof(Value));
    }
    bool WriteLittleEndianChecked(const void* value, int width);
};
