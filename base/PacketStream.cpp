// Sections, in order; each starts at a "// ---- " line:
//   Constants
//   PacketStream: the ring buffer
//   InputPacketStream: filling from the connection, body bounds
//   InputPacketStream: typed reads
//   InputPacketStream: element counts
//   OutputPacketStream: flushing and typed writes

#include "base/PacketStream.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "base/Utility.h"

// ---- Constants

namespace {

// Caps the Recv calls in one Fill and the Send calls in one Flush.
const int MAX_CALLS_PER_UPDATE = 10;
// Fill grows the input buffer whenever less than this is free in it.
const int MIN_FREE_FOR_FILL = 1024;

}  // namespace

// ---- PacketStream: the ring buffer

PacketStream::PacketStream(int initialSize, int maxSize)
    : m_pConnection(nullptr),
      m_pBuffer(nullptr),
      m_nBufLen(initialSize),
      m_nMaxBufLen(maxSize),
      m_nHead(0),
      m_nTail(0),
      m_nReadLimit(-1),
      m_nReadRunEnd(0),
      m_nWriteRunEnd(0)
{
}

PacketStream::~PacketStream()
{
    delete[] m_pBuffer;
}

bool PacketStream::Init(IConnection* connection)
{
    // Buffered bytes are dropped and the buffer is allocated at the current size; before the first
    // Init there is no buffer, and Fill, Flush and WriteChecked return at once.
    m_pConnection = connection;
    delete[] m_pBuffer;
    m_pBuffer = new char[m_nBufLen];
    m_nHead = 0;
    m_nTail = 0;
    RefreshRuns();
    return true;
}

int PacketStream::GetLength() const
{
    // Head equal to tail means empty; when the data wraps, e.g. size 16, head 12, tail 4, the
    // length is 4 + 16 - 12 = 8.
    return m_nTail >= m_nHead ? m_nTail - m_nHead : m_nTail + m_nBufLen - m_nHead;
}

int PacketStream::GetFreeLength() const
{
    // Free room is measured against the maximum size, since the buffer can grow up to it.
    return m_nMaxBufLen - GetLength();
}

void PacketStream::Cleanup()
{
    m_nHead = 0;
    m_nTail = 0;
    RefreshRuns();
}

void PacketStream::RefreshRuns()
{
    if (!m_pBuffer) {
        m_nReadRunEnd = m_nHead;
        m_nWriteRunEnd = m_nTail;
        return;
    }
    // Runs stop one byte short of the buffer end, so a copy through them never
    // has to wrap an index; the bytes at the end go the checked way.
    const int lastIndex = m_nBufLen - 1;
    // Unwrapped, the read run reaches the tail; wrapped, it stops at the last index, so size 16,
    // head 10, tail 3 gives a run of 5. A body bound clips it further.
    int readRun = (m_nTail >= m_nHead ? m_nTail : lastIndex) - m_nHead;
    if (m_nReadLimit >= 0) {
        readRun = std::min(readRun, m_nReadLimit);
    }
    m_nReadRunEnd = m_nHead + std::max(readRun, 0);
    // With tail at or past head the whole-length rule (one byte stays unused)
    // holds within the run as well.
    m_nWriteRunEnd = m_nTail >= m_nHead ? lastIndex : m_nHead - 1;
}

bool PacketStream::IncreaseBuffer()
{
    const long long doubled = 2LL * m_nBufLen;
    // Growth is only by doubling: with a maximum of 8192, a 4096 buffer grows to 8192 and then no
    // further.
    if (doubled > m_nMaxBufLen) {
        SDK_Log("ERROR!!!! PacketStream::Resize to %lld failed, over maxsize", doubled);
        return false;
    }
    Grow();
    return true;
}

void PacketStream::Grow()
{
    const int oldLen = m_nBufLen;
    char* grown = new char[2 * oldLen];
    if (m_pBuffer) {
        std::memcpy(grown, m_pBuffer, oldLen);
    }
    // Wrapped data continues behind the old end, so the bytes stay in order.
    if (m_nTail < m_nHead) {
        // With old size 8, head 6 and tail 2, bytes 0 and 1 are copied to 8 and 9 and the tail
        // becomes 10, so the data runs from 6 to 9.
        std::memcpy(grown + oldLen, grown, m_nTail);
        m_nTail += oldLen;
    }
    delete[] m_pBuffer;
    m_pBuffer = grown;
    m_nBufLen = 2 * oldLen;
    RefreshRuns();
}

void PacketStream::CloseConnection()
{
    if (m_pConnection) {
        m_pConnection->Close();
    }
}

bool PacketStream::Write(const void* src, int len)
{
    if (WriteRunHolds(len)) {
        std::memcpy(AppendToRun(len), src, len);
        return true;
    }
    return WriteChecked(src, len);
}

// Out of line, so that the path through the run stays small enough to inline.
__attribute__((noinline)) bool PacketStream::WriteChecked(const void* src, int len)
{
    // Zero and negative lengths fail, which is why WriteBytes answers a zero length itself.
    if (len < 1 || !m_pBuffer) {
        return false;
    }
    const long long needed = static_cast<long long>(GetLength()) + len;
    // The length must stay below the buffer size to keep one byte unused, so needed equal to the
    // size also forces growth.
    if (needed >= m_nBufLen) {
        // Only one doubling is tried: a 1024 buffer holding 1000 bytes takes 100 more by growing
        // to 2048, but 1100 more fail, since 2100 is not below 2048.
        const long long limit = std::min<long long>(m_nMaxBufLen, 2LL * m_nBufLen);
        if (needed >= limit) {
            // A stream bound to a connection closes it on overflow; one without a connection just
            // returns false.
            if (m_pConnection) {
                SDK_Log(
                    "PacketStream::Write GetLength() + len >= MIN(m_nMaxBufLen, m_nBufLen*2) "
                    "error, writesize: %d， currentlen: %d, maxbufflen: %d, bufflen*2: %lld",
                    len, GetLength(), m_nMaxBufLen, 2LL * m_nBufLen);
                CloseConnection();
            }
            return false;
        }
        if (!IncreaseBuffer()) {
            if (m_pConnection) {
                SDK_Log("PacketStream::Write Resize error, Need Size %lld", 2LL * m_nBufLen);
                CloseConnection();
            }
            return false;
        }
    }
    const char* bytes = static_cast<const char*>(src);
    // The copy splits at the buffer end; when it fits, the second memcpy copies zero bytes.
    const int first = std::min(len, m_nBufLen - m_nTail);
    std::memcpy(m_pBuffer + m_nTail, bytes, first);
    std::memcpy(m_pBuffer, bytes + first, len - first);
    AdvanceTail(len);
    return true;
}

void PacketStream::CopyFromHead(void* dst, int len) const
{
    char* bytes = static_cast<char*>(dst);
    const int first = std::min(len, m_nBufLen - m_nHead);
    std::memcpy(bytes, m_pBuffer + m_nHead, first);
    std::memcpy(bytes + first, m_pBuffer, len - first);
}

void PacketStream::AdvanceHead(int n)
{
    // A single subtraction is enough to wrap, as every caller passes at most the buffered length.
    m_nHead += n;
    if (m_nHead >= m_nBufLen) {
        m_nHead -= m_nBufLen;
    }
    // Consumed bytes also come off an active body bound, so EndBody can tell how much the packet
    // read.
    if (m_nReadLimit >= 0) {
        m_nReadLimit -= n;
    }
    RefreshRuns();
}

void PacketStream::AdvanceTail(int n)
{
    m_nTail += n;
    if (m_nTail >= m_nBufLen) {
        m_nTail -= m_nBufLen;
    }
    RefreshRuns();
}

bool PacketStream::Read(void* dst, int len)
{
    if (ReadRunHolds(len)) {
        std::memcpy(dst, TakeFromRun(len), len);
        return true;
    }
    return ReadChecked(dst, len);
}

// Out of line, so that the path through the run stays small enough to inline.
__attribute__((noinline)) bool PacketStream::ReadChecked(void* dst, int len)
{
    // Reads past the buffered bytes or past an active body bound fail without moving the head.
    if (len < 1 || len > GetLength() || (m_nReadLimit >= 0 && len > m_nReadLimit)) {
        return false;
    }
    CopyFromHead(dst, len);
    AdvanceHead(len);
    return true;
}

bool PacketStream::Peek(char* dst, int len) const
{
    if (ReadRunHolds(len)) {
        std::memcpy(dst, m_pBuffer + m_nHead, len);
        return true;
    }
    // This path ignores any body bound; ReadPacketFrame peeks only outside a body.
    if (len < 1 || len > GetLength()) {
        return false;
    }
    CopyFromHead(dst, len);
    return true;
}

// ---------------------------------------------------------------------------

// ---- InputPacketStream: filling from the connection, body bounds

int InputPacketStream::Fill()
{
    if (!m_pBuffer || !m_pConnection) {
        return 0;
    }
    // An empty buffer is rewound to index 0, so the next Recv gets the longest contiguous room.
    if (IsEmpty()) {
        Cleanup();
    }
    int total = 0;
    for (int call = 0; call < MAX_CALLS_PER_UPDATE; ++call) {
        // The buffer grows whenever less than 1024 bytes are free in it; a failed growth closes
        // the connection and reports 0, even if bytes arrived earlier in this call.
        if (m_nBufLen - GetLength() < MIN_FREE_FOR_FILL && !IncreaseBuffer()) {
            CloseConnection();
            SDK_Log("ERROR! InputPacketStream::Fill() Resize failed!");
            return 0;
        }
        // Contiguous room at tail, keeping the one unused byte.
        int room;
        if (m_nTail == m_nBufLen - 1) {
            room = 1;
        } else if (m_nHead < m_nTail) {
            room = m_nBufLen - m_nTail - 1;
        } else if (m_nHead > m_nTail) {
            room = m_nHead - m_nTail - 1;
        } else {
            // A rewound empty buffer of 4096 offers 4094 bytes.
            room = m_nBufLen - 2;
        }
        if (room < 1) {
            return total;
        }
        const int received = m_pConnection->Recv(m_pBuffer + m_nTail, room);
        if (received < 1) {
            return total;
        }
        AdvanceTail(received);
        total += received;
        // A short receive is taken as the end of what is available; a full one tries again, up to
        // 10 calls.
        if (received < room) {
            return total;
        }
    }
    return total;
}

bool InputPacketStream::Skip(int n)
{
    if (ReadRunHolds(n)) {
        TakeFromRun(n);
        return true;
    }
    // Negative counts, and counts past the body bound or the buffered bytes, set the read error
    // flag.
    if (n < 0 || n > GetReadableLength()) {
        MarkReadError();
        return false;
    }
    AdvanceHead(n);
    return true;
}

void InputPacketStream::BeginBody(int length)
{
    // A negative length counts as an empty body.
    m_nReadLimit = std::max(length, 0);
    m_nBodyStartLength = m_nReadLimit;
    m_bReadError = false;
    RefreshRuns();
}

int InputPacketStream::EndBody()
{
    // A body of 20 from which the packet read 14 leaves a bound of 6, giving 14.
    const int consumed = m_nBodyStartLength - std::max(m_nReadLimit, 0);
    m_nReadLimit = -1;
    m_nBodyStartLength = 0;
    RefreshRuns();
    return consumed;
}

int InputPacketStream::GetReadableLength() const
{
    return m_nReadLimit >= 0 ? std::min(m_nReadLimit, GetLength()) : GetLength();
}

// ---- InputPacketStream: typed reads

bool InputPacketStream::ReadLittleEndianChecked(void* value, int width)
{
    // The scratch holds 8 bytes; a failed read also sets the error flag so that later checks see
    // it.
    char copied[8];
    if (!ReadChecked(copied, width)) {
        MarkReadError();
        return false;
    }
    CopyLittleEndian(value, copied, width);
    return true;
}

bool InputPacketStream::ReadBytesChecked(void* dst, int len)
{
    // A zero length succeeds here, since ReadChecked would reject it.
    if (len == 0) {
        return true;
    }
    if (!ReadChecked(dst, len)) {
        MarkReadError();
        return false;
    }
    return true;
}

bool InputPacketStream::TakeGroupChecked(int len, char* scratch, PacketFieldView& view)
{
    if (!ReadChecked(scratch, len)) {
        MarkReadError();
        return false;
    }
    // The view points into the caller's scratch, so it is valid only while that buffer lives.
    view = PacketFieldView(scratch);
    return true;
}

bool InputPacketStream::ReadString(std::string& text, uint32_t maxKeep)
{
    uint32_t count;
    return ReadUInt32(count) && ReadStringBytes(count, text, maxKeep);
}

bool InputPacketStream::ReadStringBytes(uint32_t count, std::string& text, uint32_t maxKeep)
{
    // The count is checked against the readable bytes before any allocation, so a huge claimed
    // count fails without allocating.
    if (count > static_cast<uint32_t>(GetReadableLength())) {
        MarkReadError();
        return false;
    }
    // At most maxKeep bytes are kept and the rest skipped: count 10 with maxKeep 4 keeps 4 and
    // skips 6. The text ends at the first NUL among the kept bytes.
    const int kept = static_cast<int>(std::min(count, maxKeep));
    if (ReadRunHolds(static_cast<int>(count))) {
        const char* bytes = TakeFromRun(static_cast<int>(count));
        text.assign(bytes, strnlen(bytes, kept));
        return true;
    }
    std::string received(kept, '\0');
    if (!ReadBytes(&received[0], kept) || !Skip(static_cast<int>(count) - kept)) {
        return false;
    }
    // Cuts at the first NUL, as the run path does with strnlen.
    received.resize(std::strlen(received.c_str()));
    text.swap(received);
    return true;
}

bool InputPacketStream::ReadLimitedString(std::string& text, uint32_t maxLength)
{
    uint32_t count;
    if (!ReadUInt32(count)) {
        return false;
    }
    // Unlike ReadString, an over-long string is an error rather than cut short.
    if (count > maxLength) {
        MarkReadError();
        return false;
    }
    return ReadStringBytes(count, text, count);
}

bool InputPacketStream::ReadStringField(char* field, int fieldSize)
{
    std::string received;
    // One byte is held back for the terminator: a 16-byte field accepts at most 15 characters.
    if (fieldSize < 1 || !ReadLimitedString(received, static_cast<uint32_t>(fieldSize - 1))) {
        MarkReadError();
        return false;
    }
    // The whole field is zeroed first, so the copied text always ends with a NUL.
    std::memset(field, 0, fieldSize);
    std::memcpy(field, received.data(), received.size());
    return true;
}

// ---- InputPacketStream: element counts

bool InputPacketStream::CheckCount(uint32_t& count, uint32_t capacity, int minElementBytes)
{
    // A count fails when it is above capacity or when the readable bytes cannot hold that many
    // elements of minElementBytes each; 40 readable bytes at 8 per element allow 5. On failure
    // count becomes 0, so a loop over it does nothing.
    const bool fits = minElementBytes < 1 ||
                      count <= static_cast<uint32_t>(GetReadableLength() / minElementBytes);
    if (count > capacity || !fits) {
        count = 0;
        MarkReadError();
        return false;
    }
    return true;
}

bool InputPacketStream::ReadCount(uint32_t& count, uint32_t capacity, int minElementBytes)
{
    if (!ReadUInt32(count)) {
        count = 0;
        return false;
    }
    return CheckCount(count, capacity, minElementBytes);
}

// ---------------------------------------------------------------------------

// ---- OutputPacketStream: flushing and typed writes

int OutputPacketStream::Flush()
{
    if (!m_pBuffer || !m_pConnection) {
        return 0;
    }
    int total = 0;
    for (int call = 0; call < MAX_CALLS_PER_UPDATE && !IsEmpty(); ++call) {
        // Offers the contiguous bytes from the head: up to the tail, or up to the buffer end when
        // the data wraps.
        const int offered = m_nTail > m_nHead ? m_nTail - m_nHead : m_nBufLen - m_nHead;
        const int sent = m_pConnection->Send(m_pBuffer + m_nHead, offered);
        // A negative result ends this flush with the bytes still queued; a short send advances the
        // head only by what went out.
        if (sent < 0) {
            break;
        }
        if (sent > offered) {
            SDK_Log("!!!!flush error, nSendBytes error. OutputPacketStream::Flush");
            throw std::runtime_error("flush error, nSendBytes error");
        }
        AdvanceHead(sent);
        total += sent;
        if (IsEmpty()) {
            // Rewinds to index 0 once drained, so later data starts unwrapped.
            Cleanup();
        }
    }
    return total;
}

bool OutputPacketStream::WriteLittleEndianChecked(const void* value, int width)
{
    char encoded[8];
    CopyLittleEndian(encoded, value, width);
    // Goes straight to the checked write; encoded holds up to 8 bytes.
    return WriteChecked(encoded, width);
}

bool OutputPacketStream::WriteBytes(const void* src, int len)
{
    return len == 0 || Write(src, len);
}

bool OutputPacketStream::WriteString(const std::string& text)
{
    const int length = static_cast<int>(text.size());
    // A 32-bit length prefix followed by the raw bytes without a terminator, the layout ReadString
    // reads back.
    return WriteUInt32(static_cast<uint32_t>(length)) && WriteBytes(text.data(), length);
}
