#include "tests/peer/GameScripts.h"

#include "Public/Packets/PlayerPackets.h"
#include "Public/Packets/SessionPackets.h"

namespace testpeer {

PeerScript& AppendGameLogin(PeerScript& script, const GameAccount& account)
{
    SCAskLoginGameRet loggedIn;
    loggedIn.m_nFirstValue = 0;
    loggedIn.m_nGuid = account.guid;
    SCSendPlayerInfo record;
    record.m_PlayerInfo = account.player;
    record.m_PlayerInfo.m_nGuid = account.guid;
    const int guid = account.guid;
    const std::string key = account.loginKey;
    const std::string device = account.deviceId;
    return script
        .Expect<CSAskLoginGame>([guid, key, device](const CSAskLoginGame& ask, PeerChecks& check) {
            check.Equal("guid", ask.m_nGuid, guid);
            check.That(ask.m_strKey == key, "the login key is the one the login server gave");
            check.Equal("device id", ask.m_strDeviceId, device);
        })
        .Send(loggedIn)
        .Expect<CSAskPlayerInfo>([guid](const CSAskPlayerInfo& ask, PeerChecks& check) {
            check.Equal("guid", ask.m_nGuid, guid);
        })
        .Send(record);
}

PeerScript& AppendHomeEntry(PeerScript& script, const GameAccount& account)
{
    SCSendPersonalBaseInfo base;
    base.m_BaseInfo = account.base;
    SCSendAllBuildingData town;
    town.m_nUpdateFlag = 0;
    town.m_vecBuildings = account.buildings;
    SCAskFriendReqMsgRet requests;
    requests.m_vecMails = account.friendRequests;
    SCAskFriendListRet friends;
    friends.m_vecFriends = account.friends;
    SCAskFriendMsgRet messages;
    messages.m_vecMails = account.friendMessages;
    const int guid = account.guid;
    return script
        .Expect<CSAskEnterPersonalBase>(
            [guid](const CSAskEnterPersonalBase& ask, PeerChecks& check) {
                check.Equal("guid", ask.m_nGuid, guid);
            })
        .Send(base)
        .Send(town)
        .Expect<CSAskFriendReqMsg>()
        .Send(requests)
        .Expect<CSAskFriendList>()
        .Send(friends)
        .Expect<CSAskFriendMsg>()
        .Send(messages);
}

}  // namespace testpeer
