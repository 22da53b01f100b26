/*
 * Builds the demo account's mailbox and answers mail and ranking requests. AddDemoMail fills the
 * box with a read sign-in notice, a gift with prizes attached and a friend's letter. OperateMail
 * finds a mail by sender, time and key, then marks it read or replaces it on the client with a
 * copy that PayMailPrizes has paid and emptied. SendRankingList builds a ranking from fixed demo
 * rows, puts the demo player in at a set place and pads the list with filler players.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Public/Packets/HeroPackets.h"
#include "Public/Packets/SocialPackets.h"
#include "tests/peer/DemoMail.h"
#include "tests/peer/StandIn.h"
#include "tests/support/tables/TableTree.h"

namespace testpeer {

namespace {

const uint8_t kCategoryMail = 2;
const int kKindPlayerMail = 13;
const int kKindSystemMail = 14;
const uint8_t kAttachmentPrizes = 2;
const uint8_t kMailAdded = 0;
const uint8_t kMailRemoved = 1;
// The type of the level ranking (between the battle scores and the tower floors).
const int kLevelRanking = 1;
// The ids of the players that fill the rankings.
const int kFirstFillerId = 4000;

// The real server sends players' texts in GBK.
void PutGbk(char* field, size_t width, const char* utf8)
{
    // The field is cleared first and at most width - 1 bytes are copied, so its last byte stays
    // zero and a longer text is cut.
    const std::string bytes = tablefixture::Gbk(utf8);
    std::memset(field, 0, width);
    std::memcpy(field, bytes.data(), std::min(width - 1, bytes.size()));
}

// Sets only the fields every demo mail shares; each caller adds the fields of its own kind.
Mail BoxMail(long long time, int sender, int keyA, int kind)
{
    Mail mail;
    mail.m_ucCategory = kCategoryMail;
    mail.m_llTime = time;
    mail.m_nIdB = sender;
    mail.m_nIdA = keyA;
    mail.m_nKind = kind;
    return mail;
}

void SendMail(const Mail& mail, uint8_t operation, PeerLink& link)
{
    SCMail change;
    change.m_Mail = mail;
    change.m_ucOperation = operation;
    link.Send(change);
}

bool SameMail(const Mail& mail, const CSMailOperate& ask)
{
    // Sender, time and key A together pick a mail; the mail's kind plays no part.
    return mail.m_nIdB == ask.m_nIdB && mail.m_llTime == ask.m_llTime && mail.m_nIdA == ask.m_nIdA;
}

PlayerInfoInRankingList RankingEntry(const demomail::Ranked& ranked)
{
    PlayerInfoInRankingList entry;
    entry.m_nValue = ranked.value;
    entry.m_Player.SetName(ranked.name);
    entry.m_Player.m_nPlayerId = ranked.playerId;
    entry.m_Player.m_nVipLevel = ranked.vip;
    for (int slot = 0; slot < 2; ++slot) {
        // Only hero places 0 and 2 are filled. A place with no hero id gets level 0, otherwise 10
        // for the first and 11 for the second.
        HeroDynamicData& hero = entry.m_aHeroes[slot * 2];
        hero.m_nHeroId = ranked.heroes[slot];
        hero.m_nLevel = ranked.heroes[slot] > 0 ? 10 + slot : 0;
        hero.m_Guid = HeroGuid(0, slot + 1);
    }
    return entry;
}

template <size_t N>
std::vector<PlayerInfoInRankingList> RankingOf(const demomail::Ranked (&players)[N])
{
    std::vector<PlayerInfoInRankingList> list;
    for (const demomail::Ranked& ranked : players) {
        list.push_back(RankingEntry(ranked));
    }
    return list;
}

// Players below the last one, valued down towards 0, up to the rows of a full list.
void FillRanking(std::vector<PlayerInfoInRankingList>& list)
{
    // Relies on the list having at least one row; SendRankingList calls it only after inserting
    // the demo player.
    const int last = list.back().m_nValue;
    const int missing = demomail::kRankingRows - static_cast<int>(list.size());
    for (int k = 1; k <= missing; ++k) {
        PlayerInfoInRankingList filler;
        // Values fall in even steps from the last row. With a last value of 100 and 4 rows
        // missing, the fillers get 80, 60, 40 and 20. When the list is already full, missing is 0
        // or less and nothing is added.
        filler.m_nValue = last - last * k / (missing + 1);
        filler.m_Player.SetName(("玩家" + std::to_string(k)).c_str());
        filler.m_Player.m_nPlayerId = kFirstFillerId + k;
        list.push_back(filler);
    }
}

}  // namespace

void AddDemoMail(GameAccount& account)
{
    Mail gift =
        BoxMail(demomail::kGiftTime, demomail::kGiftSender, demomail::kGiftKeyA, kKindSystemMail);
    // The gift is the only mail with prizes attached, so it is the one a claim pays.
    gift.m_nSysMailId = demomail::kSystemMails[0].id;
    gift.m_ucAttachFlag = 1;
    gift.m_ucAttachKind = kAttachmentPrizes;
    for (size_t slot = 0; slot < std::size(demomail::kGiftPrizes); ++slot) {
        gift.m_aItems[slot] = {demomail::kGiftPrizes[slot].kind, demomail::kGiftPrizes[slot].id,
                               demomail::kGiftPrizes[slot].count};
    }
    Mail signIn = BoxMail(demomail::kSignInTime, demomail::kGiftSender, demomail::kSignInKeyA,
                          kKindSystemMail);
    signIn.m_nSysMailId = demomail::kSystemMails[1].id;
    signIn.m_nSysMailParam = demomail::kSignInDay;
    signIn.m_ucRead = 1;
    Mail letter = BoxMail(demomail::kFriendTime, demomail::kFriendId, 0, kKindPlayerMail);
    PutGbk(letter.m_szSenderName, Mail::NAME_SIZE, demomail::kFriendName);
    PutGbk(letter.m_szTitle, Mail::TITLE_SIZE, demomail::kFriendTitle);
    letter.SetText(tablefixture::Gbk(demomail::kFriendText));
    // Replaces whatever mails the account held, in the order sign-in, gift, letter.
    account.friendMessages = {signIn, gift, letter};
}

PeerScript& StandIn::AnswerMail(PeerScript& script)
{
    return script
        .Answer<CSMailOperate>(
            [this](const CSMailOperate& ask, PeerLink& link) { OperateMail(ask, link); })
        .Answer<CSAskRankingList>([this](const CSAskRankingList& ask, PeerLink& link) {
            SendRankingList(ask.m_nType, link);
        });
}

// A mail is marked read, or its prizes are paid once and it is sent back read and without them
// in place of the old one. A claim of nothing sends the mail back unchanged, so that the client
// stops waiting.
void StandIn::OperateMail(const CSMailOperate& ask, PeerLink& link)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Mail>& mails = m_account.friendMessages;
    const auto found = std::find_if(mails.begin(), mails.end(),
                                    [&ask](const Mail& mail) { return SameMail(mail, ask); });
    // An unknown mail gets no reply at all.
    if (found == mails.end()) {
        Log("game: no mail " + std::to_string(ask.m_nIdB) + "/" + std::to_string(ask.m_llTime));
        return;
    }
    // Marking a mail read sends nothing back.
    if (ask.m_nOperation == CSMailOperate::OP_MARK_READ) {
        found->m_ucRead = 1;
        return;
    }
    // The client first drops the old copy by its key, then gets the same mail again, paid and
    // emptied or unchanged.
    SendMail(*found, kMailRemoved, link);
    if (found->m_ucAttachFlag == 1 && found->m_ucAttachKind == kAttachmentPrizes) {
        PayMailPrizes(*found, link);
        Log("game: the prizes of mail " + std::to_string(ask.m_llTime) + " paid");
    }
    SendMail(*found, kMailAdded, link);
}

void StandIn::PayMailPrizes(Mail& mail, PeerLink& link)
{
    // Each slot is paid by kind and then reset, so a second claim finds nothing to pay.
    for (DROP_ITEM_DEFINE& prize : mail.m_aItems) {
        if (prize.m_nKind == eRes_Hero) {
            GainHero(prize.m_nId, 1, link);
        } else if (prize.m_nKind == eRes_Treasure || prize.m_nKind == eRes_Item) {
            m_account.base.m_mapItems[prize.m_nId] += prize.m_nCount;
            SCTreasureInfoChanged gained;
            gained.m_nKind = 0;
            gained.m_mapItems[prize.m_nId] = prize.m_nCount;
            link.Send(gained);
        } else if (prize.m_nKind >= 0) {
            PayReward(prize.m_nKind, prize.m_nId, link);
        }
        prize = DROP_ITEM_DEFINE();
    }
    // Clearing the flag makes OperateMail skip payment on any later claim of this mail.
    mail.m_ucAttachFlag = 0;
    mail.m_ucAttachKind = 0;
    mail.m_ucRead = 1;
}

// The type's players with the demo player among them at its place, valued between its
// neighbours; in the level ranking, valued at the player's own level.
void StandIn::SendRankingList(int type, PeerLink& link)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<PlayerInfoInRankingList> list;
    switch (type) {
        case 0:
            list = RankingOf(demomail::kBattleScores);
            break;
        case kLevelRanking:
            list = RankingOf(demomail::kLevels);
            break;
        case 2:
            list = RankingOf(demomail::kTowerFloors);
            break;
        default:
            Log("game: no ranking of type " + std::to_string(type));
            return;
    }
    // The demo player's place is capped at the list's length, so the insert below stays within the
    // list.
    const int place = std::min<int>(demomail::kOwnPlaces[type], static_cast<int>(list.size()));
    PlayerInfoInRankingList own;
    own.m_Player.SetName(m_account.player.GetNickName());
    own.m_Player.m_nPlayerId = m_account.guid;
    // At place 0 there is no row above, so one is assumed 2 above the top: with a top value of 100
    // the player gets (102 + 100) / 2 = 101. At the end there is no row below, so 0 is used.
    const int above = place > 0 ? list[place - 1].m_nValue : list.front().m_nValue + 2;
    const int below = place < static_cast<int>(list.size()) ? list[place].m_nValue : 0;
    own.m_nValue = type == kLevelRanking ? m_account.player.m_nLevel : (above + below) / 2;
    list.insert(list.begin() + place, own);
    FillRanking(list);
    SCRankingListRet ranking;
    ranking.m_nType = type;
    // The rank sent is the zero-based place where the player was inserted.
    ranking.m_nOwnRank = place;
    ranking.m_vecRows = list;
    link.Send(ranking);
}

}  // namespace testpeer
