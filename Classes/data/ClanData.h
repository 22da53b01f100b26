#ifndef CLASSES_DATA_CLANDATA_H
#define CLASSES_DATA_CLANDATA_H

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/data/DataSubject.h"
#include "Public/Packets/SocialPackets.h"

// The clan replies' data: the last clan search, the player's clan with its members, and the
// clan's messages. The client has no clan screen; these classes keep what the server sends and
// announce it. List getters count from the end of the stored list (0 is the entry stored last)
// and give none for an index outside it.

class ClansInfoData : public DataSubject {
public:
    static const int CHANGE_CLANS = 1;

    DATA_SUBJECT_TYPE getDataSubjectType() const override { return SUBJECT_CLANS_INFO_DATA; }

    // Replaces the search result (none for a null list or a count below 1).
    void clansInfo(const ClanDisplayInfo* clans, int n);
    void clear();
    const ClanDisplayInfo* clanInfo(int i) const;
    int getClanCount() const { return static_cast<int>(m_clans.size()); }

    // The text the search reply echoes.
    std::string m_strSearchKey;

private:
    std::vector<ClanDisplayInfo> m_clans;
};

// The player's clan as the member-information reply describes it.
struct ClanHeader {
    static constexpr int TEXT_SIZE = 100;

    char m_szText[TEXT_SIZE] = {};
    int32_t m_nValue = 0;
    int32_t m_nClanId = -1;
    char m_szClanName[ClanDisplayInfo::NAME_SIZE] = {};
    uint8_t m_aucValues[3] = {0, 255, 0};
    int32_t m_nExtra = 0;
};

class ClanMemberData : public DataSubject {
public:
    static const int CHANGE_MEMBERS = 1;

    DATA_SUBJECT_TYPE getDataSubjectType() const override { return SUBJECT_CLAN_MEMBER_DATA; }

    // Silent: the member list that follows announces. Both texts keep their last byte as the
    // terminator.
    void setClanHeader(const ClanHeader& header);
    const ClanHeader& getClanHeader() const { return m_header; }
    int getClanId() const { return m_header.m_nClanId; }

    // Replaces the members (none for a null list or a count below 1).
    void clanMemberArray(const ClanMember* members, int n);
    // Silent, as are the two below.
    void removeClanMember(int guid);
    void removeAllClanMember() { m_members.clear(); }
    void clanMemberManageLevel(int guid, unsigned char level);
    const ClanMember* clanMember(int i) const;
    int getClanMemberCount() const { return static_cast<int>(m_members.size()); }
    // Back to no clan: the header's defaults and no members.
    void clear();

private:
    ClanHeader m_header;
    std::vector<ClanMember> m_members;
};

class ClanMessageData : public DataSubject {
public:
    static const int CHANGE_MESSAGES = 0;
    // The kind of a message between clan members.
    static const int KIND_CLAN_MESSAGE = 6;

    DATA_SUBJECT_TYPE getDataSubjectType() const override { return SUBJECT_CLAN_MESSAGE_DATA; }

    void clanMessageArray(const Mail* mails, int n);
    void addMessage(const Mail& mail);
    // Silently removes every clan message of the sender; the first argument is not used.
    void clearMessage(int unused, int sender);
    void clear() { m_messages.clear(); }
    const Mail* clanMessage(int i) const;
    int getClanMessageCount() const { return static_cast<int>(m_messages.size()); }

private:
    std::vector<Mail> m_messages;
};

#endif
