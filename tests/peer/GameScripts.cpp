/*
 * Builds the game server's side of the game login and the home entry in two forms. The Append
 * functions chain steps onto a PeerScript in a fixed order, each expecting one client packet and
 * sending the replies. The Answer functions register standing answers that reply to whichever ask
 * comes, reading the account through AccountSource on every request. The helpers in the anonymous
 * namespace turn a GameAccount into each reply packet, so both forms send the same records.
 */
#include "tests/peer/GameScripts.h"

#include <memory>

#include "Public/Packets/PlayerPackets.h"
#include "Public/Packets/SessionPackets.h"

namespace testpeer {

namespace {

// The reconnect's results: the session goes on, or the client goes back to its start.
const int kSessionResumed = 0;
// Written into the reconnect reply's result by AnswerGameLogin.
const int kSessionLost = 1;

// Both the scripted and the standing login send this reply carrying the account's guid.
SCAskLoginGameRet LoggedIn(const GameAccount& account)
{
    SCAskLoginGameRet loggedIn;
    loggedIn.m_nFirstValue = 0;
    loggedIn.m_nGuid = account.guid;
    return loggedIn;
}

SCSendPlayerInfo PlayerRecord(const GameAccount& account)
{
    SCSendPlayerInfo record;
    record.m_PlayerInfo = account.player;
    // The account's guid overwrites the one in account.player, so the record always names the
    // account that logged in.
    record.m_PlayerInfo.m_nGuid = account.guid;
    return record;
}

SCSendPersonalBaseInfo BaseRecord(const GameAccount& account)
{
    SCSendPersonalBaseInfo base;
    base.m_BaseInfo = account.base;
    return base;
}

SCSendAllBuildingData Town(const GameAccount& account)
{
    SCSendAllBuildingData town;
    town.m_nUpdateFlag = 0;
    town.m_vecBuildings = account.buildings;
    return town;
}

SCAskFriendReqMsgRet FriendRequests(const GameAccount& account)
{
    SCAskFriendReqMsgRet requests;
    requests.m_vecMails = account.friendRequests;
    return requests;
}

SCAskFriendListRet Friends(const GameAccount& account)
{
    SCAskFriendListRet friends;
    friends.m_vecFriends = account.friends;
    // The waiting gift counts travel in the same packet as the friend list.
    friends.m_mapGiftCounts = account.friendGifts;
    return friends;
}

SCAskFriendMsgRet FriendMessages(const GameAccount& account)
{
    SCAskFriendMsgRet messages;
    messages.m_vecMails = account.friendMessages;
    return messages;
}

}  // namespace

PeerScript& AppendGameLogin(PeerScript& script, const GameAccount& account)
{
    // Copied into locals so the lambdas capture values, not a reference to an account that may be
    // gone when the script runs.
    const int guid = account.guid;
    const std::string key = account.loginKey;
    const std::string device = account.deviceId;
    // Order: login ask, login reply, ask for the player, player record.
    return script
        .Expect<CSAskLoginGame>([guid, key, device](const CSAskLoginGame& ask, PeerChecks& check) {
            check.Equal("guid", ask.m_nGuid, guid);
            check.That(ask.m_strKey == key, "the login key is the one the login server gave");
            check.Equal("device id", ask.m_strDeviceId, device);
        })
        .Send(LoggedIn(account))
        .Expect<CSAskPlayerInfo>([guid](const CSAskPlayerInfo& ask, PeerChecks& check) {
            check.Equal("guid", ask.m_nGuid, guid);
        })
        .Send(PlayerRecord(account));
}

PeerScript& AppendHomeEntry(PeerScript& script, const GameAccount& account)
{
    const int guid = account.guid;
    // The base record and the town go out back to back with no ask between them; then the three
    // friend asks are each answered in turn.
    return script
        .Expect<CSAskEnterPersonalBase>(
            [guid](const CSAskEnterPersonalBase& ask, PeerChecks& check) {
                check.Equal("guid", ask.m_nGuid, guid);
            })
        .Send(BaseRecord(account))
        .Send(Town(account))
        .Expect<CSAskFriendReqMsg>()
        .Send(FriendRequests(account))
        .Expect<CSAskFriendList>()
        .Send(Friends(account))
        .Expect<CSAskFriendMsg>()
        .Send(FriendMessages(account));
}

PeerScript& AnswerGameLogin(PeerScript& script, const AccountSource& source)
{
    // The device of the last login: a session resumes only where it was logged in. Both answers
    // run on the server's thread.
    auto sessionDevice = std::make_shared<std::optional<std::string>>();
    // sessionDevice is shared by both login answers and holds no value until the first accepted
    // login, so a reconnect before any login compares an empty optional with a string and is told
    // the session is lost.
    return script
        .AnswerLogin<CSAskLoginGame>(
            [source, sessionDevice](const CSAskLoginGame& ask, PeerLink& link) {
                // Read afresh for each ask, so changes to the account are seen by later requests.
                const GameAccount account = source();
                // A wrong guid or key closes the connection without a reply and leaves
                // sessionDevice as it was.
                if (ask.m_nGuid != account.guid || ask.m_strKey != account.loginKey) {
                    link.CloseClient();
                    return;
                }
                *sessionDevice = ask.m_strDeviceId;
                // The device is recorded and the link signed in before the reply is sent.
                link.SignIn();
                link.Send(LoggedIn(account));
            })
        .AnswerLogin<CSAskReconnectGame>(
            [source, sessionDevice](const CSAskReconnectGame& ask, PeerLink& link) {
                SCAskReconnectGameRet resumed;
                // Lost unless both checks pass: after a login from device "A", a reconnect from
                // "B" is lost. The login key is not checked here.
                resumed.m_nResult = kSessionLost;
                if (ask.m_nGuid == source().guid && *sessionDevice == ask.m_strDeviceId) {
                    link.SignIn();
                    resumed.m_nResult = kSessionResumed;
                }
                link.Send(resumed);
            })
        .Answer<CSAskPlayerInfo>([source](const CSAskPlayerInfo& ask, PeerLink& link) {
            const GameAccount account = source();
            // An ask for another guid gets no reply at all.
            if (ask.m_nGuid == account.guid) {
                link.Send(PlayerRecord(account));
                // The reward packet follows the player's record and goes out only when the id is
                // not 0.
                if (account.loginRewardId != 0) {
                    SCSendLoginReward granted;
                    granted.m_nRewardId = account.loginRewardId;
                    link.Send(granted);
                }
            }
        });
}

PeerScript& AnswerHomeEntry(PeerScript& script, const AccountSource& source)
{
    return script
        .Answer<CSAskEnterPersonalBase>(
            [source](const CSAskEnterPersonalBase& ask, PeerLink& link) {
                const GameAccount account = source();
                if (ask.m_nGuid == account.guid) {
                    link.Send(BaseRecord(account));
                    link.Send(Town(account));
                    // The timed shop's goods follow the town only when the account holds them.
                    if (account.timerShop) {
                        SCSendTimerShopData goods;
                        goods.m_Data = *account.timerShop;
                        link.Send(goods);
                    }
                }
            })
        .Answer<CSAskFriendReqMsg>([source](const CSAskFriendReqMsg&, PeerLink& link) {
            // Each friend answer reads the account again when its ask comes.
            link.Send(FriendRequests(source()));
        })
        .Answer<CSAskFriendList>(
            [source](const CSAskFriendList&, PeerLink& link) { link.Send(Friends(source())); })
        .Answer<CSAskFriendMsg>([source](const CSAskFriendMsg&, PeerLink& link) {
            link.Send(FriendMessages(source()));
        });
}

}  // namespace testpeer
