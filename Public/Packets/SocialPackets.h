/*
 * Declares the social wire messages: player search, friend requests, the friend list with its
 * energy-gift records, mail, rankings and the clan replies. Each packet pairs a fixed packet id
 * with a GetPacketSize that has to agree with the bytes its Read and Write move. The fixed sizes
 * given inline equal the sum of the field widths, so a field added or resized here means changing
 * the size constant as well. The shared records Mail, PlayerInfoInRankingList, ClanDisplayInfo and
 * ClanMember are serialized inside the list packets, which hold them in vectors. Packets whose
 * size depends on their contents compute it out of line.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Public/Packets/CampaignRecords.h"
#include "Public/Packets/GWTransferBase.h"
#include "Public/Packets/HeroDynamicData.h"
#include "base/Packet.h"

// Player search, friends and friend requests, energy gifts, mail, rankings and
// the clan replies.

// One message: a friend request, a mail or a clan message. Identified by
// (id part B, time, id part A). The wire order differs from the memory order:
// the read flag follows bytes A and B on the wire.
struct Mail {
    // The buffer is 131 bytes while the text is capped at MAX_TEXT_LENGTH (128), so the used part
    // is measured by m_ucTextLength rather than by a terminator.
    static constexpr int TEXT_SIZE = 131;
    static constexpr uint8_t MAX_TEXT_LENGTH = 128;
    static constexpr int NAME_SIZE = 40;
    static constexpr int TITLE_SIZE = 51;
    static constexpr int ITEMS = 5;
    static constexpr int MIN_WIRE_SIZE = 137;
    static constexpr int ATTACHMENT_WIRE_SIZE = 141;

    // The default of 255 lies outside the three listed categories, so a Mail that has never been
    // filled matches none of them.
    uint8_t m_ucCategory = 255;  // 0 clan message, 1 friend message or request, 2 mail
    uint8_t m_ucRead = 0;
    uint8_t m_ucByteA = 0;  // in a friend request: the requester's level
    uint8_t m_ucByteB = 0;  // in a friend request: the requester's VIP level
    int32_t m_nIdA = 0;
    int64_t m_llTime = 0;  // server seconds
    int64_t m_llValue = -1;
    int32_t m_nKind = 0;  // 11 friend request, 12 mail box, 13 player's mail, 14 system mail
    // As a uint8 this could hold up to 255, but Read refuses anything above 128, which keeps
    // GetText inside the 131-byte buffer.
    uint8_t m_ucTextLength = 0;
    char m_szText[TEXT_SIZE] = {};
    int32_t m_nValue = -1;
    // Together with m_llTime and m_nIdA this forms the identity that CSMailOperate copies to point
    // at one mail.
    int32_t m_nIdB = -1;  // the sender's player id
    char m_szSenderName[NAME_SIZE] = {};
    char m_szTitle[TITLE_SIZE] = {};
    int32_t m_nSysMailId = 0;     // friend request: the further integer of the profile
    int32_t m_nSysMailParam = 0;  // friend request: the requester's last online time
    uint8_t m_ucAttachFlag = 0;
    uint8_t m_ucAttachKind = 0;  // 2: a hero attachment
    HeroDynamicData m_AttachHero;
    DROP_ITEM_DEFINE m_aItems[ITEMS];

    // The text's first m_ucTextLength bytes, never more than MAX_TEXT_LENGTH.
    std::string GetText() const;
    // Keeps at most MAX_TEXT_LENGTH bytes and sets the length to match.
    void SetText(const std::string& text);
    std::string GetSenderName() const;
    std::string GetTitle() const;

    // Only the flag byte is checked; any nonzero value counts as having attachments, whatever
    // m_ucAttachKind says.
    bool HasAttachments() const { return m_ucAttachFlag != 0; }

    // Refuses a text length above MAX_TEXT_LENGTH.
    bool Read(InputPacketStream& stream);
    // Writes the fields in wire order, with the read flag after bytes A and B, so a Mail is not a
    // memory image of its bytes.
    void Write(OutputPacketStream& stream) const;
    int GetWireSize() const;
};

// One ranking row; the four further heroes travel in their 80-byte form.
struct PlayerInfoInRankingList {
    static constexpr int HEROES = 4;
    // Worked size: 4 for m_nValue, plus the player record, plus 4 × 80 for the heroes, giving 324
    // + PlayerPrimInfoWithAssisHero::WIRE_SIZE.
    static constexpr int WIRE_SIZE =
        4 + PlayerPrimInfoWithAssisHero::WIRE_SIZE + HEROES * HeroDynamicData::FIELDS_WIRE_SIZE;

    int32_t m_nValue = 0;
    PlayerPrimInfoWithAssisHero m_Player;
    // Written in their shorter field form (FIELDS_WIRE_SIZE), not as full hero records.
    HeroDynamicData m_aHeroes[HEROES];

    bool Read(InputPacketStream& stream);
    void Write(OutputPacketStream& stream) const;
};

// One clan in a search result.
struct ClanDisplayInfo {
    // 32 bytes = 4 for the id + 20 for the name + 3 value bytes + 4 for m_nValue + 1 for
    // m_ucValue2.
    static constexpr int WIRE_SIZE = 32;
    static constexpr int NAME_SIZE = 20;

    int32_t m_nClanId = -1;
    char m_szName[NAME_SIZE] = {};
    uint8_t m_aucValues[3] = {};
    int32_t m_nValue = 0;
    uint8_t m_ucValue2 = 0;

    // Built from the 20-byte m_szName buffer.
    std::string GetName() const;

    bool Read(InputPacketStream& stream);
    void Write(OutputPacketStream& stream) const;
};

// One member of the clan member list.
struct ClanMember {
    // 46 bytes = 4 for the id + 40 for the name + 1 for the manage level + 1 for m_ucValue.
    static constexpr int WIRE_SIZE = 46;
    static constexpr int NAME_SIZE = 40;

    int32_t m_nMemberId = -1;
    char m_szName[NAME_SIZE] = {};
    uint8_t m_ucManageLevel = 0;
    uint8_t m_ucValue = 0;

    std::string GetName() const;

    bool Read(InputPacketStream& stream);
    void Write(OutputPacketStream& stream) const;
};

// Friends and search.

class CSSearchPlayer : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 108;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    // 8 bytes: the two int32 ids below.
    int GetPacketSize() const override { return 8; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nOwnId = -1;
    int32_t m_nSearchedId = -1;
};

class SCSearchPlayerRet : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 109;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    // 10 bytes are the two int32 values and the two flag bytes around the player record.
    int GetPacketSize() const override { return 10 + PlayerPrimInfoWithAssisHero::WIRE_SIZE; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nValue1 = 0;
    int32_t m_nValue2 = 0;
    uint8_t m_ucFlag1 = 0;
    PlayerPrimInfoWithAssisHero m_Player;
    uint8_t m_ucFlag2 = 0;
};

class CSMakeFriends : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 110;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 4; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nPlayerId = -1;
};

class CSMakeFriendApprove : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 111;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    // The whole requester record followed by the single accept byte.
    int GetPacketSize() const override { return PlayerPrimInfoWithAssisHero::WIRE_SIZE + 1; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    PlayerPrimInfoWithAssisHero m_Requester;
    uint8_t m_ucAccept = 0;  // 1 accept, 0 refuse
};

// Unlike the plain Packet replies, this derives from GWTransferBase and computes its size out of
// line rather than returning a constant.
class SCMakeFriendApproveRet : public GWTransferBase {
public:
    static constexpr PacketID_t PACKET_ID = 112;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nValue = 0;
    PlayerPrimInfoWithAssisHero m_Friend;
};

// A GWTransferBase packet, so its size is computed out of line, not given as a constant like the
// other friend requests.
class CSDeleteFriends : public GWTransferBase {
public:
    static constexpr PacketID_t PACKET_ID = 113;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nFriendId = -1;
    int32_t m_nValue2 = -1;
    int32_t m_nValue3 = -1;
};

class SCDeleteFriendRet : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 114;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    // 12 bytes: three int32 fields.
    int GetPacketSize() const override { return 12; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nValue1 = 0;
    int32_t m_nValue2 = 0;
    int32_t m_nFriendId = -1;  // the removed friend
};

// A request with one int32 that the client always sends as -1.
template <PacketID_t ID>
class SocialRequest : public Packet {
public:
    // Each instantiation takes its id from the template argument, so CSAskFriendReqMsg and
    // CSAskFriendList share this 4-byte body but differ only in id.
    static constexpr PacketID_t PACKET_ID = ID;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 4; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nValue = -1;
};

// A packet without a body.
template <PacketID_t ID>
class EmptySocialPacket : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = ID;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 0; }
    // A body-less packet consumes nothing, so reading it always succeeds and writing adds no
    // bytes.
    bool Read(InputPacketStream&) override { return true; }
    void Write(OutputPacketStream&) const override {}
};

class CSAskFriendReqMsg : public SocialRequest<115> {};

class CSAskFriendList : public SocialRequest<117> {};

// Unlike the friend-request and friend-list requests, this one carries no int32 at all.
class CSAskFriendMsg : public EmptySocialPacket<119> {};

class CSAskFriendMsgAllRead : public EmptySocialPacket<68> {};

class CSClearMakeFriendsMsg : public EmptySocialPacket<125> {};

class SCClearMakeFriendsMsgRet : public EmptySocialPacket<126> {};

// A list of at most MAX_MAILS mails after a leading int32 value.
class SCAskFriendReqMsgRet : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 116;
    static constexpr uint32_t MAX_MAILS = 50;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    // Depends on how many mails there are and on each mail, so it is computed out of line.
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nValue = 0;
    std::vector<Mail> m_vecMails;
};

class SCAskFriendListRet : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 118;
    static constexpr uint32_t MAX_FRIENDS = 100;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    std::vector<PlayerPrimInfoWithAssisHero> m_vecFriends;  // wire order
    // Both maps are keyed by friend id and kept by std::map in id order, independent of
    // m_vecFriends; a friend with no gift record simply has no key.
    std::map<int32_t, int64_t> m_mapGiftTimes;              // friend id -> time of the gift
    std::map<int32_t, int32_t> m_mapGiftCounts;             // friend id -> count
};

class SCAskFriendMsgRet : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 120;
    static constexpr uint32_t MAX_MAILS = 50;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    // Unlike SCAskFriendReqMsgRet and SCAskClanMessageRet, this list has no leading int32 before
    // the mails.
    std::vector<Mail> m_vecMails;
};

// Energy gifts.

class CSGiveEnergGift : public GWTransferBase {
public:
    static constexpr PacketID_t PACKET_ID = 129;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    // Computed out of line, as for the other GWTransferBase packets.
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nValue1 = -1;
    int32_t m_nValue2 = -1;
    int32_t m_nFriendId = -1;
    int16_t m_sValue = 0;
};

class CSTakeEnergyGift : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 130;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    // 4 bytes: the friend id only.
    int GetPacketSize() const override { return 4; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nFriendId = -1;
};

class SCTakeEnergyGiftRet : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 131;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    // 8 bytes: the friend id and the amount.
    int GetPacketSize() const override { return 8; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nFriendId = -1;
    int32_t m_nAmount = 0;  // above 0 when taken
};

class SCGiveFriendVitGiftRet : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 132;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    // 12 bytes = 4 for the int32 friend id + 8 for the int64 time.
    int GetPacketSize() const override { return 12; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nFriendId = -1;
    int64_t m_llTime = 0;
};

class SCGetEnergyGiftFromFriend : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 133;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    // 16 bytes = 4 for the friend id + 4 for the count + 8 for the time.
    int GetPacketSize() const override { return 16; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nFriendId = -1;
    int32_t m_nCount = 0;
    int64_t m_llTime = 0;
};

// Mail.

// A mail added or removed; the trailing operation byte tells which.
class SCMail : public GWTransferBase {
public:
    static constexpr PacketID_t PACKET_ID = 123;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    uint8_t m_ucValue = 0;
    Mail m_Mail;
    // This byte comes after the whole mail, so a reader learns whether the mail was added or
    // removed only after parsing the mail.
    uint8_t m_ucOperation = 0;
};

class CSMailOperate : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 127;

    // These values travel in the int32 m_nOperation, not in a byte.
    enum Operation {
        OP_MARK_READ = 0,
        OP_TAKE_ATTACHMENTS = 1,
    };

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    // 20 bytes = 4 for m_nIdB + 8 for m_llTime + 4 for m_nOperation + 4 for m_nIdA.
    int GetPacketSize() const override { return 20; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    // Copies the mail's identity triple.
    void SetMail(const Mail& mail);

    int32_t m_nIdB = -1;
    int64_t m_llTime = 0;
    // Defaults to marking the mail read; set OP_TAKE_ATTACHMENTS to claim its attachments.
    int32_t m_nOperation = OP_MARK_READ;
    int32_t m_nIdA = 0;
};

// Ranking.

class CSAskRankingList : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 141;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 4; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nType = 0;
};

class SCRankingListRet : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 142;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    // Grows with the number of rows, so it is computed out of line.
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nType = 0;
    int32_t m_nOwnRank = -1;
    std::vector<PlayerInfoInRankingList> m_vecRows;
};

// Clan replies; the first int32 of each is a result code, 0 success.

class SCCreateClanRet : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 84;
    static constexpr int TEXT_SIZE = 100;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    // 139 bytes = 4 + 4 for the two leading int32s, 100 for the text, 4 + 4 for m_nValue2 and the
    // clan id, 20 for the name and 3 value bytes.
    int GetPacketSize() const override { return 139; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nResult = -1;
    int32_t m_nValue1 = 0;
    char m_szText[TEXT_SIZE] = {};
    int32_t m_nValue2 = 0;
    int32_t m_nClanId = -1;
    // Reuses ClanDisplayInfo::NAME_SIZE, so the 20-byte clan name stays the same width as in
    // search results.
    char m_szClanName[ClanDisplayInfo::NAME_SIZE] = {};
    uint8_t m_aucValues[3] = {};
};

class SCLeaveClanRet : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 86;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    // 12 bytes: three int32 fields.
    int GetPacketSize() const override { return 12; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nResult = -1;
    int32_t m_nValue1 = 0;
    int32_t m_nValue2 = 0;
};

class SCKickoutClanMemberRet : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 88;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    // 20 bytes: five int32 fields.
    int GetPacketSize() const override { return 20; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nResult = -1;
    int32_t m_nValue1 = 0;
    int32_t m_nValue2 = 0;
    int32_t m_nMemberId = -1;
    int32_t m_nClanId = -1;
};

class SCPromoteClanMemberRet : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 90;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    // 23 bytes = 4 for the result + 1 byte + four int32s (16) + the two level bytes (2).
    int GetPacketSize() const override { return 23; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nResult = -1;
    uint8_t m_ucValue = 0;
    int32_t m_nValue = 0;
    int32_t m_nMemberA = -1;
    int32_t m_nMemberB = -1;
    int32_t m_nClanId = -1;
    uint8_t m_ucLevelA = 0;
    uint8_t m_ucLevelB = 0;
};

class SCDemoteClanMemberRet : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 92;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    // 21 bytes = five int32 fields + the level byte.
    int GetPacketSize() const override { return 21; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nResult = -1;
    int32_t m_nValue1 = 0;
    int32_t m_nValue2 = 0;
    int32_t m_nMemberId = -1;
    int32_t m_nClanId = -1;
    uint8_t m_ucLevel = 0;
};

class SCSearchClanRet : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 94;
    static constexpr uint32_t MAX_CLANS = 50;
    static constexpr int TEXT_SIZE = 20;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    // The entry at index, or none outside 0 to the count - 1.
    const ClanDisplayInfo* clanInfo(int index) const;

    int32_t m_nValue = 0;
    char m_szText[TEXT_SIZE] = {};
    // Each clan takes ClanDisplayInfo::WIRE_SIZE, 32 bytes, on the wire.
    std::vector<ClanDisplayInfo> m_vecClans;
};

class SCJoinClanRet : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 96;
    static constexpr int NAME_SIZE = 40;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    // 77 bytes = four int32s (16) + the 40-byte name + the 20-byte clan name + 1 byte.
    int GetPacketSize() const override { return 77; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nResult = -1;
    int32_t m_nValue1 = 0;
    int32_t m_nClanId = -1;
    int32_t m_nValue2 = 0;
    char m_szName[NAME_SIZE] = {};
    char m_szClanName[ClanDisplayInfo::NAME_SIZE] = {};
    uint8_t m_ucValue = 0;
};

class SCJoinClanApproveRet : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 98;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    // 12 bytes: three int32 fields.
    int GetPacketSize() const override { return 12; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nResult = -1;
    int32_t m_nValue = 0;
    int32_t m_nClanId = -1;
};

class SCAskClanMemberInfoRet : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 100;
    static constexpr uint32_t MAX_MEMBERS = 50;
    static constexpr int TEXT_SIZE = 100;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nValue1 = 0;
    char m_szText[TEXT_SIZE] = {};
    int32_t m_nValue2 = 0;
    int32_t m_nValue3 = 0;
    char m_szClanName[ClanDisplayInfo::NAME_SIZE] = {};
    uint8_t m_aucValues[3] = {};
    // Each member takes ClanMember::WIRE_SIZE, 46 bytes, on the wire after the fixed header fields
    // above.
    std::vector<ClanMember> m_vecMembers;
};

class SCAskClanMessageRet : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 105;
    static constexpr uint32_t MAX_MAILS = 50;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    // A leading int32 before the mail list, laid out like SCAskFriendReqMsgRet.
    int32_t m_nValue = 0;
    std::vector<Mail> m_vecMails;
};
