#ifndef TESTS_PEER_GAMESCRIPTS_H
#define TESTS_PEER_GAMESCRIPTS_H

// The game server's side of the roads every session takes, as steps to append to a script:
// the game login that ends with the player's record, and the entry into home that follows it
// (the base record, the town's buildings and the three friend lists). The same replies come as
// standing answers too, for a server that serves whatever session comes (the demo's stand-in).
//
//   GameAccount account;
//   account.guid = 1005;
//   PeerScript script;
//   script.AwaitConnection();
//   AppendGameLogin(script, account);
//   AppendHomeEntry(script, account);

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Public/Packets/CampaignRecords.h"
#include "Public/Packets/PersonalBaseInfo.h"
#include "Public/Packets/PlayerInfo.h"
#include "Public/Packets/SocialPackets.h"
#include "Public/Packets/TownPackets.h"
#include "tests/peer/PacketScript.h"

namespace testpeer {

// What the game server knows of one account and sends it.
struct GameAccount {
    int guid = 1005;
    std::string loginKey;
    std::string deviceId;
    PlayerInfo player;  // its guid is set to the account's when sent
    PersonalBaseInfo base;
    std::vector<Building> buildings;  // at most 16
    std::vector<Mail> friendRequests;
    std::vector<PlayerPrimInfoWithAssisHero> friends;
    std::map<int32_t, int32_t> friendGifts;  // friend guid -> energy gifts waiting from him
    std::vector<Mail> friendMessages;
    // The timed shop's goods, sent after the town at the home entry when set.
    std::optional<TimerShopItemData> timerShop;
    // The login calendar's day granted (month x 100 + day), announced after the player's record
    // when not 0.
    int loginRewardId = 0;
};

// Expects the game login with the account's key and device, answers it, expects the ask for
// the player and sends the player's record.
PeerScript& AppendGameLogin(PeerScript& script, const GameAccount& account);

// Expects the ask to enter the base for the account and sends the base record and the complete
// town; then expects the asks for the friend requests, the friend list and the friend messages,
// in that order, and answers each.
PeerScript& AppendHomeEntry(PeerScript& script, const GameAccount& account);

// The account as the standing answers find it when each request comes, so that they follow an
// account that changes while the server runs.
using AccountSource = std::function<GameAccount()>;

// Standing answers to the asks of the game login: a login with another guid or key has its
// connection closed; a reconnect resumes the session of the account's last login on the device
// it logged in from, and is told the session is lost otherwise; an ask for another player's
// record goes unanswered. The other standing
// answers of the script serve only a connection that has logged in; any other has its
// connection closed at its first ask.
PeerScript& AnswerGameLogin(PeerScript& script, const AccountSource& account);
// Standing answers to the asks of the home entry, for the account's own base only; the timed
// shop's goods follow the town when the account has them.
PeerScript& AnswerHomeEntry(PeerScript& script, const AccountSource& account);

}  // namespace testpeer

#endif  // TESTS_PEER_GAMESCRIPTS_H
