/*
 * Stores what the clan replies carry in three data subjects. Replacing a whole list copies the
 * given array and announces one change, even when the result is empty. Removing one entry or
 * changing a manage level stays silent. The index getters go through ItemFromEnd, so index 0 is
 * the entry stored last. The fixed text fields get their last byte forced to the terminator, so
 * reading them as C strings stops inside the array.
 */
#include "Classes/data/ClanData.h"

#include <algorithm>

#include "Classes/data/IndexFromEnd.h"

namespace {

template <size_t N>
void Terminate(char (&text)[N])
{
    // Only the last byte is written, so a shorter text keeps its own earlier terminator. For N =
    // 100 this sets text[99].
    text[N - 1] = '\0';
}

}  // namespace

// ---- ClansInfoData

void ClansInfoData::clansInfo(const ClanDisplayInfo* clans, int n)
{
    m_clans.clear();
    // A null list or a count of 0 or less leaves the list empty, but the change is still
    // announced, so observers see the cleared list.
    if (clans != nullptr && n > 0) {
        m_clans.assign(clans, clans + n);
    }
    DataUpdate(CHANGE_CLANS);
}

void ClansInfoData::clear()
{
    // Drops the search key and results without announcing anything.
    m_strSearchKey.clear();
    m_clans.clear();
}

const ClanDisplayInfo* ClansInfoData::clanInfo(int i) const
{
    return ItemFromEnd(m_clans, i);
}

// ---- ClanMemberData

void ClanMemberData::setClanHeader(const ClanHeader& header)
{
    m_header = header;
    // The copied header may hold texts that fill their whole array, so both are cut at their last
    // byte.
    Terminate(m_header.m_szText);
    Terminate(m_header.m_szClanName);
}

void ClanMemberData::clanMemberArray(const ClanMember* members, int n)
{
    m_members.clear();
    // A null list ends the loop before the first copy, and so does a count below 1. Each stored
    // name is terminated after it is copied.
    for (int i = 0; members != nullptr && i < n; ++i) {
        m_members.push_back(members[i]);
        Terminate(m_members.back().m_szName);
    }
    DataUpdate(CHANGE_MEMBERS);
}

void ClanMemberData::removeClanMember(int guid)
{
    // Only the first member with this guid is removed; any later duplicate stays.
    const auto found = std::find_if(m_members.begin(), m_members.end(),
                                    [guid](const ClanMember& m) { return m.m_nMemberId == guid; });
    if (found != m_members.end()) {
        m_members.erase(found);
    }
}

void ClanMemberData::clanMemberManageLevel(int guid, unsigned char level)
{
    const auto found = std::find_if(m_members.begin(), m_members.end(),
                                    [guid](const ClanMember& m) { return m.m_nMemberId == guid; });
    if (found != m_members.end()) {
        found->m_ucManageLevel = level;
    }
}

const ClanMember* ClanMemberData::clanMember(int i) const
{
    return ItemFromEnd(m_members, i);
}

void ClanMemberData::clear()
{
    m_header = ClanHeader();
    m_members.clear();
}

// ---- ClanMessageData

void ClanMessageData::clanMessageArray(const Mail* mails, int n)
{
    m_messages.clear();
    if (mails != nullptr && n > 0) {
        m_messages.assign(mails, mails + n);
    }
    DataUpdate(CHANGE_MESSAGES);
}

void ClanMessageData::addMessage(const Mail& mail)
{
    m_messages.push_back(mail);
    DataUpdate(CHANGE_MESSAGES);
}

void ClanMessageData::clearMessage(int /*unused*/, int sender)
{
    // The erase-remove pass drops every clan message from the sender and keeps the other messages
    // in their order; nothing is announced.
    m_messages.erase(std::remove_if(m_messages.begin(), m_messages.end(),
                                    [sender](const Mail& m) {
                                        return m.m_nKind == KIND_CLAN_MESSAGE && m.m_nIdB == sender;
                                    }),
                     m_messages.end());
}

const Mail* ClanMessageData::clanMessage(int i) const
{
    return ItemFromEnd(m_messages, i);
}
