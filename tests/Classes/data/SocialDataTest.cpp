// The social and clan data of the data center: lists counted from their end, the friend list and
// its gifts, the mail box and the friend requests with their identities and order, the ranking
// lists, and the clan's members and messages; observers write what was announced into a log.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Classes/data/ClanData.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/SocialData.h"
#include "tests/Classes/data/DataTestSupport.h"
#include "tests/support/SentRequests.h"

using datatest::Log;
using datatest::RecordingObserver;

namespace {

// Builds a player with only its id and name set, enough for the getters below to tell entries
// apart.
PlayerPrimInfoWithAssisHero Player(int id, const std::string& name = "")
{
    PlayerPrimInfoWithAssisHero player;
    player.m_nPlayerId = id;
    player.SetName(name);
    return player;
}

// Builds a mail whose sender, time and first integer are the keys the mail box and request list
// match on; kind 12 is the default and is not the clan message kind used below.
Mail MailFrom(int sender, long long time, int idA = 0, int kind = 12)
{
    Mail mail;
    mail.m_nIdB = sender;
    mail.m_llTime = time;
    mail.m_nIdA = idA;
    mail.m_nKind = kind;
    return mail;
}

ClanMember Member(int id)
{
    ClanMember member;
    member.m_nMemberId = id;
    return member;
}

// Every social subject is observed by one observer named "screen", so each log line shows which
// subject announced and with what second value.
class SocialDataTest : public datatest::DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // Observes every subject whose value lies from the clan list through the ranking data,
        // which relies on those subjects being numbered next to each other.
        for (int subject = SUBJECT_CLANS_INFO_DATA; subject <= SUBJECT_RANK_DATA; ++subject) {
            observer.BeginObserver(static_cast<DATA_SUBJECT_TYPE>(subject));
        }
    }

    // Hands back everything logged so far and leaves the log empty, so each check sees only the
    // announcements made since the previous call.
    Log Announced()
    {
        Log heard;
        heard.swap(log);
        return heard;
    }

    FriendData* friends() { return center()->getFriendData(); }
    FriendMsgData* mails() { return center()->getFriendMsgData(); }
    FriendRequestData* requests() { return center()->getFriendRequestData(); }
    ClanMemberData* members() { return center()->getClanMemberData(); }
    ClanMessageData* clanMessages() { return center()->getClanMessageData(); }

    // Reads the mail box in its stored order and keeps only the times, which is how the tests see
    // the sort order.
    std::vector<long long> MailTimes()
    {
        std::vector<Mail> stored;
        mails()->GetMessage(stored);
        std::vector<long long> times;
        for (const Mail& mail : stored) {
            times.push_back(mail.m_llTime);
        }
        return times;
    }

    Log log;
    RecordingObserver observer{"screen", &log};
};

TEST_F(SocialDataTest, EveryListGetterCountsFromTheEndAndRefusesIndexesOutsideTheList)
{
    // Each list gets three entries whose ids are 1, 2 and 3 in the order given, so index 0 should
    // name the last given and index 2 the first.
    const std::vector<PlayerPrimInfoWithAssisHero> players = {Player(1), Player(2), Player(3)};
    friends()->friendArray(players.data(), 3);
    const std::vector<Mail> list = {MailFrom(1, 300), MailFrom(2, 100), MailFrom(3, 200)};
    requests()->messageArray(list.data(), 3);
    const std::vector<ClanMember> clan = {Member(1), Member(2), Member(3)};
    members()->clanMemberArray(clan.data(), 3);
    clanMessages()->clanMessageArray(list.data(), 3);
    std::vector<ClanDisplayInfo> found(3);
    for (int i = 0; i < 3; ++i) {
        found[i].m_nClanId = i + 1;
    }
    center()->getClansInfoData()->clansInfo(found.data(), 3);

    // Each getter's entry at an index, by the id that names it; 0 for none.
    struct Getter {
        const char* name;
        std::function<int(int)> idAt;
        int last;
        int first;
    };
    const std::vector<Getter> getters = {
        {"friends",
         [&](int i) {
             const auto* f = friends()->getFriendByIndex(i);
             return f != nullptr ? f->m_nPlayerId : 0;
         },
         3, 1},
        // Stored newest first: the last stored is the oldest.
        {"friend requests",
         [&](int i) {
             const Mail* m = requests()->message(i);
             return m != nullptr ? m->m_nIdB : 0;
         },
         2, 1},
        {"clan members",
         [&](int i) {
             const ClanMember* m = members()->clanMember(i);
             return m != nullptr ? m->m_nMemberId : 0;
         },
         3, 1},
        {"clan messages",
         [&](int i) {
             const Mail* m = clanMessages()->clanMessage(i);
             return m != nullptr ? m->m_nIdB : 0;
         },
         3, 1},
        {"clans found",
         [&](int i) {
             const ClanDisplayInfo* c = center()->getClansInfoData()->clanInfo(i);
             return c != nullptr ? c->m_nClanId : 0;
         },
         3, 1},
    };
    // Every getter is held to the same rule: 0 is the last stored, count minus one the first, and
    // both the count itself and -1 give null.
    for (const Getter& g : getters) {
        SCOPED_TRACE(g.name);
        EXPECT_EQ(g.idAt(0), g.last);
        EXPECT_EQ(g.idAt(2), g.first);
        EXPECT_EQ(g.idAt(3), 0) << "an index equal to the count";
        EXPECT_EQ(g.idAt(-1), 0);
    }
}

TEST_F(SocialDataTest, AFriendIsListedOnceAndEveryChangeOfTheListIsAnnounced)
{
    friends()->addFriend(Player(7));
    friends()->addFriend(Player(7));
    // Adding a friend already listed and removing an id that is not listed still announce, so
    // three calls give three lines while the list holds one friend.
    friends()->removeFriend(99);
    EXPECT_EQ(friends()->getFriendCount(), 1);
    EXPECT_TRUE(friends()->isMyFriend(7));
    EXPECT_EQ(Announced(), (Log{"screen 10:0", "screen 10:0", "screen 10:0"}));

    friends()->addFriend(Player(8));
    friends()->addFriend(Player(9));
    friends()->removeFriend(8);
    // After removing 8 from the list 7, 8, 9, index 0 still counts from the end and gives 9, then
    // 7.
    EXPECT_EQ(friends()->getFriendByIndex(0)->m_nPlayerId, 9);
    EXPECT_EQ(friends()->getFriendByIndex(1)->m_nPlayerId, 7) << "the others keep their order";
}

TEST_F(SocialDataTest, StoredNamesKeepTheirLast40thByteForTheTerminator)
{
    // Forty name bytes fill the whole buffer with no terminator, so every store has to cut the
    // name to keep room for one.
    const std::string name(40, 'n');
    PlayerPrimInfoWithAssisHero player = Player(5);
    std::copy(name.begin(), name.end(), player.m_szName);
    friends()->addFriend(player);
    center()->getSearchPlayerData()->setData(player, true, false);
    PlayerInfoInRankingList row;
    row.m_Player = player;
    center()->getRankData()->onLoadRankingList(1, {row});
    ClanMember member = Member(5);
    std::copy(name.begin(), name.end(), member.m_szName);
    members()->clanMemberArray(&member, 1);

    // Thirty-nine of the forty bytes survive in the friend list, the player search, the ranking
    // list and the clan members alike.
    const std::string kept(39, 'n');
    EXPECT_EQ(friends()->getFriendByIndex(0)->GetName(), kept);
    EXPECT_EQ(center()->getSearchPlayerData()->getPlayer().GetName(), kept);
    EXPECT_EQ(center()->getRankData()->getRankingList(1).at(0).m_Player.GetName(), kept);
    EXPECT_EQ(members()->clanMember(0)->GetName(), kept);
}

TEST_F(SocialDataTest, EnergyGiftsAreCountedPerFriendAndOnlyReceivedOnesAreAnnounced)
{
    // The first map holds the time each friend was given a gift, the second how many gifts each
    // friend has sent; setting both and recording a new gift to friend 6 announce nothing.
    friends()->setAllVitGift({{4, 1000}}, {{4, 0}, {5, 2}});
    friends()->addVitGiftGiveRecord(6, 2000);
    EXPECT_EQ(Announced(), Log{});
    EXPECT_EQ(friends()->getVitGiftGiven(), (std::map<int, long long>{{4, 1000}, {6, 2000}}));
    // True because friend 5 has two gifts waiting; friend 4's zero does not count.
    EXPECT_TRUE(friends()->hasCanTakeVitGift());

    friends()->hasTakeEnergyGiftFrom(5);
    // Taking from friend 5 drops the count to 0 and ends all waiting gifts; taking from 77, who
    // never sent any, changes nothing and is not announced, so only one line appears.
    friends()->hasTakeEnergyGiftFrom(77);
    EXPECT_EQ(friends()->getVitGiftNumFrom(5), 0);
    EXPECT_EQ(friends()->getVitGiftNumFrom(77), -1) << "a friend who never sent one";
    EXPECT_FALSE(friends()->hasCanTakeVitGift());
    EXPECT_EQ(Announced(), (Log{"screen 10:10"}));

    // Setting a friend's gift count directly is announced on the same subject and second value as
    // taking a gift.
    friends()->SetEnergyGift(8, 3, 12345);
    EXPECT_EQ(friends()->getVitGiftNumFrom(8), 3);
    EXPECT_EQ(Announced(), (Log{"screen 10:10"}));
}

TEST_F(SocialDataTest, MailsAreKeptOldestFirstAndMatchedBySenderTimeAndFirstInteger)
{
    // Two mails share sender 1, time 300 and first integer 5, and one differs only in that
    // integer, so the matching below has to look at all three keys.
    const std::vector<Mail> box = {MailFrom(1, 300, 5), MailFrom(2, 100), MailFrom(1, 300, 5),
                                   MailFrom(1, 300, 6)};
    mails()->messageArray(box.data(), 4);
    mails()->addMessage(MailFrom(3, 200));
    // The box sorts by time whatever order the mails arrived in, and both the duplicates and the
    // added mail stay.
    EXPECT_EQ(MailTimes(), (std::vector<long long>{100, 200, 300, 300, 300}));
    EXPECT_TRUE(mails()->hasNoReadMsg());
    Announced();

    mails()->setMessageRead(1, 300, 6);
    mails()->setMessageRead(1, 301, 6);
    // Only the call that matches all three keys announces; time 301 matches no mail.
    EXPECT_EQ(Announced(), (Log{"screen 8:0"})) << "no match, no announcement";

    mails()->removeMessage(1, 300, 5);
    // Both mails with sender 1, time 300 and integer 5 go, each with its own announcement, leaving
    // the read mail with integer 6.
    EXPECT_EQ(Announced(), (Log{"screen 8:0", "screen 8:0"})) << "once per removed mail";
    std::vector<Mail> left;
    mails()->GetMessage(left);
    ASSERT_EQ(MailTimes(), (std::vector<long long>{100, 200, 300}));
    EXPECT_EQ(left[2].m_nIdA, 6);
    EXPECT_EQ(left[2].m_ucRead, 1);

    // Clearing by sender 2 drops the time 100 mail only and, unlike removing, is not announced.
    mails()->clearMessage(2);
    EXPECT_EQ(MailTimes(), (std::vector<long long>{200, 300}));
    EXPECT_EQ(Announced(), Log{});
}

TEST_F(SocialDataTest, FriendRequestsAreOnePerSenderAndTheAddedOneComesFirst)
{
    const std::vector<Mail> list = {MailFrom(1, 100), MailFrom(2, 300), MailFrom(3, 200)};
    requests()->messageArray(list.data(), 3);
    EXPECT_EQ(requests()->message(0)->m_nIdB, 1) << "the oldest";

    // A second request from sender 2 replaces the first instead of adding a fourth, and the new
    // one at time 400 is reached at index 0.
    requests()->addMessage(MailFrom(2, 400));
    EXPECT_EQ(requests()->getMessageCount(), 3);
    EXPECT_EQ(requests()->message(0)->m_llTime, 400);

    requests()->clearMessage(42);
    // Clearing a sender with no request still announces, which is why four lines appear for one
    // add and two clears.
    requests()->clearMessage(3);
    EXPECT_EQ(requests()->getMessageCount(), 2);
    EXPECT_EQ(Announced(), (Log{"screen 9:0", "screen 9:0", "screen 9:0", "screen 9:0"}));

    // Emptying the whole list makes no announcement.
    requests()->clearAllMessage();
    EXPECT_EQ(Announced(), Log{});
}

TEST_F(SocialDataTest, UnreadRequestsCountFromTheNewestReadTimeWhichIsSentToTheServer)
{
    testing_support::SentRequests sent(game);
    const std::vector<Mail> list = {MailFrom(1, 100), MailFrom(2, 200), MailFrom(3, 300)};
    requests()->messageArray(list.data(), 3);
    Announced();

    // Requests at 200 and 300 stay unread after reading up to 200, since the comparison keeps a
    // request at the read time itself.
    requests()->setMessageAllReaded(200);

    EXPECT_EQ(requests()->getNoReadMsgCount(), 2) << "a request at the read time counts";
    EXPECT_EQ(center()->getPersonalBaseData()->getPersonalBaseData()->m_llLastFriendRequestRead,
              200);
    // The read time is both stored in the personal record and sent to the server as a single
    // request, with no announcement.
    EXPECT_EQ(sent.ids(), (std::vector<int>{CSAskFriendMsgAllRead::PACKET_ID}));
    EXPECT_EQ(Announced(), Log{});
}

TEST_F(SocialDataTest, RankingListsAreKeptPerTypeAndAnUnknownTypeIsRefused)
{
    PlayerInfoInRankingList row;
    row.m_nValue = 31;
    RankData* ranks = center()->getRankData();
    ranks->setSelfRank(2, 12);
    ranks->onLoadRankingList(2, {row});
    // Setting the own rank and loading the list together give one announcement.
    EXPECT_EQ(Announced(), (Log{"screen 16:0"}));

    ::testing::internal::CaptureStdout();
    // Type 3 is refused with a printed message, and a negative type is refused when setting the
    // own rank; neither is announced.
    ranks->onLoadRankingList(3, {row, row});
    ranks->setSelfRank(-1, 5);
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("unknown type 3"), std::string::npos) << output;
    EXPECT_EQ(Announced(), Log{});
    EXPECT_TRUE(ranks->getRankingList(3).empty());
    // An unknown type reads as rank -1 while the known type still holds 12 and the one row loaded.
    EXPECT_EQ(ranks->getSelfRank(-1), -1);
    EXPECT_EQ(ranks->getSelfRank(2), 12);
    ASSERT_EQ(ranks->getRankingList(2).size(), 1u);
    EXPECT_EQ(ranks->getRankingList(2)[0].m_nValue, 31);
    EXPECT_TRUE(ranks->getRankingList(0).empty());
}

TEST_F(SocialDataTest, ClanMessagesOfASenderGoTogetherAndOtherKindsStay)
{
    const int clanKind = ClanMessageData::KIND_CLAN_MESSAGE;
    const std::vector<Mail> list = {MailFrom(4, 1, 0, clanKind), MailFrom(5, 2, 0, clanKind),
                                    MailFrom(5, 3, 0, clanKind), MailFrom(5, 4, 0, clanKind),
                                    MailFrom(5, 5, 0, 12),       MailFrom(6, 6, 0, clanKind)};
    clanMessages()->clanMessageArray(list.data(), 6);
    Announced();

    // Clearing sender 5 removes its three messages of the clan kind but leaves its kind 12 message
    // at time 5, and is not announced.
    clanMessages()->clearMessage(0, 5);

    std::vector<long long> left;
    // Reading from count minus one down to 0 walks the list in stored order.
    for (int i = clanMessages()->getClanMessageCount() - 1; i >= 0; --i) {
        left.push_back(clanMessages()->clanMessage(i)->m_llTime);
    }
    EXPECT_EQ(left, (std::vector<long long>{1, 5, 6}));
    EXPECT_EQ(Announced(), Log{});
}

TEST_F(SocialDataTest, TheClanKeepsItsHeaderAndTheManageLevelIsTheMembersFirstByte)
{
    ClanHeader header;
    header.m_nClanId = 88;
    // The clan name is filled to the last byte, so storing the header has to put a terminator in
    // its final place.
    std::fill(std::begin(header.m_szClanName), std::end(header.m_szClanName), 'c');
    members()->setClanHeader(header);
    const std::vector<ClanMember> list = {Member(1), Member(2)};
    members()->clanMemberArray(list.data(), 2);
    EXPECT_EQ(Announced(), (Log{"screen 6:1"}));

    // Setting a member's manage level and removing another member are not announced.
    members()->clanMemberManageLevel(2, 3);
    members()->removeClanMember(1);
    EXPECT_EQ(Announced(), Log{});
    ASSERT_EQ(members()->getClanMemberCount(), 1);
    EXPECT_EQ(members()->clanMember(0)->m_ucManageLevel, 3);
    // The level lands in the member's first byte and leaves the byte after it at 0.
    EXPECT_EQ(members()->clanMember(0)->m_ucValue, 0);
    EXPECT_EQ(members()->getClanHeader().m_szClanName[ClanDisplayInfo::NAME_SIZE - 1], '\0');
    EXPECT_EQ(members()->getClanId(), 88);

    // Clearing resets the clan id to -1 and fills the header's values with 255, as the second
    // value shows.
    members()->clear();
    EXPECT_EQ(members()->getClanId(), -1);
    EXPECT_EQ(members()->getClanHeader().m_aucValues[1], 255);
    EXPECT_EQ(members()->getClanMemberCount(), 0);
}

}  // namespace
