#ifndef TESTS_PEER_DEMOFRIENDS_H
#define TESTS_PEER_DEMOFRIENDS_H

// The demo's friends, shared by the stand-in (the players it knows, who is whose friend, the
// gifts waiting) and the demo content (the gift limits of the VIP rows and the screens' texts).
// Header-only, as DemoWorld.h. The players lend heroes of the demo world, whose rows and
// pictures the demo has.

namespace demofriends {

// Another player: guid, name (UTF-8), level, VIP level, lent hero and its level, and how long
// ago he was last online.
struct Player {
    int guid;
    const char* name;
    int level;
    int vip;
    int heroId;
    int heroLevel;
    int offlineSeconds;
    // Whether the server sends his name in GBK, as the real server does for older accounts.
    bool gbkName;
};

// The player's friends, the first sent with one energy gift waiting.
const Player kFriends[] = {
    {2001, "关羽", 18, 2, 1002, 12, 2 * 3600, true},
    {2002, "Mira", 9, 0, 1004, 6, 3 * 86400, false},
};
const int kGiftsWaiting = 1;
// Who asked to be the player's friend.
const Player kRequester = {2003, "张飞", 14, 1, 1003, 8, 600, false};
// Whom the player may find by his displayed id (guid + 80564646 = 80566650).
const Player kStranger = {2004, "Selene", 22, 0, 1005, 15, 40, false};

// Energy a gift brings; gifts a player may send and take a day at every VIP level.
const int kGiftEnergy = 5;
const int kGiftSends = 10;
const int kGiftTakes = 10;

struct Text {
    const char* key;
    const char* text;
};
const Text kTexts[] = {
    {"IDS_2013_0528_SEARCH_NEED_NUMBER", "请输入数字ID"},
    {"IDS_2013_0528_SEARCH_WRONG_ID", "不能搜索自己"},
    {"IDS_2013_0528_SEARCH_ALREADY_FRIEND", "对方已是你的好友"},
    {"IDS_2013_0528_SEARCH_PLAYER_NOT_EXIST", "该玩家不存在"},
    {"IDS_2013_0529_SELF_FRIEND_NUM_GET_LIMIT", "好友数量已达上限"},
    {"IDS_2015_0129_NO_CURRENT_VIT_GIFT_SEND_TIMES", "今日赠送次数已用完"},
    {"IDS_2013_0531_NO_CURRENT_ENERGY_GIFT_TAKE_TIMES", "今日领取次数已用完"},
    {"IDS_2013_0717_ASKADDFRIEND", "好友请求已发送"},
    {"IDS_20140811_ACCEPT_FRIEND_OK", "%s 已成为你的好友"},
    {"IDS_2013_0717_GIVEENERGYFIFTOK", "体力赠送成功"},
    {"IDS_2013_0603_TAKE_ENERGY_GIFT_RESULT", "领取体力%d"},
};

}  // namespace demofriends

#endif  // TESTS_PEER_DEMOFRIENDS_H
