#ifndef CLASSES_UI_UI_MAINPANEL_H
#define CLASSES_UI_UI_MAINPANEL_H

// The hub that stacks and switches the screens of the home state. Until it is built, what the
// game core shares with it: the ids of its page stack, and what the reply handlers ask of it.
// Screens never make one another: they queue a navigation
// event that names one of these ids, and the hub builds the screen.
enum MAIN_PANEL_ID {
    PANEL_HERO_TEAM_MGR = 0,
    PANEL_HERO_LIST = 1,
    PANEL_COPY_SCENE_CATEGORY_LIST = 2,
    PANEL_HERO_TEAM_CHOICE = 4,
    PANEL_INVITE_FRIENDS_FOR_ATTACK = 5,
    PANEL_INVITE_FRIENDS_FOR_BABEL = 6,
    PANEL_BATTLE_PRIZE = 7,
    PANEL_BATTLE_RESULT = 8,
    PANEL_ADD_FRIEND_FROM_COMPANION = 9,
    PANEL_HERO_ENHANCE = 10,
    PANEL_HERO_LIST_FOR_ENHANCE = 11,
    PANEL_HERO_ENHANCE_RESULT = 12,
    PANEL_TREASURE_BAG = 13,
    PANEL_HERO_EVOLUTION = 14,
    PANEL_HERO_LIST_FOR_EVOLUTION = 15,
    PANEL_HERO_EVOLUTION_RESULT = 16,
    PANEL_HERO_PART_COMPOUND = 17,
    PANEL_HERO_PARTS = 18,
    PANEL_HERO_PALACE = 19,
    PANEL_HERO_MANUAL = 20,
    PANEL_ITEM_SYNTHESIZE = 21,
    PANEL_HERO_LIST_FOR_SELL = 22,
    PANEL_BLOODLINE_LIST = 23,
    PANEL_BLOODLINE_JUEXING = 24,
    PANEL_BLOODLINE_JUEXING_RESULT = 25,
    PANEL_BLOODLINE_YANGCHENG = 26,
    PANEL_BLOODLINE_YANGCHENG_LIST = 27,
    PANEL_HERO_RESOLVE_EXPLAIN = 28,
    PANEL_HERO_RESOLVE = 29,
    PANEL_HERO_RESOLVE_RESULT = 30,
    PANEL_HERO_RESOLVE_LIST = 31,
    PANEL_LOTTERY_DRAW = 32,
    PANEL_LOTTERY_RESULT = 33,
    PANEL_FRIEND = 34,
    PANEL_FRIEND_APPLY_MSG = 35,
    PANEL_FRIEND_SEARCH = 36,
    PANEL_TOWN_TREE = 37,
    PANEL_FRIEND_INFO = 38,
    PANEL_FRIEND_LIST = 39,
    PANEL_XINXI = 40,
    PANEL_SET = 41,
    PANEL_ALL_REWARD = 42,
    PANEL_LEVEL_UP_REWARD = 43,
    PANEL_VIP = 45,
    PANEL_MAIL_BOX = 46,
    PANEL_COPY_SCENE_MAP = 47,
    PANEL_BABEL_BATTLE = 48,
    PANEL_HAND_OF_MIDAS = 49,
    PANEL_TIMER_SHOP = 50,
    PANEL_DAILY_QUESTS = 52,
    PANEL_SAODANG = 53,
    PANEL_HERO_LIST_FOR_SKILL_LVUP = 54,
    PANEL_HERO_SKILL = 55,
    PANEL_HERO_SKILL_EVOLUTION = 56,
    PANEL_RANKING_LIST = 57,
    PANEL_DESTINY = 58,
    PANEL_DESTINY_INFO = 59,
    PANEL_DESTINY_HERO_LIST = 60,
    PANEL_HERO_REVEAL = 61,
    PANEL_STRONG = 62,
    PANEL_UNLOCK_INFO = 63,
    PANEL_CDKEY = 64,
    PANEL_OPEN_REWARD = 65,
    PANEL_SIGN_IN_REWARD = 66,
};

class UI_MainPanel {
public:
    virtual ~UI_MainPanel() = default;
    // Whether the screen shown in the panel's content layer is the team formation screen.
    virtual bool checkFrushTeam() const = 0;
    // Asks a player who has no nickname yet to choose one.
    virtual void showInputNickNameDlg() = 0;
};

#endif
