// Sections, in order; each starts at a "// ---- " line:
//   Helpers
//   Value records: mail, ranking entry, clan display, clan member
//   Friends and energy gifts
//   Mail
//   Rankings
//   Clans

#include "Public/Packets/SocialPackets.h"

#include <algorithm>
#include <cstring>

#include "Public/Packets/PacketFields.h"
#include "base/PacketStream.h"

using PacketFields::NO_CAPACITY;

// ---- Helpers

namespace {

// Clears the list, then for each entry appends a default Mail and reads into it. If a read fails,
// the partly filled mail stays at the back of the list. Mail::MIN_WIRE_SIZE is passed as the
// smallest size of one entry.
bool ReadMailList(InputPacketStream& stream, std::vector<Mail>& mails, uint32_t capacity)
{
    mails.clear();
    return PacketFields::ReadEntries(stream, capacity, Mail::MIN_WIRE_SIZE, [&]() {
        mails.emplace_back();
        return mails.back().Read(stream);
    });
}

// Starts from the 4 bytes counted ahead of the mails, then adds each mail's own size, which
// depends on its text length and its attachment flag.
int MailListWireSize(const std::vector<Mail>& mails)
{
    int size = 4;
    for (const Mail& mail : mails) {
        size += mail.GetWireSize();
    }
    return size;
}

// Reads exactly N bytes, taking the size from the array type so it can't disagree with the field.
// The bytes are stored as they arrive, and no terminator is added.
template <size_t N>
bool ReadField(InputPacketStream& stream, char (&field)[N])
{
    return stream.ReadBytes(field, static_cast<int>(N));
}

// Always writes all N bytes, whatever the text length, so these fields have a fixed wire size.
template <size_t N>
void WriteField(OutputPacketStream& stream, const char (&field)[N])
{
    stream.WriteBytes(field, static_cast<int>(N));
}

}  // namespace

// ---- Value records: mail, ranking entry, clan display, clan member

std::string Mail::GetText() const
{
    // Caps the stored length at MAX_TEXT_LENGTH and then stops at the first NUL, so a length byte
    // larger than the text never reads past the buffer.
    const size_t length = std::min<size_t>(m_ucTextLength, MAX_TEXT_LENGTH);
    return std::string(m_szText, std::find(m_szText, m_szText + length, '\0'));
}

void Mail::SetText(const std::string& text)
{
    PacketFields::SetFixedText(m_szText, MAX_TEXT_LENGTH + 1, text);
    // The length byte is taken from the stored, possibly cut text, so it counts the bytes that
    // Write will send rather than the caller's string length.
    m_ucTextLength = static_cast<uint8_t>(std::strlen(m_szText));
}

std::string Mail::GetSenderName() const
{
    return PacketFields::FixedText(m_szSenderName, sizeof m_szSenderName);
}

std::string Mail::GetTitle() const
{
    return PacketFields::FixedText(m_szTitle, sizeof m_szTitle);
}

int Mail::GetWireSize() const
{
    // With 40 text bytes and no attachments the size is MIN_WIRE_SIZE + 40; with attachments the
    // fixed ATTACHMENT_WIRE_SIZE is added on top.
    const int text = std::min<int>(m_ucTextLength, MAX_TEXT_LENGTH);
    return MIN_WIRE_SIZE + text + (HasAttachments() ? ATTACHMENT_WIRE_SIZE : 0);
}

bool Mail::Read(InputPacketStream& stream)
{
    if (!stream.ReadUInt8(m_ucCategory) || !stream.ReadInt32(m_nIdA) ||
        !stream.ReadInt64(m_llTime) || !stream.ReadInt64(m_llValue) || !stream.ReadInt32(m_nKind) ||
        !stream.ReadUInt8(m_ucTextLength)) {
        return false;
    }
    // A length above MAX_TEXT_LENGTH marks the stream as failed before any text is read, so
    // m_szText can't be overrun.
    if (m_ucTextLength > MAX_TEXT_LENGTH) {
        stream.MarkReadError();
        return false;
    }
    // Clearing first leaves the bytes after a short text as NULs, which GetText relies on; a zero
    // length skips the byte read entirely.
    std::memset(m_szText, 0, sizeof m_szText);
    const bool fixed = (m_ucTextLength == 0 || stream.ReadBytes(m_szText, m_ucTextLength)) &&
                       stream.ReadInt32(m_nValue) && stream.ReadInt32(m_nIdB) &&
                       ReadField(stream, m_szSenderName) && ReadField(stream, m_szTitle) &&
                       stream.ReadUInt8(m_ucByteA) && stream.ReadUInt8(m_ucByteB) &&
                       stream.ReadUInt8(m_ucRead) && stream.ReadInt32(m_nSysMailId) &&
                       stream.ReadInt32(m_nSysMailParam) && stream.ReadUInt8(m_ucAttachFlag);
    // When the flag says there are no attachments, the attachment block is absent from the wire
    // and the fixed part's result is the answer.
    if (!fixed || !HasAttachments()) {
        return fixed;
    }
    if (!stream.ReadUInt8(m_ucAttachKind) || !m_AttachHero.Read(stream)) {
        return false;
    }
    // all_of stops at the first item that fails to read, leaving the remaining items as they were.
    return std::all_of(m_aItems, m_aItems + ITEMS,
                       [&stream](DROP_ITEM_DEFINE& item) { return item.Read(stream); });
}

void Mail::Write(OutputPacketStream& stream) const
{
    // Uses the same cap as GetWireSize and GetText, so the length byte, the text bytes and the
    // computed size agree.
    const uint8_t textLength = std::min(m_ucTextLength, MAX_TEXT_LENGTH);
    stream.WriteUInt8(m_ucCategory);
    stream.WriteInt32(m_nIdA);
    stream.WriteInt64(m_llTime);
    stream.WriteInt64(m_llValue);
    stream.WriteInt32(m_nKind);
    stream.WriteUInt8(textLength);
    stream.WriteBytes(m_szText, textLength);
    stream.WriteInt32(m_nValue);
    stream.WriteInt32(m_nIdB);
    WriteField(stream, m_szSenderName);
    WriteField(stream, m_szTitle);
    stream.WriteUInt8(m_ucByteA);
    stream.WriteUInt8(m_ucByteB);
    stream.WriteUInt8(m_ucRead);
    stream.WriteInt32(m_nSysMailId);
    stream.WriteInt32(m_nSysMailParam);
    stream.WriteUInt8(m_ucAttachFlag);
    // Mirrors Read: the attachment kind, hero and items are written only when the flag is set.
    if (!HasAttachments()) {
        return;
    }
    stream.WriteUInt8(m_ucAttachKind);
    m_AttachHero.Write(stream);
    for (const DROP_ITEM_DEFINE& item : m_aItems) {
        item.Write(stream);
    }
}

bool PlayerInfoInRankingList::Read(InputPacketStream& stream)
{
    // The wire order is the int32 value, then the player record, then exactly HEROES hero records;
    // any failure stops the rest.
    return stream.ReadInt32(m_nValue) && m_Player.Read(stream) &&
           std::all_of(m_aHeroes, m_aHeroes + HEROES,
                       [&stream](HeroDynamicData& hero) { return hero.Read(stream); });
}

void PlayerInfoInRankingList::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nValue);
    m_Player.Write(stream);
    for (const HeroDynamicData& hero : m_aHeroes) {
        hero.Write(stream);
    }
}

std::string ClanDisplayInfo::GetName() const
{
    return PacketFields::FixedText(m_szName, sizeof m_szName);
}

bool ClanDisplayInfo::Read(InputPacketStream& stream)
{
    // The name and the value bytes are fixed-size blocks, so a clan record's wire size does not
    // depend on its contents.
    return stream.ReadInt32(m_nClanId) && ReadField(stream, m_szName) &&
           stream.ReadBytes(m_aucValues, sizeof m_aucValues) && stream.ReadInt32(m_nValue) &&
           stream.ReadUInt8(m_ucValue2);
}

void ClanDisplayInfo::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nClanId);
    WriteField(stream, m_szName);
    stream.WriteBytes(m_aucValues, sizeof m_aucValues);
    stream.WriteInt32(m_nValue);
    stream.WriteUInt8(m_ucValue2);
}

std::string ClanMember::GetName() const
{
    return PacketFields::FixedText(m_szName, sizeof m_szName);
}

bool ClanMember::Read(InputPacketStream& stream)
{
    // A member is its id, a fixed-size name block and two single bytes.
    return stream.ReadInt32(m_nMemberId) && ReadField(stream, m_szName) &&
           stream.ReadUInt8(m_ucManageLevel) && stream.ReadUInt8(m_ucValue);
}

void ClanMember::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nMemberId);
    WriteField(stream, m_szName);
    stream.WriteUInt8(m_ucManageLevel);
    stream.WriteUInt8(m_ucValue);
}

// ---- Friends and energy gifts

bool CSSearchPlayer::Read(InputPacketStream& stream)
{
    // Two int32 fields: the asking player's id first, then the searched id.
    return stream.ReadInt32(m_nOwnId) && stream.ReadInt32(m_nSearchedId);
}

void CSSearchPlayer::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nOwnId);
    stream.WriteInt32(m_nSearchedId);
}

bool SCSearchPlayerRet::Read(InputPacketStream& stream)
{
    // The player record sits between two single-byte flags, so the order must be kept on both
    // sides.
    return stream.ReadInt32(m_nValue1) && stream.ReadInt32(m_nValue2) &&
           stream.ReadUInt8(m_ucFlag1) && m_Player.Read(stream) && stream.ReadUInt8(m_ucFlag2);
}

void SCSearchPlayerRet::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nValue1);
    stream.WriteInt32(m_nValue2);
    stream.WriteUInt8(m_ucFlag1);
    m_Player.Write(stream);
    stream.WriteUInt8(m_ucFlag2);
}

bool CSMakeFriends::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nPlayerId);
}

void CSMakeFriends::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nPlayerId);
}

bool CSMakeFriendApprove::Read(InputPacketStream& stream)
{
    return m_Requester.Read(stream) && stream.ReadUInt8(m_ucAccept);
}

void CSMakeFriendApprove::Write(OutputPacketStream& stream) const
{
    m_Requester.Write(stream);
    stream.WriteUInt8(m_ucAccept);
}

int SCMakeFriendApproveRet::GetPacketSize() const
{
    // The base header, 4 bytes for m_nValue, and the fixed size of the friend record.
    return GWTransferBase::GetPacketSize() + 4 + PlayerPrimInfoWithAssisHero::WIRE_SIZE;
}

bool SCMakeFriendApproveRet::Read(InputPacketStream& stream)
{
    return GWTransferBase::Read(stream) && stream.ReadInt32(m_nValue) && m_Friend.Read(stream);
}

void SCMakeFriendApproveRet::Write(OutputPacketStream& stream) const
{
    GWTransferBase::Write(stream);
    stream.WriteInt32(m_nValue);
    m_Friend.Write(stream);
}

int CSDeleteFriends::GetPacketSize() const
{
    // The base header plus three int32 fields.
    return GWTransferBase::GetPacketSize() + 12;
}

bool CSDeleteFriends::Read(InputPacketStream& stream)
{
    return GWTransferBase::Read(stream) && stream.ReadInt32(m_nFriendId) &&
           stream.ReadInt32(m_nValue2) && stream.ReadInt32(m_nValue3);
}

void CSDeleteFriends::Write(OutputPacketStream& stream) const
{
    GWTransferBase::Write(stream);
    stream.WriteInt32(m_nFriendId);
    stream.WriteInt32(m_nValue2);
    stream.WriteInt32(m_nValue3);
}

bool SCDeleteFriendRet::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nValue1) && stream.ReadInt32(m_nValue2) &&
           stream.ReadInt32(m_nFriendId);
}

void SCDeleteFriendRet::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nValue1);
    stream.WriteInt32(m_nValue2);
    stream.WriteInt32(m_nFriendId);
}

template <PacketID_t ID>
bool SocialRequest<ID>::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nValue);
}

template <PacketID_t ID>
void SocialRequest<ID>::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nValue);
}

// The member definitions live only in this file, so only the instantiated IDs can be linked; a new
// SocialRequest ID needs its own line here.
template class SocialRequest<CSAskFriendReqMsg::PACKET_ID>;
template class SocialRequest<CSAskFriendList::PACKET_ID>;

int SCAskFriendReqMsgRet::GetPacketSize() const
{
    // 4 bytes for m_nValue plus the mail list with its count.
    return 4 + MailListWireSize(m_vecMails);
}

bool SCAskFriendReqMsgRet::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nValue) && ReadMailList(stream, m_vecMails, MAX_MAILS);
}

void SCAskFriendReqMsgRet::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nValue);
    PacketFields::WriteRecordList(stream, m_vecMails);
}

int SCAskFriendListRet::GetPacketSize() const
{
    // The friend list, 4 bytes for the gift-time count, 12 bytes per gift-time entry (an int32 id
    // and an int64 time), then the gift-count map; with 3 gift times that middle part is 4 + 36 =
    // 40.
    return PacketFields::RecordListWireSize(m_vecFriends) + 4 +
           12 * static_cast<int>(m_mapGiftTimes.size()) +
           PacketFields::IntMapWireSize(m_mapGiftCounts);
}

bool SCAskFriendListRet::Read(InputPacketStream& stream)
{
    // All three containers are cleared first, and each later stage runs only if the one before it
    // succeeded, so an early failure leaves the later containers empty.
    m_vecFriends.clear();
    m_mapGiftTimes.clear();
    m_mapGiftCounts.clear();
    const bool friends = PacketFields::ReadRecordList(stream, m_vecFriends, MAX_FRIENDS);
    // Each gift-time entry needs 12 bytes. A repeated friend id overwrites the earlier time, so
    // the map can end up smaller than the count that was sent.
    const bool times = friends && PacketFields::ReadEntries(stream, NO_CAPACITY, 12, [&]() {
                           int32_t friendId;
                           int64_t time;
                           if (!stream.ReadInt32(friendId) || !stream.ReadInt64(time)) {
                               return false;
                           }
                           m_mapGiftTimes[friendId] = time;
                           return true;
                       });
    return times && PacketFields::ReadIntMap(stream, m_mapGiftCounts);
}

void SCAskFriendListRet::Write(OutputPacketStream& stream) const
{
    PacketFields::WriteRecordList(stream, m_vecFriends);
    // std::map iterates in key order, so the entries go out by ascending friend id, whatever order
    // they arrived in.
    PacketFields::WriteEntryCount(stream, m_mapGiftTimes.size());
    for (const auto& entry : m_mapGiftTimes) {
        stream.WriteInt32(entry.first);
        stream.WriteInt64(entry.second);
    }
    PacketFields::WriteIntMap(stream, m_mapGiftCounts);
}

int SCAskFriendMsgRet::GetPacketSize() const
{
    // Only the list and its count; there is no leading value here.
    return MailListWireSize(m_vecMails);
}

bool SCAskFriendMsgRet::Read(InputPacketStream& stream)
{
    return ReadMailList(stream, m_vecMails, MAX_MAILS);
}

void SCAskFriendMsgRet::Write(OutputPacketStream& stream) const
{
    PacketFields::WriteRecordList(stream, m_vecMails);
}

int CSGiveEnergGift::GetPacketSize() const
{
    // The base header plus three int32 fields (12 bytes) and one int16 (2 bytes).
    return GWTransferBase::GetPacketSize() + 14;
}

bool CSGiveEnergGift::Read(InputPacketStream& stream)
{
    return GWTransferBase::Read(stream) && stream.ReadInt32(m_nValue1) &&
           stream.ReadInt32(m_nValue2) && stream.ReadInt32(m_nFriendId) &&
           stream.ReadInt16(m_sValue);
}

void CSGiveEnergGift::Write(OutputPacketStream& stream) const
{
    GWTransferBase::Write(stream);
    stream.WriteInt32(m_nValue1);
    stream.WriteInt32(m_nValue2);
    stream.WriteInt32(m_nFriendId);
    stream.WriteInt16(m_sValue);
}

bool CSTakeEnergyGift::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nFriendId);
}

void CSTakeEnergyGift::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nFriendId);
}

bool SCTakeEnergyGiftRet::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nFriendId) && stream.ReadInt32(m_nAmount);
}

void SCTakeEnergyGiftRet::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nFriendId);
    stream.WriteInt32(m_nAmount);
}

bool SCGiveFriendVitGiftRet::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nFriendId) && stream.ReadInt64(m_llTime);
}

void SCGiveFriendVitGiftRet::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nFriendId);
    stream.WriteInt64(m_llTime);
}

bool SCGetEnergyGiftFromFriend::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nFriendId) && stream.ReadInt32(m_nCount) &&
           stream.ReadInt64(m_llTime);
}

void SCGetEnergyGiftFromFriend::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nFriendId);
    stream.WriteInt32(m_nCount);
    stream.WriteInt64(m_llTime);
}

// ---- Mail

int SCMail::GetPacketSize() const
{
    // The 2 bytes are m_ucValue before the mail and m_ucOperation after it.
    return GWTransferBase::GetPacketSize() + 2 + m_Mail.GetWireSize();
}

bool SCMail::Read(InputPacketStream& stream)
{
    return GWTransferBase::Read(stream) && stream.ReadUInt8(m_ucValue) && m_Mail.Read(stream) &&
           stream.ReadUInt8(m_ucOperation);
}

void SCMail::Write(OutputPacketStream& stream) const
{
    GWTransferBase::Write(stream);
    stream.WriteUInt8(m_ucValue);
    m_Mail.Write(stream);
    stream.WriteUInt8(m_ucOperation);
}

// Copies only the three fields that Read and Write carry alongside the operation; Write sends them
// in a different order than Mail does.
void CSMailOperate::SetMail(const Mail& mail)
{
    m_nIdB = mail.m_nIdB;
    m_llTime = mail.m_llTime;
    m_nIdA = mail.m_nIdA;
}

bool CSMailOperate::Read(InputPacketStream& stream)
{
    // The int32 operation sits between the time and m_nIdA, so the order differs from the order of
    // the fields in Mail.
    return stream.ReadInt32(m_nIdB) && stream.ReadInt64(m_llTime) &&
           stream.ReadInt32(m_nOperation) && stream.ReadInt32(m_nIdA);
}

void CSMailOperate::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nIdB);
    stream.WriteInt64(m_llTime);
    stream.WriteInt32(m_nOperation);
    stream.WriteInt32(m_nIdA);
}

// ---- Rankings

bool CSAskRankingList::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nType);
}

void CSAskRankingList::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nType);
}

int SCRankingListRet::GetPacketSize() const
{
    // The 8 bytes are m_nType and m_nOwnRank.
    return 8 + PacketFields::RecordListWireSize(m_vecRows);
}

bool SCRankingListRet::Read(InputPacketStream& stream)
{
    m_vecRows.clear();
    // Rows are read with NO_CAPACITY rather than a fixed maximum.
    return stream.ReadInt32(m_nType) && stream.ReadInt32(m_nOwnRank) &&
           PacketFields::ReadRecordList(stream, m_vecRows, NO_CAPACITY);
}

void SCRankingListRet::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nType);
    stream.WriteInt32(m_nOwnRank);
    PacketFields::WriteRecordList(stream, m_vecRows);
}

// ---- Clans

bool SCCreateClanRet::Read(InputPacketStream& stream)
{
    // Fixed-size text blocks are interleaved with the int32 fields, and Write must keep exactly
    // this order.
    return stream.ReadInt32(m_nResult) && stream.ReadInt32(m_nValue1) &&
           ReadField(stream, m_szText) && stream.ReadInt32(m_nValue2) &&
           stream.ReadInt32(m_nClanId) && ReadField(stream, m_szClanName) &&
           stream.ReadBytes(m_aucValues, sizeof m_aucValues);
}

void SCCreateClanRet::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nResult);
    stream.WriteInt32(m_nValue1);
    WriteField(stream, m_szText);
    stream.WriteInt32(m_nValue2);
    stream.WriteInt32(m_nClanId);
    WriteField(stream, m_szClanName);
    stream.WriteBytes(m_aucValues, sizeof m_aucValues);
}

bool SCLeaveClanRet::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nResult) && stream.ReadInt32(m_nValue1) &&
           stream.ReadInt32(m_nValue2);
}

void SCLeaveClanRet::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nResult);
    stream.WriteInt32(m_nValue1);
    stream.WriteInt32(m_nValue2);
}

bool SCKickoutClanMemberRet::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nResult) && stream.ReadInt32(m_nValue1) &&
           stream.ReadInt32(m_nValue2) && stream.ReadInt32(m_nMemberId) &&
           stream.ReadInt32(m_nClanId);
}

void SCKickoutClanMemberRet::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nResult);
    stream.WriteInt32(m_nValue1);
    stream.WriteInt32(m_nValue2);
    stream.WriteInt32(m_nMemberId);
    stream.WriteInt32(m_nClanId);
}

bool SCPromoteClanMemberRet::Read(InputPacketStream& stream)
{
    // Widths are mixed: a byte follows the result, and two bytes close the record; the order must
    // match Write.
    return stream.ReadInt32(m_nResult) && stream.ReadUInt8(m_ucValue) &&
           stream.ReadInt32(m_nValue) && stream.ReadInt32(m_nMemberA) &&
           stream.ReadInt32(m_nMemberB) && stream.ReadInt32(m_nClanId) &&
           stream.ReadUInt8(m_ucLevelA) && stream.ReadUInt8(m_ucLevelB);
}

void SCPromoteClanMemberRet::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nResult);
    stream.WriteUInt8(m_ucValue);
    stream.WriteInt32(m_nValue);
    stream.WriteInt32(m_nMemberA);
    stream.WriteInt32(m_nMemberB);
    stream.WriteInt32(m_nClanId);
    stream.WriteUInt8(m_ucLevelA);
    stream.WriteUInt8(m_ucLevelB);
}

bool SCDemoteClanMemberRet::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nResult) && stream.ReadInt32(m_nValue1) &&
           stream.ReadInt32(m_nValue2) && stream.ReadInt32(m_nMemberId) &&
           stream.ReadInt32(m_nClanId) && stream.ReadUInt8(m_ucLevel);
}

void SCDemoteClanMemberRet::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nResult);
    stream.WriteInt32(m_nValue1);
    stream.WriteInt32(m_nValue2);
    stream.WriteInt32(m_nMemberId);
    stream.WriteInt32(m_nClanId);
    stream.WriteUInt8(m_ucLevel);
}

int SCSearchClanRet::GetPacketSize() const
{
    // 4 bytes for m_nValue, the fixed text block, then the clan list.
    return 4 + TEXT_SIZE + PacketFields::RecordListWireSize(m_vecClans);
}

// Returns nullptr for a negative index or one past the end. The pointer refers into m_vecClans, so
// the next Read, which clears the vector, invalidates it.
const ClanDisplayInfo* SCSearchClanRet::clanInfo(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_vecClans.size())) {
        return nullptr;
    }
    return &m_vecClans[index];
}

bool SCSearchClanRet::Read(InputPacketStream& stream)
{
    m_vecClans.clear();
    // The clan list is capped at MAX_CLANS entries.
    return stream.ReadInt32(m_nValue) && ReadField(stream, m_szText) &&
           PacketFields::ReadRecordList(stream, m_vecClans, MAX_CLANS);
}

void SCSearchClanRet::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nValue);
    WriteField(stream, m_szText);
    PacketFields::WriteRecordList(stream, m_vecClans);
}

bool SCJoinClanRet::Read(InputPacketStream& stream)
{
    // Two fixed-size name blocks come after the four int32 fields and before the closing byte.
    return stream.ReadInt32(m_nResult) && stream.ReadInt32(m_nValue1) &&
           stream.ReadInt32(m_nClanId) && stream.ReadInt32(m_nValue2) &&
           ReadField(stream, m_szName) && ReadField(stream, m_szClanName) &&
           stream.ReadUInt8(m_ucValue);
}

void SCJoinClanRet::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nResult);
    stream.WriteInt32(m_nValue1);
    stream.WriteInt32(m_nClanId);
    stream.WriteInt32(m_nValue2);
    WriteField(stream, m_szName);
    WriteField(stream, m_szClanName);
    stream.WriteUInt8(m_ucValue);
}

bool SCJoinClanApproveRet::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nResult) && stream.ReadInt32(m_nValue) && stream.ReadInt32(m_nClanId);
}

void SCJoinClanApproveRet::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nResult);
    stream.WriteInt32(m_nValue);
    stream.WriteInt32(m_nClanId);
}

int SCAskClanMemberInfoRet::GetPacketSize() const
{
    // Follows Read's order: three int32 fields, the text block, the clan-name block, the fixed
    // bytes, then the member list.
    return 12 + TEXT_SIZE + ClanDisplayInfo::NAME_SIZE + 3 +
           PacketFields::RecordListWireSize(m_vecMembers);
}

bool SCAskClanMemberInfoRet::Read(InputPacketStream& stream)
{
    m_vecMembers.clear();
    // The member list, capped at MAX_MEMBERS, is cleared before the header fields are read, so a
    // header failure leaves it empty.
    return stream.ReadInt32(m_nValue1) && ReadField(stream, m_szText) &&
           stream.ReadInt32(m_nValue2) && stream.ReadInt32(m_nValue3) &&
           ReadField(stream, m_szClanName) && stream.ReadBytes(m_aucValues, sizeof m_aucValues) &&
           PacketFields::ReadRecordList(stream, m_vecMembers, MAX_MEMBERS);
}

void SCAskClanMemberInfoRet::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nValue1);
    WriteField(stream, m_szText);
    stream.WriteInt32(m_nValue2);
    stream.WriteInt32(m_nValue3);
    WriteField(stream, m_szClanName);
    stream.WriteBytes(m_aucValues, sizeof m_aucValues);
    PacketFields::WriteRecordList(stream, m_vecMembers);
}

int SCAskClanMessageRet::GetPacketSize() const
{
    // 4 bytes for m_nValue plus the mail list with its count.
    return 4 + MailListWireSize(m_vecMails);
}

bool SCAskClanMessageRet::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nValue) && ReadMailList(stream, m_vecMails, MAX_MAILS);
}

void SCAskClanMessageRet::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nValue);
    PacketFields::WriteRecordList(stream, m_vecMails);
}
