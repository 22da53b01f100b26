/*
 * Keeps what the friend, mail, request, search and ranking replies deliver, and most setters
 * announce a change code through DataUpdate so that screens redraw. Stored player names pass
 * through Terminated, so the name field always ends in a terminator. The mail box is a multimap
 * keyed by send time, while friend requests are a vector sorted newest first on a bulk load and
 * appended to on an add. The unread request count and setMessageAllReaded share the last-read time
 * kept in the personal base data, reached through the Game singleton. Ranking lists sit in fixed
 * arrays indexed by type, and every access is checked with isRankingType.
 */
#include "Classes/data/SocialData.h"

#include <algorithm>

#include "Classes/Game/Game.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/IndexFromEnd.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/network/NetWorkManager.h"
#include "base/Utility.h"

namespace {

// A name that fills all 40 bytes would run on into the next field when shown.
PlayerPrimInfoWithAssisHero Terminated(const PlayerPrimInfoWithAssisHero& player)
{
    // A copy is returned so the caller's object is left unchanged; only the last name byte is
    // overwritten, and a shorter name already ends earlier.
    PlayerPrimInfoWithAssisHero copy = player;
    copy.m_szName[PlayerPrimInfoWithAssisHero::NAME_SIZE - 1] = '\0';
    return copy;
}

// A mail matches only when sender (m_nIdB), send time and m_nIdA all agree, so two mails sent at
// the same time by one sender are still told apart.
bool SameMail(const Mail& mail, int sender, long long time, int idA)
{
    return mail.m_nIdB == sender && mail.m_llTime == time && mail.m_nIdA == idA;
}

}  // namespace

// Strict greater-than gives std::sort the strict weak ordering it needs; equal times compare false
// both ways, so their order after sorting is unspecified.
bool compareMailBySendtime(const Mail& a, const Mail& b)
{
    return a.m_llTime > b.m_llTime;
}

// ---- FriendData

void FriendData::friendArray(const PlayerPrimInfoWithAssisHero* friends, int n)
{
    m_friends.clear();
    // The null check is in the loop condition, so a null array or an n of 0 or less leaves an
    // empty list, which is still announced.
    for (int i = 0; friends != nullptr && i < n; ++i) {
        m_friends.push_back(Terminated(friends[i]));
    }
    DataUpdate(CHANGE_LIST);
}

void FriendData::addFriend(const PlayerPrimInfoWithAssisHero& player)
{
    // isMyFriend scans the whole list, so an add is linear in the number of friends.
    if (!isMyFriend(player.m_nPlayerId)) {
        m_friends.push_back(Terminated(player));
    }
    DataUpdate(CHANGE_LIST);
}

void FriendData::removeFriend(int guid)
{
    // friendArray stores ids as given, so if an id is repeated, only its first entry is removed
    // here.
    const auto found = std::find_if(
        m_friends.begin(), m_friends.end(),
        [guid](const PlayerPrimInfoWithAssisHero& f) { return f.m_nPlayerId == guid; });
    if (found != m_friends.end()) {
        m_friends.erase(found);
    }
    DataUpdate(CHANGE_LIST);
}

const PlayerPrimInfoWithAssisHero* FriendData::getFriendByIndex(int i) const
{
    // Counting from the back: with three friends, 0 gives the one stored last and 2 the first.
    return ItemFromEnd(m_friends, i);
}

bool FriendData::isMyFriend(int guid) const
{
    return std::any_of(
        m_friends.begin(), m_friends.end(),
        [guid](const PlayerPrimInfoWithAssisHero& f) { return f.m_nPlayerId == guid; });
}

void FriendData::setAllVitGift(const std::map<int, long long>& given,
                               const std::map<int, int>& received)
{
    // Both maps are replaced whole, so friends missing from the new maps lose their entries, and
    // nothing is announced.
    m_vitGiftGiven = given;
    m_vitGiftReceived = received;
}

void FriendData::SetEnergyGift(int guid, int count, long long /*time*/)
{
    // operator[] inserts an absent friend, so getVitGiftNumFrom then gives this count instead of
    // -1; the time argument is ignored.
    m_vitGiftReceived[guid] = count;
    DataUpdate(CHANGE_GIFTS);
}

void FriendData::hasTakeEnergyGiftFrom(int guid)
{
    const auto found = m_vitGiftReceived.find(guid);
    if (found == m_vitGiftReceived.end()) {
        return;
    }
    // The entry stays at 0 rather than being erased, so a taken gift (0) is still told apart from
    // one never sent (-1).
    found->second = 0;
    DataUpdate(CHANGE_GIFTS);
}

int FriendData::getVitGiftNumFrom(int guid) const
{
    const auto found = m_vitGiftReceived.find(guid);
    return found != m_vitGiftReceived.end() ? found->second : -1;
}

bool FriendData::hasCanTakeVitGift() const
{
    // Only counts above 0 qualify, so entries zeroed by hasTakeEnergyGiftFrom do not count.
    return std::any_of(m_vitGiftReceived.begin(), m_vitGiftReceived.end(),
                       [](const std::pair<const int, int>& gift) { return gift.second > 0; });
}

// ---- FriendMsgData

void FriendMsgData::messageArray(const Mail* mails, int n)
{
    m_mails.clear();
    for (int i = 0; mails != nullptr && i < n; ++i) {
        // The multimap keyed by send time iterates oldest first, and mails with equal times keep
        // the order in which they were inserted.
        m_mails.emplace(mails[i].m_llTime, mails[i]);
    }
    DataUpdate(CHANGE_MAILS);
}

void FriendMsgData::addMessage(const Mail& mail)
{
    m_mails.emplace(mail.m_llTime, mail);
    DataUpdate(CHANGE_MAILS);
}

// Whatever out held is cleared first, then every mail is copied in, oldest first.
void FriendMsgData::GetMessage(std::vector<Mail>& out) const
{
    out.clear();
    for (const auto& entry : m_mails) {
        out.push_back(entry.second);
    }
}

bool FriendMsgData::hasNoReadMsg() const
{
    // An m_ucRead of 0 means unread; setMessageRead sets it to 1.
    return std::any_of(
        m_mails.begin(), m_mails.end(),
        [](const std::pair<const long long, Mail>& entry) { return entry.second.m_ucRead == 0; });
}

void FriendMsgData::setMessageRead(int sender, long long time, int idA)
{
    // Stops at the first match, so it marks and announces at most once; with no match nothing is
    // announced.
    for (auto& entry : m_mails) {
        if (SameMail(entry.second, sender, time, idA)) {
            entry.second.m_ucRead = 1;
            DataUpdate(CHANGE_MAILS);
            return;
        }
    }
}

void FriendMsgData::removeMessage(int sender, long long time, int idA)
{
    // erase returns the following iterator, so the loop goes on past each match and every
    // duplicate is removed.
    for (auto it = m_mails.begin(); it != m_mails.end();) {
        if (SameMail(it->second, sender, time, idA)) {
            it = m_mails.erase(it);
            DataUpdate(CHANGE_MAILS);
        } else {
            ++it;
        }
    }
}

void FriendMsgData::clearMessage(int sender)
{
    for (auto it = m_mails.begin(); it != m_mails.end();) {
        // Erases every mail from the sender.
        it = it->second.m_nIdB == sender ? m_mails.erase(it) : std::next(it);
    }
}

// ---- FriendRequestData

void FriendRequestData::messageArray(const Mail* mails, int n)
{
    m_requests.clear();
    // assign needs a valid range, so a null array or a non-positive n leaves the list empty.
    if (mails != nullptr && n > 0) {
        m_requests.assign(mails, mails + n);
    }
    // addMessage later appends at the end without sorting again.
    std::sort(m_requests.begin(), m_requests.end(), compareMailBySendtime);
    DataUpdate(CHANGE_REQUESTS);
}

void FriendRequestData::addMessage(const Mail& mail)
{
    // Requests are matched on the sender alone, which keeps one per requester and moves a newer
    // request to the end.
    const int sender = mail.m_nIdB;
    const auto earlier = std::find_if(m_requests.begin(), m_requests.end(),
                                      [sender](const Mail& m) { return m.m_nIdB == sender; });
    if (earlier != m_requests.end()) {
        m_requests.erase(earlier);
    }
    m_requests.push_back(mail);
    DataUpdate(CHANGE_REQUESTS);
}

const Mail* FriendRequestData::message(int i) const
{
    return ItemFromEnd(m_requests, i);
}

void FriendRequestData::clearMessage(int sender)
{
    const auto found = std::find_if(m_requests.begin(), m_requests.end(),
                                    [sender](const Mail& m) { return m.m_nIdB == sender; });
    if (found != m_requests.end()) {
        m_requests.erase(found);
    }
    DataUpdate(CHANGE_REQUESTS);
}

void FriendRequestData::clearAllMessageAndNotifyObservers()
{
    m_requests.clear();
    DataUpdate(CHANGE_REQUESTS);
}

int FriendRequestData::getNoReadMsgCount() const
{
    // The game, data center and base data are all dereferenced without checks here.
    const long long lastRead = Game::sharedGame()
                                   ->GetDataCenter()
                                   ->getPersonalBaseData()
                                   ->getPersonalBaseData()
                                   ->m_llLastFriendRequestRead;
    // Example: with the last read at 100 and requests at 90, 100 and 120, the count is 2, because
    // a request at exactly the read time counts as unread.
    return static_cast<int>(
        std::count_if(m_requests.begin(), m_requests.end(),
                      [lastRead](const Mail& m) { return m.m_llTime >= lastRead; }));
}

void FriendRequestData::setMessageAllReaded(long long time)
{
    Game* game = Game::sharedGame();
    // The time is stored locally first, so getNoReadMsgCount drops at once; without a network
    // manager, only the local time changes.
    game->GetDataCenter()->getPersonalBaseData()->setLatestReadFriendRequestMsgTime(time);
    if (NetWorkManager* network = game->GetNetworkManager()) {
        network->askFriendMsgAllRead();
    }
}

// ---- SearchPlayerData

void SearchPlayerData::setData(const PlayerPrimInfoWithAssisHero& player, bool found, bool second)
{
    // When the stored player itself is passed in, the copy is skipped and only the flags change.
    if (&player != &m_player) {
        m_player = Terminated(player);
    }
    m_bFound = found;
    m_bSecondFlag = second;
    DataUpdate(CHANGE_RESULT);
}

// ---- RankData

void RankData::onLoadRankingList(int type, const std::vector<PlayerInfoInRankingList>& rows)
{
    if (!isRankingType(type)) {
        SDK_Log("ranking list of unknown type %d: not stored", type);
        return;
    }
    // m_lists is indexed only after the type check above, which keeps the array bounds.
    std::vector<PlayerInfoInRankingList>& list = m_lists[type];
    list = rows;
    for (PlayerInfoInRankingList& row : list) {
        // Terminates each stored row's name, leaving the caller's rows untouched.
        row.m_Player = Terminated(row.m_Player);
    }
    DataUpdate(CHANGE_LIST);
}

const std::vector<PlayerInfoInRankingList>& RankData::getRankingList(int type) const
{
    // A function-local static lets a bad type still get a reference that outlives the call.
    static const std::vector<PlayerInfoInRankingList> kNone;
    return isRankingType(type) ? m_lists[type] : kNone;
}

void RankData::setSelfRank(int type, int rank)
{
    if (isRankingType(type)) {
        // A bad type is ignored without the log line that onLoadRankingList writes.
        m_selfRanks[type] = rank;
    }
}

int RankData::getSelfRank(int type) const
{
    return isRankingType(type) ? m_selfRanks[type] : -1;
}
