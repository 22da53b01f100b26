// The request senders' bytes, written out by hand, through the game's connection path into
// memory; and what a sender adds when its request goes out or is refused.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Public/Packets/SocialPackets.h"
#include "base/PacketFactoryManager.h"
#include "tests/Classes/network/NetworkTestSupport.h"
#include "tests/peer/MemoryConnection.h"
#include "tests/peer/PeerFrames.h"

using nettest::Log;
using testpeer::Int32Bytes;
using testpeer::RawFrame;
using testpeer::StringBytes;

namespace {

// One byte holding the low 8 bits of value, so I8(0xFF) and I8(-1) give the same byte.
std::string I8(int value)
{
    return std::string(1, static_cast<char>(value));
}

// The first two of the four bytes Int32Bytes writes for value.
std::string I16(int value)
{
    return Int32Bytes(value).substr(0, 2);
}

std::string I32(int value)
{
    return Int32Bytes(value);
}

// Eight bytes per hero guid: the tag byte, three zero bytes, then the 32-bit serial.
std::string Guid(int tag, int serial)
{
    return I8(tag) + std::string(3, '\0') + I32(serial);
}

// The bytes expected wherever a sender writes InvalidHeroGuid or has no target hero, as in the
// tower team's second slot and the sale head.
const std::string kNoHero = Guid(0xFF, -1);

// A hero operation's fixed head: target, operation, the unused integer, count and last byte.
std::string HeroHead(const std::string& target, int operation, int count, int last = 0)
{
    // Every hero operation below shares this head; the last byte defaults to 0, and only evolve
    // sets it.
    return target + I8(operation) + I32(-1) + I8(count) + I8(last);
}

// Guids with tag 1 and serials 1 to count; GuidBytes builds the expected bytes of the same guids
// in the same order.
std::vector<HeroGuid> Heroes(int count)
{
    std::vector<HeroGuid> heroes;
    for (int i = 1; i <= count; ++i) {
        heroes.push_back(HeroGuid(1, i));
    }
    return heroes;
}

std::string GuidBytes(int count)
{
    std::string bytes;
    for (int i = 1; i <= count; ++i) {
        bytes += Guid(1, i);
    }
    return bytes;
}

// The manager gets a memory connection instead of a socket. The fixture keeps the raw pointer so
// each test can read what would have been written and can close or reopen the link.
class SenderTest : public nettest::NetworkTest {
protected:
    SenderTest()
    {
        connection = new testpeer::MemoryConnection(PacketFactoryManager::GetInstancePtr());
        manager->Instance(connection, scheduler);
    }

    // What the connection hands to its socket after the sender ran.
    std::string Sent(const std::function<bool(NetWorkManager&)>& send)
    {
        // Cleared first so each call compares only the frame of its own request. ProcessOutput
        // then moves the buffered request into sent.
        connection->sent.clear();
        EXPECT_TRUE(send(*manager)) << "the request was buffered";
        connection->ProcessOutput();
        return connection->sent;
    }

    testpeer::MemoryConnection* connection;
};

// Each case pairs a sender with its packet id and hand-written body; RawFrame adds the frame head,
// so only field order and width are checked here.
TEST_F(SenderTest, EachSenderWritesItsFieldsInWireOrder)
{
    struct Case {
        const char* name;
        std::function<bool(NetWorkManager&)> send;
        int id;
        std::string body;
    };
    Mail mail;
    mail.m_nIdA = 3;
    mail.m_nIdB = 4;
    // mailBody expects m_nIdB (4) first. The 64-bit time follows as two 32-bit halves, low half
    // 0x05060708 before high half 0x01020304. Then comes a 1, and m_nIdA (3) comes last.
    mail.m_llTime = 0x0102030405060708LL;
    const std::string mailBody = I32(4) + I32(0x05060708) + I32(0x01020304) + I32(1) + I32(3);
    const HeroGuid babelTeam[4] = {HeroGuid(1, 10), InvalidHeroGuid, HeroGuid(2, 30),
                                   HeroGuid(1, 40)};

    // The "device-1" and channel 9 in the expected bodies are FakeGameSide's default deviceId and
    // channelId, not arguments of the calls.
    const std::vector<Case> cases = {
        {"the game login carries the device id",
         [](NetWorkManager& n) { return n.AskLoginGameServer(42, "key"); }, 5,
         I32(42) + StringBytes("key") + StringBytes("device-1")},
        {"the login puts the account first and the channel last",
         [](NetWorkManager& n) {
             // Expected order is account 7, then the user and token strings, then the six device
             // strings, then the channel last.
             return n.AskLogin(7, "uid", "name", "Linux", "6.1", "pc", "pc-l", "user", "token");
         },
         3,
         I32(7) + StringBytes("user") + StringBytes("token") + StringBytes("uid") +
             StringBytes("name") + StringBytes("Linux") + StringBytes("6.1") + StringBytes("pc") +
             StringBytes("pc-l") + I32(9)},
        {"player info", [](NetWorkManager& n) { return n.SendAskPlayerInfo(5); }, 11,
         I32(-1) + I32(5)},
        {"stage data", [](NetWorkManager& n) { return n.AskPVEInfo(1203); }, 25,
         I32(1203) + I32(-1)},
        {"lottery: currency before draws", [](NetWorkManager& n) { return n.askLottery(10, 6); },
         34, I32(6) + I32(10)},
        {"search: own id before the searched one",
         [](NetWorkManager& n) { return n.searchPlayer(500, 77); }, 108, I32(77) + I32(500)},
        {"tower daily reward", [](NetWorkManager& n) { return n.askBabelGetReward(true, 7); }, 60,
         I32(-1)},
        {"tower level reward", [](NetWorkManager& n) { return n.askBabelGetReward(false, 7); }, 60,
         I32(7)},
        {"tower team", [&](NetWorkManager& n) { return n.askBabelSetTeam(babelTeam); }, 59,
         Guid(1, 10) + kNoHero + Guid(2, 30) + Guid(1, 40)},
        {"daily quest reward", [](NetWorkManager& n) { return n.askGetDailyQuestReward(12); }, 76,
         I16(0) + I16(12)},
        {"sign-in reward at the top of the field",
         [](NetWorkManager& n) { return n.askGetContinuousSignInReward(65535); }, 76,
         I16(3) + I16(-1)},
        {"upgrade keeps six of eight materials",
         [](NetWorkManager& n) { return n.HeroUpgradeRequest(HeroGuid(1, 99), Heroes(8)); }, 78,
         HeroHead(Guid(1, 99), 3, 6) + GuidBytes(6)},
        {"sale takes every hero of the set",
         [](NetWorkManager& n) {
             // The set holds eight distinct guids, and the expected body lists all of them,
             // serials 1 to 8, after a head with no target.
             const std::vector<HeroGuid> heroes = Heroes(8);
             return n.HeroSellRequest(std::set<HeroGuid>(heroes.begin(), heroes.end()));
         },
         78, HeroHead(kNoHero, 2, 8) + GuidBytes(8)},
        {"evolve choice 0 sends no materials",
         [](NetWorkManager& n) {
             // With choice 0 the two-guid list is ignored: the count byte is 0 and no guid follows
             // the head.
             const std::vector<HeroGuid> materials = Heroes(2);
             return n.HeroEvolveRequest(HeroGuid(1, 99), 0, &materials);
         },
         78, HeroHead(Guid(1, 99), 4, 0, 0)},
        {"evolve choice 1 without a list",
         [](NetWorkManager& n) { return n.HeroEvolveRequest(HeroGuid(1, 99), 1); }, 78,
         HeroHead(Guid(1, 99), 4, 0, 1)},
        {"evolve choice 2 with materials",
         [](NetWorkManager& n) {
             // With choice 2 both the count byte and the last byte are 2, and both material guids
             // follow.
             const std::vector<HeroGuid> materials = Heroes(2);
             return n.HeroEvolveRequest(HeroGuid(1, 99), 2, &materials);
         },
         78, HeroHead(Guid(1, 99), 4, 2, 2) + GuidBytes(2)},
        {"growth items",
         [](NetWorkManager& n) {
             // Item ids follow the head as 32-bit integers, and the count byte is the number of
             // items (2).
             return n.HeroBloodBringupRequest(HeroGuid(1, 99), {501, 502});
         },
         78, HeroHead(Guid(1, 99), 7, 2) + I32(501) + I32(502)},
        {"team slot in the count byte",
         [](NetWorkManager& n) { return n.AddHeroToTeam(6, HeroGuid(1, 99)); }, 78,
         HeroHead(Guid(1, 99), 0, 6)},
        {"skill in the count byte",
         [](NetWorkManager& n) { return n.HeroSkillLvupRequest(HeroGuid(1, 99), 3); }, 78,
         HeroHead(Guid(1, 99), 8, 3)},
        {"active team", [](NetWorkManager& n) { return n.ChangeActiveHeroTeam(2); }, 64,
         I32(0) + I32(2)},
        {"team leader", [](NetWorkManager& n) { return n.askChangeHeroTeamLeader(5); }, 64,
         I32(1) + I32(5)},
        {"empty destiny chain", [](NetWorkManager& n) { return n.RemoveAllFromDestinyChain(1); },
         64, I32(4) + I32(1)},
        {"unlock destiny cell", [](NetWorkManager& n) { return n.askUnlockDestinyCell(8); }, 64,
         I32(5) + I32(8)},
        {"delete friend: the first integer after routing",
         [](NetWorkManager& n) { return n.deleteFriend(500); }, 113,
         I32(-1) + I32(500) + I32(-1) + I32(-1)},
        {"energy gift: the third integer after routing",
         [](NetWorkManager& n) { return n.sendEnergyGift(500); }, 129,
         I32(-1) + I32(-1) + I32(-1) + I32(500) + I16(0)},
        {"mail prize", [&](NetWorkManager& n) { return n.askGetMailPrize(mail); }, 127, mailBody},
        {"battle settlement",
         [](NetWorkManager& n) {
             // A win with 4, 2 and -1 and an empty second argument: the body starts with 1 and
             // writes a 0 integer before the key string "bk", which comes last.
             return n.AskCalcBattleResult("bk", {}, BATTLE_RESULT_WIN, 4, 2, -1);
         },
         28, I32(1) + I32(4) + I32(2) + I32(-1) + I32(0) + StringBytes("bk")},
        {"synthesis", [](NetWorkManager& n) { return n.askSynthesizeItem(3001); }, 48,
         I32(0) + I32(3001)},
    };
    // SCOPED_TRACE adds the case name to any failure inside the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Sent(c.send), RawFrame(static_cast<uint16_t>(c.id), c.body));
    }
    // log is never cleared inside the loop, so this checks the waiting calls of all the cases
    // together.
    EXPECT_EQ(log, (Log{"begin waiting"})) << "of these, only the mail prize waits for its reply";
}

// 70000 does not fit in 16 bits, unlike 65535 in the sign-in case. The request is refused instead
// of being sent, the value is printed, and only "end waiting" is logged.
TEST_F(SenderTest, ARewardIdBeyondSixteenBitsIsRefusedRatherThanCutToAnotherReward)
{
    connection->sent.clear();
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(manager->askGetQuestReward(70000));
    const std::string output = ::testing::internal::GetCapturedStdout();
    // Flushing after the refusal shows that nothing was buffered at all, not just that nothing was
    // flushed yet.
    connection->ProcessOutput();
    EXPECT_EQ(connection->sent, "");
    EXPECT_NE(output.find("70000"), std::string::npos) << output;
    EXPECT_EQ(log, (Log{"end waiting"})) << "a caller's waiting indicator does not stay";
}

// Each sender runs once on an open connection and once on a closed one; the log must match the
// expected calls for each outcome exactly.
TEST_F(SenderTest, WaitingIndicatorAndTipsFollowTheSendsResult)
{
    Mail mail;
    struct Case {
        const char* name;
        std::function<bool(NetWorkManager&)> send;
        Log whenSent;
        Log whenRefused;
    };
    const std::string disconnect = "tip IDS_20140812_NETWORK_DISCONNECT";
    const std::vector<Case> cases = {
        {"mail prize",
         [&](NetWorkManager& n) { return n.askGetMailPrize(mail); },
         {"begin waiting"},
         {disconnect, "end waiting"}},
        {"clearing friend requests",
         [](NetWorkManager& n) { return n.askClearMakeFriendsMsg(); },
         {"begin waiting"},
         {disconnect, "end waiting"}},
        {"marking a mail read",
         [&](NetWorkManager& n) { return n.askSetMailReadFlag(mail); },
         {},
         {disconnect, "end waiting"}},
        {"asking a friend",
         [](NetWorkManager& n) { return n.askMakeFriends(500); },
         {"tip IDS_2013_0717_ASKADDFRIEND"},
         {disconnect, "end waiting", "tip IDS_2013_0717_ASKADDFRIEND"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case closed the connection, so it is reopened, and the log is cleared so
        // whenSent covers only this send.
        connection->Reopen();
        log.clear();
        EXPECT_TRUE(c.send(*manager));
        EXPECT_EQ(log, c.whenSent);

        connection->Close();
        log.clear();
        // A refused send logs the disconnect tip and "end waiting". Asking a friend still logs its
        // own tip after those two, just as it does when the request goes out.
        EXPECT_FALSE(c.send(*manager));
        EXPECT_EQ(log, c.whenRefused);
    }
}

}  // namespace
