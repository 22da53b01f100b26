// The replies that feed the social data: the player search, friends and their requests and
// energy gifts, the mail box, the ranking lists and the clan. The clan has no screen: its
// replies only keep the clan data and say in a tip how a clan request went.
//
// ---- Friends and search
// ---- Energy gifts
// ---- Mail
// ---- Ranking
// ---- Clans
#include <algorithm>
#include <iterator>
#include <map>
#include <string>

#include "Classes/Game/Game.h"
#include "Classes/data/ClanData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PlayerData.h"
#include "Classes/data/SocialData.h"
#include "Classes/network/MsgHandler.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/Packets/PacketFields.h"
#include "Public/Packets/SocialPackets.h"
#include "base/Utility.h"

namespace {

// Mail categories and the kinds of category 1.
const int kCategoryClan = 0;
const int kCategoryFriend = 1;
const int kCategoryMail = 2;
// Only these two kinds are routed within category 1. RouteFriendMail logs and drops any other
// kind.
const int kKindFriendRequest = 11;
const int kKindMailBox = 12;

// The clan replies' texts longer than this are cut.
const size_t kClanTipLength = 63;

// The clan replies' results.
const int kClanFull = 21;
// Only onSCJoinClanApproveRet checks these two results. Any other nonzero result there shows no
// tip at all.
const int kInAnotherClan = 14;

// Nothing here checks for a null data center, and every caller in this file dereferences the
// result. These handlers therefore need the data center to exist before any social reply arrives.
DataCenter* Center()
{
    return Game::sharedGame()->GetDataCenter();
}

std::string Dictionary(const char* key)
{
    return WordDictory::sharedWordDictory()->GetWordDictoryByKey(key);
}

void ShowTip(const std::string& text)
{
    Game::sharedGame()->PopupSystemTips(text.c_str());
}

// substr keeps at most the first 63 characters and returns a shorter text whole. A 100-character
// failure text shows its first 63; a 40-character one shows all 40.
void ShowClanTip(const std::string& text)
{
    ShowTip(text.substr(0, kClanTipLength));
}

// The size comes from the field's own array type, so a caller passes only the field and cannot
// give a length that disagrees with it.
template <size_t N>
std::string FieldText(const char (&field)[N])
{
    return PacketFields::FixedText(field, N);
}

// ---- Mail

void RouteFriendMail(const Mail& mail, bool add)
{
    if (mail.m_nKind == kKindMailBox) {
        FriendMsgData* mails = Center()->getFriendMsgData();
        if (add) {
            mails->addMessage(mail);
        } else {
            mails->clearMessage(mail.m_nIdB);
        }
    } else if (mail.m_nKind == kKindFriendRequest) {
        FriendRequestData* requests = Center()->getFriendRequestData();
        if (add) {
            requests->addMessage(mail);
        } else {
            requests->clearMessage(mail.m_nIdB);
        }
    } else {
        SDK_Log("friend mail of kind %d: dropped", mail.m_nKind);
    }
}

// Picks the store from the mail's category. Category 2 mail is removed by m_nIdB, m_llTime and
// m_nIdA together. Clan mail is cleared with 0 and m_nIdB. An unknown category is logged and
// changes nothing.
void RouteMail(const Mail& mail, bool add)
{
    switch (mail.m_ucCategory) {
        case kCategoryMail: {
            FriendMsgData* mails = Center()->getFriendMsgData();
            if (add) {
                mails->addMessage(mail);
            } else {
                mails->removeMessage(mail.m_nIdB, mail.m_llTime, mail.m_nIdA);
            }
            break;
        }
        case kCategoryFriend:
            RouteFriendMail(mail, add);
            break;
        case kCategoryClan: {
            ClanMessageData* messages = Center()->getClanMessageData();
            if (add) {
                messages->addMessage(mail);
            } else {
                messages->clearMessage(0, mail.m_nIdB);
            }
            break;
        }
        default:
            SDK_Log("mail of unknown category %d: dropped", mail.m_ucCategory);
            break;
    }
}

// ---- Clans

// Whether a clan reply is about the clan whose members are held.
bool IsHeldClan(int clanId)
{
    // ClanMemberData holds one clan at a time. A reply naming any other clan id must leave it
    // untouched.
    return clanId == Center()->getClanMemberData()->getClanId();
}

// Each std::copy writes the reply array's full length into the header's array, so the header's
// arrays must be at least that long. m_nValue2 becomes the header value and m_nValue3 becomes its
// clan id.
ClanHeader HeaderOf(const SCAskClanMemberInfoRet& reply)
{
    ClanHeader header;
    std::copy(std::begin(reply.m_szText), std::end(reply.m_szText), header.m_szText);
    header.m_nValue = reply.m_nValue2;
    header.m_nClanId = reply.m_nValue3;
    std::copy(std::begin(reply.m_szClanName), std::end(reply.m_szClanName), header.m_szClanName);
    std::copy(std::begin(reply.m_aucValues), std::end(reply.m_aucValues), header.m_aucValues);
    return header;
}

}  // namespace

namespace MSG_HANDLER {

// ---- Friends and search

MSG_HANDLER_RETURN onSCSearchPlayerRet(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCSearchPlayerRet*>(packet);
    // Any nonzero flag byte counts as true, so 2 and 255 mean the same as 1.
    Center()->getSearchPlayerData()->setData(reply->m_Player, reply->m_ucFlag1 != 0,
                                             reply->m_ucFlag2 != 0);
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN onSCMakeFriendApproveRet(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCMakeFriendApproveRet*>(packet);
    // The friend is added before the tip is built, and the tip's name is cut while the stored
    // record is not.
    Center()->getFriendData()->addFriend(reply->m_Friend);
    // Named as the list keeps the name: at most 39 characters.
    const std::string name =
        reply->m_Friend.GetName().substr(0, PlayerPrimInfoWithAssisHero::NAME_SIZE - 1);
    ShowTip(FormatText(Dictionary("IDS_20140811_ACCEPT_FRIEND_OK"), {name}));
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN onSCDeleteFriendRet(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCDeleteFriendRet*>(packet);
    Center()->getFriendData()->removeFriend(reply->m_nFriendId);
    // Unlike the list replies, removal also ends the wait for the server.
    Game::sharedGame()->endWaitingSeverResponse();
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN onSCAskFriendReqMsgRet(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCAskFriendReqMsgRet*>(packet);
    // The vector is passed as a pointer and a count. An empty reply passes a count of 0.
    Center()->getFriendRequestData()->messageArray(reply->m_vecMails.data(),
                                                   static_cast<int>(reply->m_vecMails.size()));
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN onSCAskFriendListRet(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCAskFriendListRet*>(packet);
    FriendData* friends = Center()->getFriendData();
    // The gifts first, so that the list's announcement finds them current.
    friends->setAllVitGift(
        std::map<int, long long>(reply->m_mapGiftTimes.begin(), reply->m_mapGiftTimes.end()),
        std::map<int, int>(reply->m_mapGiftCounts.begin(), reply->m_mapGiftCounts.end()));
    // Both maps are copied into std::map before the list is handed over. Duplicate friend ids in a
    // reply's map keep only the first entry.
    friends->friendArray(reply->m_vecFriends.data(), static_cast<int>(reply->m_vecFriends.size()));
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN onSCAskFriendMsgRet(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCAskFriendMsgRet*>(packet);
    Center()->getFriendMsgData()->messageArray(reply->m_vecMails.data(),
                                               static_cast<int>(reply->m_vecMails.size()));
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN onSCClearMakeFriendsMsgRet(IMsgHandler* /*handler*/, Packet* /*packet*/)
{
    // The packet is not read. Any reply of this type empties every friend request.
    Center()->getFriendRequestData()->clearAllMessageAndNotifyObservers();
    Game::sharedGame()->endWaitingSeverResponse();
    return MSG_RETURN_OK;
}

// ---- Energy gifts

MSG_HANDLER_RETURN onSCTakeEnergyGiftRet(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCTakeEnergyGiftRet*>(packet);
    // A zero or negative amount records nothing and shows no tip.
    if (reply->m_nAmount <= 0) {
        return MSG_RETURN_OK;
    }
    Center()->getFriendData()->hasTakeEnergyGiftFrom(reply->m_nFriendId);
    ShowTip(FormatText(Dictionary("IDS_2013_0603_TAKE_ENERGY_GIFT_RESULT"), {reply->m_nAmount, 1}));
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN onSCGiveFriendVitGiftRet(IMsgHandler* /*handler*/, Packet* packet)
{
    // The reply has no result field that is checked. Every such reply shows the success tip and
    // records the gift time.
    auto* reply = static_cast<SCGiveFriendVitGiftRet*>(packet);
    ShowTip(Dictionary("IDS_2013_0717_GIVEENERGYFIFTOK"));
    Center()->getFriendData()->addVitGiftGiveRecord(reply->m_nFriendId, reply->m_llTime);
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN onSCGetFriendEnergyGift(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCGetEnergyGiftFromFriend*>(packet);
    // This reply only records the gift's count and time. It shows no tip and does not end the
    // wait.
    Center()->getFriendData()->SetEnergyGift(reply->m_nFriendId, reply->m_nCount, reply->m_llTime);
    return MSG_RETURN_OK;
}

// ---- Mail

MSG_HANDLER_RETURN onSCMail(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCMail*>(packet);
    // Operation 0 adds the mail; any other value removes it. For example, operation 1 on category
    // 2 mail calls removeMessage.
    RouteMail(reply->m_Mail, reply->m_ucOperation == 0);
    return MSG_RETURN_OK;
}

// ---- Ranking

MSG_HANDLER_RETURN OnSCRankingListRet(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCRankingListRet*>(packet);
    // The wait ends before the type check. A list of an unknown type still releases the waiting
    // screen but stores nothing.
    Game::sharedGame()->endWaitingSeverResponse();
    RankData* ranks = Center()->getRankData();
    if (!RankData::isRankingType(reply->m_nType)) {
        SDK_Log("ranking list of unknown type %d: ignored", reply->m_nType);
        return MSG_RETURN_OK;
    }
    // The player's own rank is stored before the rows are loaded for the same type.
    ranks->setSelfRank(reply->m_nType, reply->m_nOwnRank);
    ranks->onLoadRankingList(reply->m_nType, reply->m_vecRows);
    return MSG_RETURN_OK;
}

// ---- Clans

MSG_HANDLER_RETURN onSCCreateClanRet(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCCreateClanRet*>(packet);
    if (reply->m_nResult != 0) {
        // This failure tip goes through ShowTip, so unlike the other clan failures it is not cut
        // to 63 characters.
        ShowTip(FormatText("create a new clan failed(error code:%d)", {reply->m_nResult}));
        return MSG_RETURN_OK;
    }
    PlayerData* player = Center()->getPlayerData();
    player->clanGuid(reply->m_nClanId);
    player->clanName(FieldText(reply->m_szClanName).c_str());
    // The clan value is taken from the first byte of m_aucValues only.
    player->m_playerInfo.m_nClanValue = reply->m_aucValues[0];
    ShowTip("You have successfully created a new clan");
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN onSCLeaveClanRet(IMsgHandler* /*handler*/, Packet* /*packet*/)
{
    PlayerData* player = Center()->getPlayerData();
    // The comparison must run while clanGuid still holds the old clan. After the -1 on the next
    // lines it would match only a held clan of -1. The held data is cleared only when it belongs
    // to the clan being left.
    if (IsHeldClan(player->clanGuid())) {
        Center()->getClanMemberData()->clear();
        Center()->getClanMessageData()->clear();
    }
    player->clanGuid(-1);
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN onSCKickoutClanMemberRet(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCKickoutClanMemberRet*>(packet);
    if (reply->m_nResult != 0) {
        ShowClanTip(FormatText("kick out clan member failed(error code:%d)", {reply->m_nResult}));
        return MSG_RETURN_OK;
    }
    if (!IsHeldClan(reply->m_nClanId)) {
        return MSG_RETURN_OK;
    }
    ClanMemberData* members = Center()->getClanMemberData();
    // When the kicked member is the player, the whole member list is emptied instead of one entry
    // being removed.
    if (reply->m_nMemberId == Center()->getPlayerData()->m_playerInfo.m_nGuid) {
        members->removeAllClanMember();
    } else {
        members->removeClanMember(reply->m_nMemberId);
    }
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN onSCPromoteClanMemberRet(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCPromoteClanMemberRet*>(packet);
    if (reply->m_nResult != 0) {
        ShowClanTip(FormatText("Promote clan member failed(error code:%d)", {reply->m_nResult}));
        return MSG_RETURN_OK;
    }
    if (IsHeldClan(reply->m_nClanId)) {
        ClanMemberData* members = Center()->getClanMemberData();
        // A promotion reply carries two members with a level each, and both levels are applied.
        members->clanMemberManageLevel(reply->m_nMemberA, reply->m_ucLevelA);
        members->clanMemberManageLevel(reply->m_nMemberB, reply->m_ucLevelB);
    }
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN onSCDemoteClanMemberRet(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCDemoteClanMemberRet*>(packet);
    if (reply->m_nResult != 0) {
        ShowClanTip(FormatText("Demote clan member failed(error code:%d)", {reply->m_nResult}));
        return MSG_RETURN_OK;
    }
    if (IsHeldClan(reply->m_nClanId)) {
        Center()->getClanMemberData()->clanMemberManageLevel(reply->m_nMemberId, reply->m_ucLevel);
    }
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN onSCSearchClanRet(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCSearchClanRet*>(packet);
    ClansInfoData* clans = Center()->getClansInfoData();
    // The search text is kept beside the results, so the held list stays paired with the key that
    // produced it.
    clans->m_strSearchKey = FieldText(reply->m_szText);
    clans->clansInfo(reply->m_vecClans.data(), static_cast<int>(reply->m_vecClans.size()));
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN onSCJoinClanRet(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCJoinClanRet*>(packet);
    if (reply->m_nResult != 0) {
        ShowClanTip(FormatText("join clan failed(error code:%d)", {reply->m_nResult}));
        return MSG_RETURN_OK;
    }
    // The tip is shown before clanGuid is set. Only the guid is stored here, not the clan's name
    // or value.
    ShowClanTip(FormatText("You've successfully joined the clan %s", {FieldText(reply->m_szName)}));
    Center()->getPlayerData()->clanGuid(reply->m_nClanId);
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN onSCJoinClanApproveRet(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCJoinClanApproveRet*>(packet);
    // Only results 0, 21 and 14 show a tip. Any other result leaves clanGuid unchanged and says
    // nothing.
    if (reply->m_nResult == 0) {
        Center()->getPlayerData()->clanGuid(reply->m_nClanId);
        ShowTip("you have been approved to join clan");
    } else if (reply->m_nResult == kClanFull) {
        ShowTip("clan is full");
    } else if (reply->m_nResult == kInAnotherClan) {
        ShowTip("you have been in another clan");
    }
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN onSCAskClanMemberInfoRet(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCAskClanMemberInfoRet*>(packet);
    ClanMemberData* members = Center()->getClanMemberData();
    // The header and members are both stored before EVENT_CLAN_MEMBERS_RECEIVED fires, so
    // listeners of that event find both current.
    members->setClanHeader(HeaderOf(*reply));
    members->clanMemberArray(reply->m_vecMembers.data(),
                             static_cast<int>(reply->m_vecMembers.size()));
    Game::sharedGame()->TransformEvent(EVENT_CLAN_MEMBERS_RECEIVED, 0, 0, 0);
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN onSCAskClanMessageRet(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCAskClanMessageRet*>(packet);
    Center()->getClanMessageData()->clanMessageArray(reply->m_vecMails.data(),
                                                     static_cast<int>(reply->m_vecMails.size()));
    return MSG_RETURN_OK;
}

}  // namespace MSG_HANDLER
