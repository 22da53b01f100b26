#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>

#include "Public/Packets/PlayerPackets.h"
#include "Public/Packets/SocialPackets.h"
#include "tests/peer/DemoFriends.h"
#include "tests/peer/StandIn.h"
#include "tests/support/tables/TableTree.h"

namespace testpeer {

namespace {

// Request stamps this category and kind on every request mail it builds.
const uint8_t kCategoryFriend = 1;
const int32_t kKindFriendRequest = 11;
// A request carries the requester's hero as its attachment.
const uint8_t kAttachedHero = 2;

// The record every player shows with, as a friend, a search hit or a request's sender; isFriend
// only sets its flag.
PlayerPrimInfoWithAssisHero Record(const demofriends::Player& player, bool isFriend)
{
    PlayerPrimInfoWithAssisHero record;
    const std::string name = player.gbkName ? tablefixture::Gbk(player.name) : player.name;
    // At most one byte less than the array is copied, so a longer name is cut and the last byte is
    // never written.
    std::memcpy(record.m_szName, name.data(), std::min(name.size(), sizeof record.m_szName - 1));
    record.m_nLevel = player.level;
    record.m_nPlayerId = player.guid;
    // Last online is counted back from now, so with offlineSeconds 3600 the client sees an hour
    // ago.
    record.m_llLastOnline = std::time(nullptr) - player.offlineSeconds;
    record.m_nVipLevel = player.vip;
    record.m_Hero.m_Guid = HeroGuid(0, player.guid);
    record.m_Hero.m_nHeroId = player.heroId;
    record.m_Hero.m_nLevel = player.heroLevel;
    record.m_ucIsFriend = isFriend ? 1 : 0;
    return record;
}

// The friend request mail a requester would send; it is built from the requester's record, so it
// names and dates them the same way.
Mail Request(const demofriends::Player& player)
{
    const PlayerPrimInfoWithAssisHero record = Record(player, false);
    Mail mail;
    mail.m_ucCategory = kCategoryFriend;
    mail.m_nKind = kKindFriendRequest;
    // Level and VIP are cut to a byte each to fit the mail.
    mail.m_ucByteA = static_cast<uint8_t>(player.level);
    mail.m_ucByteB = static_cast<uint8_t>(player.vip);
    mail.m_llTime = record.m_llLastOnline;
    mail.m_nIdB = player.guid;
    std::memcpy(mail.m_szSenderName, record.m_szName, sizeof mail.m_szSenderName);
    // The last-online time goes in twice, cut to 32 bits here.
    mail.m_nSysMailParam = static_cast<int32_t>(record.m_llLastOnline);
    mail.m_ucAttachFlag = 1;
    mail.m_ucAttachKind = kAttachedHero;
    mail.m_AttachHero = record.m_Hero;
    return mail;
}

// Every player the demo's server knows besides the player.
const demofriends::Player* FindPlayer(int guid)
{
    // The two friends, the requester and the stranger are searched in that order; any other guid
    // gives nullptr.
    for (const demofriends::Player* player : {&demofriends::kFriends[0], &demofriends::kFriends[1],
                                              &demofriends::kRequester, &demofriends::kStranger}) {
        if (player->guid == guid) {
            return player;
        }
    }
    return nullptr;
}

}  // namespace

// The friend count is set from the list, so the player info agrees with the friends sent.
void AddDemoFriends(GameAccount& account)
{
    for (const demofriends::Player& player : demofriends::kFriends) {
        account.friends.push_back(Record(player, true));
    }
    account.friendGifts[demofriends::kFriends[0].guid] = demofriends::kGiftsWaiting;
    account.friendRequests.push_back(Request(demofriends::kRequester));
    account.player.m_sFriendCount = static_cast<int16_t>(account.friends.size());
}

// Each Answer returns the script, so the handlers chain and the caller gets the same script back.
PeerScript& StandIn::AnswerFriends(PeerScript& script)
{
    return script
        .Answer<CSSearchPlayer>(
            [this](const CSSearchPlayer& ask, PeerLink& link) { SearchPlayer(ask, link); })
        .Answer<CSMakeFriends>([this](const CSMakeFriends& ask, PeerLink&) {
            // Friendship asked for is only logged: no request is stored and no reply is sent.
            Log("game: the player asked " + std::to_string(ask.m_nPlayerId) + " for friendship");
        })
        .Answer<CSMakeFriendApprove>(
            [this](const CSMakeFriendApprove& ask, PeerLink& link) { AnswerRequest(ask, link); })
        .Answer<CSClearMakeFriendsMsg>([this](const CSClearMakeFriendsMsg&, PeerLink& link) {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Every request goes, and the empty reply confirms it.
            m_account.friendRequests.clear();
            link.Send(SCClearMakeFriendsMsgRet());
        })
        .Answer<CSAskFriendMsgAllRead>([this](const CSAskFriendMsgAllRead&, PeerLink&) {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Only the time of reading is kept; nothing is sent back.
            m_account.base.m_llLastFriendRequestRead = std::time(nullptr);
        })
        .Answer<CSDeleteFriends>(
            [this](const CSDeleteFriends& ask, PeerLink& link) { DeleteFriend(ask, link); })
        .Answer<CSGiveEnergGift>(
            [this](const CSGiveEnergGift& ask, PeerLink& link) { GiveEnergyGift(ask, link); })
        .Answer<CSTakeEnergyGift>(
            [this](const CSTakeEnergyGift& ask, PeerLink& link) { TakeEnergyGift(ask, link); });
}

void StandIn::SearchPlayer(const CSSearchPlayer& ask, PeerLink& link)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A search for the player's own id finds nothing, as does any id outside the demo's players.
    const demofriends::Player* player =
        ask.m_nSearchedId != m_account.guid ? FindPlayer(ask.m_nSearchedId) : nullptr;
    SCSearchPlayerRet reply;
    reply.m_ucFlag1 = player != nullptr ? 1 : 0;
    if (player != nullptr) {
        // The friend flag comes from the current list, so a requester accepted earlier is shown as
        // a friend.
        const bool isFriend = std::any_of(m_account.friends.begin(), m_account.friends.end(),
                                          [player](const PlayerPrimInfoWithAssisHero& f) {
                                              return f.m_nPlayerId == player->guid;
                                          });
        reply.m_Player = Record(*player, isFriend);
    }
    link.Send(reply);
}

// The request is answered either way; an accepted requester joins the friends while there is
// room. The requests left go back to the client.
void StandIn::AnswerRequest(const CSMakeFriendApprove& ask, PeerLink& link)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Requests are matched by the sender id kept in m_nIdB; with none matching, nothing is sent.
    const int guid = ask.m_Requester.m_nPlayerId;
    std::vector<Mail>& requests = m_account.friendRequests;
    const auto request = std::find_if(requests.begin(), requests.end(),
                                      [guid](const Mail& mail) { return mail.m_nIdB == guid; });
    if (request == requests.end()) {
        Log("game: no friend request of " + std::to_string(guid) + " to answer");
        return;
    }
    // The request is removed before the answer is looked at, so a refusal drops it too.
    requests.erase(request);
    const demofriends::Player* player = FindPlayer(guid);
    // Accepting needs the requester among the demo's players; the count, the new friend, the count
    // change and the quest count follow in that order.
    if (ask.m_ucAccept != 0 && player != nullptr) {
        m_account.friends.push_back(Record(*player, true));
        m_account.player.m_sFriendCount = static_cast<int16_t>(m_account.friends.size());
        SCMakeFriendApproveRet accepted;
        accepted.m_Friend = m_account.friends.back();
        link.Send(accepted);
        SendFriendCount(link);
        CountQuests(demoworld::kCodeNewFriend, link);
    }
    // The requests left are sent after either answer, so the client's list loses the one answered.
    SCAskFriendReqMsgRet left;
    left.m_vecMails = requests;
    link.Send(left);
}

// Every record with the id goes, along with the gifts waiting from that friend; the reply is sent
// even if no such friend was listed.
void StandIn::DeleteFriend(const CSDeleteFriends& ask, PeerLink& link)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<PlayerPrimInfoWithAssisHero>& friends = m_account.friends;
    const int guid = ask.m_nFriendId;
    friends.erase(std::remove_if(friends.begin(), friends.end(),
                                 [guid](const PlayerPrimInfoWithAssisHero& f) {
                                     return f.m_nPlayerId == guid;
                                 }),
                  friends.end());
    m_account.friendGifts.erase(guid);
    m_account.player.m_sFriendCount = static_cast<int16_t>(friends.size());
    SCDeleteFriendRet deleted;
    deleted.m_nFriendId = guid;
    link.Send(deleted);
    SendFriendCount(link);
}

// The day's sends are capped by kGiftSends; at the cap the request is only logged and gets no
// reply.
void StandIn::GiveEnergyGift(const CSGiveEnergGift& ask, PeerLink& link)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    PlayerInfo& player = m_account.player;
    // The friend id is not checked against the list; it is echoed in the reply as given.
    if (player.m_sEnergyGiftsSent >= demofriends::kGiftSends) {
        Log("game: no energy gifts left to send today");
        return;
    }
    ++player.m_sEnergyGiftsSent;
    SCPlayerInfoChange counted;
    counted.m_nChangeBits = PLAYER_CHANGE_GIFTS_SENT;
    counted.m_PlayerInfo = player;
    link.Send(counted);
    CountQuests(demoworld::kCodeGiftEnergy, link);
    SCGiveFriendVitGiftRet given;
    given.m_nFriendId = ask.m_nFriendId;
    given.m_llTime = std::time(nullptr);
    link.Send(given);
}

// A gift waiting from the friend brings its energy while the day's takes last; otherwise the
// answer takes nothing, so the client stops waiting.
void StandIn::TakeEnergyGift(const CSTakeEnergyGift& ask, PeerLink& link)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    PlayerInfo& player = m_account.player;
    SCTakeEnergyGiftRet taken;
    taken.m_nFriendId = ask.m_nFriendId;
    const auto gifts = m_account.friendGifts.find(ask.m_nFriendId);
    if (gifts != m_account.friendGifts.end() && gifts->second > 0 &&
        player.m_sEnergyGiftsTaken < demofriends::kGiftTakes) {
        // All gifts waiting from the friend are taken at once and count as one take: 3 waiting
        // give 3 times kGiftEnergy.
        taken.m_nAmount = gifts->second * demofriends::kGiftEnergy;
        // The entry is zeroed, not erased, so a later take from that friend finds nothing to give.
        gifts->second = 0;
        player.m_nEnergy += taken.m_nAmount;
        ++player.m_sEnergyGiftsTaken;
        SCPlayerInfoChange changed;
        changed.m_nChangeBits = PLAYER_CHANGE_ENERGY | PLAYER_CHANGE_GIFTS_TAKEN;
        changed.m_PlayerInfo = player;
        link.Send(changed);
    }
    // The reply goes out in every case, with no amount set when nothing was taken.
    link.Send(taken);
}

// Sends the whole player with only the friend-count bit set, after any change to the list.
void StandIn::SendFriendCount(PeerLink& link)
{
    SCPlayerInfoChange counted;
    counted.m_nChangeBits = PLAYER_CHANGE_FRIEND_COUNT;
    counted.m_PlayerInfo = m_account.player;
    link.Send(counted);
}

}  // namespace testpeer
