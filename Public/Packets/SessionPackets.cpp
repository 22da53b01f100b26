/*
 * Implements the wire form of the login, game-entry, reconnect, notice, nickname and guide-flag
 * packets. Each Read pulls the fields in the order its Write emits them and stops at the first
 * failed read, and each GetPacketSize adds up the same fields. LCAskLoginRet holds its address and
 * key in fixed, zero-terminated char arrays and sends only their text with a count in front.
 * Broadcast parameters and nicknames are limited in length: Write cuts longer texts, and Read
 * refuses counts above the limit.
 */
#include "Public/Packets/SessionPackets.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/PacketStream.h"

namespace {

// Counts the bytes before the first NUL, but never more than size - 1, so a field with no
// terminator still yields a bounded length; a 17-byte address field gives at most 16.
int FieldTextLength(const char* field, size_t size)
{
    return static_cast<int>(strnlen(field, size - 1));
}

// Zero-fills the whole field and then copies at most size - 1 bytes, so the last byte is always
// NUL and longer text is cut; a 20-character address keeps its first 16.
void SetField(char* field, size_t size, const std::string& text)
{
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// Writes a uint32 count and then exactly that many text bytes, with no terminator, which is the 4
// + length that GetPacketSize counts for each field.
void WriteField(OutputPacketStream& stream, const char* field, size_t size)
{
    const int length = FieldTextLength(field, size);
    stream.WriteUInt32(static_cast<uint32_t>(length));
    stream.WriteBytes(field, length);
}

// Texts longer than their reading buffer are sent cut to it, so that the count
// always matches the bytes that follow.
std::string CutTo(const std::string& text, uint32_t maxLength)
{
    return text.size() > maxLength ? text.substr(0, maxLength) : text;
}

// The wire size of CutTo(text, maxLength), without making the cut copy.
int CutStringSize(const std::string& text, uint32_t maxLength)
{
    // Counts 4 bytes for the length plus at most maxLength text bytes; a 600-byte text with a
    // limit of 511 counts as 515.
    return 4 + static_cast<int>(std::min<size_t>(text.size(), maxLength));
}

}  // namespace

int CLAskLogin::GetPacketSize() const
{
    // The 8 bytes are the two int32 fields, m_nGuid and m_nChannelId.
    return 8 + OutputPacketStream::StringSize(m_strAccountId) +
           OutputPacketStream::StringSize(m_strToken) +
           OutputPacketStream::StringSize(m_strDeviceId) +
           OutputPacketStream::StringSize(m_strDeviceName) +
           OutputPacketStream::StringSize(m_strSystemName) +
           OutputPacketStream::StringSize(m_strSystemVersion) +
           OutputPacketStream::StringSize(m_strModel) +
           OutputPacketStream::StringSize(m_strLocalizedModel);
}

bool CLAskLogin::Read(InputPacketStream& s)
{
    // The order must mirror Write; && stops at the first failure, and every field after it keeps
    // its previous value.
    return s.ReadInt32(m_nGuid) && s.ReadString(m_strAccountId) && s.ReadString(m_strToken) &&
           s.ReadString(m_strDeviceId) && s.ReadString(m_strDeviceName) &&
           s.ReadString(m_strSystemName) && s.ReadString(m_strSystemVersion) &&
           s.ReadString(m_strModel) && s.ReadString(m_strLocalizedModel) &&
           s.ReadInt32(m_nChannelId);
}

void CLAskLogin::Write(OutputPacketStream& s) const
{
    s.WriteInt32(m_nGuid);
    s.WriteString(m_strAccountId);
    s.WriteString(m_strToken);
    s.WriteString(m_strDeviceId);
    s.WriteString(m_strDeviceName);
    s.WriteString(m_strSystemName);
    s.WriteString(m_strSystemVersion);
    s.WriteString(m_strModel);
    s.WriteString(m_strLocalizedModel);
    s.WriteInt32(m_nChannelId);
}

// Zeroing both arrays makes a fresh packet report empty text from the getters, from GetPacketSize
// and from Write.
LCAskLoginRet::LCAskLoginRet() : m_szAddress{}, m_szKey{} {}

int LCAskLoginRet::GetPacketSize() const
{
    // 20 = three int32 fields plus two 4-byte counts; with an 8-character address and a 32-byte
    // key the size is 20 + 8 + 32 = 60.
    return 20 + FieldTextLength(m_szAddress, sizeof m_szAddress) +
           FieldTextLength(m_szKey, sizeof m_szKey);
}

bool LCAskLoginRet::Read(InputPacketStream& s)
{
    return s.ReadInt32(m_nGuid) && s.ReadInt32(m_nSecondValue) && s.ReadInt32(m_nPort) &&
           s.ReadStringField(m_szAddress, sizeof m_szAddress) &&
           s.ReadStringField(m_szKey, sizeof m_szKey);
}

void LCAskLoginRet::Write(OutputPacketStream& s) const
{
    s.WriteInt32(m_nGuid);
    s.WriteInt32(m_nSecondValue);
    s.WriteInt32(m_nPort);
    WriteField(s, m_szAddress, sizeof m_szAddress);
    WriteField(s, m_szKey, sizeof m_szKey);
}

void LCAskLoginRet::SetAddress(const std::string& address)
{
    SetField(m_szAddress, sizeof m_szAddress, address);
}

void LCAskLoginRet::SetKey(const std::string& key)
{
    SetField(m_szKey, sizeof m_szKey, key);
}

std::string LCAskLoginRet::GetAddress() const
{
    // Uses the bounded length, so any bytes after the first NUL are never returned, and a full
    // field returns 16 characters.
    return std::string(m_szAddress, FieldTextLength(m_szAddress, sizeof m_szAddress));
}

std::string LCAskLoginRet::GetKey() const
{
    return std::string(m_szKey, FieldTextLength(m_szKey, sizeof m_szKey));
}

int CSAskLoginGame::GetPacketSize() const
{
    // The 4 bytes are m_nGuid.
    return 4 + OutputPacketStream::StringSize(m_strKey) +
           OutputPacketStream::StringSize(m_strDeviceId);
}

bool CSAskLoginGame::Read(InputPacketStream& s)
{
    return s.ReadInt32(m_nGuid) && s.ReadString(m_strKey) && s.ReadString(m_strDeviceId);
}

void CSAskLoginGame::Write(OutputPacketStream& s) const
{
    s.WriteInt32(m_nGuid);
    s.WriteString(m_strKey);
    s.WriteString(m_strDeviceId);
}

bool SCAskLoginGameRet::Read(InputPacketStream& s)
{
    return s.ReadInt32(m_nFirstValue) && s.ReadInt32(m_nGuid);
}

void SCAskLoginGameRet::Write(OutputPacketStream& s) const
{
    s.WriteInt32(m_nFirstValue);
    s.WriteInt32(m_nGuid);
}

int CSAskReconnectGame::GetPacketSize() const
{
    // The 4 bytes are m_nGuid.
    return 4 + OutputPacketStream::StringSize(m_strDeviceId);
}

bool CSAskReconnectGame::Read(InputPacketStream& s)
{
    return s.ReadInt32(m_nGuid) && s.ReadString(m_strDeviceId);
}

void CSAskReconnectGame::Write(OutputPacketStream& s) const
{
    s.WriteInt32(m_nGuid);
    s.WriteString(m_strDeviceId);
}

bool SCAskReconnectGameRet::Read(InputPacketStream& s)
{
    return s.ReadInt32(m_nResult);
}

void SCAskReconnectGameRet::Write(OutputPacketStream& s) const
{
    s.WriteInt32(m_nResult);
}

bool SCOperationResponse::Read(InputPacketStream& s)
{
    return s.ReadInt32(m_nResult) && s.ReadInt32(m_nOperationData);
}

void SCOperationResponse::Write(OutputPacketStream& s) const
{
    s.WriteInt32(m_nResult);
    s.WriteInt32(m_nOperationData);
}

bool SCErrorCode::Read(InputPacketStream& s)
{
    return s.ReadInt32(m_nErrorCode) && s.ReadInt32(m_nSecondValue);
}

void SCErrorCode::Write(OutputPacketStream& s) const
{
    s.WriteInt32(m_nErrorCode);
    s.WriteInt32(m_nSecondValue);
}

int SCSendBroadcast::GetPacketSize() const
{
    // The 8 bytes are m_nKind and the int32 parameter count; each parameter is sized as it will be
    // cut by Write.
    int size = 8;
    for (const std::string& param : m_vParams) {
        size += CutStringSize(param, MAX_PARAM_LENGTH);
    }
    return size;
}

bool SCSendBroadcast::Read(InputPacketStream& s)
{
    int32_t received;
    if (!s.ReadInt32(m_nKind) || !s.ReadInt32(received)) {
        return false;
    }
    // A negative count announces no parameters.
    uint32_t count = received > 0 ? static_cast<uint32_t>(received) : 0;
    // The count is checked before m_vParams is cleared, so a rejected count leaves the old
    // parameters in place; a failure inside the loop leaves only the parameters read so far.
    if (!s.CheckCount(count, UINT32_MAX, 4)) {
        return false;
    }
    m_vParams.clear();
    for (uint32_t i = 0; i < count; ++i) {
        std::string param;
        // Each parameter is bounded by MAX_PARAM_LENGTH as it is read, matching the cut that Write
        // applies.
        if (!s.ReadLimitedString(param, MAX_PARAM_LENGTH)) {
            return false;
        }
        m_vParams.push_back(std::move(param));
    }
    return true;
}

void SCSendBroadcast::Write(OutputPacketStream& s) const
{
    s.WriteInt32(m_nKind);
    // The count is the full vector size; the parameters are cut but never dropped.
    s.WriteInt32(static_cast<int32_t>(m_vParams.size()));
    for (const std::string& param : m_vParams) {
        // Cutting here keeps the written bytes equal to what GetPacketSize computed through
        // CutStringSize.
        s.WriteString(CutTo(param, MAX_PARAM_LENGTH));
    }
}

int CSInputNickName::GetPacketSize() const
{
    return CutStringSize(m_strNickName, MAX_NICKNAME_LENGTH);
}

bool CSInputNickName::Read(InputPacketStream& s)
{
    int32_t count;
    if (!s.ReadInt32(count)) {
        return false;
    }
    // Only counts from 1 to MAX_NICKNAME_LENGTH are accepted; zero, negative or longer counts fail
    // before any text byte is read, and m_strNickName is left unchanged.
    if (count <= 0 || static_cast<uint32_t>(count) > MAX_NICKNAME_LENGTH) {
        return false;
    }
    return s.ReadStringBytes(static_cast<uint32_t>(count), m_strNickName);
}

void CSInputNickName::Write(OutputPacketStream& s) const
{
    // Cut to the same limit that Read enforces, so a nickname of any length can be written.
    s.WriteString(CutTo(m_strNickName, MAX_NICKNAME_LENGTH));
}

bool CSUpdateBeginnerGuideFlags::Read(InputPacketStream& s)
{
    return s.ReadInt32(m_nFlags);
}

void CSUpdateBeginnerGuideFlags::Write(OutputPacketStream& s) const
{
    s.WriteInt32(m_nFlags);
}
