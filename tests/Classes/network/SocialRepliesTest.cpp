// The friend, mail, ranking and clan replies: each packet built by its class goes through the
// network manager's table to its handler; the social and clan data, the player's clan and the
// queued tips show what it did.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "Classes/data/ClanData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/data/SocialData.h"
#include "Public/Packets/SocialPackets.h"
#include "tests/Classes/network/RepliesTestSupport.h"

using replytest::Log;

namespace {

// kSelf becomes the player's guid in SetUp; kClan is the clan id InClan sends and assigns.
const int kSelf = 1005;
const int kClan = 77;

// Only the id and name are set; every other field keeps its default.
PlayerPrimInfoWithAssisHero Player(int id, const std::string& name = "")
{
    PlayerPrimInfoWithAssisHero player;
    player.m_nPlayerId = id;
    player.SetName(name);
    return player;
}

// The sender is stored in m_nIdB and the optional first integer in m_nIdA; the routing cases match
// mails on these fields.
Mail MailOf(int category, int kind, int sender, long long time, int idA = 0)
{
    Mail mail;
    mail.m_ucCategory = static_cast<uint8_t>(category);
    mail.m_nKind = kind;
    mail.m_nIdB = sender;
    mail.m_llTime = time;
    mail.m_nIdA = idA;
    return mail;
}

ClanMember Member(int id)
{
    ClanMember member;
    member.m_nMemberId = id;
    return member;
}

// Zeroes the whole array, then copies at most N characters. A text of N or more characters leaves
// no zero after it, which the clan tests use to see where the handlers cut long names.
template <size_t N>
void Fill(char (&field)[N], const std::string& text)
{
    std::fill(std::begin(field), std::end(field), '\0');
    std::copy_n(text.begin(), std::min(text.size(), N), field);
}

class SocialRepliesTest : public replytest::RepliesTest {
protected:
    // The three dictionary formats let Delivered show the filled-in tip, for example "%s is a
    // friend" with "Ann".
    void Customise(tablefixture::TableTree& tree) override
    {
        tree.Table(TABLE_DICT)
            .Row({{0, "700"}, {1, "IDS_20140811_ACCEPT_FRIEND_OK"}, {2, "%s is a friend"}})
            .Row({{0, "701"}, {1, "IDS_2013_0603_TAKE_ENERGY_GIFT_RESULT"}, {2, "+%d energy"}})
            .Row({{0, "702"}, {1, "IDS_2013_0717_GIVEENERGYFIFTOK"}, {2, "gift sent"}});
    }

    void SetUp() override
    {
        RepliesTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        player()->m_playerInfo.m_nGuid = kSelf;
        // Skips the battle-assistant subject, which RepliesTest::SetUp already attaches, so the
        // observer is not attached twice.
        for (int subject = SUBJECT_CLANS_INFO_DATA; subject <= SUBJECT_RANK_DATA; ++subject) {
            if (subject != SUBJECT_BATTLE_ASSISTANT_LIST_DATA) {
                center()->AttachDataObserver(static_cast<DATA_SUBJECT_TYPE>(subject), &observer);
            }
        }
    }

    PlayerData* player() { return center()->getPlayerData(); }
    FriendData* friends() { return center()->getFriendData(); }
    FriendMsgData* mails() { return center()->getFriendMsgData(); }
    FriendRequestData* requests() { return center()->getFriendRequestData(); }
    ClanMemberData* members() { return center()->getClanMemberData(); }
    ClanMessageData* clanMessages() { return center()->getClanMessageData(); }

    // The player's clan with members 1, 2 and the player, as the member reply sends it.
    void InClan()
    {
        // Sets the player's clan after the reply and then drains the events and announcements, so
        // each caller starts with three members and empty logs.
        SCAskClanMemberInfoRet reply;
        reply.m_nValue3 = kClan;
        Fill(reply.m_szClanName, "Owls");
        reply.m_vecMembers = {Member(1), Member(2), Member(kSelf)};
        Receive(reply);
        player()->clanGuid(kClan);
        Delivered();
        Announced();
    }

    // Reads from the last index down, which yields the ids in the order the reply sent them, as
    // {1, 2} after a reply with 1 then 2 shows.
    std::vector<int> MemberIds()
    {
        std::vector<int> ids;
        for (int i = members()->getClanMemberCount() - 1; i >= 0; --i) {
            ids.push_back(members()->clanMember(i)->m_nMemberId);
        }
        return ids;
    }
};

// ---- Friends, search and gifts

TEST_F(SocialRepliesTest, TheFriendListArrivesWithItsGiftsAndChangesOneByOne)
{
    SCAskFriendListRet list;
    list.m_vecFriends = {Player(11), Player(12)};
    list.m_mapGiftTimes = {{11, 5000}};
    list.m_mapGiftCounts = {{12, 2}};
    int giftsSeen = -2;
    // Runs while the list is being announced, so a count of 2 proves the gift maps are stored
    // before observers hear of the list; -2 means no announcement came.
    observer.onChange = [&](DATA_SUBJECT_TYPE, int) {
        giftsSeen = friends()->getVitGiftNumFrom(12);
    };
    Receive(list);
    observer.onChange = nullptr;
    EXPECT_EQ(giftsSeen, 2) << "the gifts are in place when the list is announced";
    EXPECT_EQ(friends()->getFriendByIndex(0)->m_nPlayerId, 12) << "wire order";
    EXPECT_EQ(friends()->getVitGiftGiven().at(11), 5000);

    SCMakeFriendApproveRet approved;
    approved.m_Friend = Player(13, "Ann");
    Receive(approved);
    SCDeleteFriendRet deleted;
    deleted.m_nFriendId = 11;
    Receive(deleted);
    EXPECT_FALSE(friends()->isMyFriend(11));
    EXPECT_TRUE(friends()->isMyFriend(13));
    // The list, the approval and the deletion each announce subject 10 once.
    EXPECT_EQ(Announced(), (Log{"data 10:0", "data 10:0", "data 10:0"}));
    EXPECT_EQ(Delivered(), (Log{"tip Ann is a friend", "hide waiting"}));
}

TEST_F(SocialRepliesTest, EnergyGiftRepliesRecordGivenAndReceivedGifts)
{
    SCGetEnergyGiftFromFriend received;
    received.m_nFriendId = 21;
    received.m_nCount = 2;
    Receive(received);
    EXPECT_EQ(friends()->getVitGiftNumFrom(21), 2);

    SCTakeEnergyGiftRet nothing;
    nothing.m_nFriendId = 21;
    nothing.m_nAmount = 0;
    Receive(nothing);
    EXPECT_EQ(friends()->getVitGiftNumFrom(21), 2) << "an amount of 0 takes nothing";

    // A copy keeps friend 21. A nonzero amount clears that friend's count to 0 and does not
    // subtract 5 from 2.
    SCTakeEnergyGiftRet taken = nothing;
    taken.m_nAmount = 5;
    Receive(taken);
    EXPECT_EQ(friends()->getVitGiftNumFrom(21), 0);

    SCGiveFriendVitGiftRet given;
    given.m_nFriendId = 22;
    given.m_llTime = 1234567890123LL;
    Receive(given);
    EXPECT_EQ(friends()->getVitGiftGiven().at(22), 1234567890123LL);
    // Only two of the four gift replies announce.
    EXPECT_EQ(Announced(), (Log{"data 10:10", "data 10:10"}));
    // The tip's text names only the amount of the two values passed.
    EXPECT_EQ(Delivered(), (Log{"tip +5 energy", "tip gift sent"}));
}

TEST_F(SocialRepliesTest, ASearchKeepsThePlayerAndBothFlags)
{
    // Flag 1 reads back as found and flag 0 as a false second flag; the player is kept with its
    // name.
    SCSearchPlayerRet reply;
    reply.m_ucFlag1 = 1;
    reply.m_ucFlag2 = 0;
    reply.m_Player = Player(31, "Bob");
    Receive(reply);
    SearchPlayerData* search = center()->getSearchPlayerData();
    EXPECT_TRUE(search->isFound());
    EXPECT_FALSE(search->getSecondFlag());
    EXPECT_EQ(search->getPlayer().GetName(), "Bob");
    EXPECT_EQ(Announced(), (Log{"data 12:12"}));
}

// ---- Mail

TEST_F(SocialRepliesTest, MailListsReplaceTheBoxAndTheRequests)
{
    // Each list replaces its store. The box and the requests hold two mails each, and the clear
    // reply then empties the requests.
    SCAskFriendMsgRet box;
    box.m_vecMails = {MailOf(2, 13, 5, 100), MailOf(2, 14, 0, 50)};
    Receive(box);
    SCAskFriendReqMsgRet asked;
    asked.m_vecMails = {MailOf(1, 11, 6, 100), MailOf(1, 11, 7, 300)};
    Receive(asked);
    EXPECT_EQ(mails()->getMessageCount(), 2);
    EXPECT_EQ(requests()->message(1)->m_nIdB, 7) << "the newest stored first";

    SCClearMakeFriendsMsgRet cleared;
    Receive(cleared);
    EXPECT_EQ(requests()->getMessageCount(), 0);
    // One announcement per reply: subject 8 for the box and subject 9 for each request reply.
    EXPECT_EQ(Announced(), (Log{"data 8:0", "data 9:0", "data 9:0"}));
    EXPECT_EQ(Delivered(), (Log{"hide waiting"}));
}

TEST_F(SocialRepliesTest, AMailIsRoutedByItsCategoryKindAndOperation)
{
    struct Case {
        const char* name;
        Mail mail;
        int operation;
        int mailBox;   // mails left in the box
        int requests;  // requests left
        int clan;      // clan messages left
        Log announced;
    };
    const int clanKind = ClanMessageData::KIND_CLAN_MESSAGE;
    // Each case starts from a box of 3 (two mails of sender 5 with first integer 1, one with 2), 1
    // request from 6 and 2 clan messages from 4 and 3. Removing identity 1 drops both matching
    // mails and leaves 1. Removing friend messages of sender 5 clears all three box mails, because
    // all three share that sender.
    const std::vector<Case> cases = {
        {"a mail added", MailOf(2, 13, 5, 100, 1), 0, 4, 1, 2, {"data 8:0"}},
        {"both mails of the identity removed",
         MailOf(2, 13, 5, 100, 1),
         1,
         1,
         1,
         2,
         {"data 8:0", "data 8:0"}},
        {"a mail of another first integer", MailOf(2, 13, 5, 100, 3), 1, 3, 1, 2, {}},
        {"a friend message added", MailOf(1, 12, 8, 10), 0, 4, 1, 2, {"data 8:0"}},
        {"a friend's messages removed", MailOf(1, 12, 5, 0), 1, 0, 1, 2, {}},
        {"a request added", MailOf(1, 11, 9, 10), 0, 3, 2, 2, {"data 9:0"}},
        {"a request removed", MailOf(1, 11, 6, 0), 1, 3, 0, 2, {"data 9:0"}},
        {"a friend mail of kind 13", MailOf(1, 13, 5, 100, 1), 1, 3, 1, 2, {}},
        {"a clan message added", MailOf(0, clanKind, 4, 10), 0, 3, 1, 3, {"data 7:0"}},
        {"a clan member's messages removed", MailOf(0, clanKind, 4, 0), 1, 3, 1, 1, {}},
        {"an unknown category", MailOf(3, 13, 5, 100, 1), 1, 3, 1, 2, {}},
    };
    // The stores are rebuilt and the announcements drained before every case, so the counts and
    // logs show only the reply's effect.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Mail> box = {MailOf(2, 13, 5, 100, 1), MailOf(2, 13, 5, 100, 1),
                                       MailOf(2, 13, 5, 100, 2)};
        mails()->messageArray(box.data(), 3);
        const Mail request = MailOf(1, 11, 6, 10);
        requests()->messageArray(&request, 1);
        const std::vector<Mail> clan = {MailOf(0, clanKind, 4, 1), MailOf(0, clanKind, 3, 2)};
        clanMessages()->clanMessageArray(clan.data(), 2);
        Announced();
        SCMail reply;
        reply.m_Mail = c.mail;
        reply.m_ucOperation = static_cast<uint8_t>(c.operation);

        // The handler returns MSG_RETURN_OK even when the mail matches nothing or its category is
        // unknown.
        EXPECT_EQ(Receive(reply), MSG_RETURN_OK);

        EXPECT_EQ(mails()->getMessageCount(), c.mailBox);
        EXPECT_EQ(requests()->getMessageCount(), c.requests);
        EXPECT_EQ(clanMessages()->getClanMessageCount(), c.clan);
        EXPECT_EQ(Announced(), c.announced);
    }
}

// ---- Ranking

TEST_F(SocialRepliesTest, ARankingListIsStoredUnderItsTypeAndAnUnknownTypeIsRefused)
{
    // A list of type 1 with own rank 9 and two rows; the second row's value shows the rows are
    // stored in order.
    SCRankingListRet reply;
    reply.m_nType = 1;
    reply.m_nOwnRank = 9;
    reply.m_vecRows.resize(2);
    reply.m_vecRows[1].m_nValue = 42;
    Receive(reply);
    RankData* ranks = center()->getRankData();
    EXPECT_EQ(ranks->getSelfRank(1), 9);
    ASSERT_EQ(ranks->getRankingList(1).size(), 2u);
    EXPECT_EQ(ranks->getRankingList(1)[1].m_nValue, 42);
    EXPECT_EQ(Announced(), (Log{"data 16:0"}));
    EXPECT_EQ(Delivered(), (Log{"hide waiting"}));

    // An unknown type 7 is printed and nothing is announced, yet the waiting indicator is still
    // hidden.
    reply.m_nType = 7;
    ::testing::internal::CaptureStdout();
    Receive(reply);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("unknown type 7"), std::string::npos);
    EXPECT_EQ(Announced(), Log{});
    EXPECT_EQ(Delivered(), (Log{"hide waiting"}));
}

// ---- Clans

TEST_F(SocialRepliesTest, TheMemberReplyKeepsTheClanAndItsMembers)
{
    // The 100-character text is stored cut to 99 characters. The value fields, clan id, name and
    // members are kept in the clan header and member data.
    SCAskClanMemberInfoRet reply;
    Fill(reply.m_szText, std::string(100, 't'));
    reply.m_nValue2 = 3;
    reply.m_nValue3 = kClan;
    Fill(reply.m_szClanName, "Owls");
    reply.m_aucValues[1] = 4;
    reply.m_vecMembers = {Member(1), Member(2)};
    Receive(reply);

    const ClanHeader& header = members()->getClanHeader();
    EXPECT_EQ(header.m_nValue, 3);
    EXPECT_EQ(members()->getClanId(), kClan);
    EXPECT_EQ(std::string(header.m_szClanName), "Owls");
    EXPECT_EQ(std::string(header.m_szText), std::string(99, 't'));
    EXPECT_EQ(header.m_aucValues[1], 4);
    EXPECT_EQ(MemberIds(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Announced(), (Log{"data 6:1"}));
    // The reply also queues event 60 with first int 0.
    EXPECT_EQ(Delivered(), (Log{"60:0"}));

    SCAskClanMessageRet messages;
    messages.m_vecMails = {MailOf(0, 6, 1, 1)};
    Receive(messages);
    SCSearchClanRet search;
    Fill(search.m_szText, "ow");
    // Three default-built clans are counted, and the reply's text is kept as the search key.
    search.m_vecClans.resize(3);
    Receive(search);
    EXPECT_EQ(clanMessages()->getClanMessageCount(), 1);
    EXPECT_EQ(center()->getClansInfoData()->m_strSearchKey, "ow");
    EXPECT_EQ(center()->getClansInfoData()->getClanCount(), 3);
    EXPECT_EQ(Announced(), (Log{"data 7:0", "data 5:1"}));
}

TEST_F(SocialRepliesTest, KickingOutRemovesTheMemberOrEveryoneWhenItIsThePlayer)
{
    struct Case {
        const char* name;
        int result;
        int clan;
        int member;
        std::vector<int> left;
        Log seen;
    };
    // A kick from the player's clan removes only that member, and kicking the player empties the
    // list. Another clan id changes nothing. A nonzero result keeps everyone and tips the error
    // code. No case announces anything.
    const std::vector<Case> cases = {
        {"another member", 0, kClan, 2, {1, kSelf}, {}},
        {"the player", 0, kClan, kSelf, {}, {}},
        {"a member of another clan", 0, kClan + 1, 2, {1, 2, kSelf}, {}},
        {"refused", 9, kClan, 2, {1, 2, kSelf}, {"tip kick out clan member failed(error code:9)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // InClan runs again in each case, so every case starts from members 1, 2 and kSelf.
        InClan();
        SCKickoutClanMemberRet reply;
        reply.m_nResult = c.result;
        reply.m_nClanId = c.clan;
        reply.m_nMemberId = c.member;
        Receive(reply);
        EXPECT_EQ(MemberIds(), c.left);
        EXPECT_EQ(Delivered(), c.seen);
        EXPECT_EQ(Announced(), Log{});
    }
}

// Both named members of the promotion get their levels, and member 2 is demoted. The demotion for
// another clan with level 9 is ignored, so the levels in wire order are 3, 5 and 1.
TEST_F(SocialRepliesTest, PromotionAndDemotionSetTheNamedMembersLevels)
{
    InClan();
    SCPromoteClanMemberRet promoted;
    promoted.m_nResult = 0;
    promoted.m_nClanId = kClan;
    promoted.m_nMemberA = 1;
    promoted.m_ucLevelA = 3;
    promoted.m_nMemberB = kSelf;
    promoted.m_ucLevelB = 1;
    Receive(promoted);
    SCDemoteClanMemberRet demoted;
    demoted.m_nResult = 0;
    demoted.m_nClanId = kClan;
    demoted.m_nMemberId = 2;
    demoted.m_ucLevel = 5;
    Receive(demoted);
    SCDemoteClanMemberRet elsewhere = demoted;
    elsewhere.m_nClanId = kClan + 1;
    elsewhere.m_ucLevel = 9;
    Receive(elsewhere);

    std::vector<int> levels;
    for (int i = members()->getClanMemberCount() - 1; i >= 0; --i) {
        levels.push_back(members()->clanMember(i)->m_ucManageLevel);
    }
    EXPECT_EQ(levels, (std::vector<int>{3, 5, 1}));

    // With nonzero results the replies only tip their error codes; nothing is announced.
    promoted.m_nResult = 4;
    demoted.m_nResult = 5;
    Receive(promoted);
    Receive(demoted);
    EXPECT_EQ(Delivered(), (Log{"tip Promote clan member failed(error code:4)",
                                "tip Demote clan member failed(error code:5)"}));
    EXPECT_EQ(Announced(), Log{});
}

TEST_F(SocialRepliesTest, CreatingJoiningAndLeavingAClanSetThePlayersClan)
{
    // The 20-character name is kept cut to 19 characters, and m_aucValues[0] becomes the player's
    // m_nClanValue.
    SCCreateClanRet created;
    created.m_nResult = 0;
    created.m_nClanId = 90;
    Fill(created.m_szClanName, std::string(20, 'k'));
    created.m_aucValues[0] = 2;
    Receive(created);
    EXPECT_EQ(player()->clanGuid(), 90);
    EXPECT_EQ(std::string(player()->m_playerInfo.m_szClanName), std::string(19, 'k'));
    EXPECT_EQ(player()->m_playerInfo.m_nClanValue, 2);

    // A failed create leaves the player's clan at 90 and tips the error code after the success
    // tip.
    created.m_nResult = 3;
    created.m_nClanId = 91;
    Receive(created);
    EXPECT_EQ(player()->clanGuid(), 90);
    EXPECT_EQ(Delivered(), (Log{"tip You have successfully created a new clan",
                                "tip create a new clan failed(error code:3)"}));

    SCJoinClanRet joined;
    joined.m_nResult = 0;
    joined.m_nClanId = 92;
    Fill(joined.m_szName, std::string(40, 'j'));
    Receive(joined);
    EXPECT_EQ(player()->clanGuid(), 92);
    // The tip is cut to 63 characters: the 36-character sentence plus 27 of the 40 'j's.
    const std::string cut =
        std::string("tip You've successfully joined the clan ") + std::string(63 - 36, 'j');
    EXPECT_EQ(Delivered(), (Log{cut})) << "cut to 63 characters";

    SCLeaveClanRet left;
    // A default leave reply sets the player's clan to -1.
    Receive(left);
    EXPECT_EQ(player()->clanGuid(), -1);
}

TEST_F(SocialRepliesTest, LeavingEmptiesTheClanDataOnlyWhenItIsThePlayersClan)
{
    InClan();
    const Mail message = MailOf(0, 6, 1, 1);
    clanMessages()->clanMessageArray(&message, 1);
    // The player's clan (kClan + 1) differs from the stored member clan (kClan). Leaving then
    // clears only the player's clan, and the members and the message stay.
    player()->clanGuid(kClan + 1);
    SCLeaveClanRet left;
    Receive(left);
    EXPECT_EQ(player()->clanGuid(), -1);
    EXPECT_EQ(members()->getClanMemberCount(), 3);
    EXPECT_EQ(clanMessages()->getClanMessageCount(), 1);

    // With matching clans, leaving empties the members and messages and resets the stored clan id
    // to -1.
    player()->clanGuid(kClan);
    Receive(left);
    EXPECT_EQ(members()->getClanMemberCount(), 0);
    EXPECT_EQ(members()->getClanId(), -1);
    EXPECT_EQ(clanMessages()->getClanMessageCount(), 0);
}

TEST_F(SocialRepliesTest, AnApprovalSetsTheClanAndRefusalsSayWhy)
{
    struct Case {
        const char* name;
        int result;
        int clan;
        Log seen;
    };
    // Result 0 moves the player to clan 95. Results 21 and 14 keep clan 90 and tip their reasons,
    // and any other result such as 3 keeps clan 90 silently.
    const std::vector<Case> cases = {
        {"approved", 0, 95, {"tip you have been approved to join clan"}},
        {"full", 21, 90, {"tip clan is full"}},
        {"in another clan", 14, 90, {"tip you have been in another clan"}},
        {"another refusal", 3, 90, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset to 90 in every case, so an approval shows up as the change to 95.
        player()->clanGuid(90);
        SCJoinClanApproveRet reply;
        reply.m_nResult = c.result;
        reply.m_nClanId = 95;
        Receive(reply);
        EXPECT_EQ(player()->clanGuid(), c.clan);
        EXPECT_EQ(Delivered(), c.seen);
    }
}

}  // namespace
